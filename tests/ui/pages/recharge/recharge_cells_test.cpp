// The recharge area's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/recharge/recharge_cells.h"

using namespace tallora;
using namespace tallora::test;

// Each record is parsed from JSON, run through one of the column sets in recharge_cells and
// compared as a whole list by shownCells, so an extra or missing column fails too. The installed
// FakeRecordContext supplies the service names that the cells look up by serviceId. Counts arrive
// as tenths of a use and item prices in fen: a num of 100 reads 10次.
TEST(RechargeCells, ActivitiesShowWhatTheyGiveTheirCommissionsAndCardTypes) {
  FakeRecordContext ctx;
  ctx.serviceNames = {{3, u("足疗")}};
  ctx.install();
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      // An unknown term is none; no card type is every one.
      {R"({"name":"充300送50","chargeValue":300,"addValue":50,"termType":"BAD","gradeId":0,"commission_money":12.5,
           "addOnceCardInfos":"[]"})",
       utf8List({"名称=充300送50", "充值金额=300元", "赠送金额=50元", "购买服务次数=无", "充值后有效期=不延期",
                 "充值提成=12.5元", "充值办卡提成=0元", "支持会员卡类型=全部", "备注="})},
      {R"({"name":"金卡专享","gradeId":7,"gradeName":"金卡","termType":"MONTH","term":12,"card_commission_money":5,
           "remark":"限时","addOnceCardInfos":"[{\"serviceId\":3,\"num\":100,\"vTime\":0}]"})",
       utf8List({"名称=金卡专享", "充值金额=0元", "赠送金额=0元", "购买服务次数=足疗10次", "充值后有效期=延期一年",
                 "充值提成=0元", "充值办卡提成=5元", "支持会员卡类型=金卡", "备注=限时"})},
  };
  // The raw JSON is the trace label, so a failure names the record that caused it. Fields left out
  // of the JSON still give a cell: the second case has no chargeValue and shows 0元.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(recharge_cells::activities(), ChargeActivityEntity::fromJson(json(k.json))), k.cells);
  }
  // The copied set has four columns only. The missing addValue reads 0元 here as well.
  EXPECT_EQ(shownCells(recharge_cells::copiedActivities(),
                       ChargeActivityEntity::fromJson(json(R"({"name":"充300送50","chargeValue":300,"remark":"r"})"))),
            utf8List({"名称=充300送50", "充值金额=300元", "赠送金额=0元", "备注=r"}));
}

TEST(RechargeCells, OnceCardItemsShowTheirPricesOrTheirDaysOfValidity) {
  FakeRecordContext session;
  session.serviceNames = {{3, u("足疗")}};
  session.install();
  // The total is rounded to whole yuan after multiplying: 3 uses at 33.33 make 99.99 and show 100.
  // In the next record 2.5 uses at 15.50 make 38.75 and show 39.
  const OnceCardInfoEntity it =
      OnceCardInfoEntity::fromJson(json(R"({"serviceId":3,"serviceName":"旧名","num":30,"newPrice":3333,"vDuration":30})"));
  const OnceCardInfoEntity half = OnceCardInfoEntity::fromJson(json(R"({"serviceName":"推拿","num":25,"newPrice":1550})"));
  // Without newPrice the unit price cell stays empty, while the total still reads 0.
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
