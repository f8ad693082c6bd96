/*
 * Checks that the event bus routes an event by its C++ type and hands it over later, in publishing
 * order, with its payload intact. The first test subscribes one recorder per type, publishes in a
 * different order and compares the recorded names; the second copies the received events out and
 * looks into their fields. Both rely on delivery being deferred: publish() only queues, and the
 * handlers run inside drainEvents().
 */
#include "core/eventbus/events.h"

#include <gtest/gtest.h>

#include <QObject>

#include "core/eventbus/event_bus.h"
#include "support/wait.h"

using namespace tallora;

namespace {

class EventsTest : public ::testing::Test {
 protected:
  template <class T>
  void listen(const char* name) {
    // The handler ignores the payload and stores just the name. It captures the pointer, not a
    // copy of the text, so `name` must outlive the delivery; the string literals passed here do.
    EventBus::instance().subscribe<T>(&owner_, [this, name](const T&) { got_.push_back(name); });
  }

  QObject owner_;
  std::vector<std::string> got_;
};

}  // namespace

TEST_F(EventsTest, EveryEventReachesOnlyItsOwnSubscribersInPublishingOrder) {
  listen<ReservationEvent>("Reservation");
  listen<UpdateReservationStateEvent>("UpdateReservationState");
  listen<WorkOrderEvent>("WorkOrder");
  listen<WorkOrderNotifyEvent>("WorkOrderNotify");
  listen<WorkQueueEvent>("WorkQueue");
  listen<RoomEvent>("Room");
  listen<TodayBirthdayEvent>("TodayBirthday");
  listen<EmployeeUnbindStateEvent>("EmployeeUnbindState");
  listen<ChangeShopEvent>("ChangeShop");
  listen<ColorEvent>("Color");
  listen<CustomerInfoEvent>("CustomerInfo");
  listen<CustomerMassSmsSelectEvent>("CustomerMassSmsSelect");
  listen<PayRollInfoEvent>("PayRollInfo");
  listen<BleInputEvent>("BleInput");
  listen<NavigatorBackAndGoEvent>("NavigatorBackAndGo");
  listen<EventActivityInfo>("EventActivityInfo");
  listen<WechatMessageEvent>("WechatMessage");
  listen<OperationType>("OperationType");

  // The publishing order differs from the subscribing order above, so the expected list cannot be
  // met by a bus that delivers in order of registration.
  auto& bus = EventBus::instance();
  bus.publish(WorkQueueEvent{true, false});
  bus.publish(WorkOrderNotifyEvent{true});
  // A bare enum value is an event too. The type alone picks the subscriber, so REFRESH_MAIN_PAGE
  // here and SHOP_NAME further down both arrive as "OperationType".
  bus.publish(OperationType::REFRESH_MAIN_PAGE);
  bus.publish(ReservationEvent{});
  bus.publish(UpdateReservationStateEvent{5, ReservState::FINISHED, 9});
  bus.publish(WorkOrderEvent{3, 3});
  bus.publish(RoomEvent{});
  bus.publish(TodayBirthdayEvent{});
  bus.publish(EmployeeUnbindStateEvent{4});
  bus.publish(ChangeShopEvent{});
  bus.publish(ColorEvent{0xFF2196F3});
  bus.publish(CustomerInfoEvent{OperationType::REFRESH, 0, {}});
  bus.publish(CustomerMassSmsSelectEvent{});
  bus.publish(PayRollInfoEvent{1, Money::fromFen(2050), std::nullopt, Money::fromFen(2050)});
  bus.publish(BleInputEvent{QStringLiteral("12"), BleInputEvent::kText});
  bus.publish(NavigatorBackAndGoEvent{QStringLiteral("/OnceCardPay?id=3"), {}});
  bus.publish(EventActivityInfo{8, true});
  bus.publish(WechatMessageEvent{});
  bus.publish(OperationType::SHOP_NAME);
  bus.publish(WorkOrderNotifyEvent{false});
  EXPECT_TRUE(got_.empty());  // nothing runs while the publisher is still running

  test::drainEvents();
  EXPECT_EQ(got_, (std::vector<std::string>{
                      "WorkQueue", "WorkOrderNotify", "OperationType", "Reservation",
                      "UpdateReservationState", "WorkOrder", "Room", "TodayBirthday",
                      "EmployeeUnbindState", "ChangeShop", "Color", "CustomerInfo",
                      "CustomerMassSmsSelect", "PayRollInfo", "BleInput", "NavigatorBackAndGo",
                      "EventActivityInfo", "WechatMessage", "OperationType", "WorkOrderNotify"}));
}

TEST_F(EventsTest, PayloadsArriveAsPublished) {
  std::optional<ReservationEvent> reservation;
  std::optional<CustomerInfoEvent> customer;
  std::vector<OperationType> signals;
  auto& bus = EventBus::instance();
  bus.subscribe<ReservationEvent>(&owner_, [&](const ReservationEvent& e) { reservation = e; });
  bus.subscribe<CustomerInfoEvent>(&owner_, [&](const CustomerInfoEvent& e) { customer = e; });
  bus.subscribe<OperationType>(&owner_, [&](const OperationType& t) { signals.push_back(t); });

  ReservationEntity r;
  r.id = 77;
  bus.publish(ReservationEvent{QStringLiteral("预约提醒"), QList<ReservationEntity>{r},
                               ReservationEvent::kReminder});
  // std::any keeps the exact type put in. The qint64(...) matters: with a plain 300 it would hold
  // an int, and the any_cast<qint64> below would throw.
  bus.publish(CustomerInfoEvent{OperationType::GIVE_POINTS, 12, std::any(qint64(300))});
  bus.publish(OperationType::MAIN_DISPLAY);
  bus.publish(OperationType::REFRESH_MAIN_BOSS_BODY);
  test::drainEvents();

  // Tests the outer optional and then the list inside it, and stops the test if either is empty,
  // because the next lines dereference both.
  ASSERT_TRUE(reservation && reservation->reservations);
  EXPECT_EQ(reservation->title, QStringLiteral("预约提醒"));
  EXPECT_EQ(reservation->type, ReservationEvent::kReminder);
  EXPECT_EQ(reservation->reservations->at(0).id, 77);
  ASSERT_TRUE(customer);
  EXPECT_EQ(customer->type, OperationType::GIVE_POINTS);
  EXPECT_EQ(std::any_cast<qint64>(customer->data), 300);
  EXPECT_EQ(signals, (std::vector<OperationType>{OperationType::MAIN_DISPLAY,
                                                 OperationType::REFRESH_MAIN_BOSS_BODY}));
}
