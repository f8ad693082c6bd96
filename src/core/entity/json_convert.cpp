#include "core/entity/json_convert.h"
#include "core/entity/text_shares.h"

#include <QLoggingCategory>
#include <QVarLengthArray>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

Q_LOGGING_CATEGORY(lcJson, "tallora.core.json")

namespace tallora {

namespace {
thread_local BoxShares* currentShares = nullptr;
}  // namespace

BoxShares* BoxShares::current() { return currentShares; }

BoxShares::Scope::Scope(BoxShares& s) : previous_(std::exchange(currentShares, &s)) {}
BoxShares::Scope::~Scope() { currentShares = previous_; }

namespace {

void appendRaw(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }

void appendText(std::string& out, std::string_view t) {
  const auto n = static_cast<std::uint32_t>(t.size());
  appendRaw(out, &n, sizeof n);
  out.append(t);
}

// Each value as its kind and its bits; containers close with a mark of their own, so no
// two values give the same bytes.
void appendValue(std::string& out, JsonView v) {
  using K = JsonView::Kind;
  out.push_back(static_cast<char>(v.kind()));
  switch (v.kind()) {
    case K::boolean: out.push_back(v.boolean() ? 1 : 0); break;
    case K::integer: {
      const std::int64_t i = v.integer();
      appendRaw(out, &i, sizeof i);
      break;
    }
    case K::bigUnsigned: {
      const std::uint64_t u = v.bigUnsigned();
      appendRaw(out, &u, sizeof u);
      break;
    }
    case K::real: {
      const double d = v.real();
      appendRaw(out, &d, sizeof d);
      break;
    }
    case K::string: appendText(out, v.string()); break;
    case K::array:
      v.forEachElement([&](const JsonView& e) { appendValue(out, e); });
      out.push_back(']');
      break;
    case K::object:
      v.forEachMember([&](std::string_view k, const JsonView& e) {
        appendText(out, k);
        appendValue(out, e);
      });
      out.push_back('}');
      break;
    default: break;
  }
}

}  // namespace

void BoxShares::keyOf(const char* typeName, JsonView v, std::string& out) {
  appendText(out, typeName);
  appendValue(out, v);
}

}  // namespace tallora

namespace tallora::json_detail {

void logFailure(const char* typeName, const char* key, const char* what) {
  qCDebug(lcJson).noquote() << QStringLiteral("asT<%1> %2: %3")
                                   .arg(QLatin1String(typeName),
                                        key ? QString::fromUtf8(key) : QStringLiteral("(value)"),
                                        QString::fromUtf8(what));
}

namespace {

std::string realText(double d) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, p);
  if (std::isfinite(d) && s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<qint64> parseWhole(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  qint64 v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parseReal(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: treat as infinite so that callers reject it.
    return (s.front() == '-') ? -HUGE_VAL : HUGE_VAL;
  }
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Truncation toward zero into the 64-bit range; fails for NaN, infinities and beyond.
std::optional<qint64> truncateReal(double d, const char* key) {
  if (!std::isfinite(d)) {
    logFailure("int", key, "not a finite number");
    return std::nullopt;
  }
  const double t = std::trunc(d);
  if (t < -9.223372036854775e18 || t > 9.223372036854775e18) {
    logFailure("int", key, "out of range");
    return std::nullopt;
  }
  return static_cast<qint64>(t);
}

}  // namespace

std::string textFormStd(JsonView v) {
  using K = JsonView::Kind;
  switch (v.kind()) {
    case K::string: return std::string(v.string());
    case K::integer: return std::to_string(v.integer());
    case K::bigUnsigned: return std::to_string(v.bigUnsigned());
    case K::real: return realText(v.real());
    case K::boolean: return v.boolean() ? "true" : "false";
    case K::null: return "null";
    default: return dumpJson(v.toJson());
  }
}

namespace {

bool isAscii(std::string_view s) {
  const char* p = s.data();
  size_t n = s.size();
  std::uint64_t high = 0;
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    high |= w;
  }
  for (; n > 0; --n, ++p) high |= static_cast<unsigned char>(*p);
  return (high & 0x8080808080808080ull) == 0;
}

// Well-formed UTF-8 as UTF-16 at its size (the general conversion sizes it for the worst
// case: three times a Chinese text's room); false for anything else, and for what the
// general conversion may treat apart (a byte-order mark, non-characters), which it then
// converts. One pass into a buffer (on the stack for a short text: a text has no more
// units than bytes), then the text made from it: counting the units first read every byte
// twice.
bool utf16Exactly(std::string_view s, QString& out) {
  const auto* const p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  QVarLengthArray<char16_t, 256> units(static_cast<qsizetype>(n));
  char16_t* w = units.data();
  const auto cont = [&](size_t k) { return k < n && (p[k] & 0xC0) == 0x80; };
  for (size_t k = 0; k < n;) {
    const unsigned c = p[k];
    if (c < 0x80) {
      *w++ = static_cast<char16_t>(c);
      k += 1;
      continue;
    }
    // Chinese texts are mostly three-byte sequences: looked at first.
    if (c >= 0xE0 && c <= 0xEF) {
      if (n - k < 3) return false;
      const unsigned c1 = p[k + 1];
      const unsigned c2 = p[k + 2];
      if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80) return false;
      const char32_t cp = ((c & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F);
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      // The byte-order mark and the non-characters of this range lie above FDD0.
      if (cp >= 0xFDD0 && (cp <= 0xFDEF || cp == 0xFEFF || cp >= 0xFFFE)) return false;
      *w++ = static_cast<char16_t>(cp);
      k += 3;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF && cont(k + 1)) {
      *w++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[k + 1] & 0x3F));
      k += 2;
      continue;
    }
    if (c >= 0xF0 && c <= 0xF4 && cont(k + 1) && cont(k + 2) && cont(k + 3)) {
      const char32_t cp =
          ((c & 0x07) << 18) | ((p[k + 1] & 0x3F) << 12) | ((p[k + 2] & 0x3F) << 6) | (p[k + 3] & 0x3F);
      if (cp < 0x10000 || cp > 0x10FFFF || (cp & 0xFFFE) == 0xFFFE) return false;
      *w++ = static_cast<char16_t>(0xD7C0 + (cp >> 10));
      *w++ = static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
      k += 4;
      continue;
    }
    return false;
  }
  out = QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(w - units.data()));
  return true;
}

}  // namespace

QString utf8Text(std::string_view s) {
  // Most texts (numbers, codes, phones) are ASCII: made at their size in one step.
  if (isAscii(s)) return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
  QString out;
  if (utf16Exactly(s, out)) return out;
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString textForm(JsonView v) {
  if (v.isString()) {
    // Within an answer's list, equal short texts share one QString.
    if (TextShares* shares = TextShares::current()) return shares->text(v.string());
    return utf8Text(v.string());
  }
  return QString::fromStdString(textFormStd(v));
}

std::optional<qint64> toIntOther(const JsonView& v, const char* key) {
  using K = JsonView::Kind;
  switch (v.kind()) {
    case K::integer: return v.integer();
    case K::bigUnsigned: logFailure("int", key, "out of range"); return std::nullopt;
    case K::real: return truncateReal(v.real(), key);
    case K::string: {
      const std::string_view s = v.string();
      if (auto w = parseWhole(s)) return w;
      if (auto r = parseReal(s)) return truncateReal(*r, key);
      return std::nullopt;  // not a number: no value, and nothing worth logging
    }
    default: return std::nullopt;  // truth values, objects and lists have no number form
  }
}

std::optional<double> toDoubleOther(const JsonView& v, const char* key) {
  using K = JsonView::Kind;
  switch (v.kind()) {
    case K::integer: return static_cast<double>(v.integer());
    case K::bigUnsigned: return static_cast<double>(v.bigUnsigned());
    case K::real: return v.real();
    case K::string: {
      auto r = parseReal(v.string());
      if (!r) {
        logFailure("double", key, "not a number");
        return std::nullopt;
      }
      if (!std::isfinite(*r)) {
        logFailure("double", key, "not a finite number");
        return std::nullopt;
      }
      return r;
    }
    default: logFailure("double", key, "not a number"); return std::nullopt;
  }
}

bool isNumberText(JsonView v) {
  if (!v.isString()) return false;
  const std::optional<double> r = parseReal(v.string());
  return r && !std::isnan(*r);
}

std::optional<Money> toFen(JsonView v, const char* key) {
  if (v.isNull()) return std::nullopt;
  if (const std::optional<qint64> fen = toInt(v, key)) return Money::fromFen(*fen);
  // Every number within the range reads above: one that failed is beyond it.
  using K = JsonView::Kind;
  const bool beyond = v.kind() == K::bigUnsigned || (v.kind() == K::real && !std::isnan(v.real())) || isNumberText(v);
  return beyond ? std::optional(Money::outOfRange()) : std::nullopt;
}

Json fenJson(const std::optional<Money>& m) { return m ? Json(m->fen()) : Json(nullptr); }

std::optional<bool> toBool(JsonView v) {
  using K = JsonView::Kind;
  switch (v.kind()) {
    case K::boolean: return v.boolean();
    case K::integer: return v.integer() == 1;
    case K::string: {
      const std::string_view s = v.string();
      return s == "1" || s == "true";
    }
    default: return false;
  }
}

}  // namespace tallora::json_detail

namespace tallora {

namespace {

std::uint64_t wordAt(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The hash of a short text from a few of its words: its first, last and (when longer) middle
// eight bytes, so that texts that differ only in a number at the end or in the middle
// (addresses, names with a count) fall apart.
std::uint64_t shortTextHash(std::string_view s) {
  const char* const p = s.data();
  const size_t n = s.size();
  std::uint64_t a, b;
  if (n >= 8) {
    a = wordAt(p);
    b = wordAt(p + n - 8);
    if (n > 16) a ^= wordAt(p + n / 2 - 4) * 0xC2B2AE3D27D4EB4Full;
  } else if (n >= 4) {
    std::uint32_t x, y;
    std::memcpy(&x, p, 4);
    std::memcpy(&y, p + n - 4, 4);
    a = x;
    b = y;
  } else {
    a = static_cast<unsigned char>(p[0]) | static_cast<unsigned>(static_cast<unsigned char>(p[n / 2])) << 8 |
        static_cast<unsigned>(static_cast<unsigned char>(p[n - 1])) << 16;
    b = 0;
  }
  return ((a ^ ((b << 31) | (b >> 33))) + n) * 0x9E3779B97F4A7C15ull;
}

thread_local TextShares* currentTexts = nullptr;

}  // namespace

TextShares* TextShares::current() { return currentTexts; }

TextShares::Scope::Scope(TextShares& s) : previous_(std::exchange(currentTexts, &s)) {}
TextShares::Scope::~Scope() { currentTexts = previous_; }

QString TextShares::text(std::string_view s) {
  const size_t n = s.size();
  if (n == 0 || n > kShortText) return json_detail::utf8Text(s);
  if (!slots_) slots_ = std::make_unique<Slot[]>(kSlots);
  Slot& slot = slots_[shortTextHash(s) >> (64 - std::countr_zero(kSlots))];
  if (slot.size == n && std::memcmp(slot.bytes, s.data(), n) == 0) {
    if (slot.heat < 15) ++slot.heat;
    if (slot.text.isNull()) slot.text = json_detail::utf8Text(s);
    return slot.text;
  }
  if (slot.heat > 0) {
    --slot.heat;
  } else {
    slot.text = QString();
    slot.size = static_cast<std::uint8_t>(n);
    std::memcpy(slot.bytes, s.data(), n);
  }
  return json_detail::utf8Text(s);
}

}  // namespace tallora
