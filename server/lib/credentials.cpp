/*
 * Salts and hashes login digests, makes session tokens and compares byte strings; salt and token
 * share one helper that draws from the system's random source.
 */
#include "lib/credentials.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace tallora::standin {

namespace {
// Part of each hash's result but not kept in it: with another count, hashes made before no longer
// match.
constexpr int kIterations = 4096;

QByteArray randomBytes(int count) {
  QByteArray out(count, Qt::Uninitialized);
  auto* gen = QRandomGenerator::system();
  for (int i = 0; i < count; i += 4) {
    const quint32 word = gen->generate();
    for (int b = 0; b < 4 && i + b < count; ++b) out[i + b] = char((word >> (8 * b)) & 0xff);
  }
  return out;
}
}  // namespace

QByteArray newSalt() { return randomBytes(16); }

QByteArray hashPasswordDigest(const QString& digest, const QByteArray& salt) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                            digest.trimmed().toLower().toUtf8(), salt,
                                            kIterations, 32);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences are gathered without leaving early, so the time taken does not tell where the
  // first one is.
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

QString newToken() { return QString::fromLatin1(randomBytes(32).toHex()); }

QString md5Hex(const QString& password) {
  return QString::fromLatin1(
      QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

}  // namespace tallora::standin
