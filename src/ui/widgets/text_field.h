#pragma once

// The client's text field: one line (a line edit) or several (a plain-text edit) bound to a
// `TextEditingController`, inside an outline with a label that floats above the text while
// the field has the focus or holds text. User edits pass the input filters and the length
// limit; text set by the program does not. A masked field is a password field for the
// screen reader too (protected, its text not read out).
//
// The controller is not owned unless the field made it itself.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/widgets/text_edit_controller.h"

class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;

namespace tallora {

struct TextFieldConfig {
  KeyboardType keyboardType = KeyboardType::text;
  QList<InputFilter> filters{};
  int maxLength = 0;  // most characters a user edit may leave; 0 or less: no limit
  int maxLines = 1;   // above 1: a field of several lines
  bool obscure = false;
  Qt::Alignment textAlign = Qt::AlignLeft;
  TextInputAction action = TextInputAction::next;
  qreal fontSize = 14;
  bool outlined = true;
  std::function<QColor()> fill{};  // none: not filled
  bool enabled = true;
};

class TextField : public QWidget {
  Q_OBJECT
 public:
  using Config = TextFieldConfig;

  // Without a controller the field makes and owns one.
  explicit TextField(TextEditingController* controller, Config config = {},
                     QWidget* parent = nullptr);

  TextEditingController* controller() const { return controller_; }
  // The widget that takes the focus and the keys.
  QWidget* editor() const { return editor_; }
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* plainTextEdit() const { return plain_; }
  const Config& config() const { return config_; }
  bool isMultiLine() const { return plain_ != nullptr; }
  bool isObscured() const { return config_.obscure; }
  bool hasEditorFocus() const;

  QString text() const;
  // Selection offsets of the editor: where it started and where the caret is.
  int baseOffset() const;
  int extentOffset() const;

  // The label above the text (also the editor's spoken name).
  void setLabel(const QString& label);
  QString label() const { return label_; }
  // A title shown in front of the value in place of the label; empty: none.
  void setPrefix(const QString& prefix);
  QString prefix() const;
  void setHint(const QString& hint);
  QString hint() const { return hint_; }
  void setFilters(const QList<InputFilter>& filters) { config_.filters = filters; }
  void setMaxLength(int maxLength) { config_.maxLength = maxLength; }
  void setAction(TextInputAction action) { config_.action = action; }
  // A control at the end inside the outline (taken over).
  void addTrailing(QWidget* w);
  // A control before the text inside the outline (taken over), such as an icon.
  void addLeading(QWidget* w);
  // Whether the label floats above the text now.
  bool labelFloats() const;
  // Moves the focus to the next control that Tab would reach.
  void focusNext();

 Q_SIGNALS:
  // A user edit changed the text.
  void edited(const QString& text);
  // Enter in a one-line field.
  void submitted(const QString& text);
  void focusChanged(bool focused);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void syncFromController();
  void userEdited(const QString& newText, int cursor);
  void selectionMoved();
  void applyLook();
  void updatePlaceholder();
  QList<InputFilter> allFilters() const;

  QPointer<TextEditingController> controller_;
  Config config_;
  QWidget* editor_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  QString prefix_;
  QHBoxLayout* row_ = nullptr;
  QString label_;
  QString hint_;
  bool syncing_ = false;
  bool hasPrefix_ = false;
};

}  // namespace tallora
