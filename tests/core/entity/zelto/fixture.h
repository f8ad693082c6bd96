#pragma once

// Shared set-up of the member, catalogue, offer and bill record tests: a session stand-in
// and a fixed clock, both installed for the test's scope.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/entity/record_test_util.h"
#include "core/utils/clock.h"
#include "support/fake_record_context.h"
#include "support/fake_time.h"
#include "support/test_util.h"
#include "support/test_util.h"

namespace tallora::test {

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
