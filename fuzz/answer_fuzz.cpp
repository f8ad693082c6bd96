// The client's reading of a server answer: the lenient JSON parse, the envelope and the
// typed records of a few wide record types, as the request helper does it.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/entity/json.h"
#include "core/entity/json_stream.h"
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

// The helper's parse hands the items over element by element: it accepts what the whole
// parse accepts, hands over every element and keeps the rest as the whole parse does.
void listingAgrees(std::string_view text, const Json& whole) {
  size_t handed = 0;
  const Json listed = parseJsonListing(text, "items", {[&] { handed = 0; }, [&](const Json&) { ++handed; }});
  if (listed.is_discarded() != whole.is_discarded()) std::abort();
  if (whole.is_discarded()) return;
  Json rest = whole;
  if (rest.is_object())
    if (auto it = rest.find("items"); it != rest.end() && it->is_array()) {
      if (handed != it->size()) std::abort();
      *it = Json::array();
    }
  if (!(rest == listed)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Json json = parseJsonLenient(text);
  listingAgrees(text, json);
  if (json.is_discarded() || !json.is_object()) return 0;
  dumpJson(json);
  decodeAs<CustomerEntity>(json);
  decodeAs<WorkOrderEntity>(json);
  decodeAs<ConsumeEntity>(json);
  return 0;
}
