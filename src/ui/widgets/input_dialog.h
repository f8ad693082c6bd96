#pragma once

// Asks for one line of text or a number, with a length check, a least number where asked,
// input from the card reader, a counter and a clear icon. Opened through
// `Utils::showInputDialog` and `Utils::showInputDialogAwait`.

#include <QWidget>
#include <functional>
#include <optional>

#include "ui/widgets/text_edit_controller.h"

namespace tallora {

class PaintedText;
class BaseDialog;
class SemanticsIcon;
class SpecialTextField;
class TextField;

struct InputDialogConfig {
  QString title{};
  QString hintText{};  // empty: "请填写" + title
  QString value{};
  int min = 1;
  int max = -1;  // 0 or less: no limit and no counter
  KeyboardType keyboardType = KeyboardType::text;
  std::optional<qint64> minNumber{};
  // Masked and never read out, as the visible-password kind is, with its own kind's filters
  // (a login password of any characters).
  bool secret = false;
};

class InputDialog : public QWidget {
  Q_OBJECT
 public:
  using Config = InputDialogConfig;

  InputDialog(Config config, std::function<void(const QString&)> onConfirm,
              QWidget* parent = nullptr);

  // The checks of a confirm; the dialog closes and hands the text on when they pass.
  void confirm();

  BaseDialog* frame() const { return frame_; }
  TextField* field() const { return field_; }
  SpecialTextField* specialField() const { return special_; }
  TextEditController* controller() const { return controller_; }
  PaintedText* counter() const { return counter_; }
  SemanticsIcon* clearIcon() const { return clear_; }

  // The filters of an input kind in this dialog (the decimal kind goes up to 1000000.00).
  static QList<InputFilter> filtersFor(KeyboardType type);

 private:
  void updateCounter();

  Config config_;
  std::function<void(const QString&)> onConfirm_;
  TextEditController* controller_ = nullptr;
  BaseDialog* frame_ = nullptr;
  TextField* field_ = nullptr;
  SpecialTextField* special_ = nullptr;
  PaintedText* counter_ = nullptr;
  SemanticsIcon* clear_ = nullptr;
  bool closed_ = false;
};

}  // namespace tallora
