/*
 * Drives the goods-line form over a small in-memory catalogue: goods 31 to 33, with stock records
 * for 31 and 32 alone. The tests open a form, overwrite its public fields as a user would, and
 * read the variant save() returns, which holds a finished line on success and a message on
 * refusal. The catalogue sits in global lists, so the fixture clears them before and after each
 * test to keep one test's goods out of the next.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/test_util.h"
#include "ui/pages/checkout/consume_add_goods_page.h"

using namespace tallora;

namespace {

class GoodsLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::clearData();
    GlobalInfo::goods = {test::rec<SupplyGoodEntity>(R"({"id":31,"name":"矿泉水","item":"矿泉水"})"),
                         test::rec<SupplyGoodEntity>(R"({"id":32,"name":"薰衣草精油","item":"薰衣草精油"})"),
                         test::rec<SupplyGoodEntity>(R"({"id":33,"name":"毛巾","item":"毛巾"})")};
    GlobalInfo::allGoodsStatus = {test::rec<SupplyExpenseEntity>(R"({"goodId":31,"goodCount":24})"),
                                  test::rec<SupplyExpenseEntity>(R"({"goodId":32,"goodCount":2})")};
  }
  void TearDown() override { GlobalInfo::clearData(); }
};

TEST_F(GoodsLineTest, NewLineStartsWithTheFirstGoodsOnce) {
  GoodsLineForm f;
  f.open(PageMode::kAdd, {});
  EXPECT_EQ(f.goodId, 31);
  EXPECT_EQ(f.goodText, "矿泉水(24)");
  EXPECT_EQ(f.countText, "1");
  EXPECT_EQ(f.salerText, "不指定");
  const auto line = std::get<SupplyDetailEntity>(f.save());
  EXPECT_EQ(line.gname, "矿泉水");  // the stock stays in the row
  EXPECT_EQ(line.goodCount, 1);
  EXPECT_EQ(line.employeeId, 0);
  EXPECT_EQ(line.ename, "不指定");

  // The first form has already taken its goods. A form opened on an empty catalogue has nothing to
  // preselect, so save() returns the message alternative.
  GlobalInfo::goods.clear();
  GoodsLineForm empty;
  empty.open(PageMode::kAdd, {});
  EXPECT_EQ(empty.goodText, "点击选择");
  EXPECT_EQ(std::get<QString>(empty.save()), "请选择商品");
}

TEST_F(GoodsLineTest, SaveChecksCountAndStock) {
  struct Case {
    qint64 good;
    const char* count;
    const char* message;  // nullptr: saved
  } cases[] = {
      {32, "0", "请选择商品数量"},
      {32, "x", "请选择商品数量"},
      {32, "1.5", "请选择商品数量"},
      {32, "3", "商品数量不足，请选择其他商品！"},
      {32, "2", nullptr},
      {33, "99", nullptr},  // no stock record: any positive count
  };
  for (const Case& c : cases) {
    GoodsLineForm f;
    // Opens on good 31 with 24 in stock and switches goods afterwards, so the limit has to come
    // from the goods now chosen: 3 of good 32 exceeds its stock of 2, while exactly 2 passes.
    f.open(PageMode::kEditing, test::rec<SupplyDetailEntity>(R"({"id":4,"goodId":31,"goodCount":2,"employeeId":0})"));
    f.goodId = c.good;
    f.countText = c.count;
    const auto r = f.save();
    if (c.message)
      EXPECT_EQ(std::get<QString>(r), c.message) << c.count;
    else
      EXPECT_TRUE(std::holds_alternative<SupplyDetailEntity>(r)) << c.count;
  }
}

TEST_F(GoodsLineTest, EditingKeepsTheCallersLineUntilSaved) {
  const SupplyDetailEntity line = test::rec<SupplyDetailEntity>(R"({"id":4,"goodId":32,"goodCount":2})");
  GoodsLineForm f;
  f.open(PageMode::kEditing, line);
  EXPECT_EQ(f.goodText, "薰衣草精油(2)");
  EXPECT_EQ(f.countText, "2");
  f.countText = "1";
  // Typing into the form must not reach the caller's line, which still holds 2 while the form
  // holds 1.
  EXPECT_EQ(line.goodCount, 2);
  EXPECT_EQ(std::get<SupplyDetailEntity>(f.save()).id, 4);
}

}  // namespace
