/*
 * Maps one salary payment between its wire keys and the record, and builds its title and
 * description texts. Both texts are put together from the fields at each call, and the store and
 * payment names are looked up in the `RecordContext` by id, so the wording follows what the
 * session holds at that moment.
 */
#include "core/entity/zelto/employee_pay_roll_entity.h"

#include "core/entity/zelto/record_context.h"
#include "core/utils/number_ex.h"

namespace tallora {

using P = EmployeePayRollEntity;

TALLORA_RECORD_CODEC(EmployeePayRollEntity,
  c.field("cdate", &P::cdate)
   .fen("money", &P::money)
   .field("remark", &P::remark)
   .field("month", &P::month)
   .field("createTime", &P::createTime)
   .field("paymentId", &P::paymentId)
   .field("paymentName", &P::paymentName)
   .field("id", &P::id)
   .field("storeId", &P::storeId)
   .field("item", &P::item)
   .field("description", &P::description)
   .field("employeeId", &P::employeeId)
   .field("employeeName", &P::employeeName)
   .field("employee", &P::employee);
)

QString EmployeePayRollEntity::getItem() const {
  // A record without an amount reads as 0 yuan.
  const Money m = money.value_or(Money());
  // An amount out of range shows its fixed text alone; 元 belongs only to the formatted number.
  return employeeName.value_or(QString()) + QStringLiteral("，发放金额：") +
         (m.isOutOfRange() ? Money::outOfRangeText() : intEx::toStrWithDigits(m.fen(), 2) + QStringLiteral("元"));
}

QString EmployeePayRollEntity::getDescription() const {
  const QString form = QStringLiteral("yyyy年MM月dd日 HH:mm:ss");
  const QString store = RecordContext::instance().findStoreNameById(storeId.value_or(0));
  // The store name brings its own comma, so without a known store the text begins directly with
  // the payment name.
  return (store.isEmpty() ? QString() : store + QStringLiteral("，")) +
         RecordContext::instance().findPaymentName(paymentId.value_or(0)).value_or(QString()) +
         QStringLiteral("，发放月份：") + intEx::toDateTimeStrWithYM(month.value_or(0)) +
         QStringLiteral("，支出时间：") + intEx::toTime(cdate.value_or(0), form) +
         QStringLiteral("，记录创建时间：") + intEx::toTime(createTime.value_or(0), form);
}

}  // namespace tallora
