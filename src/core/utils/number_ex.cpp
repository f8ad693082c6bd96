#include "core/utils/number_ex.h"
#include "core/utils/number_precision.h"

#include <QDateTime>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>

#include "core/entity/json.h"
#include "core/entity/json_convert.h"
#include "core/utils/clock.h"
#include "core/utils/string_ex.h"

namespace tallora {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;

// |v| in plain decimal notation, with the shortest digits that read back as v.
std::string plainDigits(double a) {
  char buf[512];  // the longest plain form of a double is about 330 characters
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, p);
}

// v with exactly two decimals, halves away from zero, as sign and digits ("-", "1250").
struct Fixed2 {
  bool negative = false;
  std::string digits;  // at least three digits, the last two are the decimals
};

Fixed2 fixed2(double v) {
  Fixed2 r;
  if (!std::isfinite(v)) {
    r.digits = "000";
    return r;
  }
  const std::string s = plainDigits(std::fabs(v));
  const auto dot = s.find('.');
  std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
  std::string fp = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  const bool up = fp.size() > 2 && fp[2] >= '5';
  fp.resize(2, '0');
  std::string d = ip + fp;
  if (up) {
    int i = static_cast<int>(d.size()) - 1;
    for (; i >= 0; --i) {
      if (d[i] == '9') {
        d[i] = '0';
      } else {
        ++d[i];
        break;
      }
    }
    if (i < 0) d.insert(d.begin(), '1');
  }
  while (d.size() < 3) d.insert(d.begin(), '0');
  r.negative = std::signbit(v) && d.find_first_not_of('0') != std::string::npos;
  r.digits = std::move(d);
  return r;
}

QString fixed2Text(const Fixed2& f) {
  const auto n = f.digits.size();
  return QString::fromLatin1((f.negative ? "-" : "") + f.digits.substr(0, n - 2) + "." +
                             f.digits.substr(n - 2));
}

// "12.50" → "12.5", "12.00" → "12".
QString withoutTrailingZeros(QString s) {
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s;
}

QString dateText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy年MM月dd日")); }

QString padTwo(qint64 v) {
  return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v);
}

}  // namespace

// ---- intEx -------------------------------------------------------------------------------

namespace intEx {

QString toTime(qint64 stamp, const QString& format) {
  return QDateTime::fromMSecsSinceEpoch(stamp).toString(format);
}

QString getSmartTime(qint64 stamp) {
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(stamp);
  const QDate td = t.date();
  const QDate nd = Clock::now().date();
  const QString hm = t.toString(QStringLiteral("HH:mm"));
  if (td.year() == nd.year() && td.month() == nd.month()) {
    const int diff = td.day() - nd.day();
    switch (diff) {
      case 0: return hm;
      case 1: return QStringLiteral("明天") + hm;
      case 2: return QStringLiteral("后天") + hm;
      case -1: return QStringLiteral("昨天") + hm;
      case -2: return QStringLiteral("前天") + hm;
      default: break;
    }
  }
  if (td.year() == nd.year()) return t.toString(QStringLiteral("MM-dd HH:mm"));
  return t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString toDateTimeStrWithYMD(qint64 yyyymmdd) {
  const QString s = QString::number(yyyymmdd);
  if (s.size() != 8) return {};
  return s.left(4) + u'-' + s.mid(4, 2) + u'-' + s.mid(6, 2);
}

QString toDateTimeStrWithYM(qint64 yyyymm) {
  const QString s = QString::number(yyyymm);
  if (s.size() != 6) return {};
  return s.left(4) + QStringLiteral("年") + s.mid(4, 2) + QStringLiteral("月");
}

QString toDoubleStr(qint64 v) { return QString::number(v).rightJustified(2, u'0'); }

QString minute2time(qint64 minutes) {
  // A negative duration keeps its sign in front rather than mixing signs into the fields.
  const QString sign = minutes < 0 ? QStringLiteral("-") : QString();
  const qint64 m = minutes < 0 ? -minutes : minutes;
  return sign + padTwo(m / 60) + u':' + padTwo(m % 60);
}

QString toStrWithDigits(qint64 v, int digits) {
  if (digits == 0) return QString::number(v);
  const QString sign = v < 0 ? QStringLiteral("-") : QString();
  const quint64 a = v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
  if (digits == 1) {
    const quint64 frac = a % 10;
    return sign + QString::number(a / 10) + (frac ? u'.' + QString::number(frac) : QString());
  }
  const quint64 frac = a % 100;
  return sign + QString::number(a / 100) +
         (frac ? u'.' + QString::number(frac).rightJustified(2, u'0') : QString());
}

QString getVdateTime(qint64 stamp) {
  if (stamp < 1) return QStringLiteral("永久有效");
  const QDateTime now = Clock::now();
  const QDateTime end = QDateTime::fromMSecsSinceEpoch(stamp);
  const QDateTime yesterdayEnd = QDateTime(now.date(), QTime(0, 0)).addSecs(-1);
  if (end < yesterdayEnd) return QStringLiteral("已过期，") + dateText(end);
  // Whole days left, rounded up; a negative remainder (ended earlier today) gives 0.
  const qint64 diff = stamp - now.toMSecsSinceEpoch();
  qint64 days = diff / kMsPerDay;
  if (diff > 0 && diff % kMsPerDay != 0) ++days;
  return QStringLiteral("剩余") + QString::number(days) + QStringLiteral("天，") + dateText(end) +
         QStringLiteral("到期");
}

QString getSmartTimeByMinute(qint64 m) {
  if (m < 60) return QString::number(m) + QStringLiteral("分钟");
  if (m < 1440) {
    return QString::number(m / 60) + QStringLiteral("小时") + QString::number(m % 60) +
           QStringLiteral("分钟");
  }
  const qint64 d = m / 1440;
  const qint64 r = m % 1440;
  if (r > 0 && r < 60) {
    return QString::number(d) + QStringLiteral("天") + QString::number(r) + QStringLiteral("分钟");
  }
  return QString::number(d) + QStringLiteral("天") + QString::number(r / 60) +
         QStringLiteral("小时") + QString::number(r % 60) + QStringLiteral("分钟");
}

}  // namespace intEx

// ---- doubleEx ----------------------------------------------------------------------------

namespace doubleEx {

QString toFixed2(double v) { return fixed2Text(fixed2(v)); }

QString toStrWithSuffix(std::optional<double> v, const QString& endSuffix) {
  if (!v) return {};
  return withoutTrailingZeros(toFixed2(*v)) + endSuffix;
}

QString toMoney(std::optional<double> v) {
  return toStrWithSuffix(v.value_or(0.0), QStringLiteral("元"));
}

QString toInteger(std::optional<double> v) {
  return v ? toStrWithSuffix(v) : QStringLiteral("0");
}

QString toStr(std::optional<double> v) {
  if (!v) return {};
  return json_detail::textForm(Json(*v));
}

QString toPrecision6(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? QStringLiteral("NaN") : (v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
  // The exponent after rounding to six digits decides the form (99.99996 is 100.000).
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.5e", v);
  const char* e = std::strchr(buf, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0;
  if (exponent < -6 || exponent >= 6) {
    // "1.23457e+6": the exponent without leading zeros.
    const QString mantissa = QString::fromLatin1(buf, e ? int(e - buf) : int(std::strlen(buf)));
    return mantissa + (exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+")) + QString::number(std::abs(exponent));
  }
  std::snprintf(buf, sizeof buf, "%.*f", 5 - exponent, v);
  return QString::fromLatin1(buf);
}

double toFixMoney(double v) {
  bool ok = false;
  const double r = toFixed2(v).toDouble(&ok);
  return ok ? r : 0.0;
}

qint64 toCent(double yuan) {
  const Fixed2 f = fixed2(yuan);
  qint64 cents = 0;
  const char* b = f.digits.data();
  auto [p, ec] = std::from_chars(b, b + f.digits.size(), cents);
  if (ec != std::errc() || p != b + f.digits.size()) {
    // Beyond the 64-bit range: saturate rather than wrap.
    return f.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
  }
  return f.negative ? -cents : cents;
}

QString toFixed2(Money m) {
  if (m.isOutOfRange()) return Money::outOfRangeText();
  const qint64 fen = m.fen();
  const quint64 a = fen < 0 ? 0 - static_cast<quint64>(fen) : static_cast<quint64>(fen);
  return (fen < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.' +
         QString::number(a % 100).rightJustified(2, u'0');
}

QString toStrWithSuffix(const std::optional<Money>& m, const QString& endSuffix) {
  if (!m) return {};
  if (m->isOutOfRange()) return Money::outOfRangeText();
  return withoutTrailingZeros(toFixed2(*m)) + endSuffix;
}

QString toMoney(const std::optional<Money>& m) {
  return toStrWithSuffix(m.value_or(Money()), QStringLiteral("元"));
}

QString toStr(const std::optional<Money>& m) {
  if (m && m->isOutOfRange()) return Money::outOfRangeText();
  return m ? toStr(m->toYuan()) : QString();
}

double add(std::optional<double> a, double b) { return toFixMoney(a.value_or(0.0) + b); }
double add(std::optional<double> a, const QString& b) {
  return add(a, StringEx::toDouble(b).value_or(0.0));
}
double add(std::optional<double> a, std::optional<double> b) { return add(a, b.value_or(0.0)); }

double subtract(std::optional<double> a, double b) { return toFixMoney(a.value_or(0.0) - b); }
double subtract(std::optional<double> a, const QString& b) {
  return subtract(a, StringEx::toDouble(b).value_or(0.0));
}
double subtract(std::optional<double> a, std::optional<double> b) {
  return subtract(a, b.value_or(0.0));
}

}  // namespace doubleEx

}  // namespace tallora
