// The setting area's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/setting/setting_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(SettingCells, AnnouncementsShowTitleContentAndCreation) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      // 2024-05-06 08:09:10 in Shanghai.
      {R"({"title":"停水","content":"周一停水","cdate":1714954150000,"description":"旧的"})",
       {u("标题=停水"), u("内容=周一停水"), u("时间=创建于2024-05-06 08:09:10")}},
      {R"({"description":"手写的"})", {u("标题="), u("内容="), u("时间=手写的")}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(setting_cells::announcements(), AnnouncementEntity::fromJson(json(k.json))), k.cells);
  }
}

TEST(SettingCells, RecoveredRecordsEndWithTheirDeletion) {
  // 1970-01-01 08:00:00 in Shanghai.
  const char* deleted = R"("ddate":0,"dop":"张店长")";
  const auto of = [&](const char* fields) { return json((std::string("{") + fields + "," + deleted + "}").c_str()); };
  EXPECT_EQ(shownCells(setting_cells::recovered<PaymentEntity>(), PaymentEntity::fromJson(of(R"("name":"微信","remark":"扫码")"))),
            utf8List({"支付方式=微信", "备注=扫码", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  EXPECT_EQ(shownCells(setting_cells::recovered<CustomerGradeEntity>(),
                       CustomerGradeEntity::fromJson(of(R"("name":"金卡","remark":"限本店")"))),
            utf8List({"会员卡类型=金卡", "备注=限本店", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  EXPECT_EQ(shownCells(setting_cells::recovered<ServiceItemEntity>(), ServiceItemEntity::fromJson(of(R"("name":"足疗")"))),
            utf8List({"名称=足疗", "备注=", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  EXPECT_EQ(shownCells(setting_cells::recovered<EmployeeItemEntity>(),
                       EmployeeItemEntity::fromJson(of(R"("name":"刘芳","sn":"007","tel":"13800000000")"))),
            utf8List({"员工=刘芳", "工号=007", "电话=13800000000", "职位=", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  EXPECT_EQ(shownCells(setting_cells::recovered<TitleEntity>(), TitleEntity::fromJson(of(R"("name":"技师","salary":3000)"))),
            utf8List({"名称=技师", "保底工资=3000元", "保底类型=", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  // No deletion time at all reads as the epoch too.
  EXPECT_EQ(cellUnder(setting_cells::recovered<PaymentEntity>(), PaymentEntity(), u("删除时间")), u("1970-01-01 08:00:00"));
}

TEST(SettingCells, AccountLogShowsTheSignInAsItsPhoneRowDoes) {
  const auto a = AccountEntity::fromJson(json(R"({"id":3,"cdate":0,"description":"PC"})"));
  EXPECT_EQ(shownCells(setting_cells::accountLog(), a),
            utf8List({"名称=1970年01月01日 08时00分00秒：登录成功", "描述=PC"}));
}

TEST(SettingCells, StoreFinanceShowsTheBookingWithoutItsClosingComma) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      {R"({"action":"CHARGESMS","money":12.5,"value":100,"remark":"线上","cdate":1714954150000})",
       utf8List({"操作=短信充值", "描述=花费12.5元购买100条短信", "备注=线上", "时间=2024-05-06 08:09:10"})},
      {R"({"action":"SOMETHINGNEW","money":0})", utf8List({"操作=", "描述=", "备注=", "时间=1970-01-01 08:00:00"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(setting_cells::storeFinance(), OperationLog::fromJson(json(k.json))), k.cells);
  }
}

TEST(SettingCells, UpdateLogShowsTheVersionAndItsNote) {
  const auto u1 = UpdateInfo::fromJson(json(R"({"version":"3.2.1","note":"修复打印"})"));
  EXPECT_EQ(shownCells(setting_cells::updateLog(), u1), utf8List({"版本=3.2.1", "更新内容=修复打印"}));
  EXPECT_EQ(shownCells(setting_cells::updateLog(), UpdateInfo()), utf8List({"版本=", "更新内容="}));
}
