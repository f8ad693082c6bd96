#pragma once

// Lenient conversion of JSON values into typed field values and records.
//
// convert<T>(value) gives the value as a T, or nothing when it is missing, null or cannot be
// converted; the record field that would receive it keeps its default. Failures are logged
// with the field's key and the expected type only, never the value (it may be a secret).
// Only list decoding lets a failure escape: it throws JsonTypeError, which the record that
// holds the list, or the envelope, turns into "no value".

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/entity/json.h"
#include "core/entity/json_view.h"
#include "core/enums/enum_traits.h"
#include "core/utils/money.h"

namespace tallora {

class JsonTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON object passed through unchanged (the "Map" kind).
struct JsonMap {
  Json value = Json::object();
  bool operator==(const JsonMap&) const = default;
};

// A nullable, deep-copying holder for a nested record (a record may hold its own type).
template <class T>
class Box {
 public:
  Box() = default;
  Box(const T& v) : p_(std::make_unique<T>(v)) {}  // NOLINT: implicit by design
  Box(T&& v) : p_(std::make_unique<T>(std::move(v))) {}  // NOLINT
  Box(std::nullopt_t) {}  // NOLINT
  Box(const Box& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  Box& operator=(Box&&) noexcept = default;
  Box& operator=(std::nullopt_t) {
    p_.reset();
    return *this;
  }
  explicit operator bool() const { return p_ != nullptr; }
  bool has_value() const { return p_ != nullptr; }
  T* operator->() { return p_.get(); }
  const T* operator->() const { return p_.get(); }
  T& operator*() { return *p_; }
  const T& operator*() const { return *p_; }
  T* get() { return p_.get(); }
  const T* get() const { return p_.get(); }
  T& emplace() {
    p_ = std::make_unique<T>();
    return *p_;
  }
  void reset() { p_.reset(); }

 private:
  std::unique_ptr<T> p_;
};

namespace json_detail {

// Writes the one debug line of a failed conversion: expected type and key, never the value.
void logFailure(const char* typeName, const char* key, const char* what);

// The value's text form: a text is itself, a whole number its digits, a real number its
// shortest form with ".0" for whole values, a truth value "true"/"false". Objects and
// lists give their compact JSON text.
QString textForm(JsonView v);
std::string textFormStd(JsonView v);

std::optional<qint64> toInt(JsonView v, const char* key);
std::optional<double> toDouble(JsonView v, const char* key);
std::optional<bool> toBool(JsonView v);
// A text that reads as a number, of any size (not-a-number texts excepted).
bool isNumberText(JsonView v);

// An amount the server sends in whole fen rather than yuan (a number or numeric text; a real
// is cut to its whole part, as for any integer field); beyond the 64-bit range of fen it is
// Money::outOfRange(). Written back as an integer.
std::optional<Money> toFen(JsonView v, const char* key);
Json fenJson(const std::optional<Money>& m);

template <class T>
struct IsQList : std::false_type {};
template <class T>
struct IsQList<QList<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsBox : std::false_type {};
template <class T>
struct IsBox<Box<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Element = T;
};

template <class T>
concept Record = requires(const Json& j, const T& t) {
  { T::kTypeName } -> std::convertible_to<const char*>;
  { T::fromJson(j) } -> std::same_as<T>;
  { t.toJson() } -> std::same_as<Json>;
};

// A record with a field table reads any view; one with its own fromJson reads a tree.
template <class T>
T recordFrom(JsonView v) {
  if constexpr (requires { T::fromView(v); }) {
    return T::fromView(v);
  } else {
    return v.withTree([](const Json& j) { return T::fromJson(j); });
  }
}

}  // namespace json_detail

// Type name as the registry and the log lines know it.
template <class T>
const char* jsonTypeName() {
  if constexpr (std::is_same_v<T, QString>) return "String";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_integral_v<T>) return "int";
  else if constexpr (std::is_floating_point_v<T>) return "double";
  else if constexpr (std::is_same_v<T, Money>) return "Money";
  else if constexpr (std::is_same_v<T, JsonMap>) return "Map";
  else if constexpr (std::is_same_v<T, Json>) return "dynamic";
  else if constexpr (IsEnum<T>) return EnumTraits<T>::typeName;
  else if constexpr (json_detail::Record<T>) return T::kTypeName;
  else return "List";
}

// Converts one JSON value into a T, leniently. Lists throw JsonTypeError when the value is
// not a list or an element converts to nothing; every other failure gives nothing.
template <class T>
std::optional<T> convert(JsonView v, const char* key = nullptr) {
  using namespace json_detail;
  if (v.isNull()) return std::nullopt;
  if constexpr (std::is_same_v<T, QString>) {
    return textForm(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return toBool(v);
  } else if constexpr (std::is_integral_v<T>) {
    auto r = toInt(v, key);
    if (!r) return std::nullopt;
    if constexpr (sizeof(T) < sizeof(qint64)) {
      if (*r < std::numeric_limits<T>::min() || *r > std::numeric_limits<T>::max()) {
        logFailure("int", key, "out of range");
        return std::nullopt;
      }
    }
    return static_cast<T>(*r);
  } else if constexpr (std::is_floating_point_v<T>) {
    auto r = toDouble(v, key);
    if (!r) return std::nullopt;
    return static_cast<T>(*r);
  } else if constexpr (std::is_same_v<T, Money>) {
    return Money::fromJson(v, key);
  } else if constexpr (std::is_same_v<T, Json>) {
    return v.toJson();
  } else if constexpr (std::is_same_v<T, JsonMap>) {
    if (!v.isObject()) {
      logFailure("Map", key, "not a map");
      return std::nullopt;
    }
    return JsonMap{v.toJson()};
  } else if constexpr (IsEnum<T>) {
    auto e = enumByName<T>(textFormStd(v));
    if (!e) logFailure(EnumTraits<T>::typeName, key, "no value of that name");
    return e;
  } else if constexpr (Record<T>) {
    if (!v.isObject()) {
      logFailure(T::kTypeName, key, "not a map");
      return std::nullopt;
    }
    try {
      return recordFrom<T>(v);
    } catch (const std::exception& e) {
      logFailure(T::kTypeName, key, e.what());
      return std::nullopt;
    }
  } else if constexpr (IsQList<T>::value) {
    using E = typename IsQList<T>::Element;
    if (!v.isArray()) throw JsonTypeError(std::string("list expected for ") + (key ? key : "?"));
    T out;
    out.reserve(static_cast<qsizetype>(v.size()));
    v.forEachElement([&](JsonView el) {
      auto c = convert<E>(el, key);
      if (!c) throw JsonTypeError(std::string("list element gives no value for ") + (key ? key : "?"));
      out.push_back(std::move(*c));
    });
    return out;
  } else {
    static_assert(sizeof(T) == 0, "no JSON conversion for this type");
  }
}

// Writes a typed value back to JSON: records through their own toJson, enumerations by name.
template <class T>
Json toJsonValue(const T& v) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, QString>) {
    return v.toStdString();
  } else if constexpr (std::is_same_v<T, Json>) {
    return v;
  } else if constexpr (std::is_same_v<T, JsonMap>) {
    return v.value;
  } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
    return v;
  } else if constexpr (std::is_same_v<T, Money>) {
    return v.toJson();
  } else if constexpr (IsEnum<T>) {
    return std::string(enumName(v));
  } else if constexpr (Record<T>) {
    return v.toJson();
  } else if constexpr (IsOptional<T>::value) {
    return v ? toJsonValue(*v) : Json(nullptr);
  } else if constexpr (IsBox<T>::value) {
    return v ? toJsonValue(*v) : Json(nullptr);
  } else if constexpr (IsQList<T>::value) {
    Json arr = Json::array();
    for (const auto& el : v) arr.push_back(toJsonValue(el));
    return arr;
  } else {
    static_assert(sizeof(T) == 0, "no JSON conversion for this type");
  }
}

// Turns a whole JSON value into a record or a list of records. A list whose elements are
// not all objects, or one whose element fails, throws JsonTypeError to the caller.
template <class M>
std::optional<M> fromJsonAsT(JsonView j) {
  using namespace json_detail;
  if constexpr (IsQList<M>::value) {
    using E = typename IsQList<M>::Element;
    if (j.kind() == JsonView::Kind::null) return std::nullopt;
    if (j.isArray()) {
      M out;
      out.reserve(static_cast<qsizetype>(j.size()));
      j.forEachElement([&](JsonView el) {
        if constexpr (Record<E>) {
          if (!el.isObject()) throw JsonTypeError("list element is not a map");
          out.push_back(recordFrom<E>(el));
        } else {
          auto c = convert<E>(el);
          if (!c) throw JsonTypeError("list element gives no value");
          out.push_back(std::move(*c));
        }
      });
      return out;
    }
    logFailure(jsonTypeName<M>(), nullptr, "not a list");
    return std::nullopt;
  } else {
    return convert<M>(j);
  }
}

// Decodes a JSON text that holds a list of records; an empty list for empty, malformed or
// failing text (the embedded texts of once-card items, offer rules and the like).
template <class E>
QList<E> decodeListText(const QString& text) {
  if (text.isEmpty()) return {};
  const Json j = parseJsonLenient(text.toStdString());
  if (!j.is_array()) return {};
  try {
    auto r = fromJsonAsT<QList<E>>(j);
    return r ? *r : QList<E>{};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace tallora
