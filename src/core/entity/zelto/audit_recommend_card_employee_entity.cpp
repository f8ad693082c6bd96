#include "core/entity/zelto/audit_recommend_card_employee_entity.h"

#include "core/entity/zelto/display_mask.h"
#include "core/utils/number_ex.h"

namespace tallora {

using ARCE = AuditRecommendCardEmployeeEntity;

TALLORA_RECORD_CODEC(AuditRecommendCardEmployeeEntity,
  c.field("shopName", &ARCE::shopName)
   .field("month", &ARCE::month)
   .field("employeeId", &ARCE::employeeId)
   .field("refId", &ARCE::refId)
   .field("name", &ARCE::name)
   .field("cardDeductSalary", &ARCE::cardDeductSalary)
   .field("cardDeductCount", &ARCE::cardDeductCount)
   .field("cardDeductMoney", &ARCE::cardDeductMoney)
   .field("chargeDeductSalary", &ARCE::chargeDeductSalary)
   .field("chargeDeductCount", &ARCE::chargeDeductCount)
   .field("chargeDeductMoney", &ARCE::chargeDeductMoney)
   .field("startDate", &ARCE::startDate)
   .field("endDate", &ARCE::endDate)
   .field("cdate", &ARCE::cdate)
   .field("id", &ARCE::id)
   .field("storeId", &ARCE::storeId)
   .field("item", &ARCE::item)
   .field("description", &ARCE::description);
)

namespace {

Money arceAmount(const std::optional<Money>& v) { return v.value_or(Money()); }
QString arceMoney(Money v) { return doubleEx::toMoney(std::optional<Money>(v)); }
// "2次100元，提成12.5元"; the commission only for those who may see commissions.
QString arceLine(qint64 count, Money money, Money salary) {
  QString out = QString::number(count) + QStringLiteral("次") + arceMoney(money);
  if (DisplayMask::commissionVisible()) out += QStringLiteral("，提成") + arceMoney(salary);
  return out;
}

}  // namespace

QString ARCE::crossStoreMark() const {
  const qint64 ref = refId.value_or(0);
  return ref >= 1 && ref != employeeId.value_or(0) ? QStringLiteral("（跨店员工）") : QString();
}

QString ARCE::getMoney() const { return arceMoney(totalSalary()); }

qint64 ARCE::totalCount() const { return cardDeductCount.value_or(0) + chargeDeductCount.value_or(0); }

Money ARCE::totalMoney() const { return arceAmount(cardDeductMoney) + arceAmount(chargeDeductMoney); }

Money ARCE::totalSalary() const { return arceAmount(cardDeductSalary) + arceAmount(chargeDeductSalary); }

bool ARCE::hasReferrals() const { return cardDeductCount.value_or(0) > 0 || chargeDeductCount.value_or(0) > 0; }

QString ARCE::getItem() const {
  QString out = name.value_or(QString()) + crossStoreMark();
  if (DisplayMask::commissionVisible()) out += QStringLiteral("，提成：") + getMoney();
  return out;
}

QString ARCE::getDescription() const {
  QString out;
  if (DisplayMask::commissionVisible())
    out = QStringLiteral("办卡提成：") + arceMoney(arceAmount(cardDeductSalary)) + QStringLiteral("，充值提成：") +
          arceMoney(arceAmount(chargeDeductSalary)) + QStringLiteral("，\n");
  out += QStringLiteral("累计推荐办卡：") +
                QString::number(cardDeductCount.value_or(0)) + QStringLiteral("次") +
                arceMoney(arceAmount(cardDeductMoney)) + QStringLiteral("，累计推荐充值：") +
                QString::number(chargeDeductCount.value_or(0)) + QStringLiteral("次") +
                arceMoney(arceAmount(chargeDeductMoney)) + QStringLiteral("，\n总计推荐：") + totalReferText();
  if (!shopName.value_or(QString()).isEmpty()) out += QStringLiteral("，\n") + *shopName;
  return out;
}

QString ARCE::cardReferText() const {
  return arceLine(cardDeductCount.value_or(0), arceAmount(cardDeductMoney), arceAmount(cardDeductSalary));
}

QString ARCE::chargeReferText() const {
  return arceLine(chargeDeductCount.value_or(0), arceAmount(chargeDeductMoney), arceAmount(chargeDeductSalary));
}

QString ARCE::totalReferText() const { return arceLine(totalCount(), totalMoney(), totalSalary()); }

}  // namespace tallora
