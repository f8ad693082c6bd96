/*
 * Takes reservations through their life by way of the store endpoints: the seeded states,
 * refusing, finishing, refunding and deleting, the cashier's rights, and clashes over a
 * technician's time. State is mostly read back through the list endpoint, so the checks see what a
 * client would. Steps within a test depend on their order, because one reservation passes through
 * several states and a forced finish needs a work order made first.
 */
#include <gtest/gtest.h>

#include "lib/context.h"
#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOrZero;

class StandinReservationTest : public StandinFixture {
 protected:
  // Fetches the list anew on each call, so a check after a write sees the current state. An id
  // that is not listed gives a null Json; the deletion check relies on that, and a lookup of a
  // field in it compares unequal instead of ending the test.
  Json reservation(const QString& token, qint64 id) {
    const Json list = store(QStringLiteral("api/reservation/querylist.do"), token, {{"page", "-1"}});
    for (const Json& r : list.value("items", Json::array()))
      if (r.value("id", qint64(0)) == id) return r;
    return Json();
  }
};

}  // namespace

TEST_F(StandinReservationTest, TheSeedHasEveryStateAndTheWeChatCases) {
  const QString token = signIn(demo::kBossLogin);
  const Json list = store(QStringLiteral("api/reservation/querylist.do"), token, {{"page", "-1"}});
  QStringList states;
  for (const Json& r : list["items"]) states << QString::fromStdString(r.value("state", ""));
  // Looks for each state by name and not by count or position, so further seeded reservations do
  // not disturb the test.
  for (const char* s : {"NEW", "HANDLED", "REFUSE", "CANCELED", "FINISHED", "COMMENTED", "REFUNDED"})
    EXPECT_TRUE(states.contains(QString::fromLatin1(s))) << s;
  EXPECT_EQ(reservation(token, 8)["waitRefund"], true);
  EXPECT_EQ(reservation(token, 9)["pay"], false);
  EXPECT_EQ(reservation(token, 9)["payType"], "WX");
}

TEST_F(StandinReservationTest, HandlingRefundsAndDeletionChangeTheRecord) {
  const QString token = signIn(demo::kBossLogin);
  const QString status = QStringLiteral("api/reservation/status.do");
  // Refusing needs a reason; a state the client never sets is refused.
  EXPECT_NE(codeOrZero(store(status, token, {{"id", "1"}, {"status", "REFUSE"}, {"force", "0"}})), 200);
  EXPECT_NE(codeOrZero(store(status, token, {{"id", "1"}, {"status", "CANCELED"}, {"force", "0"}})), 200);
  ASSERT_EQ(codeOrZero(store(status, token, {{"id", "1"}, {"status", "REFUSE"}, {"force", "0"}, {"reason", "满员"}})), 200);
  EXPECT_EQ(reservation(token, 1)["state"], "REFUSE");
  // Finishing by force needs the work order (or bill) made from it.
  EXPECT_EQ(codeOrZero(store(status, token, {{"force", "1"}, {"id", "2"}, {"status", "FINISHED"}})), 4003);
  // The rid ties the work order to reservation 2, and an order without any lines is enough. The
  // same forced finish that was answered 4003 just before now passes.
  ASSERT_EQ(
      codeOrZero(store(QStringLiteral("api/order/create.do"), token, {{"workorder", R"({"rid":2,"orderDetail":[]})"}})),
      200);
  ASSERT_EQ(codeOrZero(store(status, token, {{"force", "1"}, {"id", "2"}, {"status", "FINISHED"}})), 200);
  EXPECT_EQ(reservation(token, 2)["state"], "FINISHED");

  // An unpaid one has nothing to refund; a waiting refund refused keeps the state.
  EXPECT_NE(codeOrZero(store(QStringLiteral("api/reservation/examineRefund.do"), token, {{"id", "1"}})), 200);
  // Reservation 8 starts with waitRefund true. Refusing the refund clears that flag and stores the
  // reason but leaves the state NEW.
  ASSERT_EQ(codeOrZero(store(QStringLiteral("api/reservation/refuseExamineRefund.do"), token, {{"id", "8"}, {"reason", "已到店"}})), 200);
  Json r = reservation(token, 8);
  EXPECT_EQ(r["state"], "NEW");
  EXPECT_EQ(r["waitRefund"], false);
  EXPECT_EQ(r["refuseReason"], "已到店");
  // A refused refund can still be granted later: the state goes from NEW to REFUNDED. The repeat
  // after it must fail, so that one reservation is not refunded twice.
  ASSERT_EQ(codeOrZero(store(QStringLiteral("api/reservation/examineRefund.do"), token, {{"id", "8"}})), 200);
  EXPECT_EQ(reservation(token, 8)["state"], "REFUNDED");
  EXPECT_NE(codeOrZero(store(QStringLiteral("api/reservation/examineRefund.do"), token, {{"id", "8"}})), 200);

  ASSERT_EQ(codeOrZero(store(QStringLiteral("api/reservation/delete.do"), token, {{"id", "3"}})), 200);
  EXPECT_TRUE(reservation(token, 3).is_null());
}

TEST_F(StandinReservationTest, CashiersNeedTheHandlingRightButMayFinishThroughAWorkOrder) {
  // Switches the right off for employee 3, the cashier who signs in below, by writing to the
  // server's rights directly. The right stays at 0 to the end of the test.
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("employee"), QStringLiteral("3"),
                                 Json{{"c_reservation_update", 0}});
  const QString token = signIn(demo::kCashierLogin);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/reservation/status.do"), token,
                         {{"id", "1"}, {"status", "HANDLED"}, {"force", "0"}})),
            4003);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/reservation/delete.do"), token, {{"id", "1"}})), 4003);
  // Taking an order does not need the right switched off above. Once the order names reservation 1
  // by its rid, the cashier may finish that reservation by force, although a plain status change
  // was refused with 4003.
  ASSERT_EQ(
      codeOrZero(store(QStringLiteral("api/order/create.do"), token, {{"workorder", R"({"rid":1,"orderDetail":[]})"}})),
      200);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/reservation/status.do"), token,
                         {{"force", "1"}, {"id", "1"}, {"status", "FINISHED"}})),
            200);
}

TEST_F(StandinReservationTest, ABookedTechnicianClashesUnlessForcedAndLeavesTheSuggestedTimes) {
  const QString token = signIn(demo::kBossLogin);
  // Tomorrow keeps 11:00 ahead of the present whatever time of day the test runs.
  const QDate day = QDate::currentDate().addDays(1);
  const qint64 at11 = QDateTime(day, QTime(11, 0)).toMSecsSinceEpoch();
  // The bookings differ in the customer's name alone and share employee 4 and the time 11:00. The
  // clash therefore comes from the technician being taken, not from the same customer booking
  // twice.
  const auto booking = [&](const char* name) {
    Json r{{"customerCount", 1}, {"customerId", 0}, {"name", name}, {"rs", "TEL"}, {"state", "HANDLED"},
           {"tel", "13600136100"}, {"vdate", at11},
           {"data", Json::array({Json{{"employeeId", 4}, {"ename", "小王"}, {"serviceId", 1}, {"sname", "足疗"}, {"count", 1}}})}};
    return QString::fromStdString(dumpJson(r));
  };
  const QString create = QStringLiteral("api/reservation/createbyjson.do");
  const Json first = store(create, token, {{"reservation", booking("甲")}, {"force", "false"}});
  ASSERT_EQ(codeOrZero(first), 200);
  // 31102 is the answer to a clash. Sending the same booking with force set to true books it all
  // the same.
  const Json clash = store(create, token, {{"reservation", booking("乙")}, {"force", "false"}});
  EXPECT_EQ(codeOrZero(clash), 31102);
  EXPECT_EQ(codeOrZero(store(create, token, {{"reservation", booking("乙")}, {"force", "true"}})), 200);

  const qint64 id = first["object"].value("id", qint64(0));
  // The log belongs to one reservation: after a clash and a second booking the first still has its
  // creation as the single entry.
  const Json log = store(QStringLiteral("api/reservation/queryloglist.do"), token, {{"id", QString::number(id)}, {"page", "1"}});
  ASSERT_EQ(log["items"].size(), 1u);
  EXPECT_EQ(log["items"][0]["item"], "创建预约");

  // The bookings at 11:00 split the technician's day in two. The first free range runs from 10:00
  // to 11:00 and the second ends at 22:00; without the split there would be one range.
  const Json slots = store(QStringLiteral("api/mph/querysuggesttime.do"), token,
                           {{"data", QStringLiteral(R"([{"employeeId":4,"serviceId":1}])")},
                            {"day", day.toString(QStringLiteral("yyyyMMdd"))}, {"storeId", "2"}});
  ASSERT_EQ(codeOrZero(slots), 200);
  ASSERT_EQ(slots["object"].size(), 2u);
  EXPECT_EQ(slots["object"][0]["start"], QDateTime(day, QTime(10, 0)).toMSecsSinceEpoch());
  EXPECT_EQ(slots["object"][0]["end"], at11);
  EXPECT_EQ(slots["object"][1]["end"], QDateTime(day, QTime(22, 0)).toMSecsSinceEpoch());
}
