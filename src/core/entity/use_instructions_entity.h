#pragma once

// The help document "use_instructions.json", kept in the session.

#include "core/entity/record_codec.h"

namespace tallora {

// The shape shared by the titled text sections of the help document.
struct UseInstructionsSection {
  OptionalText title;
  OptionalText text;
};

struct UseInstructionsCharacteristic : UseInstructionsSection {
  TALLORA_RECORD(UseInstructionsCharacteristic)
};
struct UseInstructionsRole : UseInstructionsSection {
  TALLORA_RECORD(UseInstructionsRole)
};
struct UseInstructionsCustomer : UseInstructionsSection {
  TALLORA_RECORD(UseInstructionsCustomer)
};
struct UseInstructionsContact : UseInstructionsSection {
  TALLORA_RECORD(UseInstructionsContact)
};

struct UseInstructionsFunctionsItem {
  TALLORA_RECORD(UseInstructionsFunctionsItem)
  OptionalText title;
  OptionalText id;
  OptionalText text;
  // Its JSON text.
  QString toString() const;
};

struct UseInstructionsFunctions {
  TALLORA_RECORD(UseInstructionsFunctions)
  OptionalText title;
  std::optional<QList<UseInstructionsFunctionsItem>> item;
};

// A part that is missing or fails to decode stays absent; the others are kept.
struct UseInstructionsEntity {
  TALLORA_RECORD(UseInstructionsEntity)
  Box<UseInstructionsCharacteristic> characteristic;
  Box<UseInstructionsRole> role;
  Box<UseInstructionsCustomer> customer;
  Box<UseInstructionsContact> contact;
  Box<UseInstructionsFunctions> functions;
  // Its JSON text.
  QString toString() const;
};

}  // namespace tallora
