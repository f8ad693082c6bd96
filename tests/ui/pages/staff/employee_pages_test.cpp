// The employee pages against the scripted store server: the list and its pickers, the
// editor's checks and saves, the unlinking, the bound services, the order, the cross-store
// add, the join applications and the turn-queue setup.

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/client_cache_helper.h"
#include "core/global/store_option_util.h"
#include "staff_fixture.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/staff/application_main_page.h"
#include "ui/pages/staff/employee_pages.h"
#include "ui/pages/staff/turn_queue_pages.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/text_edit_controller.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <algorithm>

using namespace tallora;
using namespace tallora::test;

namespace {



// The parameter hides the helper of the same name, hence the qualified call.
EmployeeItemEntity employee(const char* json) { return EmployeeItemEntity::fromJson(tallora::test::json(json)); }

// Both item and name get the text, because a picker entry and a title's own name are separate
// fields.
TitleEntity title(qint64 id, const char* name) {
  TitleEntity t;
  t.id = id;
  t.item = QString::fromUtf8(name);
  t.name = QString::fromUtf8(name);
  return t;
}

// Puts three employees into the cache, chosen to differ. The first is linked, has title 2 and six
// bound services; the second has title 1 and no link; the third has neither title nor link.
class EmployeePagesTest : public StaffPagesTest {
 protected:
  void SetUp() override {
    StaffPagesTest::SetUp();
    GlobalInfo::titles = {title(1, "技师"), title(2, "高级技师")};
    GlobalInfo::employees = {
        employee(R"({"id":4,"sn":"01","name":"刘芳","tel":"13800138003","role":"EMPLOYEE","gender":"FEMALE",
                     "cloudId":4,"login":"13800138003","title":{"id":2,"item":"高级技师"},"bindServices":"[1,2,3,4,5,6]"})"),
        employee(R"({"id":5,"sn":"02","name":"陈静","tel":"13700137005","role":"EMPLOYEE","gender":"FEMALE",
                     "title":{"id":1,"item":"技师"}})"),
        employee(R"({"id":6,"sn":"03","name":"赵强","tel":"13700137006","role":"EMPLOYEE","gender":"MALE"})")};
  }
  staff::EmployeeMainPage* openList(EmployeeMainRoute route = {}) {
    auto* p = open(route);
    if (p) {
      // Ends with the first row or with the end of the list, so an empty list does not run into
      // the timeout.
      EXPECT_TRUE(waitFor([p] { return p->provider.size() > 0 || !p->listPresenter()->hasNext(); }));
    }
    drainEvents();
    return p;
  }
  static QStringList names(const BaseMainPageState<EmployeeItemEntity>* p) {
    QStringList out;
    // An employee without a name gives an empty text, which keeps the positions in line with the
    // rows.
    for (int i = 0; i < p->provider.size(); ++i) out << p->rowAt(i)->name.value_or(QString());
    return out;
  }
};

}  // namespace

TEST_F(EmployeePagesTest, TheListShowsTheCacheInTheStoresOrderWithItsLinkStateAndItsMenu) {
  // 9 is no employee and is skipped; 5 is missing from the option and goes to the end. [6,9,4]
  // thus gives 6, 4, 5.
  GlobalInfo::storeOptions = {storeOption("order_employee_arr", "[6,9,4]")};
  auto* p = openList();
  ASSERT_TRUE(p);
  // The list is filled from the cache without asking the server.
  EXPECT_EQ(server.count(), 0);
  EXPECT_EQ(names(p), (QStringList{"赵强", "刘芳", "陈静"}));
  const auto columns = p->findColumnEntity().value();
  ASSERT_EQ(columns.size(), 11);
  EXPECT_EQ(columns.first().name, "工号");
  EXPECT_EQ(columns.last().name, "备注");
  // Row 1 is 刘芳, who has a cloudId; row 2 is 陈静, who has none.
  EXPECT_EQ(gridCell(p, 1, "关联状态"), "已关联");
  EXPECT_EQ(gridCell(p, 2, "关联状态"), "未关联");
  EXPECT_EQ(p->getMenuTitle(), "菜单");
  p->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"添加员工", "调整顺序", "跨店添加"}));
}

TEST_F(EmployeePagesTest, AnotherStoresPickerHidesTheEmployeesAlreadyAddedHereAndAPickClosesWithTheRow) {
  // Employee 6 now stands for number 8 of the other store, so 8 must not be offered a second time.
  GlobalInfo::employees[2].refId = 8;
  server.on("api/employee/querylistbystore.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":8,"name":"黄小梅"},{"id":9,"name":"何静"}]})"));
  auto* p = openList({.select = true, .targetStoreId = 3});
  ASSERT_TRUE(p);
  // Two came back and one is left: 8 is filtered out on the page, not by the server.
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 1; }));
  EXPECT_EQ(pageForm(server.last()), (Form{{"page", "-1"}, {"targetstoreid", "3"}}));
  EXPECT_EQ(names(p), QStringList{"何静"});
  // A list opened for picking has no menu for adding or sorting.
  EXPECT_EQ(p->getMenuTitle(), "");
  QVariant picked;
  p->onTapEdit(*p->rowAt(0), 0);
  ASSERT_TRUE(closed<staff::EmployeeMainPage>());
}

TEST_F(EmployeePagesTest, ANewEmployeeIsCheckedInTurnAndSentAsTheTitleAndTheRecordsText) {
  qint64 bits = 0;
  // Records the bit of the change notice, so the end of the test can check that the new employee
  // was announced to the other caches.
  ClientCacheHelper::instance().registerSyncCode(0x100000, [&](qint64 cn, const auto&) { bits = cn; });
  auto* p = open(EmployeeEditRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "添加员工");
  // With no title chosen the first of the store's titles is set, which is where the titleid 1
  // below comes from.
  EXPECT_EQ(p->title->item, "技师");
  struct Step {
    const char* key;
    const char* text;
    const char* refusal;
  };
  // The refusal often concerns another field than the one just filled. In the fifth step the short
  // phone number is still there, yet "工号已存在" is reported: the duplicate is checked before the
  // number's length. The last step frees the number again, and the phone is refused once more.
  const Step steps[] = {{"sn", "", "请输入工号"},
                        {"sn", "08", "请输入员工姓名"},
                        {"name", "林小雨", "请输入电话号码"},
                        {"tel", "1390013900", "手机号码不是11位，请重新输入！"},
                        {"sn", "02", "工号已存在"},  // 陈静's
                        {"sn", "08", "手机号码不是11位，请重新输入！"}};
  for (const Step& s : steps) {
    p->field(s.key)->setText(QString::fromUtf8(s.text));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(s.refusal)) << s.key;
  }
  // Six refused saves, and none of them reached the server.
  EXPECT_EQ(server.count(), 0);

  server.on("api/employee/create.do",
            Reply::json(R"({"code":200,"result":"添加成功","object":{"id":12,"sn":"08","name":"林小雨","role":"EMPLOYEE"}})"));
  p->field("tel")->setText(QStringLiteral("13900139008"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(closed<EmployeeEditPage>());
  const RecordedRequest r = server.requestsTo("api/employee/create.do").value(0);
  // The title is sent on its own as well as inside the record.
  EXPECT_EQ(r.field("titleid"), "1");
  // Compared as text, so the order of the keys counts too, and untouched fields must be there with
  // their defaults, such as "gender":"SECRET".
  EXPECT_EQ(r.field("employee"),
            R"({"sn":"08","name":"林小雨","identity":"","tel":"13900139008","address":"","gender":"SECRET","location":"",)"
            R"("titleid":1,"role":"EMPLOYEE","forbidden":1,"remark":""})");
  // The cache gets the record of the answer, with the id 12 the server gave it.
  EXPECT_EQ(GlobalInfo::employees.last().id, 12);
  EXPECT_EQ(bits, 0x100000);
}

// A new employee's form left by Escape: unchanged it closes, changed it asks first; "取消"
// leaves without a request, "确定" saves (here refused for the missing number, so it stays).
TEST_F(EmployeePagesTest, LeavingAChangedNewEmployeeAsksWhetherToSave) {
  // Draining the events lets the page finish its first fill, so that a field set afterwards counts
  // as a change.
  auto openPage = [&] {
    auto* p = open(EmployeeEditRoute{});
    drainEvents();
    return p;
  };
  auto* p = openPage();
  ASSERT_TRUE(p);
  // The page may be deleted when it closes; a QPointer then turns null, where a plain pointer
  // would dangle.
  QPointer<BaseHotKeyPage> alive(p);
  pressKey(Qt::Key_Escape);
  expectNoQuestion();
  ASSERT_TRUE(closes(alive));

  p = openPage();
  p->field("name")->setText(QStringLiteral("林小雨"));
  alive = p;
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(confirm(false), "检测到存在设置项被修改，是否需要保存？");
  ASSERT_TRUE(closes(alive));

  p = openPage();
  p->field("name")->setText(QStringLiteral("林小雨"));
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(confirm(true), "检测到存在设置项被修改，是否需要保存？");
  // The name is there but the number is not, so the save ends at its first check.
  EXPECT_EQ(toast(), "请输入工号");
  // A refused save must not close the page, or the input would be lost after the user asked to
  // keep it.
  EXPECT_TRUE(w->nav->contains(w->nav->entryOf(p)));
  EXPECT_EQ(server.count(), 0);
}

TEST_F(EmployeePagesTest, ARoleChangeAsksAboutSigningInAgainAndAnUnchangedSaveSendsNothing) {
  // An opened employee is read from the server again, so this call needs an answer too.
  server.on("api/employee/query.do", Reply::json(R"({"code":200,"result":"","object":{"id":5,"name":"陈静"}})"));
  server.on("api/employee/update.do",
            Reply::json(R"({"code":200,"result":"修改成功","object":{"id":5,"sn":"02","name":"陈静","role":"CASHIER"}})"));
  // Kept as a copy, because the accepted save replaces the cached record with a cashier. Without
  // putting it back, the second pass would find no role change and ask nothing.
  const EmployeeItemEntity chen = GlobalInfo::employees[1];
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    GlobalInfo::employees[1] = chen;
    auto* p = open(EmployeeEditRoute{.action = PageMode::kEditing, .employee = GlobalInfo::employees[1]});
    ASSERT_TRUE(p);
    // Drops the requests of the opening before the saves are looked at.
    server.clearRequests();
    p->keyCtrlS2SaveData();  // nothing changed: closed without a request
    ASSERT_TRUE(closed<EmployeeEditPage>());
    EXPECT_EQ(server.requestsTo("api/employee/update.do").size(), 0);

    p = open(EmployeeEditRoute{.action = PageMode::kEditing, .employee = GlobalInfo::employees[1]});
    ASSERT_TRUE(p);
    // Set on the page directly, in place of the role menu.
    p->role = RoleEnum::CASHIER;
    p->keyCtrlS2SaveData();
    EXPECT_EQ(confirm(yes), "修改角色后是否需要让权限对应的人员立即重新登录？");
    EXPECT_EQ(toast(), "修改成功");
    ASSERT_TRUE(closed<EmployeeEditPage>());
    const RecordedRequest r = server.requestsTo("api/employee/update.do").value(0);
    EXPECT_EQ(r.field("role"), "CASHIER");
    EXPECT_EQ(r.field("forbidden"), "1");
    EXPECT_EQ(r.field("id"), "5");
    // True for "yes" only: after a "no" the save still goes out, but without asking for a new
    // sign-in.
    EXPECT_EQ(r.textFields().contains({"forceExit", "true"}), yes);
    EXPECT_EQ(GlobalInfo::employees[1].role, RoleEnum::CASHIER);  // the answer's record
  }
}

TEST_F(EmployeePagesTest, UnlinkingShowsUnlinkedOnThePageAndOnTheListsRowAtOnce) {
  server.on("api/employee/query.do", Reply::json(R"({"code":200,"result":"","object":{"id":4,"login":"13800138003"}})"));
  server.on("api/employee/update.do", Reply::json(R"({"code":200,"result":"修改成功"})"));
  auto* list = openList();
  ASSERT_TRUE(list);
  // No order is stored for this list, so row 0 is 刘芳, the linked one.
  list->onTapEdit(*list->rowAt(0), 0);
  auto* p = opened<EmployeeEditPage>();
  ASSERT_TRUE(p);
  // The link's login comes with the query's answer, so the state is read after it has arrived.
  ASSERT_TRUE(waitFor([p] { return p->fetched.has_value(); }));
  EXPECT_EQ(p->linkState(), "13800138003");
  p->onTapMenu();
  EXPECT_EQ(menuRows(), (QStringList{"编辑", "删除", "设置员工可做服务", "解除关联"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("解除关联")));
  EXPECT_EQ(confirm(), "是否解除该员工的关联状态？");
  EXPECT_EQ(toast(), "解除关联成功");
  // Just the id and the forbidden field are sent; the rest of her record is left alone.
  EXPECT_EQ(pageForm(server.requestsTo("api/employee/update.do").value(0)), (Form{{"id", "4"}, {"forbidden", "1"}}));
  EXPECT_EQ(p->linkState(), "未关联");
  // A cloudId of 0 is the unlinked state. The cache is changed on the page's side, as the answer
  // holds no record.
  EXPECT_EQ(GlobalInfo::employees[0].cloudId, 0);
  // The list beneath shows the change without having been loaded again.
  EXPECT_EQ(gridCell(list, 0, "关联状态"), "未关联");
  p->onTapMenu();
  // With no link left, the menu no longer offers to undo it.
  EXPECT_FALSE(menuRows().contains("解除关联"));
}

TEST_F(EmployeePagesTest, TheBoundServicesAreSavedInTheirOrderAndReachTheCache) {
  // The ids 1 to 6 match the six bound to 刘芳, so each row opens ticked.
  GlobalInfo::store_services = {service(1, "足疗"), service(2, "推拿"), service(3, "刮痧"),
                                service(4, "艾灸"), service(5, "修脚"), service(6, "拔罐")};
  server.on("api/employee/update.do", Reply::json(R"({"code":200,"result":"修改成功"})"));
  auto* p = open(EmployeeBindServiceRoute{.employee = GlobalInfo::employees[0]});
  ASSERT_TRUE(p);
  ASSERT_EQ(p->provider.size(), 6);
  EXPECT_TRUE(p->rowAt(5)->checked);
  // Row 5 is service 6; taking it off leaves [1,2,3,4,5].
  p->toggle(5);
  EXPECT_FALSE(p->rowAt(5)->checked);
  p->appBar()->actionButton()->click();
  EXPECT_EQ(toast(), "保存成功");
  ASSERT_TRUE(closed<EmployeeBindServicePage>());
  EXPECT_EQ(pageForm(server.last()), (Form{{"bindServiceIds", "[1,2,3,4,5]"}, {"id", "4"}}));
  // The cache holds the same text as was sent, so the next opening starts from the saved choice.
  EXPECT_EQ(GlobalInfo::employees[0].bindServices, "[1,2,3,4,5]");

  // None bound ("[]"): none is checked, and a later tick is the only id.
  GlobalInfo::employees[1].bindServices = QStringLiteral("[]");
  p = open(EmployeeBindServiceRoute{.employee = GlobalInfo::employees[1]});
  ASSERT_TRUE(p);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(p->rowAt(i)->checked);
  // Row 2 is service 3. A wrong reading of "[]" would show up as an extra id in the list sent.
  p->toggle(2);
  p->appBar()->actionButton()->click();
  EXPECT_EQ(toast(), "保存成功");
  EXPECT_EQ(server.last().field("bindServiceIds"), "[3]");
}

// Toggled from the keyboard, a service's switch keeps the focus, so the next Space toggles it
// again and never reaches the bar's close button; the bar's action says "保存"; leaving a
// changed choice asks first, leaving an unchanged one does not.
TEST_F(EmployeePagesTest, TheBoundServicesKeepTheFocusAndAskBeforeAChangeIsLeft) {
  // Three services in the store against six bound to the employee; the difference matters for the
  // last save.
  GlobalInfo::store_services = {service(1, "足疗"), service(2, "推拿"), service(3, "刮痧")};
  server.on("api/employee/update.do", Reply::json(R"({"code":200,"result":"修改成功"})"));
  // findChildren follows the object tree, not the screen, so the visible switches are sorted from
  // top to bottom to make index 1 the second row.
  auto boxes = [](QWidget* p) {
    QList<CheckBoxButton*> out;
    for (CheckBoxButton* b : p->findChildren<CheckBoxButton*>())
      if (b->isVisible()) out << b;
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    return out;
  };
  // Also waits until the three rows have their switches, as the keyboard steps need real widgets.
  auto openPage = [&] {
    auto* p = open(EmployeeBindServiceRoute{.employee = GlobalInfo::employees[0]});
    EXPECT_TRUE(p && waitFor([&] { return boxes(p).size() == 3; }));
    QTest::qWait(300);  // past the moment the title and the first row take the keyboard
    return p;
  };
  auto* p = openPage();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->appBar()->actionButton()->text(), "保存");
  // Unchanged: Escape closes at once.
  QPointer<BaseHotKeyPage> alive(p);
  pressKey(Qt::Key_Escape);
  expectNoQuestion();
  ASSERT_TRUE(closes(alive));

  p = openPage();
  ASSERT_TRUE(p);
  // From here the keyboard alone is used, since a toggle that rebuilds the row could lose the
  // focus.
  boxes(p)[1]->setFocus();
  pressKey(Qt::Key_Space);
  drainEvents();
  EXPECT_FALSE(p->rowAt(1)->checked);
  ASSERT_TRUE(QApplication::focusWidget());
  // The switch is looked up again, so this also holds if the toggle replaced the widget by a new
  // one.
  EXPECT_EQ(QApplication::focusWidget(), boxes(p).value(1)) << "the toggled switch keeps the focus";
  pressKey(Qt::Key_Space);
  drainEvents();
  EXPECT_TRUE(p->rowAt(1)->checked) << "the next Space toggles the same switch";
  pressKey(Qt::Key_Space);
  drainEvents();
  EXPECT_FALSE(p->rowAt(1)->checked);
  // A Space that had reached the close button would have taken the page off the navigator.
  EXPECT_TRUE(w->nav->entryOf(p)) << "the page stays open";

  // Changed: Escape asks; "取消" leaves without saving, "确定" saves.
  alive = p;
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(confirm(false), "检测到存在设置项被修改，是否需要保存？");
  ASSERT_TRUE(closes(alive));
  // Leaving with "取消" threw the change away: neither the first nor this closing sent an update.
  EXPECT_TRUE(server.requestsTo("api/employee/update.do").isEmpty());

  p = openPage();
  ASSERT_TRUE(p);
  // The declined change was not kept, so service 1 is ticked again and this toggle takes it off.
  p->toggle(0);
  alive = p;
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(confirm(true), "检测到存在设置项被修改，是否需要保存？");
  EXPECT_EQ(toast(), "保存成功");
  ASSERT_TRUE(closes(alive));
  ASSERT_EQ(server.requestsTo("api/employee/update.do").size(), 1);
  // 4, 5 and 6 are not among the store's services shown here, yet they stay in the list: bound ids
  // without a row are carried along, not dropped.
  EXPECT_EQ(server.last().field("bindServiceIds"), "[2,3,4,5,6]");
}

TEST_F(EmployeePagesTest, TheOrderMovesRowByRowAndIsSavedAsTheStoreOption) {
  server.on("api/store/setoption.do", Reply::json(R"({"code":200,"result":"ok"})"));
  // Without a stored order the rows keep the order of the cache, 1, 2, 3.
  GlobalInfo::storeOptions.clear();
  GlobalInfo::employees = {employee(R"({"id":1,"name":"甲"})"), employee(R"({"id":2,"name":"乙"})"),
                           employee(R"({"id":3,"name":"丙"})")};
  auto* p = open(EmployeeSortRoute{});
  ASSERT_TRUE(p);
  p->onTapEdit(*p->rowAt(0), 0);
  // The first row cannot go up, so it is not offered; a row in the middle gets both.
  EXPECT_EQ(menuRows(), QStringList{"下移"});
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("下移")));
  EXPECT_EQ(names(p), (QStringList{"乙", "甲", "丙"}));
  // The position counts from 1 and follows the move: 甲 went from row 0 to row 1 and shows "2".
  EXPECT_EQ(gridCell(p, 1, "排序"), "2");
  p->onTapEdit(*p->rowAt(1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"上移", "下移"}));
  // Closes the menu without a choice, so the order stays as it was after the one move.
  pressKey(Qt::Key_Escape);
  drainEvents();
  p->appBar()->actionButton()->click();
  EXPECT_EQ(toast(), "保存成功");
  ASSERT_TRUE(closed<EmployeeSortPage>());
  // The order is stored as a text of ids, [2,1,3], under the same key the employee list reads.
  EXPECT_EQ(pageForm(server.last()), (Form{{"option", R"({"key":"order_employee_arr","value":"[2,1,3]","cloudId":null})"}}));
}

TEST_F(EmployeePagesTest, ACrossStoreAddNeedsANumberAndAnEmployeeAndAppendsTheNewRecord) {
  auto* p = open(EmployeeCrossAddRoute{});
  ASSERT_TRUE(p);
  // Starts with the other store, as employees of the present one need no cross-store add.
  EXPECT_EQ(p->store.getItem(), "Tallora二店");
  EXPECT_EQ(p->title.getItem(), "技师");
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请填写工号！");
  // 赵强 has this number already; it is checked against the cache, before the missing employee is
  // reported.
  p->field("sn")->setText(QStringLiteral("03"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "工号已存在");
  p->field("sn")->setText(QStringLiteral("09"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请选择员工！");
  EXPECT_EQ(server.count(), 0);
  // Stands in for the pick from the other store's list.
  p->employee = ObjectItemEntity(8, QStringLiteral("黄小梅"));
  server.on("api/employee/dispatch.do",
            Reply::json(R"({"code":200,"result":"添加成功","object":{"id":13,"refId":8,"sn":"09","name":"黄小梅"}})"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(closed<EmployeeCrossAddPage>());
  // Only the number and the title are new for this store; the person is named by the id of the
  // other store.
  EXPECT_EQ(pageForm(server.last()), (Form{{"titleid", "1"}, {"id", "8"}, {"sn", "09"}}));
  // The new record has its own id, 13, and refers to the original through refId.
  EXPECT_EQ(GlobalInfo::employees.last().refId, 8);
}

TEST_F(EmployeePagesTest, AnOpenApplicationIsAcceptedWithAPickedEmployeeOrRefusedAndAHandledOneOpensNoMenu) {
  // The refused one is sent first on purpose, to show that the page sorts the open ones to the
  // front.
  server.on("api/applicant/querylist.do", Reply::json(R"({"code":200,"result":"","items":[)"
                                                      R"({"id":2,"name":"冯雪","state":"REFUSED"},)"
                                                      R"({"id":1,"name":"吴倩","remark":"我是技师","state":"NOT_HANDLED"},)"
                                                      R"({"id":3,"name":"郑敏","state":"NOT_HANDLED"}]})"));
  server.on("api/applicant/updatestate.do", Reply::json(R"({"code":200,"result":"ok"})"));
  auto* p = open(ApplicationMainRoute{});
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 3; }));
  EXPECT_EQ(pageForm(server.last()), (Form{{"page", "-1"}, {"criteria", "state=3"}}));
  EXPECT_EQ(p->rowAt(2)->name, "冯雪");  // open ones first

  // After the sorting row 0 is 吴倩, id 1.
  p->onTapEdit(*p->rowAt(0), 0);
  EXPECT_EQ(menuRows(), (QStringList{"验证信息", "同意", "拒绝", "删除"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("同意")));
  // Accepting needs an employee to link, so the employee list opens as a picker on top; the
  // question follows once a row is picked.
  auto* picker = opened<staff::EmployeeMainPage>();
  ASSERT_TRUE(picker);
  // Row 1 of the picker is employee 5, the employeeid in the form sent.
  picker->onTapEdit(*picker->rowAt(1), 1);  // 陈静
  EXPECT_EQ(confirm(), "确定要同意并关联该员工的加入申请吗？");
  EXPECT_EQ(toast(), "关联成功，此员工可登录QuorvathTallora手机客户端查看当前排钟及个人提成等数据！");
  EXPECT_EQ(pageForm(server.last()), (Form{{"id", "1"}, {"employeeid", "5"}, {"state", "ADDED"}}));
  // The row changes in place, without loading the list again.
  EXPECT_EQ(p->rowAt(0)->state, ApplicationState::ADDED);
  // The picked employee counts as linked from now on, in the cache too.
  EXPECT_EQ(GlobalInfo::employees[1].cloudId, 5);

  p->onTapEdit(*p->rowAt(1), 1);
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("拒绝")));
  EXPECT_EQ(confirm(), "确定要拒绝该员工的加入申请吗？");
  EXPECT_EQ(toast(), "已拒绝该申请");
  // A refusal links nobody, so no employeeid is sent.
  EXPECT_EQ(pageForm(server.last()), (Form{{"id", "3"}, {"state", "REFUSED"}}));

  const int before = server.count();
  // Now the three rows are accepted, refused and refused: none is open any more, and tapping them
  // must do nothing.
  for (int i = 0; i < 3; ++i) p->onTapEdit(*p->rowAt(i), i);
  drainEvents();
  EXPECT_EQ(topContent<ListSelectDialog>(*w), nullptr);
  EXPECT_EQ(server.count(), before);
}

TEST_F(EmployeePagesTest, TheQueueSettingsSendOnlyWhatChangedAndThePageStaysOpen) {
  server.on("api/store/setoptions.do", Reply::json(R"({"code":200,"result":"ok"})"));
  // Types and method are stored beforehand so that they can be seen to stay out of the save; the
  // time has no stored value.
  GlobalInfo::storeOptions = {storeOption("workqueue.turn.type", R"(["QUEUE","APPOINT","CONDITION","TEMP","ADDWORK"])"),
                              storeOption("workqueue.turn.method", "7")};
  auto* p = open(TurnQueueMainRoute{});
  ASSERT_TRUE(p);
  // Without a stored time the page starts at eight in the morning.
  EXPECT_EQ(TurnQueueEditPage::timeText(p->autoTime), "08:00");
  EXPECT_EQ(p->typesText(), "轮钟、点钟、选钟、不排钟、加班");
  // The time is kept in minutes since midnight: 21 * 60 + 5 = 1265, the value sent below.
  p->setAutoTime(21 * 60 + 5);
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "保存成功");
  EXPECT_EQ(pageForm(server.last()), (Form{{"option", R"([{"key":"workqueue.turn.time","value":"1265","cloudId":null}])"}}));
  // Unlike the editors, this page does not close after a save.
  EXPECT_TRUE(findOpenPage<TurnQueueEditPage>());
  EXPECT_EQ(StoreOptionUtils::getOptionStringByKey("workqueue.turn.method", "0"), "7");  // kept as stored

  // The turn mode moves both of its options.
  p->mode = 1;
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "保存成功");
  // The time saved before is not sent again: after a save the new values are what the next one is
  // compared with.
  EXPECT_EQ(pageForm(server.last()), (Form{{"option", R"([{"key":"workqueue_turn_by_off","value":"true","cloudId":null}])"}}));
}

TEST_F(EmployeePagesTest, TheReferenceOrderIsEditedLocallyAndSentWholeWhenSaved) {
  server.on("api/queue2/getrefqueue.do", Reply::json(R"({"code":200,"result":"","items":[{"id":5,"name":"陈静"},)"
                                                     R"({"id":12,"name":"周敏"},{"id":9,"name":"吴倩"}]})"));
  server.on("api/queue2/setrefqueue.do", Reply::json(R"({"code":200,"result":"设置成功"})"));
  // Saving the order makes the queue be read again, so that call needs an answer as well.
  server.on("api/queue2/getcurrentqueue.do", Reply::json(R"({"code":9004,"result":""})"));
  auto* p = open(TurnRefEmployeeMainRoute{});
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 3; }));
  EXPECT_EQ(server.requestsTo("api/queue2/getrefqueue.do").value(0).field("page"), "-1");
  p->onTapEdit(*p->rowAt(0), 0);
  EXPECT_EQ(menuRows(), (QStringList{"下移", "删除"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("下移")));
  EXPECT_EQ(names(p), (QStringList{"周敏", "陈静", "吴倩"}));
  // Command 0 moves a row up. On the first row it must leave the order alone rather than step
  // outside the list.
  p->runMenu(0, 0);  // nothing above the first
  EXPECT_EQ(names(p), (QStringList{"周敏", "陈静", "吴倩"}));

  int events = 0;
  QObject owner;
  // Forced events add 0, so the count reaches 1 only through an ordinary notice that the queue
  // changed.
  EventBus::instance().subscribe<WorkQueueEvent>(&owner, [&](const WorkQueueEvent& e) { events += e.forced ? 0 : 1; });
  runDetached(p->save(), "test");
  EXPECT_EQ(toast(), "设置成功");
  ASSERT_TRUE(closed<TurnRefEmployeeSortPage>());
  // 5, 12, 9 came from the server and 5 moved down once. The ids go out as one list, and nothing
  // was sent for the move itself.
  EXPECT_EQ(pageForm(server.requestsTo("api/queue2/setrefqueue.do").value(0)), (Form{{"queue", "[12,5,9]"}}));
  EXPECT_TRUE(waitFor([&] { return events == 1; }));

  // One row offers only "删除", which takes it away without a request.
  server.on("api/queue2/getrefqueue.do", Reply::json(R"({"code":200,"result":"","items":[{"id":5,"name":"陈静"}]})"));
  p = open(TurnRefEmployeeMainRoute{});
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 1; }));
  p->onTapEdit(*p->rowAt(0), 0);
  // A single row has no neighbour, so neither direction is offered.
  EXPECT_EQ(menuRows(), QStringList{"删除"});
}

TEST_F(EmployeePagesTest, TheQueueIsReadAgainOnceTheReferenceSaveHasAnsweredWhateverItSaid) {
  server.on("api/queue2/getrefqueue.do", Reply::json(R"({"code":200,"result":"","items":[{"id":5,"name":"陈静"}]})"));
  server.on("api/queue2/getcurrentqueue.do", Reply::json(R"({"code":9004,"result":""})"));
  // An accepted and a refused save; the queue has to be read again after both.
  for (const bool accepted : {true, false}) {
    server.clearRequests();
    server.on("api/queue2/setrefqueue.do",
              Reply::json(accepted ? R"({"code":200,"result":"设置成功"})" : R"({"code":500,"result":"设置失败"})")
                  .delayed(400));
    auto* p = open(TurnRefEmployeeMainRoute{});
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([p] { return p->provider.size() == 1; }));
    int events = 0;
    QObject owner;
    EventBus::instance().subscribe<WorkQueueEvent>(&owner, [&](const WorkQueueEvent&) { ++events; });
    runDetached(p->save(), "test");
    // The save must be on its way before the quiet time is measured, or an empty list would prove
    // nothing.
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/queue2/setrefqueue.do").size() == 1; }));
    // While the save waits for its answer, the queue is not read.
    QTest::qWait(150);
    // 150 ms have passed of the 400 ms the answer is held back, so the save is still waiting here.
    EXPECT_TRUE(server.requestsTo("api/queue2/getcurrentqueue.do").isEmpty()) << accepted;
    EXPECT_EQ(toast(), accepted ? "设置成功" : "设置失败");
    // One event for each save, the refused one included.
    EXPECT_TRUE(waitFor([&] { return events == 1; })) << accepted;
    EXPECT_EQ(server.requestsTo("api/queue2/getcurrentqueue.do").size(), 1) << accepted;
    // A refused save leaves the page open, so it is closed by hand before the next pass or the
    // end.
    if (accepted) ASSERT_TRUE(closed<TurnRefEmployeeSortPage>());
    else NavigatorUtils::goBack(p);
    drainEvents();
  }
}

TEST_F(EmployeePagesTest, TheRoutesNeedTheirRightsButThePickerDoesNot) {
  // A manager with no rights at all; the boss of the other tests would get through.
  GlobalInfo::role = RoleEnum::MANAGER;
  GlobalInfo::myAuths.clear();
  // Covers the add, sort, binding, application and queue routes, once with a query behind the
  // path.
  for (const QString& route :
       QStringList{routeText(EmployeeMainRoute{}), routeText(EmployeeEditRoute{}), routeText(EmployeeSortRoute{}),
        routeText(EmployeeCrossAddRoute{}), routeText(EmployeeBindServiceRoute{}),
        routeText(ApplicationMainRoute{}) + u"?x=1", routeText(TurnQueueMainRoute{}),
        routeText(TurnRefEmployeeMainRoute{}), routeText(TurnRefEmployeeSelectRoute{})}) {
    SCOPED_TRACE(route.toStdString());
    NavigatorUtils::push(w->rootPage, route);
    EXPECT_EQ(toast(), "无此权限");
  }
  // The same list route that was refused above opens when it is asked for as a picker, still with
  // no rights granted.
  EXPECT_TRUE(openList({.select = true}));
}
