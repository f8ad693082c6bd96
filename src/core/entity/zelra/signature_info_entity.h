#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// The store's application for an SMS signature.
struct SignatureInfoEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SignatureInfoEntity)
  enum Status : qint64 { kWaiting = 0, kApproved = 1, kRejected = 2 };

  std::optional<QString> signature;
  std::optional<QString> businessLicense;         // image of the business licence
  std::optional<QString> legalPersonIdCardFront;  // images of the legal person's identity card
  std::optional<QString> legalPersonIdCardBack;
  std::optional<qint64> cdate;
  qint64 status = kWaiting;
  std::optional<QString> failReason;
  // `id` absent or 0 while nothing was applied for.
};

}  // namespace tallora
