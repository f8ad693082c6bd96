#include "lib/verify_codes.h"

#include <QRandomGenerator>
#include <iterator>

namespace tallora::standin {

namespace {
constexpr qint64 kValidMs = 10 * 60 * 1000;
QString keyOf(const QString& mobile, const QString& purpose) { return purpose + u':' + mobile; }
}  // namespace

std::optional<QString> VerifyCodes::issue(const QString& mobile, const QString& purpose, qint64 nowMs) {
  constexpr qint64 kHourMs = 3600 * 1000;
  // Forget the numbers whose codes are all older than an hour, so the table stays small.
  for (auto it = _issuedAt.begin(); it != _issuedAt.end();) {
    it->removeIf([nowMs](qint64 t) { return nowMs - t >= kHourMs; });
    it = it->isEmpty() ? _issuedAt.erase(it) : std::next(it);
  }
  QList<qint64>& times = _issuedAt[mobile];
  if (times.size() >= kCodesPerHour) return std::nullopt;
  times.append(nowMs);
  const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(10000), 4, 10, QLatin1Char('0'));
  _codes.insert(keyOf(mobile, purpose), {code, nowMs});
  return code;
}

bool VerifyCodes::take(const QString& mobile, const QString& purpose, const QString& code, qint64 nowMs) {
  const auto it = _codes.find(keyOf(mobile, purpose));
  if (it == _codes.end() || code.isEmpty()) return false;
  if (nowMs - it->issuedMs > kValidMs) {
    _codes.remove(keyOf(mobile, purpose));
    return false;
  }
  if (it->code != code) {
    // Guessing four digits is no way in: five wrong tries use the code up.
    if (++it->wrong >= kTriesPerCode) _codes.remove(keyOf(mobile, purpose));
    return false;
  }
  _codes.remove(keyOf(mobile, purpose));
  return true;
}

}  // namespace tallora::standin
