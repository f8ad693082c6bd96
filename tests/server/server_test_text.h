#pragma once

// What many stand-in tests read alike. One copy here: the unity build compiles the tests of a
// folder in batches, where a copy of its own in each would collide. A test names what it uses
// in its anonymous namespace (`using tallora::serverTest::codeOf;`).

#include <QString>

#include "core/entity/json.h"

namespace tallora::serverTest {

// An answer's code, -1 without one.
inline int codeOf(const Json& j) { return j.value("code", -1); }
// An answer's code, 0 without one.
inline int codeOrZero(const Json& j) { return j.value("code", 0); }
// The digest of the demo password 123456.
inline const QString kDigest = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");

}  // namespace tallora::serverTest
