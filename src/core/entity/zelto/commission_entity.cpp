/*
 * Builds the list texts for referral commissions and for the goods-sale summary. A commission row
 * takes most of its wording from the linked SecureLogEntity: member, card number, fees and payment
 * name are read through small helpers that tolerate a missing log or customer. The commission
 * amounts are added only when DisplayMask::commissionVisible() allows it, and that check is
 * repeated in each text that shows them.
 */
#include "core/entity/zelto/commission_entity.h"

#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

using CE = CommissionEntity;
using SC = SellCommisionEntity;

TALLORA_RECORD_CODEC(CommissionEntity,
  c.field("id", &CE::id)
   .field("storeId", &CE::storeId)
   .field("money", &CE::money)
   .field("cdate", &CE::cdate)
   .field("type", &CE::type)
   .field("shopName", &CE::shopName)
   .field("item", &CE::item)
   .field("description", &CE::description)
   .field("secure", &CE::secure)
   .field("expense", &CE::expense)
   .field("refer", &CE::refer)
   .field("console", &CE::console);
)

TALLORA_RECORD_CODEC(SellCommisionEntity,
  c.field("employeeId", &SC::employeeId)
   .field("goodCount", &SC::goodCount)
   .field("commission", &SC::commission)
   .field("ename", &SC::ename)
   .field("sn", &SC::sn);
)

namespace {

using recordText::kComma;

QString moneyText(const std::optional<Money>& v) { return doubleEx::toMoney(v); }
// Takes a member pointer so that one helper serves fee1, fee2 and fee4. Without a linked log it
// returns an empty optional instead of dereferencing the box.
std::optional<Money> fee(const CE& c, std::optional<Money> SecureLogEntity::*f) {
  return c.secure ? (*c.secure).*f : std::nullopt;
}
// Walks from the log to its customer to the name; a gap at any step gives 匿名会员.
QString memberName(const CE& c) {
  if (c.secure && c.secure->customer && !c.secure->customer->name.isEmpty())
    return c.secure->customer->name;
  return QStringLiteral("匿名会员");
}
// The serial goes through DisplayMask::cardNumber before display. Without a customer the result is
// empty, so getItem can append it straight to the name.
QString memberSerial(const CE& c) {
  return c.secure && c.secure->customer ? DisplayMask::cardNumber(c.secure->customer->serial) : QString();
}
QString referName(const CE& c) { return c.refer ? c.refer->name.value_or(QString()) : QString(); }
QString payName(const CE& c) { return c.secure ? c.secure->findPaymentName() : QString(); }
// A record without a store is looked up as store 0, which names no store.
QString storeName(const CE& c) {
  return RecordContext::instance().findStoreNameById(c.storeId.value_or(0));
}
QString commissionTime(const CE& c) { return intEx::toTime(c.cdate.value_or(0)); }

}  // namespace

// fee1 is worded as the recharge, fee4 as the gift and fee2 as the sum paid. getDescription calls
// this only when a log is linked.
QString CommissionEntity::findPayInfo() const {
  return QStringLiteral("充值") + moneyText(fee(*this, &SecureLogEntity::fee1)) + QStringLiteral("，赠送") +
         moneyText(fee(*this, &SecureLogEntity::fee4)) + kComma + StringEx::removeEndSuffix(payName(*this)) +
         QStringLiteral("支付") + moneyText(fee(*this, &SecureLogEntity::fee2));
}

QString CommissionEntity::getItem() const {
  return memberName(*this) + memberSerial(*this) + kComma + (type ? enumTitle(*type) : QString()) +
         QStringLiteral("，推荐员工：") + referName(*this);
}

QString CommissionEntity::getDescription() const {
  QString out;
  if (secure) out += findPayInfo() + QStringLiteral("，\n");
  // The separator and line break belong to the piece, so hiding the commission leaves no blank
  // line.
  if (DisplayMask::commissionVisible()) out += QStringLiteral("推荐提成") + moneyText(money) + QStringLiteral("，\n");
  return out + storeName(*this) + QStringLiteral("，\n") + commissionTime(*this);
}

QString CommissionEntity::getEmpItem() const {
  QString out = memberName(*this);
  // An empty type compares unequal to CARD, so a record without a type gets the recharge wording.
  if (type == CommissionType::CARD) {
    out += QStringLiteral("，创建会员，推荐员工：") + referName(*this);
  } else {
    out += QStringLiteral("，充值金额") + moneyText(fee(*this, &SecureLogEntity::fee1)) +
           QStringLiteral("，赠送金额") + moneyText(fee(*this, &SecureLogEntity::fee4)) + kComma +
           payName(*this) + QStringLiteral("，推荐员工：") + referName(*this);
  }
  if (DisplayMask::commissionVisible()) out += QStringLiteral("，推荐提成") + moneyText(money);
  return out;
}

QString SellCommisionEntity::getItem() const {
  return StringEx::toStrWithComma(ename) + sn.value_or(QString());
}

QString SellCommisionEntity::getDescription() const {
  QString out = QStringLiteral("累积销售商品数量：") + QString::number(goodCount.value_or(0));
  // The line break comes with the amount; with the commission hidden the text stays on one line.
  if (DisplayMask::commissionVisible()) out += QStringLiteral("\n销售提成总额：") + doubleEx::toMoney(commission);
  return out;
}

}  // namespace tallora
