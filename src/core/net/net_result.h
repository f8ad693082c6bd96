#pragma once

#include <utility>
#include <variant>

#include "core/net/net_error.h"

namespace tallora {

// A value or the failure that took its place.
template <class T>
class NetResult {
 public:
  // An unknown failure until assigned (awaiting helpers need a default).
  NetResult() : v_(std::in_place_index<1>, NetError{}) {}
  NetResult(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  NetResult(NetError error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  const NetError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, NetError> v_;
};

}  // namespace tallora
