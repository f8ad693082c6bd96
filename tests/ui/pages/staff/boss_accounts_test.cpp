// The accountant and shop-leader pages: what the lists show, what the edit pages check and
// send, the SMS code of a new accountant, and that only the boss opens them.

#include "staff_fixture.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/staff/auth_manage_page.h"
#include "ui/pages/staff/boss_accounts_pages.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_text_field.h"

using namespace tallora;
using namespace tallora::test;

namespace {


// bindStores is the text of a JSON array, not an array. The page block announces more pages on
// purpose: the list must not believe it.
const char* kAccountants =
    R"({"code":200,"result":"","page":{"page":1,"hasNext":true,"pages":3},"items":[)"
    R"({"id":11,"item":"周会计","name":"周会计","role":"ACCOUNTING","bindStores":"[2,3]"},)"
    R"({"id":12,"item":"钱会计","name":"钱会计","role":"ACCOUNTING","bindStores":"[]"}]})";

// Opens the pages as the base fixture's session, with the accountant list and the update scripted.
// Calls that a single test needs, such as the code request or the deletion, are registered there.
class BossAccountsTest : public StaffPagesTest {
 protected:
  void SetUp() override {
    StaffPagesTest::SetUp();
    server.on("api/employee/queryaccounting.do", Reply::json(kAccountants));
    server.on("api/employee/update.do", Reply::json(R"({"code":200,"result":"修改成功"})"));
  }

  // A null bindStores leaves the field as the record had it, unset, which is a different case from
  // a text such as "[9]": unset falls back on the leader's own storeId, 2.
  static EmployeeItemEntity leader(const char* bindStores) {
    EmployeeItemEntity e = EmployeeItemEntity::fromJson(
        json(R"({"id":2,"name":"李店长","sn":"","storeId":2,"role":"MANAGER","bindServices":"[1,4]"})"));
    if (bindStores) e.bindStores = QString::fromLatin1(bindStores);
    return e;
  }
  static bool boxChecked(StoreAccessEditPage* p, qint64 store) {
    CheckBoxButton* b = p->storeBox(store);
    // Records a missing box as a failure; the check in the return then avoids using the null
    // pointer.
    EXPECT_TRUE(b) << store;
    return b && b->value();
  }
};

}  // namespace

TEST_F(BossAccountsTest, TheAccountantListShowsHerStoresAndAnEditSendsNameAndStoresOnly) {
  auto* list = open(AccountantManageRoute{});
  ASSERT_TRUE(list);
  // The rows arrive with the answer, so the cells can be read only after this wait.
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 2; }));
  EXPECT_EQ(list->getMenuTitle(), "添加会计");
  EXPECT_EQ(pageForm(server.requestsTo("api/employee/queryaccounting.do").value(0)), (Form{{"page", "1"}}));
  EXPECT_EQ(gridCell(list, 0, "姓名"), "周会计");
  // [2,3] is shown as the names of the two stores, and the empty "[]" of the second row as "无".
  EXPECT_EQ(gridCell(list, 0, "可查看的店"), "Tallora演示店，Tallora二店");
  EXPECT_EQ(gridCell(list, 1, "可查看的店"), "无");
  EXPECT_FALSE(list->listPresenter()->hasNext());  // one answer is the whole list

  // Opens the row's page for viewing: name and boxes show the record but cannot be changed yet.
  list->onTapMenu(*list->rowAt(0), 0);
  auto* p = opened<AccountantManageEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "会计可查看店面");
  EXPECT_EQ(p->field("name")->getText(), "周会计");
  EXPECT_FALSE(p->field("name")->enabled());
  EXPECT_TRUE(boxChecked(p, 2));
  EXPECT_TRUE(boxChecked(p, 3));
  EXPECT_FALSE(p->storeBox(3)->isEnabledRow());
  EXPECT_EQ(p->actionButton()->text(), "菜单");
  // The SMS code belongs to creating an accountant, so the field does not exist for one already
  // there.
  EXPECT_FALSE(p->findChild<MyTextField*>(QStringLiteral("verify")));

  // Ctrl+E switches the same page to editing. The fields are rebuilt with it, hence the wait for
  // the mode and the drained events before they are touched.
  pressKey(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([p] { return p->pageMode == StoreAccessEditPage::kEditing; }));
  drainEvents();
  EXPECT_EQ(p->pageTitle(), "会计店面编辑");
  EXPECT_TRUE(p->field("name")->enabled());
  // Store 3 is taken off, which leaves "[2]" in the form sent below.
  p->storeBox(3)->toggle();
  drainEvents();
  p->field("name")->setText(QString());
  // With the name empty the save stops at its check and the page stays open for the next try.
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入姓名");
  p->field("name")->setText(QStringLiteral("周会计二"));
  server.clearRequests();
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  ASSERT_TRUE(closed<AccountantManageEditPage>());
  // The three fields are the complete form: neither phone nor password is sent with an edit.
  EXPECT_EQ(pageForm(server.requestsTo("api/employee/update.do").value(0)),
            (Form{{"name", "周会计二"}, {"bindStores", "[2]"}, {"id", "11"}}));
  // The list asks again once the page is back.
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo("api/employee/queryaccounting.do").isEmpty(); }));
}

TEST_F(BossAccountsTest, ANewAccountantNeedsEveryFieldAndTheCodeButtonCountsDownOnlyOnceTheCodeWasSent) {
  auto* p = open(AccountantManageEditRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "添加会计");
  EXPECT_TRUE(p->field("code")->isSecret());
  EXPECT_FALSE(boxChecked(p, 2));
  auto* code = p->findChild<MyTextField*>(QStringLiteral("verify"));
  ASSERT_TRUE(code);

  // The code button.
  code->codeButton()->click();
  EXPECT_EQ(toast(), "请输入手机号");
  // Ten digits, one short of the eleven a number needs.
  p->field("tele")->setText(QStringLiteral("1390013911"));
  code->codeButton()->click();
  EXPECT_EQ(toast(), "请输入正确的手机号");
  // Both refusals come from the page itself; no code was asked for.
  EXPECT_EQ(server.count(), 0);
  p->field("tele")->setText(QStringLiteral("13900139111"));
  server.on("api/sms/verifycode.do", Reply::json(R"({"code":4000,"result":"发送失败"})"));
  code->codeButton()->click();
  EXPECT_EQ(toast(), "发送失败");
  // After a refused request the button can be pressed again at once; the countdown starts with a
  // success, as the second request shows.
  EXPECT_TRUE(code->canRequest());
  server.on("api/sms/verifycode.do", Reply::json(R"({"code":200,"result":"验证码已发送"})"));
  code->codeButton()->click();
  EXPECT_EQ(toast(), "验证码发送成功，请接收");
  EXPECT_FALSE(code->canRequest());
  const RecordedRequest asked = server.requestsTo("api/sms/verifycode.do").last();
  // The code request goes to a path under /zelra, not under /store like the rights calls.
  EXPECT_EQ(asked.path, "/zelra/api/sms/verifycode.do");
  EXPECT_EQ(asked.field("ct"), "4");
  EXPECT_EQ(asked.field("mobile"), "13900139111");

  // The save's checks, in order.
  p->field("tele")->setText(QString());
  // One field to fill in, followed by a save that must name the next thing wanting.
  struct Step {
    const char* key;
    const char* text;
    const char* refusal;  // of the save after this step
  };
  // The field "code" is the password and "verify" is the SMS code. The fields keep their text from
  // step to step, so each refusal shows that the earlier checks have passed: name, password,
  // number present, number of eleven digits, SMS code.
  const Step steps[] = {
      {"name", "", "请输入姓名"},          {"name", "钱会计", "请输入密码"},
      {"code", "123456", "请输入电话号码"}, {"tele", "1390013911", "请输入正确的电话号码"},
      {"tele", "13900139111", "请输入验证码"},
  };
  for (const Step& s : steps) {
    p->field(s.key)->setText(QString::fromUtf8(s.text));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(s.refusal)) << s.key << " " << s.text;
  }
  const int before = server.count();
  // A check that let a save through would raise this count.
  EXPECT_EQ(before, 2);  // the two code requests only

  server.on("api/employee/addaccounting.do", Reply::json(R"({"code":200,"result":"创建成功","object":{"id":13}})"));
  p->field("verify")->setText(QStringLiteral("4711"));
  // Ticked as 3, then 2, but sent as "[2,3]": the order is that of the stores, not of the clicks.
  p->storeBox(3)->toggle();
  p->storeBox(2)->toggle();
  drainEvents();
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "创建成功");
  ASSERT_TRUE(closed<AccountantManageEditPage>());
  // The form's names differ from the page's: the SMS code goes as "code" and the number as "tel".
  EXPECT_EQ(pageForm(server.requestsTo("api/employee/addaccounting.do").value(0)),
            (Form{{"password", "e14fcd72fc01736928c70c08a0328de5"},
                  {"code", "4711"},
                  {"bindStores", "[2,3]"},
                  {"name", "钱会计"},
                  {"tel", "13900139111"}}));
}

TEST_F(BossAccountsTest, AnAccountantIsDeletedFromTheViewsMenuWithTheSessionsStore) {
  server.on("api/employee/delete.do", Reply::json(R"({"code":200,"result":"删除成功"})"));
  // The session is moved to store 3 so that the storeid of the deletion can be told from the usual
  // store 2.
  GlobalInfo::store = store(3, "Tallora二店");
  // Opened directly for viewing with a record that has just an id and a name, without passing
  // through the list.
  auto* p = open(AccountantManageEditRoute{
      .action = PageMode::kViewing, .accountant = EmployeeItemEntity::fromJson(json(R"({"id":11,"name":"周会计"})"))});
  ASSERT_TRUE(p);
  p->onTapMenu();
  EXPECT_EQ(menuRows(), (QStringList{"编辑", "删除"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("删除")));
  // The question names the accountant, so the record given to the route is the one being deleted.
  EXPECT_EQ(confirm(), "确定要删除会计“周会计”吗？");
  EXPECT_EQ(toast(), "删除成功");
  ASSERT_TRUE(closed<AccountantManageEditPage>());
  const RecordedRequest r = server.requestsTo("api/employee/delete.do").value(0);
  EXPECT_EQ(r.field("id"), "11");
  EXPECT_EQ(r.field("storeid"), "3");
}

TEST_F(BossAccountsTest, AShopLeaderKeepsOneStoreAtLeastAndHisServicesTravelBackUnchanged) {
  // The record has no bindStores, so the stores he manages must come from his storeId.
  server.on("api/employee/querylistbyboss.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":2,"name":"李店长","sn":"","storeId":2,"role":"MANAGER"}]})"));
  auto* list = open(ShopLeaderManageRoute{});
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  EXPECT_EQ(server.last().field("criteria"), "({alias}.role = 2)");
  // The bar may have no action button at all; having a hidden one is accepted as well.
  EXPECT_FALSE(list->appBar()->actionButton() && list->appBar()->actionButton()->isVisibleTo(list));
  EXPECT_EQ(gridCell(list, 0, "店长"), "李店长");
  // The column shows the unset binding as blank, while bossBindingShops() falls back on his own
  // store.
  EXPECT_EQ(gridCell(list, 0, "可管理的店"), "");
  EXPECT_EQ(list->rowAt(0)->bossBindingShops(), "可管理店面：Tallora演示店");

  auto* p = open(ShopLeaderManageEditRoute{.action = PageMode::kViewing, .leader = leader(nullptr)});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "店长信息");
  EXPECT_EQ(p->actionButton()->text(), "编辑");
  // Store 2 is ticked from storeId, as the leader built here has no bindStores.
  EXPECT_TRUE(boxChecked(p, 2));
  EXPECT_FALSE(boxChecked(p, 3));
  // Editing is the one action for a shop leader, so the button starts it without a menu.
  p->onTapMenu();
  ASSERT_TRUE(waitFor([p] { return p->pageMode == StoreAccessEditPage::kEditing; }));
  drainEvents();
  EXPECT_EQ(p->pageTitle(), "编辑店长信息");
  EXPECT_FALSE(p->field("name")->enabled());
  // Store 2 is the last one ticked. The toggle is refused and the box stays on, so a save cannot
  // leave him without a store this way.
  p->storeBox(2)->toggle();
  EXPECT_EQ(toast(), "店长角色至少需要管理一家门店！");
  EXPECT_TRUE(boxChecked(p, 2));
  p->storeBox(3)->toggle();
  drainEvents();
  EXPECT_TRUE(boxChecked(p, 3));
  server.clearRequests();
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  ASSERT_TRUE(closed<ShopLeaderEditPage>());
  // bindServices "[1,4]" came with the record and returns under the name bindServiceIds. The page
  // shows no control for it, so leaving it out of the form would go unnoticed on screen.
  EXPECT_EQ(pageForm(server.requestsTo("api/employee/update.do").value(0)),
            (Form{{"name", "李店长"}, {"bindServiceIds", "[1,4]"}, {"bindStores", "[2,3]"}, {"id", "2"}, {"sn", ""}}));

  // Stores the session does not have: none is checked, the guard never stops, none is sent.
  p = open(ShopLeaderManageEditRoute{.action = PageMode::kEditing, .leader = leader("[9]")});
  ASSERT_TRUE(p);
  EXPECT_FALSE(boxChecked(p, 2));
  EXPECT_FALSE(boxChecked(p, 3));
  server.clearRequests();
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  // The 9 is dropped, because the list is built from the boxes that exist and neither is ticked.
  EXPECT_EQ(server.requestsTo("api/employee/update.do").value(0).field("bindStores"), "[]");
}

TEST_F(BossAccountsTest, OnlyTheBossOpensTheRightsAndAccountPages) {
  // A manager is enough to be refused here; the rights stored for him play no part in this test.
  GlobalInfo::role = RoleEnum::MANAGER;
  // The first entry carries a query, so the check must hold for the path and not just for an exact
  // route text.
  for (const QString& route :
       QStringList{routeText(AuthManageRoute{}) + u"?x=1", routeText(AuthManageRoute{}), routeText(AccountantManageRoute{}),
        routeText(AccountantManageEditRoute{}), routeText(ShopLeaderManageRoute{}),
        routeText(ShopLeaderManageEditRoute{})}) {
    SCOPED_TRACE(route.toStdString());
    PushOptions o;
    NavigatorUtils::push(w->rootPage, route, o);
    // The refusal is read first, and after the events are drained none of the pages may have
    // opened behind it.
    EXPECT_EQ(toast(), "无此权限");
    drainEvents();
    EXPECT_FALSE(findOpenPage<AuthManageMainPage>());
    EXPECT_FALSE(findOpenPage<AccountantManage>());
    EXPECT_FALSE(findOpenPage<AccountantManageEditPage>());
    EXPECT_FALSE(findOpenPage<ShopleaderManage>());
    EXPECT_FALSE(findOpenPage<ShopLeaderEditPage>());
  }
  // The refusal comes before a page could start to load its data.
  EXPECT_EQ(server.count(), 0);
}
