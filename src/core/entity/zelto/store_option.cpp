/*
 * Maps a stored option to and from its JSON keys and lets generic code set its `value` by name.
 */
#include "core/entity/zelto/store_option.h"

#include "core/entity/record_setter.h"

namespace tallora {

TALLORA_RECORD_CODEC(StoreOption,
  c.field("key", &StoreOption::key)
   .field("value", &StoreOption::value)
   .field("cloudId", &StoreOption::cloudId);
)

bool StoreOption::setByName(const QString& name, const Json& v) {
  if (name == QLatin1String("value")) return setOptionalField(value, v);
  return false;
}

}  // namespace tallora
