#include "ui/pages/payroll/payroll_cells.h"

#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora::payroll_cells {

namespace {

using recordText::orEmpty;

QString paymentName(const std::optional<qint64>& id) {
  return RecordContext::instance().findPaymentName(id.value_or(0)).value_or(QString());
}

}  // namespace

QList<ListColumn<BalanceItemEntity>> balanceItems() {
  using B = BalanceItemEntity;
  return {
      column<B>("名称", [](const B& b) -> QString { return orEmpty(b.name); }),
      column<B>("类型", [](const B& b) -> QString { return b.type ? enumTitle(*b.type) : QString(); }),
      column<B>("描述", [](const B& b) -> QString { return orEmpty(b.remark); }),
  };
}

QList<ListColumn<BalanceEntity>> balanceEntries() {
  using B = BalanceEntity;
  return {
      column<B>("名称", [](const B& b) -> QString { return b.balanceItem ? orEmpty(b.balanceItem->name) : QString(); }),
      column<B>("类型",
                [](const B& b) -> QString {
                  const bool expense = b.balanceItem && b.balanceItem->type == BalanceType::EXPENSE;
                  return expense ? QStringLiteral("支出") : QStringLiteral("收入");
                }),
      column<B>("金额", [](const B& b) -> QString { return doubleEx::toMoney(b.money); }),
      column<B>("支付方式", [](const B& b) -> QString { return b.payName(); }),
      column<B>("操作员", [](const B& b) -> QString { return b.operator_ ? orEmpty(b.operator_->name) : QString(); }),
      column<B>("日期", [](const B& b) -> QString { return recordText::timeText(b.cdate, recordText::kFullTime); }),
      column<B>("备注", [](const B& b) -> QString { return orEmpty(b.remark); }),
  };
}

QList<ListColumn<LoanEntity>> loans() {
  using L = LoanEntity;
  return {
      column<L>("员工", [](const L& l) -> QString { return l.employee ? orEmpty(l.employee->name) : QString(); }),
      column<L>("预提月份", [](const L& l) -> QString { return l.findDateByMonthText(); }),
      column<L>("预提金额", [](const L& l) -> QString { return doubleEx::toMoney(l.money); }),
      column<L>("支付方式", [](const L& l) -> QString { return paymentName(l.paymentId); }),
      column<L>("记录时间",
                [](const L& l) -> QString { return intEx::toTime(l.cdate.value_or(0), QStringLiteral("yyyy-MM-dd HH:mm")); }),
      column<L>("备注", [](const L& l) -> QString { return orEmpty(l.remark); }),
  };
}

QList<ListColumn<AddMinusItemEntity>> addMinus(bool booked) {
  using A = AddMinusItemEntity;
  const auto amount = [](const A& a) -> QString { return doubleEx::toMoney(a.value.value_or(Money()).abs()); };
  return {
      column<A>("名称", [](const A& a) -> QString { return orEmpty(a.name); }),
      column<A>("类型", [](const A& a) -> QString { return a.kindText(); }),
      column<A>(booked ? "月份" : "日期",
                [](const A& a) -> QString {
                  return a.everyMonth() ? QStringLiteral("每月")
                                        : intEx::toTime(a.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日"));
                }),
      column<A>("金额", [booked, amount](const A& a) -> QString { return booked || a.value ? amount(a) : QStringLiteral("0"); }),
      column<A>("员工姓名",
                [](const A& a) -> QString { return a.employee ? orEmpty(a.employee->name) : QStringLiteral("所有员工"); }),
      column<A>("记录时间",
                [](const A& a) -> QString {
                  return intEx::toTime(a.udate ? *a.udate : a.cdate.value_or(0), recordText::kFullTime);
                }),
      column<A>("备注", [](const A& a) -> QString { return orEmpty(a.remark); }),
  };
}

QList<ListColumn<AuditEmployeeEntity>> salaries() {
  using A = AuditEmployeeEntity;
  const auto amount = [](const char* title, std::optional<Money> A::*field) {
    return column<A>(title, [field](const A& a) -> QString { return doubleEx::toMoney(a.*field); });
  };
  const auto sum = [](const char* title, Money (A::*of)() const) {
    return column<A>(title, [of](const A& a) -> QString { return doubleEx::toMoney(std::optional<Money>((a.*of)())); });
  };
  return {
      column<A>("员工", [](const A& a) -> QString { return a.name ? a.getEmployeeServiceTitle() : QStringLiteral("总计"); }),
      column<A>("门店", [](const A& a) -> QString { return orEmpty(a.shopName); }),
      // A missing month shows nothing.
      column<A>("时间",
                [](const A& a) -> QString {
                  if (!a.month) return {};
                  return QStringLiteral("%1年%2月")
                      .arg(*a.month / 100, 4, 10, QLatin1Char('0'))
                      .arg(*a.month % 100, 2, 10, QLatin1Char('0'));
                }),
      amount("基本工资", &A::baseSalary),
      sum("总提成", &A::findRealDeductSalary),
      amount("加项", &A::addSalary),
      amount("减项", &A::minusSalary),
      sum("当月应发", &A::monthSalary),
      amount("工资预提", &A::loan),
      amount("已发工资", &A::paidSalary),
      sum("待发工资", &A::findSupplySalary),
  };
}

}  // namespace tallora::payroll_cells
