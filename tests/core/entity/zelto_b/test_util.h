/*
 * Small helpers for entity tests: JSON from a literal, the keys of an object, and UTF-8 text as a
 * QString that prints readably.
 */
#pragma once

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "core/entity/json.h"

namespace tallora::test {

inline Json j(const char* text) { return Json::parse(text); }

// Keeps the order of iteration, so tests can compare key order.
inline std::vector<std::string> keysOf(const Json& obj) {
  std::vector<std::string> keys;
  for (auto it = obj.begin(); it != obj.end(); ++it) keys.push_back(it.key());
  return keys;
}

inline QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace tallora::test

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
