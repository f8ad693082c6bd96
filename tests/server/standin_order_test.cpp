#include <gtest/gtest.h>

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOrZero;

class StandinOrderTest : public StandinFixture {
 protected:
  // The turn queue as the client reads it: employee ids in queue order.
  QList<qint64> queueIds(const QString& token) {
    QList<qint64> out;
    const Json queue = store(QStringLiteral("api/queue2/getcurrentqueue.do"), token);
    for (const Json& e : queue.value("items", Json::array())) out << e.value("id", qint64(0));
    return out;
  }
};

}  // namespace

TEST_F(StandinOrderTest, AnOrderIsCreatedClockedOnAndOffAndIsGoneOnceDeleted) {
  const QString token = signIn(demo::kCashierLogin);
  const QString rows =
      R"({"id":null,"orderDetail":[{"id":0,"goodId":0,"serviceCount":1.0,"assignType":"QUEUE","duration":60,)"
      R"("service":{"id":1},"employee":{"id":5}},{"id":0,"goodId":1,"gname":"矿泉水","serviceCount":2.0}],)"
      R"("token":{"id":3},"remark":"热毛巾"})";
  const Json created = store(QStringLiteral("api/order/create.do"), token, {{"workorder", rows}});
  ASSERT_EQ(codeOrZero(created), 200) << dumpJson(created);
  EXPECT_EQ(created["cn"], 0x200);
  const qint64 id = created["object"]["id"];
  const Json& detail = created["object"]["orderDetail"];
  ASSERT_EQ(detail.size(), 2u);
  const qint64 row = detail[0]["id"];
  EXPECT_GT(row, 0);
  EXPECT_EQ(detail[1]["id"], row + 1);  // every new row gets its own id
  EXPECT_EQ(created["object"]["remark"], "热毛巾");
  EXPECT_EQ(created["object"]["token"]["id"], 3);

  // A queue row clocked on sends its employee to the end of the queue.
  const QList<qint64> before = queueIds(token);
  ASSERT_FALSE(before.isEmpty());
  ASSERT_NE(before.last(), 5);
  const Json on = store(QStringLiteral("api/order/assign.do"), token,
                        {{"detailid", QString::number(row)}, {"id", QString::number(id)}, {"employeeid", "5"}, {"append", "1"}});
  ASSERT_EQ(codeOrZero(on), 200) << dumpJson(on);
  EXPECT_EQ(on["cn"], 0x200 | 0x100000);
  EXPECT_GT(on["object"]["orderDetail"][0]["cdate"].get<qint64>(), 0);
  const QList<qint64> after = queueIds(token);
  ASSERT_FALSE(after.isEmpty());
  EXPECT_EQ(after.last(), 5);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/order/assign.do"), token,
                         {{"detailid", QString::number(row)}, {"id", QString::number(id)}})),
            4000);  // already clocked on

  const Json paused = store(QStringLiteral("api/order/pauseorresume.do"), token,
                            {{"detailId", QString::number(row)}, {"pause", "true"}, {"duration", "10"}});
  ASSERT_EQ(codeOrZero(paused), 200) << dumpJson(paused);
  EXPECT_GT(paused["object"]["orderDetail"][0]["pauseDate"].get<qint64>(), 0);
  const Json off = store(QStringLiteral("api/order/off.do"), token,
                         {{"detailid", QString::number(row)}, {"id", QString::number(id)}, {"miniprogram", "false"}});
  ASSERT_EQ(codeOrZero(off), 200) << dumpJson(off);
  EXPECT_GT(off["object"]["orderDetail"][0]["fdate"].get<qint64>(), 0);

  // Merging order 2 into this one moves its two rows; order 2 is gone afterwards.
  const Json merged = store(QStringLiteral("api/order/mergeorder.do"), token,
                            {{"aid", QString::number(id)}, {"mergeids", "[2]"}});
  ASSERT_EQ(codeOrZero(merged), 200) << dumpJson(merged);
  EXPECT_EQ(merged["object"]["orderDetail"].size(), 4u);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/order/query.do"), token, {{"id", "2"}})), 9003);

  ASSERT_EQ(codeOrZero(store(QStringLiteral("api/order/delete.do"), token, {{"id", QString::number(id)}})), 200);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/order/query.do"), token, {{"id", QString::number(id)}})), 9003);
}

TEST_F(StandinOrderTest, PreAssignmentsAreListedAddedMovedAndDeleted) {
  const QString token = signIn(demo::kCashierLogin);
  const auto listed = [&] {
    QMap<qint64, Json> byId;
    const Json list = store(QStringLiteral("api/order/queryyuyuetokens.do"), token, {{"page", "-1"}});
    for (const Json& r : list.value("items", Json::array())) byId.insert(r.value("id", qint64(0)), r);
    return byId;
  };
  // The demo: token 003 with two booked services, 004 with none.
  QMap<qint64, Json> rows = listed();
  ASSERT_TRUE(rows.contains(9800) && rows.contains(9801));
  EXPECT_EQ(rows[9800]["tokenId"], 3);
  EXPECT_GT(rows[9800]["cdate"].get<qint64>(), 0);
  const Json booked = parseJsonLenient(rows[9800]["data"].get<std::string>());
  ASSERT_EQ(booked["details"].size(), 2u);
  EXPECT_EQ(booked["details"][0]["projectName"], "足疗");
  EXPECT_EQ(booked["details"][1]["projectCount"], 2.0);
  EXPECT_TRUE(parseJsonLenient(rows[9801]["data"].get<std::string>())["details"].empty());

  // `id` 0 adds one; its data comes back as the very text sent.
  const QString data = QStringLiteral(R"({"cdate":1,"details":[],"id":0,"remark":"靠窗","roomId":0,"storeId":0,"tokenId":5})");
  const Json added = store(QStringLiteral("api/order/createorupdateyuyuetoken.do"), token,
                           {{"id", "0"}, {"tokenId", "5"}, {"data", data}});
  ASSERT_EQ(codeOrZero(added), 200) << dumpJson(added);
  const qint64 id = added["object"]["id"];
  rows = listed();
  ASSERT_TRUE(rows.contains(id));
  EXPECT_EQ(rows[id]["tokenId"], 5);
  EXPECT_EQ(QString::fromStdString(rows[id]["data"].get<std::string>()), data);

  // Another id moves it to another token.
  const Json moved = store(QStringLiteral("api/order/createorupdateyuyuetoken.do"), token,
                           {{"id", QString::number(id)}, {"tokenId", "2"}, {"data", data}});
  ASSERT_EQ(codeOrZero(moved), 200) << dumpJson(moved);
  EXPECT_EQ(listed()[id]["tokenId"], 2);

  const struct {
    QList<QPair<QString, QString>> form;
    int code;
  } refused[] = {
      {{{"id", "0"}, {"tokenId", "5"}, {"data", "不是JSON"}}, 4000},
      {{{"id", "0"}, {"tokenId", "5"}}, 4001},
      {{{"id", "0"}, {"tokenId", "999"}, {"data", data}}, 9003},
      {{{"id", "123456"}, {"tokenId", "5"}, {"data", data}}, 9003},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(codeOrZero(store(QStringLiteral("api/order/createorupdateyuyuetoken.do"), token, r.form)), r.code);
  }

  ASSERT_EQ(codeOrZero(store(QStringLiteral("api/order/deleteyuyuetoken.do"), token, {{"id", QString::number(id)}})), 200);
  EXPECT_FALSE(listed().contains(id));
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/order/deleteyuyuetoken.do"), token, {{"id", QString::number(id)}})), 9003);
}
