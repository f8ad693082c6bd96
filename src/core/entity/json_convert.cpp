#include "core/entity/json_convert.h"

#include <QLoggingCategory>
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

}  // namespace

QString textForm(JsonView v) {
  if (v.isString()) {
    const std::string_view s = v.string();
    // Most texts (numbers, codes, phones) are ASCII: made at their size in one step.
    if (isAscii(s)) return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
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
