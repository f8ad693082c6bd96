#pragma once

// The labelled one-field row of the edit forms, bound to a page's `TextEditController`.
// It adds the form behaviour: the title as floating label or as prefix, a chevron that
// opens a choice list, stepping numbers with the arrow keys in blind mode, emptying a zero
// on focus and writing it back when left empty, the card reader's input while focused, and
// a read-only form that shows title and value side by side.
//
// The row only points at the controller (the page owns it) and never deletes it.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;

namespace tallora {

class FocusNode;
class MergeSemanticsLayout;
class SemanticsInkWell;
class SpecialTextField;
class TextEditController;
class TextField;

// The named arguments, in alphabetical order.
struct TextFieldItemOptions {
  bool autoNumberZero = true;
  bool enabled = true;
  bool focusSelectAll = false;
  qreal height = 60.0;
  std::function<void(const QString&)> onChanged{};
  std::function<void()> onFocus{};
  std::function<void()> onMoreTap{};
  QString onMoreTapLabel{};  // empty: "下拉选择"
  std::function<void(const QString&)> onSearch{};
  bool selectCount = false;
  std::optional<double> stepMaxNumber{};
  std::optional<double> stepMinNumber{};
  std::optional<double> stepNumber{};
};

class TextFieldItem : public QWidget {
  Q_OBJECT
 public:
  using Options = TextFieldItemOptions;

  explicit TextFieldItem(TextEditController* controller, Options options = {},
                         QWidget* parent = nullptr);

  TextEditController* controller() const { return controller_; }
  // Replaces the text (a picker or a calculation changed the value).
  void updateText(const QString& text);
  // One step by an arrow key: Down adds the step, Up subtracts it.
  void handlerOnKeyEvent(QKeyEvent* e);
  void step(bool down);

  // The parts, for the page and for tests. The editable parts are none on a read-only row.
  TextField* field() const { return field_; }
  SpecialTextField* specialField() const { return special_; }
  SemanticsInkWell* moreButton() const { return more_; }
  MergeSemanticsLayout* readOnlyRow() const { return readOnly_; }
  QString readOnlyValue() const;
  // The box inside the margins, with the row's border.
  QWidget* box() const { return box_; }
  bool isFocused() const { return focused_; }
  bool numericAtStart() const { return numericAtStart_; }

 private:
  void buildEditable();
  void buildReadOnly();
  void onFocusChanged(bool focused);
  void onBleInput(qint64 type, const QString& text);
  void refreshTitle();
  void refreshReadOnly();
  int boxHeight() const;

  QPointer<TextEditController> controller_;
  Options options_;
  QWidget* box_ = nullptr;
  TextField* field_ = nullptr;
  SpecialTextField* special_ = nullptr;
  SemanticsInkWell* more_ = nullptr;
  MergeSemanticsLayout* readOnly_ = nullptr;
  QLabel* roTitle_ = nullptr;
  QLabel* roValue_ = nullptr;
  bool numericAtStart_ = false;
  bool focused_ = false;
};

}  // namespace tallora
