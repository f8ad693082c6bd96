// The home lists' grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "core/entity/zelto/fake_session.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/main/main_cells.h"

using namespace tallora;
using namespace tallora::test;

using MainCells = SessionAtNow;

// Of several beds only the first reaches the cell. A status set on the room wins over the computed
// one, and a room with no data at all still gets "空闲" and keeps all three columns.
TEST_F(MainCells, RoomsShowTheirFirstBedAndAStatusSetOrComputed) {
  auto room = RoomEntity::fromJson(json(R"({"name":"A101","id":1,"bedList":[
      {"id":7,"name":"7号床"},{"id":8,"name":"8号床"}]})"));
  EXPECT_EQ(shownCells(main_cells::home<RoomEntity>(false), room), utf8List({"房间号=A101", "床位=7号床", "状态=空闲"}));
  room.status = u("维修中");
  EXPECT_EQ(cellUnder(main_cells::home<RoomEntity>(false), room, u("状态")), u("维修中"));
  EXPECT_EQ(shownCells(main_cells::home<RoomEntity>(true), RoomEntity()), utf8List({"房间号=", "床位=", "状态=空闲"}));
}

TEST_F(MainCells, TechniciansShowTheirRotationAndPlaceInTheChainEdition) {
  auto e = EmployeeItemEntity::fromJson(json(R"({"id":3,"sn":"08","name":"李四","turnCount":2,"index":5})"));
  EXPECT_EQ(shownCells(main_cells::home<EmployeeItemEntity>(false), e),
            utf8List({"工号=08", "姓名=李四", "状态=空闲", "圈数=2"}));
  const QStringList chain = shownCells(main_cells::home<EmployeeItemEntity>(true), e);
  ASSERT_EQ(chain.size(), 5);
  EXPECT_EQ(chain.value(0), u("工号=08"));
  // The record has no rotation, so the cell is empty, but its column stays in place.
  EXPECT_EQ(chain.value(1), u("排班="));
  // Only the title is checked, as the text after it is left open here; the cells around it are
  // compared in full.
  EXPECT_TRUE(chain.value(2).startsWith(u("状态=")));
  EXPECT_EQ(chain.value(3), u("顺位=5"));
  EXPECT_EQ(chain.value(4), u("圈数=2"));
  // A missing turn count shows as empty text, not as 0.
  EXPECT_EQ(cellUnder(main_cells::home<EmployeeItemEntity>(false), EmployeeItemEntity(), u("圈数")), QString());
}

TEST_F(MainCells, MembersShowTheirCardAndBirthday) {
  const auto c = CustomerEntity::fromJson(json(R"({"name":"王芳","gender":"FEMALE","lunar":true,"month":5,"day":6,
      "grade":{"name":"金卡"}})"));
  const QStringList cells = shownCells(main_cells::home<CustomerEntity>(false), c);
  ASSERT_EQ(cells.size(), 7);
  EXPECT_EQ(cells.value(0), u("会员姓名=王芳"));
  EXPECT_TRUE(cells.value(1).startsWith(u("会员卡号=")));
  EXPECT_EQ(cells.value(2), u("会员卡类型=金卡"));
  EXPECT_EQ(cells.value(3), u("性别=女性"));
  EXPECT_TRUE(cells.value(4).startsWith(u("电话号码=")));
  EXPECT_EQ(cells.value(5), u("生日类型=农历"));
  // The month and day are shown as stored, with no conversion from the lunar calendar; the column
  // before it says which calendar they belong to.
  EXPECT_EQ(cells.value(6), u("生日日期=5月6日"));
  // A member without a lunar flag counts as solar.
  EXPECT_EQ(cellUnder(main_cells::home<CustomerEntity>(false), CustomerEntity(), u("生日类型")), u("阳历"));
}
