/*
 * Ties the fields of the balance record to wire keys of the same names; a field added to the
 * struct is not read or written until listed here.
 */
#include "core/entity/zelto/finance.h"

namespace tallora {

TALLORA_RECORD_CODEC(Finance,
  c.field("id", &Finance::id)
   .field("sms", &Finance::sms)
   .field("bv", &Finance::bv)
   .field("miniProgram", &Finance::miniProgram)
   .field("newWxh", &Finance::newWxh)
   .field("wxhStart", &Finance::wxhStart)
   .field("wxhEnd", &Finance::wxhEnd)
   .field("wxhChargeCount", &Finance::wxhChargeCount)
   .field("wxhStoreCount", &Finance::wxhStoreCount)
   .field("closeWxh", &Finance::closeWxh)
   .field("clearData", &Finance::clearData);
)

}  // namespace tallora
