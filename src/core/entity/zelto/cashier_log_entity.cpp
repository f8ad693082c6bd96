#include "core/entity/zelto/cashier_log_entity.h"

#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora {

using CL = CashierLogEntity;

TALLORA_RECORD_CODEC(CashierLogEntity,
  c.field("id", &CL::id)
   .field("storeId", &CL::storeId)
   .field("cash", &CL::cash)
   .field("cash1", &CL::cash1)
   .field("cash2", &CL::cash2)
   .field("action", &CL::action)
   .field("employeeId", &CL::employeeId)
   .field("name", &CL::name)
   .field("remark", &CL::remark)
   .field("cdate", &CL::cdate)
   .field("item", &CL::item)
   .field("description", &CL::description)
   .field("console", &CL::console)
   .field("operator", &CL::operator_);
)

namespace {

using recordText::orEmpty;
QString operatorName(const CL& c) { return c.operator_ ? orEmpty(c.operator_->name) : QString(); }
using recordText::money;
QString logTime(const CL& c) {
  return intEx::toTime(c.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}

}  // namespace

QString CashierLogEntity::getItem() const {
  if (!action || *action == CashierAction::SUBMIT) return {};
  const QString r = remark && !remark->isEmpty() ? QStringLiteral("，备注：") + *remark : QString();
  const QString duty = QStringLiteral("，当班员工：") + operatorName(*this);
  switch (*action) {
    case CashierAction::ONDUTY:
      return QStringLiteral("接班员工：") + orEmpty(name) + duty + QStringLiteral("，当班人员取走金额：") +
             money(cash1) + QStringLiteral("，留给接班人员金额：") + money(cash) +
             QStringLiteral("，接班人员剩余金额：") + money(cash2) + r;
    case CashierAction::TAKE:
      return QStringLiteral("提款员工：") + orEmpty(name) + duty + QStringLiteral("，提款金额：") +
             money(cash) + QStringLiteral("，提款后剩余金额：") + money(cash1) + r;
    case CashierAction::SUPPLY:
      return QStringLiteral("放款员工：") + orEmpty(name) + duty + QStringLiteral("，放款金额：") +
             money(cash) + QStringLiteral("，放款后剩余金额：") + money(cash1) + r;
    case CashierAction::TAKEBY:
      return QStringLiteral("被提款员工：") + orEmpty(name) + duty + QStringLiteral("，提款金额：") +
             money(cash) + QStringLiteral("，提款后剩余金额：") + money(cash2) + r;
    default:
      return {};
  }
}

QString CashierLogEntity::getDescription() const {
  const QString op = operatorName(*this);
  // The device is named when it is known.
  const QString device =
      console && !console->isEmpty() ? QStringLiteral("设备：") + *console + QStringLiteral("，") : QString();
  return QStringLiteral("操作员：") + (op.isEmpty() ? QString() : op + QStringLiteral("，")) +
         QStringLiteral(" ") + device + QStringLiteral(" ") + logTime(*this);
}

}  // namespace tallora
