/*
 * Shows one recharge or renewal record of a member and lets it be corrected or deleted. initState
 * copies the record's figures into fields, the dialogs change those fields, and each change calls
 * redraw. Saving packs the fields into a RechargeCorrection, which the free functions turn into an
 * address and a form; once cards take a shorter path. After a save or a delete the page shows a
 * tip, has the presenter send the notices and returns its result to the opener. saving_ covers a
 * request under way and done_ one the server took, and together they keep a record from being sent
 * twice.
 */
#include "ui/pages/data_search/recharge_edit_page.h"

#include <QDateTime>

#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Shared by the money prompts and the points prompt.
const QString kRechargeEditBadAmount = QStringLiteral("请输入正确的金额");

std::optional<CustomerEntity> rechargeEditMember(const SecureLogEntity& r) {
  return r.customer ? std::optional<CustomerEntity>(*r.customer) : std::nullopt;
}

}  // namespace

// Must branch on onceCard just as form() does, because the two endpoints receive different sets of
// fields.
QString correctionUrl(const RechargeCorrection& c) {
  return c.onceCard ? endpoints::kCashierUpdateoncecard.url() : endpoints::kCashierUpdate.url();
}

// A once card sends the date, payment, remark and id only; its money, bonus, points and debt are
// left out. Any other card sends them all. An absent remark goes out as empty text.
Json form(const RechargeCorrection& c) {
  Json out{{"cdate", c.cdate}, {"paymentid", c.paymentId}, {"sendWx", false},
           {"remark", toStd(c.remark.value_or(QString()))}, {"id", c.id}};
  if (c.onceCard) return out;
  out["money"] = c.amount.toJson();
  out["bonus"] = c.bonus.toJson();
  out["points"] = c.points;
  out["debt"] = c.debt.toJson();
  return out;
}

CustomerRechargeEditPage::CustomerRechargeEditPage(CustomerRechargeEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<SecureLogEntity>(parent),
      opener_(route.model == 1 ? Opener::List : Opener::Record),
      action_(route.action),
      renew_(route.renew),
      record_(std::move(route.record)) {
  setObjectName(QStringLiteral("CustomerRechargeEditPage"));
}

// Here and not in the header, where KeyedRows may be an incomplete type that the unique_ptr could
// not destroy.
CustomerRechargeEditPage::~CustomerRechargeEditPage() = default;

BasePresenter* CustomerRechargeEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap CustomerRechargeEditPage::getAllAuth() const {
  return {{0, AllAuth::udrr}, {1, AllAuth::udrr}};
}

QString CustomerRechargeEditPage::kind() const { return renewal ? QStringLiteral("续费") : QStringLiteral("充值"); }

// A record without a customer or grade counts as an ordinary card, so its figures can be edited
// and are sent.
bool CustomerRechargeEditPage::onceCard() const {
  return item.customer && item.customer->grade && item.customer->grade->cardType == CardType::ONCE_CARD;
}

// The word for recharge or renewal comes from kind(). A renewal being edited reads "编辑会员续费记录", the
// same record in viewing mode "续费详情".
QString CustomerRechargeEditPage::pageTitle() const {
  if (!item.id && pageMode == kAdd) return QStringLiteral("添加会员") + kind();
  if (pageMode == kEditing) return QStringLiteral("编辑会员") + kind() + QStringLiteral("记录");
  return kind() + QStringLiteral("详情");
}

// With renew_ equal to 1 deletion is refused before the base class is asked about rights.
bool CustomerRechargeEditPage::menuHasDeleteAuth() const {
  if (renew_ == 1) return false;
  return BaseUpdateChangeState<SecureLogEntity>::menuHasDeleteAuth();
}

// Opened from the list the record is looked at or corrected there, so its own menu offers
// the delete of a record being corrected only.
QString CustomerRechargeEditPage::getActionName() const {
  if (GlobalInfo::role == RoleEnum::ACCOUNTING || GlobalInfo::role == RoleEnum::EMPLOYEE) return {};
  // This label and onTapMenu() decide by the same opener and mode; changing one without the other
  // would put a delete label on a save or the reverse.
  if (pageMode != kViewing)
    return opener_ == Opener::List && pageMode == kEditing && menuHasDeleteAuth() ? QStringLiteral("删除") : QString();
  if (opener_ == Opener::List) return {};
  return BaseUpdateChangeState<SecureLogEntity>::getActionName();
}

// Outside viewing mode the menu deletes when the record came from the list and is being edited,
// and saves in the remaining cases. In viewing mode the base class handles the tap.
void CustomerRechargeEditPage::onTapMenu() {
  if (pageMode != kViewing) {
    if (opener_ == Opener::List && pageMode == kEditing)
      onTapDeleteWithCallback(entityId());
    else
      onSaveOrUpdate();
    return;
  }
  BaseUpdateChangeState<SecureLogEntity>::onTapMenu();
}

bool CustomerRechargeEditPage::isExit() const { return pageMode == kEditing && opener_ != Opener::List; }

// The base class goes first because the fields are filled from item. They are working copies, so
// item still holds the loaded record when a save fails.
void CustomerRechargeEditPage::initState() {
  BaseUpdateChangeState<SecureLogEntity>::initState();
  amount = item.fee1.value_or(Money());
  bonus = item.fee4.value_or(Money());
  debt = item.fee5.value_or(Money());
  paymentName = item.paymentName.value_or(QString());
  paymentId = item.paymentId.value_or(0);
  cdate = item.cdate.value_or(0);
  points = item.fee7.value_or(0);
  remark = item.remark;
  // Set before makeAppBar, since pageTitle() reads it through kind().
  renewal = item.action == CustomerActionType::RENEW;
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

// Rebuilds the texts from the fields and the mode; whatever changes a field has to call it.
// Nothing happens until initState has created rows_.
void CustomerRechargeEditPage::redraw() {
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  const bool editable = pageMode != kViewing;
  // On a once card the figures are locked even while editing, in line with form(), which does not
  // send them. Payment, remark and time stay open.
  const bool figures = editable && !onceCard();
  KeyedRows& rows = *rows_;
  const auto row = [&](const QString& key, const QString& title, const QString& value, bool on,
                       void (CustomerRechargeEditPage::*open)()) {
    rows.tapRow(key, title, value, on, [this, open] { if (open) (this->*open)(); });
  };
  row(QStringLiteral("name"), QStringLiteral("会员姓名"), item.customer ? item.customer->name : QString(), false,
      nullptr);
  row(QStringLiteral("amount"), kind() + QStringLiteral("金额"), doubleEx::toMoney(std::optional(amount)), figures,
      &CustomerRechargeEditPage::editAmount);
  // A renewal does not show these two rows, yet their loaded values still go into the correction.
  if (!renewal) {
    row(QStringLiteral("bonus"), QStringLiteral("赠送金额"), doubleEx::toMoney(std::optional(bonus)), figures,
        &CustomerRechargeEditPage::editBonus);
    row(QStringLiteral("debt"), QStringLiteral("充值欠款"), doubleEx::toMoney(std::optional(debt)), figures,
        &CustomerRechargeEditPage::editDebt);
  }
  row(QStringLiteral("payment"), QStringLiteral("支付方式"), paymentName, editable,
      &CustomerRechargeEditPage::choosePayment);
  row(QStringLiteral("points"), QStringLiteral("积分"), QString::number(points), figures,
      &CustomerRechargeEditPage::editPoints);
  row(QStringLiteral("remark"), QStringLiteral("备注"), remark.value_or(QStringLiteral("【次卡充值】")), editable,
      &CustomerRechargeEditPage::editRemark);
  row(QStringLiteral("time"), kind() + QStringLiteral("时间"),
      intEx::toTime(cdate, QStringLiteral("yyyy年MM月dd日 HH:mm")), editable, &CustomerRechargeEditPage::chooseTime);
  row(QStringLiteral("operator"), QStringLiteral("操作员"), item.operatorName.value_or(QString()), false, nullptr);
  row(QStringLiteral("console"), QStringLiteral("操作终端"), item.console.value_or(QString()), false, nullptr);
  if (editable) {
    auto* save = rows.row<MyButton>(QStringLiteral("save"), [this] {
      auto* b = new MyButton(QStringLiteral("保存"));
      b->setOnPressed([this] { onSaveOrUpdate(); });
      return b;
    });
    save->setEnabled(!saving_);
  }
  rows.place();
}

// The title is taken by value because the coroutine outlives the caller's temporary string. target
// must point to a member of this page, as it is written after the wait.
QCoro::Task<> CustomerRechargeEditPage::askMoney(QString title, Money* target) {
  if (pageMode == kViewing || onceCard()) co_return;
  auto asking = pageMoney(this, std::move(title), *target, kRechargeEditBadAmount);
  // A dismissed prompt gives no value, and the field keeps its old amount.
  if (const std::optional<Money> typed = co_await asking) {
    *target = *typed;
    redraw();
  }
}

void CustomerRechargeEditPage::editAmount() { whileOpen(this, askMoney(kind() + QStringLiteral("金额"), &amount)); }
void CustomerRechargeEditPage::editBonus() { whileOpen(this, askMoney(QStringLiteral("赠送金额"), &bonus)); }
void CustomerRechargeEditPage::editDebt() { whileOpen(this, askMoney(QStringLiteral("充值欠款"), &debt)); }
void CustomerRechargeEditPage::editPoints() { whileOpen(this, askPoints()); }

// Follows askMoney(), but with a whole number and always for the points field.
QCoro::Task<> CustomerRechargeEditPage::askPoints() {
  if (pageMode == kViewing || onceCard()) co_return;
  auto asking = pageCount(this, QStringLiteral("积分"), points, kRechargeEditBadAmount);
  if (const std::optional<qint64> typed = co_await asking) {
    points = *typed;
    redraw();
  }
}

void CustomerRechargeEditPage::choosePayment() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    if (!p) return;
    // Name and id are replaced together: the name is what the row shows, the id is what the
    // correction sends.
    paymentName = p->name.value_or(QString());
    paymentId = p->id.value_or(0);
    redraw();
  });
}

void CustomerRechargeEditPage::editRemark() {
  if (pageMode == kViewing) return;
  // The placeholder only fills the dialog and the row. remark itself stays unset until the user
  // confirms a text.
  DialogSelectUtils::showRemarkInputDialog(this, remark.value_or(QStringLiteral("【次卡充值】")),
                                           [this](const QString& text) {
                                             remark = text;
                                             redraw();
                                           });
}

void CustomerRechargeEditPage::chooseTime() {
  if (pageMode == kViewing) return;
  DateInputOptions o;
  o.limitMonthToCurrentAndPrevious = pageMode == kEditing;
  Utils::showDateInputDialog(
      this, 3, QDateTime::fromMSecsSinceEpoch(cdate),
      [this](const QDateTime& t) {
        cdate = t.toMSecsSinceEpoch();
        redraw();
      },
      o);
}

// done_ is never cleared after success, so a press during the tip or the notices does not send the
// correction again.
void CustomerRechargeEditPage::onSaveOrUpdate() {
  // One correction per press: the record's figures move the member's balances.
  if (saving_ || done_ || pageMode == kViewing) return;
  whileOpen(this, save());
}

// Gathers the fields into one value, which the request is built from instead of from the live
// fields.
RechargeCorrection CustomerRechargeEditPage::correction() const {
  return {.id = item.id.value_or(0),
          .amount = amount,
          .bonus = bonus,
          .debt = debt,
          .paymentId = paymentId,
          .cdate = cdate,
          .points = points,
          .remark = remark,
          .onceCard = onceCard()};
}

QCoro::Task<> CustomerRechargeEditPage::save() {
  saving_ = true;
  redraw();
  // Taken once before the wait, so the address, the form and the later branch on onceCard all rest
  // on the same figures.
  const RechargeCorrection c = correction();
  const qint64 id = c.id;
  auto updating = pageRequest<Json>(correctionUrl(c), form(c));
  const auto done = co_await updating;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  // A refused correction enables the save button again with the user's input still in place.
  if (!done) co_return redraw();
  done_ = true;
  // For a once card the result is put together here, from the loaded record and the fields that
  // were sent, without a second request.
  if (c.onceCard) {
    SecureLogEntity changed = item;
    changed.cdate = cdate;
    changed.paymentId = paymentId;
    changed.paymentName = paymentName;
    changed.remark = remark;
    auto ending = backNotify(std::move(changed));
    co_await ending;
    co_return;
  }
  // The stored record as the server now holds it; without it the list keeps the row it had.
  auto reading = pageRequest<SecureLogEntity>(endpoints::kQueryQuery.url(), Json{{"id", id}},
                                              {.showError = false});
  const auto fresh = co_await reading;
  if (!fresh && fresh.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // If the record cannot be read back the loaded one is returned. The correction itself has been
  // accepted by then, which is why that request shows no error.
  SecureLogEntity result = fresh && fresh.value().object ? *fresh.value().object : item;
  auto ending = backNotify(std::move(result));
  co_await ending;
}

// The end of every accepted correction: tip, then notices, then leaving. The record is taken by
// value so that it survives the waits.
QCoro::Task<> CustomerRechargeEditPage::backNotify(SecureLogEntity record) {
  auto tip = pageTip(this, QStringLiteral("更新成功"));
  if (!co_await tip) co_return;
  // The notices' flow runs its requests to their end whatever the page does: it is watched.
  QPointer<CustomerRechargeEditPage> self(this);
  // Without a presenter the notices are skipped and the page still returns its result.
  if (auto* p = presenterAs<BasePagePresenter>()) {
    NoticeKind modified;
    modified.create = false;
    modified.modify = true;
    auto notifying = p->sendChargeSmsOrWx(QString(), this, record.id.value_or(0), rechargeEditMember(record), modified);
    co_await notifying;
    // The page may have been destroyed during the wait, and the line below uses this.
    if (!self) co_return;
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(record));
}

// The callback is ignored: the page leaves by itself with DELETE as its result.
void CustomerRechargeEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()>) {
  if (saving_ || done_) return;
  whileOpen(this, remove(id));
}

QCoro::Task<> CustomerRechargeEditPage::remove(qint64 id) {
  // Renewals are turned away before the user is asked for a reason.
  if (item.action == CustomerActionType::RENEW) {
    Toast::show(QStringLiteral("续费记录不能删除"));
    co_return;
  }
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("删除原因");
  auto asking = pageInput(this, o);
  const std::optional<QString> reason = co_await asking;
  // A blank reason cancels the deletion, for example "  ", which is empty once trimmed. The flags
  // are read again because a save may have started while the dialog was open.
  if (!reason || reason->trimmed().isEmpty() || saving_ || done_) co_return;
  saving_ = true;
  redraw();
  const qint64 storeId = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  Json form{{"remark", toStd(*reason)}, {"id", id}, {"storeid", storeId}, {"sendWx", "false"}};
  auto deleting = pageRequest<Json>(deleteUrl(), std::move(form));
  const auto done = co_await deleting;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  // After a refusal the page stays usable, and deleting can be tried again with a new reason.
  if (!done) co_return redraw();
  done_ = true;
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  if (!co_await tip) co_return;
  // The notices' flow runs its requests to their end whatever the page does: it is watched.
  QPointer<CustomerRechargeEditPage> self(this);
  if (auto* p = presenterAs<BasePagePresenter>()) {
    NoticeKind deleted;
    deleted.create = false;
    deleted.del = true;
    // The member comes from the loaded item, as the record no longer exists on the server.
    auto notifying = p->sendChargeSmsOrWx(QString(), this, id, rechargeEditMember(item), deleted);
    co_await notifying;
    if (!self) co_return;
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
