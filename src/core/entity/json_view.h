#pragma once

// A JSON value as the record decode reads it, whichever parser made it: a value of our own
// tree (`Json`), or an element of a long answer parsed straight from its text (see
// json_stream.h), which never becomes a tree. The field tables and the lenient converters
// read only this, so a record is described once for both.
//
// A view is two words and a kind; it refers to its value and lives no longer than it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/entity/json.h"

namespace tallora {

class JsonView {
 public:
  // Integers that fit 64 signed bits are `integer`, whatever sign the text gave; only a
  // whole number above that range is `bigUnsigned`.
  enum class Kind : std::uint8_t { null, boolean, integer, bigUnsigned, real, string, array, object, discarded };

  JsonView(const Json& tree) noexcept : tree_(&tree) {  // NOLINT: implicit, every Json is a view
    switch (tree.type()) {
      case Json::value_t::null: kind_ = Kind::null; break;
      case Json::value_t::boolean: kind_ = Kind::boolean; v_.b = tree.get<bool>(); break;
      case Json::value_t::number_integer: kind_ = Kind::integer; v_.i = tree.get<std::int64_t>(); break;
      case Json::value_t::number_unsigned: {
        const std::uint64_t u = tree.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) {
          kind_ = Kind::bigUnsigned;
          v_.u = u;
        } else {
          kind_ = Kind::integer;
          v_.i = static_cast<std::int64_t>(u);
        }
        break;
      }
      case Json::value_t::number_float: kind_ = Kind::real; v_.d = tree.get<double>(); break;
      case Json::value_t::string: {
        const std::string& s = tree.get_ref<const std::string&>();
        kind_ = Kind::string;
        v_.s = {s.data(), s.size()};
        break;
      }
      case Json::value_t::array: kind_ = Kind::array; break;
      case Json::value_t::object: kind_ = Kind::object; break;
      default: kind_ = Kind::discarded; break;  // discarded, or binary, which no parse of text gives
    }
  }

  Kind kind() const noexcept { return kind_; }
  bool isNull() const noexcept { return kind_ == Kind::null || kind_ == Kind::discarded; }
  bool isObject() const noexcept { return kind_ == Kind::object; }
  bool isArray() const noexcept { return kind_ == Kind::array; }
  bool isString() const noexcept { return kind_ == Kind::string; }

  // The value of a scalar of that kind (anything else for another kind is undefined).
  bool boolean() const noexcept { return v_.b; }
  std::int64_t integer() const noexcept { return v_.i; }
  std::uint64_t bigUnsigned() const noexcept { return v_.u; }
  double real() const noexcept { return v_.d; }
  std::string_view string() const noexcept { return {v_.s.data, v_.s.size}; }

  // Elements of a list, members of a map; 0 for other kinds.
  std::size_t size() const noexcept;

  template <class F>
  void forEachElement(F&& f) const {
    eachElement(&f, [](void* fp, const JsonView& v) { (*static_cast<std::remove_reference_t<F>*>(fp))(v); });
  }
  // Members in the order of the text; a repeated key comes as often as it was written.
  template <class F>
  void forEachMember(F&& f) const {
    eachMember(&f, [](void* fp, std::string_view k, const JsonView& v) {
      (*static_cast<std::remove_reference_t<F>*>(fp))(k, v);
    });
  }

  // The member of that key (the last, when the text repeats it), if the value is a map
  // that has one.
  std::optional<JsonView> member(std::string_view key) const;

  // The tree this view reads, or null when the value was parsed straight from text.
  const Json* tree() const noexcept { return tree_; }
  // The value as a tree, as our own parser would have made it (a repeated key keeps its
  // first place and takes the last value).
  Json toJson() const;

  // Calls f with the value as a tree: the tree itself when there is one, else one built.
  template <class F>
  decltype(auto) withTree(F&& f) const {
    if (tree_) return f(*tree_);
    const Json t = toJson();
    return f(t);
  }

  // A view of a value parsed from text; only the parse's own files make these.
  struct Parsed {
    const void* doc;
    std::size_t index;
  };
  struct Text {
    const char* data;
    std::size_t size;
  };
  // A scalar's value is read as the view is made, so that reading it costs nothing.
  union Value {
    bool b;
    std::int64_t i;
    std::uint64_t u;
    double d;
    Text s;
  };
  JsonView(Kind k, Parsed p, Value v) noexcept : kind_(k), v_(v), parsed_(p) {}
  Parsed parsed() const noexcept { return parsed_; }

 private:
  // The view goes by reference: a view copied as it is made stalls on its own stores.
  using ElementFn = void (*)(void*, const JsonView&);
  using MemberFn = void (*)(void*, std::string_view, const JsonView&);
  void eachElement(void* f, ElementFn fn) const;
  void eachMember(void* f, MemberFn fn) const;

  Kind kind_ = Kind::null;
  const Json* tree_ = nullptr;
  Value v_{};
  Parsed parsed_{};
};

// Thrown by the decode of a record from parsed text when a map repeats a key the record
// reads: the record is then decoded again from the map as a tree, where the last value
// wins as it always has. Deliberately no std::exception, so that the lenient catches of the
// converters let it through to the record it concerns.
struct JsonRepeatedKey {};

}  // namespace tallora
