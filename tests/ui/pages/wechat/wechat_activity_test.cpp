// The WeChat shop's charge activities: the editor's name, checks and its two shapes of a
// save, and the list's menu with the copy from a store.

#include "core/entity/zelra/wx_boss_entity.h"
#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/pages/wechat/wechat_activity_pages.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Opens the activity editor on a given record and keeps what the editor hands back. result stays
// empty until the page returns something, so a test can wait on has_value() to learn that a save
// has closed the editor.
class WechatActivityTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // GlobalInfo is shared by the tests of one process, so an account left by an earlier test is
    // replaced before a page opens.
    GlobalInfo::wxBoss = WxBossEntity();
  }
  // The record goes through fromJson, so a test describes it in the server's own JSON, including
  // gradeIds as text.
  WechatChargeActivityEditPage* edit(PageMode action, const char* activity) {
    const auto a = WxhActivityEntity::fromJson(Json::parse(activity));
    return push(new WechatChargeActivityEditPage(WechatChargeActivityEditRoute{.action = action, .activity = a}), [this](const QVariant& r) { result = r; });
  }
  std::optional<QVariant> result;
};

}  // namespace

TEST_F(WechatActivityTest, ANewActivityIsNamedByItsAmountsAndPostsOneRecordWithItsCardTypes) {
  auto* page = open(WechatChargeActivityEditRoute{});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->termText, u("不延期"));
  EXPECT_EQ(page->gradeText, u("通用"));
  // Nothing is typed yet, so the name is refused first. proposeName() below reads both amounts, so
  // they have to be set before it: 200 and 50.5 give 充值200送50.5, and that name is what lets the
  // save through.
  EXPECT_EQ(page->check().value_or(QString()), u("充值活动名称不能为空"));
  page->field("chargeValue")->setText(u("200"));
  page->field("addValue")->setText(u("50.5"));
  page->proposeName();
  EXPECT_EQ(page->field("name")->getText(), u("充值200送50.5"));

  // The answer is registered before the save, because the request goes out as soon as the
  // shortcut's handler runs its course.
  server.on(u("api/wxhactivity/create.do"), Reply::json(okAnswer(Json{{"id", 40}})));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  const Json sent = Json::parse(server.last().field(u("mpactivity")).toStdString());
  // The keys are compared as a list, so a missing key, an extra one or a changed order fails.
  QStringList keys;
  for (auto it = sent.begin(); it != sent.end(); ++it) keys << QString::fromStdString(it.key());
  EXPECT_EQ(keys, (QStringList{"name", "addValue", "chargeValue", "bossId", "remark", "allGrade", "term", "termType"}));
  EXPECT_EQ(sent["addValue"], 50.5);
  EXPECT_EQ(sent["allGrade"], true);
  EXPECT_EQ(sent["termType"], "NONE");
  EXPECT_EQ(server.last().field(u("gradeids")), u("[]"));
  EXPECT_EQ(toast(), u("添加成功"));
}

TEST_F(WechatActivityTest, EditingSendsFlatLowerCaseFieldsWithTheTermTypeAsField) {
  // The record holds card type 3 and allGrade together; allGrade wins, both in the text shown and
  // in the ids the page keeps.
  auto* page = edit(PageMode::kEditing, R"({"id":9,"name":"充值300送50","chargeValue":300,"addValue":50,"allGrade":true,
                           "gradeIds":"[3]","termType":"NONE"})");
  EXPECT_EQ(page->gradeText, u("通用"));
  EXPECT_TRUE(page->gradeIds.isEmpty());  // every card type: nothing is chosen
  // The custom term takes two answers, the menu's entry and then the number of months. The text
  // changes only after the second, hence the wait.
  page->chooseTerm();
  chooseFromMenu(u("延期自定义月数"));
  ASSERT_TRUE(input(u("18")));
  ASSERT_TRUE(waitFor([&] { return page->termText == u("延期18个月"); }));

  server.on(u("api/wxhactivity/update.do"), Reply::json(okAnswer(Json{{"id", 9}})));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  const RecordedRequest sent = server.last();
  // The amounts are doubles and go out with a decimal, 50.0 and 300.0, while the term is a whole
  // number.
  EXPECT_EQ(sent.field(u("addvalue")), u("50.0"));
  EXPECT_EQ(sent.field(u("chargevalue")), u("300.0"));
  EXPECT_EQ(sent.field(u("field")), u("MONTH"));
  EXPECT_EQ(sent.field(u("term")), u("18"));
  EXPECT_EQ(sent.field(u("id")), u("9"));
  // With all card types allowed an edit leaves gradeids out, whereas an add sends it as [].
  EXPECT_FALSE(sent.hasField(u("gradeids")));
  EXPECT_FALSE(sent.hasField(u("mpactivity")));
  EXPECT_EQ(toast(), u("修改成功"));
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  // The server answered with an id alone, so the new term in the returned entity comes from the
  // form. The card type 3 the record came with is gone from it too.
  const auto saved = result->value<WxhActivityEntity>();
  EXPECT_EQ(saved.term, 18);
  EXPECT_EQ(saved.termType, CustomerTerm::MONTH);
  EXPECT_EQ(saved.gradeIds, u("[]"));
}

// The first half runs with the fixture's own sign-in, where the menu has a single entry; the
// second signs in as the boss of store 2, which brings the copy entry. The same page serves both,
// so the menu is built anew at each tap.
TEST_F(WechatActivityTest, TheAddMenuOffersTheCopyOnlyWithOtherStoresAndTheCopyNamesTheChosenStore) {
  server.on(u("api/wxhactivity/querylist.do"), Reply::json(rowsAnswer(Json::array())));
  auto* page = open(WechatChargeActivityMainRoute{});
  ASSERT_TRUE(page);
  page->onTapAdd();
  EXPECT_EQ(menuRows(), QStringList{u("添加")});
  chooseFromMenu(u("添加"));
  ASSERT_TRUE(opened<WechatChargeActivityEditPage>());
  NavigatorUtils::goBack(opened<WechatChargeActivityEditPage>());
  drainEvents();

  signIn(RoleEnum::BOSS, 2);
  GlobalInfo::wxBoss = WxBossEntity();
  server.on(u("api/wxhactivity/copybystore.do"), Reply::json(okAnswer()));
  // This takes the place of the empty list, so the row awaited at the end has to come from a query
  // answered after this point, that is, from a reload.
  server.on(u("api/wxhactivity/querylist.do"),
            Reply::json(rowsAnswer(Json::array({Json{{"id", 1}, {"name", "二店充值300送30"}, {"allGrade", true}}}))));
  // The recorder stands in for the store picker: it notes the route asked for and lets the test
  // return a store as the picker would.
  PageRecorder rec({u("StoreMainPage")});
  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{u("添加"), u("从店铺充值活动中拷贝")}));
  chooseFromMenu(u("从店铺充值活动中拷贝"));
  ASSERT_TRUE(waitFor([&] { return !rec.routes().isEmpty(); }));
  EXPECT_EQ(rec.routes().last(), u("StoreMain?select=true&all=false"));
  Store chosen;
  chosen.id = 3;
  chosen.shopName = u("Tallora二店");
  rec.answer(QVariant::fromValue(chosen));
  // confirm() accepts the question and returns its text, which has to name the chosen store before
  // anything is copied.
  EXPECT_TRUE(confirm().startsWith(u("充值活动内容将从Tallora二店店铺内的充值活动进行拷贝操作，")));
  EXPECT_EQ(toast(), u("拷贝成功"));
  const auto copies = server.requestsTo(u("api/wxhactivity/copybystore.do"));
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(copies.first().field(u("storeid")), u("3"));
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) && page->rowAt(0)->name == u("二店充值300送30"); }));
}

TEST_F(WechatActivityTest, TheListsCellsSayWhatTheRecordsOwnTextsSay) {
  server.on(u("api/wxhactivity/querylist.do"),
            Reply::json(rowsAnswer(Json::array({Json{{"id", 1}, {"name", "充值300送30"}, {"chargeValue", 300},
                                                     {"addValue", 30.5}, {"allGrade", true}, {"termType", "MONTH"},
                                                     {"term", 6}, {"remark", "春节"}, {"cdate", 1700000000000}}}))));
  auto* page = open(WechatChargeActivityMainRoute{});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) != nullptr; }));
  const WxhActivityEntity& row = *page->rowAt(0);
  // The expected texts stand in the order of the columns. A term of 6 months reads 延期半年, not a
  // count of months as 18 does. The time is 22:13:20 UTC on the 14th, shown eight hours later.
  const QString own[] = {u("充值300送30"), u("300元"),   u("30.5元"),           u("通用"),
                         u("延期半年"),     u("春节"),    u("2023-11-15 06:13:20")};
  const QHash<QString, QString> cells = page->tableCells(row);
  // An assertion that stops the test, since the loop below indexes seven columns.
  ASSERT_EQ(page->columns.size(), 7);
  for (int i = 0; i < 7; ++i) {
    // value() gives an empty string for an unknown column, so an empty expected text would match a
    // cell that is not there.
    EXPECT_FALSE(own[i].isEmpty()) << i;
    EXPECT_EQ(cells.value(page->columns.at(i).column), own[i]) << i;
  }
}
