/*
 * Keeps the text and selection of input fields, filters what is entered and remembers why
 * something was refused. A filter maps the old and the new text to the text to keep and knows no
 * controller, so it leaves its reason in a per-thread slot that takeFilterReason() empties. note()
 * stores a message on one controller, where it waits until take() fetches it or the text is
 * emptied. TextEditController adds title, hint, keyboard type and other form settings around a
 * TextEditingController that it creates.
 */
#include "ui/widgets/text_edit_controller.h"

#include <QVariant>
#include <QWidget>
#include <utility>

#include "core/utils/string_ex.h"
#include "ui/widgets/input_refusal.h"

namespace tallora {

// --- what the filters refused ---

namespace {

thread_local QString inputFilterLastReason;
constexpr const char* kInputRefusalProperty = "inputRefusal";

void noteInputFilterReason(const QString& reason) {
  // The first reason stays until it is taken, so in a chain of filters the earliest refusal is the
  // one reported. A reason left in place also hides those of later runs.
  if (inputFilterLastReason.isEmpty()) inputFilterLastReason = reason;
}

}  // namespace

namespace input_refusal {

QString takeFilterReason() { return std::exchange(inputFilterLastReason, QString()); }

QString pending(const TextEditingController* text) {
  return text ? text->property(kInputRefusalProperty).toString() : QString();
}

void note(TextEditingController* text, const QString& message) {
  // Stored as a dynamic property, so the message goes away with its controller.
  if (text) text->setProperty(kInputRefusalProperty, message);
}

QString take(TextEditingController* text) {
  const QString message = pending(text);
  // An invalid QVariant removes the dynamic property. `text` is not null here, because pending()
  // answers null with an empty message.
  if (!message.isEmpty()) text->setProperty(kInputRefusalProperty, QVariant());
  return message;
}

// Stops at the first message; controllers further down keep theirs for a later call.
QString takeFirst(const QList<TextEditController*>& controllers) {
  for (TextEditController* c : controllers)
    if (c)
      if (const QString message = take(c->textController()); !message.isEmpty()) return message;
  return {};
}

}  // namespace input_refusal

// --- InputFilter ---

InputFilter InputFilter::allow(const QRegularExpression& pattern) {
  // Joins the matches and drops what lies between them: with the pattern "[0-9]", "a1b2" becomes
  // "12". The pattern is captured by value because the filter outlives this call.
  return InputFilter([pattern](const QString&, const QString& text) {
    QString out;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) out += it.next().captured(0);
    return out;
  });
}

InputFilter InputFilter::deny(const QRegularExpression& pattern) {
  return InputFilter([pattern](const QString&, const QString& text) {
    return QString(text).remove(pattern);
  });
}

InputFilter InputFilter::digitsOnly() {
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  const InputFilter keep = allow(digit);
  return InputFilter([keep](const QString& oldText, const QString& text) {
    const QString kept = keep.apply(oldText, text);
    // "12a" is kept as "12" and the reason noted; a text that passes unchanged leaves none.
    if (kept != text) noteInputFilterReason(QStringLiteral("只能填写数字"));
    return kept;
  });
}

InputFilter InputFilter::decimal(int decimals, double maxValue) {
  // Half-typed numbers must pass, or they could not be typed at all. With 2 decimals, "12.", ".5"
  // and "12.34" fit and "12.345" does not. Negative `decimals` count as 0.
  const QRegularExpression shape(
      QStringLiteral("^[0-9]*(\\.[0-9]{0,%1})?$").arg(qMax(0, decimals)));
  return InputFilter([shape, decimals, maxValue](const QString& oldText, const QString& text) {
    if (text.isEmpty()) return text;
    // A sign is no slip of the keys to drop quietly: "-5" must not become 5. It is refused,
    // and said when the field is left, as is every refusal.
    if (text.contains(QLatin1Char('-')) || text.contains(QChar(0xFF0D))) {
      noteInputFilterReason(QStringLiteral("不能为负数"));
      return oldText;
    }
    if (!shape.match(text).hasMatch()) {
      static const QRegularExpression other(QStringLiteral("[^0-9.]"));
      // The order picks the most fitting reason: "1a" and "1.2.3" are not numbers, "1.5" with 0
      // decimals asks for a whole number, and "1.234" with 2 names the limit.
      if (text.contains(other) || text.count(QLatin1Char('.')) > 1) noteInputFilterReason(QStringLiteral("只能填写数字"));
      else if (decimals <= 0) noteInputFilterReason(QStringLiteral("只能填写整数"));
      else noteInputFilterReason(QStringLiteral("最多%1位小数").arg(decimals));
      return oldText;
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    // The limit itself is allowed. A lone "." fits the shape but does not parse, so it skips this
    // check and stays.
    if (ok && v > maxValue) {
      // Format 'f' writes 10000000 in full instead of with an exponent.
      noteInputFilterReason(QStringLiteral("不能超过") + QString::number(maxValue, 'f', 0));
      return oldText;
    }
    return text;
  });
}

InputFilter InputFilter::lengthLimit(int maxLength) {
  return InputFilter([maxLength](const QString& oldText, const QString& text) {
    // A limit of 0 or less means no limit.
    if (maxLength <= 0 || text.size() <= maxLength) return text;
    // A field already full keeps its old text, so typing in the middle does not push out the last
    // character. With a limit of 5, "abcde" stays as it is, while "abc" turned into "abcxyz" is
    // cut to "abcxy".
    if (oldText.size() >= maxLength) return oldText;
    return text.left(maxLength);
  });
}

QString InputFilter::applyAll(const QList<InputFilter>& filters, const QString& oldText,
                              const QString& newText) {
  QString t = newText;
  // Each filter gets the result of the one before but the same `oldText`, so a filter that refuses
  // brings back the text from before the whole edit.
  for (const InputFilter& f : filters) t = f.apply(oldText, t);
  return t;
}

// --- TextEditingController ---

TextEditingController::TextEditingController(const QString& text, QObject* parent)
    : QObject(parent), text_(text), base_(static_cast<int>(text.size())), extent_(base_) {}

void TextEditingController::setText(const QString& text) {
  const int end = static_cast<int>(text.size());
  // Setting the same text again still moves the caret to the end and reports it, unless it is
  // already there with nothing selected.
  if (text == text_ && base_ == end && extent_ == end) return;
  // Emptied, the field starts over: what was refused before is no longer in question.
  if (text.isEmpty() && !text_.isEmpty()) input_refusal::take(this);
  text_ = text;
  // Text and caret are both in place before the signal, so receivers read a matching pair.
  base_ = extent_ = end;
  Q_EMIT changed();
}

void TextEditingController::setSelection(int base, int extent) {
  const int len = static_cast<int>(text_.size());
  // With a text of 5, the values -1 and 9 become 0 and 5. The two are not sorted, so `base` may
  // lie after `extent`.
  base = qBound(0, base, len);
  extent = qBound(0, extent, len);
  if (base == base_ && extent == extent_) return;
  base_ = base;
  extent_ = extent;
  Q_EMIT changed();
}

// --- FocusNode ---

void FocusNode::attach(QWidget* editor) { editor_ = editor; }

bool FocusNode::hasFocus() const { return editor_ && editor_->hasFocus(); }

void FocusNode::requestFocus() {
  if (editor_) editor_->setFocus(Qt::OtherFocusReason);
}

void FocusNode::unfocus() {
  if (editor_ && editor_->hasFocus()) editor_->clearFocus();
}

// --- TextEditController ---

TextEditController::TextEditController(const QString& fieldKey, const QString& title,
                                       Options o, QObject* parent)
    : QObject(parent),
      fieldKey_(fieldKey),
      title_(title),
      hintText_(o.hintText),
      keyboardType_(o.keyboardType),
      check_(o.check),
      textController_(new TextEditingController(o.text, this)),
      obscureText_(o.obscureText),
      inputFormatters_(formattersFor(o.keyboardType, o.decimals)),
      maxLength_(o.maxLength),
      maxLines_(o.maxLines),
      endSuffix_(o.endSuffix),
      focusNode_(o.focusNode),
      enabled_(o.enabled),
      textAlign_(o.textAlign),
      serial_(o.serial),
      showAfterForcus_(o.showAfterForcus) {}

std::optional<QList<InputFilter>> TextEditController::formattersFor(KeyboardType type, int decimals) {
  switch (type) {
    case KeyboardType::url: {
      static const QRegularExpression urlChars(QStringLiteral("[a-zA-Z0-9:/._-]"));
      return QList<InputFilter>{InputFilter::allow(urlChars)};
    }
    case KeyboardType::visiblePassword: {
      // The anchor allows a single match at the start: "ab-cd" becomes "ab", and "-ab" becomes
      // empty.
      static const QRegularExpression leadingRun(QStringLiteral("^[a-z0-9A-Z]+"));
      return QList<InputFilter>{InputFilter::allow(leadingRun)};
    }
    case KeyboardType::decimal:
      return QList<InputFilter>{InputFilter::decimal(decimals, 10000000.00)};
    case KeyboardType::number:
    case KeyboardType::phone:
      return QList<InputFilter>{InputFilter::digitsOnly()};
    default:
      // No value means that this keyboard type brings no filters of its own.
      return std::nullopt;
  }
}

void TextEditController::setTitle(const QString& title) {
  // An unchanged value sends no signal, here and in the setters down to setEnabled(), so a
  // receiver that sets the same value again starts no loop.
  if (title == title_) return;
  title_ = title;
  Q_EMIT changed();
}

void TextEditController::setHintText(const QString& hint) {
  if (hint == hintText_) return;
  hintText_ = hint;
  Q_EMIT changed();
}

void TextEditController::setEndSuffix(const QString& suffix) {
  if (suffix == endSuffix_) return;
  endSuffix_ = suffix;
  Q_EMIT changed();
}

void TextEditController::setIsShow(bool show) {
  if (show == isShow_) return;
  isShow_ = show;
  Q_EMIT changed();
}

void TextEditController::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Q_EMIT changed();
}

bool TextEditController::isSecret() const {
  // A visible-password field counts as secret unless it is marked as `serial_`; `obscureText_`
  // makes a field secret in either case.
  return obscureText_ || (keyboardType_ == KeyboardType::visiblePassword && !serial_);
}

QString TextEditController::getText() const {
  return textController_ ? textController_->text() : QString();
}

void TextEditController::setText(const QString& text) {
  if (textController_) textController_->setText(text);
}

qint64 TextEditController::intValue(bool* ok) const {
  const QString t = getText();
  if (ok) *ok = true;
  // An empty text is a valid 0. Text that does not parse also returns 0, so only `ok` tells the
  // two apart.
  if (t.isEmpty()) return 0;
  bool good = false;
  const auto v = StringEx::toInt(t, &good);
  if (!good || !v) {
    if (ok) *ok = false;
    return 0;
  }
  return *v;
}

double TextEditController::doubleValue() const {
  // Empty or unreadable text gives 0.0, with nothing to tell it from a typed zero.
  return StringEx::toDouble(getText()).value_or(0.0);
}

void TextEditController::deleteLast() {
  QString t = getText();
  if (t.isEmpty()) return;
  // Removes a surrogate pair as a whole, since half of one is no valid character. Going through
  // setText() also puts the caret at the end.
  const bool pair = t.size() >= 2 && t.back().isLowSurrogate() && t.at(t.size() - 2).isHighSurrogate();
  t.chop(pair ? 2 : 1);
  setText(t);
}

void TextEditController::clear() {
  if (textController_) textController_->clear();
}

// The text controller is a child of this object and would be deleted with it anyway; this frees it
// earlier.
void TextEditController::dispose() { delete textController_.data(); }

}  // namespace tallora
