#pragma once

// Small helpers any test may use: readable failure messages for texts, texts, JSON values and
// records from literals, and local times (the tests run in Asia/Shanghai).

#include <QDateTime>
#include <QString>
#include <ostream>
#include <string>

#include "core/entity/json.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace tallora::test {

inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }
inline Json json(const char* text) { return Json::parse(text); }
// A record from its JSON text.
template <class T>
T rec(const std::string& json) {
  return T::fromJson(Json::parse(json));
}

inline QDateTime localTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}
// The same local time as epoch milliseconds.
inline qint64 at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return localTime(y, mo, d, h, mi, s, ms).toMSecsSinceEpoch();
}

}  // namespace tallora::test
