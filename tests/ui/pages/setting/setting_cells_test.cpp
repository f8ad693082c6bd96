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
