#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// The store's application for an SMS signature.
struct SignatureInfoEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SignatureInfoEntity)
  enum Status : qint64 { kWaiting = 0, kApproved = 1, kRejected = 2 };

  OptionalText signature;
  OptionalText businessLicense;         // image of the business licence
  OptionalText legalPersonIdCardFront;  // images of the legal person's identity card
  OptionalText legalPersonIdCardBack;
  std::optional<qint64> cdate;
  qint64 status = kWaiting;
  OptionalText failReason;
  // `id` absent or 0 while nothing was applied for.
};

}  // namespace tallora
