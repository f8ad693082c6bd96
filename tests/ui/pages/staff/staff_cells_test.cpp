// The staff's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/staff/staff_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(StaffCells, TitlesShowTheirSalaryAndScheme) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      {R"({"name":"技师","salary":3000,"deduct":"RATIO_DEDUCT_FOR_PRICE","vs":"VALID"})",
       utf8List({"名称=技师", "保底工资=3000元", "提成方案=所有服务按收入比例提成"})},
      {R"({})", utf8List({"名称=", "保底工资=0元", "提成方案="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(staff_cells::titles(), TitleEntity::fromJson(json(k.json))), k.cells);
  }
}
