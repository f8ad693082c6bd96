#pragma once

// Shared set-up of the member, catalogue, offer and bill record tests: a session stand-in
// and a fixed clock, both installed for the test's scope.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/entity/record_test_util.h"
#include "core/utils/clock.h"
#include "support/fake_record_context.h"
#include "support/fake_time.h"

// Readable failure messages for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace tallora::test {

// Local time (Asia/Shanghai in the tests) as epoch milliseconds.
inline qint64 at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)).toMSecsSinceEpoch();
}

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class RecordTest : public ::testing::Test {
 protected:
  RecordTest() { ctx.install(); }
  void setNow(qint64 ms) { clock.setMs(ms); }

  test::FakeRecordContext ctx;
  test::ScopedFixedClock clock{at(2024, 3, 15, 12, 0, 0)};

 private:
  struct Installer {
    explicit Installer(test::ScopedFixedClock& c) { c.install(); }
  } installer_{clock};
};

}  // namespace tallora::test
