// The client's reading of a server answer: the lenient JSON parse, the envelope and the
// typed records of a few wide record types, as the request helper does it.

#include <cstdint>
#include <string_view>

#include "core/entity/json.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/net/base_entity.h"

using namespace tallora;

namespace {

template <class T>
void decodeAs(const Json& json) {
  try {
    const BaseEntity<T> e = BaseEntity<T>::fromJson(json);
    if (e.object) e.object->encodeJson();
    if (e.items)
      for (const T& item : *e.items) item.encodeJson();
  } catch (const std::exception&) {
    // A malformed envelope: the helper answers 1001.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Json json = parseJsonLenient(std::string_view(reinterpret_cast<const char*>(data), size));
  if (json.is_discarded() || !json.is_object()) return 0;
  dumpJson(json);
  decodeAs<CustomerEntity>(json);
  decodeAs<WorkOrderEntity>(json);
  decodeAs<ConsumeEntity>(json);
  return 0;
}
