/*
 * Decodes one card type's prices and points, describes them in one line, and builds the two texts
 * that carry a service's values for a list of card types. The texts follow the grade list and not
 * the rows: a row whose grade is not listed is left out, and an empty grade list gives {} for
 * both.
 */
#include "core/entity/zelto/price_edit_all_entity.h"

#include <QStringList>

#include "core/entity/zelto/customer_grade_entity.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(PriceEditAllEntity,
  c.field("gradeId", &PriceEditAllEntity::gradeId)
   .field("gradeName", &PriceEditAllEntity::gradeName)
   .field("price", &PriceEditAllEntity::price)
   .field("points", &PriceEditAllEntity::points)
   .field("halfPrice", &PriceEditAllEntity::halfPrice)
   .field("halfPoints", &PriceEditAllEntity::halfPoints)
   .field("item", &PriceEditAllEntity::item)
   .field("description", &PriceEditAllEntity::description);
)

QString PriceEditAllEntity::getDescription() const {
  return QStringLiteral("单次价格：") + doubleEx::toMoney(price) + QStringLiteral("，单次积分：") +
         QString::number(points) + QStringLiteral("，半次价格：") + doubleEx::toMoney(halfPrice) +
         QStringLiteral("，半次积分：") + QString::number(halfPoints);
}

ServicePriceTexts servicePriceTexts(const QList<PriceEditAllEntity>& rows, const QList<CustomerGradeEntity>& grades) {
  QStringList prices;
  QStringList points;
  for (const CustomerGradeEntity& g : grades) {
    const qint64 id = g.id.value_or(0);
    const PriceEditAllEntity* row = nullptr;
    for (const PriceEditAllEntity& r : rows)
      if (r.gradeId == id) {
        row = &r;
        // The first row of a grade wins; later rows with the same gradeId are ignored.
        break;
      }
    const QString key = QString::number(id) + QStringLiteral(": ");
    // The wire text of an amount keeps ".0" behind a whole one; a card type without a row
    // travels as the integer 0.
    prices << key + (row ? doubleEx::toStr(row->price) : QStringLiteral("0"));
    // For grades 12 and 13 and a single row for 12 with price 58 and 5 points, the texts become
    // {12: 58.0, 13: 0} and {12: 5, 13: 0}.
    points << key + QString::number(row ? row->points : 0);
  }
  const QString sep = QStringLiteral(", ");
  return {QLatin1Char('{') + prices.join(sep) + QLatin1Char('}'),
          QLatin1Char('{') + points.join(sep) + QLatin1Char('}')};
}

}  // namespace tallora
