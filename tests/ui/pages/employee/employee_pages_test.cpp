/*
 * Runs the pages an employee sees about herself: home, work orders, editing an order line, service
 * counts, commissions and extra items. The fixture signs in as employee 4 and the store server is
 * scripted, so each test sets up an answer, opens a page, acts through its menus, buttons or keys,
 * and then checks the request sent and the text shown. Pages also read shared state in GlobalInfo
 * and the store options, so tests set those before the step that depends on them.
 */
#include <gtest/gtest.h>

#include "core/utils/criteria_utils.h"
#include "core/utils/when_called.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_list_item.h"
#include "ui/pages/employee/code_scanner.h"
#include "ui/pages/employee/emp_order_edit_page.h"
#include "ui/pages/employee/emp_record_pages.h"
#include "ui/pages/employee/emp_svc_count_page.h"
#include "ui/pages/employee/emp_work_order_main_page.h"
#include "ui/pages/employee/employee_main_page.h"
#include "ui/pages/shell_routes.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {


// Builds one order line as the server would send it. A line without cdate has not been started
// yet, which is what makes clocking on possible. The room name is 10 followed by the id, so room 8
// is called 108.
Json line(qint64 id, qint64 employeeId, std::optional<qint64> cdate, std::optional<qint64> roomId = std::nullopt) {
  Json d{{"id", id},
         {"goodId", 0},
         {"serviceCount", 1.0},
         {"assignType", "QUEUE"},
         {"duration", 60},
         {"service", Json{{"id", 1}, {"name", "足疗"}, {"item", "足疗"}, {"duration", 60}}},
         {"employee", Json{{"id", employeeId}, {"sn", "01"}, {"name", "刘芳"}}}};
  if (cdate) d["cdate"] = *cdate;
  if (roomId) d["room"] = Json{{"id", *roomId}, {"name", "10" + std::to_string(*roomId)}};
  return d;
}

Json orderJson(qint64 id, Json rows) { return Json{{"id", id}, {"cdate", 1000}, {"orderDetail", std::move(rows)}}; }

// Pairs of the named fields, in the order they were sent.
QList<QPair<QString, QString>> fields(const RecordedRequest& r, const QStringList& names) {
  // Names that were not sent are simply missing from the result. Comparing it with a literal list
  // therefore checks the values, their order and the absence of the other names asked for.
  QList<QPair<QString, QString>> out;
  for (const auto& f : r.textFields())
    if (names.contains(f.first)) out << f;
  return out;
}

class EmployeePagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Signs in as an employee with just these two rights codes, so the menus below are those of
    // this limited account.
    signIn(RoleEnum::EMPLOYEE, 1, {QStringLiteral("e_wq"), QStringLiteral("e_c_pause_workorder")});
    EmployeeItemEntity me;
    // Id 4 is the employee in the lines built by line(11, 4, ...), and the value expected wherever
    // a request names the employee.
    me.id = 4;
    me.name = QStringLiteral("刘芳");
    GlobalInfo::employee = me;
  }

  QList<RecordedRequest> to(const QString& path) const { return server.requestsTo(path); }
};

}  // namespace

TEST_F(EmployeePagesTest, HomeShowsHerRunningLineFirstAndPausesItForTheChosenMinutes) {
  server.on("api/order/querylist.do", Reply::json(rowsAnswer(Json::array({orderJson(1, Json::array({line(11, 4, 1000)}))}))));
  server.on("api/order/pauseorresume.do", Reply::json(okAnswer(Json::object())));
  auto* page = open(EmployeeHomeRoute{});
  ASSERT_TRUE(page);
  // Waits for row id 3, the running line. Waiting for any first row could pass too early, because
  // the menu rows exist without an order as well.
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) && page->rowAt(0)->id == 3; }));
  const RecordedRequest load = to("api/order/querylist.do").first();
  EXPECT_EQ(load.field("page"), "-1");
  EXPECT_EQ(load.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(page->rowAt(1)->item, "我的工单信息");
  EXPECT_EQ(page->rowAt(2)->item, "当前排钟状态");
  EXPECT_EQ(GlobalInfo::orders.size(), 1);

  page->onTapMenu(*page->rowAt(0), 0);
  EXPECT_EQ(menuRows(), QStringList{"暂停"});  // quick added time is off
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("暂停")));
  // Choosing the pause opens a second menu in place of the first, and nothing is sent until a
  // length is chosen.
  EXPECT_EQ(menuRows(), (QStringList{"5分钟", "10分钟", "15分钟"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("10分钟")));
  ASSERT_TRUE(waitFor([&] { return to("api/order/pauseorresume.do").size() == 1; }));
  EXPECT_EQ(fields(to("api/order/pauseorresume.do").first(), {"detailId", "pause", "duration"}),
            (QList<QPair<QString, QString>>{{"detailId", "11"}, {"pause", "true"}, {"duration", "10"}}));
  EXPECT_EQ(toast(), "服务已暂停");
  EXPECT_TRUE(waitFor([&] { return to("api/order/querylist.do").size() == 2; }));  // reloaded
}

TEST_F(EmployeePagesTest, HomeWithoutAnOrderAnswerStillShowsTheMenu) {
  server.on("api/order/querylist.do", Reply::json(R"({"code":500,"result":"服务器错误"})"));
  // An order is placed here beforehand so that the count below can show that a failed query does
  // not wipe what was known.
  GlobalInfo::orders = {WorkOrderEntity::fromJson(orderJson(9, Json::array()))};
  auto* page = open(EmployeeHomeRoute{});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) != nullptr; }));
  // With no running line the information row moves up to first place.
  EXPECT_EQ(page->rowAt(0)->item, "我的工单信息");
  EXPECT_EQ(GlobalInfo::orders.size(), 1);  // kept as it was
  EXPECT_EQ(topContent<ToastDialog>(*w), nullptr);  // nothing shown
}

TEST_F(EmployeePagesTest, ClockingOnAsksFirstThenSendsHerLineAndOffersOnlyEditsWithoutTheOption) {
  // No cdate, so her line is still waiting to be started.
  const Json orders = Json::array({orderJson(1, Json::array({line(11, 4, std::nullopt)}))});
  server.on("api/order/querylist.do", Reply::json(rowsAnswer(orders)));
  server.on("api/order/assign.do", Reply::json(okAnswer(Json::object())));
  auto* page = open<EmpWorkOrderMainPage>(QStringLiteral("/myWorkOrder"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) != nullptr; }));
  // A copy, so it stays valid for both actions even if the list builds its rows again.
  const WorkOrderDetailEntity row = *page->rowAt(0);

  page->doAction(row);
  EXPECT_EQ(menuRows(), (QStringList{"增加服务", "修改服务"}));
  // The first menu has to be gone before the second opens, or its entries could be read in place
  // of the new ones.
  closeDialogOf(topContent<ListSelectDialog>(*w));
  drainEvents();

  // Changed while the page is open: the next doAction already offers the clocking entries, so the
  // option is read on each action and not once at opening.
  setStoreOption(ZELKIOption::ENABLE_EMPLOYEE_VOLUNTARILY, QStringLiteral("true"));
  page->doAction(row);
  EXPECT_EQ(menuRows(), (QStringList{"上钟", "加钟", "增加服务", "修改服务"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("上钟")));
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), "是否现在上钟？");
  q->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return to("api/order/assign.do").size() == 1; }));
  // detailid is the line and id is the order. The employee sent is the one signed in.
  EXPECT_EQ(fields(to("api/order/assign.do").first(), {"detailid", "id", "employeeid", "append"}),
            (QList<QPair<QString, QString>>{{"detailid", "11"}, {"id", "1"}, {"employeeid", "4"}, {"append", "1"}}));
  EXPECT_EQ(toast(), "您已成功打卡上钟");
}

TEST_F(EmployeePagesTest, ScanningAnotherRoomOrCancellingSendsNothing) {
  const Json orders = Json::array({orderJson(1, Json::array({line(11, 4, std::nullopt, 8)}))});
  server.on("api/order/querylist.do", Reply::json(rowsAnswer(orders)));
  server.on("api/order/assign.do", Reply::json(okAnswer(Json::object())));
  setStoreOption(ZELKIOption::ENABLE_EMPLOYEE_VOLUNTARILY, QStringLiteral("true"));
  setStoreOption(ZELKIOption::EMPLOYEE_ASSIGN_WITH_QRCODE, QStringLiteral("true"));
  std::optional<QString> scanned;
  int scans = 0;
  // Replaces the camera scan. The lambda holds scanned by reference and reads it when called, so
  // the test chooses each result by setting the variable beforehand, with nullopt standing for a
  // cancelled scan.
  ScopedCodeScanner scanner([&](QWidget*) -> QCoro::Task<std::optional<QString>> {
    ++scans;
    co_return scanned;
  });
  auto* page = open<EmpWorkOrderMainPage>(QStringLiteral("/myWorkOrder"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) != nullptr; }));
  // Asserts inside a lambda need it to return void. A failure in here ends only this helper, not
  // the test around it.
  const auto clockOn = [&] {
    page->doAction(*page->rowAt(0));
    ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("上钟")));
  };

  // The line is in room 8 and the code says room 9, so the scan is refused.
  scanned = u(R"(zelclient://{"store":2,"room":9})");
  clockOn();
  EXPECT_EQ(toast(), "房间不匹配");
  scanned = std::nullopt;
  clockOn();
  // A cancelled scan leaves no toast to wait for, so the counter shows that the scanner was
  // reached before the test checks that nothing was sent.
  ASSERT_TRUE(waitFor([&] { return scans == 2; }));
  drainEvents();
  EXPECT_TRUE(to("api/order/assign.do").isEmpty());

  scanned = u(R"(zelclient://{"store":2,"room":8})");
  clockOn();
  // One request in total, so it can only come from the matching scan. With the QR option on, the
  // code takes the place of the question asked in the previous test.
  ASSERT_TRUE(waitFor([&] { return to("api/order/assign.do").size() == 1; }));
  EXPECT_EQ(toast(), "您已成功打卡上钟");
}

TEST_F(EmployeePagesTest, ChangingALineOpensReadOnlyUntilEditAndSavesTheWholeOrder) {
  ServiceItemEntity s;
  s.id = 1;
  s.name = QStringLiteral("足疗");
  s.duration = 60;
  // The page needs the service of the line among the store's services. Its 60 minutes are also the
  // base for the new duration.
  GlobalInfo::store_services = {s};
  const Json o = orderJson(1, Json::array({line(11, 4, 1000)}));
  server.on("api/order/update.do", Reply::json(okAnswer(o)));
  auto* page = open<EmpOrderEditPage>(EmpOrderEditRoute{.id = 11, .action = PageMode::kViewing, .order = WorkOrderEntity::fromJson(o)});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "服务详情");
  EXPECT_EQ(page->getActionName(), "编辑");
  EXPECT_TRUE(page->saveButton()->isHidden());
  EXPECT_EQ(page->choice().serviceName, "足疗");
  // The count 1.0 is shown without its decimals.
  EXPECT_EQ(page->countController()->getText(), "1");

  // The menu action switches the same page from viewing to editing, which changes the title and
  // brings up the save button.
  page->onTapMenu();
  EXPECT_EQ(page->title(), "编辑服务");
  ASSERT_FALSE(page->saveButton()->isHidden());
  page->countController()->setText(QStringLiteral("1.5"));
  page->saveButton()->click();
  ASSERT_TRUE(waitFor([&] { return to("api/order/update.do").size() == 1; }));
  const RecordedRequest sent = to("api/order/update.do").first();
  EXPECT_EQ(sent.field("id"), "1");
  // The whole order goes out as JSON in one field, with id naming the order. The edited line sits
  // in orderDetail like any other.
  const Json order = Json::parse(sent.field("workorder").toStdString());
  ASSERT_EQ(order["orderDetail"].size(), 1u);
  EXPECT_EQ(order["orderDetail"][0]["serviceCount"], 1.5);
  // The duration follows the count: 1.5 times 60 minutes gives 90.
  EXPECT_EQ(order["orderDetail"][0]["duration"], 90);
  EXPECT_EQ(toast(), "修改成功");
}

TEST_F(EmployeePagesTest, AddingWithoutStoreServicesSaysSoAndRefusesTheSave) {
  const Json o = orderJson(1, Json::array({line(11, 4, 1000)}));
  // No action is given, so the route's default applies and the page opens for adding.
  auto* page = open<EmpOrderEditPage>(EmpOrderEditRoute{.id = 11, .order = WorkOrderEntity::fromJson(o)});
  ASSERT_TRUE(page);
  EXPECT_EQ(toast(), "没有可用的服务项目");
  EXPECT_EQ(page->title(), "增加服务");
  // Saving is still possible to click, but it stops at the missing service before any request is
  // made.
  page->saveButton()->click();
  EXPECT_EQ(toast(), "请选择服务项目");
  EXPECT_TRUE(to("api/order/update.do").isEmpty());
}

TEST_F(EmployeePagesTest, ServiceCountsShowHerTotalRowAndAFailedMonthSearchKeepsTheDay) {
  // The answer holds her own row and a row with employeeId 0 that carries the totals. The amounts
  // differ, so the checks can tell which of the two the page took.
  const Json rows = Json::array({Json{{"employeeId", 4}, {"totalSalary", 1}},
                                 Json{{"employeeId", 0}, {"totalSalary", 3000}, {"paidSalary", 500}, {"minusSalary", -35.5},
                                      {"queueCount", 2}, {"queueHour", 2.50}}});
  server.on("api/audit2/queryemployeesalary.do", Reply::json(rowsAnswer(rows)));
  auto* page = open<EmpSvcCountPage>(QStringLiteral("/myServices"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->record.has_value(); }));
  const RecordedRequest first = to("api/audit2/queryemployeesalary.do").first();
  EXPECT_TRUE(first.hasField("start"));
  EXPECT_TRUE(first.hasField("end"));
  EXPECT_FALSE(first.hasField("month"));
  EXPECT_EQ(first.field("employeeid"), "4");
  // The record has the total row's figures but her id, so the id alone does not say which row was
  // used.
  EXPECT_EQ(page->record->employeeId, 4);
  EXPECT_FALSE(page->record->totalSalary == Money::fromYuan(1));  // the total row, not her own
  ASSERT_EQ(page->rows().size(), 13);
  EXPECT_EQ(page->rows().first().tit, "总钟数");

  // onNext covers a single request. The same search repeated below gets the regular answer again.
  server.onNext("api/audit2/queryemployeesalary.do", Reply::json(R"({"code":500,"result":"服务器错误"})"));
  runDetached(page->searchPeriod(QStringLiteral("本月"), {202405}), "month");
  ASSERT_TRUE(waitFor([&] { return to("api/audit2/queryemployeesalary.do").size() == 2; }));
  EXPECT_EQ(toast(), "服务器错误");
  EXPECT_EQ(page->rows().size(), 13);
  // A failed search must leave label, period and rows together as they were. Otherwise the day's
  // figures would stand under the month's name.
  EXPECT_EQ(page->label, "今天");
  EXPECT_FALSE(page->svcPresenter()->month.has_value());

  runDetached(page->searchPeriod(QStringLiteral("本月"), {202405}), "month");
  ASSERT_TRUE(waitFor([&] { return page->label == "本月"; }));
  EXPECT_EQ(to("api/audit2/queryemployeesalary.do").last().field("month"), "202405");
  // A month search sends month in place of start, just as the day search above sent start and end
  // without month.
  EXPECT_FALSE(to("api/audit2/queryemployeesalary.do").last().hasField("start"));
  ASSERT_EQ(page->rows().size(), 15);
  QStringList shown;
  for (const EmpSvcRow& r : page->rows()) shown << EmpSvcCountPage::getDesc(r, page->record);
  // 3000 still due plus 500 already paid gives 3500. The deduction of -35.5 is not taken off here,
  // and its own row shows it without the sign.
  EXPECT_EQ(shown[0], "3500元");
  // The queue entry is the only one with a count, so the total row repeats its figures, and 2.50
  // loses the trailing zero.
  EXPECT_EQ(shown[2], "2次2.5钟");
  EXPECT_EQ(shown[5], "2次2.5钟");   // 轮钟
  EXPECT_EQ(shown[11], "35.5元");    // 减项总额
  EXPECT_EQ(shown[4], "0次0钟");
}

TEST_F(EmployeePagesTest, ServiceCommissionsFilterByKindOnlyWhenOneIsNamedAndLeadWithTheTotal) {
  const Json rows = Json::array({Json{{"serviceId", 1}, {"sname", "足疗"}, {"serviceCount", 1}, {"hours", 1}, {"fixDeduct", 10}}});
  server.on("api/query/queryemployeeworklist.do", Reply::json(rowsAnswer(rows)));
  const DateEntity period{1000, 2000, std::nullopt};
  auto* kind = open<EmplyeeSvcDeductPage>(EmpSvcDeductRoute{.assignType = 1, .period = period});
  ASSERT_TRUE(kind);
  ASSERT_TRUE(waitFor([&] { return kind->rowAt(1) != nullptr; }));
  // Row 0 is a total the page adds up itself. The server's only row follows at index 1, which is
  // why the wait looks there.
  EXPECT_EQ(kind->rowAt(0)->item, "总计：足疗1次1钟提成10元，总提成10元");
  const RecordedRequest sent = to("api/query/queryemployeeworklist.do").first();
  EXPECT_EQ(fields(sent, {"start", "end", "employeeid", "criteria", "page"}),
            (QList<QPair<QString, QString>>{{"start", "1000"}, {"end", "2000"}, {"employeeid", "4"},
                                            {"criteria", "({alias}.assignType = 1)"}, {"page", "-1"}}));
  // The same period without assignType: the criteria field is left out altogether, not sent empty.
  auto* all = open<EmplyeeSvcDeductPage>(EmpSvcDeductRoute{.period = period});
  ASSERT_TRUE(all);
  // The first page has already used this path, so the second page's query is the second request
  // and is read with last().
  ASSERT_TRUE(waitFor([&] { return to("api/query/queryemployeeworklist.do").size() == 2; }));
  EXPECT_FALSE(to("api/query/queryemployeeworklist.do").last().hasField("criteria"));
}

TEST_F(EmployeePagesTest, HerItemsAndCommissionsAskForHerPeriodAndShowHerRows) {
  const DateEntity period{1000, 2000, std::nullopt};
  struct Case {
    const char* path;
    // Held as a function so that each page opens only in its own round, after its answer has been
    // registered.
    std::function<BaseMainPageStateBase*()> open;
    Json row;
    QList<QPair<QString, QString>> sent;  // of add, start, end, employeeid, referid, page
    QString title;
    QString rowTitle;
  };
  const Case cases[] = {
      {"api/addminus/queryemployeeitems.do",
       [&] { return open<EmpAddMinusPage>(EmpAddMinusRoute{.add = true, .period = period}); },
       Json{{"id", 1}, {"money", 20}, {"cdate", 1500}},
       {{"add", "true"}, {"start", "1000"}, {"end", "2000"}, {"employeeid", "4"}, {"page", "1"}},
       u("加项总额"), u("匿名")},
      {"api/commission/querylist.do",
       [&] { return open<EmpCommissionPage>(EmpCommissionRoute{.type = 1, .period = period}); },
       Json{{"id", 2}, {"cdate", 1500}},
       {{"referid", "4"}, {"page", "1"}},
       u("推荐办卡提成"), u("匿名会员")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.on(c.path, Reply::json(rowsAnswer(Json::array({c.row}))));
    BaseMainPageStateBase* page = c.open();
    ASSERT_TRUE(page);
    // Any list item shows that the answer has arrived and been drawn, so the request can be read
    // as well.
    ASSERT_TRUE(waitFor([&] { return !page->findChildren<BaseListItem*>().isEmpty(); }));
    EXPECT_EQ(fields(to(c.path).first(), {"add", "start", "end", "employeeid", "referid", "page"}), c.sent);
    EXPECT_EQ(page->getTitle(), c.title);
    EXPECT_EQ(page->getMenuTitle(), QString());
    // Neither row carries a name, so the titles begin with the anonymous text. Only the beginning
    // is compared, as more may follow it.
    EXPECT_TRUE(page->findChildren<BaseListItem*>().first()->title().startsWith(c.rowTitle));
  }
  // The commissions are of that kind over the period, the latest first.
  const RecordedRequest commissions = to("api/commission/querylist.do").first();
  EXPECT_TRUE(commissions.field("criteria").contains(u("type")));
  EXPECT_EQ(commissions.field("order"), CriterionUtils::order(u("cdate"), false));
}

TEST_F(EmployeePagesTest, TheHomeIsUsedWithArrowsAndEnterFromTheStart) {
  server.on("api/order/querylist.do", Reply::json(rowsAnswer(Json::array({orderJson(1, Json::array({line(11, 4, 1000)}))}))));
  auto* page = open(EmployeeHomeRoute{});
  ASSERT_TRUE(page);
  const auto focusedTitle = [] {
    // Focus on anything other than a list row gives an empty title, which matches none of the
    // expected texts.
    auto* row = qobject_cast<BaseListItem*>(QApplication::focusWidget());
    return row ? row->title() : QString();
  };
  // No key has been pressed yet: the page itself has to put the focus on the running line once the
  // rows have loaded.
  ASSERT_TRUE(waitFor([&] { return focusedTitle() == "当前服务工单"; })) << focusedTitle().toStdString();
  pressKey(Qt::Key_Down);
  EXPECT_EQ(focusedTitle(), "我的工单信息");
  pressKey(Qt::Key_Up);
  EXPECT_EQ(focusedTitle(), "当前服务工单");
  pressKey(Qt::Key_Return);
  // Enter opens the same menu that the pause test reaches through onTapMenu.
  EXPECT_EQ(menuRows(), QStringList{"暂停"});
}
