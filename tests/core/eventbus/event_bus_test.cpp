/*
 * Shows that publishing only queues an event: handlers run when the event loop is drained, in
 * publishing order across types. A subscription lasts until its QObject owner dies or it is
 * cancelled.
 */
#include "core/eventbus/event_bus.h"

#include <gtest/gtest.h>

#include <QObject>

#include "support/wait.h"

using namespace tallora;

namespace {
struct EvA {
  int n;
};
struct EvB {
  QString s;
};
}  // namespace

TEST(EventBus, DeliversInOrderAfterThePublisherReturnedAndOnlyByType) {
  QObject owner;
  std::vector<QString> got;
  EventBus::instance().subscribe<EvA>(&owner, [&](const EvA& a) { got.push_back("A" + QString::number(a.n)); });
  EventBus::instance().subscribe<EvB>(&owner, [&](const EvB& b) { got.push_back("B" + b.s); });
  // Called on the spot to stand for a publisher; nothing may have arrived before it returns.
  [&] {
    EventBus::instance().publish(EvA{1});
    EventBus::instance().publish(EvB{"x"});
    EXPECT_TRUE(got.empty());
  }();
  test::drainEvents();
  EXPECT_EQ(got, (std::vector<QString>{"A1", "Bx"}));
}

TEST(EventBus, SubscriptionEndsWithItsOwnerAndLateSubscribersMissEarlierEvents) {
  int count = 0;
  {
    QObject owner;
    EventBus::instance().subscribe<EvA>(&owner, [&](const EvA&) { ++count; });
    EventBus::instance().publish(EvA{1});
  }  // destroyed before delivery
  test::drainEvents();
  EXPECT_EQ(count, 0);

  QObject late;
  EventBus::instance().publish(EvA{2});
  EventBus::instance().subscribe<EvA>(&late, [&](const EvA&) { ++count; });
  test::drainEvents();
  EXPECT_EQ(count, 0);

  // With no owner, the ScopedSubscription alone holds this subscription's lifetime.
  ScopedSubscription sub(EventBus::instance().subscribe<EvA>(nullptr, [&](const EvA&) { ++count; }));
  EventBus::instance().publish(EvA{3});
  test::drainEvents();
  EXPECT_EQ(count, 2);  // `late` and the scoped one
  sub.cancel();
  EventBus::instance().publish(EvA{4});
  test::drainEvents();
  // Only `late` still listens after the cancel, so the count rises from 2 to 3.
  EXPECT_EQ(count, 3);
}
