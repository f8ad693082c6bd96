#include "ui/widgets/text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "ui/widgets/input_refusal.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

constexpr int kLabelPx = 12;
constexpr qreal kFieldRadius = 4;

// The editors tell their field about focus changes after they have handled them (a line
// edit selects its text on a Tab focus), so that the field's owner acts last.
template <class Editor>
class FocusReporting : public Editor {
 public:
  explicit FocusReporting(QWidget* parent) : Editor(parent) {}
  std::function<void(bool)> onFocus;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    Editor::focusInEvent(e);
    if (onFocus) onFocus(true);
  }
  void focusOutEvent(QFocusEvent* e) override {
    Editor::focusOutEvent(e);
    if (onFocus) onFocus(false);
  }
};
using LineEditor = FocusReporting<QLineEdit>;
using PlainEditor = FocusReporting<QPlainTextEdit>;

// The next control in the focus chain that takes the focus by Tab.
void focusNextAfter(QWidget* w) {
  for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
    if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled() &&
        n->window() == w->window()) {
      n->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace

TextField::TextField(TextEditingController* controller, Config config, QWidget* parent)
    : QWidget(parent), controller_(controller), config_(std::move(config)) {
  if (!controller_) controller_ = new TextEditingController(QString(), this);
  setFocusPolicy(Qt::NoFocus);

  row_ = new QHBoxLayout(this);
  row_->setSpacing(6);

  auto onFocus = [this](bool in) {
    update();
    updatePlaceholder();
    Q_EMIT focusChanged(in);
    // What the filters did not keep is told as the field is left; leaving for a message box
    // or a menu (a save's own check) keeps it for the next leave.
    if (in || !controller_ || input_refusal::pending(controller_).isEmpty() || !editor_->isVisible()) return;
    const QWidget* modal = QApplication::activeModalWidget();
    if ((modal && modal != window()) || QApplication::activePopupWidget()) return;
    Toast::show(input_refusal::take(controller_));
  };
  if (config_.maxLines > 1) {
    auto* p = new PlainEditor(this);
    p->onFocus = onFocus;
    p->setTabChangesFocus(true);
    p->setFrameShape(QFrame::NoFrame);
    p->viewport()->setAutoFillBackground(false);
    p->setAutoFillBackground(false);
    p->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    plain_ = p;
    editor_ = p;
    connect(p, &QPlainTextEdit::textChanged, this, [this] {
      if (syncing_) return;
      userEdited(plain_->toPlainText(), plain_->textCursor().position());
    });
    connect(p, &QPlainTextEdit::cursorPositionChanged, this, &TextField::selectionMoved);
  } else {
    auto* l = new LineEditor(this);
    l->onFocus = onFocus;
    l->setFrame(false);
    QString sheet = QStringLiteral("QLineEdit { background: transparent; }");
    if (config_.obscure) {
      l->setEchoMode(QLineEdit::Password);
      sheet += QStringLiteral(" QLineEdit { lineedit-password-character: 8226; }");
    }
    l->setStyleSheet(sheet);
    l->setAlignment(config_.textAlign | Qt::AlignVCenter);
    line_ = l;
    editor_ = l;
    connect(l, &QLineEdit::textEdited, this,
            [this](const QString& t) { userEdited(t, line_->cursorPosition()); });
    connect(l, &QLineEdit::cursorPositionChanged, this, &TextField::selectionMoved);
    connect(l, &QLineEdit::selectionChanged, this, &TextField::selectionMoved);
  }
  editor_->setEnabled(config_.enabled);
  editor_->installEventFilter(this);
  setFocusProxy(editor_);
  row_->addWidget(editor_, 1);

  connect(controller_, &TextEditingController::changed, this, &TextField::syncFromController);
  syncFromController();
  applyLook();
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, &TextField::applyLook);
}

bool TextField::hasEditorFocus() const { return editor_->hasFocus(); }

QString TextField::text() const { return controller_ ? controller_->text() : QString(); }

int TextField::baseOffset() const {
  if (line_) {
    if (!line_->hasSelectedText()) return line_->cursorPosition();
    const int start = line_->selectionStart();
    const int end = line_->selectionEnd();
    return line_->cursorPosition() == start ? end : start;
  }
  return plain_->textCursor().anchor();
}

int TextField::extentOffset() const {
  return line_ ? line_->cursorPosition() : plain_->textCursor().position();
}

void TextField::setLabel(const QString& label) {
  label_ = label;
  Spoken::setLabel(editor_, hasPrefix_ ? prefix_ : label_);
  updatePlaceholder();
  applyLook();
}

void TextField::setPrefix(const QString& prefix) {
  prefix_ = prefix;
  hasPrefix_ = !prefix.isEmpty();
  Spoken::setLabel(editor_, prefix.isEmpty() ? label_ : prefix);
  updatePlaceholder();
  applyLook();
}

QString TextField::prefix() const { return prefix_; }

void TextField::setHint(const QString& hint) {
  hint_ = hint;
  updatePlaceholder();
}

void TextField::addTrailing(QWidget* w) {
  w->setParent(this);
  row_->addWidget(w, 0, Qt::AlignVCenter);
}

void TextField::addLeading(QWidget* w) {
  w->setParent(this);
  row_->insertWidget(0, w, 0, Qt::AlignVCenter);
}

void TextField::focusNext() { focusNextAfter(editor_); }

bool TextField::labelFloats() const {
  return !label_.isEmpty() && !hasPrefix_ && (editor_->hasFocus() || !text().isEmpty());
}

QList<InputFilter> TextField::allFilters() const {
  QList<InputFilter> all = config_.filters;
  if (config_.maxLength > 0) all.append(InputFilter::lengthLimit(config_.maxLength));
  return all;
}

void TextField::userEdited(const QString& newText, int cursor) {
  if (!controller_) return;
  const QString old = controller_->text();
  const int oldBase = controller_->selectionBase();
  const int oldExtent = controller_->selectionExtent();
  input_refusal::takeFilterReason();
  const QString kept = InputFilter::applyAll(allFilters(), old, newText);
  if (kept != newText) {
    // Noted now and said when the field is left: a message box mid-typing would take the
    // next keys.
    QString why = input_refusal::takeFilterReason();
    if (why.isEmpty() && config_.maxLength > 0 && newText.size() > config_.maxLength) {
      const KeyboardType k = config_.keyboardType;
      const bool digits = k == KeyboardType::number || k == KeyboardType::decimal || k == KeyboardType::phone ||
                          k == KeyboardType::signedNumber || k == KeyboardType::signedDecimal;
      why = (digits ? QStringLiteral("最多%1位") : QStringLiteral("最多%1个字")).arg(config_.maxLength);
    }
    if (!why.isEmpty()) input_refusal::note(controller_, (label_.isEmpty() ? prefix_ : label_) + why);
  }
  syncing_ = true;
  if (kept != newText) {
    int pos = cursor - static_cast<int>(newText.size() - kept.size());
    if (line_) {
      line_->setText(kept);
      if (kept == old) line_->setSelection(oldBase, oldExtent - oldBase);
      else line_->setCursorPosition(qBound(0, pos, static_cast<int>(kept.size())));
    } else {
      plain_->setPlainText(kept);
      QTextCursor c = plain_->textCursor();
      c.setPosition(qBound(0, kept == old ? oldExtent : pos, static_cast<int>(kept.size())));
      plain_->setTextCursor(c);
    }
  }
  controller_->setText(kept);
  syncing_ = false;
  selectionMoved();
  update();
  updatePlaceholder();
  if (kept != old) Q_EMIT edited(kept);
}

void TextField::selectionMoved() {
  if (syncing_ || !controller_) return;
  syncing_ = true;
  controller_->setSelection(baseOffset(), extentOffset());
  syncing_ = false;
}

void TextField::syncFromController() {
  if (syncing_ || !controller_) return;
  syncing_ = true;
  const QString t = controller_->text();
  const int base = controller_->selectionBase();
  const int extent = controller_->selectionExtent();
  if (line_) {
    if (line_->text() != t) line_->setText(t);
    if (baseOffset() != base || extentOffset() != extent) line_->setSelection(base, extent - base);
  } else {
    if (plain_->toPlainText() != t) plain_->setPlainText(t);
    QTextCursor c = plain_->textCursor();
    if (c.anchor() != base || c.position() != extent) {
      c.setPosition(base);
      c.setPosition(extent, QTextCursor::KeepAnchor);
      plain_->setTextCursor(c);
    }
  }
  syncing_ = false;
  update();
  updatePlaceholder();
}

void TextField::updatePlaceholder() {
  // A label that does not float stands where the text will be (painted); the hint shows
  // only under a floating label (or without a label).
  QString shown = hint_;
  if (!label_.isEmpty() && !hasPrefix_ && !labelFloats()) shown.clear();
  if (line_) {
    if (line_->placeholderText() != shown) line_->setPlaceholderText(shown);
  } else if (plain_->placeholderText() != shown) {
    plain_->setPlaceholderText(shown);
  }
}

void TextField::applyLook() {
  QFont f = editor_->font();
  f.setPixelSize(qRound(config_.fontSize));
  editor_->setFont(f);
  QPalette pal = editor_->palette();
  pal.setColor(QPalette::Text, ThemeUtils::getTextColor());
  pal.setColor(QPalette::PlaceholderText, ThemeUtils::getTextLightColor());
  editor_->setPalette(pal);
  const bool labelled = !label_.isEmpty() && !hasPrefix_;
  const int side = config_.outlined ? 10 : 4;
  // Room for the floating label above the text; the controls beside it stay centred.
  // A prefix is drawn in front of the value, in the room left for it.
  const int prefixRoom = hasPrefix_ ? QFontMetrics(f).horizontalAdvance(prefix_) + 8 : 0;
  if (line_) {
    line_->setTextMargins(0, labelled ? kLabelPx : 0, 0, 0);
    row_->setContentsMargins(side + prefixRoom, 4, side, 4);
  } else {
    row_->setContentsMargins(side + prefixRoom, labelled ? kLabelPx + 4 : 4, side, 4);
  }
  update();
}

void TextField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath path;
  path.addRoundedRect(box, kFieldRadius, kFieldRadius);
  if (config_.fill) p.fillPath(path, config_.fill());
  const bool focused = editor_->hasFocus();
  if (config_.outlined) {
    QColor line = ThemeUtils::isDark() ? ThemeUtils::getTextLightColor() : QColor(Qt::black);
    qreal width = 1;
    if (focused) {
      line = ThemeExtension::primaryColor();
      width = 2;
    }
    p.setPen(QPen(line, width));
    p.drawPath(path);
  }
  const int side = config_.outlined ? 10 : 4;
  // The label starts where the text does: after a leading icon, if any.
  const int textLeft = qMax(side, editor_->mapTo(this, QPoint(0, 0)).x());
  if (labelFloats()) {
    QFont f = font();
    f.setPixelSize(kLabelPx);
    p.setFont(f);
    p.setPen(focused ? ThemeExtension::primaryColor() : ThemeUtils::getTextLightColor());
    p.drawText(QRectF(textLeft, 3, width() - textLeft - side, kLabelPx + 2), Qt::AlignLeft | Qt::AlignVCenter,
               label_);
  } else if (hasPrefix_) {
    QFont f = font();
    f.setPixelSize(qRound(config_.fontSize));
    p.setFont(f);
    p.setPen(ThemeUtils::getTextColor());
    const QRectF r = isMultiLine() ? QRectF(side, 8, width() - 2 * side, f.pixelSize() + 8)
                                   : QRectF(side, 0, width() - 2 * side, height());
    p.drawText(r, Qt::AlignLeft | (isMultiLine() ? Qt::AlignTop : Qt::AlignVCenter), prefix_);
  } else if (!label_.isEmpty()) {
    // The label at rest, where the text will be.
    QFont f = font();
    f.setPixelSize(qRound(config_.fontSize));
    p.setFont(f);
    p.setPen(ThemeUtils::getTextLightColor());
    const QRectF r = isMultiLine() ? QRectF(textLeft, 6, width() - textLeft - side, f.pixelSize() + 8)
                                   : QRectF(textLeft, 0, width() - textLeft - side, height());
    p.drawText(r, Qt::AlignLeft | (isMultiLine() ? Qt::AlignTop : Qt::AlignVCenter), label_);
  }
}

void TextField::mousePressEvent(QMouseEvent* e) {
  // A click on the outline puts the caret in the field.
  if (editor_->isEnabled()) editor_->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(e);
}

bool TextField::eventFilter(QObject* obj, QEvent* ev) {
  if (obj != editor_ || ev->type() != QEvent::KeyPress) return QWidget::eventFilter(obj, ev);
  auto* k = static_cast<QKeyEvent*>(ev);
  if (!line_) return false;
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Q_EMIT submitted(text());
      if (config_.action == TextInputAction::next) focusNextAfter(editor_);
      return true;
    case Qt::Key_Up:
      // One line: the caret goes to its start or end, and the key goes no further.
      if (k->modifiers() == Qt::NoModifier) {
        line_->home(false);
        return true;
      }
      return false;
    case Qt::Key_Down:
      if (k->modifiers() == Qt::NoModifier) {
        line_->end(false);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace tallora
