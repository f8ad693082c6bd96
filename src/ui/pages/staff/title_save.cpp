#include "ui/pages/staff/title_save.h"

#include "core/entity/zelto/bare_key_json.h"

namespace tallora::title_save {

namespace {

// The per-service maps go none, Ex, Temp, Cond, Add, AddWork ...
constexpr std::pair<AssignType, const char*> kMapOrder[] = {
    {AssignType::QUEUE, ""},         {AssignType::APPOINT, "Ex"}, {AssignType::TEMP, "Temp"},
    {AssignType::CONDITION, "Cond"}, {AssignType::ADD, "Add"},    {AssignType::ADDWORK, "AddWork"},
};
// ... and the whole-store amounts none, Add, AddWork, Cond, Ex, Temp.
constexpr std::pair<AssignType, const char*> kAmountOrder[] = {
    {AssignType::QUEUE, ""},         {AssignType::ADD, "Add"},    {AssignType::ADDWORK, "AddWork"},
    {AssignType::CONDITION, "Cond"}, {AssignType::APPOINT, "Ex"}, {AssignType::TEMP, "Temp"},
};

// Builds a std::string first because two char pointers cannot be added; "perServiceFixedDeduct"
// with "Ex" gives "perServiceFixedDeductEx".
std::string key(const char* family, const char* suffix) { return std::string(family) + suffix; }

// Holds the number as floating point even when it is whole, so 30 stays 30.0 and does not become
// an integer.
Json real(double v) { return Json(v); }
Json yuan(const Money& m) { return real(m.toYuan()); }

// A map of the working rules when it has entries, else every store service at 0.0.
template <class V, class Write>
Json perService(const KeyedMap<V>& m, const RulesInput& in, Write write) {
  Json o = Json::object();
  // The zeros replace a wholly empty map only; gaps are not filled. With store services 11 and 12,
  // a map holding just 11 writes 11 alone, while an empty map writes both at 0.0.
  if (!m.isEmpty()) {
    for (const auto& [k, v] : m.entries) o[k.toStdString()] = write(v);
  } else {
    for (qint64 id : in.storeServiceIds) o[std::to_string(id)] = real(0.0);
  }
  return o;
}

Json pairs(const DeductEntity::RatioPairMap& m, const RulesInput& in) {
  Json o = Json::object();
  if (!m.isEmpty()) {
    // An entry without a value is kept with null, which stays distinct from an amount of 0.
    for (const auto& [k, p] : m.entries)
      o[k.toStdString()] = Json{{"ratio", toJsonValue(p.ratio)}, {"value", p.value ? real(*p.value) : Json(nullptr)}};
  } else {
    for (qint64 id : in.storeServiceIds) o[std::to_string(id)] = Json{{"ratio", false}, {"value", 0}};
  }
  return o;
}

// A ladder's steps with their amounts as reals; an empty object when it has none.
Json steps(const LadderEntity& l) {
  Json o = Json::object();
  if (!l.ladders || !l.ladders->is_object()) return o;
  // Integer amounts become reals, 30 to 30.0; a step that is not a number is copied unchanged.
  for (auto it = l.ladders->begin(); it != l.ladders->end(); ++it)
    o[it.key()] = it.value().is_number() ? real(it.value().get<double>()) : it.value();
  return o;
}

Json modeAndSteps(const LadderEntity& l) {
  return Json{{"aggressive", toJsonValue(l.aggressive)}, {"ladders", steps(l)}};
}

// The ladder of a title that has none yet, as a create writes it.
Json newLadder() { return Json{{"ladders", Json::object()}, {"aggressive", false}}; }

// The appointment-clock ladder as its own JSON; a create without one writes the new ladder.
Json appointmentLadder(const DeductEntity& d, bool create) {
  const LadderEntity& l = d.allServiceLadderDeductEx;
  // An unset ladder is null as a whole on an update. One that is set but has no steps object still
  // gets its three keys, with "ladders" null where steps() alone would give an empty object.
  if (l.isUnset()) return create ? newLadder() : Json(nullptr);
  return Json{{"aggressive", toJsonValue(l.aggressive)},
              {"ladders", l.ladders ? steps(l) : Json(nullptr)},
              {"minorItemMin", toJsonValue(l.minorItemMin)}};
}

// Reads the group form without testing it, so callers must check that it is present.
Json groups(const DeductEntity& d) {
  Json o = Json::object();
  for (const auto& [k, list] : d.perServiceLadderDeductServiceGroup2->entries) o[k.toStdString()] = toJsonValue(list);
  return o;
}

Json perServiceLadders(const DeductEntity& d, const RulesInput& in) {
  Json o = Json::object();
  if (!d.perServiceLadderDeduct.isEmpty()) {
    for (const auto& [k, l] : d.perServiceLadderDeduct.entries) o[k.toStdString()] = modeAndSteps(l);
  } else if (in.create) {
    for (qint64 id : in.storeServiceIds)
      o[std::to_string(id)] = Json{{"aggressive", false}, {"ladders", Json::object()}};
  }
  return o;
}

Json allHourLadder(const DeductEntity& d, bool create) {
  if (d.allHourLadderDeduct) return modeAndSteps(*d.allHourLadderDeduct);
  // On an update the missing ladder is still an object, with a null mode and empty steps, unlike
  // the plain null of appointmentLadder.
  return create ? newLadder() : Json{{"aggressive", nullptr}, {"ladders", Json::object()}};
}

// The keys every scheme but the all-hour one ends with, before `type` and `minorItemMin`.
void flags(Json& o, const RulesInput& in) {
  o["ratioOnRealPayEx"] = ratioOnRealPayEx(in);
  o["ratioOnRealPay"] = ratioOnRealPay(in);
  o["ratioOnRealMoney"] = ratioOnRealMoney(in);
}

// The type comes from the input's scheme, not from the rules, and only that scheme's keys are
// written; whatever the rules hold for other schemes is left out.
Json encode(const DeductEntity& d, const RulesInput& in) {
  Json o = Json::object();
  const std::string type(enumName(in.scheme));
  switch (in.scheme) {
    case DeductType::FIXED_DEDUCT_PER_SERVICE:
      for (const auto& [t, suffix] : kMapOrder)
        o[key("perServiceFixedDeduct", suffix)] = perService(d.perServiceFixed(t), in, yuan);
      flags(o, in);
      o["type"] = type;
      o["minorItemMin"] = toJsonValue(d.minorItemMin);
      o["ladderExEnable"] = toJsonValue(d.ladderExEnable);
      o["allServiceLadderDeductEx"] = appointmentLadder(d, in.create);
      break;
    case DeductType::FIXED_DEDUCT_PER_HOUR:
      for (const auto& [t, suffix] : kAmountOrder) {
        const auto& amount = d.allHourFixed(t);
        // A set amount is written as a real in yuan, an unset one as integer 0.
        o[key("allHourFixedDeduct", suffix)] = amount ? yuan(*amount) : Json(0);
      }
      // Taken from the rules themselves, not from the input's debtRule as flags() does; unset
      // counts as false. This scheme writes no ratioOnRealMoney.
      o["ratioOnRealPayEx"] = d.ratioOnRealPayEx.value_or(false);
      o["ratioOnRealPay"] = false;
      // Both branches write the same four keys, in a different order.
      if (in.create) {
        o["type"] = type;
        o["ladderExEnable"] = toJsonValue(d.ladderExEnable);
        o["minorItemMin"] = toJsonValue(d.minorItemMin);
        o["allServiceLadderDeductEx"] = appointmentLadder(d, true);
      } else {
        o["minorItemMin"] = toJsonValue(d.minorItemMin);
        o["ladderExEnable"] = toJsonValue(d.ladderExEnable);
        o["allServiceLadderDeductEx"] = appointmentLadder(d, false);
        o["type"] = type;
      }
      break;
    case DeductType::LADDER_DEDUCT_PER_SERVICE:
      // The older group form is never written: a save drops it.
      if (in.create && d.perServiceLadderDeductServiceGroup2) o["perServiceLadderDeductServiceGroup2"] = groups(d);
      o["perServiceLadderDeduct"] = perServiceLadders(d, in);
      // A group form in the rules goes ahead of the ladders on a create and after them on an
      // update.
      if (!in.create && d.perServiceLadderDeductServiceGroup2) o["perServiceLadderDeductServiceGroup2"] = groups(d);
      flags(o, in);
      o["type"] = type;
      o["minorItemMin"] = toJsonValue(d.minorItemMin);
      break;
    case DeductType::LADDER_DEDUCT_FOR_HOURS:
      o["ladderExEnable"] = toJsonValue(d.ladderExEnable);
      // The two ladders swap places between create and update, as do the last two keys below.
      if (in.create) {
        o["allHourLadderDeduct"] = allHourLadder(d, true);
        o["allServiceLadderDeductEx"] = appointmentLadder(d, true);
      } else {
        o["allServiceLadderDeductEx"] = appointmentLadder(d, false);
        o["allHourLadderDeduct"] = allHourLadder(d, false);
      }
      flags(o, in);
      if (in.create) {
        o["type"] = type;
        o["minorItemMin"] = toJsonValue(d.minorItemMin);
      } else {
        o["minorItemMin"] = toJsonValue(d.minorItemMin);
        o["type"] = type;
      }
      break;
    case DeductType::RATIO_DEDUCT_PER_SERVICE:
      for (const auto& [t, suffix] : kMapOrder)
        o[key("perServiceRatioDeduct", suffix)] = perService(d.perServiceRatio(t), in, real);
      flags(o, in);
      o["type"] = type;
      o["minorItemMin"] = toJsonValue(d.minorItemMin);
      break;
    case DeductType::RATIO_DEDUCT_FOR_PRICE:
      for (const auto& [t, suffix] : kAmountOrder) {
        const auto& ratio = d.allPriceRatio(t);
        o[key("allPriceRatioDeduct", suffix)] = ratio ? real(*ratio) : Json(0);
      }
      flags(o, in);
      o["type"] = type;
      o["minorItemMin"] = toJsonValue(d.minorItemMin);
      break;
    case DeductType::RATIO_PAIR_DEDUCT_FOR_PRICE:
      for (const auto& [t, suffix] : kMapOrder)
        o[key("perServiceRatioPairDeduct", suffix)] = pairs(d.perServiceRatioPair(t), in);
      flags(o, in);
      o["type"] = type;
      o["minorItemMin"] = toJsonValue(d.minorItemMin);
      break;
  }
  return o;
}

}  // namespace

// These three depend on the input alone. Basis 1 gives ratioOnRealPay true and ratioOnRealMoney 0,
// basis 2 gives false and 1, and other values give false and 0. The last is a number, not a
// boolean.
bool ratioOnRealPayEx(const RulesInput& in) { return in.debtRule == 1; }
bool ratioOnRealPay(const RulesInput& in) { return in.basis == 1; }
qint64 ratioOnRealMoney(const RulesInput& in) { return in.basis == 2 ? 1 : 0; }

RulesText rulesText(const DeductEntity& rules, const RulesInput& in) {
  RulesText out;
  // A create passes without ladders because perServiceLadders then writes an empty one for each
  // store service. On refusal the map and text stay unfilled, so callers must look at `refusal`
  // first.
  if (in.scheme == DeductType::LADDER_DEDUCT_PER_SERVICE && !in.create && rules.perServiceLadderDeduct.isEmpty()) {
    out.refusal = QStringLiteral("请设置服务所对应的提成");
    return out;
  }
  out.map = encode(rules, in);
  // The whole-store schemes keep their digit-only keys quoted.
  const bool bare = in.scheme != DeductType::FIXED_DEDUCT_PER_HOUR && in.scheme != DeductType::RATIO_DEDUCT_FOR_PRICE;
  // Only the text differs between the two forms, for example 12: against "12":; the map keeps
  // string keys.
  out.text = bare ? writeBareIntKeys(out.map) : toQString(dumpJson(out.map));
  return out;
}

QString description(DeductType scheme, bool create) {
  // An update of the fixed-per-service scheme writes its own wording.
  if (scheme == DeductType::FIXED_DEDUCT_PER_SERVICE && !create)
    return QStringLiteral("提成方案：每个服务按按次数固定提成");
  // Creates of the fixed-per-service scheme also come here and use its enum title.
  return QStringLiteral("提成方案：") + enumTitle(scheme);
}

}  // namespace tallora::title_save
