/*
 * Checks through store requests that a reordered queue is answered and read back in the new order,
 * and that turn count, leave and suspension show up in the queue's rows. The steps build on each
 * other: the employee moved to the front is the one changed afterwards, so the last checks can
 * read row 0.
 */
#include <gtest/gtest.h>

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOrZero;

// Keeps the answer's order, since the order is what is compared. An answer without items gives an
// empty list, so a failed call shows up as a mismatch of lists.
QList<qint64> idsOf(const Json& answer) {
  QList<qint64> out;
  for (const Json& e : answer.value("items", Json::array())) out << e.value("id", qint64(0));
  return out;
}

// Builds the form the set call takes, a JSON array as text: the ids 4, 1, 3 become [4,1,3].
QString idsText(const QList<qint64>& ids) {
  Json a = Json::array();
  for (qint64 id : ids) a.push_back(id);
  return QString::fromStdString(a.dump());
}

class StandinQueueTest : public StandinFixture {};

}  // namespace

TEST_F(StandinQueueTest, ANewOrderIsKeptAndAnsweredAndTheTurnFieldsChange) {
  const QString token = signIn(demo::kBossLogin);
  const QList<qint64> before = idsOf(store(QStringLiteral("api/queue2/getcurrentqueue.do"), token));
  ASSERT_GE(before.size(), 3);
  QList<qint64> wanted = before;
  // Moving the last id to the front turns 1, 3, 4 into 4, 1, 3. With distinct ids the wanted order
  // differs from the stored one, so a set call that stored nothing would be noticed.
  wanted.move(wanted.size() - 1, 0);
  const Json set = store(QStringLiteral("api/queue2/setcurrentqueue.do"), token, {{"queue", idsText(wanted)}});
  ASSERT_EQ(codeOrZero(set), 200) << dumpJson(set);
  EXPECT_EQ(idsOf(set), wanted);
  EXPECT_EQ(idsOf(store(QStringLiteral("api/queue2/getcurrentqueue.do"), token)), wanted);
  // Text cut off in the middle of the array must not be taken as a queue.
  EXPECT_NE(codeOrZero(store(QStringLiteral("api/queue2/setcurrentqueue.do"), token, {{"queue", "[1,"}})), 200);

  const QString first = QString::number(wanted.first());
  ASSERT_EQ(codeOrZero(store(QStringLiteral("api/queue2/adjust.do"), token, {{"turncount", "3"}, {"employeeid", first}})), 200);
  ASSERT_EQ(codeOrZero(store(QStringLiteral("api/employee/leave.do"), token, {{"leave", "true"}, {"id", first}, {"bv", "false"}})), 200);
  ASSERT_EQ(codeOrZero(store(QStringLiteral("api/employee/suspension.do"), token,
                         {{"bv", "true"}, {"leave", "true"}, {"id", first}, {"suspension", "true"}})), 200);
  // Row 0 is still the employee whose id was sent above, because none of the three calls is
  // expected to move her.
  const Json now = store(QStringLiteral("api/queue2/getcurrentqueue.do"), token);
  EXPECT_EQ(now["items"][0]["turnCount"], 3);
  EXPECT_EQ(now["items"][0]["leaved"], true);
  EXPECT_EQ(now["items"][0]["queueState"], 2);
  EXPECT_NE(codeOrZero(store(QStringLiteral("api/queue2/adjust.do"), token, {{"turncount", "x"}, {"employeeid", first}})), 200);
}
