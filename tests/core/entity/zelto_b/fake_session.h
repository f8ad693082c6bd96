#pragma once

// The record context of a test, installed for the test's scope, with two shorthands.

#include "core/entity/zelto/fake_record_context.h"

namespace tallora::test {

struct FakeSession : FakeRecordContext {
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

}  // namespace tallora::test
