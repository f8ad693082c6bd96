#include "core/entity/json_convert.h"

#include <QLoggingCategory>
#include <charconv>
#include <cmath>

Q_LOGGING_CATEGORY(lcJson, "tallora.core.json")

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

std::string textFormStd(const Json& v) {
  switch (v.type()) {
    case Json::value_t::string: return v.get_ref<const std::string&>();
    case Json::value_t::number_integer: return std::to_string(v.get<qint64>());
    case Json::value_t::number_unsigned: return std::to_string(v.get<quint64>());
    case Json::value_t::number_float: return realText(v.get<double>());
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::null: return "null";
    default: return dumpJson(v);
  }
}

QString textForm(const Json& v) {
  if (v.is_string()) return toQString(v.get_ref<const std::string&>());
  return QString::fromStdString(textFormStd(v));
}

std::optional<qint64> toInt(const Json& v, const char* key) {
  switch (v.type()) {
    case Json::value_t::number_integer: return v.get<qint64>();
    case Json::value_t::number_unsigned: {
      const auto u = v.get<quint64>();
      if (u > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
        logFailure("int", key, "out of range");
        return std::nullopt;
      }
      return static_cast<qint64>(u);
    }
    case Json::value_t::number_float: return truncateReal(v.get<double>(), key);
    case Json::value_t::string: {
      const auto& s = v.get_ref<const std::string&>();
      if (auto w = parseWhole(s)) return w;
      if (auto r = parseReal(s)) return truncateReal(*r, key);
      return std::nullopt;  // not a number: no value, and nothing worth logging
    }
    case Json::value_t::boolean: return std::nullopt;
    default: {
      // Objects and lists have no number form.
      return std::nullopt;
    }
  }
}

std::optional<double> toDouble(const Json& v, const char* key) {
  switch (v.type()) {
    case Json::value_t::number_integer: return static_cast<double>(v.get<qint64>());
    case Json::value_t::number_unsigned: return static_cast<double>(v.get<quint64>());
    case Json::value_t::number_float: return v.get<double>();
    case Json::value_t::string: {
      auto r = parseReal(v.get_ref<const std::string&>());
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

std::optional<Money> toFen(const Json& v, const char* key) {
  if (v.is_null() || v.is_discarded()) return std::nullopt;
  const std::optional<qint64> fen = toInt(v, key);
  if (!fen) return std::nullopt;
  return Money::fromFen(*fen);
}

Json fenJson(const std::optional<Money>& m) { return m ? Json(m->fen()) : Json(nullptr); }

std::optional<bool> toBool(const Json& v) {
  switch (v.type()) {
    case Json::value_t::boolean: return v.get<bool>();
    case Json::value_t::number_integer: return v.get<qint64>() == 1;
    case Json::value_t::number_unsigned: return v.get<quint64>() == 1;
    case Json::value_t::string: {
      const auto& s = v.get_ref<const std::string&>();
      return s == "1" || s == "true";
    }
    default: return false;
  }
}

}  // namespace tallora::json_detail
