/*
 * Works out what a service earns under each assign type and builds the service's list texts. The
 * rules live in one process-wide slot that setCurrentDeduct fills; the three map methods then read
 * it through walk, each passing its own starting value and lookup. The slot has to be filled
 * before the maps are asked for, otherwise they hold starting values alone. The maps are built
 * anew on each call, so they follow the rules in force at that moment.
 */
#include "core/entity/zelto/service_item_entity.h"

#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

namespace {

// A function-local static, built on first use and shared by every service. currentDeduct hands out
// a reference to this same object, so a reference kept by a caller sees later replacements.
std::optional<DeductEntity>& slot() {
  static std::optional<DeductEntity> rules;
  return rules;
}

// The order of the short keys in the maps.
constexpr AssignType kMapOrder[] = {AssignType::QUEUE, AssignType::APPOINT, AssignType::TEMP,
                                    AssignType::CONDITION, AssignType::ADD, AssignType::ADDWORK};

template <class V, class Read>
KeyedMap<V> walk(const std::optional<qint64>& id, V initial, Read read) {
  KeyedMap<V> out;
  // All six keys go in before the early return, so a caller finds each of them even without rules
  // or for a service without an id.
  for (AssignType t : kMapOrder) out.insert(assignShortKey(t), initial);
  const auto& rules = slot();
  if (!rules || !id) return out;
  // The rule tables are looked up by the id's decimal text.
  const QString key = QString::number(*id);
  for (AssignType t : kMapOrder)
    if (auto v = read(*rules, t, key)) out.insert(assignShortKey(t), *v);
  return out;
}

}  // namespace

QString assignShortKey(AssignType type) {
  switch (type) {
    case AssignType::QUEUE: return QStringLiteral("lz");
    case AssignType::APPOINT: return QStringLiteral("dz");
    case AssignType::CONDITION: return QStringLiteral("xz");
    case AssignType::TEMP: return QStringLiteral("bpz");
    case AssignType::ADD: return QStringLiteral("jz");
    case AssignType::ADDWORK: break;
  }
  // Reached by ADDWORK and by a value outside the listed cases.
  return QStringLiteral("jbz");
}

TALLORA_RECORD_CODEC(ServiceItemEntity,
  c.field("id", &ServiceItemEntity::id)
   .field("item", &ServiceItemEntity::item)
   .field("description", &ServiceItemEntity::description)
   .field("name", &ServiceItemEntity::name)
   .field("pinyin", &ServiceItemEntity::pinyin)
   .field("py", &ServiceItemEntity::py)
   .field("hours", &ServiceItemEntity::hours)
   .field("duration", &ServiceItemEntity::duration)
   .field("flag", &ServiceItemEntity::flag)
   .field("turnCount", &ServiceItemEntity::turnCount)
   .field("halfTurnCount", &ServiceItemEntity::halfTurnCount)
   .field("saleDeduct", &ServiceItemEntity::saleDeduct)
   .field("wxprice", &ServiceItemEntity::wxprice)
   .field("priority", &ServiceItemEntity::priority)
   .field("hideInWechat", &ServiceItemEntity::hideInWechat)
   .field("remark", &ServiceItemEntity::remark)
   .field("halfPrice", &ServiceItemEntity::halfPrice)
   .field("checked", &ServiceItemEntity::checked)
   .field("ddate", &ServiceItemEntity::ddate)
   .field("dop", &ServiceItemEntity::dop)
   .field("type", &ServiceItemEntity::type);
)

const std::optional<DeductEntity>& ServiceItemEntity::currentDeduct() { return slot(); }

void ServiceItemEntity::setCurrentDeduct(std::optional<DeductEntity> rules) {
  slot() = std::move(rules);
}

KeyedMap<Money> ServiceItemEntity::perService() const {
  return walk<Money>(id, Money(), [](const DeductEntity& d, AssignType t, const QString& k) {
    const Money* v = d.perServiceFixed(t).find(k);
    return v ? std::optional<Money>(*v) : std::nullopt;
  });
}

KeyedMap<double> ServiceItemEntity::ratioService() const {
  return walk<double>(id, 0.0, [](const DeductEntity& d, AssignType t, const QString& k) {
    const double* v = d.perServiceRatio(t).find(k);
    return v ? std::optional<double>(*v) : std::nullopt;
  });
}

KeyedMap<QString> ServiceItemEntity::rationMoneyService() const {
  // A service without a rule reads "0元"; a pair of value 12 reads "12%" when its ratio flag is
  // true and "12元" when it is false or missing.
  return walk<QString>(id, QStringLiteral("0元"),
                       [](const DeductEntity& d, AssignType t, const QString& k) {
                         const RatioPair* p = d.perServiceRatioPair(t).find(k);
                         if (!p) return std::optional<QString>();
                         // A pair without a value counts as 0, like any missing amount.
                         return std::optional<QString>(
                             doubleEx::toStrWithSuffix(p->value.value_or(0.0)) +
                             (p->ratio.value_or(false) ? QStringLiteral("%") : QStringLiteral("元")));
                       });
}

QString ServiceItemEntity::getDescription() const { return remark.value_or(QString()); }

QString ServiceItemEntity::findEmployeeBindDescription() const {
  return (checked ? QStringLiteral("可做服务，") : QStringLiteral("不可做服务，")) +
         remark.value_or(QString());
}

QString ServiceItemEntity::findStoreDescription() const {
  // Unlike the bind text, an unticked service gets no prefix, just its remark.
  return (checked ? QStringLiteral("本店服务，") : QString()) + remark.value_or(QString());
}

std::optional<HalfPriceInfoEntity> ServiceItemEntity::getHalfPriceData() const {
  // Both a missing and an empty text stop here, so the JSON decoder sees neither.
  if (!halfPrice || halfPrice->isEmpty()) return std::nullopt;
  return StringEx::json2Obj<HalfPriceInfoEntity>(*halfPrice);
}

}  // namespace tallora
