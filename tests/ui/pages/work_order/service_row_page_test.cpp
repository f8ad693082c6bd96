/*
 * Opens the page that adds or extends a service row and checks its starting values and the row, or
 * list of rows, it hands back. The page draws employees, services, rooms and open orders from the
 * static lists in GlobalInfo, which the fixture fills before each test and empties afterwards. A
 * test builds a route, passes it to `open`, works on the page's fields directly and saves. The
 * answer reaches `result` through the navigator's callback, so tests wait for it to become valid,
 * and it has to be reset before another save in the same test.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "ui/pages/work_order/work_order_add_service_page.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/order_list_select_dialog.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

EmployeeItemEntity staff(qint64 id, const char* name) {
  EmployeeItemEntity e;
  e.id = id;
  e.name = u(name);
  e.item = u(name);
  return e;
}

// `minutes` is the length of one time; the page multiplies it by the count to fill the duration
// field.
ServiceItemEntity service(qint64 id, const char* name, qint64 minutes) {
  ServiceItemEntity s;
  s.id = id;
  s.name = u(name);
  s.item = u(name);
  s.duration = minutes;
  return s;
}

class ServiceRowPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GlobalInfo is static and outlives a test, so it is emptied first; clearing it further down
    // would drop the lists set here.
    GlobalInfo::clearData();
    GlobalInfo::role = RoleEnum::CASHIER;
    setStoreOption(ZELKIOption::QUEUE_ENABLE, QStringLiteral("false"));
    GlobalInfo::employees = {staff(1, "刘芳"), staff(2, "陈静"), staff(3, "赵强"), staff(4, "孙丽"), staff(5, "王敏")};
    GlobalInfo::store_services = {service(1, "足疗", 45), service(2, "推拿", 40), service(3, "修脚", 50)};
    GlobalInfo::services = GlobalInfo::store_services;
  }
  void TearDown() override { GlobalInfo::clearData(); }

  // The route is taken by value, so setting its row leaves the caller's route as it was. The
  // mounted check is an EXPECT because gtest's fatal assertions cannot stand in a function that
  // returns a value.
  WorkOrderAddServicePage* open(WorkOrderAddServiceRoute p, WorkOrderDetailEntity row = {}) {
    p.row = std::move(row);
    auto* page = new WorkOrderAddServicePage(std::move(p));
    w.nav->pushPage(page, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }

  TestWindow w;
  QVariant result;
};

}  // namespace

// The turn goes by place in the employee list and wraps: after 3 comes 4, after 5, the last, comes
// 1. With 0 or an id that is not in the list, such as 99, it starts at the first employee.
TEST_F(ServiceRowPageTest, ANewRowGoesToTheEmployeeAfterTheLastOneWithTheServicesDuration) {
  const struct {
    qint64 last;
    qint64 expected;
  } cases[] = {{0, 1}, {3, 4}, {5, 1}, {99, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    WorkOrderAddServiceRoute p;
    p.addService = true;
    p.employeeId = c.last;
    auto* page = open(p);
    ASSERT_TRUE(page->workingCopy().employee);
    EXPECT_EQ(page->workingCopy().employee->id, c.expected);
    EXPECT_EQ(page->count()->getText(), "1.0");
    EXPECT_EQ(page->duration()->getText(), "45");
    EXPECT_EQ(page->workingCopy().assignType, AssignType::QUEUE);
    // A 45-minute service: half a time gives 22 minutes, one and a half 67.
    page->count()->setText(QStringLiteral("0.5"));
    page->updateDuration();
    EXPECT_EQ(page->duration()->getText(), "22");
    page->count()->setText(QStringLiteral("1.5"));
    page->updateDuration();
    // 45 * 1.5 is 67.5, so 67 shows that the fraction is cut. The 22 from 22.5 alone would not
    // prove it, as rounding half to even gives the same.
    EXPECT_EQ(page->duration()->getText(), "67");
    page->save();
    ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
    const auto row = result.value<WorkOrderDetailEntity>();
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.serviceCount, 1.5);
    EXPECT_EQ(row.duration, 67);
    EXPECT_EQ(row.remark, QString());
    // Without the reset the next pass would find this row still there, and its wait would end
    // before its own save had answered.
    result = QVariant();
  }
}

TEST_F(ServiceRowPageTest, SeveralServicesAtOnceMakeOneRowEachWithItsOwnDuration) {
  WorkOrderAddServiceRoute p;
  p.addService = true;
  p.multiChoose = true;
  auto* page = open(p);
  page->save();
  ASSERT_FALSE(result.isValid());  // nothing chosen yet ("请选择服务")
  page->onTapSelectService();
  ASSERT_TRUE(waitFor([&] { return topContent<OrderListCheckBoxSelectDialog>(w) != nullptr; }));
  auto* boxes = topContent<OrderListCheckBoxSelectDialog>(w);
  // switchOf takes the place in the list, not the id: places 1 and 2 are the services with ids 2
  // and 3 that the wait below looks for.
  boxes->switchOf(1)->click();  // 推拿 40
  boxes->switchOf(2)->click();  // 修脚 50
  boxes->handleSave();
  ASSERT_TRUE(waitFor([&] { return page->chosenServiceIds() == QList<qint64>{2, 3}; }));
  page->count()->setText(QStringLiteral("1.5"));
  page->updateDuration();
  // The field shows the sum, (40 + 50) * 1.5 = 135, and is locked because no single row gets that
  // figure: the rows below take 40 * 1.5 = 60 and 50 * 1.5 = 75.
  EXPECT_EQ(page->duration()->getText(), "135");
  EXPECT_FALSE(page->duration()->enabled());
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto rows = result.value<QList<WorkOrderDetailEntity>>();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].duration, 60);
  EXPECT_EQ(rows[1].duration, 75);
  EXPECT_EQ(rows[1].service->id, 3);
  EXPECT_EQ(rows[0].employee->id, 1);
}

TEST_F(ServiceRowPageTest, ANewRowStartsInTheRoomItIsGivenElseInTheFirstRoomNobodyIsIn) {
  setStoreOption(ZELKIOption::ENABLE_ROOM, QStringLiteral("true"));
  const auto room = [](qint64 id, const char* name, qint64 bedId) {
    RoomEntity r;
    r.id = id;
    r.name = u(name);
    // Differs from the name, so the texts compared below prove that the page shows the item.
    r.item = u(name) + u("房");
    WorkBedEntity b;
    b.id = bedId;
    b.name = u(name) + u("-1");
    r.bedList = QList<WorkBedEntity>{b};
    return r;
  };
  GlobalInfo::rooms = {room(1, "101", 1), room(2, "102", 2), room(3, "103", 3)};
  // A line on the clock on 101's bed, and one waiting for 102.
  const auto lineIn = [&](qint64 roomId, std::optional<qint64> clockedOn) {
    WorkOrderDetailEntity d;
    d.id = roomId * 10;
    d.service = service(1, "足疗", 45);
    d.employee = staff(roomId, "刘芳");
    // Room ids run from 1 in list order, so id - 1 is the index.
    d.room = GlobalInfo::rooms[roomId - 1];
    // `d.room` is a copy: dropping its beds leaves GlobalInfo::rooms whole, and the next line
    // still finds the bed there.
    d.room->bedList.reset();
    d.bed = GlobalInfo::rooms[roomId - 1].bedList->first();
    d.cdate = clockedOn;
    WorkOrderEntity o;
    o.id = roomId;
    o.orderDetail = QList<WorkOrderDetailEntity>{d};
    return o;
  };
  // An open line takes its room even before the clock starts: 102's line has no cdate, yet {1, 2}
  // leads to 103. With all three taken and no room asked for, the row starts without one.
  const struct {
    QList<qint64> taken;  // rooms with an open line; 101's is on the clock
    qint64 roomId;
    const char* shown;
  } cases[] = {
      {{}, 0, "101房"},
      {{1, 2}, 0, "103房"},
      {{1, 2}, 2, "102房"},  // the room asked for, taken or not
      {{1, 2, 3}, 0, "不选择"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Orders pile up in the static list, so each case starts from none.
    GlobalInfo::orders.clear();
    for (qint64 taken : c.taken) GlobalInfo::orders.append(lineIn(taken, taken == 1 ? std::optional<qint64>(1000) : std::nullopt));
    WorkOrderAddServiceRoute p;
    p.addService = true;
    p.create = true;
    p.roomId = c.roomId;
    auto* page = open(p);
    ClickItem* roomRow = page->row(QStringLiteral("房间号"));
    ASSERT_TRUE(roomRow);
    EXPECT_EQ(roomRow->content(), u(c.shown));
    // The label and the row to be saved have to agree; a missing room is compared as the text for
    // none.
    EXPECT_EQ(page->workingCopy().room ? page->workingCopy().room->getItem() : u("不选择"), u(c.shown));
  }
}

// The given row is only the base. The page hands back a new one with id 0 whose detailId names the
// base, 11, and which keeps its employee; the employee row is hidden, so that choice is not
// offered.
TEST_F(ServiceRowPageTest, AddedTimePointsAtTheRowItExtends) {
  WorkOrderDetailEntity row;
  row.id = 11;
  row.service = service(1, "足疗", 45);
  row.employee = staff(2, "陈静");
  row.serviceCount = 1.0;
  row.duration = 45;
  row.assignType = AssignType::QUEUE;
  WorkOrderAddServiceRoute p;
  p.isAdd = true;
  auto* page = open(p, row);
  EXPECT_TRUE(page->addedTimeMode());
  // isVisibleTo asks whether the row would show if the page did, so the check does not depend on
  // the window being on screen.
  EXPECT_FALSE(page->row(QStringLiteral("服务人员"))->isVisibleTo(page));
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto added = result.value<WorkOrderDetailEntity>();
  EXPECT_EQ(added.id, 0);
  EXPECT_EQ(added.detailId, 11);
  EXPECT_EQ(added.assignType, AssignType::ADD);
  EXPECT_EQ(added.employee->id, 2);
}
