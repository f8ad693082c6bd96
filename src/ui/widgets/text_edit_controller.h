#pragma once

// One input of a form as a page declares it: key, label, hint, keyboard kind and the input
// filters that go with it, limits and the text itself. Pages build one per input and keep
// them by key; the form row shows it. No view of its own.
//
// Ownership: the page owns its controllers (as their QObject parent or otherwise) and each
// controller owns its `TextEditingController`. The rows and fields that show a controller
// only point at it (guarded): they never delete it, and a controller that goes first leaves
// them with an empty text.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tallora {

// The kinds of keyboard a field asks for. On the desktop they choose the input filters
// (and for the visible-password kind the masking of dialogs).
enum class KeyboardType {
  text,
  multiline,
  number,         // whole numbers, no sign
  decimal,        // number with decimals, no sign
  signedNumber,   // whole numbers with a sign
  signedDecimal,  // decimals with a sign
  phone,
  datetime,
  emailAddress,
  url,
  name,
  streetAddress,
  visiblePassword,
};

// What the Enter key of a one-line field does besides submitting.
enum class TextInputAction { next, search, go, done, newline };

// A filter applied to every edit the user makes: given the text before and the text the
// edit would give, returns the text the field keeps. Text set by the program is not filtered.
class InputFilter {
 public:
  using Fn = std::function<QString(const QString& oldText, const QString& newText)>;
  explicit InputFilter(Fn fn) : fn_(std::move(fn)) {}
  QString apply(const QString& oldText, const QString& newText) const {
    return fn_ ? fn_(oldText, newText) : newText;
  }

  // Keeps only what the pattern matches, in order (a pattern anchored with "^" keeps the
  // leading run only).
  static InputFilter allow(const QRegularExpression& pattern);
  // Drops everything the pattern matches.
  static InputFilter deny(const QRegularExpression& pattern);
  // Digits 0-9 only.
  static InputFilter digitsOnly();
  // A plain decimal number with at most `decimals` digits after the point and a value not
  // above `maxValue`; an edit that breaks either rule is refused (the text stays).
  static InputFilter decimal(int decimals, double maxValue);
  // At most `maxLength` characters: a longer edit is cut, and when the text was full
  // already it is refused.
  static InputFilter lengthLimit(int maxLength);

  // Applies the filters in order.
  static QString applyAll(const QList<InputFilter>& filters, const QString& oldText,
                          const QString& newText);

 private:
  Fn fn_;
};

// The live text and selection of a field (what the toolkit's text controller is). Selection
// offsets are in UTF-16 positions; base is where the selection started, extent the caret.
class TextEditingController : public QObject {
  Q_OBJECT
 public:
  explicit TextEditingController(const QString& text = QString(), QObject* parent = nullptr);

  QString text() const { return text_; }
  // Replaces the text; the caret goes to the end.
  void setText(const QString& text);
  void clear() { setText(QString()); }
  int selectionBase() const { return base_; }
  int selectionExtent() const { return extent_; }
  // Offsets are clamped to the text.
  void setSelection(int base, int extent);
  void selectAll() { setSelection(0, static_cast<int>(text_.size())); }
  void moveCaretToEnd() { setSelection(static_cast<int>(text_.size()), static_cast<int>(text_.size())); }

 Q_SIGNALS:
  // The text or the selection changed.
  void changed();

 private:
  QString text_;
  int base_ = 0;
  int extent_ = 0;
};

// A handle through which a page moves the focus to a field before or without holding the
// field itself. The field that shows the input attaches its editing widget.
class FocusNode : public QObject {
  Q_OBJECT
 public:
  explicit FocusNode(QObject* parent = nullptr) : QObject(parent) {}
  void attach(QWidget* editor);
  QWidget* widget() const { return editor_; }
  bool hasFocus() const;
  void requestFocus();
  void unfocus();

 private:
  QPointer<QWidget> editor_;
};

// The named arguments of a controller, in alphabetical order as pages write them
// (designated initializers: `{.hintText = "…", .maxLength = 11}`).
struct TextEditOptions {
  bool check = false;
  int decimals = 2;  // digits after the point of a decimal keyboard
  bool enabled = true;
  QString endSuffix{};
  FocusNode* focusNode = nullptr;  // the page's; not owned
  QString hintText{};
  KeyboardType keyboardType = KeyboardType::text;
  int maxLength = 30;
  int maxLines = 1;
  bool obscureText = false;
  bool serial = false;
  bool showAfterForcus = false;
  QString text{};
  Qt::Alignment textAlign = Qt::AlignRight;
};

class TextEditController : public QObject {
  Q_OBJECT
 public:
  using Options = TextEditOptions;

  TextEditController(const QString& fieldKey, const QString& title, Options options = {},
                     QObject* parent = nullptr);

  const QString& fieldKey() const { return fieldKey_; }
  const QString& title() const { return title_; }
  void setTitle(const QString& title);
  const QString& hintText() const { return hintText_; }
  void setHintText(const QString& hint);
  KeyboardType keyboardType() const { return keyboardType_; }
  bool check() const { return check_; }
  // The live text; none once disposed.
  TextEditingController* textController() const { return textController_; }
  bool obscureText() const { return obscureText_; }
  // None when the keyboard kind has no filters.
  const std::optional<QList<InputFilter>>& inputFormatters() const { return inputFormatters_; }
  int maxLength() const { return maxLength_; }
  int maxLines() const { return maxLines_; }
  const QString& endSuffix() const { return endSuffix_; }
  void setEndSuffix(const QString& suffix);
  bool isShow() const { return isShow_; }
  void setIsShow(bool show);
  FocusNode* focusNode() const { return focusNode_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  Qt::Alignment textAlign() const { return textAlign_; }
  bool serial() const { return serial_; }
  bool showAfterForcus() const { return showAfterForcus_; }

  // A secret input: masked, never spoken, reported as protected to the screen reader. A
  // password, and a visible-password input that is not marked `serial`.
  bool isSecret() const;

  QString getText() const;
  void setText(const QString& text);
  // 0 for an empty text; a text that is not a whole number also gives 0, with `ok` false.
  qint64 intValue(bool* ok = nullptr) const;
  // 0 for an empty text or one that is not a number.
  double doubleValue() const;
  // Removes the last character (a whole surrogate pair); nothing on an empty text.
  void deleteLast();
  void clear();
  // Releases the live text; the controller reads as empty afterwards.
  void dispose();

  // The filters a keyboard kind comes with (a decimal one with `decimals` digits after the
  // point); none for the kinds without.
  static std::optional<QList<InputFilter>> formattersFor(KeyboardType type, int decimals = 2);

 Q_SIGNALS:
  // A property that the row shows changed (title, hint, suffix, flags).
  void changed();

 private:
  QString fieldKey_;
  QString title_;
  QString hintText_;
  KeyboardType keyboardType_;
  bool check_;
  QPointer<TextEditingController> textController_;
  bool obscureText_;
  std::optional<QList<InputFilter>> inputFormatters_;
  int maxLength_;
  int maxLines_;
  QString endSuffix_;
  bool isShow_ = false;
  QPointer<FocusNode> focusNode_;
  bool enabled_;
  Qt::Alignment textAlign_;
  bool serial_;
  bool showAfterForcus_;
};

}  // namespace tallora
