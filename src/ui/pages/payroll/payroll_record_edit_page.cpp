/*
 * Runs the form for one salary payment from opening to closing. initState fills the payment
 * method, day, remark and amount, and redraw rebuilds the rows from them after each change. save
 * checks the input, then adds a payment, updates the stored one, or hands a combined row to
 * payBranches. Additions first ask the server whether an earlier try was booked, so the same money
 * is not sent twice. Saving and deleting reload the till cash and announce the new figures to the
 * lists. The coroutines can outlive the page, so they check that it is still there before using it
 * after a wait.
 */
#include "ui/pages/payroll/payroll_record_edit_page.h"

#include <QPointer>

#include "core/endpoints/payroll_endpoints.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/bound_rows.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The payment method id that stands for cash. save compares against it to decide whether the till
// is checked and charged.
constexpr qint64 kCash = -1;

QString dayText(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy年MM月dd日")); }

bool frontDesk() { return GlobalInfo::role == RoleEnum::MANAGER || GlobalInfo::role == RoleEnum::CASHIER; }

// A stored payment's amount as the field shows it: two decimals, ".00" dropped.
QString storedAmount(const std::optional<Money>& m) {
  // A missing amount counts as zero and shows as "0". 3000.00 becomes "3000", while 12.50 stays
  // "12.50" because only a full ".00" is cut.
  QString t = doubleEx::toFixed2(m.value_or(Money()));
  if (t.endsWith(QStringLiteral(".00"))) t.chop(3);
  return t;
}

// The current payment list comes first, with item standing in for a missing name. A method no
// longer in that list still shows the name stored in the record, as long as the id is the record's
// own. Empty means no name was found, and redraw then shows the prompt to choose.
QString paymentNameOf(qint64 id, const EmployeePayRollEntity& record) {
  for (const PaymentEntity& p : GlobalInfo::findPaymentBySort())
    if (p.id == id) return p.name.value_or(p.item.value_or(QString()));
  if (record.paymentId == id && record.paymentName) return *record.paymentName;
  return {};
}

// The till and the event belong to the session: they run on after the page has closed.
void reloadDutyCash() {
  // The lambda captures nothing, so the coroutine depends neither on the page nor on the lambda
  // object, which is gone once the call returns.
  runDetached(
      []() -> QCoro::Task<> {
        auto loading = CommonService::getDutyCash();
        co_await loading;
      }(),
      "duty cash");
}

}  // namespace

PayRollRecordEditPage::PayRollRecordEditPage(PayrollRecordEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<EmployeePayRollEntity>(parent), action_(route.action), data_(std::move(route.data)) {
  setObjectName(QStringLiteral("PayRollRecordEditPage"));
}

PayRollRecordEditPage::~PayRollRecordEditPage() = default;

BasePresenter* PayRollRecordEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap PayRollRecordEditPage::getAllAuth() const {
  return {{0, AllAuth::epr}, {1, AllAuth::epr}};
}

qint64 PayRollRecordEditPage::sentPayTime(qint64 chosen, const QDateTime& now) {
  const QDate day = QDateTime::fromMSecsSinceEpoch(chosen).date();
  // Seconds are dropped: at 15:42:37 a payment for today is stamped 15:42:00. Another day has no
  // meaningful clock time, so noon is used whatever time the chosen value held.
  if (day == now.date()) return QDateTime(day, QTime(now.time().hour(), now.time().minute())).toMSecsSinceEpoch();
  return QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch();
}

MoneyLedger PayRollRecordEditPage::ledgerOf(qint64 employeeId, qint64 month, Money amount) {
  MoneyLedger l;
  l.url = endpoints::kEmployeePayRollQuerylist2.url();
  l.fields = Json{{"month", month}, {"employeeId", employeeId}};
  // The month is narrowed by the request fields and the employee and amount are compared here. A
  // record without an amount never matches. The values are captured by copy because the ledger is
  // used after this call has returned.
  l.isOurs = [employeeId, amount](const Json& record) {
    const EmployeePayRollEntity p = EmployeePayRollEntity::fromJson(record);
    return p.employeeId == employeeId && p.money == amount;
  };
  return l;
}

QString PayRollRecordEditPage::pageTitle() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加工资发放");
    case kEditing: return QStringLiteral("编辑工资发放");
    default: return QStringLiteral("查看");
  }
}

TextEditController* PayRollRecordEditPage::amountField() const { return controller(QStringLiteral("money")); }

void PayRollRecordEditPage::initState() {
  BaseUpdateChangeState<EmployeePayRollEntity>::initState();
  reloadDutyCash();
  if (pageMode == kAdd) {
    // A new payment starts with the first method in the list. With an empty list the id stays 0,
    // which save refuses until a method is chosen.
    const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
    paymentId = payments.isEmpty() ? 0 : payments.first().id.value_or(0);
  } else {
    paymentId = item.paymentId.value_or(0);
  }
  // A record without a positive date, as when adding, starts at the current time.
  payTime = item.cdate.value_or(0) > 0 ? *item.cdate : Clock::now().toMSecsSinceEpoch();
  remark = item.remark.value_or(QString());
  // An addition proposes the whole salary still owed; a stored payment shows its own amount.
  const QString amount = pageMode == kAdd ? doubleEx::toStrWithSuffix(data_.supplySalary) : storedAmount(item.money);
  // The controller must exist before redraw, which looks it up by the key "money" through
  // amountField.
  initControllerMap({new TextEditController(QStringLiteral("money"), QStringLiteral("实发工资"),
                                            {.endSuffix = QStringLiteral("元"),
                                             .hintText = QStringLiteral("请输入实发工资"),
                                             .keyboardType = KeyboardType::decimal,
                                             .text = amount},
                                            this)});
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void PayRollRecordEditPage::redraw() {
  // A mode change can call this before initState has built the rows; there is nothing to draw
  // then.
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  const bool editable = pageMode != kViewing;
  // In branch mode the amount is fixed even while the rest can be edited, because payBranches
  // sends what each store row is owed and not a typed sum.
  amountField()->setEnabled(editable && !branchMode());
  KeyedRows& rows = *rows_;
  // The tap handler outlives this call, so it holds its own copy of the member pointer. A null
  // pointer makes a row that does nothing when tapped, as for the employee.
  const auto tapRow = [&](const QString& key, const QString& title, const QString& value, bool enabled,
                          void (PayRollRecordEditPage::*open)()) {
    rows.tapRow(key, title, value, enabled, [this, open] { if (open) (this->*open)(); });
  };
  tapRow(QStringLiteral("employee"), QStringLiteral("员工信息"), data_.employeeInfo, false, nullptr);
  rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(amountField()); });
  const QString payment = paymentNameOf(paymentId, item);
  tapRow(QStringLiteral("payment"), QStringLiteral("支付方式"), payment.isEmpty() ? QStringLiteral("请选择") : payment,
         editable, &PayRollRecordEditPage::choosePayment);
  BoundRows bound(this, rows, [this] { redraw(); });
  bound.date(QStringLiteral("time"), QStringLiteral("支出时间"),
             {[this] { return QDateTime::fromMSecsSinceEpoch(payTime); },
              [this](const QDateTime& day) { payTime = day.toMSecsSinceEpoch(); }},
             0, {.limitMonthToCurrentAndPrevious = true},
             {.enabled = editable, .shown = [this](const QDateTime&) { return dayText(payTime); }});
  tapRow(QStringLiteral("remark"), QStringLiteral("备注"), remark.isEmpty() ? QStringLiteral("请填写备注") : remark,
         editable, &PayRollRecordEditPage::editRemark);
  rows.place();
}

void PayRollRecordEditPage::setPayment(qint64 id) {
  paymentId = id;
  redraw();
}

void PayRollRecordEditPage::choosePayment() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    if (p) setPayment(p->id.value_or(0));
  });
}

void PayRollRecordEditPage::editRemark() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showRemarkInputDialog(this, remark, [this](const QString& text) {
    remark = text;
    redraw();
  });
}

void PayRollRecordEditPage::announce(qint64 employeeId, std::optional<Money> paid, Money change, bool all) {
  PayRollInfoEvent e;
  e.employeeId = employeeId;
  e.money = paid;
  if (all) e.paidAll = true;
  e.change = change;
  EventBus::instance().publish(e);
}

void PayRollRecordEditPage::onSaveOrUpdate() { whileOpen(this, save()); }

QCoro::Task<> PayRollRecordEditPage::save() {
  if (saving_ || pageMode == kViewing) co_return;
  if (paymentId == 0) co_return Toast::show(QStringLiteral("请选择支付方式"));
  if (payTime <= 0) co_return Toast::show(QStringLiteral("请选择支出时间"));
  // The stamp is worked out once, before any wait, so the value sent and the one used to complete
  // the answer are the same.
  const qint64 sentTime = sentPayTime(payTime, Clock::now());
  const std::optional<Money> amount = Money::fromText(amountField()->getText().trimmed());
  if (!amount || *amount <= Money()) co_return Toast::show(QStringLiteral("请输入实发工资"));
  // The ceiling applies to additions only: with 2000 still owed, 2000 passes and 2000.01 is
  // refused.
  if (pageMode == kAdd && *amount > data_.supplySalary)
    co_return Toast::show(QStringLiteral("实发工资不能大于剩余待发工资"));
  // The till is held against the amount shown, in branch mode too (the whole combined row).
  int cash = 0;
  // Only a manager or cashier paying in cash is checked against the till. For them cash is sent as
  // 1, otherwise as 0.
  if (frontDesk() && paymentId == kCash) {
    if (GlobalInfo::employee && GlobalInfo::employee->cash.value_or(Money()) < *amount)
      co_return Toast::show(QStringLiteral("当前营业款不足，无法现金发放工资"));
    cash = 1;
  }
  Json form{{"money", amount->fen()},   {"month", data_.month},     {"remark", toStd(remark)},
            {"paymentid", paymentId},   {"payTime", sentTime},      {"employeeId", data_.employeeId},
            {"cash", cash}};
  // The store is sent only when the record names one; otherwise the field is left out rather than
  // sent as 0.
  if (item.storeId.value_or(0) > 0) form["storeid"] = *item.storeId;
  // The form is passed on as a template whose amount and employee are replaced for each store row.
  // A combined row with a single branch takes the ordinary path below.
  if (branchMode()) {
    auto paying = payBranches(std::move(form));
    co_await paying;
    co_return;
  }
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  // The money request's checks and sending are not the page's waits: the page is watched.
  QPointer<PayRollRecordEditPage> self(this);
  // Blocks a second save while this one waits. Failures lower it again so the user can retry;
  // after success it stays up, so a tap during the closing tip books nothing more.
  saving_ = true;
  const bool adding = pageMode == kAdd;
  EmployeePayRollEntity saved = item;
  if (adding) {
    const MoneyLedger ledger = ledgerOf(data_.employeeId, data_.month, *amount);
    auto checking = sending_.checkLast(*presenter, ledger);
    const MoneyRequest::Last last = co_await checking;
    if (!self) co_return;
    // Without knowing whether the earlier try was booked, sending could pay twice, so nothing is
    // sent and the form stays open.
    if (last.state == MoneyRequest::Last::unknown) {
      saving_ = false;
      co_return;
    }
    // The earlier try did reach the server, so its record is taken as the result and no new
    // request goes out.
    if (last.state == MoneyRequest::Last::booked) {
      saved = EmployeePayRollEntity::fromJson(last.record);
    } else {
      auto sending = sending_.send(*presenter, endpoints::kEmployeePayRollSend.url(), form, ledger);
      const MoneyRequest::Sent sent = co_await sending;
      if (!self) co_return;
      if (!sent.booked) {
        saving_ = false;
        co_return;
      }
      if (sent.answer.object && sent.answer.object->is_object()) saved = EmployeePayRollEntity::fromJson(*sent.answer.object);
    }
  } else {
    form["id"] = item.id.value_or(0);
    auto updating = pageRequest<EmployeePayRollEntity>(endpoints::kEmployeePayRollUpdate.url(), form);
    const NetResult<BaseEntity<EmployeePayRollEntity>> done = co_await updating;
    if (!self) co_return;
    if (!done) {
      saving_ = false;
      co_return;
    }
    if (done.value().object) saved = *done.value().object;
  }
  // What the answer leaves out is what was sent.
  if (!saved.money) saved.money = *amount;
  if (!saved.paymentId) saved.paymentId = paymentId;
  if (!saved.cdate) saved.cdate = sentTime;
  if (!saved.remark) saved.remark = remark;
  if (!saved.month) saved.month = data_.month;
  if (!saved.employeeId) saved.employeeId = data_.employeeId;
  // An addition changes the paid total by its full amount, an edit only by the difference. Editing
  // 3000 to 3500 with 5000 paid so far gives a change of 500 and announces 5500.
  const Money change = saved.money.value_or(Money()) - (adding ? Money() : item.money.value_or(Money()));
  reloadDutyCash();
  announce(data_.employeeId, data_.paidSalary + change, change);
  auto tip = Utils::showTipDialogAwait(this, adding ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
  co_await tip;
  if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(saved));
}

QCoro::Task<> PayRollRecordEditPage::payBranches(Json form) {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  // The money request's checks and sending are not the page's waits: the page is watched.
  QPointer<PayRollRecordEditPage> self(this);
  saving_ = true;
  struct Paid {
    qint64 employeeId;
    Money paid;
    Money amount;
  };
  // Holds what this run booked, while paidRows_ also remembers earlier runs.
  QList<Paid> round;
  bool everyOne = true;
  for (const AuditEmployeeEntity& b : data_.branchRows) {
    const qint64 id = b.employeeId.value_or(0);
    const Money owed = b.totalSalary.value_or(Money());
    // Rows owed nothing and rows already paid from this page are skipped. Rows are told apart by
    // employee id, so each needs its own.
    if (owed <= Money() || paidRows_.contains(id)) continue;
    Json f = form;
    f["money"] = owed.fen();
    f["employeeId"] = id;
    const MoneyLedger ledger = ledgerOf(id, data_.month, owed);
    auto checking = sending_.checkLast(*presenter, ledger);
    const MoneyRequest::Last last = co_await checking;
    if (!self) co_return;
    bool booked = last.state == MoneyRequest::Last::booked;
    // Only a clear "none" leads to sending. An unknown state leaves booked false, so the row
    // counts as unpaid for now and is asked about again at the next save.
    if (last.state == MoneyRequest::Last::none) {
      auto sending = sending_.send(*presenter, endpoints::kEmployeePayRollSend.url(), f, ledger);
      const MoneyRequest::Sent sent = co_await sending;
      if (!self) co_return;
      booked = sent.booked;
    }
    if (!booked) {
      everyOne = false;
      // One failed row does not stop the others. With rows owed 1200 and 800 where the first
      // fails, the 800 is still paid and the next save tries only the 1200.
      continue;
    }
    paidRows_.insert(id);
    round << Paid{id, b.paidSalary.value_or(Money()) + owed, owed};
  }
  // Lowered before the outcome is handled, because after a partial run the page stays open for
  // another save.
  saving_ = false;
  if (!round.isEmpty()) reloadDutyCash();
  if (!everyOne) {
    // Each payment that went through is shown; saving again pays the rest.
    for (const Paid& p : round) announce(p.employeeId, p.paid, p.amount);
    co_return;
  }
  Money total;
  for (const Paid& p : round) total += p.amount;
  // With every row settled, one event under the combined row's employee id replaces the single
  // ones. It carries no paid amount, just the paidAll mark and the sum of this run.
  announce(data_.employeeId, std::nullopt, total, true);
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("工资已发放"));
  co_await tip;
  if (self) NavigatorUtils::goBackWithMoreLayer(self, 2);
}

void PayRollRecordEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  Q_UNUSED(callback);
  whileOpen(this, remove(id));
}

QCoro::Task<> PayRollRecordEditPage::remove(qint64 id) {
  auto asking = pageAsk(this, QString(), deleteQuestion());
  if (!co_await asking) co_return;
  // Anyone but the boss asks for the till back; the server returns only what the payment
  // took out of a till.
  const bool cash = GlobalInfo::role != RoleEnum::BOSS;
  Json form{{"id", id}, {"cash", cash ? 1 : 0}, {"storeid", GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0}};
  auto deleting = pageRequest<Json>(deleteUrl(), std::move(form));
  const auto result = co_await deleting;
  if (!result) co_return;  // shown already, or the page closed
  // The figures are copied before the tip because the page may be closed while it shows, and the
  // announcement below still needs them. Deleting 3000 out of 5000 paid announces 2000 with a
  // change of -3000.
  const Money m = item.money.value_or(Money());
  const qint64 employeeId = data_.employeeId;
  const Money paid = data_.paidSalary - m;
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  const bool open = co_await tip;
  // The deletion stands whether or not the page is still open: the till and the lists hear of it.
  reloadDutyCash();
  announce(employeeId, paid, -m);
  if (open) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
