#include "core/entity/json_stream.h"

#include <vector>

namespace tallora {

namespace {

// Builds the tree as the library's own parser does (a repeated key keeps its place and takes
// the later value), but hands each finished element of the listed member over and drops it.
class ListingBuilder {
 public:
  using string_t = Json::string_t;

  ListingBuilder(std::string_view key, const JsonListReader& reader) : key_(key), reader_(reader) {}

  Json root;

  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(Json::number_integer_t v) { return add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return add(v); }
  bool number_float(Json::number_float_t v, const string_t&) { return add(v); }
  bool string(string_t& v) { return add(std::move(v)); }
  bool binary(Json::binary_t& v) { return add(std::move(v)); }

  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool key(string_t& k) {
    if (stack_.size() == 1) keyIsListed_ = k == key_;
    slot_ = &(*stack_.back())[k];
    return true;
  }
  bool end_object() { return close(); }

  bool start_array(std::size_t) {
    const bool listed = stack_.size() == 1 && stack_.back()->is_object() && keyIsListed_;
    if (!open(Json::value_t::array)) return false;
    if (listed) {
      list_ = stack_.back();
      if (reader_.begin) reader_.begin();
    }
    return true;
  }
  bool end_array() {
    if (stack_.back() == list_) list_ = nullptr;
    return close();
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // Places a value where the parse stands; returns where it went.
  template <class V>
  Json* place(V&& v) {
    if (stack_.empty()) {
      root = Json(std::forward<V>(v));
      return &root;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      top.emplace_back(std::forward<V>(v));
      return &top.back();
    }
    *slot_ = Json(std::forward<V>(v));
    return slot_;
  }

  template <class V>
  bool add(V&& v) {
    place(std::forward<V>(v));
    return finished();
  }

  bool open(Json::value_t t) {
    stack_.push_back(place(t));
    return stack_.size() <= static_cast<size_t>(kMaxJsonDepth);
  }

  bool close() {
    stack_.pop_back();
    return finished();
  }

  // A value is complete: an element of the listed member goes to the reader.
  bool finished() {
    if (list_ && !stack_.empty() && stack_.back() == list_) {
      auto& elements = list_->get_ref<Json::array_t&>();
      reader_.element(elements.back());
      elements.pop_back();
    }
    return true;
  }

  std::string_view key_;
  const JsonListReader& reader_;
  std::vector<Json*> stack_;
  Json* slot_ = nullptr;
  Json* list_ = nullptr;
  bool keyIsListed_ = false;
};

}  // namespace

Json parseJsonListing(std::string_view text, std::string_view key, const JsonListReader& reader) {
  ListingBuilder b(key, reader);
  if (!Json::sax_parse(text.begin(), text.end(), &b)) return Json(Json::value_t::discarded);
  return std::move(b.root);
}

}  // namespace tallora
