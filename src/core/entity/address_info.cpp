/*
 * Converts an address to and from JSON and derives its one-line form, with two helpers applying
 * the same strict rule to text and numbers.
 */
#include "core/entity/address_info.h"

#include "core/entity/json_convert.h"

namespace tallora {

namespace {

// A missing key and an explicit null both give nullopt; only a present value of another type
// throws, and the message names the key.
std::optional<QString> strictText(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw JsonTypeError(std::string("AddressInfo.") + key + " is not text");
  return toQString(it->get_ref<const std::string&>());
}

std::optional<double> strictReal(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  // Integers pass as well, so 31 is read as 31.0, but the text "31" throws.
  if (!it->is_number()) throw JsonTypeError(std::string("AddressInfo.") + key + " is not a number");
  return it->get<double>();
}

}  // namespace

AddressInfo AddressInfo::fromJson(const Json& j) {
  if (!j.is_object()) throw JsonTypeError("AddressInfo: not a map");
  AddressInfo a;
  a.province = strictText(j, "province");
  a.city = strictText(j, "city");
  a.country = strictText(j, "country");
  a.town = strictText(j, "town");
  a.address = strictText(j, "address");
  a.basic = strictText(j, "basic");
  a.lat = strictReal(j, "lat");
  a.lng = strictReal(j, "lng");
  return a;
}

// Uses the same eight keys that fromJson() reads; a field added to one must be added to the other
// or copying through JSON loses it.
Json AddressInfo::toJson() const {
  Json out = Json::object();
  out["province"] = toJsonValue(province);
  out["city"] = toJsonValue(city);
  out["country"] = toJsonValue(country);
  out["town"] = toJsonValue(town);
  out["basic"] = toJsonValue(basic);
  out["address"] = toJsonValue(address);
  out["lat"] = toJsonValue(lat);
  out["lng"] = toJsonValue(lng);
  return out;
}

std::optional<QString> AddressInfo::findBasicInfo() const {
  if (basic && !basic->isEmpty()) return basic;
  QString joined;
  // Unset levels are skipped: province "A" and country "B" alone give "AB".
  for (const auto* part : {&province, &city, &country, &town})
    if (*part) joined += **part;
  if (joined.isEmpty()) return std::nullopt;
  return joined;
}

}  // namespace tallora
