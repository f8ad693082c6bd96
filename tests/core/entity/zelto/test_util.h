#pragma once

#include <QDateTime>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "core/entity/record_test_util.h"
#include "support/test_util.h"

namespace tallora::test {

// "Now" of the tests that fix the clock, and a time stamp of the texts.
inline qint64 nowMs() { return at(2024, 3, 15, 10); }
inline qint64 stampMs() { return at(2024, 3, 15, 9, 30, 5); }
constexpr qint64 kMin = 60000;

}  // namespace tallora::test
