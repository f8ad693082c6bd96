/*
 * Listens to the keys of a field's editor through an event filter and speaks about them. A key
 * press is seen before the editor acts on it, so keyPressed() works out from the old caret what is
 * about to happen; a release is seen afterwards, so keyReleased() reads the result. Both run only
 * while feedbackOn() holds, and both speak through fieldSpeech::speak(), which drops empty texts.
 */
#include "ui/widgets/special_text_field.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/tts/tts_utils.h"
#include "core/utils/when_called.h"
#include "ui/widgets/blind_mode.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_field.h"

namespace tallora {

namespace fieldSpeech {
void speak(const QString& text, bool symbolNames) {
  if (text.isEmpty()) return;
  auto speaking = TTSUtils::instance().speak(text, symbolNames);
  runDetached(std::move(speaking), "field speech");
}
}  // namespace fieldSpeech

namespace {

const QString kLineStart = QStringLiteral("已到行首");
const QString kLineEnd = QStringLiteral("已到行尾");

// The start of the character that ends at `pos` (a surrogate pair is one character).
int prevStart(const QString& t, int pos) {
  // In a text of "a" and one emoji, which has size 3, position 3 gives 1 and position 1 gives 0.
  // `pos` must be at least 1, which the callers check.
  if (pos >= 2 && t.at(pos - 1).isLowSurrogate() && t.at(pos - 2).isHighSurrogate()) return pos - 2;
  return pos - 1;
}

QString charBefore(const QString& t, int pos) {
  const int s = prevStart(t, pos);
  return t.mid(s, pos - s);
}

// One character at the caret, a symbol by its spoken name ("，" is read "逗号").
void speakChar(const QString& c) { fieldSpeech::speak(c, true); }

// At the end of the text this returns an empty string; a surrogate pair comes back whole.
QString charAt(const QString& t, int pos) {
  if (pos + 1 < t.size() && t.at(pos).isHighSurrogate() && t.at(pos + 1).isLowSurrogate())
    return t.mid(pos, 2);
  return t.mid(pos, 1);
}

}  // namespace

SpecialTextField::SpecialTextField(TextField* field, Options options, QWidget* parent)
    : QWidget(parent), field_(field), options_(std::move(options)), tooltip_(options_.tooltip) {
  setFocusPolicy(Qt::NoFocus);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  // The new parent also becomes the owner, so the field is deleted with this wrapper.
  field_->setParent(this);
  lay->addWidget(field_);
  // Giving focus to the wrapper puts the caret in the editor.
  setFocusProxy(field_->editor());
  field_->editor()->installEventFilter(this);
  setTooltip(tooltip_);
}

void SpecialTextField::setTooltip(const QString& tooltip) {
  // Keeps the given text for a masked field too: tooltip() still returns it, while the editor gets
  // an empty one.
  tooltip_ = tooltip;
  // A masked field's text never reaches the screen reader, not even as its tooltip.
  Spoken::setTooltip(field_->editor(), field_->isObscured() ? QString() : tooltip_);
}

bool SpecialTextField::feedbackOn() const {
  // Asked again for each event of the editor, so a change of blind mode or masking counts from the
  // next key on.
  return field_->controller() && !field_->isObscured() && BlindMode::on();
}

bool SpecialTextField::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == field_->editor() && feedbackOn()) {
    if (ev->type() == QEvent::KeyPress) {
      keyPressed(static_cast<QKeyEvent*>(ev)->key());
    } else if (ev->type() == QEvent::KeyRelease) {
      auto* k = static_cast<QKeyEvent*>(ev);
      // A held key sends repeated releases; only the real one counts. Repeated presses are all
      // handled, as the caret moves with each.
      if (!k->isAutoRepeat()) keyReleased(k);
    }
  }
  return QWidget::eventFilter(obj, ev);
}

void SpecialTextField::keyPressed(int key) {
  // The caret as it was before the field handles the key.
  const QString t = field_->text();
  const int o = field_->baseOffset();
  const int len = static_cast<int>(t.size());
  switch (key) {
    case Qt::Key_Backspace:
      if (o <= 0) fieldSpeech::speak(kLineStart);
      else speakChar(charBefore(t, o));
      break;
    case Qt::Key_Left: {
      // `p` is where the caret will land, and the character before that place is spoken. In "abc"
      // with the caret at 3, `p` is 2 and "b" is read; from 1 it is 0 and the line start is
      // announced.
      const int p = o <= 0 ? 0 : prevStart(t, o);
      if (p <= 0) fieldSpeech::speak(kLineStart);
      else speakChar(charBefore(t, p));
      break;
    }
    case Qt::Key_Right:
    case Qt::Key_Delete:
      if (o >= len) fieldSpeech::speak(kLineEnd);
      else speakChar(charAt(t, o));
      break;
    default:
      break;
  }
}

void SpecialTextField::keyReleased(QKeyEvent* e) {
  const int key = e->key();
  if (options_.hasMulLength && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    fieldSpeech::speak(QStringLiteral("换行"));
    return;
  }
  if (key != Qt::Key_Up && key != Qt::Key_Down) return;
  if (options_.hasMulLength) {
    const QString t = field_->text();
    // The number of pieces before the caret gives its line. In "ab\ncd" with the caret at 4,
    // "ab\nc" splits into two, so line index 1, "cd", is read. On the first line there is one
    // piece and the whole text is read.
    const QStringList before = t.left(field_->extentOffset()).split(QLatin1Char('\n'));
    if (before.size() > 1) {
      const QStringList lines = t.split(QLatin1Char('\n'));
      fieldSpeech::speak(lines.value(before.size() - 1));
    } else {
      fieldSpeech::speak(t);
    }
    return;
  }
  // Runs before the text is read, so what the owner puts into the field here is what gets spoken.
  if (options_.onKeyEvent) options_.onKeyEvent(e);
  fieldSpeech::speak(field_->text());
}

}  // namespace tallora
