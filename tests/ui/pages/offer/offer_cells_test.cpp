// The offer area's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/offer/offer_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(OfferCells, ActivitiesShowWhetherTheyAreEnabled) {
  StoreOfferActivityEntity o;
  o.name = u("午间特惠");
  o.description = u("工作日午间");
  EXPECT_EQ(shownCells(offer_cells::activities(), o), utf8List({"名称=午间特惠", "状态=未启用", "描述=工作日午间"}));
  // The same record with only the flag flipped, so the state text is the one cell that may differ.
  o.enable = true;
  EXPECT_EQ(shownCells(offer_cells::activities(), o), utf8List({"名称=午间特惠", "状态=已启用", "描述=工作日午间"}));
}

TEST(OfferCells, RulesShowTheirServiceCustomersAndWhatTheyGet) {
  // Rules hold only ids; the cells get the service and card names for 3 and 7 from this installed
  // context.
  FakeRecordContext ctx;
  ctx.serviceNames = {{3, u("足疗")}};
  ctx.gradeNames = {{7, u("金卡")}};
  ctx.install();
  // Left at its defaults, which read as every service, every customer and no discount.
  StoreOfferRuleItemEntity all;
  StoreOfferRuleItemEntity discount;
  discount.serviceId = 3;
  discount.gradeId = 7;
  discount.value = 85;
  // Copied from the discount, so it keeps service 3. Type 1 makes the value a price in hundredths,
  // 1250 giving 12.5元, where the discount's 85 is read in tenths as 8.5折. Grade 0 means all
  // members but not non-members.
  StoreOfferRuleItemEntity price = discount;
  price.gradeId = 0;
  price.type = 1;
  price.value = 1250;
  struct Case {
    const char* what;
    StoreOfferRuleItemEntity rule;
    QStringList cells;
  } cases[] = {
      {"every service, every customer, no discount", all,
       utf8List({"项目=所有服务项目", "会员卡类型=所有顾客", "折扣信息=不享受折扣"})},
      {"a discount of one card type", discount, utf8List({"项目=指定足疗", "会员卡类型=金卡会员", "折扣信息=享受8.5折优惠"})},
      {"a price for the members", price,
       utf8List({"项目=指定足疗", "会员卡类型=不包含非会员在内的其他会员", "折扣信息=12.5元"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(shownCells(offer_cells::rules(), k.rule), k.cells);
  }
}
