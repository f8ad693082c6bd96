/*
 * Builds one of two contents inside a fixed-height box: an editable field, or a read-only row that
 * turns into the field when clicked. The text lives in the controller, whose change signal drives
 * the clear icon, while edits, submits and focus changes are forwarded to the options' callbacks
 * and the keyboard manager. For code fields a coroutine awaits the send request and then starts a
 * repeating timer; tick counts down and finally makes the button usable again.
 */
#include "ui/widgets/my_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/utils/clock.h"
#include "ui/widgets/blind_mode.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/keyboard_visibility_manager.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/special_text_field.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

// Blind mode is checked when the call is made, not when the timer fires. The owner is also the
// timer's context, so nothing is spoken once it is destroyed.
void speakLabelLater(QWidget* owner, const QString& label, int ms) {
  if (!BlindMode::on()) return;
  QPointer<QWidget> guard(owner);
  QTimer::singleShot(ms, owner, [guard, label] {
    if (guard) fieldSpeech::speak(label);
  });
}

}  // namespace

QList<InputFilter> MyTextField::filtersFor(KeyboardType type) {
  if (type == KeyboardType::number || type == KeyboardType::phone) return {InputFilter::digitsOnly()};
  // A new password: ASCII letters and digits, as the form fields take it.
  if (type == KeyboardType::visiblePassword) return *TextEditController::formattersFor(type);
  // Static, so the pattern is built once. It covers U+4E00 to U+9FA5 only: a full-width comma
  // (U+FF0C) lies outside it.
  static const QRegularExpression chinese(QStringLiteral("[\u4e00-\u9fa5]"));
  return {InputFilter::deny(chinese)};
}

MyTextField::MyTextField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), controller_(options_.controller) {
  // The fallback is a child of this widget and dies with it, unlike a controller supplied by the
  // page.
  if (!controller_) controller_ = new TextEditingController(QString(), this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 4, 8, 4);
  box_ = new QWidget(this);
  box_->setFixedHeight(50);
  outer->addWidget(box_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (options_.enabled) buildEditable();
  else buildReadOnly();
}

void MyTextField::buildEditable() {
  // A widget holds one layout at a time, so the one left by buildReadOnly has to go first. On a
  // direct build there is none, and deleting null does nothing.
  delete box_->layout();
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  TextField::Config c;
  c.keyboardType = options_.keyboardType;
  c.filters = filtersFor(options_.keyboardType);
  c.maxLength = options_.maxLength;
  c.obscure = options_.isPassword;
  c.action = options_.textInputAction.value_or(TextInputAction::next);
  field_ = new TextField(controller_, c);
  field_->setLabel(options_.labelText);
  special_ = new SpecialTextField(field_, {}, box_);
  row->addWidget(special_, 1);

  // The trailing controls sit at the end of the field, inside its outline.
  auto* trailing = new QWidget();
  auto* tl = new QHBoxLayout(trailing);
  tl->setContentsMargins(0, 0, 0, 0);
  tl->setSpacing(0);
  // Focus returns to the editor after clearing, so typing can go on at once.
  clear_ = new SemanticsIcon(new PaintedIcon(PaintedIcon::Kind::clear, 18), [this] {
    controller_->clear();
    field_->editor()->setFocus(Qt::OtherFocusReason);
  }, QString(), QMargins(0, 11, 0, 11));
  clear_->setObjectName(options_.keyName + QStringLiteral("_delete"));
  // Out of the focus order, as a mouse aid; a reader that walks the window still meets a
  // button, so it says what the button does.
  Spoken::hide(clear_);
  Spoken::setLabel(clear_, QStringLiteral("清空"));
  tl->addWidget(clear_);
  if (options_.isPassword) tl->addSpacing(15);
  tl->addSpacing(8);
  if (options_.getVCode) {
    tl->addSpacing(15);
    code_ = new MyButton(QStringLiteral("获取验证码"));
    code_->setObjectName(QStringLiteral("getVerificationCode"));
    code_->setFontSize(12);
    code_->setTextColor(ThemeExtension::primaryColor());
    code_->setBackgroundColor(Qt::transparent);
    code_->setMinWidth(76);
    code_->setMinHeight(26);
    code_->setPadding(QMargins(8, 0, 8, 0));
    code_->setRadius(1);
    code_->setOnPressed([this] { _getVCode(); });
    tl->addWidget(code_);
  }
  field_->addTrailing(trailing);

  connect(field_, &TextField::edited, this, [this](const QString& t) {
    if (options_.onChanged) options_.onChanged(t);
  });
  connect(field_, &TextField::submitted, this, [this] {
    if (options_.onSubmitted) options_.onSubmitted();
  });
  connect(field_, &TextField::focusChanged, this, [this](bool in) {
    // Focus changes are ignored while another entry lies above this field's own.
    if (!Navigator::onTop(this)) return;
    if (in) KeyboardVisibilityManager::instance().setFocusNode(field_->editor());
    update();
  });
  connect(controller_, &TextEditingController::changed, this, &MyTextField::refreshClear);
  if (options_.focusNode) options_.focusNode->attach(field_->editor());
  field_->editor()->installEventFilter(this);
  // The controller may already hold text, which no change signal would report.
  refreshClear();
}

void MyTextField::buildReadOnly() {
  const QString t = controller_->text();
  // One asterisk per character, so a stored "abc123" is shown as "******". An empty text shows the
  // label instead.
  QString shown = options_.isPassword ? QString(t.size(), QLatin1Char('*')) : t;
  if (t.isEmpty()) shown = options_.labelText;
  ClickItem::Options o;
  o.editHint = true;
  readOnly_ = new ClickItem(options_.labelText, shown, [this] { showEditable(); }, o, box_);
  auto* lay = new QVBoxLayout(box_);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(readOnly_);
}

// One way only: nothing turns the field back into a row, and a second call returns early because
// field_ is set.
void MyTextField::showEditable() {
  if (field_) return;
  readOnly_->hide();
  // This runs from the row's own click callback, so the row must outlive the call; hiding it first
  // keeps it out of sight until it is deleted.
  readOnly_->deleteLater();
  readOnly_ = nullptr;
  buildEditable();
  if (options_.focusNode) options_.focusNode->requestFocus();
  else field_->editor()->setFocus(Qt::OtherFocusReason);
  speakLabelLater(this, options_.labelText, 500);
}

void MyTextField::refreshClear() {
  if (clear_) clear_->setVisible(!controller_->text().isEmpty() && options_.enabled);
}

// Only listens: the press is passed on, so the editor still places its cursor.
bool MyTextField::eventFilter(QObject* obj, QEvent* ev) {
  if (field_ && obj == field_->editor() && ev->type() == QEvent::MouseButtonPress)
    speakLabelLater(this, options_.labelText, 50);
  return QWidget::eventFilter(obj, ev);
}

// Depends on canRequest_, so that flag must be updated before the caption is set.
QString MyTextField::codeCaption() const {
  return canRequest_ ? QStringLiteral("获取验证码")
                     : QStringLiteral("（%1 s）").arg(_currentSecond);
}

QCoro::Task<void> MyTextField::_getVCode() {
  // requesting_ blocks a second press while a request is under way, canRequest_ one during the
  // countdown.
  if (!canRequest_ || requesting_ || !options_.getVCode) co_return;
  requesting_ = true;
  QPointer<MyTextField> self(this);
  auto asking = options_.getVCode();
  const bool sent = co_await asking;
  // The widget may be destroyed while the coroutine is suspended, so no member may be touched
  // before this check.
  if (!self) co_return;
  requesting_ = false;
  // A code that was not sent starts no countdown, and the button can be pressed again at once.
  if (!sent) co_return;
  canRequest_ = false;
  _currentSecond = 60;
  ticks_ = 0;
  code_->setText(codeCaption());
  QPointer<MyTextField> guard(this);
  timerId_ = TimerSource::instance().start(1000, true, [guard] {
    if (guard) guard->tick();
  });
}

MyTextField::~MyTextField() {
  // The timer belongs to the shared TimerSource, not to this widget, so it has to be cancelled
  // here.
  if (timerId_) TimerSource::instance().cancel(timerId_);
}

// The caption starts at 60. The first tick gives 59 - 0 = 59, and the 60th gives 59 - 59 = 0,
// which stops the timer and allows a new request.
void MyTextField::tick() {
  _currentSecond = 59 - ticks_;
  ++ticks_;
  if (_currentSecond <= 0) {
    _currentSecond = 0;
    canRequest_ = true;
    TimerSource::instance().cancel(timerId_);
    timerId_ = 0;
  }
  if (code_) code_->setText(codeCaption());
}

void MyTextField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor c = ThemeExtension::dividerColor();
  if (!c.isValid()) c = argb(0x3DFFFFFF);
  p.setPen(QPen(c, 0.6));
  // Insetting by 0.3, half the pen width, keeps the whole 0.6 px stroke inside the box.
  p.drawRect(QRectF(box_->geometry()).adjusted(0.3, 0.3, -0.3, -0.3));
}

}  // namespace tallora
