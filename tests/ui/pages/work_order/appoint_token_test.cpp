// The pre-assigned tokens and the pre-assignment page against the scripted store server:
// the states and texts of the list, its menus and their requests, the record saved, and
// the work order opened from a pre-assignment once per act.

#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "support/fake_time.h"
#include "ui/framework/money_request.h"
#include "ui/pages/store_page_fixture.h"
#include "ui/pages/work_order/appoint_token_page.h"
#include "ui/pages/work_order/bv_token_change_service_page.h"
#include "ui/pages/work_order/bv_work_order_edit_page.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/forms_support.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Exercises the token list, the pre-assignment editor and the service-line page against a scripted
// store. The fixture fills the GlobalInfo caches with four tokens, one order and two
// pre-assignment records, so that the list shows one row per situation: opened, free, booked with
// services, booked without. Tests then act through menus or page methods, wait for the posted
// request and compare its fields or its exact JSON. Pages that would open next are caught by a
// recorder, which hands back a chosen result. The clock is fixed, which makes times comparable to
// the second.
WorkTokenEntity apptToken(qint64 id, const char* name) {
  WorkTokenEntity t;
  t.id = id;
  t.name = u(name);
  t.item = u(name);
  return t;
}

// The minutes end up in the expected work order: a cached service of 45 minutes yields a duration
// of 45 there.
ServiceItemEntity apptService(qint64 id, const char* name, const char* py, qint64 minutes) {
  ServiceItemEntity s;
  s.id = id;
  s.name = u(name);
  s.item = u(name);
  s.py = u(py);
  s.duration = minutes;
  return s;
}

EmployeeItemEntity apptEmployee(qint64 id, const char* sn, const char* name) {
  EmployeeItemEntity e;
  e.id = id;
  e.sn = u(sn);
  e.name = u(name);
  e.item = u(name);
  return e;
}

// Two booked services of token 3: 足疗 by 8 张三 (点钟, once), 推拿 by 12 李四 (轮钟, twice).
const char* kApptTwoBooked =
    R"([{"assignType":"APPOINT","employeeId":8,"employeeName":"张三","employeeNo":"8","indexId":0,"projectCount":1.0,)"
    R"("projectId":1,"projectType":0,"projectName":"足疗"},)"
    R"({"assignType":"QUEUE","employeeId":12,"employeeName":"李四","employeeNo":"12","indexId":1,"projectCount":2.0,)"
    R"("projectId":9,"projectType":0,"projectName":"推拿"}])";

// The inner object is stored as a JSON string in the data field, so a reader has to parse twice.
// The record's own id is the outer one; the id inside the data stays 0.
Json apptRecord(qint64 id, qint64 tokenId, const Json& details, qint64 cdate) {
  const Json data{{"cdate", cdate}, {"details", details}, {"id", 0}, {"remark", "靠窗"},
                  {"roomId", 2},    {"storeId", 0},       {"tokenId", tokenId}};
  return Json{{"id", id}, {"tokenId", tokenId}, {"data", dumpJson(data)}, {"cdate", cdate}};
}

// Gives the tests below the same starting store. Row i of the list belongs to token i + 1, so row
// 2 is token 003 with record 31 and row 3 is token 004 with record 32.
class AppointTokenTest : public StorePageFixture {
 protected:
  void SetUp() override {
    StorePageFixture::SetUp();
    clock.install();
    // Pending money requests outlive a page, so they are dropped here and again in TearDown;
    // otherwise an act left open by one test could change how the next one opens an order.
    MoneyRequest::forgetPending();
    GlobalInfo::tokens = {apptToken(1, "001"), apptToken(2, "002"), apptToken(3, "003"), apptToken(4, "004")};
    GlobalInfo::services = {apptService(1, "足疗", "zl", 45)};  // 推拿 (9) is not cached
    GlobalInfo::store_services = GlobalInfo::services;
    // Employees 8 and 12 of the booked services are not in this cache, so their names and numbers
    // in the list texts come from the record itself.
    GlobalInfo::employees = {apptEmployee(4, "01", "刘芳"), apptEmployee(6, "03", "赵强")};
    RoomEntity room;
    room.id = 2;
    room.name = u("102");
    room.item = u("102");
    GlobalInfo::rooms = {room};
    // This order occupies token 001, which makes row 0 read as opened.
    WorkOrderEntity order;
    order.id = 70;
    order.token = apptToken(1, "001");
    WorkOrderDetailEntity line;
    line.id = 701;
    line.service = apptService(1, "足疗", "zl", 45);
    line.employee = apptEmployee(4, "01", "刘芳");
    order.orderDetail = QList<WorkOrderDetailEntity>{line};
    GlobalInfo::orders = {order};
    // The server reports no orders by default; a test that needs one found on a token registers
    // another answer.
    server.on("api/order/querylist.do", Reply::json(rowsAnswer(Json::array())));
    server.on("api/order/queryyuyuetokens.do",
              Reply::json(rowsAnswer(Json::array({apptRecord(31, 3, json(kApptTwoBooked), booked),
                                                  apptRecord(32, 4, Json::array(), booked)}))));
  }
  void TearDown() override {
    MoneyRequest::forgetPending();
    StorePageFixture::TearDown();
  }

  // Waits for the four rows before returning, so callers can index them at once.
  AppointTokenPage* openList() {
    auto* page = open(AppointTokenRoute{});
    EXPECT_TRUE(waitFor([page] { return page->tokens()->items.size() == 4; }));
    return page;
  }
  // The reference points into the page's list, which a reload may refill, so the tests fetch the
  // row anew before each act.
  const WorkTokenEntity& rowOf(AppointTokenPage* page, int i) { return page->tokens()->items.at(i); }
  // Waits for at least n requests to the path and returns the whole record of them, so value(0) is
  // the first one ever sent, not the latest.
  QList<RecordedRequest> posted(const QString& path, int n = 1) {
    EXPECT_TRUE(waitFor([&] { return server.requestsTo(path).size() >= n; })) << path.toStdString();
    return server.requestsTo(path);
  }

  // The booking time lies hours before the fixed clock, so a shown or saved time tells which of
  // the two it was taken from.
  const qint64 booked = at(2024, 3, 8, 9, 5, 7);
  ScopedFixedClock clock{localTime(2024, 3, 8, 14, 0)};
};

// Finds the field by the identity of its controller and returns null when no field of the page
// uses it.
TextFieldItem* apptFieldOf(QWidget* page, TextEditController* c) {
  for (TextFieldItem* f : page->findChildren<TextFieldItem*>())
    if (f->controller() == c) return f;
  return nullptr;
}

}  // namespace

TEST_F(AppointTokenTest, TokensReadFreeBookedOrOpenedWithTheirMenus) {
  auto* page = openList();
  EXPECT_EQ(posted("api/order/queryyuyuetokens.do").value(0).field("page"), "-1");
  const QString title = GlobalInfo::orders.first().getTitle();
  // One line per row of the list, in token order: state, description, remark and the menu texts.
  // The two booked rows differ in their menus, since 生成工单 is offered only where services are
  // booked.
  const struct {
    const char* state;
    QString items;
    QString time;
    QStringList menu;
  } rows[] = {
      {"已开单", title, QString(), {}},
      {"空闲", QString(), QString(), {"开单", "添加预派信息"}},
      {"预派中", u("足疗(8张三，点钟，1.0次)，推拿(12李四，轮钟，2.0次)"), u("2024-03-08 09:05:07"),
       {"生成工单", "更换预派手牌", "修改预派信息", "删除预派信息"}},
      {"预派中", u("无预约内容"), u("2024-03-08 09:05:07"), {"更换预派手牌", "修改预派信息", "删除预派信息"}},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const WorkTokenEntity& row = rowOf(page, i);
    EXPECT_EQ(row.item, u(rows[i].state));
    // value_or folds a missing text into an empty one, so this loop does not tell the two apart.
    EXPECT_EQ(row.description.value_or(QString()), rows[i].items);
    EXPECT_EQ(row.remark.value_or(QString()), rows[i].time);
    QStringList menu;
    for (const ObjectItemEntity& e : AppointTokenPage::menuOf(row)) menu << e.item.value_or(QString());
    EXPECT_EQ(menu, rows[i].menu);
  }
  // The row keeps the record's id, 31, beside its own token id, 3; deleting and moving address the
  // record by it.
  EXPECT_EQ(rowOf(page, 2).yuyueId, 31);
  EXPECT_EQ(rowOf(page, 2).details.size(), 2);
  EXPECT_EQ(rowOf(page, 1).getAppointToken(), u("手牌：002，状态：空闲 ，记录时间：无 ，预约项目：无"));
  // Without any pre-assignment the order's title loses its last "；".
  server.on("api/order/queryyuyuetokens.do", Reply::json(failAnswer(9004, u("无数据"))));
  runDetached(page->tokens()->getDatas(), "reload");
  ASSERT_TRUE(waitFor([&] { return rowOf(page, 2).item == u("空闲"); }));
  // chopped(1) returns a copy without the last character and leaves the title itself unchanged.
  EXPECT_EQ(rowOf(page, 0).description.value_or(QString()), title.chopped(1));
  EXPECT_FALSE(rowOf(page, 2).description);
  // Another failure leaves the rows as they were, and the search then finds nothing.
  server.on("api/order/queryyuyuetokens.do", Reply::json(failAnswer(500, u("系统繁忙"))));
  runDetached(page->tokens()->getDatas(), "reload");
  // The three requests are the opening load, the reload answered with 无数据 and this one.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/order/queryyuyuetokens.do").size() == 3; }));
  // The request is recorded before its answer has been handled, so the queue is drained first;
  // otherwise the unchanged rows would prove nothing.
  drainEvents();
  EXPECT_EQ(page->tokens()->items.size(), 4);
  page->tokens()->search(u("00"));
  EXPECT_EQ(page->tokens()->items.size(), 0);
}

TEST_F(AppointTokenTest, TheRowMenuDeletesMovesAndOpens) {
  PageRecorder pages({"WorkOrderEditPage", "BvWorkOrderEditPage"});
  server.on("api/order/deleteyuyuetoken.do", Reply::json(okAnswer()));
  server.on("api/order/createorupdateyuyuetoken.do", Reply::json(okAnswer()));
  auto* page = openList();

  page->onTapEdit(rowOf(page, 2), 2);
  EXPECT_EQ(menuRows(), (QStringList{"生成工单", "更换预派手牌", "修改预派信息", "删除预派信息"}));
  chooseFromMenu(u("删除预派信息"));
  EXPECT_EQ(posted("api/order/deleteyuyuetoken.do").value(0).field("id"), "31");
  // The scripted answer still contains record 31 after the delete, so row 2 comes back as booked
  // and can be moved below.
  posted("api/order/queryyuyuetokens.do", 2);  // reloaded

  // Moving: an unknown name, a token not free, then a free one.
  const struct {
    const char* typed;
    const char* tip;
  } refused[] = {{"009", "未能找到您输入的手牌！"}, {"004", "该手牌已被占用，请选择空闲手牌！"}};
  // 009 is in no cache, while 004 is held by record 32. That record has no services, yet it still
  // makes the token count as taken.
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed);
    page->onTapEdit(rowOf(page, 2), 2);
    chooseFromMenu(u("更换预派手牌"));
    ASSERT_TRUE(input(u(r.typed)));
    EXPECT_EQ(toast(), u(r.tip));
  }
  // Both refusals happen before anything is sent, so the next request to this path is the accepted
  // move.
  EXPECT_TRUE(server.requestsTo("api/order/createorupdateyuyuetoken.do").isEmpty());
  page->onTapEdit(rowOf(page, 2), 2);
  chooseFromMenu(u("更换预派手牌"));
  ASSERT_TRUE(input(u("002")));
  // A move keeps the record id 31 and changes the token in two places, the form field and the JSON
  // data. The rest of the data, such as the remark, has to survive.
  const RecordedRequest moved = posted("api/order/createorupdateyuyuetoken.do").value(0);
  EXPECT_EQ(moved.field("id"), "31");
  EXPECT_EQ(moved.field("tokenId"), "2");
  const Json data = parseJsonLenient(toStd(moved.field("data")));
  EXPECT_EQ(data["tokenId"], 2);
  EXPECT_EQ(data["remark"], "靠窗");

  page->onTapEdit(rowOf(page, 1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"开单", "添加预派信息"}));
  chooseFromMenu(u("开单"));
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(routeFrom<WorkOrderEditRoute>(pages.opened[0].values).tokenId, 2);
  // An empty answer ends the recorded page without a result, so the list can open the next one.
  pages.answer({});
  page->onTapEdit(rowOf(page, 3), 3);
  chooseFromMenu(u("修改预派信息"));
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 2; }));
  const BvWorkOrderEditRoute change = routeFrom<BvWorkOrderEditRoute>(pages.opened[1].values);
  EXPECT_EQ(change.action, PageMode::kEditing);
  EXPECT_EQ(change.token.yuyueId, 32);
  // Earlier acts have reloaded the list as well, so the count is taken just before the return and
  // one more is expected.
  const int loads = server.requestsTo("api/order/queryyuyuetokens.do").size();
  pages.answer({});
  posted("api/order/queryyuyuetokens.do", loads + 1);  // back from the page: reloaded
}

TEST_F(AppointTokenTest, AWorkOrderFromAPreAssignmentIsOpenedOncePerAct) {
  auto* page = openList();
  // The answer is lost: the outcome is unknown and said so.
  server.onNext("api/order/create.do", Reply::close());
  // Row 2 is the one with booked services, the only kind whose menu can generate a work order.
  page->onTapEdit(rowOf(page, 2), 2);
  chooseFromMenu(u("生成工单"));
  const RecordedRequest sent = posted("api/order/create.do").value(0);
  EXPECT_EQ(sent.fieldNames().contains(QStringLiteral("id")), false);
  // The exact text pins how booked lines become order lines. Service 1 is cached and brings its 45
  // minutes; service 9 is not, so its duration is 0. The counts 1.0 and 2.0 are carried over as
  // they were booked.
  EXPECT_EQ(toStd(sent.field("workorder")),
            R"({"id":0,"orderDetail":[{"assignType":"APPOINT","detailId":0,"duration":45,"employee":{"id":8},)"
            R"("service":{"id":1},"serviceCount":1.0},{"assignType":"QUEUE","detailId":0,"duration":0,)"
            R"("employee":{"id":12},"service":{"id":9},"serviceCount":2.0}],"token":{"id":3},"remark":""})");
  EXPECT_EQ(toast(), u("开单结果未知，请核对后再试"));

  // The next act finds the order opened meanwhile on the token and sends nothing again.
  server.on("api/order/querylist.do",
            Reply::json(rowsAnswer(json(R"([{"id":88,"token":{"id":3},"orderDetail":[]}])"))));
  // The same act is repeated on the same row. The order list now reports order 88 on token 3,
  // which settles the unknown outcome of the first attempt.
  page->onTapEdit(rowOf(page, 2), 2);
  chooseFromMenu(u("生成工单"));
  EXPECT_EQ(toast(), u("上次开单已成功，不再重复开单"));
  EXPECT_EQ(toast(), u("保存成功"));
  // The count still includes the lost first request, so 1 means that the second act posted
  // nothing.
  EXPECT_EQ(server.requestsTo("api/order/create.do").size(), 1);
}

TEST_F(AppointTokenTest, ThePreAssignmentIsSavedWithTheTimeOfTheSave) {
  server.on("api/order/createorupdateyuyuetoken.do", Reply::json(okAnswer()));
  QVariant result;
  auto* page = push(new BvWorkOrderEditPage(BvWorkOrderEditRoute{.token = apptToken(5, "005")}), [&](const QVariant& r) { result = r; });
  const QString opened = page->timeText();
  EXPECT_EQ(opened, u("2024-03-08 14:00:00"));
  // 创建时间 runs with the clock.
  ClickItem* time = nullptr;
  // Looks the row up by its title; the assertion after the loop guards the later use of the
  // pointer.
  for (ClickItem* c : page->findChildren<ClickItem*>())
    if (c->title() == u("创建时间")) time = c;
  ASSERT_TRUE(time);
  clock.advanceMs(2000);
  // The displayed time is refreshed by the page, not by the clock call, so the text is awaited
  // rather than read at once.
  EXPECT_TRUE(waitFor([&] { return time->content() == u("2024-03-08 14:00:02"); }));
  // The room is typed as its name, 102, and must leave as roomId 2, the id of the cached room.
  typeText(apptFieldOf(page, page->room())->field()->editor(), u("102"));
  page->onSave();
  const RecordedRequest saved = posted("api/order/createorupdateyuyuetoken.do").value(0);
  // A new record is posted with id 0, whereas a change sends the id of the existing record.
  EXPECT_EQ(saved.field("id"), "0");
  EXPECT_EQ(saved.field("tokenId"), "5");
  // The cdate is 14:00:02, two seconds after the page was opened: the time of saving counts, not
  // the time of opening.
  EXPECT_EQ(toStd(saved.field("data")),
            R"({"cdate":)" + std::to_string(at(2024, 3, 8, 14, 0, 2)) +
                R"(,"details":[],"id":0,"remark":"","roomId":2,"storeId":0,"tokenId":5})");
  auto* told = topContent<ToastDialog>(*w);
  // The dialog appears only after the answer has been handled, so the pointer is looked up again
  // until it is found.
  ASSERT_TRUE(waitFor([&] { return (told = topContent<ToastDialog>(*w)) != nullptr; }));
  EXPECT_EQ(told->messageText()->text(), u("添加预约信息成功"));
  // The message is confirmed first, and only then is the page's result awaited.
  told->onPress();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  EXPECT_EQ(result.value<WorkTokenEntity>().id, 5);
}

TEST_F(AppointTokenTest, ChangeModeKeepsTheRoomAndSavesAddedServicesAtOnce) {
  PageRecorder pages({"WorkOrderBvMutiAddServicePage", "BvTokenChangeServicePage"});
  server.on("api/order/createorupdateyuyuetoken.do", Reply::json(okAnswer()));
  auto* list = openList();
  // The route takes the list's row, because that row already carries the record id and the booked
  // details.
  pushRoute(list, BvWorkOrderEditRoute{.action = PageMode::kEditing, .token = rowOf(list, 2)});
  auto* page = opened<BvWorkOrderEditPage>();
  ASSERT_TRUE(page);
  // The record holds only roomId 2; the name 102 comes from the room cache.
  EXPECT_EQ(page->room()->getText(), u("102"));
  EXPECT_EQ(page->remark(), u("靠窗"));
  EXPECT_EQ(page->timeText(), u("2024-03-08 09:05:07"));
  EXPECT_EQ(BvWorkOrderEditPage::lineText(page->rows().value(1)), u("推拿轮钟2次，服务人员：李四"));

  // A changed line comes back and is written at its place.
  page->openRow(1);
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(routeFrom<BvUpdateServiceRoute>(pages.opened[0].values).row.employeeId, 12);
  // Works on a copy with only the name changed, so that the employee name alone shows whether the
  // line was replaced.
  AppointProEntity changed = page->rows().value(1);
  changed.employeeName = u("赵强");
  pages.answer(QVariant::fromValue(changed));
  ASSERT_TRUE(waitFor([&] { return page->rows().value(1).employeeName == u("赵强"); }));
  // A changed line stays in the page for now; nothing is posted until services are added below.
  EXPECT_TRUE(server.requestsTo("api/order/createorupdateyuyuetoken.do").isEmpty());

  page->selectBvService();
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 2; }));
  EXPECT_EQ(routeFrom<WorkOrderAddBvMultiServiceRoute>(pages.opened[1].values).action, PageMode::kAdd);
  AppointProEntity added;
  added.projectId = 1;
  added.projectName = u("足疗");
  // Adding returns a list of lines and triggers the save by itself, without a call to onSave.
  pages.answer(QVariant::fromValue(QList<AppointProEntity>{added}));
  const RecordedRequest saved = posted("api/order/createorupdateyuyuetoken.do").value(0);
  EXPECT_EQ(saved.field("id"), "31");
  const Json data = parseJsonLenient(toStd(saved.field("data")));
  // Two booked lines plus the added one make three, and index 1 carries the earlier change along
  // in the same request.
  EXPECT_EQ(data["details"].size(), 3u);
  EXPECT_EQ(data["details"][1]["employeeName"], "赵强");
  EXPECT_EQ(data["roomId"], 2);
  EXPECT_EQ(data["storeId"], GlobalInfo::store->id.value_or(0));
  // In change mode the original booking time is kept, although the clock stands at 14:00.
  EXPECT_EQ(data["cdate"], booked);
  EXPECT_EQ(toast(), u("修改预约信息成功"));
}

TEST_F(AppointTokenTest, OpeningFromThePageAsksToClockAllOn) {
  server.on("api/order/create.do", Reply::json(okAnswer(json(R"({"id":91})"))));
  server.on("api/order/assignall.do", Reply::json(okAnswer()));
  WorkTokenEntity row = apptToken(3, "003");
  // Fills the line details straight from the booked JSON, so this page needs no list and the token
  // has no record id.
  for (const Json& d : json(kApptTwoBooked)) row.details.append(AppointProEntity::fromJson(d));
  QVariant result;
  // The page closes itself after the order is made, so it is held by a QPointer; the raw pointer
  // below is used only before that.
  QPointer<BaseHotKeyPage> page = push(new BvWorkOrderEditPage(BvWorkOrderEditRoute{.token = row}), [&](const QVariant& r) { result = r; });
  auto* edit = qobject_cast<BvWorkOrderEditPage*>(page.data());
  edit->onCreateOrder();
  edit->onCreateOrder();  // pressed twice: one order
  EXPECT_EQ(confirm(true), u("开单成功，是否全部上钟？"));
  const RecordedRequest sent = posted("api/order/create.do").value(0);
  // Opened from the page, the request carries id 0, and its body has a roomId and an id per line;
  // the list's own act sends none of these.
  EXPECT_EQ(sent.field("id"), "0");
  EXPECT_EQ(toStd(sent.field("workorder")),
            R"({"id":0,"roomId":0,"orderDetail":[{"assignType":"APPOINT","detailId":0,"duration":45,"employee":{"id":8},)"
            R"("id":0,"service":{"id":1},"serviceCount":1.0},{"assignType":"QUEUE","detailId":0,"duration":0,)"
            R"("employee":{"id":12},"id":0,"service":{"id":9},"serviceCount":2.0}],"token":{"id":3},"remark":""})");
  // The id 91 is taken from the create answer, which links clocking on to the order just made.
  EXPECT_EQ(posted("api/order/assignall.do").value(0).field("id"), "91");
  EXPECT_TRUE(closes(page));
  // Checked after the page has closed, so a second request from the double press would have shown
  // up by now.
  EXPECT_EQ(server.requestsTo("api/order/create.do").size(), 1);

  // Without services: the tip, then a new work order on the token.
  PageRecorder pages({"WorkOrderEditPage"});
  auto* empty = push(new BvWorkOrderEditPage(BvWorkOrderEditRoute{.token = apptToken(5, "005")}));
  // With no lines there is nothing to create here: the token id 5 is passed on to the ordinary
  // work order page.
  empty->onCreateOrder();
  EXPECT_EQ(toast(), u("您还未添加任何项目是否直接开单？"));
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(routeFrom<WorkOrderEditRoute>(pages.opened[0].values).tokenId, 5);
}

TEST_F(AppointTokenTest, AServiceLineIsChangedByShortCodeAndWorkNumber) {
  AppointProEntity row = AppointProEntity::fromJson(json(kApptTwoBooked)[0]);
  QVariant result;
  auto* page = push(new BvTokenChangeServicePage(BvUpdateServiceRoute{.row = row}), [&](const QVariant& r) { result = r; });
  // The service field shows the short code of the cached service, not its name.
  EXPECT_EQ(page->service()->getText(), "zl");
  EXPECT_EQ(page->count()->getText(), "1.0");
  const struct {
    const char* service;
    const char* employee;
    const char* count;
    const char* refused;
  } cases[] = {
      {"足疗", "01", "1", "没有找到输入的服务项目！"},
      {"", "01", "1", "没有找到输入的服务项目！"},
      {"zl", "", "1", "没有找到输入的技师！"},
      {"zl", "99", "1", "没有找到输入的技师！"},
      {"zl", "01", "0", "请选择服务次数"},
      {"zl", "01", "x", "请选择服务次数"},
  };
  // Checks run in the order service, employee, count, and each case spoils one field while the
  // others are valid. The full name 足疗 is refused because only the short code is accepted; the
  // count x is refused just like 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    page->service()->setText(u(c.service));
    page->employee()->setText(u(c.employee));
    page->count()->setText(u(c.count));
    page->save();
    EXPECT_EQ(toast(), u(c.refused));
  }
  // Picking from the menu replaces the refused x with 1.0, which makes the next save acceptable.
  page->onTapSelectServiceCount();
  chooseFromMenu(u("1次"));
  EXPECT_EQ(page->count()->getText(), "1.0");
  page->employee()->setText(u("03"));
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto out = result.value<AppointProEntity>();
  // Work number 03 is resolved through the employee cache to id 6 and the name 赵强, replacing
  // employee 8.
  EXPECT_EQ(out.employeeId, 6);
  EXPECT_EQ(out.employeeName, u("赵强"));
  EXPECT_EQ(out.employeeNo, "03");
  EXPECT_EQ(out.projectName, u("足疗"));
  EXPECT_EQ(out.projectCount, 1.0);
  // The assign type was never edited, so it must come back as it was in the incoming row.
  EXPECT_EQ(out.assignType, AssignType::APPOINT);
}

// From the title, Tab reaches "添加服务" first, and Space opens the services to add.
TEST_F(AppointTokenTest, TabAndSpaceFromTheTitleOpenTheServicesToAdd) {
  PageRecorder pages({"WorkOrderBvMutiAddServicePage"});
  auto* page = push(new BvWorkOrderEditPage(BvWorkOrderEditRoute{.token = apptToken(5, "005")}));
  // Tab moves on from whatever has the focus, so the title must hold it before the key is pressed.
  ASSERT_TRUE(waitFor([] { return qobject_cast<FocusText*>(QApplication::focusWidget()) != nullptr; }))
      << "the title is read first";
  pressKey(Qt::Key_Tab);
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u("添加服务"));
  pressKey(Qt::Key_Space);
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(routeFrom<WorkOrderAddBvMultiServiceRoute>(pages.opened[0].values).action, PageMode::kAdd);
  (void)page;
}
