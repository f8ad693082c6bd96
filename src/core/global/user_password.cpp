#include "core/global/user_password.h"

#include <QByteArray>

#include "core/global/global_info.h"
#include "core/utils/string_ex.h"

namespace tallora {

bool digestMatches(const QString& typed, const QString& storedDigest) {
  const QByteArray a = StringEx::md5String(typed).toLatin1();
  const QByteArray b = storedDigest.trimmed().toLower().toLatin1();
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

QCoro::Task<bool> userPasswordMatches(QString typed) {
  auto reading = GlobalInfo::findUserPassword();
  QString stored = co_await reading;
  const bool matches = !stored.isEmpty() && digestMatches(typed, StringEx::md5String(stored));
  stored.fill(QLatin1Char('\0'));
  typed.fill(QLatin1Char('\0'));
  co_return matches;
}

}  // namespace tallora
