#pragma once

// TEMPORARY: stand-ins for the shared text helpers, rights and session reads until the shared
// ones land on main; every caller moves to them and this file goes.

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <functional>
#include <optional>

#include "core/utils/clock.h"

namespace tallora {

struct CircleEntity;
struct EmployeeItemEntity;
struct WorkOrderEntity;
struct PaymentEntity;
enum class ReservState;
enum class RoleEnum;

namespace pending {

inline QString toStrWithSuffix(std::optional<double> v, const QString& suffix = {}) {
  if (!v) return {};
  double r = std::round(std::fabs(*v) * 100.0) / 100.0;
  if (*v < 0) r = -r;
  QString s = QString::number(r, 'f', 2);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s + suffix;
}
inline QString toMoney(std::optional<double> v) {
  return v ? toStrWithSuffix(v, QStringLiteral("元")) : QStringLiteral("0元");
}
inline QString toInteger(std::optional<double> v) {
  return v ? toStrWithSuffix(v) : QStringLiteral("0");
}
inline QString toTime(qint64 ms, const QString& fmt = QStringLiteral("yyyy-MM-dd HH:mm:ss")) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(fmt);
}
inline QString getSmartTime(qint64 ms) {
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
  const QDate now = Clock::now().date();
  const QDate d = t.date();
  const QString hm = t.toString(QStringLiteral("HH:mm"));
  if (d == now) return hm;
  if (d.year() == now.year() && d.month() == now.month()) {
    const int diff = d.day() - now.day();
    if (diff == 1) return QStringLiteral("明天") + hm;
    if (diff == 2) return QStringLiteral("后天") + hm;
    if (diff == -1) return QStringLiteral("昨天") + hm;
    if (diff == -2) return QStringLiteral("前天") + hm;
  }
  if (d.year() == now.year()) return t.toString(QStringLiteral("MM-dd HH:mm"));
  return t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
inline QString getSmartTimeByMinute(qint64 m) {
  if (m < 60) return QString::number(m) + QStringLiteral("分钟");
  if (m < 1440)
    return QString::number(m / 60) + QStringLiteral("小时") + QString::number(m % 60) +
           QStringLiteral("分钟");
  const qint64 rest = m % 1440;
  QString out = QString::number(m / 1440) + QStringLiteral("天");
  if (rest > 0 && rest < 60) return out + QString::number(rest) + QStringLiteral("分钟");
  return out + QString::number(rest / 60) + QStringLiteral("小时") + QString::number(rest % 60) +
         QStringLiteral("分钟");
}
inline QString toStrWithComma(const std::optional<QString>& s) {
  return s && !s->isEmpty() ? *s + QStringLiteral("，") : QString();
}
inline QString toStringWithValue(const QString& label, const std::optional<QString>& v) {
  if (!v || v->isEmpty() || *v == QStringLiteral("0元")) return {};
  return QStringLiteral("，") + label + *v;
}
inline QString removeEndSuffix(const QString& s, const QString& suffix = QStringLiteral("支付")) {
  return s.endsWith(suffix) ? s.left(s.size() - suffix.size()) : s;
}
inline bool isFormatPunct(QChar c) {
  const ushort u = c.unicode();
  return c == QLatin1Char('"') || u == 0x2026 || u == 0x2014 || u == 0x00B7 ||
         (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF);
}
inline QString formatText(const QString& s) {
  if (s.isEmpty()) return s;
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (isFormatPunct(s[i]) && i + 1 < s.size() && isFormatPunct(s[i + 1])) continue;
    out += s[i];
  }
  if (!out.isEmpty() && isFormatPunct(out[0])) out.remove(0, 1);
  out.remove(QStringLiteral("null"));
  return out;
}
inline std::optional<QList<qint64>> json2ListInt(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  if (!text->contains(QLatin1Char('[')) && !text->contains(QLatin1Char(']')) &&
      !text->contains(QLatin1Char('|')))
    return std::nullopt;
  QString t = *text;
  t.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('|'));
  QList<qint64> out;
  for (QString piece : t.split(QLatin1Char(','))) {
    piece = piece.trimmed().remove(QLatin1Char('"'));
    if (piece.isEmpty()) {
      out.push_back(0);
      continue;
    }
    bool ok = false;
    const qint64 v = piece.toLongLong(&ok);
    if (!ok) return std::nullopt;
    out.push_back(v);
  }
  return out;
}
inline QString toDateTimeStrWithYM(qint64 month) {
  const QString s = QString::number(month);
  if (s.size() != 6) return {};
  return s.left(4) + QStringLiteral("年") + s.right(2) + QStringLiteral("月");
}
inline QString toStrWithDigits(qint64 v, int digits) {
  if (digits == 0) return QString::number(v);
  if (digits == 1) {
    QString s = QString::number(v / 10.0, 'f', 1);
    if (s.endsWith(QStringLiteral(".0"))) s.chop(2);
    return s;
  }
  QString s = QString::number(v / 100.0, 'f', 2);
  if (s.endsWith(QStringLiteral(".00"))) s.chop(3);
  return s;
}

// Session reads; tests install their own.
class Session {
 public:
  virtual ~Session() = default;
  virtual bool isBoss() const { return false; }
  virtual bool hasAuth(const char* right) const { (void)right; return false; }
  virtual bool canSeeCommission() const { return false; }
  virtual bool isBv() const { return false; }
  virtual bool optionBool(const char* key) const { (void)key; return false; }
  virtual const QList<CircleEntity>* circles() const { return nullptr; }
  virtual const QList<EmployeeItemEntity>* employees() const { return nullptr; }
  virtual const QList<EmployeeItemEntity>* queueEmployees() const { return nullptr; }
  virtual const QList<WorkOrderEntity>* orders() const { return nullptr; }
  virtual QList<std::pair<qint64, QString>> stores() const { return {}; }
  virtual QString findStoreNameById(qint64 id, const QString& def = {}) const { (void)id; return def; }
  virtual QString findEmployeeNameById(qint64 id) const { (void)id; return {}; }
  virtual std::optional<QString> findPaymentName(qint64 id) const { (void)id; return std::nullopt; }
  virtual std::optional<QString> findPaymentRecordName(qint64 id) const { (void)id; return std::nullopt; }
  virtual void updateReservationById(qint64 id, ReservState state) const { (void)id; (void)state; }

  static const Session& get() { return *slot(); }
  static void install(const Session* s) {
    static Session none;
    slot() = s ? s : &none;
  }

 private:
  static const Session*& slot() {
    static Session none;
    static const Session* cur = &none;
    return cur;
  }
};

// Commission figures show with the right `lued`, or to the boss.
inline bool commissionVisible() {
  return Session::get().canSeeCommission() || Session::get().isBoss();
}

inline QString maskNumber(const QString& text) {
  const qsizetype n = text.size();
  if (n <= 3) return QString(n, QLatin1Char('*'));
  const qsizetype from = n >= 8 ? 3 : 0;
  return text.left(from) + QStringLiteral("****") + text.right(4);
}
inline QString maskCardNumber(const QString& s) {
  return Session::get().hasAuth("c_serial") ? s : maskNumber(s);
}
inline QString maskMemberPhone(const QString& s) {
  return Session::get().hasAuth("c_tel") ? s : maskNumber(s);
}

}  // namespace pending
}  // namespace tallora
