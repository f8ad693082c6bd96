#include "core/entity/json_view.h"

#include <bit>

#include "core/entity/parsed_json.h"

namespace tallora {

namespace {

// The element as the container its kind says it is (held by value: the parser's results
// are temporaries that references into would outlive).
simdjson::dom::array arrayOf(const simdjson::dom::element& e) {
  simdjson::dom::array a;
  if (e.get_array().get(a) != simdjson::SUCCESS) return {};
  return a;
}

simdjson::dom::object objectOf(const simdjson::dom::element& e) {
  simdjson::dom::object o;
  if (e.get_object().get(o) != simdjson::SUCCESS) return {};
  return o;
}

Json treeOf(const simdjson::dom::element& e) {
  using T = simdjson::dom::element_type;
  switch (e.type()) {
    case T::ARRAY: {
      Json out = Json::array();
      const simdjson::dom::array a = arrayOf(e);
      for (simdjson::dom::element c : a) out.push_back(treeOf(c));
      return out;
    }
    case T::OBJECT: {
      Json out = Json::object();
      // As our own parser does: a repeated key keeps its first place and takes the last value.
      const simdjson::dom::object o = objectOf(e);
      for (simdjson::dom::key_value_pair m : o) out[std::string(m.key)] = treeOf(m.value);
      return out;
    }
    case T::INT64: {
      // Our own parser keeps a whole number without a sign as unsigned: the trees compare
      // and print alike either way, but they are the same tree this way.
      const std::int64_t v = e.get_int64().value_unsafe();
      return v >= 0 ? Json(static_cast<std::uint64_t>(v)) : Json(v);
    }
    case T::UINT64: return Json(e.get_uint64().value_unsafe());
    case T::DOUBLE: return Json(e.get_double().value_unsafe());
    case T::STRING: return Json(std::string(e.get_string().value_unsafe()));
    case T::BOOL: return Json(e.get_bool().value_unsafe());
    case T::NULL_VALUE: return Json(nullptr);
  }
  return Json(nullptr);
}

}  // namespace

namespace parsed_json {

// The element's bytes are the view's own (parsed_json.h checks both are trivially copyable).
simdjson::dom::element elementOf(const JsonView& v) { return std::bit_cast<simdjson::dom::element>(v.parsed()); }

}  // namespace parsed_json

using parsed_json::elementOf;

std::size_t JsonView::size() const noexcept {
  if (tree_) return tree_->is_array() || tree_->is_object() ? tree_->size() : 0;
  if (kind_ == Kind::array) return arrayOf(elementOf(*this)).size();
  if (kind_ == Kind::object) return objectOf(elementOf(*this)).size();
  return 0;
}

void JsonView::eachElement(void* f, ElementFn fn) const {
  if (kind_ != Kind::array) return;
  if (tree_) {
    for (const Json& el : *tree_) fn(f, JsonView(el));
    return;
  }
  // The tape read straight, each value's words once: the parser's own iterators read a
  // value's kind again for each step.
  const simdjson::dom::document& doc = parsed_json::documentOf(*this);
  const std::size_t end = static_cast<std::uint32_t>(doc.tape[parsed_.index]) - 1;  // the closing word
  for (std::size_t i = parsed_.index + 1, next; i < end; i = next) {
    const JsonView v = parsed_json::viewAt(doc, i, next);
    fn(f, v);
  }
}

void JsonView::eachMember(void* f, MemberFn fn) const {
  if (kind_ != Kind::object) return;
  if (tree_) {
    for (auto it = tree_->begin(); it != tree_->end(); ++it) fn(f, it.key(), JsonView(it.value()));
    return;
  }
  // As for a list: each member is a key's string word and its value.
  const simdjson::dom::document& doc = parsed_json::documentOf(*this);
  const std::size_t end = static_cast<std::uint32_t>(doc.tape[parsed_.index]) - 1;
  for (std::size_t i = parsed_.index + 1, next; i < end; i = next) {
    const std::string_view key = parsed_json::stringOf(doc, doc.tape[i]);
    const JsonView v = parsed_json::viewAt(doc, i + 1, next);
    fn(f, key, v);
  }
}

std::optional<JsonView> JsonView::member(std::string_view key) const {
  if (tree_) {
    if (!tree_->is_object()) return std::nullopt;
    auto it = tree_->find(key);
    if (it == tree_->end()) return std::nullopt;
    return JsonView(*it);
  }
  std::optional<JsonView> found;
  forEachMember([&](std::string_view k, JsonView v) {
    if (k == key) found = v;
  });
  return found;
}

Json JsonView::toJson() const {
  if (tree_) return *tree_;
  if (kind_ == Kind::discarded) return Json(Json::value_t::discarded);
  return treeOf(elementOf(*this));
}

}  // namespace tallora
