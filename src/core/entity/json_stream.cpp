#include "core/entity/json_stream.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/entity/parsed_json.h"

namespace tallora {

static_assert(kJsonPadding == simdjson::SIMDJSON_PADDING);

namespace {

constexpr size_t kNone = std::string_view::npos;

// The top object and the list around an element.
constexpr int kElementDepth = kMaxJsonDepth - 2;

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// What a byte is to the shape of a value: 1 opens a string, 2 a container, 3 closes one.
constexpr auto kStructure = [] {
  std::array<unsigned char, 256> t{};
  t['"'] = 1;
  t['{'] = t['['] = 2;
  t['}'] = t[']'] = 3;
  return t;
}();

// Finds the shape of the top object only; every byte it passes over is read again by a real
// parser (the elements by the fast one, the rest as the head's tree), so a text it takes
// apart wrongly is still refused.
class Scanner {
 public:
  explicit Scanner(std::string_view t) : t_(t) {}

  size_t space(size_t i) const {
    while (i < t_.size() && isSpace(t_[i])) ++i;
    return i;
  }

  // Past the string that opens at i.
  size_t string(size_t i) const {
    const char* const b = t_.data();
    const char* p = b + i + 1;
    const char* const e = b + t_.size();
    for (;;) {
      const void* q = std::memchr(p, '"', static_cast<size_t>(e - p));
      if (!q) return kNone;
      const char* quote = static_cast<const char*>(q);
      size_t slashes = 0;
      for (const char* s = quote; s > p && s[-1] == '\\'; --s) ++slashes;
      if (slashes % 2 == 0) return static_cast<size_t>(quote - b) + 1;
      p = quote + 1;
    }
  }

  // Past the value that starts at i.
  size_t value(size_t i) const {
    if (i >= t_.size()) return kNone;
    const char c = t_[i];
    if (c == '"') return string(i);
    if (c == '{' || c == '[') {
      int depth = 0;
      const size_t n = t_.size();
      while (i < n) {
        const char d = t_[i];
        switch (kStructure[static_cast<unsigned char>(d)]) {
          case 0: ++i; continue;
          case 1:
            i = string(i);
            if (i == kNone) return kNone;
            continue;
          case 2: ++depth; break;
          default:
            if (--depth == 0) return i + 1;
            break;
        }
        ++i;
      }
      return kNone;
    }
    if (c == ',' || c == ']' || c == '}' || c == ':') return kNone;
    while (i < t_.size() && !isSpace(t_[i]) && t_[i] != ',' && t_[i] != ']' && t_[i] != '}') ++i;
    return i;
  }

 private:
  std::string_view t_;
};

bool keyIs(std::string_view token, std::string_view key) {
  const std::string_view inner = token.substr(1, token.size() - 2);
  if (inner.find('\\') == std::string_view::npos) return inner == key;
  const Json k = parseJsonLenient(token);
  return k.is_string() && k.get_ref<const std::string&>() == key;
}

// Hands the element text[from, to) to the reader, parsed: by the fast parser, or by our own
// where it refuses; false when the element is refused. `readable` bytes may be read from
// the text's start (the fast parser reads a little ahead).
bool handParsed(simdjson::dom::parser& parser, std::string& padded, std::string_view t, size_t readable, size_t from,
                size_t to, const JsonListReader& reader) {
  const size_t len = to - from;
  simdjson::dom::element e;
  simdjson::error_code err;
  if (to + simdjson::SIMDJSON_PADDING <= readable) {
    // The text itself goes on far enough for the parser's reading ahead.
    err = parser.parse(t.data() + from, len, false).get(e);
  } else {
    padded.assign(t.data() + from, len);
    padded.append(simdjson::SIMDJSON_PADDING, ' ');
    err = parser.parse(padded.data(), len, false).get(e);
  }
  if (err == simdjson::SUCCESS) {
    reader.element(parsed_json::viewOf(e));
    return true;
  }
  if (err == simdjson::DEPTH_ERROR) return false;
  // The fast parser refuses a little that ours takes (whole numbers beyond 64 bits become
  // reals there): our own parser has the last word on the element.
  const Json tree = parseJsonLenient(t.substr(from, len), kElementDepth);
  if (tree.is_discarded()) return false;
  reader.element(JsonView(tree));
  return true;
}

// Hands each element of the list that opens at `open` to the reader; past the list, or
// kNone when the text is refused.
class ListStreamer {
 public:
  ListStreamer(std::string_view text, const Scanner& scan, const JsonListReader& reader)
      : t_(text), scan_(scan), reader_(reader) {
    if (parser_.allocate(4096, kElementDepth) != simdjson::SUCCESS) failed_ = true;
  }

  size_t list(size_t open) {
    if (failed_) return kNone;
    size_t i = scan_.space(open + 1);
    if (i < t_.size() && t_[i] == ']') return i + 1;
    for (;;) {
      const size_t end = scan_.value(i);
      if (end == kNone || !element(i, end)) return kNone;
      i = scan_.space(end);
      if (i >= t_.size()) return kNone;
      if (t_[i] == ']') return i + 1;
      if (t_[i] != ',') return kNone;
      i = scan_.space(i + 1);
    }
  }

 private:
  bool element(size_t from, size_t to) { return handParsed(parser_, padded_, t_, t_.size(), from, to, reader_); }

  std::string_view t_;
  const Scanner& scan_;
  const JsonListReader& reader_;
  simdjson::dom::parser parser_;
  std::string padded_;
  bool failed_ = false;
};

}  // namespace

Json parseJsonListing(std::string_view text, std::string_view key, const JsonListReader& reader) {
  const Json refused(Json::value_t::discarded);
  const Scanner scan(text);
  size_t i = scan.space(0);
  if (i >= text.size() || text[i] != '{') return parseJsonLenient(text);

  // The head: the text with every listed list emptied, parsed as a tree at the end.
  std::string head;
  size_t copied = 0;
  std::optional<ListStreamer> streamer;

  i = scan.space(i + 1);
  if (i < text.size() && text[i] == '}') return parseJsonLenient(text);
  for (;;) {
    if (i >= text.size() || text[i] != '"') return refused;
    const size_t keyEnd = scan.string(i);
    if (keyEnd == kNone) return refused;
    const bool listed = keyIs(text.substr(i, keyEnd - i), key);
    i = scan.space(keyEnd);
    if (i >= text.size() || text[i] != ':') return refused;
    i = scan.space(i + 1);
    if (listed && i < text.size() && text[i] == '[') {
      if (!streamer) streamer.emplace(text, scan, reader);
      if (reader.begin) reader.begin();
      head.append(text.substr(copied, i - copied)).append("[]");
      i = streamer->list(i);
      if (i == kNone) return refused;
      copied = i;
    } else {
      i = scan.value(i);
      if (i == kNone) return refused;
    }
    i = scan.space(i);
    if (i >= text.size()) return refused;
    if (text[i] == '}') break;
    if (text[i] != ',') return refused;
    i = scan.space(i + 1);
  }
  if (!streamer) return parseJsonLenient(text);
  head.append(text.substr(copied));
  return parseJsonLenient(head);
}

namespace {

// ---- Reading a long answer in place: one walk of the fast parser over the whole text ----

namespace od = simdjson::ondemand;

// Values nested deeper than this give the whole answer to the careful road, which refuses
// the deepest (kElementDepth) exactly as it always has.
constexpr int kInPlaceDepth = kElementDepth - 2;

// The answer read in place is given up for the careful road (a value the walk cannot take
// as it is: a malformed one, a number beyond 64 bits, a nesting too deep).
struct GivenUp {};

struct SharedKey {
  const void* kind;
  std::string_view text;
  bool operator==(const SharedKey&) const = default;
};
struct SharedKeyHash {
  size_t operator()(const SharedKey& k) const noexcept {
    return std::hash<std::string_view>{}(k.text) ^ std::hash<const void*>{}(k.kind);
  }
};

struct InPlaceAnswer {
  std::string_view text;
  Scanner scan;
  bool givenUp = false;
  // Nested records of the answer by their text (see JsonView::sharedWithin).
  std::unordered_map<SharedKey, std::shared_ptr<const void>, SharedKeyHash> shared;

  // Gives up from inside a decode: through the reader's code, which lets the refusal pass.
  [[noreturn]] void giveUp() {
    givenUp = true;
    throw JsonViewRefused{};
  }
};

// A map or list read in place: where the walk is, and what of it was read.
struct Cursor {
  od::value value;
  InPlaceAnswer* answer;
  int depth;
  const char* start = nullptr;  // the value's first byte
  const char* end = nullptr;    // past its last, once walked
  bool entered = false;
};

Cursor& cursorOf(const JsonView& v) { return *static_cast<Cursor*>(const_cast<void*>(v.parsed().doc)); }

// The view of the value at the cursor; a scalar is read (and so checked) at once.
JsonView viewAt(Cursor& c) {
  using K = JsonView::Kind;
  InPlaceAnswer& a = *c.answer;
  od::json_type type;
  if (c.value.type().get(type) != simdjson::SUCCESS) a.giveUp();
  const std::string_view token = c.value.raw_json_token();
  c.start = token.data();
  const JsonView::Parsed at{&c, 0};
  JsonView::Value v{};
  switch (type) {
    case od::json_type::object:
    case od::json_type::array:
      if (c.depth >= kInPlaceDepth) a.giveUp();
      return JsonView(type == od::json_type::object ? K::object : K::array, at, v, true);
    case od::json_type::number: {
      od::number n;
      if (c.value.get_number().get(n) != simdjson::SUCCESS) a.giveUp();
      switch (n.get_number_type()) {
        case od::number_type::signed_integer: v.i = n.get_int64(); return JsonView(K::integer, at, v, true);
        case od::number_type::unsigned_integer: v.u = n.get_uint64(); return JsonView(K::bigUnsigned, at, v, true);
        case od::number_type::floating_point_number: v.d = n.get_double(); return JsonView(K::real, at, v, true);
      }
      a.giveUp();
    }
    case od::json_type::string: {
      // Most texts hold no escape: they are read where they stand, not copied.
      std::string_view raw = token;
      while (!raw.empty() && isSpace(raw.back())) raw.remove_suffix(1);
      if (raw.size() < 2 || raw.back() != '"') a.giveUp();
      raw = raw.substr(1, raw.size() - 2);
      if (std::memchr(raw.data(), '\\', raw.size()) && c.value.get_string().get(raw) != simdjson::SUCCESS)
        a.giveUp();
      v.s = {raw.data(), raw.size()};
      return JsonView(K::string, at, v, true);
    }
    case od::json_type::boolean:
      if (c.value.get_bool().get(v.b) != simdjson::SUCCESS) a.giveUp();
      return JsonView(K::boolean, at, v, true);
    case od::json_type::null: {
      bool isNull = false;
      if (c.value.is_null().get(isNull) != simdjson::SUCCESS || !isNull) a.giveUp();
      return JsonView(K::null, at, v, true);
    }
  }
  a.giveUp();
}

// A map or list that its reader passed over is walked all the same: the careful road
// refuses what is malformed anywhere in an element, and so does this one.
void settle(Cursor& c, const JsonView& v) {
  if (c.entered) return;
  if (v.isObject()) v.forEachMember([](std::string_view, JsonView) {});
  else if (v.isArray()) v.forEachElement([](JsonView) {});
}

// Marks the end of a walked map or list.
void walked(Cursor& c) {
  const char* next = nullptr;
  if (c.value.current_location().get(next) != simdjson::SUCCESS) c.answer->giveUp();
  c.end = next;
}

std::string_view keyOf(od::field& f, InPlaceAnswer& a) {
  const char* const k = f.key().raw();
  const char* const textEnd = a.text.data() + a.text.size();
  const void* quote = std::memchr(k, '"', static_cast<size_t>(textEnd - k));
  if (!quote) a.giveUp();
  std::string_view key(k, static_cast<size_t>(static_cast<const char*>(quote) - k));
  if (std::memchr(key.data(), '\\', key.size()) && f.unescaped_key().get(key) != simdjson::SUCCESS) a.giveUp();
  return key;
}

// The careful road over the whole text, for what the walk gave up.
Json readCarefully(std::string_view text, std::string_view key, const JsonListReader& reader) {
  return parseJsonListing(text, key, reader);
}

// The walk over the whole answer; nothing when the text is no object (the careful road
// reads it). Throws GivenUp.
std::optional<Json> readInPlace(std::string_view text, size_t readable, std::string_view key,
                                const JsonListReader& reader) {
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i >= text.size() || text[i] != '{') return std::nullopt;

  od::parser parser;
  od::document doc;
  if (parser.iterate(simdjson::padded_string_view(text.data(), text.size(), readable)).get(doc) !=
      simdjson::SUCCESS)
    throw GivenUp{};
  od::object top;
  if (doc.get_object().get(top) != simdjson::SUCCESS) throw GivenUp{};

  InPlaceAnswer a{text, Scanner(text)};
  simdjson::dom::parser elementParser;
  if (elementParser.allocate(4096, kElementDepth) != simdjson::SUCCESS) throw GivenUp{};
  std::string padded;
  // The head: the text with every listed list emptied, parsed as a tree at the end.
  std::string head;
  size_t copied = 0;
  bool listed = false;

  for (auto member : top) {
    od::field f;
    if (std::move(member).get(f) != simdjson::SUCCESS) throw GivenUp{};
    std::string_view k;
    if (f.unescaped_key().get(k) != simdjson::SUCCESS) throw GivenUp{};
    if (k != key) continue;
    od::value list = f.value();
    od::json_type type;
    if (list.type().get(type) != simdjson::SUCCESS) throw GivenUp{};
    if (type != od::json_type::array) continue;
    const size_t open = static_cast<size_t>(list.raw_json_token().data() - text.data());
    listed = true;
    if (reader.begin) reader.begin();
    head.append(text.substr(copied, open - copied)).append("[]");
    od::array elements;
    if (list.get_array().get(elements) != simdjson::SUCCESS) throw GivenUp{};
    for (auto item : elements) {
      Cursor c{od::value(), &a, 1};
      if (std::move(item).get(c.value) != simdjson::SUCCESS) throw GivenUp{};
      try {
        const JsonView view = viewAt(c);
        reader.element(view);
        settle(c, view);
      } catch (const JsonViewRefused&) {
        if (a.givenUp || !c.start) throw GivenUp{};
        // Read again by its own parse; the walk passes over the rest of it.
        const size_t from = static_cast<size_t>(c.start - text.data());
        const size_t to = a.scan.value(from);
        if (to == kNone || !handParsed(elementParser, padded, text, readable, from, to, reader)) throw GivenUp{};
      }
    }
    const char* after = nullptr;
    if (list.current_location().get(after) != simdjson::SUCCESS) throw GivenUp{};
    copied = static_cast<size_t>(after - text.data());
  }
  if (!listed) return parseJsonLenient(text);
  head.append(text.substr(copied));
  return parseJsonLenient(head);
}

}  // namespace

namespace in_place {

void eachElement(const JsonView& v, void* f, void (*fn)(void*, JsonView)) {
  Cursor& c = cursorOf(v);
  if (c.entered) throw JsonViewRefused{};  // walked once only
  c.entered = true;
  od::array elements;
  if (c.value.get_array().get(elements) != simdjson::SUCCESS) c.answer->giveUp();
  for (auto item : elements) {
    Cursor child{od::value(), c.answer, c.depth + 1};
    if (std::move(item).get(child.value) != simdjson::SUCCESS) c.answer->giveUp();
    const JsonView cv = viewAt(child);
    fn(f, cv);
    settle(child, cv);
  }
  walked(c);
}

void eachMember(const JsonView& v, void* f, void (*fn)(void*, std::string_view, JsonView)) {
  Cursor& c = cursorOf(v);
  if (c.entered) throw JsonViewRefused{};
  c.entered = true;
  od::object members;
  if (c.value.get_object().get(members) != simdjson::SUCCESS) c.answer->giveUp();
  for (auto member : members) {
    od::field field;
    if (std::move(member).get(field) != simdjson::SUCCESS) c.answer->giveUp();
    const std::string_view key = keyOf(field, *c.answer);
    Cursor child{field.value(), c.answer, c.depth + 1};
    const JsonView cv = viewAt(child);
    fn(f, key, cv);
    settle(child, cv);
  }
  walked(c);
}

Json toJson(const JsonView& v) {
  using K = JsonView::Kind;
  switch (v.kind()) {
    // As the tree of the careful road has them (a whole number without a sign is unsigned).
    case K::null: return Json(nullptr);
    case K::boolean: return Json(v.boolean());
    case K::integer: return v.integer() >= 0 ? Json(static_cast<std::uint64_t>(v.integer())) : Json(v.integer());
    case K::bigUnsigned: return Json(v.bigUnsigned());
    case K::real: return Json(v.real());
    case K::string: return Json(std::string(v.string()));
    default: break;
  }
  Cursor& c = cursorOf(v);
  if (c.entered) throw JsonViewRefused{};
  c.entered = true;
  // The value's own text, parsed by ours; the walk passes over it afterwards.
  InPlaceAnswer& a = *c.answer;
  const size_t from = static_cast<size_t>(c.start - a.text.data());
  const size_t to = a.scan.value(from);
  if (to == kNone) a.giveUp();
  Json tree = parseJsonLenient(a.text.substr(from, to - from), kInPlaceDepth - c.depth);
  if (tree.is_discarded()) a.giveUp();
  c.end = a.text.data() + to;
  return tree;
}

std::shared_ptr<const void> sharedWithin(const JsonView& v, const void* kind, JsonView::Keeper keep, const void* arg) {
  Cursor& c = cursorOf(v);
  if (!c.end) return nullptr;
  std::string_view text(c.start, static_cast<size_t>(c.end - c.start));
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  auto [it, added] = c.answer->shared.try_emplace(SharedKey{kind, text});
  if (added) it->second = keep(arg);
  return it->second;
}

}  // namespace in_place

Json parseJsonListingInPlace(std::string_view text, size_t readable, std::string_view key,
                             const JsonListReader& reader) {
  if (readable < text.size() + simdjson::SIMDJSON_PADDING) {
    const simdjson::padded_string copy(text);
    return parseJsonListingInPlace(std::string_view(copy.data(), copy.size()), copy.size() + simdjson::SIMDJSON_PADDING,
                                   key, reader);
  }
  try {
    if (std::optional<Json> read = readInPlace(text, readable, key, reader)) return std::move(*read);
  } catch (const GivenUp&) {
  }
  return readCarefully(text, key, reader);
}

}  // namespace tallora
