// The store's announcements: every member reads them, only a manager or the boss with the
// announcement right writes them, and "deleteall" empties the caller's store alone.

#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

class AnnouncementApi : public StandinFixture {
 protected:
  Json list(const QString& token) { return store(QStringLiteral("api/announcement/querylist.do"), token, {{"page", "1"}}); }
};

TEST_F(AnnouncementApi, MembersReadAndOnlyManagersWrite) {
  const QString cashier = signIn(demo::kCashierLogin);
  // The two demo announcements are the baseline that the count after the delete goes back to.
  EXPECT_EQ(names(list(cashier), "title"), (QStringList{"本周排班调整", "卫生检查"}));
  // Both endpoints have to refuse the cashier without storing or emptying anything, otherwise the
  // later count would be off.
  for (const char* endpoint : {"api/announcement/create.do", "api/announcement/deleteall.do"})
    EXPECT_EQ(store(QString::fromLatin1(endpoint), cashier, {{"title", "x"}, {"content", "y"}}).value("code", 0), 4003)
        << endpoint;

  const QString boss = signIn(demo::kBossLogin);
  // Markup in the title and JSON in the content must come back letter for letter, neither stripped
  // nor parsed into a record.
  const Json created = store(QStringLiteral("api/announcement/create.do"), boss,
                             {{"title", "<b>停水</b>"}, {"content", R"({"storeId":9})"}});
  ASSERT_EQ(created.value("code", 0), 200) << dumpJson(created);
  EXPECT_EQ(created["object"]["title"], "<b>停水</b>");
  EXPECT_EQ(created["object"]["content"], R"({"storeId":9})");  // a text, not a record
  EXPECT_GT(created["object"].value("cdate", qint64(0)), 0);
  const QString id = QString::number(created["object"].value("id", qint64(0)));
  // Without its content the request is refused with 4001 and adds no row.
  EXPECT_EQ(store(QStringLiteral("api/announcement/create.do"), boss, {{"title", "x"}}).value("code", 0), 4001);
  const Json updated = store(QStringLiteral("api/announcement/update.do"), boss, {{"id", id}, {"title", "停水"}, {"content", "明早停水"}});
  EXPECT_EQ(updated["object"]["content"], "明早停水");
  // The cashier is refused for the very id the boss then deletes, so the 4003 is about the right
  // and not a missing record.
  EXPECT_EQ(store(QStringLiteral("api/announcement/delete.do"), cashier, {{"id", id}}).value("code", 0), 4003);
  EXPECT_EQ(store(QStringLiteral("api/announcement/delete.do"), boss, {{"id", id}}).value("code", 0), 200);
  EXPECT_EQ(names(list(boss), "title").size(), 2);

  EXPECT_EQ(store(QStringLiteral("api/announcement/deleteall.do"), boss).value("code", 0), 200);
  // A list with no rows answers code 9004 rather than 200.
  EXPECT_EQ(list(cashier).value("code", 0), 9004);
}

}  // namespace
}  // namespace tallora::standin::test
