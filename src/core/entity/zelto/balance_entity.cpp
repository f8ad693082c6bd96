#include "core/entity/zelto/balance_entity.h"

#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

using BI = BalanceItemEntity;
using BE = BalanceEntity;
using BS = BalanceSummaryEntity;
using BSI = BalanceSummaryBalanceItem;

TALLORA_RECORD_CODEC(BalanceItemEntity,
  c.field("item", &BI::item)
   .field("description", &BI::description)
   .field("id", &BI::id)
   .field("storeId", &BI::storeId)
   .field("name", &BI::name)
   .field("remark", &BI::remark)
   .field("money", &BI::money)
   .field("type", &BI::type);
)

TALLORA_RECORD_CODEC(BalanceEntity,
  c.field("balanceItem", &BE::balanceItem)
   .field("cdate", &BE::cdate)
   .field("description", &BE::description)
   .field("id", &BE::id)
   .field("item", &BE::item)
   .field("mdate", &BE::mdate)
   .field("money", &BE::money)
   .field("operator", &BE::operator_)
   .field("paymentId", &BE::paymentId)
   .field("remark", &BE::remark)
   .field("storeId", &BE::storeId)
   .field("viewMode", &BE::viewMode);
)

TALLORA_RECORD_CODEC(BalanceSummaryBalanceItem,
  c.field("id", &BSI::id)
   .field("storeId", &BSI::storeId)
   .field("name", &BSI::name)
   .field("remark", &BSI::remark)
   .field("type", &BSI::type);
)

TALLORA_RECORD_CODEC(BalanceSummaryEntity,
  c.field("item", &BS::item)
   .field("id", &BS::id)
   .field("storeId", &BS::storeId)
   .field("balanceItem", &BS::balanceItem)
   .field("type", &BS::type)
   .field("money", &BS::money)
   .field("paymentId", &BS::paymentId)
   .field("index", &BS::index)
   .field("criteria", &BS::criteria);
)

namespace {

QString typeTitle(const std::optional<BalanceType>& t) { return t ? enumTitle(*t) : QString(); }

}  // namespace

QString BalanceItemEntity::getDescription() const {
  QString out = typeTitle(type);
  if (remark && !remark->isEmpty()) out += QStringLiteral("，") + *remark;
  return out;
}

QString BalanceEntity::payName() const {
  const auto payment = RecordContext::instance().findPayment(paymentId.value_or(0));
  return payment ? payment->name.value_or(QString()) : QString();
}

QString BalanceEntity::getItem() const {
  std::optional<QString> amount;
  if (balanceItem && balanceItem->type == BalanceType::RECEIPT)
    amount = QStringLiteral("收入") + doubleEx::toMoney(money);
  else if (balanceItem && balanceItem->type == BalanceType::EXPENSE)
    amount = QStringLiteral("支出") + doubleEx::toMoney(money);
  QString out = StringEx::toStrWithComma(balanceItem ? balanceItem->item : std::nullopt) +
                StringEx::toStrWithComma(amount) + StringEx::toStrWithComma(payName());
  out.chop(1);
  return out;
}

QString BalanceEntity::getDescription() const {
  QString out = operator_ ? RecordContext::instance().findStoreNameById(operator_->storeId.value_or(0))
                          : QString();
  out += QStringLiteral("，\n") +
         intEx::toTime(cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm"));
  if (remark && !remark->isEmpty()) out += QStringLiteral("，\n") + *remark;
  return out;
}

QString BalanceSummaryEntity::getItem() const {
  const QString m = doubleEx::toMoney(money);
  const bool total = index == 0;
  const std::optional<QString> itemName = balanceItem ? balanceItem->name : std::nullopt;
  if (type == QStringLiteral("RECEIPT"))
    return total ? QString(QStringLiteral("总收入，") + m)
                 : QString(StringEx::toStrWithComma(itemName) + QStringLiteral("收入") + m);
  if (type == QStringLiteral("EXPENSE"))
    return total ? QString(QStringLiteral("总支出，") + m)
                 : QString(StringEx::toStrWithComma(itemName) + QStringLiteral("支出") + m);
  return {};
}

}  // namespace tallora
