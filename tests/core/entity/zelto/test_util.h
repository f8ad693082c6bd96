#pragma once

#include <QDateTime>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "core/entity/json.h"

namespace tallora::test {

inline Json j(const char* text) { return Json::parse(text); }

inline std::vector<std::string> keysOf(const Json& obj) {
  std::vector<std::string> keys;
  for (auto it = obj.begin(); it != obj.end(); ++it) keys.push_back(it.key());
  return keys;
}

inline QString u(const char* s) { return QString::fromUtf8(s); }

// Epoch ms of a local time.
inline qint64 at(int y, int mo, int d, int h = 0, int mi = 0, int sec = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, sec)).toMSecsSinceEpoch();
}
// "Now" of the tests that fix the clock, and a time stamp of the texts.
inline qint64 nowMs() { return at(2024, 3, 15, 10); }
inline qint64 stampMs() { return at(2024, 3, 15, 9, 30, 5); }
constexpr qint64 kMin = 60000;

}  // namespace tallora::test

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
