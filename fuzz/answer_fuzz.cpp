// The client's reading of a server answer: the lenient JSON parse, the envelope and the
// typed records of a few wide record types, as the request helper does it.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "core/entity/json.h"
#include "core/entity/json_stream.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/net/base_entity.h"
#include "core/net/dio_utils.h"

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

// The request helper's own road (the items decoded while the text is parsed, equal nested
// records sharing one value) refuses what the tree's decode refuses and gives its records.
template <class T>
void helperAgrees(std::string_view text, const Json& whole) {
  net_detail::EnvelopeSink<T> sink;
  const bool refused = net_detail::decodeAnswerText(text, sink).has_value();
  std::optional<BaseEntity<T>> tree;
  if (!whole.is_discarded() && whole.is_object()) {
    try {
      tree = BaseEntity<T>::fromJson(whole);
    } catch (const std::exception&) {
      // refused
    }
  }
  if (refused != !tree) std::abort();
  if (!tree) return;
  const auto& mine = sink.envelope.items;
  if (mine.has_value() != tree->items.has_value()) std::abort();
  if (!mine) return;
  if (mine->size() != tree->items->size()) std::abort();
  for (qsizetype i = 0; i < mine->size(); ++i)
    if (!(mine->at(i).encodeJson() == tree->items->at(i).encodeJson())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Json json = parseJsonLenient(text);
  listingAgrees(text, json);
  helperAgrees<CustomerEntity>(text, json);
  if (json.is_discarded() || !json.is_object()) return 0;
  dumpJson(json);
  decodeAs<CustomerEntity>(json);
  decodeAs<WorkOrderEntity>(json);
  decodeAs<ConsumeEntity>(json);
  return 0;
}
