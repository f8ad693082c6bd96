#pragma once

// What the checkout hands the service-line page: the line, the employees already on the
// bill's lines, the services the member's time card covers, and the member's once-card
// tenths per service for this line (its own use given back).

#include <QList>
#include <QMetaType>
#include <optional>

#include "core/entity/zelto/consume_detail_entity.h"
#include "ui/pages/checkout/consume_edit_state.h"

namespace tallora {

struct AddServiceBindData {
  ConsumeDetailEntity item;
  QList<qint64> selectedEmployeeIds;
  std::optional<QList<qint64>> timeCardServiceIds;
  OnceCardTenths onceCardCounts;
};

}  // namespace tallora

Q_DECLARE_METATYPE(tallora::AddServiceBindData)
