// The client's reading of a server answer: the lenient JSON parse, the envelope and the
// typed records of a few wide record types, as the request helper does it: by the walk over
// the whole text in place, and by the element-by-element parse it falls back to.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The record an element gives, as JSON; the error's absence or presence alike.
template <class T>
std::optional<Json> recordOf(JsonView element) {
  try {
    return BaseEntity<T>::itemOf(element).encodeJson();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Whether an element read straight from the text gives what its tree gives.
template <class T>
bool sameRecord(JsonView element, const Json& tree) {
  return recordOf<T>(element) == recordOf<T>(tree);
}

// The helper's parse hands the items over element by element, each read straight from the
// text: it accepts what the whole parse accepts, hands over every element as the whole
// parse has it (and the same record from it), and keeps the rest as the whole parse does.
void listingAgrees(std::string_view text, const Json& whole) {
  std::vector<Json> handed;
  bool recordsAgree = true;
  const Json listed = parseJsonListing(text, "items", {[&] { handed.clear(); }, [&](JsonView el) {
    Json tree = el.toJson();
    recordsAgree = recordsAgree && sameRecord<CustomerEntity>(el, tree) && sameRecord<WorkOrderEntity>(el, tree);
    handed.push_back(std::move(tree));
  }});
  if (listed.is_discarded() != whole.is_discarded()) std::abort();
  if (whole.is_discarded()) return;
  if (!recordsAgree) std::abort();
  Json rest = whole;
  if (rest.is_object())
    if (auto it = rest.find("items"); it != rest.end() && it->is_array()) {
      if (handed.size() != it->size()) std::abort();
      for (size_t i = 0; i < handed.size(); ++i)
        if (!(handed[i] == (*it)[i]) || handed[i].dump() != (*it)[i].dump()) std::abort();
      *it = Json::array();
    }
  if (!(rest == listed)) std::abort();
}

// The walk in place over the text, with `read` giving each element as JSON (a refused
// element comes again, parsed; a list that begins again starts over): its result and what
// the elements gave.
using ElementReader = std::optional<Json> (*)(JsonView);
std::pair<Json, std::vector<std::optional<Json>>> walkInPlace(std::string_view text, ElementReader read) {
  std::vector<std::optional<Json>> out;
  const std::string buffer = std::string(text) + std::string(kJsonPadding, ' ');
  const Json listed = parseJsonListingInPlace(std::string_view(buffer.data(), text.size()), buffer.size(), "items",
                                              {[&] { out.clear(); }, [&](JsonView el) { out.push_back(read(el)); }});
  return {listed, std::move(out)};
}

std::optional<Json> treeOf(JsonView el) { return el.toJson(); }

// The walk in place accepts what the whole parse accepts, keeps the rest as it does, and
// hands over each element as the whole parse has it, and the same records from it.
void inPlaceAgrees(std::string_view text, const Json& whole) {
  const ElementReader readers[] = {&treeOf, &recordOf<CustomerEntity>, &recordOf<WorkOrderEntity>};
  Json items = Json::array();
  Json rest = whole;
  if (!whole.is_discarded() && rest.is_object())
    if (auto it = rest.find("items"); it != rest.end() && it->is_array()) {
      items = *it;
      *it = Json::array();
    }
  for (const ElementReader read : readers) {
    const auto [listed, got] = walkInPlace(text, read);
    if (listed.is_discarded() != whole.is_discarded()) std::abort();
    if (whole.is_discarded()) continue;
    if (!(rest == listed) || got.size() != items.size()) std::abort();
    for (size_t i = 0; i < got.size(); ++i) {
      const std::optional<Json> expected = read(items[i]);
      if (got[i] != expected || (got[i] && got[i]->dump() != expected->dump())) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Json json = parseJsonLenient(text);
  listingAgrees(text, json);
  inPlaceAgrees(text, json);
  if (json.is_discarded() || !json.is_object()) return 0;
  dumpJson(json);
  decodeAs<CustomerEntity>(json);
  decodeAs<WorkOrderEntity>(json);
  decodeAs<ConsumeEntity>(json);
  return 0;
}
