/*
 * Shows and runs one job on a single member, picked by route_.action: balances, QR code,
 * passwords, loss, card change, transfer, grade, repayment, validity, refund or deletion, points,
 * or a text message. Opening goes from the right check through fillTables, which fills keyed
 * fields and row payloads, to buildRows, which turns those keys into widgets. Saving goes from
 * saveOrUpdate through save to one step per job, which validates, asks, calls the presenter, then
 * updates route_.member, publishes an event and leaves. The page can close during a wait, so steps
 * go on only after a helper's positive answer or a QPointer test. Transfers and repayments first
 * look up how the previous attempt ended.
 */
#include "ui/pages/customer/customer_info_page.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/account/wx_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/global/user_password.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/qr_picture.h"
#include "ui/pages/recharge/customer_create_and_charge_page.h"
#include "ui/pages/sms/sms_send.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics_text_field.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace customer_info;

namespace {

using pageText::s;

// Callers give 0 a meaning of its own: for the transfer notice in saveTransfer it stands for
// sending without a question, not for "unset".
qint64 optionInt(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toLongLong(); }
bool optionOn(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }

// A plain decimal for a field's first text: a whole amount keeps ".0" (100.0).
QString plain(const std::optional<Money>& m) { return m ? doubleEx::toStr(m) : QString(); }
// Unlike plain, an absent amount gives the text of a zero amount and not an empty one, so the debt
// fields of a repayment start with a number that can be read back and compared.
QString plainOrZero(const std::optional<Money>& m) { return doubleEx::toStr(m.value_or(Money())); }

// An absent, zero or negative amount is no debt here. The repayment choices and the refusal to
// delete or refund a member in debt rest on this one test.
bool positive(const std::optional<Money>& m) { return m && *m > Money(); }

Json idForm(qint64 id) { return Json{{"id", id}}; }

}  // namespace

// ---- the presenter

QCoro::Task<bool> CustomerInfoPresenter::post(QString url, Json form, QString tip) {
  // Shared path of the plain requests: send, then show the success tip. True means both that the
  // server accepted and that the page is still open, so a step may touch the page after it without
  // a QPointer of its own. False does not tell a refusal from a page closed during the tip.
  auto posting = pageRequest<Json>(std::move(url), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok()) co_return false;
  // False for a page closed while its tip showed: the page's code after the save runs only
  // for a page still open.
  auto shown = pageTip(page(), tip);
  co_return co_await shown;
}

// Handles both the card password and the one used in WeChat; `wx` picks the endpoint and the
// prefix of the tip together, so the two cannot drift apart.
QCoro::Task<bool> CustomerInfoPresenter::updatePassword(bool wx, qint64 id, std::optional<QString> oldPassword,
                                                        QString newPassword) {
  // An absent old password leaves the key out, while an empty one is sent as an empty text and not
  // as the digest of an empty text. The page asks for the old password just when a digest is
  // stored, and passes nothing otherwise.
  Json form = idForm(id);
  if (oldPassword) form["oldpassword"] = toStd(oldPassword->isEmpty() ? QString() : StringEx::md5String(*oldPassword));
  form["password"] = toStd(StringEx::md5String(newPassword));
  auto posting = post(wx ? endpoints::kCustomerWxpassword.url() : endpoints::kCustomerPassword.url(), std::move(form),
                      (wx ? s("微信") : QString()) + s("密码修改成功"));
  co_return co_await posting;
}

// One method for both directions: `unloss` picks endpoint and tip, the form is the same.
QCoro::Task<bool> CustomerInfoPresenter::lossCard(bool unloss, qint64 id, QString remark) {
  // The time is written month first with a 24-hour clock, so the fourth of March at five past two
  // in the afternoon starts with 03/04 and ends with 14:05:00. It is the client's clock, taken
  // when the request is built.
  Json form{{"cdate", toStd(Clock::now().toString(s("MM/dd/yyyy HH:mm:ss")))}, {"id", id}};
  if (!remark.isEmpty()) form["remark"] = toStd(remark);
  auto posting = post(unloss ? endpoints::kCustomerUnlosscard.url() : endpoints::kCustomerLosscard.url(),
                      std::move(form), unloss ? s("会员卡解挂成功") : s("会员卡挂失成功"));
  co_return co_await posting;
}

// The fee arrives as finished text and is sent even when it is zero; an empty remark is left out
// of the form.
QCoro::Task<bool> CustomerInfoPresenter::changeCard(qint64 id, QString serial, QString remark, QString fee) {
  Json form{{"serial", toStd(serial)}, {"fee", toStd(fee)}};
  if (!remark.isEmpty()) form["remark"] = toStd(remark);
  form["id"] = id;
  auto posting = post(endpoints::kCustomerOpencard.url(), std::move(form), s("会员卡换卡成功"));
  co_return co_await posting;
}

// `id` pays and `targetId` receives. An empty result covers three cases: not booked, page closed
// during the request, and page closed during the tip. In the last two the money may have moved, so
// a caller must not read it as "nothing happened"; checkLastTransfer answers that question.
QCoro::Task<std::optional<CustomerEntity>> CustomerInfoPresenter::transfer(qint64 id, qint64 targetId, QString money,
                                                                           QString bonus, QString passwordDigest,
                                                                           QString remark, bool sendWx) {
  QPointer<BasePage> view(page());
  // "inid" is the receiving member and "outid" the paying one; swapping them turns the transfer
  // round. The amounts go as the texts typed, and remark, password and sendWx appear only when
  // there is something to say.
  Json form{{"inid", targetId}, {"outid", id}, {"money", toStd(money)}, {"bonus", toStd(bonus)}};
  if (!remark.isEmpty()) form["remark"] = toStd(remark);
  if (!passwordDigest.isEmpty()) form["password"] = toStd(passwordDigest);
  if (sendWx) form["sendWx"] = true;
  // The request goes through transfer_ together with the ledger that checkLastTransfer uses. Both
  // must name the same log, or the check before the next transfer would look for this one in the
  // wrong place.
  auto posting = transfer_.send(*this, endpoints::kCustomerTransfer.url(), std::move(form), transferLedger(id));
  const MoneyRequest::Sent r = co_await posting;
  if (!r.booked || !view) co_return std::nullopt;
  // A booked transfer whose answer is no object still counts as success: it yields an empty
  // member, and transferPrint then decides from the voucher lines whether there is something to
  // print.
  const CustomerEntity answer =
      r.answer.object && r.answer.object->is_object() ? CustomerEntity::fromJson(*r.answer.object) : CustomerEntity();
  auto shown = pageTip(view, s("会员转账成功"));
  if (!co_await shown) co_return std::nullopt;
  co_return answer;
}

// The entry is looked up in the paying member's log, under the outgoing action, so `id` has to be
// the "outid" of the request.
MoneyLedger CustomerInfoPresenter::transferLedger(qint64 id) {
  return MoneyLedger::memberLog(id, {CustomerActionType::TRANSFEROUT});
}

// Asks how the last transfer of this member ended. saveTransfer calls it before reading its own
// fields, and goes on to a new request only when the state is neither unknown nor booked.
QCoro::Task<MoneyRequest::Last> CustomerInfoPresenter::checkLastTransfer(qint64 id) {
  return transfer_.checkLast(*this, transferLedger(id));
}

// Sends one figure for principal and bonus together, made by transferSum from the two texts. It
// returns nothing, because the transfer is already booked: whether the message went out or not,
// the caller carries on to the voucher.
QCoro::Task<> CustomerInfoPresenter::transfersms(qint64 id, qint64 targetId, QString money, QString bonus) {
  QPointer<BasePage> view(page());
  Json form{{"inid", targetId}, {"outid", id}, {"money", toStd(transferSum(money, bonus))}};
  auto posting = pageRequest<Json>(endpoints::kCustomerTransfersms.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!view) co_return;
  if (r.ok()) {
    auto shown = Toast::showTipDialog(s("短信发送成功"), {}, view);
    // Code 1007 ends without a tip from here; other failures show the server's message.
    co_await shown;
  } else if (r.error().code != 1007) {
    auto shown = Toast::showTipDialog(r.error().message, {}, view);
    co_await shown;
  }
}

// Changes the card type and, where the store's option asks for it, the validity in a second
// request. The result is either the member handed in, still with the old grade, or the answer of
// the second request, so the caller has to put the new grade on it in both cases.
QCoro::Task<std::optional<CustomerEntity>> CustomerInfoPresenter::changeGrade(CustomerEntity member, qint64 gradeId) {
  QPointer<BasePage> view(page());
  const qint64 id = member.id.value_or(0);
  // Choosing the type the member already has sends nothing and still reports success.
  if (member.grade && member.grade->id == gradeId) {
    auto shown = pageTip(view, s("会员卡类型修改成功"));
    if (!co_await shown) co_return std::nullopt;
    co_return member;
  }
  // The validity as it stood before the change; the follow-up below counts from it.
  const qint64 vdate = member.vdate.value_or(0);
  auto posting = pageRequest<Json>(endpoints::kCustomerUpdategrade.url(), Json{{"gradeid", gradeId}, {"id", id}});
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok() || !view) co_return std::nullopt;
  // Stays empty, and the validity untouched, when the option keeps the expiry date or when the
  // chosen id is not in GlobalInfo::grades. Otherwise the new grade, the extension method and the
  // current time decide the new term.
  std::optional<TermUpdate> follow;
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
  // The last argument turns off the tip about an extended validity, since the user asked for a
  // card type and not for an extension.
  auto updating = updateVdate(id, follow->kind, follow->term, false);
  const std::optional<CustomerEntity> answered = co_await updating;
  // A failed follow-up leaves the card type changed; the caller keeps the page open.
  if (!answered || !view) co_return std::nullopt;
  co_return answered;
}

// `kind` only picks the wording of the tip, with 0 for a consumption debt and others for a
// recharge debt. What is booked depends on the form, so the caller has to pass the same value here
// as in "ow".
QCoro::Task<bool> CustomerInfoPresenter::repayment(Json form, qint64 kind) {
  QPointer<BasePage> view(page());
  // Built in a statement of its own because the next one moves `form` away. Reading the id inside
  // that call would leave it open whether it is read before or after the move.
  MoneyLedger ledger = repaymentLedger(form.value("id", qint64(0)));
  auto posting = repayment_.send(*this, endpoints::kCustomerRepay.url(), std::move(form), std::move(ledger));
  const MoneyRequest::Sent r = co_await posting;
  if (!r.booked || !view) co_return false;
  auto shown = pageTip(view, kind != 0 ? s("充值欠款还款成功") : s("消费欠款还款成功"));
  co_return co_await shown;
}

// Takes in four action types, so one lookup finds the entry whichever of the two debts was repaid.
MoneyLedger CustomerInfoPresenter::repaymentLedger(qint64 id) {
  return MoneyLedger::memberLog(id, {CustomerActionType::BACKCHARGE, CustomerActionType::BACKCONSUME,
                                     CustomerActionType::REPAYCHARGE, CustomerActionType::REPAYCONSUME});
}

QCoro::Task<MoneyRequest::Last> CustomerInfoPresenter::checkLastRepayment(qint64 id) {
  return repayment_.checkLast(*this, repaymentLedger(id));
}

// The meaning of `term` depends on `kind`, whose enum name goes along as "field": FOREVER is sent
// with 0, TIMESTAMP with a moment in milliseconds, and the period choices with what periodChoice
// worked out. The two values have to come from the same choice.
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
  // A success without a member object gives an empty member and not an empty optional, so callers
  // must expect a missing vdate even after success.
  co_return r.value().object.value_or(CustomerEntity());
}

// `total` is the new balance, not the difference: with 120 points, giving 30 sends 150 and
// deducting 30 sends 90. `deduct` changes the wording of the tip and nothing in the request.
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

// Serves deletion and refund alike, the form telling them apart. Unlike post it shows no tip and
// does not watch the page, so the caller tests for itself whether the page is still there.
QCoro::Task<std::optional<qint64>> CustomerInfoPresenter::deleteMember(Json form) {
  auto posting = pageRequest<Json>(endpoints::kCustomerDelete.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok()) co_return std::nullopt;
  const std::optional<Json>& o = r.value().object;
  // A missing or non-integer log id becomes 0, which is still a success; an empty optional is kept
  // for failure. Testing the value for zero instead of the optional would turn accepted deletions
  // into failures.
  co_return o && o->is_number_integer() ? o->get<qint64>() : 0;
}

// Reads the member afresh for the points steps. An answer without a member counts as a failure, so
// that no new balance is worked out from a missing record.
QCoro::Task<std::optional<CustomerEntity>> CustomerInfoPresenter::queryMember(qint64 id) {
  auto loading = pageRequest<CustomerEntity>(endpoints::kCustomerQuery.url(), idForm(id));
  const NetResult<BaseEntity<CustomerEntity>> r = co_await loading;
  if (!r.ok() || !r.value().object) co_return std::nullopt;
  co_return r.value().object;
}

// Fetches the link of the QR code, not the picture. The store's and server's ids are added when
// known, and the result reaches the page through CustomerInfoIView, whose implementation then
// loads the picture.
QCoro::Task<> CustomerInfoPresenter::getCustomerWechatQrCode(qint64 id) {
  QPointer<BasePage> view(page());
  Json form{{"customerId", id}};
  if (GlobalInfo::store && GlobalInfo::store->cloudId) form["wxBossId"] = *GlobalInfo::store->cloudId;
  if (GlobalInfo::account && GlobalInfo::account->server && GlobalInfo::account->server->id)
    form["serverId"] = *GlobalInfo::account->server->id;
  PageRequestOptions o;
  o.isShow = false;
  // This request runs on zelraDio instead of the default client of pageRequest.
  o.dio = &DioUtils::zelraDio();
  auto loading = pageRequest<Json>(endpoints::account::kWxCreatewxbindcustomerqrcode.url(), std::move(form), o);
  const NetResult<BaseEntity<Json>> r = co_await loading;
  if (!r.ok() || !view) co_return;
  const std::optional<Json>& url = r.value().object;
  // An answer that is no text is passed on as "no link", which empties the page's link, instead of
  // being dropped. A view without this interface is left alone.
  if (auto* v = dynamic_cast<CustomerInfoIView*>(view.data()))
    v->setCustomerWechatQrCode(url && url->is_string() ? std::optional<QString>(QString::fromStdString(url->get<std::string>()))
                                                       : std::nullopt);
}

QCoro::Task<> CustomerInfoPresenter::sendSms(QWidget* context, QString tel, SmsStyle style, QString content,
                                             std::function<void()> onSent, std::function<void()> onGoToSignature) {
  auto sending = sms::sendToMember(this, context, std::move(tel), style, std::move(content), std::move(onSent),
                                   std::move(onGoToSignature));
  co_await sending;
}

// ---- the page

std::function<bool(const Json&)>& CustomerInfoPage::linkedModeMessage() {
  // One hook for the whole program, made on first use and empty until somebody assigns it, so it
  // has to be tested before it is called, as transferPrint does.
  static std::function<bool(const Json&)> f;
  return f;
}

CustomerInfoPage::CustomerInfoPage(CustomerInfoRoute route, QWidget* parent)
    : RequestingPage(parent), route_(std::move(route)) {
  // The provider holds the link of the QR code. Its changed signal leads to showQr, so storing a
  // link does nothing visible until listeners are notified.
  provider_ = new CustomerInfoProvider(this);
  connect(provider_, &ChangeNotifier::changed, this, &CustomerInfoPage::showQr);
}

CustomerInfoPage::~CustomerInfoPage() = default;

QString CustomerInfoPage::getTitle() const { return title(route_.action, route_.onlyBackMoney); }
bool CustomerInfoPage::showSaveButton() const { return customer_info::showSaveButton(route_.action); }

BasePresenter* CustomerInfoPage::createPresenter() { return new CustomerInfoPresenter(); }

// The order counts: the right is checked first, the tables are filled next, and the widgets are
// built last from those tables. A refused page is still built, with a title and no rows, since it
// is on screen until the queued step back runs.
void CustomerInfoPage::initState() {
  RequestingPage::initState();
  const std::optional<AllAuth> right = rightOf(route_.action, route_.member, route_.onlyBackMoney);
  // A job for which rightOf names no right is open to everybody; otherwise the account must hold
  // the named one.
  refused_ = right && !GlobalInfo::hasAuth(*right);
  if (!refused_) fillTables();
  buildPage();
  if (refused_) {
    Toast::show(s("您无权限进行该操作"));
    // Queued, so the page is left after its own start has finished and not in the middle of it.
    // With the page as context, the call is dropped if the page is destroyed first.
    QMetaObject::invokeMethod(this, [this] { NavigatorUtils::goBack(this); }, Qt::QueuedConnection);
    return;
  }
  if (route_.action == kQrCode) {
    // The request waits for the next turn of the event loop, when the start is complete, and
    // checks for the presenter again at that point.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (presenter()) whileOpen(this, presenter()->getCustomerWechatQrCode(member().id.value_or(0)));
        },
        Qt::QueuedConnection);
  }
}

void CustomerInfoPage::dispose() {
  RequestingPage::dispose();
  for (TextEditController* c : fields_) c->dispose();
}

// Hands out a copy, so changing the result does not change the page. Changes go through setRow,
// which also refreshes the visible row.
std::optional<ObjectItemEntity> CustomerInfoPage::row(const QString& key) const {
  const auto it = rows_.find(key);
  if (it == rows_.end()) return std::nullopt;
  return *it;
}

// Lists labels in display order. isHidden tells whether a row itself was hidden, and not whether
// it is on screen now, so the list is also right before the page is first shown.
QStringList CustomerInfoPage::rowLabels() const {
  QStringList out;
  for (const auto& [label, w] : shown_)
    if (!w || !w->isHidden()) out << label;
  return out;
}

// Gives 0 for a missing row and for a payload that does not read as a number, which the saving
// steps take as "nothing chosen". This is why the rows store ids as qint64 and use 0 for an absent
// one.
qint64 CustomerInfoPage::rowId(const QString& key) const {
  const auto r = row(key);
  if (!r) return 0;
  return payloadAs<qint64>(r->entity).value_or(0);
}

QString CustomerInfoPage::rowText(const QString& key) const {
  const auto r = row(key);
  return r ? r->description.value_or(QString()) : QString();
}

// A field that was not created reads as empty. The saving steps use this for fields that exist
// only sometimes, such as the old password or the transfer password.
QString CustomerInfoPage::fieldText(const QString& key) const {
  TextEditController* c = field(key);
  return c ? c->getText() : QString();
}

// The WeChat password and the card password have separate digests, picked by the action. An empty
// digest counts as none; the page then shows no field for the old password and savePassword asks
// for none.
std::optional<QString> CustomerInfoPage::storedDigest() const {
  const std::optional<QString>& d = route_.action == kWxPassword ? route_.member.wxpasswd : route_.member.passwd;
  if (!d || d->isEmpty()) return std::nullopt;
  return d;
}
bool CustomerInfoPage::hasStoredDigest() const { return storedDigest().has_value(); }

// ---- the rows

TextEditController* CustomerInfoPage::addField(const QString& key, const QString& label, TextEditOptions o) {
  // This creates the controller alone. The field becomes visible when buildRows names the same
  // key, so a key spelled differently there gives no row and no error.
  auto* c = new TextEditController(key, label, o, this);
  fields_.insert(key, c);
  return c;
}

// Fills the models the chosen job needs and has to run before buildRows, which leaves out keys it
// does not find. Balances and the QR code need no entry here, as they have nothing to type or
// pick.
void CustomerInfoPage::fillTables() {
  const CustomerEntity& m = route_.member;
  const TextEditOptions password{.check = true, .keyboardType = KeyboardType::visiblePassword, .maxLength = 20,
                                 .obscureText = true};
  switch (route_.action) {
    case kPassword:
    case kWxPassword: {
      if (hasStoredDigest()) {
        TextEditOptions o = password;
        o.showAfterForcus = true;
        addField(s("oldpasswd"), s("原密码"), o);
      }
      TextEditOptions n = password;
      // One field of the group carries showAfterForcus: the old password if a digest is stored,
      // else the new one, so it is the first field shown in both cases.
      n.showAfterForcus = !hasStoredDigest();
      addField(s("newpasswd"), s("新密码"), n);
      addField(s("confirmpasswd"), s("确认新密码"), password);
      break;
    }
    case kLoss:
    // The remark of a loss is a multi-line box with another kind of controller, kept in remarks_.
    // It is read through remarkBox; fieldText would not find it.
    case kUnloss: remarks_.insert(s("remark"), new TextEditingController(QString(), this)); break;
    case kChangeCard: {
      // The new card number starts with a suggestion, which the user can overwrite.
      const QString start = member_create::nextCardNumber();
      addField(s("serial"), m.serial.isEmpty() ? s("会员卡号") : s("新会员卡号"),
               {.check = true, .keyboardType = KeyboardType::number, .maxLength = 20, .text = start});
      addField(s("remark"), s("备注"), {.maxLength = 100});
      addField(s("money"), s("换卡费用"), {.endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 7});
      break;
    }
    case kTransfer: {
      // A member that already carries a transCustomer has its target fixed: the row starts filled
      // and buildRows makes it untappable. Without one the payload starts at 0, which saveTransfer
      // refuses.
      const bool preset = static_cast<bool>(m.transCustomer);
      ObjectItemEntity in(std::nullopt, s("转入账户"),
                          preset ? m.transCustomer->getViewTitle(2) : QString());
      in.entity = preset ? m.transCustomer->id.value_or(0) : qint64(0);
      rows_.insert(s("in"), in);
      // Both amounts start with the whole balance: 100 principal and 20 bonus give "100.0" and
      // "20.0". A balance the member record lacks leaves its field empty.
      addField(s("out_money"), s("转入本金"),
               {.endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 7, .text = plain(m.money)});
      addField(s("out_bonus"), s("转入赠金"),
               {.endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 7, .text = plain(m.bonus)});
      // Also with a preset target: the password is typed here (or was typed on the linked
      // PC), the stored digest never sent.
      if (m.passwd && !m.passwd->isEmpty() && !route_.passwordDigest) addField(s("passwd"), s("会员密码"), password);
      ObjectItemEntity remark(std::nullopt, s("备注"), QString());
      rows_.insert(s("remark"), remark);
      break;
    }
    case kGrade: {
      ObjectItemEntity g(std::nullopt, s("会员卡类型"), m.grade ? m.grade->name.value_or(QString()) : QString());
      // Without a current grade the payload stays empty, and saveGrade takes that as nothing
      // chosen.
      if (m.grade) g.entity = *m.grade;
      rows_.insert(s("gradeType"), g);
      break;
    }
    case kRepay: {
      // The consumption debt comes first when both debts are open. The payload is 0 for
      // consumption and 1 for recharge, the same numbers as in _selectRepaymentType and in the
      // "ow" value of the request.
      const bool consume = positive(m.owConsume);
      ObjectItemEntity t(std::nullopt, s("还款类型"), consume ? s("还消费欠款") : s("还充值欠款"));
      t.entity = qint64(consume ? 0 : 1);
      rows_.insert(s("type"), t);
      const QString debt = consume ? plainOrZero(m.owConsume) : plainOrZero(m.owCharge);
      // Locked for typing, yet it is more than display: saveRepay reads the debt back from this
      // field and compares the payment with it. The text and the chosen debt type must change
      // together.
      addField(s("owMoney"), s("欠款金额"),
               {.enabled = false, .endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 8, .text = debt});
      addField(s("money"), s("本次还款"), {.check = true, .keyboardType = KeyboardType::decimal, .maxLength = 8, .text = debt});
      // Repayment and deletion share the payment and remark rows below, hence the missing break
      // and the test that keeps the refund field away from a repayment.
      [[fallthrough]];
    }
    case kDelete: {
      if (route_.action == kDelete) {
        // Starts with the suggested refund from the member record, but the sum sent is whatever
        // stands in the field at saving.
        addField(s("realPay"), s("实退金额"),
                 {.keyboardType = KeyboardType::signedDecimal, .text = doubleEx::toStrWithSuffix(m.realRefund.value_or(Money()))});
      }
      const QList<PaymentEntity> pays = GlobalInfo::findPaymentBySort();
      // The first payment method in sorted order is preselected. With no methods at all the row
      // shows a prompt and holds id 0, which saveDelete leaves out of its form.
      ObjectItemEntity p(std::nullopt, s("支付方式"), pays.isEmpty() ? s("请选择") : pays.first().name.value_or(QString()));
      p.entity = pays.isEmpty() ? qint64(0) : pays.first().id.value_or(0);
      rows_.insert(s("payment"), p);
      rows_.insert(s("remark"), ObjectItemEntity(std::nullopt, s("备注"), QString()));
      break;
    }
    case kVdate: {
      // Three rows work together here, and just "vdate" is shown. "field" and "term" have no
      // widget and carry what is sent. The payload of "field" starts empty, so saveVdate does
      // nothing until a choice is made.
      ObjectItemEntity v(std::nullopt, s("会员卡有效期"), m.getVdateDesc());
      v.entity = m.vdate.value_or(0);
      rows_.insert(s("vdate"), v);
      rows_.insert(s("field"), ObjectItemEntity(std::nullopt, s("会员卡有效期类型"), QString()));
      ObjectItemEntity term(std::nullopt, s("会员卡有效期"), QString());
      term.entity = qint64(0);
      rows_.insert(s("term"), term);
      break;
    }
    case kGivePoints:
      addField(s("points"), s("赠送积分"), {.keyboardType = KeyboardType::number});
      addField(s("remark"), s("备注"), {.maxLength = 100});
      break;
    case kClearPoints:
      addField(s("points"), s("清除积分"), {.keyboardType = KeyboardType::number});
      addField(s("remark"), s("备注"), {.maxLength = 100});
      break;
    case kSms: sms_ = new sms::SmsForm(this); break;
    default: break;
  }
}

// Changes the stored row and, if it has a tappable widget, the text on screen. Rows without one,
// such as "term" and "field", are updated silently, and an unknown key is ignored. The payload is
// replaced each time, so a caller passes it even when just the text changes.
void CustomerInfoPage::setRow(const QString& key, const QString& text, std::any value) {
  auto it = rows_.find(key);
  if (it == rows_.end()) return;
  it->description = text;
  it->entity = std::move(value);
  if (ClickItem* c = tapRows_.value(key)) c->setContent(text);
}

// The rows are built before the frame because the scroll view takes them in its constructor. A
// refused page and a job that has nothing to save get no button.
void CustomerInfoPage::buildPage() {
  MyAppBar::Options ao;
  ao.title = getTitle();
  auto* bar = new MyAppBar(std::move(ao));
  QWidget* rows = buildRows();
  MyButton* button = nullptr;
  if (!refused_ && showSaveButton()) {
    button = new MyButton(s("确定"));
    button->setOnPressed([this] { saveOrUpdate(); });
    saveButton_ = button;
  }
  auto* scroll = new MyScrollView({rows}, QMargins(), Qt::AlignLeft, button);
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

// Creates the widgets of the chosen job in the order they are read out. The small helpers below
// also record each row in shown_, which rowLabels lists; a widget added straight to the column,
// like the QR notice, does not appear there.
QWidget* CustomerInfoPage::buildRows() {
  auto* host = new QWidget;
  auto* col = new QVBoxLayout(host);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  shown_.clear();
  if (refused_) return host;
  const CustomerEntity& m = route_.member;
  auto value = [&](const QString& label, const QString& text, int lines = 1) {
    auto* w = new TextItem(label, text, lines);
    col->addWidget(w);
    shown_.append({label, w});
  };
  // Skips keys without a controller. So the password jobs can name the old password, and the
  // transfer its password, without repeating the conditions of fillTables.
  auto fieldRow = [&](const QString& key, std::function<void()> onFocus = {}) {
    TextEditController* c = field(key);
    if (!c) return;
    TextFieldItem::Options o;
    o.onFocus = std::move(onFocus);
    o.enabled = c->enabled();
    auto* w = new TextFieldItem(c, o);
    col->addWidget(w);
    shown_.append({c->title(), w});
  };
  // The widget is also kept in tapRows_ under its key, which is how setRow finds it later. A row
  // added some other way would keep its old text after a choice.
  auto tap = [&](const QString& key, std::function<void(CustomerInfoPage*)> onTap, bool enabled = true) {
    const auto r = row(key);
    if (!r) return;
    ClickItem::Options o;
    o.enabled = enabled;
    auto* w = new ClickItem(
        r->item.value_or(QString()), r->description.value_or(QString()), [this, onTap] { onTap(this); }, o);
    col->addWidget(w);
    tapRows_.insert(key, w);
    shown_.append({r->item.value_or(QString()), w});
  };
  // Turns a voice prompt into a focus handler. The prompt runs detached, so moving the focus does
  // not wait for the sound.
  auto prompt = [](QCoro::Task<> (AudioPlayerUtils::*report)()) {
    return [report] { runDetached((AudioPlayerUtils::getInstance().*report)(), "field prompt"); };
  };
  auto money = [](const std::optional<Money>& v) { return doubleEx::toMoney(v); };

  switch (route_.action) {
    case kFinance: {
      std::optional<CardType> kind;
      if (m.grade) kind = m.grade->cardType;
      // A once card shows its remaining uses and nothing else; a time card shows its services and
      // points; other cards, and members without a grade, show balances, debts and points. `kind`
      // is filled only from the grade, so wherever it matches a type below the grade is there to
      // be read.
      if (kind == CardType::ONCE_CARD) {
        value(s("剩余次数"), m.getOnceCardInfoDescriptionWithDetail(), 0);
        break;
      }
      if (kind == CardType::TIME_CARD) {
        value(s("可做服务"), m.grade->findTimeCardSupportServiceNames(), 0);
      } else {
        value(s("本金余额"), money(m.money));
        value(s("赠金余额"), money(m.bonus));
        value(s("累计本金"), money(m.totalMoney));
        value(s("累计赠金"), money(m.totalBonus));
        value(s("消费欠款"), money(m.owConsume));
        value(s("充值欠款"), money(m.owCharge));
        const QString gifts = m.getOnceCardInfoDescriptionWithDetail();
        // The description says "无" when there is nothing left, and the row is then omitted. The
        // test compares that very word, so it has to match what
        // getOnceCardInfoDescriptionWithDetail writes.
        if (gifts != s("无")) value(s("赠送的服务"), gifts, 0);
      }
      if (kind == CardType::DISCOUNT_CARD)
        value(s("折扣率"), QString::number(m.grade->discountRate.value_or(0)) + s("%"));
      value(s("剩余积分"), QString::number(m.points.value_or(0)));
      break;
    }
    case kQrCode: {
      auto* notice = new QLabel(s("会员可用微信扫描此二维码将会跳转到关注公众号页面，点击关注公众号。之后会员即可在公众号内自行查询会员余额、消费记录、充值记录等，还可享受及时收取微信发送的消费和充值信息以及进行微信预约等特权。"));
      notice->setWordWrap(true);
      notice->setContentsMargins(12, 12, 12, 12);
      col->addWidget(notice);
      auto* image = new QLabel;
      image->setAlignment(Qt::AlignCenter);
      // Holds the place of the picture, which arrives later through showQrPicture, after the link
      // and then the image have been loaded.
      image->setMinimumHeight(240);
      image->setAccessibleName(s("二维码，请使用微信扫一扫"));
      image->setFocusPolicy(Qt::TabFocus);
      qrImage_ = image;
      col->addWidget(image);
      auto* share = new MyButton(s("分享"));
      auto* keep = new MyButton(s("保存"));
      // Both buttons work from the cached file that ensureQrFile provides, and whileOpen ties the
      // running work to this page.
      share->setOnPressed([this] { whileOpen(this, shareQrCode()); });
      keep->setOnPressed([this] { whileOpen(this, saveQrCode()); });
      col->addWidget(new RowSplitItem(share, keep, true));
      break;
    }
    case kPassword:
    case kWxPassword:
      fieldRow(s("oldpasswd"), prompt(&AudioPlayerUtils::reportInputOldPassword));
      fieldRow(s("newpasswd"), prompt(&AudioPlayerUtils::reportInputNewPassword));
      fieldRow(s("confirmpasswd"), prompt(&AudioPlayerUtils::reportConfirmNewPassword));
      break;
    case kLoss:
    case kUnloss: {
      SemanticsTextField::Options o;
      o.controller = remarkBox(s("remark"));
      o.maxLines = 5;
      // The action key of the box saves just like the button; the guard in saveOrUpdate covers
      // both ways.
      o.onAction = [this](const QString&) { saveOrUpdate(); };
      auto* w = new SemanticsTextField(s("请输入备注"), KeyboardType::multiline, 300, false, true, s("备注"), o);
      col->addWidget(w);
      shown_.append({s("备注"), w});
      break;
    }
    case kChangeCard:
      value(s("会员姓名"), m.name);
      if (!m.serial.isEmpty()) value(s("会员卡号"), m.serial);
      fieldRow(s("serial"), prompt(&AudioPlayerUtils::reportInputCardNumber));
      fieldRow(s("remark"));
      fieldRow(s("money"));
      break;
    case kTransfer:
      value(s("转出账户"), m.getViewTitle(2), 0);
      // Tappable only without a preset target.
      tap(s("in"), [](CustomerInfoPage* p) { p->_selectCustomer(); }, !m.transCustomer);
      fieldRow(s("out_money"));
      fieldRow(s("out_bonus"));
      fieldRow(s("passwd"), prompt(&AudioPlayerUtils::reportInputPassword));
      tap(s("remark"), [](CustomerInfoPage* p) { p->editRemark(s("remark")); });
      break;
    case kGrade:
      value(s("会员姓名"), m.name);
      value(s("会员卡号"), m.serial);
      tap(s("gradeType"), [](CustomerInfoPage* p) { p->_selectGradeType(); });
      break;
    case kRepay: {
      tap(s("type"), [](CustomerInfoPage* p) { p->_selectRepaymentType(); });
      fieldRow(s("owMoney"));
      fieldRow(s("money"));
      // Has no handler of its own; saveRepay reads its state through clear_ when the user saves.
      auto* box = new CheckBoxButton(s("是否结清欠款"), false, [](bool) {});
      clear_ = box;
      col->addWidget(box);
      shown_.append({s("是否结清欠款"), box});
      tap(s("payment"), [](CustomerInfoPage* p) { p->_selectPaymentType(); });
      tap(s("remark"), [](CustomerInfoPage* p) { p->editRemark(s("remark")); });
      break;
    }
    case kVdate: tap(s("vdate"), [](CustomerInfoPage* p) { p->_showGradeVdateSelectDialog(); }); break;
    case kDelete:
      value(s("充值欠款"), money(m.owCharge));
      value(s("消费欠款"), money(m.owConsume));
      value(s("账户余额"), m.findFinance(), 0);
      value(s("累计优惠金额"), money(m.totalDiscount));
      value(s("剩余本金金额"), money(m.money));
      value(s("剩余赠金金额"), money(m.bonus));
      value(s("建议应退金额（仅供参考）"), money(m.realRefund));
      fieldRow(s("realPay"));
      tap(s("payment"), [](CustomerInfoPage* p) { p->_selectPaymentType(); });
      tap(s("remark"), [](CustomerInfoPage* p) { p->editRemark(s("remark")); });
      break;
    case kGivePoints:
      fieldRow(s("points"));
      fieldRow(s("remark"));
      break;
    case kClearPoints:
      // These are the points the page was opened with. saveClearPoints compares with a fresh
      // number from the server, so an amount that fits this row can still be refused.
      value(s("当前积分"), QString::number(m.points.value_or(0)));
      fieldRow(s("points"));
      fieldRow(s("remark"));
      break;
    case kSms:
      value(s("会员信息"), m.getViewTitle(2), 0);
      if (sms_) {
        shown_.append(sms_->addRows(col));
        sms_->addNotice(col);
      }
      break;
    default: break;
  }
  // Takes up the spare height so that the rows stay together at the top.
  col->addStretch(1);
  return host;
}

// ---- pickers and input pages

void CustomerInfoPage::editRemark(const QString& key) {
  NavigatorUtils::goInputTextPage(this, s("备注"), s("请填写备注…"), rowText(key), [this, key](const QVariant& r) {
    // A result that is no text, such as an empty one from a page left without input, keeps the old
    // remark. An empty text is a valid result and clears it.
    if (r.canConvert<QString>()) setRow(key, r.toString(), std::any());
  });
}

void CustomerInfoPage::_selectGradeType() {
  DialogSelectUtils::showGradeSelectDialog(
      this,
      [this](std::optional<CustomerGradeEntity> g) {
        // No grade in the answer keeps the earlier choice.
        if (!g) return;
        setRow(s("gradeType"), g->name.value_or(QString()), *g);
      },
      false, true);
}

void CustomerInfoPage::_selectPaymentType() {
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    // Here, unlike with the grade, an empty answer clears the row: the text becomes empty and the
    // id 0.
    setRow(s("payment"), p ? p->name.value_or(QString()) : QString(), p ? p->id.value_or(0) : qint64(0));
  });
}

// Offers just the debts that are open, so the list holds none, one or two entries.
void CustomerInfoPage::_selectRepaymentType() {
  const CustomerEntity& m = route_.member;
  QList<ObjectItemEntity> items;
  if (positive(m.owConsume)) {
    ObjectItemEntity e(0, s("还消费欠款"));
    e.entity = qint64(0);
    items << e;
  }
  if (positive(m.owCharge)) {
    ObjectItemEntity e(1, s("还充值欠款"));
    e.entity = qint64(1);
    items << e;
  }
  DialogSelectUtils::showListSelectWithItemDialog(this, s("还款类型"), items, [this](const ObjectItemEntity& e) {
    const qint64 kind = payloadAs<qint64>(e.entity).value_or(0);
    setRow(s("type"), e.item.value_or(QString()), kind);
    // A new type brings its own debt into both fields and overwrites an amount already typed. With
    // 50 owed for consumption and 200 for recharge, picking recharge sets both fields to 200.0.
    const QString debt = plainOrZero(kind == 0 ? member().owConsume : member().owCharge);
    if (auto* c = field(s("owMoney"))) c->setText(debt);
    if (auto* c = field(s("money"))) c->setText(debt);
  });
}

void CustomerInfoPage::_selectCustomer() {
  const CustomerEntity& m = route_.member;
  if (m.transCustomer) return;
  // The paying member's own id goes along as withoutId, and once cards are asked to be left out of
  // the list.
  pushRouteResult(
      this, CustomerMainRoute{.selectType = 1, .removeOnceCard = true, .withoutId = m.id.value_or(0)},
      [this](const QVariant& r) {
        if (!r.canConvert<CustomerEntity>()) return;
        const CustomerEntity picked = r.value<CustomerEntity>();
        // A member without an id is ignored, since 0 in this row means that no target was chosen.
        if (!picked.id) return;
        setRow(s("in"), picked.getViewTitle(2), picked.id.value_or(0));
      });
}

// Offers the validity choices and turns the answer into the three rows that saveVdate sends. The
// dialogs answer after this method has returned, so the helpers capture the start date and policy
// by value; references to these locals would dangle.
void CustomerInfoPage::_showGradeVdateSelectDialog() {
  const qint64 vdate = route_.member.vdate.value_or(0);
  const qint64 policy = route_.member.getCustomerExpiredConsume();
  // The start date is fixed when the dialog opens, from the member's current validity, the policy
  // and the clock, so the periods count from one moment even if the user takes long to answer.
  const qint64 base = vdateBase(vdate, policy, Clock::currentMs());
  auto period = [this, base, policy](qint64 n, bool days) {
    const VdateChoice c = periodChoice(base, n, days, policy);
    updateVtime(c.end, c.term, c.kind);
  };
  auto askCount = [this, period](const QString& title, const QString& hint, int max, bool days) {
    InputDialogOptions o;
    o.hintText = hint;
    o.keyboardType = KeyboardType::number;
    o.max = max;
    o.minNumber = 1;
    Utils::showInputDialog(
        this,
        [period, days](const QString& text) {
          // Text that is no whole number, or is below 1, changes nothing: " 12 " counts as 12,
          // while "0" or "abc" leaves the rows as they were.
          bool ok = false;
          const qint64 n = text.trimmed().toLongLong(&ok);
          if (ok && n >= 1) period(n, days);
        },
        title, o);
  };
  DialogSelectUtils::showCustomerVdateSelectDialog(this, true,
                                                   [this, period, askCount](std::optional<GradeVdateType> t) {
                                                     if (!t) return;
                                                     switch (*t) {
                                                       case GradeVdateType::all:
                                                         updateVtime(0, 0, CustomerTerm::FOREVER);
                                                         break;
                                                       // Fixed periods are given in months, so the years
                                                       // become 12, 24 and 36. `false` marks months, `true`
                                                       // days.
                                                       case GradeVdateType::half_year: period(6, false); break;
                                                       case GradeVdateType::one_year: period(12, false); break;
                                                       case GradeVdateType::two_year: period(24, false); break;
                                                       case GradeVdateType::three_year: period(36, false); break;
                                                       case GradeVdateType::custom_month:
                                                         askCount(s("自定义有效月份"), s("请输入有效月份"), 3, false);
                                                         break;
                                                       case GradeVdateType::custom_day:
                                                         askCount(s("自定义有效天数"), s("请输入有效天数"), 5, true);
                                                         break;
                                                       case GradeVdateType::custom_date: {
                                                         DateInputOptions o;
                                                         o.title = s("自定义有效日期");
                                                         Utils::showDateInputDialog(
                                                             this, 0, Clock::now(),
                                                             [this](const QDateTime& d) {
                                                               // The chosen date stands whatever the member's policy
                                                               // says.
                                                               const qint64 ms = d.toMSecsSinceEpoch();
                                                               // Does not pass through updateVtime, so shownChoice
                                                               // has no say here. Both the end and the term are the
                                                               // moment itself in milliseconds, not a count.
                                                               setRow(s("vdate"), intEx::getVdateTime(ms), ms);
                                                               setRow(s("term"), QString(), ms);
                                                               setRow(s("field"), QString(), CustomerTerm::TIMESTAMP);
                                                             },
                                                             o);
                                                         break;
                                                       }
                                                     }
                                                   });
}

// Lets shownChoice adjust the choice to the member's date and policy before it is stored. The
// three rows are written together because the user sees "vdate" while "term" and "field" are sent;
// updating one alone would save something other than what is shown.
void CustomerInfoPage::updateVtime(qint64 end, qint64 term, CustomerTerm kind) {
  const VdateChoice c = shownChoice(VdateChoice{end, term, kind}, route_.member.vdate.value_or(0),
                                    route_.member.getCustomerExpiredConsume());
  setRow(s("vdate"), intEx::getVdateTime(c.end), c.end);
  setRow(s("term"), QString(), c.term);
  setRow(s("field"), QString(), c.kind);
}

// ---- saving

void CustomerInfoPage::fire(const CustomerInfoEvent& e) { EventBus::instance().publish(e); }

// Ends a step according to how the page was opened. Type 1 hands the member back to the opener and
// publishes nothing; type 2 publishes and goes back one page; others publish and go back two. As
// type 1 returns route_.member, a changed grade or validity has to be written there before this
// call.
void CustomerInfoPage::finishByType(const CustomerInfoEvent& e) {
  if (route_.type == 1) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(route_.member));
    return;
  }
  fire(e);
  if (route_.type == 2) NavigatorUtils::goBack(this);
  else NavigatorUtils::goBackWithMoreLayer(this, 2);
}

// Entry for the button and the action key. saving_ stays set through questions, requests and tips,
// so a second press during that time cannot start the same job again.
void CustomerInfoPage::saveOrUpdate() {
  if (saving_ || refused_ || !showSaveButton()) return;
  QPointer<CustomerInfoPage> self(this);
  // Captures nothing and takes the page as a parameter, because a coroutine copies its parameters
  // into its own frame but not a lambda's captures, and this lambda object is gone once
  // saveOrUpdate returns.
  auto run = [](QPointer<CustomerInfoPage> page) -> QCoro::Task<> {
    page->saving_ = true;
    auto saving = page->save();
    co_await saving;
    // The step may have closed the page, so the flag is reset only if the page still exists.
    if (page) page->saving_ = false;
  };
  whileOpen(this, run(self));
}

// Picks the step for the action. Jobs without a step, such as balances and the QR code, end at
// once; a new job needs an entry here as well as in fillTables and buildRows.
QCoro::Task<> CustomerInfoPage::save() {
  QCoro::Task<> (CustomerInfoPage::*step)() = nullptr;
  switch (route_.action) {
    case kPassword:
    case kWxPassword: step = &CustomerInfoPage::savePassword; break;
    case kLoss:
    case kUnloss: step = &CustomerInfoPage::saveLoss; break;
    case kChangeCard: step = &CustomerInfoPage::saveCard; break;
    case kTransfer: step = &CustomerInfoPage::saveTransfer; break;
    case kGrade: step = &CustomerInfoPage::saveGrade; break;
    case kRepay: step = &CustomerInfoPage::saveRepay; break;
    case kVdate: step = &CustomerInfoPage::saveVdate; break;
    case kDelete: step = &CustomerInfoPage::saveDelete; break;
    case kGivePoints: step = &CustomerInfoPage::saveGivePoints; break;
    case kClearPoints: step = &CustomerInfoPage::saveClearPoints; break;
    case kSms: step = &CustomerInfoPage::saveSms; break;
    default: co_return;
  }
  auto running = (this->*step)();
  co_await running;
}

// The old password is compared with the stored digest on the client first, so a typing error costs
// no request. The new one has to be filled in twice with the same text.
QCoro::Task<> CustomerInfoPage::savePassword() {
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
  const bool wx = route_.action == kWxPassword;
  // The old password goes along only if a digest is stored. After the server accepts, the new
  // digest is written into route_.member, so that this page's copy matches the changed password.
  auto posting = presenter()->updatePassword(wx, member().id.value_or(0), stored ? std::optional<QString>(old) : std::nullopt, next);
  const bool ok = co_await posting;
  if (!ok) co_return;
  (wx ? route_.member.wxpasswd : route_.member.passwd) = StringEx::md5String(next);
  NavigatorUtils::goBack(this);
}

// The remark is repeated in the question, so the user confirms it together with the action.
QCoro::Task<> CustomerInfoPage::saveLoss() {
  const bool unloss = route_.action == kUnloss;
  const QString word = unloss ? s("解挂") : s("挂失");
  TextEditingController* box = remarkBox(s("remark"));
  const QString remark = box ? box->text() : QString();
  QString text = s("确定要") + word + s("会员卡吗？");
  if (!remark.isEmpty()) text += s("备注：") + remark;
  auto asking = pageAsk(this, s("会员卡") + word, text);
  if (!co_await asking) co_return;
  auto posting = presenter()->lossCard(unloss, member().id.value_or(0), remark);
  const bool ok = co_await posting;
  if (!ok) co_return;
  // Changed only once the server has accepted; a refusal or a declined question leaves state,
  // event and page as they were.
  route_.member.vs = unloss ? MemberState::VALID : MemberState::LOSS;
  fire(CustomerInfoEvent{unloss ? OperationType::UNLOSS : OperationType::LOSS, member().id.value_or(0), {}});
  NavigatorUtils::goBackWithMoreLayer(this, 2);
}

QCoro::Task<> CustomerInfoPage::saveCard() {
  const QString serial = fieldText(s("serial")).trimmed();
  if (serial.isEmpty()) {
    Toast::show(s("请输入会员卡号"));
    co_return;
  }
  auto asking = pageAsk(this, s("会员开卡换卡"), s("确定要更换会员卡卡号吗？"));
  if (!co_await asking) co_return;
  // An absent fee field counts as 0, and the number is sent in the form shortAmount gives it.
  const QString fee = shortAmount(field(s("money")) ? field(s("money"))->doubleValue() : 0);
  auto posting = presenter()->changeCard(member().id.value_or(0), serial, fieldText(s("remark")), fee);
  const bool ok = co_await posting;
  if (!ok) co_return;
  route_.member.serial = serial;
  // Reached only for a number the server accepted, so a refused or cancelled number is not
  // remembered.
  member_create::rememberCardNumber(serial);
  fire(CustomerInfoEvent{OperationType::CHANGE, member().id.value_or(0), serial});
  NavigatorUtils::goBackWithMoreLayer(this, 2);
}

// Settles the previous attempt before starting a new one. If its outcome is unknown the step
// stops, as sending again could move the money twice. If it was booked, nothing is sent; when it
// was this page's own, the closing work is caught up on. In the remaining state the fields are
// checked and a new transfer begins.
QCoro::Task<> CustomerInfoPage::saveTransfer() {
  QPointer<CustomerInfoPage> self(this);
  auto checking = presenter()->checkLastTransfer(route_.member.id.value_or(0));
  const MoneyRequest::Last last = co_await checking;
  if (!self || last.state == MoneyRequest::Last::unknown) co_return;
  if (last.state == MoneyRequest::Last::booked) {
    // The transfer stands: this page's is finished with the voucher of its log entry.
    if (!last.mine || !sentTransfer_) co_return;
    // The answer of that transfer never got here, so the voucher is rebuilt from the log entry.
    // Target, amounts and notice choice come from sentTransfer_ and not from the fields, which may
    // have been edited since.
    CustomerEntity answer;
    answer.transOutPrintData = SecureLogEntity::fromJson(last.record).transferPrintData;
    auto finishing = afterTransfer(*sentTransfer_, answer);
    co_await finishing;
    co_return;
  }
  const CustomerEntity& m = route_.member;
  const QString money = fieldText(s("out_money")).trimmed(), bonus = fieldText(s("out_bonus")).trimmed();
  const QString remark = rowText(s("remark"));
  const qint64 target = rowId(s("in"));
  if (target == 0) {
    Toast::show(s("请先选择转入账户"));
    co_return;
  }
  // One of the two amounts is enough; the other is sent as an empty text.
  if (money.isEmpty() && bonus.isEmpty()) {
    Toast::show(s("请输入转出本金或赠金"));
    co_return;
  }
  // A digest carried by the route goes before a typed password, and neither gives an empty digest.
  const QString typed = fieldText(s("passwd"));
  // A preset target (the linked phone) sends the digest of what was typed, never the
  // stored digest; the server checks it.
  QString digest = route_.passwordDigest ? *route_.passwordDigest
                                         : typed.isEmpty() ? QString() : StringEx::md5String(typed);
  // A password is demanded only from members who have one stored.
  const bool hasDigest = m.passwd && !m.passwd->isEmpty();
  if (hasDigest && digest.isEmpty()) {
    Toast::show(s("请输入会员密码"));
    co_return;
  }
  // With 0 the request carries sendWx and the text message follows without a question; with 1
  // sendWx is left out and the user is asked after booking; with other values neither happens.
  const qint64 notify = optionInt(ZELKIOption::SMS_NOTIFY_TRANSFER);
  auto asking = pageAsk(this, s("会员转账"), s("确定要进行会员转账吗？"));
  if (!co_await asking) co_return;
  const qint64 id = m.id.value_or(0);
  // Recorded before sending on purpose: if the answer gets lost, the next save finds the booked
  // entry and needs these values to finish. Setting it afterwards would lose them in just that
  // case.
  sentTransfer_ = SentTransfer{target, money, bonus, notify};
  auto posting = presenter()->transfer(id, target, money, bonus, digest, remark, notify == 0);
  const std::optional<CustomerEntity> answer = co_await posting;
  if (!answer) co_return;
  auto finishing = afterTransfer(*sentTransfer_, *answer);
  co_await finishing;
}

// Closing work after a booked transfer, reached from a direct answer or from the log. It takes its
// data by value, so edits to the page while it waits do not matter. The order is events, message,
// voucher; the last one also leaves the page.
QCoro::Task<> CustomerInfoPage::afterTransfer(SentTransfer sent, CustomerEntity answer) {
  QPointer<CustomerInfoPage> self(this);
  const qint64 id = route_.member.id.value_or(0), target = sent.target, notify = sent.notify;
  const QString money = sent.money, bonus = sent.bonus;
  Json payload = Json::object();
  if (!money.isEmpty()) payload["money"] = toStd(money);
  if (!bonus.isEmpty()) payload["bonus"] = toStd(bonus);
  // With a freely chosen target both members are reported, each with the amounts: 100.0 principal
  // and no bonus gives a payload with "money" alone. With a preset target just the paying member
  // is reported, as a refresh without amounts.
  if (!route_.member.transCustomer) {
    fire(CustomerInfoEvent{OperationType::TRANSFER_OUT, id, payload});
    fire(CustomerInfoEvent{OperationType::TRANSFER_IN, target, payload});
  } else {
    fire(CustomerInfoEvent{OperationType::REFRESH, id, {}});
  }
  bool send = notify == 0;
  if (notify == 1) {
    auto sms = Utils::showConfirmDialogAwait(this, s("温馨提示"), s("是否发送短信通知？"));
    send = co_await sms;
    // The presenter belongs to the page, so the page is tested after each wait before it is used
    // again.
    if (!self) co_return;
  }
  if (send) {
    auto sending = presenter()->transfersms(id, target, money, bonus);
    co_await sending;
    if (!self) co_return;
  }
  auto printing = transferPrint(answer);
  co_await printing;
}

// Sends a chosen card type after local checks. The presenter may also extend the validity, so the
// result is merged into route_.member with care for what it does and does not carry.
QCoro::Task<> CustomerInfoPage::saveGrade() {
  const auto r = row(s("gradeType"));
  // The pointer form of any_cast gives null for an empty payload, which is the case of a member
  // without a grade for whom nothing was picked. It points into `r`, this step's copy of the row.
  const CustomerGradeEntity* chosen = r ? std::any_cast<CustomerGradeEntity>(&r->entity) : nullptr;
  if (!chosen) {
    Toast::show(s("请选择会员卡类型"));
    co_return;
  }
  const CustomerGradeEntity grade = *chosen;
  const CustomerEntity& m = route_.member;
  // An unchanged type just goes back one page, without question, request or event.
  if (m.grade && m.grade->id == grade.id) {
    NavigatorUtils::goBack(this);
    co_return;
  }
  // A stored-value card that still holds money cannot become a points card; a balance of exactly
  // zero passes.
  if (m.grade && m.grade->cardType == CardType::NORMAL && grade.cardType == CardType::POINTS &&
      m.getTotalMoney() > Money()) {
    Toast::show(s("储值卡无法修改为积分卡，如需修改请先消费完余额"));
    co_return;
  }
  auto asking = pageAsk(this, s("修改会员卡类型"), s("确定要修改会员卡类型吗？"));
  if (!co_await asking) co_return;
  auto changing = presenter()->changeGrade(m, grade.id.value_or(0));
  std::optional<CustomerEntity> handed = co_await changing;
  if (!handed) co_return;
  // The result can be the member as it was before, still with the old grade, so the chosen one is
  // set on it for the event and on route_.member for the page's opener.
  handed->grade = grade;
  route_.member.grade = grade;
  // A result without a validity must not wipe the one already known.
  if (handed->vdate) route_.member.vdate = handed->vdate;
  if (route_.type == 1) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(route_.member));
    co_return;
  }
  finishByType(CustomerInfoEvent{OperationType::CHANGE_GRADE, m.id.value_or(0), *handed});
}

// Follows the same order as a transfer: settle the last attempt, and stop if its outcome is
// unknown. A booked one of this page ends with the form kept from then, and no second repayment is
// sent.
QCoro::Task<> CustomerInfoPage::saveRepay() {
  QPointer<CustomerInfoPage> self(this);
  auto checking = presenter()->checkLastRepayment(member().id.value_or(0));
  const MoneyRequest::Last last = co_await checking;
  if (!self || last.state == MoneyRequest::Last::unknown) co_return;
  if (last.state == MoneyRequest::Last::booked) {
    // The repayment stands: this page's ends as it would have.
    if (last.mine && sentRepayment_)
      finishByType(CustomerInfoEvent{OperationType::CONSUME_CHARGE_RE_PAY, member().id.value_or(0), *sentRepayment_});
    co_return;
  }
  const double debt = field(s("owMoney")) ? field(s("owMoney"))->doubleValue() : 0;
  const double pay = field(s("money")) ? field(s("money"))->doubleValue() : 0;
  // Compared as Money and not as floating-point numbers, so equal sums count as equal when the
  // payment is held against the debt.
  const Money debtM = Money::fromYuan(debt), payM = Money::fromYuan(pay);
  const bool clear = clear_ && clear_->value();
  // Clearing allows a payment that differs from the debt, after a question; without it the payment
  // has to lie above 0 and at most at the debt. With a debt of 100, paying 80 passes both ways,
  // while 0 or 120 passes only with clearing.
  if (clear) {
    std::optional<QString> question;
    if (payM > Money() && debtM > payM) question = s("还款额小于欠款金额，您确定要直接结清欠款吗？");
    else if (payM <= Money()) question = s("您确定不还款而直接结清欠款吗？");
    if (question) {
      auto asking = pageAsk(this, s("温馨提示"), *question);
      if (!co_await asking) co_return;
    }
    if (payM > debtM) {
      ConfirmAwaitOptions o;
      o.cancelBtnText = s("取消还款");
      o.confirmBtnText = s("继续还款");
      auto asking = pageAsk(this, s("温馨提示"), s("您的还款金额大于欠款金额，还款后无法修改，请谨慎操作"), o);
      if (!co_await asking) co_return;
    }
  } else if (payM <= Money()) {
    auto tip = Toast::showTipDialog(s("还款金额必须大于0"), {}, this);
    co_await tip;
    co_return;
  } else if (payM > debtM) {
    auto tip = Toast::showTipDialog(s("还款金额不能大于欠款金额"), {}, this);
    co_await tip;
    co_return;
  }
  const qint64 kind = rowId(s("type"));
  // "realpay" is what the member hands over and "money" what is taken off the debt. For a debt of
  // 100 and a payment of 80 that is 80 and 80, or 80 and 100 with clearing; paying 120 with
  // clearing sends 120 and 100.
  Json form{{"ow", kind},
            {"realpay", payM.toJson()},
            {"money", (clear ? debtM : payM).toJson()},
            {"paymentid", rowId(s("payment"))},
            {"remark", toStd(rowText(s("remark")))},
            {"id", member().id.value_or(0)}};
  // Kept before sending, for the case that the answer is lost and the next save finds the
  // repayment in the log.
  sentRepayment_ = form;
  // The form is copied and not moved, because the event below still needs it.
  auto posting = presenter()->repayment(form, kind);
  const bool ok = co_await posting;
  if (!ok) co_return;
  finishByType(CustomerInfoEvent{OperationType::CONSUME_CHARGE_RE_PAY, member().id.value_or(0), form});
}

QCoro::Task<> CustomerInfoPage::saveVdate() {
  const auto f = row(s("field"));
  const CustomerTerm* kind = f ? std::any_cast<CustomerTerm>(&f->entity) : nullptr;
  // No choice was made, so there is nothing to send, and the step ends without a message.
  if (!kind) co_return;
  const CustomerTerm k = *kind;
  const qint64 term = rowId(s("term"));
  auto asking = pageAsk(this, QString(), s("确定要会员延期吗？"));
  if (!co_await asking) co_return;
  auto posting = presenter()->updateVdate(member().id.value_or(0), k, term);
  const std::optional<CustomerEntity> answer = co_await posting;
  if (!answer) co_return;
  // Takes the server's date, not the one shown in the row. The event carries 0 if the answer has
  // no date.
  route_.member.vdate = answer->vdate;
  finishByType(CustomerInfoEvent{OperationType::VDATE, member().id.value_or(0), answer->vdate.value_or(0)});
}

// Deletes the member or, with onlyBackMoney, just pays money back. Both share checks, form and
// request; they part after the event, where a deletion leaves at once and a refund goes on to
// notice and voucher.
QCoro::Task<> CustomerInfoPage::saveDelete() {
  QPointer<CustomerInfoPage> self(this);
  const bool refund = route_.onlyBackMoney;
  const QString word = refund ? s("退费") : s("删除");
  // A copy, so the notice and the voucher describe the member as he was before the refund.
  const CustomerEntity m = route_.member;
  if (positive(m.owConsume)) {
    Toast::show(s("消费欠款未结清，无法") + word);
    co_return;
  }
  if (positive(m.owCharge)) {
    Toast::show(s("充值欠款未结清，无法") + word);
    co_return;
  }
  const Money amount = Money::fromYuan(field(s("realPay")) ? field(s("realPay"))->doubleValue() : 0);
  Json form{{"money", amount.toJson()}};
  const qint64 payment = rowId(s("payment"));
  // Id 0 means no payment method and is left out instead of being sent.
  if (payment != 0) form["paymentid"] = payment;
  form["remark"] = toStd(rowText(s("remark")));
  form["id"] = m.id.value_or(0);
  if (refund) form["onlyBackMoney"] = true;
  auto asking = pageAsk(this, QString(), refund ? s("确定要对该会员退费吗？") : s("确定要删除该会员吗？"));
  if (!co_await asking) co_return;
  auto posting = presenter()->deleteMember(form);
  const std::optional<qint64> logId = co_await posting;
  // deleteMember does not watch the page, so both are tested: the page for still being there, the
  // result for success. A log id of 0 passes.
  if (!self || !logId) co_return;
  fire(CustomerInfoEvent{refund ? OperationType::BACK_MONEY : OperationType::DELETE_SINGLE, m.id.value_or(0), {}});
  if (!refund) {
    NavigatorUtils::goBackWithMoreLayer(this, 2);
    co_return;
  }
  auto notice = presenter()->fixBackMoneySendSmsOrWx(this, m, *logId, false);
  co_await notice;
  if (!self) co_return;
  const QString method = payment != 0 ? rowText(s("payment")) : QString();
  // The last two arguments say that this is not a repeated print and that the page is to be left
  // afterwards, so no step back follows here.
  auto printing = backMoneyPrint(m, amount, method, rowText(s("remark")), false, true);
  co_await printing;
}

// Adds points by sending a new total. The question comes before the fresh query, which keeps the
// time between reading the balance and writing it short.
QCoro::Task<> CustomerInfoPage::saveGivePoints() {
  QPointer<CustomerInfoPage> self(this);
  const QString text = fieldText(s("points")).trimmed();
  if (text.isEmpty()) {
    Toast::show(s("请输入赠送的积分数量"));
    co_return;
  }
  const std::optional<qint64> points = pointsOf(text);
  if (!points || *points <= 0) {
    Toast::show(s("请输入正确的积分数量"));
    co_return;
  }
  auto asking = pageAsk(this, s("赠送会员积分"), s("确定要赠送") + QString::number(*points) + s("积分吗？"));
  if (!co_await asking) co_return;
  const qint64 id = member().id.value_or(0);
  // The total counts from the member as the server holds him now.
  auto loading = presenter()->queryMember(id);
  const std::optional<CustomerEntity> fresh = co_await loading;
  if (!fresh) co_return;
  // If the page was opened at 100 points and the server now holds 120, giving 30 sends 150;
  // counting from the page's number would lose 20.
  const qint64 total = fresh->points.value_or(0) + *points;
  auto posting = presenter()->givePoints(id, total, fieldText(s("remark")), false);
  const bool ok = co_await posting;
  if (!ok) co_return;
  // Set before the copy for the notice is taken, so that the notice works with the new balance.
  route_.member.points = total;
  fire(CustomerInfoEvent{OperationType::GIVE_POINTS, id, total});
  // The points notice after a short pause, then the page closes (the notice needs the
  // page's presenter, which goes with the page).
  const CustomerEntity m = route_.member;
  auto pause = pagePause(this, 200);
  // Ends here if the page was closed during the pause; the points are already booked and reported.
  if (!co_await pause) co_return;
  auto notice = presenter()->fixGivePointsSendSmsOrWx(this, m, 0, static_cast<double>(*points), false);
  co_await notice;
  if (self) NavigatorUtils::goBack(this);
}

// Takes off part or all of the points. The fresh balance is read before the question, because the
// question's wording depends on whether everything goes.
QCoro::Task<> CustomerInfoPage::saveClearPoints() {
  const QString text = fieldText(s("points")).trimmed();
  if (text.isEmpty()) {
    Toast::show(s("请输入清除的积分数量"));
    co_return;
  }
  const std::optional<qint64> amount = pointsOf(text);
  if (!amount || *amount <= 0) {
    Toast::show(s("请输入正确的积分数量"));
    co_return;
  }
  const qint64 id = member().id.value_or(0);
  auto loading = presenter()->queryMember(id);
  const std::optional<CustomerEntity> fresh = co_await loading;
  if (!fresh) co_return;
  const qint64 current = fresh->points.value_or(0);
  // With a balance of 0 each valid amount, being at least 1, ends here.
  if (*amount > current) {
    Toast::show(s("输入的积分数量不能大于当前积分"));
    co_return;
  }
  // Of 120 points, an amount of 120 goes to the clearing endpoint and is reported as cleared. An
  // amount of 30 is saved as the new total 90 through givePoints, and is reported with the same
  // event type as a gift.
  const bool all = *amount == current;
  auto asking = pageAsk(
      this, s("清除会员积分"),
      all ? s("确定要清除当前会员积分吗？") : s("确定要扣除当前会员") + QString::number(*amount) + s("积分吗？"));
  if (!co_await asking) co_return;
  if (all) {
    auto posting = presenter()->clearPoints(id, fieldText(s("remark")));
    const bool ok = co_await posting;
    if (!ok) co_return;
    route_.member.points = 0;
    fire(CustomerInfoEvent{OperationType::CLEAR_POINTS, id, {}});
  } else {
    const qint64 total = current - *amount;
    auto posting = presenter()->givePoints(id, total, fieldText(s("remark")), true);
    const bool ok = co_await posting;
    if (!ok) co_return;
    route_.member.points = total;
    fire(CustomerInfoEvent{OperationType::GIVE_POINTS, id, total});
  }
  NavigatorUtils::goBack(this);
}

// ---- vouchers

QCoro::Task<> CustomerInfoPage::backMoneyPrint(CustomerEntity member, Money amount, QString method, QString remark,
                                               bool fix, bool needBack, std::optional<qint64> time) {
  // Offers the refund voucher and, with needBack, leaves the page whatever the answer. Without
  // needBack the page stays open, which suits printing from elsewhere than the saving step.
  QPointer<CustomerInfoPage> self(this);
  auto asking = Utils::showConfirmDialogAwait(this, s("温馨提示"), s("是否打印退费凭证？"));
  const bool yes = co_await asking;
  if (!self) co_return;
  if (yes) {
    // `time` is the moment of the refund and may lie in the past; without one, refund and printing
    // share the current moment.
    const qint64 now = Clock::currentMs();
    auto printing = BlePrinter::instance().printNormalReceive(
        refundVoucher(member, amount, method, remark, time.value_or(now), now), fix);
    co_await printing;
    // Leaves two seconds after printing before the page goes. If it is closed in that time, no
    // second step back is made.
    auto pause = pagePause(this, 2000);
    if (!co_await pause) co_return;
  }
  if (needBack) NavigatorUtils::goBackWithMoreLayer(this, 2);
}

// Last part of a transfer: offers the voucher and leaves the page on each path where it is still
// open.
QCoro::Task<> CustomerInfoPage::transferPrint(CustomerEntity answer) {
  QPointer<CustomerInfoPage> self(this);
  const bool preset = static_cast<bool>(route_.member.transCustomer);
  // For a preset target the linked side is told at once, before the user answers about printing.
  if (preset && linkedModeMessage())
    linkedModeMessage()(Json{{"msg", "会员转账成功"}, {"request", "speakTips"}});
  // A page with a preset target goes back one page and drops that target; otherwise it goes back
  // two.
  auto leave = [this, preset] {
    if (preset) {
      route_.member.transCustomer.reset();
      NavigatorUtils::goBack(this);
    } else {
      NavigatorUtils::goBackWithMoreLayer(this, 2);
    }
  };
  const QList<PrintDataEntity> lines = transferVoucher(answer);
  // Without voucher lines there is nothing to ask about, for instance after an answer that held no
  // member.
  if (lines.isEmpty()) {
    leave();
    co_return;
  }
  auto asking = Utils::showConfirmDialogAwait(this, s("温馨提示"), s("是否打印转账凭证？"));
  const bool yes = co_await asking;
  if (!self) co_return;
  if (yes) {
    auto printing = BlePrinter::instance().printNormalReceive(lines, false);
    co_await printing;
    auto pause = pagePause(this, 2000);
    if (!co_await pause) co_return;
  }
  leave();
}

// ---- the QR code

QString CustomerInfoPage::qrFilePath() const {
  // One file per store and member: store 3 and member 42 give /store_3/customer_42_qr_code.jpg
  // below the cache folder. The store is part of the path because member ids alone might repeat
  // between stores. Without a cache folder the path is empty, which ensureQrFile reports.
  const QString base = StandardFolders::instance().cache();
  if (base.isEmpty()) return QString();
  const qint64 store = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  return base + s("/store_") + QString::number(store) + s("/customer_") + QString::number(member().id.value_or(0)) +
         s("_qr_code.jpg");
}

QCoro::Task<std::optional<QByteArray>> CustomerInfoPage::fetchQr(bool quiet) {
  // `quiet` keeps back the failure message for loads the user did not ask for. An empty result
  // means a failed load or a closed page, and nothing is shown for the latter.
  QPointer<CustomerInfoPage> self(this);
  auto fetching = fetchQrPicture(provider_->url);
  const QrPictureFetch got = co_await fetching;
  if (!self) co_return std::nullopt;
  if (!got.bytes && !quiet) Toast::show(got.failure);
  co_return got.bytes;
}

// Makes sure the picture lies in the cache, taking the cheapest source first: the file itself,
// then the bytes already loaded for display, then a new download. True promises a file at
// qrFilePath.
QCoro::Task<bool> CustomerInfoPage::ensureQrFile() {
  const QString path = qrFilePath();
  if (path.isEmpty()) {
    Toast::show(s("找不到保存文件的文件夹"));
    co_return false;
  }
  if (QFile::exists(path)) co_return true;
  if (qrBytes_.isEmpty()) {
    auto fetching = fetchQr(false);
    // None for a page closed meanwhile.
    const std::optional<QByteArray> got = co_await fetching;
    if (!got) co_return false;
    qrBytes_ = *got;
  }
  // The store's folder may not exist yet, and opening a file does not create it.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes beside the target and puts the file in place on commit. A failed write
  // therefore leaves nothing at this path, where the test above would take half a picture for a
  // finished one.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(qrBytes_) != qrBytes_.size() || !f.commit()) {
    Toast::show(s("保存文件失败"));
    co_return false;
  }
  co_return true;
}

// Link and bytes are changed before listeners are notified: showQr reads the link at once, and old
// bytes left behind could be saved as the picture of the new link. No link is stored as an empty
// one, which the buttons report.
void CustomerInfoPage::setCustomerWechatQrCode(const std::optional<QString>& url) {
  provider_->url = url.value_or(QString());
  qrBytes_.clear();
  provider_->notifyListeners();
}

void CustomerInfoPage::showQr() {
  // Jobs other than the QR code have no image label, and without a link there is nothing to load.
  if (!qrImage_ || provider_->url.isEmpty()) return;
  whileOpen(this, showQrPicture());
}

QCoro::Task<> CustomerInfoPage::showQrPicture() {
  auto fetching = fetchQr(true);
  const std::optional<QByteArray> got = co_await fetching;  // none for a page closed meanwhile
  if (!got || !qrImage_) co_return;
  // Kept so that saving or sharing needs no second download.
  qrBytes_ = *got;
  QPixmap pic;
  pic.loadFromData(*got);
  // The width follows the page with a margin of 48, held between 160 and 320: a page 300 wide
  // gives 252, one 1000 wide gives 320, and one 100 wide gives 160.
  qrImage_->setPixmap(pic.scaledToWidth(std::min(320, std::max(160, width() - 48)), Qt::SmoothTransformation));
}

QCoro::Task<> CustomerInfoPage::saveQrCode() {
  if (provider_->url.isEmpty()) {
    Toast::show(s("微信二维码为空！"));
    co_return;
  }
  auto ensuring = ensureQrFile();
  const bool ok = co_await ensuring;  // false for a page closed meanwhile
  if (!ok) co_return;
  auto asking = pageAsk(this, s("温馨提示"), s("保存成功，是否打开文件？"));
  if (!co_await asking) co_return;
  // fromLocalFile builds a proper file URL from the path, which a plain join would not do for
  // drive letters or special characters.
  UrlLauncher::instance().openUrl(QUrl::fromLocalFile(qrFilePath()).toString());
}

QCoro::Task<> CustomerInfoPage::shareQrCode() {
  if (provider_->url.isEmpty()) {
    Toast::show(s("微信二维码为空！"));
    co_return;
  }
  auto ensuring = ensureQrFile();
  const bool ok = co_await ensuring;
  if (!ok) co_return;
  // On the desktop a picture is shared as a copy the user places through the save dialog.
  const QString source = qrFilePath();
  // Opened without blocking, so it can outlast this method and the page: its parent is the window,
  // it deletes itself on closing, and the handler holds the path by value and does not touch the
  // page.
  auto* dialog = new QFileDialog(window(), s("分享二维码"),
                                 StandardFolders::instance().documents() + s("/") + QFileInfo(source).fileName(),
                                 s("图片 (*.jpg)"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [source](const QString& target) {
    // Picking the cached file itself has to stop here, or the next line would delete the only copy
    // before it is read.
    if (target.isEmpty() || target == source) return;
    // QFile::copy does not overwrite, so an existing file at the chosen place is removed first.
    QFile::remove(target);
    if (!QFile::copy(source, target)) Toast::show(s("保存文件失败"));
  });
  dialog->open();
}

sms::SmsForm* CustomerInfoPage::smsForm() const { return sms_; }

// Sends the text of the form to the member's number without a question of its own. The work after
// sending lies in the two callbacks and not behind the wait.
QCoro::Task<> CustomerInfoPage::saveSms() {
  if (!sms_) co_return;
  const QString content = sms_->content();
  if (content.isEmpty()) {
    Toast::show(s("请输入短信内容"));
    co_return;
  }
  // The callbacks run later, when page or form may be gone, so each holds a QPointer and tests it
  // instead of relying on `this`.
  QPointer<CustomerInfoPage> self(this);
  QPointer<sms::SmsForm> form(sms_);
  auto sending = presenter()->sendSms(
      this, member().tel.value_or(QString()), sms_->style(), content,
      [self] {
        if (self) NavigatorUtils::goBack(self);
      },
      [form] {
        if (form) form->toSettingSignature();
      });
  co_await sending;
}

}  // namespace tallora
