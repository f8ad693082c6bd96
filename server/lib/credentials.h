#pragma once

// Secrets of the stand-in: login digests are kept only as salted PBKDF2 hashes, and
// session tokens come from the system's random source.

#include <QByteArray>
#include <QString>

namespace tallora::standin {

QByteArray newSalt();
// Hash of the client's password digest (hex MD5, compared without regard to case).
QByteArray hashPasswordDigest(const QString& digest, const QByteArray& salt);
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);
// 32 random bytes as 64 lower-case hex characters.
QString newToken();
// The hex MD5 of a password, as the client sends it.
QString md5Hex(const QString& password);

}  // namespace tallora::standin
