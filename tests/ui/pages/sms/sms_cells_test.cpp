// The SMS area's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/sms/sms_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(SmsCells, BroadcastsShowTheirCountsAndTheirReview) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      // 2024-05-06 08:09:10 in Shanghai; counted from the numbers without a count of its own.
      {R"({"cdate":1714954150000,"mobile":"1,2,3","smsCount":0,"content":"周末八折","status":"成功",
           "examineStatus":"status_1","examineTime":1714954150000,"remark":"ok","backSmsCount":1})",
       utf8List({"创建时间=2024-05-06 08:09:10", "发送短信条数=3", "短信内容=周末八折", "发送结果=成功",
                 "审批状态=审核通过", "审核时间=2024-05-06 08:09:10", "备注=ok", "退还短信条数=1"})},
      // Not reviewed yet: no review time.
      {R"({"content":"周末八折","examineStatus":"status_0","cdate":0,"smsCount":5})",
       utf8List({"创建时间=1970-01-01 08:00:00", "发送短信条数=5", "短信内容=周末八折", "发送结果=", "审批状态=未审核",
                 "审核时间=", "备注=", "退还短信条数=0"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(sms_cells::broadcasts(), SMSExamineLogEntity::fromJson(json(k.json))), k.cells);
  }
}
