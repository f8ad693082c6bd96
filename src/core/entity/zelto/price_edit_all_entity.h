#pragma once

// One card type's four values of a service (its price and points, whole and half), the row
// of the service editor's price pages, and the text form in which a service save sends the
// prices and points of every card type.

#include <QList>
#include <QString>

#include "core/entity/base_item_entity.h"
#include "core/utils/money.h"

namespace tallora {

struct CustomerGradeEntity;

struct PriceEditAllEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(PriceEditAllEntity)
  qint64 gradeId = 0;
  QString gradeName;
  Money price;
  qint64 points = 0;
  Money halfPrice;
  qint64 halfPoints = 0;

  QString getDescription() const override;
};

// The `price` and `points` texts of a service save: every card type of `grades`, in their
// order, as "{12: 58.0, 13: 0}". A card type with a row gets the row's price written with at
// least one decimal ("58.0", "12.5") and its points; one without (once-cards, time cards) 0.
struct ServicePriceTexts {
  QString prices;
  QString points;
};
ServicePriceTexts servicePriceTexts(const QList<PriceEditAllEntity>& rows, const QList<CustomerGradeEntity>& grades);

}  // namespace tallora
