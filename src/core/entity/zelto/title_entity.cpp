/*
 * Converts commission rules between a title's text and DeductEntity, and words one service's rules
 * for display. fromRulesText turns the bare-key text into JSON and runs the DeductEntity codec,
 * whose map decoders throw through refuse; fromRulesText catches that and returns nothing, so one
 * refused map drops the whole rules. The codec loops and the describing functions both reach the
 * maps through the accessors that take an AssignType, so the switch in each accessor decides which
 * member a JSON key and a label belong to.
 */
#include "core/entity/zelto/title_entity.h"

#include <algorithm>

#include "core/entity/zelto/bare_key_json.h"
#include "core/utils/number_ex.h"

namespace tallora {

namespace {

// The families of the rules list their six keys in this order.
struct FamilyKey {
  AssignType type;
  const char* suffix;
};
// Each of the five codec loops walks this table and appends the suffix to its family name:
// "allHourFixedDeduct" with "Cond" gives the key allHourFixedDeductCond, served by
// allHourFixed(CONDITION). A type left out here would be neither read nor written.
constexpr FamilyKey kCodecOrder[] = {
    {AssignType::QUEUE, ""},      {AssignType::APPOINT, "Ex"}, {AssignType::TEMP, "Temp"},
    {AssignType::CONDITION, "Cond"}, {AssignType::ADD, "Add"},  {AssignType::ADDWORK, "AddWork"},
};
// The fixed and ratio descriptions visit the maps in this order ...
constexpr AssignType kDescribeOrder[] = {AssignType::QUEUE, AssignType::APPOINT,
                                         AssignType::CONDITION, AssignType::TEMP,
                                         AssignType::ADD, AssignType::ADDWORK};
// ... and the amount-or-percentage description in this one, so that 加钟 closes its text.
constexpr AssignType kRatioPairDescribeOrder[] = {AssignType::QUEUE, AssignType::APPOINT,
                                                  AssignType::CONDITION, AssignType::TEMP,
                                                  AssignType::ADDWORK, AssignType::ADD};

std::string key(const char* family, const char* suffix) { return std::string(family) + suffix; }

// Throws without exception, and [[noreturn]] lets strictAmount end in this call without returning
// a value.
[[noreturn]] void refuse(const std::string& what) { throw JsonTypeError("commission rules: " + what); }

// A JSON number, or a text that reads as one, as the rules' amounts accept them.
double strictAmount(const Json& v, const std::string& where) {
  if (v.is_number() || v.is_string()) {
    if (auto d = json_detail::toDouble(v, where.c_str())) return *d;
  }
  refuse(where + ": not a number");
}

template <class V>
Json amountMapJson(const KeyedMap<V>& m) {
  // Starting from an object makes an empty map come out as {} rather than null.
  Json o = Json::object();
  for (const auto& [k, v] : m.entries) o[k.toStdString()] = toJsonValue(v);
  return o;
}

// Checks the shape before LadderEntity's own codec runs, so that a null or scalar entry refuses
// the rules instead of passing as an empty ladder.
LadderEntity ladderFrom(const Json& v, const std::string& where) {
  if (!v.is_object()) refuse(where + ": ladder is not a map");
  return LadderEntity::fromJson(v);  // throws for a bad `ladders`
}

// The raw form of the appointment-clock ladder when its lenient conversion gave nothing.
LadderEntity rawLadder(const Json& v) {
  LadderEntity l;
  if (v.is_null()) return l;
  if (!v.is_object()) refuse("allServiceLadderDeductEx: not a map");
  // A flag that is not a boolean is passed over and stays unset, while a `ladders` of the wrong
  // shape still refuses the rules.
  if (auto it = v.find("aggressive"); it != v.end() && it->is_boolean()) l.aggressive = it->get<bool>();
  if (auto it = v.find("minorItemMin"); it != v.end() && it->is_boolean())
    l.minorItemMin = it->get<bool>();
  if (auto it = v.find("ladders"); it != v.end() && !it->is_null()) {
    if (!it->is_object()) refuse("allServiceLadderDeductEx: ladders is not a map");
    l.ladders = *it;
  }
  return l;
}

// Decodes one element of a pooled list. A missing or null serviceId stays unset, but the count has
// to yield a whole number.
ServiceAndCount pooledService(const Json& v) {
  if (!v.is_object()) refuse("pooled service is not a map");
  ServiceAndCount s;
  if (auto it = v.find("serviceId"); it != v.end() && !it->is_null()) {
    if (!it->is_number_integer() && !it->is_number_unsigned()) refuse("serviceId is not an integer");
    s.serviceId = it->get<qint64>();
  }
  const Json count = v.contains("count") ? v.at("count") : Json();
  bool ok = false;
  // Going through the text form lets one parse serve numbers and texts alike; `ok` tells a real 0
  // from a failed parse, which also returns 0.
  const qint64 c = QString::fromStdString(json_detail::textFormStd(count)).trimmed().toLongLong(&ok);
  if (!ok) refuse("count is not an integer");
  s.count = c;
  return s;
}

// Words one service's fixed amounts or percentages, visiting the assign types in kDescribeOrder
// and leaving out those without an entry. With `ratio` false, a QUEUE entry of 8 yuan and an
// ADDWORK entry of 5 give 轮钟8元，加班钟5元.
QString describeAmounts(const DeductEntity& rules, qint64 serviceId, bool ratio) {
  const QString id = QString::number(serviceId);
  const QString unit = ratio ? QStringLiteral("%") : QStringLiteral("元");
  QString out;
  for (AssignType t : kDescribeOrder) {
    std::optional<QString> amount;
    if (ratio) {
      if (const double* v = rules.perServiceRatio(t).find(id)) amount = doubleEx::toStr(*v);
    } else if (const Money* v = rules.perServiceFixed(t).find(id)) {
      amount = doubleEx::toStr(std::optional<Money>(*v));
    }
    // Tests for a missing entry, not for zero: a stored 0 is still worded.
    if (!amount) continue;
    out += deductAssignLabel(t) + *amount + unit;
    // ADDWORK comes last in kDescribeOrder, so it takes no separator; moving it in that table
    // means changing this test too.
    if (t != AssignType::ADDWORK) out += QStringLiteral("，");
  }
  if (!out.isEmpty()) return out;
  // Reached only when no assign type has an entry for the service. These literals repeat the
  // labels in kDescribeOrder and have to be kept in step with it.
  return ratio ? QStringLiteral("轮钟0%，点钟0%，选钟0%，不排钟0%，加钟0%，加班钟0%")
               : QStringLiteral("轮钟0元，点钟0元，选钟0元，不排钟0元，加钟0元，加班钟0元");
}

}  // namespace

// ADDWORK gets its wording here instead of its enum title; the describing functions take their
// labels from this function so that they agree.
QString deductAssignLabel(AssignType type) {
  return type == AssignType::ADDWORK ? QStringLiteral("加班钟") : enumTitle(type);
}

TALLORA_RECORD_CODEC(LadderEntity,
  c.field("aggressive", &LadderEntity::aggressive)
   .custom("ladders",
       [](LadderEntity& l, const Json& v) {
         // Null leaves the member as it is, which on a fresh record means nothing; the writer
         // below gives null for nothing, so the two match.
         if (v.is_null()) return;
         if (!v.is_object()) throw JsonTypeError("ladders is not a map");
         // An empty map is not stored, so a ladder decoded here either has at least one step or
         // has no `ladders`.
         if (!v.empty()) l.ladders = v;
       },
       [](const LadderEntity& l) { return l.ladders ? *l.ladders : Json(nullptr); })
   .field("minorItemMin", &LadderEntity::minorItemMin);
)

TALLORA_RECORD_CODEC(RatioPair,
  c.field("ratio", &RatioPair::ratio)
   .field("value", &RatioPair::value);
)

TALLORA_RECORD_CODEC(ServiceAndCount,
  c.field("serviceId", &ServiceAndCount::serviceId)
   .field("count", &ServiceAndCount::count);
)

const DeductEntity::MoneyMap& DeductEntity::perServiceFixed(AssignType t) const {
  // Casting const away is sound because the non-const overload only selects a member and writes
  // nothing. The const accessors below rely on the same, so the selecting switches must stay free
  // of side effects.
  return const_cast<DeductEntity*>(this)->perServiceFixed(t);
}
const DeductEntity::AmountMap& DeductEntity::perServiceRatio(AssignType t) const {
  return const_cast<DeductEntity*>(this)->perServiceRatio(t);
}
const DeductEntity::RatioPairMap& DeductEntity::perServiceRatioPair(AssignType t) const {
  return const_cast<DeductEntity*>(this)->perServiceRatioPair(t);
}

const std::optional<Money>& DeductEntity::allHourFixed(AssignType t) const {
  return const_cast<DeductEntity*>(this)->allHourFixed(t);
}
const std::optional<double>& DeductEntity::allPriceRatio(AssignType t) const {
  return const_cast<DeductEntity*>(this)->allPriceRatio(t);
}

// Selects the member for one assign type and returns a reference, so the codec can assign through
// it. ADDWORK leaves the switch and is returned after it, which gives every path a result; a new
// AssignType without its own case would also land on the ADDWORK member. The four accessors that
// follow work the same way.
std::optional<Money>& DeductEntity::allHourFixed(AssignType t) {
  switch (t) {
    case AssignType::QUEUE: return allHourFixedDeduct;
    case AssignType::APPOINT: return allHourFixedDeductEx;
    case AssignType::CONDITION: return allHourFixedDeductCond;
    case AssignType::TEMP: return allHourFixedDeductTemp;
    case AssignType::ADD: return allHourFixedDeductAdd;
    case AssignType::ADDWORK: break;
  }
  return allHourFixedDeductAddWork;
}

std::optional<double>& DeductEntity::allPriceRatio(AssignType t) {
  switch (t) {
    case AssignType::QUEUE: return allPriceRatioDeduct;
    case AssignType::APPOINT: return allPriceRatioDeductEx;
    case AssignType::CONDITION: return allPriceRatioDeductCond;
    case AssignType::TEMP: return allPriceRatioDeductTemp;
    case AssignType::ADD: return allPriceRatioDeductAdd;
    case AssignType::ADDWORK: break;
  }
  return allPriceRatioDeductAddWork;
}

DeductEntity::MoneyMap& DeductEntity::perServiceFixed(AssignType t) {
  switch (t) {
    case AssignType::QUEUE: return perServiceFixedDeduct;
    case AssignType::APPOINT: return perServiceFixedDeductEx;
    case AssignType::CONDITION: return perServiceFixedDeductCond;
    case AssignType::TEMP: return perServiceFixedDeductTemp;
    case AssignType::ADD: return perServiceFixedDeductAdd;
    case AssignType::ADDWORK: break;
  }
  return perServiceFixedDeductAddWork;
}

DeductEntity::AmountMap& DeductEntity::perServiceRatio(AssignType t) {
  switch (t) {
    case AssignType::QUEUE: return perServiceRatioDeduct;
    case AssignType::APPOINT: return perServiceRatioDeductEx;
    case AssignType::CONDITION: return perServiceRatioDeductCond;
    case AssignType::TEMP: return perServiceRatioDeductTemp;
    case AssignType::ADD: return perServiceRatioDeductAdd;
    case AssignType::ADDWORK: break;
  }
  return perServiceRatioDeductAddWork;
}

DeductEntity::RatioPairMap& DeductEntity::perServiceRatioPair(AssignType t) {
  switch (t) {
    case AssignType::QUEUE: return perServiceRatioPairDeduct;
    case AssignType::APPOINT: return perServiceRatioPairDeductEx;
    case AssignType::CONDITION: return perServiceRatioPairDeductCond;
    case AssignType::TEMP: return perServiceRatioPairDeductTemp;
    case AssignType::ADD: return perServiceRatioPairDeductAdd;
    case AssignType::ADDWORK: break;
  }
  return perServiceRatioPairDeductAddWork;
}

// Decodes a map from service id to number. Null gives an empty map, but a null inside the map is
// refused by strictAmount.
DeductEntity::AmountMap DeductEntity::getData(const Json& map) {
  AmountMap out;
  if (map.is_null()) return out;
  if (!map.is_object()) refuse("amount map is not a map");
  for (auto it = map.begin(); it != map.end(); ++it)
    out.insert(toQString(it.key()), strictAmount(it.value(), it.key()));
  return out;
}

// Goes through getData so that money and percentages accept and refuse the same input, then turns
// each figure from yuan into Money.
DeductEntity::MoneyMap DeductEntity::getMoneyData(const Json& map) {
  MoneyMap out;
  for (const auto& [k, v] : getData(map).entries) out.insert(k, Money::fromYuan(v));
  return out;
}

DeductEntity::RatioPairMap DeductEntity::getRationData(const Json& map) {
  RatioPairMap out;
  if (map.is_null()) return out;
  if (!map.is_object()) refuse("ratio-pair map is not a map");
  for (auto it = map.begin(); it != map.end(); ++it) {
    const Json& v = it.value();
    if (!v.is_object()) refuse("ratio pair is not a map");
    RatioPair p;
    // A missing or null `ratio` stays unset, and the description then reads the value as yuan. Any
    // other non-boolean refuses the whole map.
    if (auto r = v.find("ratio"); r != v.end() && !r->is_null()) {
      if (!r->is_boolean()) refuse("ratio is not a truth value");
      p.ratio = r->get<bool>();
    }
    if (auto val = v.find("value"); val != v.end()) p.value = convert<double>(*val, "value");
    out.insert(toQString(it.key()), p);
  }
  return out;
}

KeyedMap<LadderEntity> DeductEntity::getPerLadderData(const Json& map) {
  KeyedMap<LadderEntity> out;
  if (map.is_null()) return out;
  if (!map.is_object()) refuse("ladder map is not a map");
  for (auto it = map.begin(); it != map.end(); ++it)
    out.insert(toQString(it.key()), ladderFrom(it.value(), it.key()));
  return out;
}

TALLORA_RECORD_CODEC(DeductEntity,
  c.custom("type",
      [](DeductEntity& d, const Json& v) {
        // A type that is not a string becomes nothing and does not refuse the rest of the rules.
        d.type = v.is_string() ? enumByName<DeductType>(v.get_ref<const std::string&>())
                               : std::nullopt;
      },
      [](const DeductEntity& d) { return toJsonValue(d.type); });
  c.custom("perServiceLadderDeduct",
      [](DeductEntity& d, const Json& v) { d.perServiceLadderDeduct = DeductEntity::getPerLadderData(v); },
      [](const DeductEntity& d) {
        Json o = Json::object();
        for (const auto& [k, l] : d.perServiceLadderDeduct.entries) o[k.toStdString()] = l.toJson();
        return o;
      });
  c.custom("allHourLadderDeduct",
      [](DeductEntity& d, const Json& v) {
        // Cleared first, so that input which converts to nothing does not leave an earlier ladder
        // in place.
        d.allHourLadderDeduct = std::nullopt;
        if (auto l = convert<LadderEntity>(v, "allHourLadderDeduct")) d.allHourLadderDeduct = *l;
      },
      [](const DeductEntity& d) { return toJsonValue(d.allHourLadderDeduct); });
  c.custom("allServiceLadderDeductEx",
      [](DeductEntity& d, const Json& v) {
        // This ladder is a plain member, not an optional, so it needs a value either way: the
        // converted one, or what rawLadder can pick out. rawLadder may still throw.
        if (auto l = convert<LadderEntity>(v, "allServiceLadderDeductEx")) d.allServiceLadderDeductEx = *l;
        else d.allServiceLadderDeductEx = rawLadder(v);
      },
      [](const DeductEntity& d) { return d.allServiceLadderDeductEx.toJson(); });
  c.field("ladderExEnable", &DeductEntity::ladderExEnable)
   .field("minorItemMin", &DeductEntity::minorItemMin);
  for (const auto& f : kCodecOrder) {
    // Captured by copy, because this local ends with the loop pass while the handlers are handed
    // to the codec.
    const AssignType t = f.type;
    c.custom(key("perServiceFixedDeduct", f.suffix).c_str(),
        [t](DeductEntity& d, const Json& v) { d.perServiceFixed(t) = DeductEntity::getMoneyData(v); },
        [t](const DeductEntity& d) { return amountMapJson(d.perServiceFixed(t)); });
  }
  for (const auto& f : kCodecOrder) {
    const AssignType t = f.type;
    c.custom(key("perServiceRatioDeduct", f.suffix).c_str(),
        [t](DeductEntity& d, const Json& v) { d.perServiceRatio(t) = DeductEntity::getData(v); },
        [t](const DeductEntity& d) { return amountMapJson(d.perServiceRatio(t)); });
  }
  for (const auto& f : kCodecOrder) {
    const AssignType t = f.type;
    // The reading handler keeps its own copy of the key, so the pointer it passes on for messages
    // stays valid after this pass.
    const std::string k = key("allHourFixedDeduct", f.suffix);
    c.custom(
        k.c_str(),
        [t, k](DeductEntity& d, const Json& v) { codec_detail::assignConverted(d.allHourFixed(t), v, k.c_str()); },
        [t](const DeductEntity& d) { return toJsonValue(d.allHourFixed(t)); });
  }
  for (const auto& f : kCodecOrder) {
    const AssignType t = f.type;
    const std::string k = key("allPriceRatioDeduct", f.suffix);
    c.custom(
        k.c_str(),
        [t, k](DeductEntity& d, const Json& v) { codec_detail::assignConverted(d.allPriceRatio(t), v, k.c_str()); },
        [t](const DeductEntity& d) { return toJsonValue(d.allPriceRatio(t)); });
  }
  for (const auto& f : kCodecOrder) {
    const AssignType t = f.type;
    c.custom(key("perServiceRatioPairDeduct", f.suffix).c_str(),
        [t](DeductEntity& d, const Json& v) { d.perServiceRatioPair(t) = DeductEntity::getRationData(v); },
        [t](const DeductEntity& d) {
          Json o = Json::object();
          for (const auto& [k, p] : d.perServiceRatioPair(t).entries) o[k.toStdString()] = p.toJson();
          return o;
        });
  }
  c.field("ratioOnRealPay", &DeductEntity::ratioOnRealPay)
   .field("ratioOnRealMoney", &DeductEntity::ratioOnRealMoney)
   .field("ratioOnRealPayEx", &DeductEntity::ratioOnRealPayEx);
  c.custom("perServiceLadderDeductServiceGroup2",
      [](DeductEntity& d, const Json& v) {
        // Null leaves the groups unset, which the writer gives back as null; an empty map is kept
        // and written as {}.
        if (v.is_null()) return;
        if (!v.is_object()) refuse("pooled services are not a map");
        KeyedMap<QList<ServiceAndCount>> groups;
        for (auto it = v.begin(); it != v.end(); ++it) {
          if (!it.value().is_array()) refuse("pooled services of a service are not a list");
          QList<ServiceAndCount> list;
          for (const auto& el : it.value()) list.push_back(pooledService(el));
          groups.insert(toQString(it.key()), list);
        }
        // Assigned only once every list has decoded, so a refusal halfway leaves the member
        // untouched.
        d.perServiceLadderDeductServiceGroup2 = groups;
      },
      [](const DeductEntity& d) {
        if (!d.perServiceLadderDeductServiceGroup2) return Json(nullptr);
        Json o = Json::object();
        for (const auto& [k, list] : d.perServiceLadderDeductServiceGroup2->entries)
          o[k.toStdString()] = toJsonValue(list);
        return o;
      });
  // The older form is only carried: a decoded text never fills it.
  c.custom("perServiceLadderDeductServiceGroup", [](DeductEntity&, const Json&) {},
      [](const DeductEntity& d) {
        if (!d.perServiceLadderDeductServiceGroup) return Json(nullptr);
        Json o = Json::object();
        for (const auto& [k, list] : d.perServiceLadderDeductServiceGroup->entries)
          o[k.toStdString()] = toJsonValue(list);
        return o;
      });
  c.field("ready", &DeductEntity::ready);
)

std::optional<DeductEntity> DeductEntity::fromRulesText(const std::optional<QString>& data) {
  if (!data) return std::nullopt;
  const auto j = readBareIntKeys(*data);
  // Text that is not JSON, or is JSON but not an object, ends here without the log entry that a
  // decoding failure gets below.
  if (!j || !j->is_object()) return std::nullopt;
  try {
    return DeductEntity::fromJson(*j);
  } catch (const std::exception& e) {
    json_detail::logFailure("DeductEntity", "data", e.what());
    return std::nullopt;
  }
}

// The counterpart of fromRulesText: all-digit keys such as service ids lose their quotes, so the
// result has to be read back through readBareIntKeys and not as ordinary JSON.
QString DeductEntity::toRulesText() const { return writeBareIntKeys(toJson()); }

QString DeductEntity::getObjectEntityDescription(const DeductEntity& rules, qint64 serviceId) {
  return describeAmounts(rules, serviceId, false);
}

QString DeductEntity::getRatioDeductServiceObjectEntityDescription(const DeductEntity& rules,
                                                                   qint64 serviceId) {
  return describeAmounts(rules, serviceId, true);
}

// Each pair carries its own unit, so one text can mix both: 12.5 with `ratio` true ends in %, the
// same value without it in 元. A service with no pairs gives an empty text, unlike the fixed and
// ratio descriptions, which fall back to zeros.
QString DeductEntity::getObjectEntityRationDescription(const DeductEntity& rules, qint64 serviceId) {
  const QString id = QString::number(serviceId);
  QString out;
  for (AssignType t : kRatioPairDescribeOrder) {
    const RatioPair* p = rules.perServiceRatioPair(t).find(id);
    if (!p) continue;
    // A pair without a value counts as 0, like every missing amount in a text.
    out += deductAssignLabel(t) + doubleEx::toStr(p->value.value_or(0.0)) +
           (p->ratio.value_or(false) ? QStringLiteral("%") : QStringLiteral("元"));
    // ADD closes kRatioPairDescribeOrder, hence no separator after it.
    if (t != AssignType::ADD) out += QStringLiteral("，");
  }
  return out;
}

// Words a service's ladder as ranges. Steps 0, 10 and 20 with 5, 8 and 10 yuan give
// 0~10提成5元，10~20提成8元，20以上提成10元. Null rules, a service without a ladder and a ladder without a
// usable step all give the base text.
QString DeductEntity::showLadderDeductPerServiceObjectEntityDescription(const DeductEntity* rules,
                                                                        qint64 serviceId) {
  const QString base = QStringLiteral("基本提成0元");
  if (!rules) return base;
  const LadderEntity* ladder = rules->perServiceLadderDeduct.find(QString::number(serviceId));
  if (!ladder || !ladder->ladders || !ladder->ladders->is_object()) return base;
  QList<QPair<qint64, Money>> steps;
  for (auto it = ladder->ladders->begin(); it != ladder->ladders->end(); ++it) {
    bool ok = false;
    const qint64 threshold = toQString(it.key()).trimmed().toLongLong(&ok);
    if (!ok) continue;  // thresholds come from a numeric input; anything else is no step
    // An amount that cannot be read becomes a default Money, so the step still bounds its
    // neighbours' ranges.
    steps.push_back({threshold, Money::fromJson(it.value()).value_or(Money())});
  }
  // The keys are texts, in which "10" sorts before "5", so the steps are ordered by number before
  // each one takes its upper bound from the next. Keys with equal numbers, such as "5" and "05",
  // keep their JSON order.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QString out;
  // A lone step is worded as a flat amount per clock, and its threshold does not appear.
  if (steps.size() == 1) {
    out = QStringLiteral("每个钟提成") + doubleEx::toMoney(steps[0].second);
  } else if (steps.size() > 1) {
    // Stops one short of the end because each range reads step i + 1; the last step has no upper
    // bound and is added after the loop.
    for (qsizetype i = 0; i + 1 < steps.size(); ++i)
      out += QString::number(steps[i].first) + QStringLiteral("~") +
             QString::number(steps[i + 1].first) + QStringLiteral("提成") +
             doubleEx::toMoney(steps[i].second) + QStringLiteral("，");
    out += QString::number(steps.last().first) + QStringLiteral("以上提成") +
           doubleEx::toMoney(steps.last().second);
  }
  return out.isEmpty() ? base : out;
}

// `data` is handled as plain text here, so decoding a title does not check its rules. Edits to
// deductEntity reach the JSON only after toRulesText has been stored back into `data`.
TALLORA_RECORD_CODEC(TitleEntity,
  c.field("id", &TitleEntity::id)
   .field("item", &TitleEntity::item)
   .field("description", &TitleEntity::description)
   .field("name", &TitleEntity::name)
   .field("deduct", &TitleEntity::deduct)
   .field("storeId", &TitleEntity::storeId)
   .field("salary", &TitleEntity::salary)
   .field("accumulation", &TitleEntity::accumulation)
   .field("data", &TitleEntity::data)
   .field("vs", &TitleEntity::vs)
   .field("ddate", &TitleEntity::ddate)
   .field("dop", &TitleEntity::dop);
)

}  // namespace tallora
