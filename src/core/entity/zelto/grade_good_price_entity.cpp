/*
 * Decodes and edits the prices that a card grade has for single items, and looks up a service's
 * half-time price by grade. Both list fields are decoded leniently, so a record can arrive with
 * its list unset. The update methods share one helper that finds or creates the item's row, which
 * is why they work on an entry without a list.
 */
#include "core/entity/zelto/grade_good_price_entity.h"

#include "core/entity/zelto/lenient_list.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(GradeGoodPricePriceGradeQueries,
  c.field("pid", &GradeGoodPricePriceGradeQueries::pid)
   .field("price", &GradeGoodPricePriceGradeQueries::price)
   .field("points", &GradeGoodPricePriceGradeQueries::points)
   .field("pname", &GradeGoodPricePriceGradeQueries::pname);
)

TALLORA_RECORD_CODEC(GradeGoodPriceEntity,
  c.field("gradeId", &GradeGoodPriceEntity::gradeId)
   .field("gradeName", &GradeGoodPriceEntity::gradeName)
   .custom("priceGradeQueries",
       [](GradeGoodPriceEntity& e, const Json& v) {
         // A malformed list ends up unset here instead of throwing, so `gradeId` and `gradeName`
         // of the same record stay usable.
         e.priceGradeQueries = lenientList<GradeGoodPricePriceGradeQueries>(v, "priceGradeQueries");
       },
       [](const GradeGoodPriceEntity& e) { return toJsonValue(e.priceGradeQueries); });
)

TALLORA_RECORD_CODEC(HalfPriceInfoPrices,
  c.field("halfTimePrice", &HalfPriceInfoPrices::halfTimePrice)
   .field("integration", &HalfPriceInfoPrices::integration)
   .field("memberTypeId", &HalfPriceInfoPrices::memberTypeId);
)

TALLORA_RECORD_CODEC(HalfPriceInfoEntity,
  c.field("allowHalfTime", &HalfPriceInfoEntity::allowHalfTime)
   .custom("prices",
       [](HalfPriceInfoEntity& e, const Json& v) {
         e.prices = lenientList<HalfPriceInfoPrices>(v, "prices");
       },
       [](const HalfPriceInfoEntity& e) { return toJsonValue(e.prices); });
)

QString GradeGoodPricePriceGradeQueries::getDescription() const {
  return QStringLiteral("价格：") + doubleEx::toMoney(price) + QStringLiteral("，积分：") +
         QString::number(points.value_or(0));
}

// `gradeName` stays unset, since the caller passes only the item's name.
GradeGoodPriceEntity GradeGoodPriceEntity::withPriceAndPoints(qint64 gradeId,
                                                              const std::optional<QString>& pname,
                                                              qint64 pid, Money price,
                                                              qint64 points) {
  GradeGoodPriceEntity e;
  e.gradeId = gradeId;
  GradeGoodPricePriceGradeQueries row;
  row.pid = pid;
  row.pname = pname;
  row.price = price;
  row.points = points;
  e.priceGradeQueries = QList<GradeGoodPricePriceGradeQueries>{row};
  return e;
}

namespace {

// Gives the first row with this `pid`, creating the list and the row as needed. `pname` is used
// only for a new row; an existing one keeps its name. The pointer leads into the list, so it must
// be used before rows are added or removed again.
GradeGoodPricePriceGradeQueries* rowOf(std::optional<QList<GradeGoodPricePriceGradeQueries>>& rows,
                                       qint64 pid, const std::optional<QString>& pname) {
  if (rows) {
    for (auto& r : *rows)
      if (r.pid == pid) return &r;
  } else {
    rows.emplace();
  }
  GradeGoodPricePriceGradeQueries row;
  row.pid = pid;
  row.pname = pname;
  // Starting from zero keeps the value that the caller does not set at 0 rather than missing.
  row.price = Money();
  row.points = 0;
  rows->push_back(row);
  return &rows->last();
}

}  // namespace

void GradeGoodPriceEntity::updatePrice(qint64 pid, const std::optional<QString>& pname, Money price) {
  rowOf(priceGradeQueries, pid, pname)->price = price;
}

void GradeGoodPriceEntity::updatePoints(qint64 pid, const std::optional<QString>& pname,
                                        qint64 points) {
  rowOf(priceGradeQueries, pid, pname)->points = points;
}

// Returns a copy, so changing the result leaves the list as it was. An entry without a
// `memberTypeId` matches no grade, and an unset list gives the same empty result as a grade that
// is not listed.
std::optional<HalfPriceInfoPrices> HalfPriceInfoEntity::findPrice(qint64 memberTypeId) const {
  if (!prices) return std::nullopt;
  for (const auto& p : *prices)
    if (p.memberTypeId == memberTypeId) return p;
  return std::nullopt;
}

}  // namespace tallora
