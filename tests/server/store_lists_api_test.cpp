// The store lists on the stand-in: new beds numbered with their room, rooms and beds shown by
// their names, tokens singly and in series and which are busy, and the add and minus items
// with their kinds and days.

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOf;

// Adds nothing to the fixture and only gives the tests a suite of their own. The expected ids,
// names and counts continue the demo data, so a change to the seeded beds, tokens or items has to
// be followed here.
class StoreListsApiTest : public StandinFixture {};

}  // namespace

TEST_F(StoreListsApiTest, NewBedsGetIdsWhenTheirRoomIsSaved) {
  const QString boss = signIn(demo::kBossLogin);
  // The room travels as a JSON string inside a form field. An id of 0 marks a room or bed as new;
  // the answer carries the ids given.
  const Json made = store(QStringLiteral("api/room/create.do"), boss,
                          {{"room", R"({"name":"201","remark":"","bedList":[{"name":"8号床","id":0}],"id":0})"}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  const Json bed = made["object"]["bedList"][0];
  EXPECT_EQ(bed["id"], 9);  // the demo's beds are 1 to 8
  const QString id = QString::number(made["object"]["id"].get<qint64>());
  // One known bed and one new bed in the same save: id 9 must stay as it is, and only the bed with
  // id 0 gets the next number, 10.
  const Json updated = store(QStringLiteral("api/room/update.do"), boss,
                             {{"room", QStringLiteral(R"({"name":"201","bedList":[{"name":"8号床","id":9},{"name":"9号床","id":0}],"id":%1})").arg(id)},
                              {"id", id}});
  ASSERT_EQ(codeOf(updated), 200) << dumpJson(updated);
  EXPECT_EQ(updated["object"]["bedList"][0]["id"], 9);
  EXPECT_EQ(updated["object"]["bedList"][1]["id"], 10);
}

TEST_F(StoreListsApiTest, ARoomAndItsBedsAreShownByTheirNamesAsTheyAreNow) {
  const QString boss = signIn(demo::kBossLogin);
  // The room editor sends names only.
  const Json made = store(QStringLiteral("api/room/create.do"), boss,
                          {{"room", R"({"name":"201","remark":"","bedList":[{"name":"201-1","id":0}],"id":0})"}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  // item and description are absent from what was sent, so the server derives them: the room name
  // 201 gives "201房" and the bed name 201-1 gives "床位：201-1".
  EXPECT_EQ(made["object"].value("item", ""), "201房");
  EXPECT_EQ(made["object"].value("description", ""), "201");
  EXPECT_EQ(made["object"]["bedList"][0].value("item", ""), "床位：201-1");
  const QString id = QString::number(made["object"]["id"].get<qint64>());
  // Renamed, with the texts of the old names sent back.
  const Json updated = store(
      QStringLiteral("api/room/update.do"), boss,
      {{"room", QStringLiteral(R"({"name":"202","item":"201房","bedList":[{"name":"202-1","item":"床位：201-1","id":9}],"id":%1})")
                    .arg(id)},
       {"id", id}});
  ASSERT_EQ(codeOf(updated), 200) << dumpJson(updated);
  // The room is read back through the list, so the check covers what was stored and not just the
  // answer to the update.
  const Json rooms = store(QStringLiteral("api/room/querylist.do"), boss, {{"page", "-1"}});
  // Will point into rooms, which has to stay alive and unchanged until the last check. It remains
  // null when the room is not listed, and the ASSERT stops the test before it is dereferenced.
  const Json* kept = nullptr;
  for (const Json& r : rooms["items"])
    if (r["id"] == made["object"]["id"]) kept = &r;
  ASSERT_TRUE(kept) << dumpJson(rooms);
  // The update sent "201房" along with the name 202. The outdated text is ignored and the item
  // follows the new name.
  EXPECT_EQ(kept->value("item", ""), "202房");
  EXPECT_EQ(kept->value("description", ""), "202");
  EXPECT_EQ((*kept)["bedList"][0].value("item", ""), "床位：202-1");
  EXPECT_EQ((*kept)["bedList"][0].value("description", ""), "202-1");
}

TEST_F(StoreListsApiTest, TokensAreMadeSinglyOrInSeriesAndBusyWhileAnOpenOrderHoldsThem) {
  const QString boss = signIn(demo::kBossLogin);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/token/create.do"), boss, {{"name", "006"}})), 200);
  // The prefix and consecutive numbers from start make the names: A, 7 and 3 give A7, A8 and A9,
  // with no zeros in front.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/token/createarray.do"), boss, {{"prefix", "A"}, {"start", "7"}, {"count", "3"}})), 200);
  // A series of zero tokens is an error, not an empty success, and it adds nothing to the list
  // checked below.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/token/createarray.do"), boss, {{"start", "7"}, {"count", "0"}})), 4000);
  const Json states = store(QStringLiteral("api/token/querystatuslist.do"), boss, {{"page", "-1"}});
  ASSERT_EQ(codeOf(states), 200) << dumpJson(states);
  // Hides the fixture's names() for the rest of this test.
  QStringList names;
  QStringList busy;
  for (const Json& t : states["items"]) {
    names << toQString(t["name"].get<std::string>());
    if (t["busy"].get<bool>()) busy << names.last();
  }
  // The five seeded tokens come first, then 006 and the series. The comparison covers the order of
  // the list as well.
  EXPECT_EQ(names, (QStringList{"001", "002", "003", "004", "005", "006", "A7", "A8", "A9"}));
  EXPECT_EQ(busy, (QStringList{"001", "002"}));  // the demo's two open work orders
  EXPECT_EQ(codeOf(store(QStringLiteral("api/token/create.do"), signIn(demo::kEmployeeLogin), {{"name", "x"}})), 4003);
}

TEST_F(StoreListsApiTest, AnItemKeepsItsSignedValueItsDayAndItsEmployee) {
  const QString boss = signIn(demo::kBossLogin);
  // month holds a whole day as year, month and day, so 20261216 becomes midnight of 16 December
  // 2026 in cdate.
  const Json made = store(QStringLiteral("api/addminus/create.do"), boss,
                          {{"month", "20261216"},
                           {"addminus", R"({"value":-35.5,"name":"迟到","remark":"","employeeId":4,"type":"SINGLE_STUFF_CURRENT_MONTH"})"}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  EXPECT_EQ(made["object"]["value"], -35.5);
  // Only the employeeId 4 was sent; the answer carries the employee with her name.
  EXPECT_EQ(made["object"]["employee"]["name"], "刘芳");
  // QDateTime works in local time here, so the expected value moves with the time zone of the
  // machine, as the server's has to.
  EXPECT_EQ(made["object"]["cdate"], QDateTime(QDate(2026, 12, 16), QTime(0, 0)).toMSecsSinceEpoch());
  // A single employee's item needs one of the store's employees; a one-month item its day.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/addminus/create.do"), boss,
                         {{"addminus", R"({"value":5,"name":"x","employeeId":0,"type":"SINGLE_STUFF_PER_MONTH"})"}})),
            4000);
  // An item for the current month comes without its month field, which is 4001 for a missing value
  // and not 4000 for a bad one.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/addminus/create.do"), boss,
                         {{"addminus", R"({"value":5,"name":"x","employeeId":0,"type":"ALL_STUFF_CURRENT_MONTH"})"}})),
            4001);
  // 5.001 has three decimals and is refused. This type applies to each month, so the absent month
  // field is not the cause.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/addminus/create.do"), boss,
                         {{"addminus", R"({"value":5.001,"name":"x","employeeId":0,"type":"ALL_STUFF_PER_MONTH"})"}})),
            4000);

  const Json minus = store(QStringLiteral("api/addminus/querylist.do"), boss,
                           {{"page", "1"}, {"criteria", "(({alias}.type = 2) and ({alias}.value < 0))"},
                            {"order", R"({"direction":1,"field":"udate"})"}});
  ASSERT_EQ(codeOf(minus), 200) << dumpJson(minus);
  // The refused items above were not stored, and items with a positive value are filtered out by
  // the criteria.
  ASSERT_EQ(minus["items"].size(), 3u);  // the demo's 迟到扣款, last month's 服务投诉扣款 and this one
  for (const Json& item : minus["items"]) EXPECT_LT(item["value"].get<double>(), 0);

  const QString id = QString::number(made["object"]["id"].get<qint64>());
  // Unlike the create, the update takes plain form fields and no addminus JSON. The value arrives
  // as the text -40 and is answered as a number, and the new month moves cdate to 1 December.
  const Json edited = store(QStringLiteral("api/addminus/update.do"), boss,
                            {{"month", "20261201"}, {"name", "迟到"}, {"remark", "r"}, {"id", id}, {"value", "-40"},
                             {"type", "SINGLE_STUFF_CURRENT_MONTH"}});
  ASSERT_EQ(codeOf(edited), 200) << dumpJson(edited);
  EXPECT_EQ(edited["object"]["value"], -40.0);
  EXPECT_EQ(edited["object"]["cdate"], QDateTime(QDate(2026, 12, 1), QTime(0, 0)).toMSecsSinceEpoch());
}
