// A reservation's log page and the order information of a prepaid one.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_list_item.h"
#include "ui/pages/reservation/reservation_record_pages.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

// Compares the four rows for three payments: a WX payment with principal and bonus, a card paid by
// services, and a record with nothing filled in.
TEST(ReservationPayInfo, RowsNameTheAmountCouponAndKind) {
  ReservationEntity wx;
  wx.payType = WxhPayType::WX;
  // The parts add up to the amount: 80 principal and 20.5 bonus make 100.5.
  wx.payMoney = Money::fromYuan(100.5);
  wx.realMoney = Money::fromYuan(80);
  wx.bonusMoney = Money::fromYuan(20.5);
  ReservationEntity once;
  once.onceCard = true;
  ReservationDataEntity a, b;
  a.sname = u("足疗");
  a.count = 1;
  b.sname = u("推拿");
  b.count = 2;
  once.data = {a, b};
  once.useCoupon = u("满100减10");
  ReservationEntity bare;  // prepaid without a payment kind
  struct Case {
    ReservationEntity r;
    QString amount, coupon, kind;
  };
  // The card's amount row lists services instead of money; its expected text calls the same
  // function as the code, so only the prefix is really tested. Without a payment type the kind
  // starts with a bare comma, followed by zero amounts.
  for (const Case& c : {Case{wx, u("100.5元"), u("未使用优惠券"), u("微信支付，其中本金80元，赠金20.5元")},
                        Case{once, u("核销服务：") + once.findReservaServiceData(), u("满100减10"), u("次卡余额支付")},
                        Case{bare, u("0元"), u("未使用优惠券"), u("，其中本金0元，赠金0元")}}) {
    const auto rows = reservation::payInfoRows(c.r);
    // Ends the test on a wrong count, because the four indexed reads below would run past a
    // shorter list.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], qMakePair(u("支付金额"), c.amount));
    EXPECT_EQ(rows[1], qMakePair(u("优惠券使用信息"), c.coupon));
    EXPECT_EQ(rows[2], qMakePair(u("支付方式"), c.kind));
    EXPECT_EQ(rows[3].first, u("其他"));
  }
  // Checks the separator between the two services directly, since the comparison above would
  // accept whatever the function returned.
  EXPECT_TRUE(once.findReservaServiceData().contains(u("；")));
}

namespace {
class ReservationLog : public PageTest {};
}  // namespace

TEST_F(ReservationLog, AsksByIdAndPageOnlyAndShowsEachLineWithItsTime) {
  signIn(RoleEnum::CASHIER);
  server.on("api/reservation/queryloglist.do",
            Reply::json(rowsAnswer(Json::array({Json{{"id", 1}, {"rid", 5}, {"item", "创建预约"}, {"note", "王老板：已确认，足疗"},
                                                     {"cdate", at(2024, 5, 1, 9, 30, 5)}}}))));
  // The rid given here is sent to the server as the field id.
  auto* page = push(new ReservationRecordMainPage({.rid = 5}));
  ASSERT_TRUE(waitFor([&] { return page->findChild<BaseListItem*>() != nullptr; }));
  const RecordedRequest r = server.requestsTo("api/reservation/queryloglist.do").first();
  EXPECT_EQ(r.fieldNames().mid(0, 2), (QStringList{"id", "page"}));
  EXPECT_FALSE(r.fieldNames().contains("criteria"));
  EXPECT_FALSE(r.fieldNames().contains("order"));
  EXPECT_EQ(r.field("id"), "5");
  EXPECT_EQ(page->getMenuTitle(), QString());
  auto* row = page->findChild<BaseListItem*>();
  EXPECT_EQ(row->title(), u("创建预约"));
  // The page joins the note and the formatted time with a Chinese comma into one description.
  EXPECT_EQ(row->description(), u("王老板：已确认，足疗，2024-05-01 09:30:05"));
}
