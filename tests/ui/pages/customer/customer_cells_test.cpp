// The member area's grid cells: for each list, a record's columns as "title=text" in the
// grid's order, so a changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/customer/customer_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(CustomerCells, CaseRecordsMaskCardAndPhoneWithoutTheRights) {
  FakeRecordContext session;
  // The cells ask the installed session for the rights, so it must be in place before any are
  // built.
  session.install();
  auto c = CasesEntity::fromJson(json(R"({"name":"王女士","serial":"88881234","phone":"13800001234",
      "sex":false,"age":30,"nation":"汉","job":"教师","marriage":true,"modifier":"医生甲"})"));
  c.diseaseDate = at(2024, 3, 1);
  c.cdate = at(2024, 3, 15, 9, 30);
  c.mdate = at(2024, 3, 16, 10);
  // A mask keeps the first three and last four characters with four stars between, however many
  // are hidden: card 88881234 loses one digit and becomes 888****1234, the phone loses four. In an
  // empty record, unset sex, marriage and dates stay blank instead of reading as false or zero.
  struct Case {
    const char* what;
    QSet<QString> rights;
    CasesEntity record;
    QStringList cells;
  } cases[] = {
      {"nothing filled", {}, CasesEntity(),
       utf8List({"卡号=", "姓名=", "手机号=", "性别=", "年龄=", "民族=", "职业=", "婚姻状况=", "发病日期=", "就诊日期=",
                 "最后修改人=", "最后修改时间="})},
      {"without the rights", {}, c,
       utf8List({"卡号=888****1234", "姓名=王女士", "手机号=138****1234", "性别=女", "年龄=30", "民族=汉", "职业=教师",
                 "婚姻状况=未婚", "发病日期=2024-03-01 00:00:00", "就诊日期=2024-03-15 09:30:00", "最后修改人=医生甲",
                 "最后修改时间=2024-03-16 10:00:00"})},
      {"with the rights", {QStringLiteral("c_serial"), QStringLiteral("c_tel")}, c,
       utf8List({"卡号=88881234", "姓名=王女士", "手机号=13800001234", "性别=女", "年龄=30", "民族=汉", "职业=教师",
                 "婚姻状况=未婚", "发病日期=2024-03-01 00:00:00", "就诊日期=2024-03-15 09:30:00", "最后修改人=医生甲",
                 "最后修改时间=2024-03-16 10:00:00"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Rights change while the session stays installed, so the cells have to look them up afresh
    // each time.
    session.rights = k.rights;
    EXPECT_EQ(shownCells(customer_cells::cases(), k.record), k.cells);
  }
  CasesEntity male;
  male.sex = true;
  // The flag runs against its name: false reads 已婚, and true reads 未婚 in the cases above.
  male.marriage = false;
  EXPECT_EQ(cellUnder(customer_cells::cases(), male, u("性别")), u("男"));
  EXPECT_EQ(cellUnder(customer_cells::cases(), male, u("婚姻状况")), u("已婚"));
}

TEST(CustomerCells, CaseLogsSayTheirOperation) {
  auto log = CasesLogEntity::fromJson(json(R"({"type":3,"operator":"医生甲","content":"导入"})"));
  log.cdate = at(2024, 3, 15, 9, 30, 5);
  EXPECT_EQ(shownCells(customer_cells::casesLog(), log),
            utf8List({"操作类型=导入病历", "操作人=医生甲", "操作时间=2024-03-15 09:30:05", "操作内容=导入"}));
  // An empty log still names an operation, because type 0 is 创建病历; the other columns stay blank.
  EXPECT_EQ(shownCells(customer_cells::casesLog(), CasesLogEntity()),
            utf8List({"操作类型=创建病历", "操作人=", "操作时间=", "操作内容="}));
}
