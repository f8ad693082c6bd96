/*
 * Sends the card operations' requests and turns each reply into a small result that the operation
 * can act on. Simple changes go through post, which sends the form, shows the success tip and
 * reports whether the page is still there to continue. Transfers and repayments go through their
 * own MoneyRequest members, which keep state between calls, so sending and checking the last one
 * must use the same presenter. Methods that touch the page after an await hold it in a QPointer,
 * because the user can close it while a reply or a tip is pending. An empty or false result
 * therefore means failure or a closed page, and callers stop there.
 */
#include "ui/pages/customer/card_ops/card_ops_presenter.h"

#include <QPointer>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/string_ex.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/customer/card_ops/card_ops.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/sms/sms_send.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace customer_info;

namespace {

using pageText::s;

bool optionOn(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }

Json idForm(qint64 id) { return Json{{"id", id}}; }

}  // namespace

// Only the success of the reply counts; its payload is dropped. True means that the request
// succeeded and the tip ended with the page still open, so false does not prove that the server
// changed nothing.
QCoro::Task<bool> CustomerInfoPresenter::post(QString url, Json form, QString tip) {
  auto posting = pageRequest<Json>(std::move(url), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok()) co_return false;
  // False for a page closed while its tip showed: the page's code after the save runs only
  // for a page still open.
  auto shown = pageTip(page(), tip);
  co_return co_await shown;
}

// Three cases for the old password: none leaves `oldpassword` out, an empty text is sent as empty
// text, and anything else is sent as its MD5 digest. The empty case is kept apart because the
// digest of an empty text is not itself empty. The new password is always sent as a digest.
QCoro::Task<bool> CustomerInfoPresenter::updatePassword(bool wx, qint64 id, std::optional<QString> oldPassword,
                                                        QString newPassword) {
  Json form = idForm(id);
  if (oldPassword) form["oldpassword"] = toStd(oldPassword->isEmpty() ? QString() : StringEx::md5String(*oldPassword));
  form["password"] = toStd(StringEx::md5String(newPassword));
  auto posting = post(wx ? endpoints::kCustomerWxpassword.url() : endpoints::kCustomerPassword.url(), std::move(form),
                      (wx ? s("微信") : QString()) + s("密码修改成功"));
  co_return co_await posting;
}

// The time is the client's clock in month/day/year order, so 9 March 2024, 14:05 goes as
// 03/09/2024 14:05:00. An empty remark is left out of the form.
QCoro::Task<bool> CustomerInfoPresenter::lossCard(bool unloss, qint64 id, QString remark) {
  Json form{{"cdate", toStd(Clock::now().toString(s("MM/dd/yyyy HH:mm:ss")))}, {"id", id}};
  if (!remark.isEmpty()) form["remark"] = toStd(remark);
  auto posting = post(unloss ? endpoints::kCustomerUnlosscard.url() : endpoints::kCustomerLosscard.url(),
                      std::move(form), unloss ? s("会员卡解挂成功") : s("会员卡挂失成功"));
  co_return co_await posting;
}

// The fee travels as the text it was given, with no conversion to a number here.
QCoro::Task<bool> CustomerInfoPresenter::changeCard(qint64 id, QString serial, QString remark, QString fee) {
  Json form{{"serial", toStd(serial)}, {"fee", toStd(fee)}};
  if (!remark.isEmpty()) form["remark"] = toStd(remark);
  form["id"] = id;
  auto posting = post(endpoints::kCustomerOpencard.url(), std::move(form), s("会员卡换卡成功"));
  co_return co_await posting;
}

// `inid` receives and `outid` pays, so `id` is the paying member. Money and bonus go as separate
// texts, and the password must arrive here already digested. Remark, password and sendWx enter the
// form only when set.
QCoro::Task<std::optional<CustomerEntity>> CustomerInfoPresenter::transfer(qint64 id, qint64 targetId, QString money,
                                                                           QString bonus, QString passwordDigest,
                                                                           QString remark, bool sendWx) {
  QPointer<BasePage> view(page());
  Json form{{"inid", targetId}, {"outid", id}, {"money", toStd(money)}, {"bonus", toStd(bonus)}};
  if (!remark.isEmpty()) form["remark"] = toStd(remark);
  if (!passwordDigest.isEmpty()) form["password"] = toStd(passwordDigest);
  if (sendWx) form["sendWx"] = true;
  auto posting = transfer_.send(*this, endpoints::kCustomerTransfer.url(), std::move(form), transferLedger(id));
  const MoneyRequest::Sent r = co_await posting;
  // A booked transfer whose page has closed also gives none, so none alone does not mean that no
  // money moved; checkLastTransfer is the way to learn that.
  if (!r.booked || !view) co_return std::nullopt;
  // A booked transfer without an object in its answer still has to count as a success, so it gives
  // an empty CustomerEntity instead of none.
  const CustomerEntity answer =
      r.answer.object && r.answer.object->is_object() ? CustomerEntity::fromJson(*r.answer.object) : CustomerEntity();
  auto shown = pageTip(view, s("会员转账成功"));
  if (!co_await shown) co_return std::nullopt;
  co_return answer;
}

// The log asked is that of the paying member, hence the single type TRANSFEROUT. transfer and
// checkLastTransfer share this ledger so that both look for the same entries.
MoneyLedger CustomerInfoPresenter::transferLedger(qint64 id) {
  return MoneyLedger::memberLog(id, {CustomerActionType::TRANSFEROUT});
}

QCoro::Task<MoneyRequest::Last> CustomerInfoPresenter::checkLastTransfer(qint64 id) {
  return transfer_.checkLast(*this, transferLedger(id));
}

// Sends one combined amount from transferSum, unlike transfer, which keeps money and bonus apart.
// With the page gone it ends without a dialog.
QCoro::Task<> CustomerInfoPresenter::transfersms(qint64 id, qint64 targetId, QString money, QString bonus) {
  QPointer<BasePage> view(page());
  Json form{{"inid", targetId}, {"outid", id}, {"money", toStd(transferSum(money, bonus))}};
  auto posting = pageRequest<Json>(endpoints::kCustomerTransfersms.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!view) co_return;
  if (r.ok()) {
    auto shown = Toast::showTipDialog(s("短信发送成功"), {}, view);
    // The dialog is awaited, so the caller goes on only after the user has closed it.
    co_await shown;
  } else if (r.error().code != 1007) {
    auto shown = Toast::showTipDialog(r.error().message, {}, view);
    co_await shown;
  }
}

// Works in up to two requests: the card type first, then a validity update if the new grade calls
// for one. The second starts only after the first succeeded, and the result is the member from the
// last step that ran.
QCoro::Task<std::optional<CustomerEntity>> CustomerInfoPresenter::changeGrade(CustomerEntity member, qint64 gradeId) {
  QPointer<BasePage> view(page());
  const qint64 id = member.id.value_or(0);
  // Choosing the grade the member already has sends nothing and still shows the success tip. A
  // member without a grade goes on to the request.
  if (member.grade && member.grade->id == gradeId) {
    auto shown = pageTip(view, s("会员卡类型修改成功"));
    if (!co_await shown) co_return std::nullopt;
    co_return member;
  }
  const qint64 vdate = member.vdate.value_or(0);
  auto posting = pageRequest<Json>(endpoints::kCustomerUpdategrade.url(), Json{{"gradeid", gradeId}, {"id", id}});
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok() || !view) co_return std::nullopt;
  std::optional<TermUpdate> follow;
  // `follow` stays empty when the option keeps the expiry date or when GlobalInfo::grades has no
  // entry with this id; in both cases the change ends after the first request.
  if (!optionOn(ZELKIOption::VIP_CHANGE_CARD_CATEGORY_KEEP_EXPIRY_DATE)) {
    for (const CustomerGradeEntity& g : GlobalInfo::grades)
      if (g.id == gradeId) {
        follow = gradeTermFollowUp(vdate, g, optionInt(ZELKIOption::VIP_EXTENSION_OF_VALIDITY_METHOD), Clock::currentMs());
        break;
      }
  }
  if (!follow) {
    auto shown = pageTip(view, s("会员卡类型修改成功"));
    if (!co_await shown) co_return std::nullopt;
    co_return member;
  }
  // needToast is false here, so updateVdate adds no tip about an extension the user did not ask
  // for.
  auto updating = updateVdate(id, follow->kind, follow->term, false);
  const std::optional<CustomerEntity> answered = co_await updating;
  // A failed follow-up leaves the card type changed; the caller keeps the page open.
  if (!answered || !view) co_return std::nullopt;
  co_return answered;
}

// `kind` affects only the wording of the tip: nonzero names a recharge debt, 0 a consumption debt.
// What the server books depends on the form alone.
QCoro::Task<bool> CustomerInfoPresenter::repayment(Json form, qint64 kind) {
  QPointer<BasePage> view(page());
  // The ledger is built before the send because the form is moved into that call. Reading the id
  // inside the same argument list could find an already emptied form, as C++ leaves the order of
  // arguments open. A form without an id gives 0.
  MoneyLedger ledger = repaymentLedger(form.value("id", qint64(0)));
  auto posting = repayment_.send(*this, endpoints::kCustomerRepay.url(), std::move(form), std::move(ledger));
  const MoneyRequest::Sent r = co_await posting;
  if (!r.booked || !view) co_return false;
  auto shown = pageTip(view, kind != 0 ? s("充值欠款还款成功") : s("消费欠款还款成功"));
  co_return co_await shown;
}

// Covers both debts, recharge and consumption, each under its BACK and REPAY entry types. The
// check does not know which debt the last repayment was for, so it looks for all four.
MoneyLedger CustomerInfoPresenter::repaymentLedger(qint64 id) {
  return MoneyLedger::memberLog(id, {CustomerActionType::BACKCHARGE, CustomerActionType::BACKCONSUME,
                                     CustomerActionType::REPAYCHARGE, CustomerActionType::REPAYCONSUME});
}

QCoro::Task<MoneyRequest::Last> CustomerInfoPresenter::checkLastRepayment(qint64 id) {
  return repayment_.checkLast(*this, repaymentLedger(id));
}

// `kind` is sent by its enum name as the field to change and `term` as its value.
QCoro::Task<std::optional<CustomerEntity>> CustomerInfoPresenter::updateVdate(qint64 id, CustomerTerm kind, qint64 term,
                                                                              bool needToast) {
  QPointer<BasePage> view(page());
  Json form{{"id", id}, {"field", toStd(enumNameQ(kind))}, {"term", term}};
  PageRequestOptions o;
  o.isShow = needToast;
  o.showError = true;  // a failed follow-up shows its error too; the page stays open
  auto posting = pageRequest<CustomerEntity>(endpoints::kCustomerUpdate.url(), std::move(form), o);
  const NetResult<BaseEntity<CustomerEntity>> r = co_await posting;
  if (!r.ok() || !view) co_return std::nullopt;
  if (needToast) {
    auto shown = pageTip(view, s("会员延期成功"));
    if (!co_await shown) co_return std::nullopt;
  }
  // A success without a member in the reply gives an empty entity, so that callers can tell it
  // from a failure.
  co_return r.value().object.value_or(CustomerEntity());
}

// `total` is the new balance, not the difference: for 30 points on top of 120 the caller passes
// 150. `deduct` changes only the tip, so a deduction has to be worked out before the call.
QCoro::Task<bool> CustomerInfoPresenter::givePoints(qint64 id, qint64 total, QString remark, bool deduct) {
  auto posting =
      post(endpoints::kCustomerUpdate.url(), Json{{"id", id}, {"points", total}, {"logRemark", toStd(remark)}},
           deduct ? s("会员积分扣除成功") : s("会员积分赠送成功"));
  co_return co_await posting;
}

QCoro::Task<bool> CustomerInfoPresenter::clearPoints(qint64 id, QString remark) {
  // The endpoint is written with a leading slash; the request layer joins it as any other.
  auto posting =
      post(endpoints::kCustomerResetpoints.url(), Json{{"id", id}, {"remark", toStd(remark)}}, s("会员积分清除成功"));
  co_return co_await posting;
}

// Shows no success tip itself, unlike the methods built on post. None means that the request
// failed, while 0 is a success whose answer held no integer; callers must not treat the two alike.
QCoro::Task<std::optional<qint64>> CustomerInfoPresenter::deleteMember(Json form) {
  auto posting = pageRequest<Json>(endpoints::kCustomerDelete.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok()) co_return std::nullopt;
  const std::optional<Json>& o = r.value().object;
  co_return o && o->is_number_integer() ? o->get<qint64>() : 0;
}

// A successful reply without a member counts as a failure here, since callers calculate with the
// result.
QCoro::Task<std::optional<CustomerEntity>> CustomerInfoPresenter::queryMember(qint64 id) {
  auto loading = pageRequest<CustomerEntity>(endpoints::kCustomerQuery.url(), idForm(id));
  const NetResult<BaseEntity<CustomerEntity>> r = co_await loading;
  if (!r.ok() || !r.value().object) co_return std::nullopt;
  co_return r.value().object;
}

// Boss and server ids join the form only when this client knows them. A failed request leaves the
// view uncalled; a successful one whose answer is not text reaches it as none.
QCoro::Task<> CustomerInfoPresenter::getCustomerWechatQrCode(qint64 id) {
  QPointer<BasePage> view(page());
  Json form{{"customerId", id}};
  if (GlobalInfo::store && GlobalInfo::store->cloudId) form["wxBossId"] = *GlobalInfo::store->cloudId;
  if (GlobalInfo::account && GlobalInfo::account->server && GlobalInfo::account->server->id)
    form["serverId"] = *GlobalInfo::account->server->id;
  PageRequestOptions o;
  o.isShow = false;
  // This request goes through the zelraDio client instead of the default one, and isShow is off
  // for it.
  o.dio = &DioUtils::zelraDio();
  auto loading = pageRequest<Json>(endpoints::account::kWxCreatewxbindcustomerqrcode.url(), std::move(form), o);
  const NetResult<BaseEntity<Json>> r = co_await loading;
  if (!r.ok() || !view) co_return;
  const std::optional<Json>& url = r.value().object;
  // The page is known here only as a BasePage, so the cast finds out whether it takes a QR code;
  // any other page is left alone.
  if (auto* v = dynamic_cast<CustomerInfoIView*>(view.data()))
    v->setCustomerWechatQrCode(url && url->is_string() ? std::optional<QString>(QString::fromStdString(url->get<std::string>()))
                                                       : std::nullopt);
}

// Both callbacks are passed on to sms::sendToMember, which takes over the whole sending; nothing
// is checked here.
QCoro::Task<> CustomerInfoPresenter::sendSms(QWidget* context, QString tel, SmsStyle style, QString content,
                                             std::function<void()> onSent, std::function<void()> onGoToSignature) {
  auto sending = sms::sendToMember(this, context, std::move(tel), style, std::move(content), std::move(onSent),
                                   std::move(onGoToSignature));
  co_await sending;
}

}  // namespace tallora
