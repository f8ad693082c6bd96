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
#include <atomic>
#include <memory>
#include <unordered_map>
#include <utility>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/entity/json.h"
#include "core/entity/json_view.h"
#include "core/entity/optional_text.h"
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
// The decode of a long answer lets boxes of equal values share one (see BoxShares): a
// shared value is copied before anything changes it, so sharing is never seen.
template <class T>
class Box {
 public:
  Box() = default;
  Box(const T& v) : n_(new Node(v)) {}  // NOLINT: implicit by design
  Box(T&& v) : n_(new Node(std::move(v))) {}  // NOLINT
  Box(std::nullopt_t) {}  // NOLINT
  Box(const Box& o) : n_(o.n_ ? new Node(o.n_->value) : nullptr) {}
  Box(Box&& o) noexcept : n_(std::exchange(o.n_, nullptr)) {}
  ~Box() { release(); }
  Box& operator=(const Box& o) {
    if (this != &o) {
      Node* c = o.n_ ? new Node(o.n_->value) : nullptr;
      release();
      n_ = c;
    }
    return *this;
  }
  Box& operator=(Box&& o) noexcept {
    if (this != &o) {
      release();
      n_ = std::exchange(o.n_, nullptr);
    }
    return *this;
  }
  Box& operator=(std::nullopt_t) {
    reset();
    return *this;
  }
  explicit operator bool() const { return n_ != nullptr; }
  bool has_value() const { return n_ != nullptr; }
  T* operator->() { return own(); }
  const T* operator->() const { return get(); }
  T& operator*() { return *own(); }
  const T& operator*() const { return *get(); }
  T* get() { return own(); }
  const T* get() const { return n_ ? &n_->value : nullptr; }
  T& emplace() {
    release();
    n_ = new Node(T());
    return n_->value;
  }
  void reset() {
    release();
    n_ = nullptr;
  }

  // A box that shares this one's value (until either is changed): for the decode only.
  Box shared() const {
    Box b;
    if (n_) {
      n_->refs.fetch_add(1, std::memory_order_relaxed);
      b.n_ = n_;
    }
    return b;
  }

 private:
  struct Node {
    explicit Node(const T& v) : value(v) {}
    explicit Node(T&& v) : value(std::move(v)) {}
    std::atomic<long> refs{1};
    T value;
  };

  // The value, this box's own from here on.
  T* own() {
    if (!n_) return nullptr;
    if (n_->refs.load(std::memory_order_acquire) != 1) {
      Node* c = new Node(n_->value);
      release();
      n_ = c;
    }
    return &n_->value;
  }
  void release() {
    if (n_ && n_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete n_;
  }

  Node* n_ = nullptr;
};

// The nested records already decoded from one answer, by their text, so that equal ones
// share one value (a list of members holds a handful of grades). Installed on the thread
// that decodes while a list is read; a list whose nested records are mostly distinct soon
// stops being looked up.
class BoxShares {
 public:
  BoxShares() = default;
  BoxShares(const BoxShares&) = delete;
  BoxShares& operator=(const BoxShares&) = delete;

  // The decode of the current thread, or none.
  static BoxShares* current();
  class Scope {
   public:
    explicit Scope(BoxShares& s);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    BoxShares* previous_;
  };

  void clear() {
    known_.clear();
    looked_ = found_ = 0;
  }

  // Fills `dst` with the box of a map equal to `v` decoded before, else by `decode(dst)`
  // (true when it gave a value), whose box is remembered for the next.
  template <class E, class Decode>
  void fill(Box<E>& dst, JsonView v, Decode&& decode) {
    if (!worthLooking()) {
      decode(dst);
      return;
    }
    key_.clear();
    keyOf(E::kTypeName, v, key_);
    ++looked_;
    if (auto it = known_.find(std::string_view(key_)); it != known_.end()) {
      ++found_;
      dst = static_cast<const Box<E>*>(it->second.get())->shared();
      return;
    }
    if (decode(dst) && known_.size() < kKept)
      known_.emplace(key_, Held(new Box<E>(dst.shared()), [](void* b) { delete static_cast<Box<E>*>(b); }));
  }

 private:
  using Held = std::unique_ptr<void, void (*)(void*)>;
  static constexpr size_t kKept = 256;
  // Once the table is full, looking on only while at least half of the lookups find.
  bool worthLooking() const { return known_.size() < kKept || found_ * 2 >= looked_; }
  // Appends what tells values apart: equal keys for equal values only.
  static void keyOf(const char* typeName, JsonView v, std::string& out);
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };

  std::unordered_map<std::string, Held, KeyHash, std::equal_to<>> known_;
  std::string key_;
  size_t looked_ = 0;
  size_t found_ = 0;
};

namespace json_detail {

// Writes the one debug line of a failed conversion: expected type and key, never the value.
void logFailure(const char* typeName, const char* key, const char* what);

// The value's text form: a text is itself, a whole number its digits, a real number its
// shortest form with ".0" for whole values, a truth value "true"/"false". Objects and
// lists give their compact JSON text.
QString textForm(JsonView v);
// A UTF-8 text as QString::fromUtf8 makes it, at its size.
QString utf8Text(std::string_view s);
std::string textFormStd(JsonView v);

// The other kinds of toInt and toDouble; the plain number is read in line.
std::optional<qint64> toIntOther(const JsonView& v, const char* key);
std::optional<double> toDoubleOther(const JsonView& v, const char* key);

inline std::optional<qint64> toInt(const JsonView& v, const char* key) {
  if (v.kind() == JsonView::Kind::integer) return v.integer();
  return toIntOther(v, key);
}
inline std::optional<double> toDouble(const JsonView& v, const char* key) {
  if (v.kind() == JsonView::Kind::real) return v.real();
  if (v.kind() == JsonView::Kind::integer) return static_cast<double>(v.integer());
  return toDoubleOther(v, key);
}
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
template <>
struct IsOptional<OptionalText> : std::true_type {
  using Element = QString;
};

template <class T>
concept Record = requires(const Json& j, const T& t) {
  { T::kTypeName } -> std::convertible_to<const char*>;
  { T::fromJson(j) } -> std::same_as<T>;
  { t.toJson() } -> std::same_as<Json>;
};

// A record that its decode fills where it lies (a list's slot), as fromView makes it,
// rather than making it apart to be moved there; a type that only inherits its base's is
// not one.
template <class T>
concept FilledInPlace = Record<T> && requires {
  static_cast<void (*)(T&, JsonView)>(&T::fromViewInto);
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
    const auto noValue = [key] {
      return JsonTypeError(std::string("list element gives no value for ") + (key ? key : "?"));
    };
    v.forEachElement([&](JsonView el) {
      if constexpr (FilledInPlace<E>) {
        if (el.isObject()) {
          // As convert<E> reads it, in the list's own slot.
          try {
            E::fromViewInto(out.emplace_back(), el);
          } catch (const std::exception& e) {
            logFailure(E::kTypeName, key, e.what());
            throw noValue();
          }
          return;
        }
      }
      auto c = convert<E>(el, key);
      if (!c) throw noValue();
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
          if constexpr (FilledInPlace<E>) E::fromViewInto(out.emplace_back(), el);
          else out.push_back(recordFrom<E>(el));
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
