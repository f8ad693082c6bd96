#include "ui/widgets/consume_confirm_dialog.h"

#include <QVBoxLayout>

#include "core/enums/auth.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/utils/string_ex.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

QString ConsumeConfirmDialog::rechargeRoute(qint64 customerId) {
  return QStringLiteral("/ChargeActivityAdd?customerId=%1&layer=1").arg(customerId);
}

ConsumeConfirmDialog::ConsumeConfirmDialog(const QString& tips, bool recharge, qint64 customerId,
                                           std::function<void(const QString&)> onConfirm,
                                           QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)), customerId_(customerId) {
  ElasticDialogRoute::markBackdrop(this);
  focus_ = new FocusNode(this);
  passwd_ = new TextEditController(QStringLiteral("passwd"), QStringLiteral("会员密码"),
                                   {.focusNode = focus_,
                                    .hintText = QStringLiteral("请输入会员密码"),
                                    .keyboardType = KeyboardType::visiblePassword,
                                    .obscureText = true},
                                   this);

  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 0, 16, 0);
  col->setSpacing(0);
  tips_ = new FocusText(StringEx::shownText(tips), body);
  tips_->setStyle(14);
  tips_->setCenter(true);
  tips_->setTextAlign(Qt::AlignHCenter | Qt::AlignVCenter);
  col->addWidget(tips_);
  col->addSpacing(16);
  if (recharge && GlobalInfo::hasAuth(AllAuth::cr)) {
    // The recharge page opens above this dialog, which stays open.
    recharge_ = new BoxShadowState(QStringLiteral("会员充值"), QVariant(), [this] {
      NavigatorUtils::push(this, rechargeRoute(customerId_));
    }, body);
    col->addWidget(recharge_);
    col->addSpacing(16);
  }
  row_ = new TextFieldItem(passwd_, {}, body);
  col->addWidget(row_);

  frame_ = new BaseDialog(body, [this] { confirm(); }, QStringLiteral("确认结账"), {}, this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(frame_);

  // The reader's Enter confirms; its text reaches the password row while that has the focus.
  EventBus::instance().subscribe<BleInputEvent>(this, [this](const BleInputEvent& e) {
    if (e.type == BleInputEvent::kEnter) confirm();
  });
  if (row_->field()) Toast::focus(row_->field()->editor(), true, 500);
}

ConsumeConfirmDialog::~ConsumeConfirmDialog() { passwd_->dispose(); }

void ConsumeConfirmDialog::confirm() {
  if (closed_) return;
  const QString password = passwd_->getText();
  if (password.isEmpty()) {
    Toast::show(QStringLiteral("请输入会员密码！"));
    return;
  }
  closed_ = true;
  const auto onConfirm = onConfirm_;
  closeDialogOf(this);
  if (onConfirm) onConfirm(password);
}

}  // namespace tallora
