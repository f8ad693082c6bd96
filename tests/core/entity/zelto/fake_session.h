#pragma once

// The record context of a test, installed for the test's scope, with two shorthands.

#include <gtest/gtest.h>

#include "core/utils/clock.h"
#include "support/fake_record_context.h"
#include "support/fake_time.h"
#include "test_util.h"

namespace tallora::test {

struct FakeSession : test::FakeRecordContext {
  FakeSession() { install(); }

  // A store the account sees, found by id too.
  void addStore(qint64 id, const QString& shopName) {
    Store s;
    s.id = id;
    s.shopName = shopName;
    storeList.push_back(s);
    storeNames.insert(id, shopName);
  }
  // A payment method that findPayment gives.
  void addPayment(qint64 id, const QString& name) {
    PaymentEntity p;
    p.id = id;
    p.name = name;
    payments.push_back(p);
  }
};

// A test at a fixed "now" with its own session.
class SessionAtNow : public ::testing::Test {
 protected:
  test::ScopedFixedClock clock{nowMs()};
  FakeSession session;
  void SetUp() override { clock.install(); }
};

}  // namespace tallora::test
