// The rights page: what it loads for a role or one employee, what a box, a search and
// "全选" do to the map, what "保存" and "同步权限" send, and that nothing is sent after a
// load that failed.

#include <QListView>

#include "staff_fixture.h"
#include "ui/pages/staff/auth_manage_page.h"
#include "ui/pages/staff/staff_routes.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/toast.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The texts are read as UTF-8, so the Chinese literals survive. Fields not set here keep what a
// default-built entity holds.
EmployeeItemEntity employee(qint64 id, const char* sn, const char* name, RoleEnum role) {
  EmployeeItemEntity e;
  e.id = id;
  e.sn = QString::fromUtf8(sn);
  e.name = QString::fromUtf8(name);
  e.role = role;
  return e;
}

// Json built from a C string is a string value, so dump() quotes and escapes it: the map travels
// as text inside the answer. {"m_dr":0} arrives as "object":"{\"m_dr\":0}", which the page has to
// parse a second time.
QByteArray rightsAnswer(const char* map) {
  return QByteArray(R"({"code":200,"result":"ok","object":)") + QByteArray::fromStdString(Json(map).dump()) + "}";
}

// The form as sent, without the session's token.
QList<QPair<QString, QString>> sent(const RecordedRequest& r) {
  // Order and repeats are kept, so a comparison with a Form also pins the order in which the
  // fields were sent.
  QList<QPair<QString, QString>> out;
  for (const auto& f : r.textFields())
    if (f.first != QLatin1String("token")) out << f;
  return out;
}


// Scripts the answers of the two load and the two save calls, and records what the page speaks. A
// test that needs another answer registers it again with server.on before the action that asks for
// it.
class AuthManageTest : public StaffPagesTest {
 protected:
  void SetUp() override {
    StaffPagesTest::SetUp();
    // The boss comes first because the page falls back on the first employee when "个别员工" is
    // chosen. 刘芳 has a number, which shows in her menu text as "01号，刘芳".
    GlobalInfo::employees = {employee(1, "", "王老板", RoleEnum::BOSS), employee(4, "01", "刘芳", RoleEnum::EMPLOYEE),
                             employee(3, "", "张收银", RoleEnum::CASHIER)};
    // A key stored as 0 is a right switched off, and a key that is absent counts as on. This map
    // therefore opens with one box off, while the empty map of an employee has none off.
    server.on("api/employee/getroleauthority.do", Reply::json(rightsAnswer(R"({"m_dr":0})")));
    server.on("api/employee/getauthority.do", Reply::json(rightsAnswer("{}")));
    server.on("api/employee/setroleauthority.do", Reply::json(R"({"code":200,"result":"设置成功"})"));
    server.on("api/employee/setauthority.do", Reply::json(R"({"code":200,"result":"设置成功"})"));
    // The speaker holds a pointer to this fixture, so TearDown has to take it away again.
    Toast::setSpeaker([this](const QString& s) { spoken << s; });
  }
  void TearDown() override {
    // Cleared before the fixture goes, or a later toast would write into a destroyed list.
    Toast::setSpeaker({});
    StaffPagesTest::TearDown();
  }

  // A load that does not finish is recorded as a failure but the page is still returned; a page
  // that did not open comes back as null, so callers assert the pointer first.
  AuthManageMainPage* openLoaded() {
    AuthManageMainPage* p = open(AuthManageRoute{});
    if (p) {
      EXPECT_TRUE(waitFor([p] { return p->loaded; }));
    }
    return p;
  }
  // Read from the model rather than from the map, so after a search these are the matching rows
  // and no others.
  static QStringList titles(AuthManageMainPage* p) {
    QStringList out;
    for (int i = 0; i < p->model()->rowCount(); ++i) out << p->model()->data(p->model()->index(i)).toString();
    return out;
  }
  // The title must be among the rows shown now. One that is filtered out or misspelt gives row -1
  // and fails the expectation instead of passing as unchecked.
  static bool checked(AuthManageMainPage* p, const QString& title) {
    const int row = static_cast<int>(titles(p).indexOf(title));
    EXPECT_GE(row, 0) << title.toStdString();
    return p->model()->data(p->model()->index(row), Qt::CheckStateRole).toInt() == Qt::Checked;
  }
  // Switches the box as a click or Space does.
  static void setBox(AuthManageMainPage* p, const QString& title, bool on) {
    const int row = static_cast<int>(titles(p).indexOf(title));
    // This assertion leaves the helper only; the calling test goes on after the recorded failure.
    ASSERT_GE(row, 0) << title.toStdString();
    p->model()->setData(p->model()->index(row), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  }
  // Waits for the requests first: until the new one is out, loaded may still be true from the
  // previous load and the page would look idle too early. The number is the total since the
  // server's list was last cleared, so it grows with each choice in a test that does not clear it.
  void waitIdle(AuthManageMainPage* p, int requests) {
    ASSERT_TRUE(server.waitForRequests(requests));
    ASSERT_TRUE(waitFor([p] { return p->loaded && !p->isShowDialog(); }));
    drainEvents();
  }

  QStringList spoken;
};

}  // namespace

TEST_F(AuthManageTest, TheManagerRightsOfTheStoreOpenWithTheStoredOnesOffAndASaveSendsOnlyTheKeysSwitchedOff) {
  AuthManageMainPage* p = openLoaded();
  ASSERT_TRUE(p);
  // value(0) gives an empty request if none was sent, so a missing call shows as a mismatch and
  // not as a crash.
  EXPECT_EQ(sent(server.requestsTo("/store/api/employee/getroleauthority.do").value(0)),
            (Form{{"storeid", "2"}, {"role", "MANAGER"}}));
  EXPECT_EQ(p->storeRow()->content(), "Tallora演示店");
  EXPECT_EQ(p->roleRow()->content(), "店长");
  EXPECT_TRUE(p->syncButton()->isVisibleTo(p));
  EXPECT_FALSE(p->employeeRow()->isVisibleTo(p));
  const QStringList shown = titles(p);
  ASSERT_EQ(shown.size(), 118);
  EXPECT_EQ(shown.first(), "查询和统计可查看所有记录，否则只允许最近三天");
  EXPECT_EQ(shown.last(), "Pravel");
  // Its key is the stored "m_dr":0. The next box has no key in the map and is therefore on.
  EXPECT_FALSE(checked(p, QStringLiteral("数据恢复权限")));
  EXPECT_TRUE(checked(p, QStringLiteral("删除服务项目")));

  // Each box switched off appends its key with 0 behind the stored one, so the map becomes m_dr,
  // m_as, m_us in that order.
  setBox(p, QStringLiteral("添加服务项目"), false);
  setBox(p, QStringLiteral("修改服务项目"), false);
  // Off and on again: no key is left.
  setBox(p, QStringLiteral("删除服务项目"), false);
  // Switching on removes the key instead of writing a 1, which is why the saved map has no trace
  // of this box.
  setBox(p, QStringLiteral("删除服务项目"), true);
  EXPECT_FALSE(checked(p, QStringLiteral("添加服务项目")));

  // From here the count starts at the save, leaving out the load of the opening.
  server.clearRequests();
  p->appBar()->actionButton2()->click();
  EXPECT_EQ(confirm(true), "修改权限后是否需要让权限对应的人员立即重新登录？");
  EXPECT_EQ(toast(), "设置成功");
  waitIdle(p, 2);  // the save, then the reload
  EXPECT_EQ(sent(server.requestsTo("/store/api/employee/setroleauthority.do").value(0)),
            (Form{{"role", "MANAGER"}, {"authority", R"({"m_dr":0,"m_as":0,"m_us":0})"}, {"storeid", "2"}, {"forceExit", "true"}}));
  // The reload comes after the save, so the page goes back to showing what the server holds.
  EXPECT_EQ(server.last().path, "/store/api/employee/getroleauthority.do");

  // Declined, the question still saves, without signing anybody out.
  server.clearRequests();
  // The reload has put the map back to the stored one, so this save has no edit in it and is sent
  // all the same.
  p->appBar()->actionButton2()->click();
  confirm(false);
  EXPECT_EQ(toast(), "设置成功");
  waitIdle(p, 2);
  EXPECT_EQ(server.requestsTo("/store/api/employee/setroleauthority.do").value(0).field("forceExit"), "false");
}

TEST_F(AuthManageTest, ARoleOrOneEmployeeIsChosenAndEachChoiceLoadsItsOwnRights) {
  AuthManageMainPage* p = openLoaded();
  ASSERT_TRUE(p);
  p->selectRole();
  EXPECT_EQ(menuRows(), (QStringList{"店长", "收银员", "员工", "个别员工"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("收银员")));
  // One request from the opening and one for the new role.
  waitIdle(p, 2);
  EXPECT_EQ(server.last().field("role"), "CASHIER");
  EXPECT_EQ(p->getLength(), 93);

  // One employee: the store's first (the boss, whose role has no rights to show).
  p->selectRole();
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("个别员工")));
  waitIdle(p, 3);
  // An employee is asked for by id, without the role field that a role's load carries.
  EXPECT_EQ(sent(server.last()), (Form{{"storeid", "2"}, {"id", "1"}}));
  EXPECT_EQ(p->roleRow()->content(), "个别员工");
  // Copying to other stores is offered for a role, not for one person.
  EXPECT_FALSE(p->syncButton()->isVisibleTo(p));
  EXPECT_EQ(p->employeeRow()->content(), "王老板");
  EXPECT_EQ(p->getLength(), 0);

  // Registered before the choice, because choosing the employee starts the load at once.
  server.on("api/employee/getauthority.do", Reply::json(rightsAnswer(R"({"e_an":0})")));
  p->selectEmployee();
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("01号，刘芳")));
  waitIdle(p, 4);
  EXPECT_EQ(server.last().path, "/store/api/employee/getauthority.do");
  EXPECT_EQ(sent(server.last()), (Form{{"storeid", "2"}, {"id", "4"}}));
  // These are the rights of her role, EMPLOYEE. The stored "e_an":0 belongs to "查看公告", so that box
  // opens off.
  EXPECT_EQ(titles(p), (QStringList{"查看排钟信息", "查看公告", "暂停/继续工单"}));
  EXPECT_FALSE(checked(p, QStringLiteral("查看公告")));

  // Her own map goes to her alone.
  setBox(p, QStringLiteral("查看公告"), true);
  server.clearRequests();
  p->appBar()->actionButton2()->click();
  confirm(true);
  EXPECT_EQ(toast(), "设置成功");
  waitIdle(p, 2);
  // Switching the box on removed e_an, the one key there was, and an empty map is sent as "{}"
  // rather than left out.
  EXPECT_EQ(sent(server.requestsTo("/store/api/employee/setauthority.do").value(0)),
            (Form{{"id", "4"}, {"authority", "{}"}, {"storeid", "2"}, {"forceExit", "true"}}));
}

TEST_F(AuthManageTest, AnotherStoreLoadsTheRightsOfTheEmployeeItsListGave) {
  AuthManageMainPage* p = openLoaded();
  ASSERT_TRUE(p);
  p->selectRole();
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("个别员工")));
  waitIdle(p, 2);
  // The other store's employees come late; the rights asked are those of its employee.
  server.on("api/employee/querylist.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":8,"sn":"","name":"黄小梅","role":"EMPLOYEE"}]})").delayed(300));
  server.clearRequests();
  // Runs without being awaited, so the test can follow the requests while the employee list is
  // still held back for 300 ms.
  runDetached(p->changeStore(3, QStringLiteral("Tallora二店")), "test");
  waitIdle(p, 2);
  EXPECT_EQ(sent(server.requestsTo("/store/api/employee/querylist.do").value(0)), (Form{{"storeid", "3"}}));
  // The id is 8, from the late list. A page that did not wait for it would have asked with id 1,
  // the boss of the store it left.
  EXPECT_EQ(sent(server.last()), (Form{{"storeid", "3"}, {"id", "8"}}));
  EXPECT_EQ(p->storeRow()->content(), "Tallora二店");
  EXPECT_EQ(p->employeeRow()->content(), "黄小梅");
  EXPECT_EQ(p->getLength(), 3);
}

TEST_F(AuthManageTest, TheSearchFiltersTheTitlesAndAllOnOrOffConcernsTheWholeRole) {
  AuthManageMainPage* p = openLoaded();
  ASSERT_TRUE(p);
  p->searchField()->setText(QStringLiteral("积分"));
  // The search is called directly, so the result does not depend on when typing would start it.
  p->_search(QStringLiteral("积分"));
  EXPECT_EQ(titles(p), (QStringList{"清除会员积分", "店长清除所有会员积分", "店长清除搜索结果中的会员积分", "店长赠送会员积分"}));
  p->_search(QStringLiteral("PRAVEL"));  // case-sensitive: nothing matches, so all show
  EXPECT_EQ(p->getLength(), 118);
  p->_search(QStringLiteral("积分"));

  p->appBar()->actionButton()->click();
  // All on means an empty map, since an absent key counts as on; the stored m_dr is dropped too.
  EXPECT_EQ(p->authority, Json::object());
  // The label names what the next press will do, not the present state.
  EXPECT_EQ(p->appBar()->actionButton()->text(), "全不选");
  EXPECT_TRUE(checked(p, QStringLiteral("清除会员积分")));
  p->appBar()->actionButton()->click();
  // The filter still shows four rows, yet a 0 is written for each of the role's 118 rights.
  EXPECT_EQ(p->authority.size(), 118u);  // the hidden rights too
  EXPECT_EQ(p->authority.begin().key(), "m_s_current_three_day");
  EXPECT_EQ(p->appBar()->actionButton()->text(), "全选");
  EXPECT_FALSE(checked(p, QStringLiteral("清除会员积分")));
  EXPECT_EQ(spoken, (QStringList{"已切换为全部选中", "已切换为全部不选中"}));
}

TEST_F(AuthManageTest, SyncCopiesTheMapAsEditedToEachStoreInTurnAndReportsOnce) {
  AuthManageMainPage* p = openLoaded();
  ASSERT_TRUE(p);
  // Edited but not saved: the copy must take the map from the page, not from the server.
  setBox(p, QStringLiteral("会员充值"), false);
  const QList<ObjectItemEntity> second{ObjectItemEntity(3, QStringLiteral("Tallora二店"))};
  server.clearRequests();
  runDetached(p->syncTo(second), "test");
  EXPECT_EQ(confirm(true), "确定要将Tallora演示店的店长权限同步到Tallora二店吗？");
  EXPECT_EQ(toast(), "同步成功");
  // m_dr was stored and m_cr is the unsaved edit. The storeid is the target's, 3, and no forceExit
  // goes with a copy.
  EXPECT_EQ(sent(server.last()), (Form{{"role", "MANAGER"}, {"authority", R"({"m_dr":0,"m_cr":0})"}, {"storeid", "3"}}));

  server.on("api/employee/setroleauthority.do", Reply::json(R"({"code":4003,"result":"无权使用“权限管理”"})"));
  runDetached(p->syncTo(second), "test");
  confirm(true);
  // The message lists the stores that failed, not the text of the server's refusal.
  EXPECT_EQ(toast(), "以下店铺同步失败：Tallora二店");
}

TEST_F(AuthManageTest, AfterAFailedOrUnreadableLoadNothingIsSavedCopiedOrSwitchedAtOnce) {
  struct Case {
    const char* what;
    QByteArray answer;
  };
  // The three ways a load can fail: the server refuses, the map's text parses to an array, or a
  // value is the text "0" instead of the number.
  const Case cases[] = {
      {"a refusal", R"({"code":5000,"result":"服务器错误"})"},
      {"a map that is no object", rightsAnswer("[0]")},
      {"a right that is no whole number", rightsAnswer(R"({"m_as":"0"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.on("api/employee/getroleauthority.do", Reply::json(c.answer));
    server.clearRequests();
    AuthManageMainPage* p = open(AuthManageRoute{});
    ASSERT_TRUE(p);
    ASSERT_TRUE(server.waitForRequests(1));
    // Taking this toast here also keeps it from being mistaken for the answer to the first action
    // below.
    EXPECT_FALSE(toast().isEmpty());  // the load's failure
    EXPECT_FALSE(p->loaded);
    // Save, "全选" and sync in turn. Each must stop at the same refusal, because saving or copying a
    // map that never loaded would overwrite real rights.
    for (int action = 0; action < 3; ++action) {
      if (action == 0) p->appBar()->actionButton2()->click();
      if (action == 1) p->appBar()->actionButton()->click();
      if (action == 2) runDetached(p->syncAuth(), "test");
      EXPECT_EQ(toast(), "权限加载失败，请重试") << action;
    }
    // Still the one load, so none of the three actions reached the server.
    EXPECT_EQ(server.count(), 1);
    EXPECT_EQ(p->appBar()->actionButton()->text(), "全选");
    // The page is closed before the next case, so that opening it again starts a fresh load with
    // the next answer.
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(closed<AuthManageMainPage>());
  }
}
