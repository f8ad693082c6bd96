#include "core/entity/zelto/customer_grade_entity.h"

#include <QStringList>

#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(CustomerGradeEntity,
  c.field("item", &CustomerGradeEntity::item)
   .field("description", &CustomerGradeEntity::description)
   .field("id", &CustomerGradeEntity::id)
   .field("name", &CustomerGradeEntity::name)
   .field("remark", &CustomerGradeEntity::remark)
   .field("readonly", &CustomerGradeEntity::readonly)
   .field("cardType", &CustomerGradeEntity::cardType)
   .field("termType", &CustomerGradeEntity::termType)
   .field("term", &CustomerGradeEntity::term)
   .field("rechargeable", &CustomerGradeEntity::rechargeable)
   .field("pointable", &CustomerGradeEntity::pointable)
   .field("fee", &CustomerGradeEntity::fee)
   .field("sourceType", &CustomerGradeEntity::sourceType)
   .fen("onceCardCommission", &CustomerGradeEntity::onceCardCommission)
   .field("onceCardInfos", &CustomerGradeEntity::onceCardInfos)
   .field("lv", &CustomerGradeEntity::lv)
   .custom("nonVipPrices",
       [](CustomerGradeEntity& g, const Json& v) {
         if (v.is_null()) return;
         if (!v.is_array()) throw JsonTypeError("list expected for nonVipPrices");
         QList<Money> prices;
         for (const auto& el : v)
           prices.push_back(el.is_number() ? Money::fromJson(el, "nonVipPrices").value_or(Money()) : Money());
         g.nonVipPrices = prices;
       },
       [](const CustomerGradeEntity& g) { return toJsonValue(g.nonVipPrices); })
   .field("ddate", &CustomerGradeEntity::ddate)
   .field("dop", &CustomerGradeEntity::dop)
   .field("minChargeMoney", &CustomerGradeEntity::minChargeMoney)
   .field("allowDemotion", &CustomerGradeEntity::allowDemotion)
   .field("benefit", &CustomerGradeEntity::benefit)
   .field("onceCardRepeatBuy", &CustomerGradeEntity::onceCardRepeatBuy)
   .field("discountRate", &CustomerGradeEntity::discountRate)
   .field("timeCardServices", &CustomerGradeEntity::timeCardServices)
   .field("oncePerDay", &CustomerGradeEntity::oncePerDay);
)

std::optional<QList<qint64>> CustomerGradeEntity::findTimeCardSupportServiceIds() const {
  if (!timeCardServices) return std::nullopt;
  QList<qint64> ids;
  for (const QString& piece : timeCardServices->split(QLatin1Char(',')))
    ids.push_back(piece.trimmed().toLongLong());  // an empty or unreadable piece reads 0
  return ids;
}

QString CustomerGradeEntity::findTimeCardSupportServiceNames() const {
  const auto ids = findTimeCardSupportServiceIds();
  if (!ids) return {};
  QStringList names;
  for (qint64 id : *ids) names.push_back(RecordContext::instance().findServiceNameById(id));
  return names.join(QLatin1Char(','));
}

bool CustomerGradeEntity::timeCardHasService(qint64 serviceId) const {
  const auto ids = findTimeCardSupportServiceIds();
  return ids && ids->contains(serviceId);
}

QList<OnceCardInfoEntity> CustomerGradeEntity::getBoundsCounts() const {
  return OnceCardInfoEntity::findOnceInfos(onceCardInfos);
}

QString CustomerGradeEntity::findWeChatGradeCardTermDescription() const {
  QString out = minChargeMoney && *minChargeMoney < Money()
                    ? QStringLiteral("不参与自动变更规则")
                    : QStringLiteral("最低充值限额：") + doubleEx::toMoney(minChargeMoney);
  out += QStringLiteral("，") +
         (allowDemotion.value_or(false) ? QStringLiteral("允许降级") : QStringLiteral("禁止降级")) +
         QStringLiteral("；");
  if (remark && !remark->isEmpty()) out += QLatin1Char('\n') + *remark;
  return out;
}

TALLORA_RECORD_CODEC(CustomerPriceEntity,
  c.field("item", &CustomerPriceEntity::item)
   .field("description", &CustomerPriceEntity::description)
   .field("id", &CustomerPriceEntity::id)
   .field("grade", &CustomerPriceEntity::grade)
   .field("service", &CustomerPriceEntity::service)
   .field("price", &CustomerPriceEntity::price)
   .field("points", &CustomerPriceEntity::points);
)

}  // namespace tallora
