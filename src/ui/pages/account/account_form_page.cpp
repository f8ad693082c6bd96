/*
 * Builds the common form of the account pages and decides when its start button may go on. Rows
 * are appended to one vertical layout in the order they are added, and each is kept under a key
 * with its text controller, so a page's check can read the texts back. A change in a field made by
 * addField runs the check, whose message is stored with the valid flag; pressing start runs it
 * again and then either starts the operation or shows the message. Code fields pass their request
 * on to the page's presenter.
 */
#include "ui/pages/account/account_form_page.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/global/ui_hooks.h"
#include "core/utils/prefs/session_prefs.h"
#include "ui/pages/account/account_form_presenter.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"

namespace tallora {

// ---- LinkButton ----

LinkButton::LinkButton(const QString& text, QWidget* parent, QColor color)
    : TapButton(parent), text_(text), color_(color) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  // The caption is only painted, never held by a child widget, so it is given to the speech label
  // separately.
  Spoken::setLabel(this, text_);
}

QSize LinkButton::sizeHint() const {
  QFont f = font();
  // Must stay the pixel size used in paintEvent, or the measured width no longer fits the drawn
  // text. The extra 16 leaves 8 pixels on either side of the centred caption.
  f.setPixelSize(14);
  return QSize(QFontMetrics(f).horizontalAdvance(text_) + 16, 32);
}

void LinkButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (hasFocus() || isHovered()) p.fillRect(rect(), ThemeExtension::selectItemColor());
  QFont f = font();
  f.setPixelSize(14);
  p.setFont(f);
  // A link made without a colour holds an invalid QColor, which stands for the theme's primary
  // colour, looked up at each painting.
  p.setPen(color_.isValid() ? color_ : ThemeExtension::primaryColor());
  p.drawText(rect(), Qt::AlignCenter, text_);
}

// Does nothing for a null field or one without a line edit. The echo mode of the line edit is the
// only state; the action's text and tooltip follow it.
void addPasswordReveal(MyTextField* field) {
  QLineEdit* line = field && field->field() ? field->field()->lineEdit() : nullptr;
  if (!line) return;
  QAction* reveal = line->addAction(QIcon(), QLineEdit::TrailingPosition);
  // Draws an eye: an outlined ellipse with a filled pupil, both centred on (10, 10) of the 20 by
  // 20 pixmap. The icon stays the same in both states.
  reveal->setIcon([] {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1.6));
    p.drawEllipse(QRectF(2, 6, 16, 8));
    p.setBrush(QColor(0x88, 0x88, 0x88));
    p.drawEllipse(QRectF(7.5, 7.5, 5, 5));
    return QIcon(pm);
  }());
  const auto label = [reveal](bool hidden) {
    reveal->setText(hidden ? QStringLiteral("显示密码") : QStringLiteral("隐藏密码"));
    reveal->setToolTip(reveal->text());
  };
  // The text names what a click will do, so a field that starts masked begins with "显示密码".
  label(true);
  QObject::connect(reveal, &QAction::triggered, line, [line, label] {
    // Holds the state before the click, hence the negation when the label is renewed. The line
    // edit owns the action and is the connection's context, so the captured pointers last as long
    // as the handler can run.
    const bool hidden = line->echoMode() == QLineEdit::Password;
    line->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
    label(!hidden);
  });
}

// The empty test comes first, since an empty text would also fail the length test and get the
// wrong message. "123" is too short, "1234" passes.
QString account_form::passwordProblem(const QString& password) {
  if (password.isEmpty()) return kPasswordMessage;
  if (password.size() < 4) return kShortPassword;
  return {};
}

// ---- AccountFormPage ----

AccountFormPage::AccountFormPage(const QString& title, const QString& message, QWidget* parent)
    : BasePage(parent), checkMessage_(message) {
  auto* body = new QWidget();
  form_ = new QVBoxLayout(body);
  form_->setContentsMargins(24, 16, 24, 16);
  form_->setSpacing(10);
  MyAppBar::Options bar;
  bar.title = title;
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
}

// Null for a key that was never added, so a page's check must use the very keys it gave when
// adding the rows.
TextEditingController* AccountFormPage::text(const QString& key) const { return texts_.value(key); }

MyTextField* AccountFormPage::addField(const QString& key, MyTextField::Options o) {
  auto* controller = new TextEditingController(QString(), this);
  // Replaces any controller in the options, whereas a focus node given by the caller is kept.
  o.controller = controller;
  if (!o.focusNode) o.focusNode = new FocusNode(this);
  o.keyName = key;
  auto* f = new MyTextField(o);
  f->setObjectName(key);
  // Needs the finished field, because the toggle is attached to its line edit.
  if (o.isPassword) addPasswordReveal(f);
  connect(controller, &TextEditingController::changed, this, [this] { verify(); });
  // A second field under the same key would take over the lookup, while the first stayed visible
  // in the form and still ran the check.
  fields_.insert(key, f);
  texts_.insert(key, controller);
  form_->addWidget(f);
  return f;
}

MyTextField* AccountFormPage::addAccountRow() {
  // The saved name is read once, when the row is built. The row is disabled and, unlike those of
  // addField, not connected to verify().
  auto* controller = new TextEditingController(SpUtil::get(Prefs::username), this);
  MyTextField::Options o;
  o.controller = controller;
  o.labelText = QStringLiteral("用户名(手机号)");
  o.enabled = false;
  o.keyName = QStringLiteral("account");
  auto* f = new MyTextField(o);
  f->setObjectName(QStringLiteral("account"));
  fields_.insert(QStringLiteral("account"), f);
  texts_.insert(QStringLiteral("account"), controller);
  form_->addWidget(f);
  return f;
}

MyTextField* AccountFormPage::addCodeField(int maxLength, std::function<QString()> mobile,
                                           std::function<QString()> refusal) {
  MyTextField::Options o;
  o.labelText = QStringLiteral("请输入验证码");
  o.keyboardType = KeyboardType::number;
  o.maxLength = maxLength;
  // Held by the page's own field; the captures are read before the first wait.
  o.getVCode = [this, mobile, refusal]() -> QCoro::Task<bool> {
    // Both functions are called at each press, so they see the texts of that moment. A refusal
    // returns false before any request is made.
    const QString refused = refusal();
    if (!refused.isEmpty()) {
      hooks::toastShow(refused);
      co_return false;
    }
    auto asking = askCode(mobile());
    const bool sent = co_await asking;
    co_return sent;
  };
  return addField(QStringLiteral("vcode"), o);
}

MyButton* AccountFormPage::addStartButton(const QString& caption, const QString& key) {
  start_ = new MyButton(caption);
  start_->setObjectName(key);
  start_->setMinWidth(MyButton::kFullWidth);
  start_->setMinHeight(44);
  // Half the minimum height, which gives the button round ends at 44 pixels.
  start_->setRadius(22);
  start_->setTextColor(Qt::white);
  start_->setBackgroundColor(ThemeExtension::primaryColor());
  start_->setOnPressed([this] { begin(); });
  form_->addSpacing(6);
  form_->addWidget(start_);
  return start_;
}

void AccountFormPage::verify() {
  // The flag is derived from the message, so a check that finds a fault must return a text; an
  // empty one counts as valid.
  checkMessage_ = check();
  formValid_ = checkMessage_.isEmpty();
}

void AccountFormPage::begin() {
  // Checked again here: a start before any change gets the message of the form as it is.
  verify();
  if (formValid_) {
    start();
    return;
  }
  if (!checkMessage_.isEmpty()) hooks::toastShow(checkMessage_);
}

QCoro::Task<bool> AccountFormPage::askCode(QString mobile) {
  auto* presenter = presenterAs<AccountFormPresenter>();
  // Without a presenter of this type no request is made and no message appears.
  if (!presenter) co_return false;
  auto asking = presenter->getVerifyCode(mobile);
  const bool sent = co_await asking;
  co_return sent;
}

}  // namespace tallora
