#pragma once

// The field table of a record: declared once, it drives from-JSON, to-JSON (keys in
// declaration order, nulls included) and the registry entry (one line in
// record_registry.cpp for each record that is looked up by type name).
//
// In the header:
//   struct AccountEntity : BaseItemEntity {
//     TALLORA_RECORD(AccountEntity)
//     std::optional<qint64> uid;
//   };
// In the source:
//   TALLORA_RECORD_CODEC(AccountEntity, c.field("uid", &AccountEntity::uid);)
//
// Decoding walks the object's members once and dispatches by key (the field after the last
// one found is tried first: answers list their keys in one order). It reads a JsonView, so
// the same table decodes a tree and an element parsed straight from a long answer. A
// missing, null or unconvertible value leaves the default; a list field whose value is not a
// list (or whose element gives nothing) throws JsonTypeError, which aborts the record.

#include <QHash>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/entity/json_convert.h"

namespace tallora {

namespace codec_detail {

struct StringViewHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Keys are short: compared in place, a word at a time (the last word overlapping the one
// before it, so that nothing past either key is read), rather than by a call.
[[gnu::always_inline]] inline bool sameKey(const std::string& a, std::string_view b) noexcept {
  const size_t n = b.size();
  if (a.size() != n) return false;
  const char* const p = a.data();
  const char* const q = b.data();
  const auto word = [](const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  if (n >= 8) {
    for (size_t k = 0; k + 8 < n; k += 8)
      if (word(p + k) != word(q + k)) return false;
    return word(p + n - 8) == word(q + n - 8);
  }
  if (n >= 4) {
    std::uint32_t x, y, u, v;
    std::memcpy(&x, p, 4);
    std::memcpy(&y, q, 4);
    std::memcpy(&u, p + n - 4, 4);
    std::memcpy(&v, q + n - 4, 4);
    return x == y && u == v;
  }
  for (size_t k = 0; k < n; ++k)
    if (p[k] != q[k]) return false;
  return true;
}

template <class T>
void assignConverted(T& dst, JsonView v, const char* key) {
  using namespace json_detail;
  if constexpr (IsOptional<T>::value) {
    using E = typename IsOptional<T>::Element;
    if constexpr (IsQList<E>::value) {
      if (v.kind() == JsonView::Kind::null) return;
    }
    if (auto c = convert<E>(v, key)) dst = std::move(*c);
  } else if constexpr (IsBox<T>::value) {
    using E = typename IsBox<T>::Element;
    const auto decode = [&](T& box) {
      auto c = convert<E>(v, key);
      if (!c) return false;
      box = std::move(*c);
      return true;
    };
    // Maps parsed straight from a long answer: equal ones share their record.
    if (BoxShares* shares = BoxShares::current(); shares && v.isObject() && !v.tree()) {
      shares->fill(dst, v, decode);
    } else {
      decode(dst);
    }
  } else if constexpr (std::is_same_v<T, Json>) {
    if (v.kind() != JsonView::Kind::null) dst = v.toJson();
  } else {
    if constexpr (IsQList<T>::value) {
      if (v.kind() == JsonView::Kind::null) return;
    }
    if (auto c = convert<T>(v, key)) dst = std::move(*c);
  }
}

}  // namespace codec_detail

template <class R>
class RecordCodec {
 public:
  struct Field;
  // A field's decode: a plain function, given the field it decodes (which holds the member
  // it fills), so that a record's fields cost one indirect call each.
  using DecodeFn = void (*)(const Field&, R&, const JsonView&);
  struct Field {
    std::string key;
    DecodeFn decode = nullptr;
    // The member a `field` or `fen` fills, as its member pointer of whatever type.
    alignas(std::max_align_t) unsigned char member[sizeof(int R::*)] = {};
    // A `custom` field's own conversion.
    std::function<void(R&, const Json&)> custom;
    std::function<Json(const R&)> encode;

    template <class T>
    T R::*memberAs() const {
      T R::*m;
      std::memcpy(&m, member, sizeof m);
      return m;
    }
  };

  explicit RecordCodec(const char* typeName) : typeName_(typeName) {}

  // A field of any supported type: QString, integers, double, bool, Money (yuan on the
  // wire), enumerations, records (in a Box), QList of those, Json (any value), JsonMap, each
  // optionally std::optional.
  template <class T, class Owner>
  RecordCodec& field(const char* key, T Owner::*member) {
    static_assert(std::is_base_of_v<Owner, R>);
    T R::*m = member;
    Field& f = add(key, [](const Field& fd, R& r, const JsonView& v) {
      codec_detail::assignConverted(r.*(fd.template memberAs<T>()), v, fd.key.c_str());
    });
    setMember(f, m);
    f.encode = [m](const R& r) { return toJsonValue(r.*m); };
    return *this;
  }

  // An amount of money (`Money` or `std::optional<Money>`) that the server sends in whole
  // fen; a `field` of Money reads and writes yuan.
  template <class T, class Owner>
  RecordCodec& fen(const char* key, T Owner::*member) {
    static_assert(std::is_base_of_v<Owner, R>);
    static_assert(std::is_same_v<T, Money> || std::is_same_v<T, std::optional<Money>>);
    T R::*m = member;
    Field& f = add(key, [](const Field& fd, R& r, const JsonView& v) {
      if (auto fen = json_detail::toFen(v, fd.key.c_str())) r.*(fd.template memberAs<T>()) = *fen;
    });
    setMember(f, m);
    f.encode = [m](const R& r) { return json_detail::fenJson(r.*m); };
    return *this;
  }

  // A field with its own conversion (misspelt keys, texts that hold JSON, and the like); it
  // reads its value as a tree.
  RecordCodec& custom(const char* key, std::function<void(R&, const Json&)> decode,
                      std::function<Json(const R&)> encode) {
    Field& f = add(key, [](const Field& fd, R& r, const JsonView& v) {
      v.withTree([&](const Json& j) { fd.custom(r, j); });
    });
    f.custom = std::move(decode);
    f.encode = std::move(encode);
    return *this;
  }

  // Fills `r` (holding its defaults) from an object. Throws JsonTypeError for a list
  // failure or when the value is not an object; JsonRepeatedKey when a map parsed from text
  // repeats a key of this table (fromJson then reads it as a tree).
  void decodeInto(R& r, JsonView obj) const {
    if (!obj.isObject()) throw JsonTypeError(std::string(typeName_) + ": not a map");
    // A tree has each key once; text parsed straight may repeat one.
    const bool mayRepeat = obj.tree() == nullptr;
    if (mayRepeat && fields_.size() > kSeenWords * 64 && repeatsAField(obj)) throw JsonRepeatedKey{};
    std::uint64_t seen[kSeenWords] = {};
    size_t next = 0;
    obj.forEachMember([&](std::string_view key, const JsonView& value) {
      size_t i;
      if (!keyTwice_ && next < fields_.size() && codec_detail::sameKey(fields_[next].key, key)) {
        i = next;
      } else {
        auto f = index_.find(key);
        if (f == index_.end()) return;
        i = f->second;
      }
      next = i + 1;
      if (mayRepeat && i < kSeenWords * 64) {
        std::uint64_t& w = seen[i / 64];
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (w & bit) throw JsonRepeatedKey{};
        w |= bit;
      }
      const Field& fd = fields_[i];
      fd.decode(fd, r, value);
    });
  }

  // Fills `r`, holding its defaults, as fromJson makes a record: where it lies (a list's
  // slot), rather than made apart and moved there.
  void fill(R& r, JsonView obj) const {
    try {
      decodeInto(r, obj);
    } catch (const JsonRepeatedKey&) {
      fromTree(r, obj);
    } catch (const JsonTypeError&) {
      // A list failure may be of a value that a repeated key replaces.
      if (obj.tree() || !repeatsAField(obj)) throw;
      fromTree(r, obj);
    }
  }

  R fromJson(JsonView obj) const {
    R r;
    fill(r, obj);
    return r;
  }

  Json toJson(const R& r) const {
    Json out = Json::object();
    for (const auto& f : fields_) out[f.key] = f.encode(r);
    return out;
  }

  const std::vector<Field>& fields() const { return fields_; }
  const char* typeName() const { return typeName_; }

 private:
  // Decodes again from the map as a tree, where the last of a repeated key's values wins.
  void fromTree(R& r, JsonView obj) const {
    r = R();
    obj.withTree([&](const Json& tree) { decodeInto(r, tree); });
  }

  bool repeatsAField(JsonView obj) const {
    std::vector<bool> seen(fields_.size());
    bool repeats = false;
    obj.forEachMember([&](std::string_view key, JsonView) {
      auto f = index_.find(key);
      if (f == index_.end()) return;
      repeats = repeats || seen[f->second];
      seen[f->second] = true;
    });
    return repeats;
  }

  Field& add(const char* key, DecodeFn d) {
    // A key given twice: the later field reads it, as the index says.
    keyTwice_ = keyTwice_ || index_.count(std::string_view(key)) > 0;
    index_[std::string(key)] = fields_.size();
    Field f;
    f.key = key;
    f.decode = d;
    fields_.push_back(std::move(f));
    return fields_.back();
  }

  template <class T>
  static void setMember(Field& f, T R::*m) {
    static_assert(sizeof m == sizeof f.member, "data member pointers are all of one size");
    std::memcpy(f.member, &m, sizeof m);
  }

  // Repeated keys are told by a bit per field; a table longer than this looks first.
  static constexpr size_t kSeenWords = 4;
  bool keyTwice_ = false;

  const char* typeName_;
  std::vector<Field> fields_;
  std::unordered_map<std::string, size_t, codec_detail::StringViewHash, std::equal_to<>> index_;
};

// The registry of record types that can be built from a JSON object, by type name: the
// literal list of record_registry.cpp, built on first use.
class JsonConvertClassCollection {
 public:
  using Constructor = std::function<std::shared_ptr<void>(JsonView)>;
  // Writes back a record that the type's constructor made.
  using Encoder = Json (*)(const void*);
  static JsonConvertClassCollection& instance();
  bool containsKey(const QString& name) const;
  Constructor operator[](const QString& name) const;
  Encoder encoder(const QString& name) const;
  QStringList names() const;  // in the list's order

 private:
  struct Entry {
    Constructor make;
    Encoder encode = nullptr;
  };
  void add(const char* name, Constructor ctor, Encoder encode);

  QHash<QString, Entry> map_;
  QStringList order_;
};

}  // namespace tallora

// Declares the codec plumbing inside a record, and its copy, move and destruction: those
// are defined with the codec, so a record's (often dozens of) members are copied by code
// compiled once rather than in every file that copies the record. decodeFieldsInto and
// fromViewInto fill a record that holds its defaults where it lies (a list's slot), as
// decodeFields and fromView make one.
#define TALLORA_RECORD(Type) TALLORA_RECORD_DECLARATIONS(Type, )
// The same for a record that is the base of others (its destructor is virtual).
#define TALLORA_BASE_RECORD(Type) TALLORA_RECORD_DECLARATIONS(Type, virtual)

#define TALLORA_RECORD_SPECIAL_MEMBERS(Type, destructorVirtual) \
  Type();                                                       \
  Type(const Type&);                                            \
  Type(Type&&) noexcept;                                        \
  Type& operator=(const Type&);                                 \
  Type& operator=(Type&&) noexcept;                             \
  destructorVirtual ~Type();

#define TALLORA_RECORD_DECLARATIONS(Type, destructorVirtual)                 \
 public:                                                                      \
  TALLORA_RECORD_SPECIAL_MEMBERS(Type, destructorVirtual)                     \
  static constexpr const char* kTypeName = #Type;                             \
  static const ::tallora::RecordCodec<Type>& codec();                         \
  static Type decodeFields(::tallora::JsonView v);                            \
  static void decodeFieldsInto(Type& r, ::tallora::JsonView v);               \
  static void fromViewInto(Type& r, ::tallora::JsonView v) { decodeFieldsInto(r, v); } \
  static Type fromView(::tallora::JsonView v) { return decodeFields(v); }     \
  static Type fromJson(const ::tallora::Json& j) { return decodeFields(j); }  \
  ::tallora::Json toJson() const;

// Defines the codec of a record; `c` is the codec being built. The decode is compiled here
// once, not in every file that decodes the record. `Type` is the record's unqualified name
// (the codec is defined in the record's namespace).
// (A record local to one file may not use all of its members, hence maybe_unused.)
#define TALLORA_RECORD_CODEC(Type, ...)   \
  [[maybe_unused]] Type::Type() = default; \
  TALLORA_RECORD_CODEC_OWN_CONSTRUCTOR(Type, __VA_ARGS__)

// The same for a record whose default constructor is written in its source.
#define TALLORA_RECORD_CODEC_OWN_CONSTRUCTOR(Type, ...)                                    \
  [[maybe_unused]] Type::Type(const Type&) = default;                                     \
  [[maybe_unused]] Type::Type(Type&&) noexcept = default;                                 \
  [[maybe_unused]] Type& Type::operator=(const Type&) = default;                          \
  [[maybe_unused]] Type& Type::operator=(Type&&) noexcept = default;                      \
  [[maybe_unused]] Type::~Type() = default;                                               \
  Type Type::decodeFields(::tallora::JsonView v) { return codec().fromJson(v); }          \
  void Type::decodeFieldsInto(Type& r, ::tallora::JsonView v) { codec().fill(r, v); }     \
  ::tallora::Json Type::toJson() const { return codec().toJson(*this); }                  \
  const ::tallora::RecordCodec<Type>& Type::codec() {                                     \
    static const ::tallora::RecordCodec<Type> instance = [] {                             \
      ::tallora::RecordCodec<Type> c(#Type);                                              \
      __VA_ARGS__                                                                         \
      return c;                                                                           \
    }();                                                                                  \
    return instance;                                                                      \
  }
