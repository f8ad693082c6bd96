// The recharge area's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/recharge/recharge_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(RechargeCells, OnceCardItemsShowTheirPricesOrTheirDaysOfValidity) {
  FakeRecordContext session;
  session.serviceNames = {{3, u("足疗")}};
  session.install();
  const OnceCardInfoEntity it =
      OnceCardInfoEntity::fromJson(json(R"({"serviceId":3,"serviceName":"旧名","num":30,"newPrice":3333,"vDuration":30})"));
  const OnceCardInfoEntity half = OnceCardInfoEntity::fromJson(json(R"({"serviceName":"推拿","num":25,"newPrice":1550})"));
  const OnceCardInfoEntity unpriced = OnceCardInfoEntity::fromJson(json(R"({"serviceName":"推拿","num":10})"));
  struct Case {
    const char* what;
    bool onceCard;
    OnceCardInfoEntity row;
    QStringList cells;
  } cases[] = {
      // The session's name of the service, not the line's own.
      {"a priced item", true, it, utf8List({"名称=足疗", "服务次数=3", "服务单价=33.33", "服务总价=100"})},
      {"tenths of uses and a price in fen", true, half, utf8List({"名称=推拿", "服务次数=2.5", "服务单价=15.50", "服务总价=39"})},
      {"no price", true, unpriced, utf8List({"名称=推拿", "服务次数=1", "服务单价=", "服务总价=0"})},
      {"a given item", false, it, utf8List({"名称=足疗", "服务次数=3", "有效天数=30天"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(shownCells(recharge_cells::onceCardItems(k.onceCard), k.row), k.cells);
  }
}
