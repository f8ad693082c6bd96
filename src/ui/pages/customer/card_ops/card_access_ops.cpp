#include "ui/pages/customer/card_ops/card_access_ops.h"

#include "core/audio/audio_player_utils.h"
#include "core/global/user_password.h"
#include "core/utils/string_ex.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/customer/card_ops/card_ops_presenter.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics_text_field.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace customer_info;

namespace {

using pageText::s;

}  // namespace

std::optional<QString> CardAccessOps::storedDigest() const {
  const std::optional<QString>& d = route().action == kWxPassword ? member().wxpasswd : member().passwd;
  if (!d || d->isEmpty()) return std::nullopt;
  return d;
}

void CardAccessOps::build(CardRows& rows) {
  if (route().action == kLoss || route().action == kUnloss) {
    SemanticsTextField::Options o;
    o.controller = addRemarkBox(s("remark"));
    o.maxLines = 5;
    o.onAction = [this](const QString&) { page()->saveOrUpdate(); };
    rows.add(new SemanticsTextField(s("请输入备注"), KeyboardType::multiline, 300, false, true, s("备注"), o), s("备注"));
    return;
  }
  const TextEditOptions password{.check = true, .keyboardType = KeyboardType::visiblePassword, .maxLength = 20,
                                 .obscureText = true};
  const bool stored = storedDigest().has_value();
  if (stored) {
    TextEditOptions o = password;
    o.showAfterForcus = true;
    addField(s("oldpasswd"), s("原密码"), o);
  }
  TextEditOptions n = password;
  n.showAfterForcus = !stored;
  addField(s("newpasswd"), s("新密码"), n);
  addField(s("confirmpasswd"), s("确认新密码"), password);

  rows.field(s("oldpasswd"), CardRows::prompt(&AudioPlayerUtils::reportInputOldPassword));
  rows.field(s("newpasswd"), CardRows::prompt(&AudioPlayerUtils::reportInputNewPassword));
  rows.field(s("confirmpasswd"), CardRows::prompt(&AudioPlayerUtils::reportConfirmNewPassword));
}

QCoro::Task<> CardAccessOps::save() {
  auto saving = route().action == kLoss || route().action == kUnloss ? saveLoss() : savePassword();
  co_await saving;
}

QCoro::Task<> CardAccessOps::savePassword() {
  const std::optional<QString> stored = storedDigest();
  const QString old = fieldText(s("oldpasswd"));
  if (stored) {
    if (old.isEmpty()) {
      Toast::show(s("请输入原密码"));
      co_return;
    }
    if (!digestMatches(old, *stored)) {
      Toast::show(s("原密码输入错误"));
      co_return;
    }
  }
  const QString next = fieldText(s("newpasswd")), confirm = fieldText(s("confirmpasswd"));
  if (next.isEmpty()) {
    Toast::show(s("请输入新密码"));
    co_return;
  }
  if (confirm.isEmpty()) {
    Toast::show(s("请输入确认密码"));
    co_return;
  }
  if (next != confirm) {
    Toast::show(s("两次输入的密码不一致"));
    co_return;
  }
  const bool wx = route().action == kWxPassword;
  auto posting = presenter()->updatePassword(wx, member().id.value_or(0), stored ? std::optional<QString>(old) : std::nullopt, next);
  const bool ok = co_await posting;
  if (!ok) co_return;
  (wx ? route().member.wxpasswd : route().member.passwd) = StringEx::md5String(next);
  NavigatorUtils::goBack(page());
}

QCoro::Task<> CardAccessOps::saveLoss() {
  const bool unloss = route().action == kUnloss;
  const QString word = unloss ? s("解挂") : s("挂失");
  TextEditingController* box = page()->remarkBox(s("remark"));
  const QString remark = box ? box->text() : QString();
  QString text = s("确定要") + word + s("会员卡吗？");
  if (!remark.isEmpty()) text += s("备注：") + remark;
  auto asking = pageAsk(page(), s("会员卡") + word, text);
  if (!co_await asking) co_return;
  auto posting = presenter()->lossCard(unloss, member().id.value_or(0), remark);
  const bool ok = co_await posting;
  if (!ok) co_return;
  route().member.vs = unloss ? MemberState::VALID : MemberState::LOSS;
  fire(CustomerInfoEvent{unloss ? OperationType::UNLOSS : OperationType::LOSS, member().id.value_or(0), {}});
  NavigatorUtils::goBackWithMoreLayer(page(), 2);
}

}  // namespace tallora
