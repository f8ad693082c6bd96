#include "core/entity/zelra/contract_me_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(ContractMeEntity,
  c.field("name", &ContractMeEntity::name)
   .field("tel", &ContractMeEntity::tel)
   .field("id", &ContractMeEntity::id)
   .field("vs", &ContractMeEntity::vs)
   .field("type", &ContractMeEntity::type)
   .field("content", &ContractMeEntity::content);
)

QString ContractMeEntity::getDescription() const {
  if (content) return *content;
  return tel.value_or(QString());
}

}  // namespace tallora
