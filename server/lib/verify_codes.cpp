#include "lib/verify_codes.h"

#include <QRandomGenerator>

namespace tallora::standin {

namespace {
constexpr qint64 kValidMs = 10 * 60 * 1000;
QString keyOf(const QString& mobile, const QString& purpose) { return purpose + u':' + mobile; }
}  // namespace

QString VerifyCodes::issue(const QString& mobile, const QString& purpose, qint64 nowMs) {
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
    if (++it->wrong >= 5) _codes.remove(keyOf(mobile, purpose));
    return false;
  }
  _codes.remove(keyOf(mobile, purpose));
  return true;
}

}  // namespace tallora::standin
