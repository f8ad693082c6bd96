#pragma once

#include <optional>

#include <QString>

#include "core/entity/json.h"

namespace tallora {

// A postal address with coordinates. Its codec is strict, not lenient: the address pages
// copy an address they already hold through its JSON form, so a value of the wrong type
// means a fault and raises JsonTypeError.
struct AddressInfo {
  static constexpr const char* kTypeName = "AddressInfo";

  std::optional<QString> province;
  std::optional<QString> city;
  std::optional<QString> country;  // the third level, below the city
  std::optional<QString> town;     // the fourth level
  std::optional<QString> address;  // the street address
  std::optional<QString> basic;    // a ready-made one-line form of the four levels
  std::optional<double> lat;
  std::optional<double> lng;

  static AddressInfo fromJson(const Json& j);
  Json toJson() const;

  // `basic` when it is not empty, else the four levels joined without separators (the
  // street address left out); nothing when that is empty.
  std::optional<QString> findBasicInfo() const;
};

}  // namespace tallora
