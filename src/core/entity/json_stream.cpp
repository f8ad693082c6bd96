#include "core/entity/json_stream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "core/entity/parsed_json.h"
#include "core/entity/text_shares.h"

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

#if defined(__SSE2__)
// The first of 16 bytes at p that is a quote or a backslash, or 16 when none is: sixteen
// bytes are looked at in one step.
inline unsigned quoteOrBackslash16(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i m = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
  const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(m));
  return mask ? static_cast<unsigned>(__builtin_ctz(mask)) : 16u;
}

// The bytes of 64 at p that are a quote, a backslash, an opening and a closing bracket or
// brace, one bit each.
struct Marks64 {
  std::uint64_t quote = 0, backslash = 0, open = 0, close = 0;
};

// The marks 16 bytes at a time.
struct Marks16x4 {
  static Marks64 of(const char* p) {
    Marks64 m;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      // '{' and '[' differ in one bit only, as '}' and ']' do.
      const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
      const auto bits = [](__m128i x) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(x)));
      };
      m.quote |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))) << (16 * k);
      m.backslash |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))) << (16 * k);
      m.open |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{'))) << (16 * k);
      m.close |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('}'))) << (16 * k);
    }
    return m;
  }
};

#if defined(__x86_64__) && defined(__GNUC__)
// The same 32 bytes at a time, where the processor has the wider instructions (asked once,
// as the scanner starts; the build itself assumes only the baseline).
struct Marks32x2 {
  static std::uint64_t bits32(int mask) { return static_cast<std::uint32_t>(mask); }
  [[gnu::target("avx2")]] static Marks64 of(const char* p) {
    Marks64 m;
    for (int k = 0; k < 2; ++k) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
      const __m256i folded = _mm256_or_si256(v, _mm256_set1_epi8(0x20));
      m.quote |= bits32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('"')))) << (32 * k);
      m.backslash |= bits32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\\')))) << (32 * k);
      m.open |= bits32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, _mm256_set1_epi8('{')))) << (32 * k);
      m.close |= bits32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, _mm256_set1_epi8('}')))) << (32 * k);
    }
    return m;
  }
};
#endif

// Each bit the parity of the bits at and below it: set inside a string whose quotes are
// the set bits (the opening quote inside, the closing one outside).
inline std::uint64_t prefixXor(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}
#else
struct Marks16x4 {};  // bytes are read one at a time
#endif

// Past the list or map that opens at i of the n bytes at b; Marks gives the 64 bytes' marks.
template <class Marks>
[[gnu::always_inline]] inline size_t containerIn(const char* b, size_t n, size_t i) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;  // the byte at i is escaped
  while (i < n) {
#if defined(__SSE2__)
    // 64 bytes without a backslash at once: the strings are where the quotes say, and only
    // the brackets and braces outside them count.
    if (!escaped && i + 64 <= n) {
      const Marks64 m = Marks::of(b + i);
      if (m.backslash == 0) {
        const std::uint64_t strings = prefixXor(m.quote) ^ (inString ? ~std::uint64_t{0} : 0);
        std::uint64_t shape = (m.open | m.close) & ~strings;
        while (shape) {
          const int at = __builtin_ctzll(shape);
          if ((m.open >> at) & 1) {
            ++depth;
          } else if (--depth == 0) {
            return i + static_cast<size_t>(at) + 1;
          }
          shape &= shape - 1;
        }
        inString = (strings >> 63) & 1;
        i += 64;
        continue;
      }
    }
#endif
    // Byte by byte up to the next run (escapes may end past it).
    const size_t stop = std::min(n, i + 64);
    for (; i < stop; ++i) {
      if (escaped) {
        escaped = false;
        continue;
      }
      const unsigned char d = static_cast<unsigned char>(b[i]);
      if (inString) {
        if (d == '\\') escaped = true;
        else if (d == '"') inString = false;
        continue;
      }
      switch (kStructure[d]) {
        case 0: break;
        case 1: inString = true; break;
        case 2: ++depth; break;
        default:
          if (--depth == 0) return i + 1;
          break;
      }
    }
  }
  return kNone;
}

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
    const size_t n = t_.size();
    ++i;
    for (;;) {
#if defined(__SSE2__)
      while (i + 16 <= n) {
        const unsigned at = quoteOrBackslash16(b + i);
        if (at < 16) break;
        i += 16;
      }
#endif
      while (i < n && b[i] != '"' && b[i] != '\\') ++i;
      if (i >= n) return kNone;
      if (b[i] == '"') return i + 1;
      i += 2;  // an escape: the next character is never the string's end
    }
  }

  // Past the value that starts at i.
  size_t value(size_t i) const {
    if (i >= t_.size()) return kNone;
    const char c = t_[i];
    if (c == '"') return string(i);
    if (c == '{' || c == '[') return container(i);
    if (c == ',' || c == ']' || c == '}' || c == ':') return kNone;
    while (i < t_.size() && !isSpace(t_[i]) && t_[i] != ',' && t_[i] != ']' && t_[i] != '}') ++i;
    return i;
  }

 private:
  // Past the list or map that opens at i.
  size_t container(size_t i) const {
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx2()) return containerAvx2(t_.data(), t_.size(), i);
#endif
    return containerIn<Marks16x4>(t_.data(), t_.size(), i);
  }

#if defined(__x86_64__) && defined(__GNUC__)
  static bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
  }
  [[gnu::target("avx2")]] static size_t containerAvx2(const char* b, size_t n, size_t i) {
    return containerIn<Marks32x2>(b, n, i);
  }
#endif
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
    for (bool first = true;; first = false) {
      const size_t end = scan_.value(i);
      if (end == kNone) return kNone;
      if (first && reader_.firstSized) reader_.firstSized(end - i, t_.size() - i);
      if (!element(i, end)) return kNone;
      if (reader_.passed) reader_.passed(end);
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
    simdjson::error_code err = simdjson::CAPACITY;
    // An element longer than the parser's room gets more room rather than our slower parser.
    if (len <= parser_.capacity() ||
        parser_.allocate(std::max(len, 2 * parser_.capacity()), kElementDepth) == simdjson::SUCCESS) {
      if (to + simdjson::SIMDJSON_PADDING <= t_.size()) {
        // The text itself goes on far enough for the parser's reading ahead.
        err = parser_.parse(t_.data() + from, len, false).get(e);
      } else {
        padded_.assign(t_.data() + from, len);
        padded_.append(simdjson::SIMDJSON_PADDING, ' ');
        err = parser_.parse(padded_.data(), len, false).get(e);
      }
    }
    // Equal short texts of the list's elements share one QString.
    const TextShares::Scope sharing(texts_);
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
  TextShares texts_;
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
