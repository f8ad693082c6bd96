// The turn queue's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails; and the planned row's sentence, which reads the same cells.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/work_queue/bv_queue_plan.h"
#include "ui/pages/work_queue/work_queue_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(WorkQueueCells, APlannedEmployeeShowsItsPlaceShiftStateAndExtraOperation) {
  const EmployeeItemEntity planned = EmployeeItemEntity::fromJson(json(R"({"id":5,"sn":"8","name":"李四",
      "index":2,"circleOrder":{"name":"晚班"},"scheduleRun":2,"joinCircleQueue":true,"extralLeaved":false})"));
  const EmployeeItemEntity bare = EmployeeItemEntity::fromJson(json(R"({"id":6})"));
  struct Case {
    const char* what;
    bool chainEdition;
    const EmployeeItemEntity& row;
    QStringList cells;
    const char* sentence;
  } cases[] = {
      {"chain edition", true, planned,
       utf8List({"排序=2", "工号=8", "姓名=李四", "班次=晚班", "当班状态=加班中，空闲", "额外操作=加班，复牌"}),
       "排序：2，工号：8号，姓名：李四，班次：晚班，当班状态：加班中，空闲，额外操作：加班，复牌"},
      // Outside the chain edition the state is the queue's alone.
      {"single store", false, planned,
       utf8List({"排序=2", "工号=8", "姓名=李四", "班次=晚班", "当班状态=空闲", "额外操作=加班，复牌"}),
       "排序：2，工号：8号，姓名：李四，班次：晚班，当班状态：空闲，额外操作：加班，复牌"},
      // Without a number the sentence has none either.
      {"nothing planned", true, bare,
       utf8List({"排序=0", "工号=", "姓名=", "班次=", "当班状态=空闲", "额外操作=无"}),
       "排序：0，工号：，姓名：，班次：，当班状态：空闲，额外操作：无"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FakeRecordContext session;
    session.chainEdition = k.chainEdition;
    session.install();
    EXPECT_EQ(shownCells(work_queue_cells::queuePlan(), k.row), k.cells);
    EXPECT_EQ(bv_queue::detailText(k.row), QString::fromUtf8(k.sentence));
  }
}
