/*
 * Checks the card type editor's state, turns it into the request's fields and builds the session's
 * record once the server has accepted it. The card kind steers all three steps through the small
 * predicates and feeOf. A save runs check, then form, and later hands the same Json to saved,
 * which reads some values back from it. No state is kept here; names and services are looked up in
 * GlobalInfo.
 */
#include "ui/pages/catalogue/grade_form.h"

#include "core/global/global_info.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/taken_names.h"

namespace tallora::grade_form {

namespace {

bool isAny(CardType k, std::initializer_list<CardType> kinds) {
  for (CardType c : kinds)
    if (c == k) return true;
  return false;
}

// The fee a save sends: the points card's own, else the purchase amount.
Money feeOf(const GradeForm& f) { return f.kind == CardType::POINTS ? f.fee : f.money; }

}  // namespace

bool counted(CardType k) { return isAny(k, {CardType::ONCE_CARD, CardType::TIME_CARD, CardType::EQUITY_CARD}); }
bool daily(CardType k) { return isAny(k, {CardType::TIME_CARD, CardType::EQUITY_CARD}); }
bool rechargeableKind(CardType k) { return isAny(k, {CardType::NORMAL, CardType::DISCOUNT_CARD}); }
// The once card is absent because form() writes its pointable flag in its own branch, without
// asking this.
bool pointableKind(CardType k) {
  return isAny(k, {CardType::NORMAL, CardType::POINTS, CardType::DISCOUNT_CARD, CardType::EQUITY_CARD});
}

std::optional<QString> check(const GradeForm& f) {
  if (f.name.isEmpty()) return QStringLiteral("会员卡的名称不能为空！");
  if (takenInList(GlobalInfo::grades, &CustomerGradeEntity::name, f.name, f.adding ? 0 : f.id))
    return QStringLiteral("名称已存在");
  // Only a limited term needs a length: FOREVER passes with term 0, any other type needs at least
  // 1.
  if (f.termType != CustomerTerm::FOREVER && f.term < 1) return QStringLiteral("会员卡有效期不可为空！");
  if (f.kind == CardType::TIME_CARD && f.timeCardServices.isEmpty()) return QStringLiteral("时效卡指定的服务不能为空！");
  if (f.kind == CardType::DISCOUNT_CARD && (f.discountRate > 100 || f.discountRate <= 0))
    return QStringLiteral("折扣率必须在1-100之间！");
  if (daily(f.kind) && feeOf(f).fen() <= 0) return QStringLiteral("购买金额不能为0！");
  // Together with the next rule this ties a once card's amount to its services: 0 with no services
  // passes, 50 with none is refused here, and 0 with services is refused below.
  if (f.kind == CardType::ONCE_CARD && f.money.fen() > 0 && f.onceCards.isEmpty())
    return QStringLiteral("计次卡购买金额大于0时，必须添加服务项目或将金额设置为0");
  if (!f.onceCards.isEmpty() && f.money.isZero()) return QStringLiteral("检测到有服务项目，购买金额不能为0！");
  return std::nullopt;
}

Json form(const GradeForm& f) {
  Json form = Json::object();
  if (!f.adding) form["id"] = f.id;
  form["field"] = std::string(enumName(f.termType));
  form["term"] = f.term;
  Utils::IntKeyMap priceMap;
  if (f.kind == CardType::ONCE_CARD) {
    // Every session service gets an entry, not just those on the card. With services 3 and 8 and
    // only 8 on the card at 25 yuan, the map holds 3 as 0 and 8 as 25.
    for (const ServiceItemEntity& s : GlobalInfo::services) {
      double yuan = 0.0;
      for (const OnceCardInfoEntity& e : f.onceCards)
        if (e.serviceId == s.id) yuan = e.newPrice.value_or(Money()).toYuan();
      priceMap.append(qMakePair(s.id.value_or(0), Json(yuan)));
    }
    form["price"] = Utils::mapIntToJson(priceMap).toStdString();
    Json infos = Json::array();
    for (const OnceCardInfoEntity& e : f.onceCards) infos.push_back(e.toJson());
    form["once_infos"] = dumpJson(infos);
    form["pointable"] = f.pointable ? 1 : 0;
  } else {
    Utils::IntKeyMap pointsMap;
    for (const ServiceCountEntity& r : f.prices) {
      priceMap.append(qMakePair(r.id.value_or(0), Json(r.price.value_or(Money()).toYuan())));
      pointsMap.append(qMakePair(r.id.value_or(0), Json(r.points.value_or(0))));
    }
    form["price"] = Utils::mapIntToJson(priceMap).toStdString();
    form["points"] = Utils::mapIntToJson(pointsMap).toStdString();
    // The kind is asked again because the flag keeps its value when its row disappears: a flag set
    // under one kind must not be sent for a kind that lacks it.
    form["rechargeable"] = rechargeableKind(f.kind) && f.rechargeable ? 1 : 0;
    form["pointable"] = pointableKind(f.kind) && f.pointable ? 1 : 0;
    if (f.kind == CardType::TIME_CARD) form["timeCardServices"] = f.timeCardServices.toStdString();
    if (f.kind == CardType::DISCOUNT_CARD) form["discountRate"] = f.discountRate;
  }
  if (counted(f.kind)) {
    // The commission goes out in fen, unlike the fee below in yuan: 12.50 is sent as 1250 here and
    // as 12.5 there.
    form["onceCardCommission"] = f.commission.fen();
    form["onceCardRepeatBuy"] = f.repeatBuy;
  }
  if (daily(f.kind)) form["oncePerDay"] = f.oncePerDay;
  form["fee"] = feeOf(f).toYuan();
  form["name"] = f.name.toStdString();
  form["cardtype"] = std::string(enumName(f.kind));
  form["remark"] = f.remark.toStdString();
  return form;
}

// Values that belong to other kinds are reset to nullopt, so nothing the base record held for them
// survives. The flags and the once card's services come from `sent`, not `f`, so the session holds
// exactly what was transmitted; `sent` must therefore be built from this same `f`.
CustomerGradeEntity saved(const GradeForm& f, const Json& sent, CustomerGradeEntity g) {
  const bool isCounted = counted(f.kind);
  const bool isDaily = daily(f.kind);
  g.cardType = f.kind;
  g.name = f.name;
  g.item = f.name;
  g.termType = f.termType;
  g.term = f.term;
  g.pointable = sent.value("pointable", Json(0)).get<qint64>();
  g.remark = f.remark;
  g.onceCardCommission = isCounted ? std::optional<Money>(f.commission) : std::nullopt;
  g.onceCardInfos = f.kind == CardType::ONCE_CARD
                        ? std::optional<QString>(QString::fromStdString(sent["once_infos"].get<std::string>()))
                        : std::nullopt;
  g.rechargeable =
      sent.contains("rechargeable") ? std::optional<qint64>(sent["rechargeable"].get<qint64>()) : std::nullopt;
  g.onceCardRepeatBuy = isCounted ? std::optional<bool>(f.repeatBuy) : std::nullopt;
  g.fee = feeOf(f);
  g.timeCardServices = f.kind == CardType::TIME_CARD ? std::optional<QString>(f.timeCardServices) : std::nullopt;
  g.discountRate = f.kind == CardType::DISCOUNT_CARD ? std::optional<qint64>(f.discountRate) : std::nullopt;
  g.oncePerDay = isDaily ? std::optional<qint64>(f.oncePerDay) : std::nullopt;
  return g;
}

}  // namespace tallora::grade_form
