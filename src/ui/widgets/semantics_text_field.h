#pragma once

// The free-text field of remarks, messages and the text input pages: label, hint, counter,
// clear button and, as its spoken tooltip, its content at first show (a visible-password
// text as one "星" per character). A visible-password field is a secret field: masked and
// never spoken.
//
// Ownership: a controller given by the page stays the page's; without one the field makes
// and owns its own.

#include <QWidget>
#include <functional>
#include <optional>

#include "ui/widgets/text_edit_controller.h"

namespace tallora {

class PaintedText;
class SemanticsIcon;
class SpecialTextField;
class TextField;

struct SemanticsTextFieldOptions {
  std::optional<QString> content{};
  TextEditingController* controller = nullptr;
  bool enable = true;
  int maxLines = 5;
  std::function<void(const QString&)> onAction{};
  std::function<void(const QString&)> onChange{};
  bool showLabel = true;
};

class SemanticsTextField : public QWidget {
  Q_OBJECT
 public:
  using Options = SemanticsTextFieldOptions;

  // `maxLength` 0: 11 for a phone keyboard, else 300.
  SemanticsTextField(const QString& hintText, std::optional<KeyboardType> keyboardType,
                     int maxLength, bool showClear, bool showCounter, const QString& labelText,
                     Options options = {}, QWidget* parent = nullptr);

  TextEditingController* controller() const { return controller_; }
  TextField* field() const { return field_; }
  SpecialTextField* specialField() const { return special_; }
  int maxLength() const { return maxLength_; }
  PaintedText* counter() const { return counter_; }
  SemanticsIcon* clearIcon() const { return clear_; }

  // The spoken content of a text: empty for an empty text; otherwise the text (each
  // non-blank character as "星" for a visible password) followed by "。".
  static QString tooltipFor(const QString& text, bool visiblePassword);

 private:
  void updateCounter();

  Options options_;
  TextEditingController* controller_ = nullptr;
  int maxLength_ = 0;
  TextField* field_ = nullptr;
  SpecialTextField* special_ = nullptr;
  PaintedText* counter_ = nullptr;
  SemanticsIcon* clear_ = nullptr;
};

}  // namespace tallora
