#include "core/entity/use_instructions_entity.h"

namespace tallora {

#define TALLORA_SECTION_CODEC(Type)                 \
  TALLORA_RECORD_CODEC(Type,                        \
    c.field("title", &UseInstructionsSection::title) \
     .field("text", &UseInstructionsSection::text);)

TALLORA_SECTION_CODEC(UseInstructionsCharacteristic)
TALLORA_SECTION_CODEC(UseInstructionsRole)
TALLORA_SECTION_CODEC(UseInstructionsCustomer)
TALLORA_SECTION_CODEC(UseInstructionsContact)

#undef TALLORA_SECTION_CODEC

TALLORA_RECORD_CODEC(UseInstructionsFunctionsItem,
  c.field("title", &UseInstructionsFunctionsItem::title)
   .field("id", &UseInstructionsFunctionsItem::id)
   .field("text", &UseInstructionsFunctionsItem::text);
)

TALLORA_RECORD_CODEC(UseInstructionsFunctions,
  c.field("title", &UseInstructionsFunctions::title)
   .field("item", &UseInstructionsFunctions::item);
)

TALLORA_RECORD_CODEC(UseInstructionsEntity,
  c.field("characteristic", &UseInstructionsEntity::characteristic)
   .field("role", &UseInstructionsEntity::role)
   .field("customer", &UseInstructionsEntity::customer)
   .field("contact", &UseInstructionsEntity::contact)
   .field("functions", &UseInstructionsEntity::functions);
)

QString UseInstructionsFunctionsItem::toString() const { return toQString(dumpJson(toJson())); }

QString UseInstructionsEntity::toString() const { return toQString(dumpJson(toJson())); }

}  // namespace tallora
