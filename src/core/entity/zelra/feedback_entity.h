#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// One feedback message, or one row of the feedback summary (type "summary", no sender).
struct FeedbackEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(FeedbackEntity)
  // A new one has id 0.
  bool vs = false;
  QString name;
  bool reply = false;
  QString content;
  qint64 cdate = 0;
  qint64 rdate = 0;
  bool unread = false;
  OptionalText type;

  bool isSummary() const { return type == QStringLiteral("summary"); }

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
