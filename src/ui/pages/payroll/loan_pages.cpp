#include "ui/pages/payroll/loan_pages.h"

#include <QPointer>

#include "core/endpoints/payroll_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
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

bool mayKeepLoans() {
  if (GlobalInfo::hasAuth(AllAuth::wppm)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

QString loanMonthText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy年MM月")); }

}  // namespace

QString loanRowText(const LoanEntity& loan) {
  return loan.paymentText() + QStringLiteral("，支出时间：") + loan.findDateByMonthText() +
         QStringLiteral("，记录时间：") + intEx::toTime(loan.cdate.value_or(0));
}

// ---- the list ----

namespace {

QueryList<LoanEntity> loans() {
  QueryList<LoanEntity> d;
  d.title = QStringLiteral("本月工资预提列表");
  d.url = endpoints::kLoanQuerylist.url();
  // The month of the page's opening, kept while it stays open.
  d.startCriteria = CriterionUtils::eq(QStringLiteral("month"), Clock::now().toString(QStringLiteral("yyyyMM")));
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.phoneRow = [](const LoanEntity& r) { return std::pair<QString, QString>(QString(), loanRowText(r)); };
  d.editPage = routeText(LoanEditRoute{});
  return d;
}

}  // namespace

LoanMainPage::LoanMainPage(QWidget* parent) : QueryListPage(loans(), parent) { setObjectName(QStringLiteral("LoanMainPage")); }

// ---- the form ----

LoanEditPage::LoanEditPage(LoanEditRoute route, QWidget* parent)
    : LoanEditPage(route.action, std::move(route.loan), false, parent) {}

LoanEditPage::LoanEditPage(SalaryLoanDetailRoute route, QWidget* parent)
    : LoanEditPage(route.action, std::move(route.loan), true, parent) {}

LoanEditPage::LoanEditPage(PageMode action, LoanEntity loan, bool detail, QWidget* parent)
    : RecordEditPage(detail ? PageMode::kViewing : action, std::move(loan), parent), detail_(detail) {
  setObjectName(detail ? QStringLiteral("SalaryLoanEditPage") : QStringLiteral("LoanEditPage"));
}

BaseUpdateChangeDateState::AuthMap LoanEditPage::getAllAuth() const {
  return {{0, AllAuth::wppm}, {1, AllAuth::wppm}};
}

QString LoanEditPage::pageTitle() const {
  if (detail_) return QStringLiteral("工资预提详情");
  return modeTitle("添加工资预提", "编辑工资预提", "查看工资预提");
}

void LoanEditPage::initState() {
  BaseUpdateChangeState<LoanEntity>::initState();
  paymentId = item.paymentId.value_or(0);
  if (pageMode == kAdd) {
    const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
    paymentId = payments.isEmpty() ? 0 : payments.first().id.value_or(0);
    const QList<EmployeeItemEntity> employees = GlobalInfo::findEmployeeBySort();
    if (!employees.isEmpty()) {
      employeeText = employees.first().item.value_or(QString());
      employeeId = employees.first().id.value_or(0);
    }
  } else if (item.employee) {
    employeeText = item.employee->item.value_or(QString());
    employeeId = item.employee->id.value_or(0);
  }
  paymentName = GlobalInfo::findPaymentName(paymentId).value_or(QString());
  month = item.findDateByMonthDate();
  remark = item.remark.value_or(QString());
  initControllerMap({new TextEditController(QStringLiteral("money"), QStringLiteral("预提金额"),
                                            {.endSuffix = QStringLiteral("元"),
                                             .keyboardType = KeyboardType::decimal,
                                             .text = item.money ? doubleEx::toStrWithSuffix(item.money) : QString()},
                                            this)});
  buildRows();
}

void LoanEditPage::redraw() {
  if (!rows_) return;
  retitle();
  const bool editable = pageMode != kViewing;
  moneyField()->setEnabled(editable);
  KeyedRows& rows = *rows_;
  const QString choose = detail_ ? QString() : QStringLiteral("请选择");
  const auto tapRow = [&](const QString& key, const QString& title, const QString& value, void (LoanEditPage::*open)()) {
    rows.tapRow(key, title, value, editable, [this, open] { (this->*open)(); });
  };
  tapRow(QStringLiteral("employee"), QStringLiteral("员工"), employeeText.isEmpty() ? choose : employeeText,
         &LoanEditPage::chooseEmployee);
  // The detail reads the month as the lists do ("2024年3月").
  tapRow(QStringLiteral("month"), QStringLiteral("预提月份"), detail_ ? item.findDateByMonthText() : loanMonthText(month),
         &LoanEditPage::chooseMonth);
  rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(moneyField()); });
  tapRow(QStringLiteral("payType"), QStringLiteral("支付方式"), paymentName.isEmpty() ? choose : paymentName,
         &LoanEditPage::choosePayment);
  tapRow(QStringLiteral("remark"), QStringLiteral("备注"),
         remark.isEmpty() && !detail_ ? QStringLiteral("请填写备注") : remark, &LoanEditPage::editRemark);
  if (detail_) {
    const QString booked = intEx::toTime(item.cdate.value_or(0), QStringLiteral("yyyy-MM-dd HH:mm"));
    rows.row<ClickItem>(QStringLiteral("cdate"), [&] {
          return new ClickItem(QStringLiteral("记录时间"), booked, {}, {.enabled = false});
        })->setContent(booked);
  }
  rows.place();
}

void LoanEditPage::chooseEmployee() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showServiceEmployeeSelectDialog(false, QStringLiteral("员工选择"), this,
                                                     [this](std::optional<EmployeeItemEntity> e) {
                                                       if (e) setEmployee(*e);
                                                     });
}

void LoanEditPage::setEmployee(const EmployeeItemEntity& e) {
  employeeText = e.item.value_or(QString());
  employeeId = e.id.value_or(0);
  redraw();
}

void LoanEditPage::chooseMonth() {
  if (pageMode == kViewing) return;
  DateInputOptions o;
  o.limitMonthToCurrentAndPrevious = true;
  Utils::showDateInputDialog(
      this, 1, month,
      [this](const QDateTime& t) {
        month = t;
        redraw();
      },
      o);
}

void LoanEditPage::choosePayment() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    if (!p) return;
    paymentName = p->name.value_or(QString());
    paymentId = p->id.value_or(0);
    redraw();
  });
}

void LoanEditPage::editRemark() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showRemarkInputDialog(this, remark, [this](const QString& text) {
    remark = text;
    redraw();
  });
}

void LoanEditPage::onSaveOrUpdate() { whileOpen(this, save()); }

MoneyLedger LoanEditPage::ledgerOf(qint64 employeeId, qint64 month, Money amount, qint64 paymentId) {
  MoneyLedger l;
  // Every advance of the store, newest first: the next advance of any employee asks first.
  l.url = endpoints::kLoanQuerylist.url();
  l.isOurs = [employeeId, month, amount, paymentId](const Json& record) {
    const LoanEntity loan = LoanEntity::fromJson(record);
    return loan.employee && loan.employee->id == employeeId && loan.month == month && loan.money == amount &&
           loan.paymentId == paymentId;
  };
  return l;
}

QCoro::Task<> LoanEditPage::save() {
  // One advance per form: a second save while the first is out, or after it was taken,
  // would pay it twice.
  if (saving_ || saved_ || pageMode == kViewing || !mayKeepLoans()) co_return;
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  // The money request's checks and sending are not the page's waits: the page is watched.
  QPointer<LoanEditPage> self(this);
  const QString yyyyMM = month.toString(QStringLiteral("yyyyMM"));
  const Money amount = Money::fromText(moneyField()->getText()).value_or(Money());
  const MoneyLedger ledger = ledgerOf(employeeId, yyyyMM.toLongLong(), amount, paymentId);
  // Before anything is asked: an earlier advance whose answer never came may stand.
  saving_ = true;
  auto checking = sending_.checkLast(*presenter, ledger);
  const MoneyRequest::Last last = co_await checking;
  if (!self) co_return;
  saving_ = false;
  if (last.state == MoneyRequest::Last::unknown) co_return;
  if (last.state == MoneyRequest::Last::booked) {
    // It is this form's advance when it is what the form holds; else this one is new.
    if (!ledger.isOurs(last.record)) co_return;
    saved_ = true;
    auto finishing = finish(LoanEntity::fromJson(last.record));
    co_await finishing;
    co_return;
  }
  if (employeeId <= 0) co_return Toast::show(QStringLiteral("请选择员工"));
  if (paymentId == 0) co_return Toast::show(QStringLiteral("请选择支付方式"));
  if (amount <= Money()) co_return Toast::show(QStringLiteral("请输入预提金额"));
  const Json loan{{"money", amount.toJson()}, {"month", toStd(yyyyMM)}, {"remark", toStd(remark)}, {"paymentId", paymentId}};
  Json form = Json::object();
  form["loan"] = dumpJson(loan);
  form["employeeid"] = employeeId;
  saving_ = true;
  auto sending = sending_.send(*presenter, endpoints::kLoanCreate.url(), std::move(form), ledger);
  const MoneyRequest::Sent sent = co_await sending;
  if (!self) co_return;
  saving_ = false;
  if (!sent.booked) co_return;
  saved_ = true;
  LoanEntity saved;
  if (sent.answer.object && sent.answer.object->is_object()) saved = LoanEntity::fromJson(*sent.answer.object);
  saved.cdate = Clock::now().toMSecsSinceEpoch();
  auto finishing = finish(std::move(saved));
  co_await finishing;
}

QCoro::Task<> LoanEditPage::finish(LoanEntity saved) {
  auto tip = pageTip(this, QStringLiteral("添加成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

void LoanEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  // Neither the employee nor the accountant deletes an advance, whatever their rights.
  if (GlobalInfo::role == RoleEnum::EMPLOYEE || GlobalInfo::role == RoleEnum::ACCOUNTING) {
    Toast::show(QStringLiteral("无此权限"));
    return;
  }
  if (!mayKeepLoans()) return;
  BaseUpdateChangeState<LoanEntity>::onTapDeleteWithCallback(id, std::move(callback));
}

}  // namespace tallora
