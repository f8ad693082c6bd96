#include "core/entity/zelra/signature_info_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(SignatureInfoEntity,
  c.field("signature", &SignatureInfoEntity::signature)
   .field("businessLicense", &SignatureInfoEntity::businessLicense)
   .field("legalPersonIdCardFront", &SignatureInfoEntity::legalPersonIdCardFront)
   .field("legalPersonIdCardBack", &SignatureInfoEntity::legalPersonIdCardBack)
   .field("cdate", &SignatureInfoEntity::cdate)
   .field("status", &SignatureInfoEntity::status)
   .field("failReason", &SignatureInfoEntity::failReason)
   .field("id", &SignatureInfoEntity::id);
)

}  // namespace tallora
