#include "core/entity/json_stream.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "core/entity/parsed_json.h"

namespace tallora {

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
  bool element(size_t from, size_t to) {
    const size_t len = to - from;
    simdjson::dom::element e;
    simdjson::error_code err;
    if (to + simdjson::SIMDJSON_PADDING <= t_.size()) {
      // The text itself goes on far enough for the parser's reading ahead.
      err = parser_.parse(t_.data() + from, len, false).get(e);
    } else {
      padded_.assign(t_.data() + from, len);
      padded_.append(simdjson::SIMDJSON_PADDING, ' ');
      err = parser_.parse(padded_.data(), len, false).get(e);
    }
    if (err == simdjson::SUCCESS) {
      reader_.element(parsed_json::viewOf(e));
      return true;
    }
    if (err == simdjson::DEPTH_ERROR) return false;
    // The fast parser refuses a little that ours takes (whole numbers beyond 64 bits become
    // reals there): our own parser has the last word on the element.
    const Json tree = parseJsonLenient(t_.substr(from, len), kElementDepth);
    if (tree.is_discarded()) return false;
    reader_.element(JsonView(tree));
    return true;
  }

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

}  // namespace tallora
