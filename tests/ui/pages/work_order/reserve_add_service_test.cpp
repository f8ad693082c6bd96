// A work order row's token, room and bed page (ReserveAddServiceRoute): the row it hands back,
// the rows the store's options hide, and "删除".

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "ui/pages/work_order/reserve_add_service_page.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// `bound` is the list of service ids as text: "[2]" ties the employee to service 2. The first test
// depends on it, since the employee has to change along with the service.
EmployeeItemEntity reserveStaff(qint64 id, const char* name, const char* bound) {
  EmployeeItemEntity e;
  e.id = id;
  e.name = u(name);
  e.item = u(name);
  e.bindServices = u(bound);
  return e;
}

WorkBedEntity reserveBed(qint64 id, const char* name) {
  WorkBedEntity b;
  b.id = id;
  b.name = u(name);
  b.item = u(name);
  return b;
}

RoomEntity reserveRoom(qint64 id, const char* name, QList<WorkBedEntity> beds) {
  RoomEntity r;
  r.id = id;
  r.name = u(name);
  r.item = u(name);
  r.bedList = std::move(beds);
  return r;
}

class ReserveAddServiceTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    setStoreOption(ZELKIOption::QUEUE_ENABLE, QStringLiteral("false"));
    GlobalInfo::store_services = {service(1, "足疗"), service(2, "推拿")};
    // Only 赵强 takes the first service.
    GlobalInfo::employees = {reserveStaff(4, "刘芳", "[2]"), reserveStaff(6, "赵强", "[1]")};
    // Bed ids differ between the rooms, so a saved bed id also tells which room the bed came from.
    GlobalInfo::rooms = {reserveRoom(1, "101", {reserveBed(11, "1号床")}), reserveRoom(2, "102", {reserveBed(21, "A床")})};
    WorkTokenEntity token;
    token.id = 5;
    token.item = u("005");
    GlobalInfo::tokens = {token};
  }

  // A row of 推拿 by 刘芳 in room 101 on its bed 1.
  static WorkOrderDetailEntity bookedRow() {
    WorkOrderDetailEntity r;
    r.id = 31;
    // The indexes rely on the lists that SetUp fills, so a test that clears one of them has to
    // take its row first. Service 1 in the list is 推拿 with id 2, the one 刘芳 is bound to.
    r.service = GlobalInfo::store_services[1];
    r.employee = GlobalInfo::employees[0];
    r.room = GlobalInfo::rooms[0];
    r.bed = (*GlobalInfo::rooms[0].bedList)[0];
    r.serviceCount = 2;
    return r;
  }

  // The callback stores what the page hands back when it closes. Until then `result` is an invalid
  // QVariant, which is what the tests wait on after a save or a delete.
  ReserveAddServicePage1* openRow(ReserveAddServiceRoute route) {
    pushRouteResult(w->rootPage, route, [this](const QVariant& r) { result = r; });
    return opened<ReserveAddServicePage1>();
  }
  static QString title(QWidget* page) { return page->findChild<MyAppBar*>()->titleText()->text(); }
  // Gives null both for a bar without an action button and for a hidden one, so a test needs one
  // check for "no delete". isHidden reads the button's own flag and does not depend on the window
  // being on screen.
  static MyButton* deleteButton(QWidget* page) {
    MyButton* b = page->findChild<MyAppBar*>()->actionButton();
    return b && !b->isHidden() ? b : nullptr;
  }

  QVariant result;
};

}  // namespace

TEST_F(ReserveAddServiceTest, TheRowComesBackWithTheStoresFirstServiceAndTheChosenTokenRoomAndBed) {
  setStoreOption(ZELKIOption::ENABLE_ROOM, QStringLiteral("true"));
  setStoreOption(ZELKIOption::ENABLE_BED, QStringLiteral("true"));
  const WorkOrderDetailEntity row = bookedRow();
  auto* page = openRow({.action = PageMode::kEditing, .row = row});
  ASSERT_TRUE(page);
  EXPECT_EQ(title(page), u("编辑服务"));
  // bookedRow sets neither an assign type nor a token: the first shows as 点钟, the second as the
  // prompt to choose.
  EXPECT_EQ(page->row(u("排钟方式"))->content(), u("点钟"));
  EXPECT_EQ(page->row(u("手牌"))->content(), u("请选择"));
  EXPECT_EQ(page->row(u("房间号"))->content(), u("101"));
  EXPECT_EQ(page->row(u("床位"))->content(), u("1号床"));

  page->onTapSelectAssignType();
  EXPECT_FALSE(menuRows().contains(u("加钟")));
  chooseFromMenu(u("轮钟"));
  page->onTapSelectToken();
  chooseFromMenu(u("005"));
  EXPECT_EQ(page->row(u("手牌"))->content(), u("005"));
  // Another room: the bed of the first one goes.
  page->onTapSelectRoom();
  chooseFromMenu(u("102"));
  EXPECT_EQ(page->row(u("床位"))->content(), u("不选择"));
  page->onTapSelectBed();
  // The menu is built from the newly chosen room: its one bed follows the entry for none, and 1号床
  // of room 101 is gone.
  EXPECT_EQ(menuRows(), (QStringList{u("不选择"), u("A床")}));
  chooseFromMenu(u("A床"));

  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto out = result.value<WorkOrderDetailEntity>();
  EXPECT_EQ(out.id, 31);
  EXPECT_EQ(out.serviceCount, 2.0);
  // Asserted rather than expected, because the lines below dereference these optionals.
  ASSERT_TRUE(out.service && out.employee && out.room && out.bed);
  EXPECT_EQ(out.service->id, 1);  // the store's first, not the row's 推拿
  // The employee follows the service: 刘芳 (4) is bound to service 2 only, so with service 1 the row
  // passes to 赵强 (6).
  EXPECT_EQ(out.employee->id, 6);
  EXPECT_EQ(out.assignType, AssignType::QUEUE);
  EXPECT_EQ(out.tokenId, 5);
  EXPECT_EQ(out.room->id, 2);
  EXPECT_EQ(out.bed->id, 21);
  // The caller's row is not the one changed.
  EXPECT_EQ(row.service->id, 2);
}

// The bed option is on here, yet the bed row is hidden too: without rooms there is no bed to
// choose. No action is given either, and the route's default makes the page an adding one.
TEST_F(ReserveAddServiceTest, HiddenRoomAndBedKeepTheRowsAndANewRowOffersNoDelete) {
  setStoreOption(ZELKIOption::ENABLE_ROOM, QStringLiteral("false"));
  setStoreOption(ZELKIOption::ENABLE_BED, QStringLiteral("true"));
  auto* page = openRow({.row = bookedRow()});
  ASSERT_TRUE(page);
  EXPECT_EQ(title(page), u("添加服务"));
  EXPECT_FALSE(deleteButton(page));
  EXPECT_TRUE(page->row(u("房间号"))->isHidden());
  EXPECT_TRUE(page->row(u("床位"))->isHidden());
  bool saveLabelled = false;
  for (auto* b : page->findChildren<MyButton*>()) saveLabelled |= b->text() == u("保存");
  EXPECT_TRUE(saveLabelled);
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto out = result.value<WorkOrderDetailEntity>();
  ASSERT_TRUE(out.room && out.bed);
  // Hiding a row does not clear its value: room 1 and bed 11 come back as they went in, so saving
  // here loses no booking the user could not see.
  EXPECT_EQ(out.room->id, 1);
  EXPECT_EQ(out.bed->id, 11);
  EXPECT_EQ(out.tokenId, 0);
  EXPECT_EQ(out.assignType, AssignType::APPOINT);
}

TEST_F(ReserveAddServiceTest, DeleteClosesWithTheDeleteMarker) {
  // Taken before the services are cleared, as bookedRow reads the second of them.
  const WorkOrderDetailEntity row = bookedRow();
  GlobalInfo::store_services.clear();
  auto* page = openRow({.action = PageMode::kEditing, .row = row});
  ASSERT_TRUE(page);
  // The page puts the store's first service in place of the row's own, so an empty list leaves
  // none although the row came with 推拿.
  EXPECT_FALSE(page->workingCopy().service);  // no store services: none
  MyButton* remove = deleteButton(page);
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->text(), u("删除"));
  remove->click();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // The variant holds an OperationType here instead of a row, and the caller tells a delete from a
  // save by that.
  EXPECT_EQ(result.value<OperationType>(), OperationType::DELETE);
}
