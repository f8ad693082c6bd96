/*
 * Binds the keys of the login answer to the record's fields, and lets page code replace the
 * employee alone by name.
 */
#include "core/entity/zelto/login_response_entity.h"

#include "core/entity/record_setter.h"

namespace tallora {

TALLORA_RECORD_CODEC(LoginResponseEntity,
  c.field("result", &LoginResponseEntity::result)
   .field("code", &LoginResponseEntity::code)
   .field("stores", &LoginResponseEntity::stores)
   .field("role", &LoginResponseEntity::role)
   .field("serverDate", &LoginResponseEntity::serverDate)
   .field("finance", &LoginResponseEntity::finance)
   .field("miniProgram", &LoginResponseEntity::miniProgram)
   .field("store", &LoginResponseEntity::store)
   .field("employee", &LoginResponseEntity::employee)
   .field("applicantSent", &LoginResponseEntity::applicantSent);
)

bool LoginResponseEntity::setByName(const QString& key, const Json& value) {
  // A fitting key still gives false when the value is refused; with another key nothing in the
  // record is touched.
  if (key == QLatin1String("employee")) return setOptionalField(employee, value);
  return false;
}

}  // namespace tallora
