// A coupon's form without its widgets: each refusal of a save in its turn, and what a save
// posts for each kind and time limit.

#include <gtest/gtest.h>

#include <functional>

#include "ui/pages/wechat/wechat_coupon_form.h"

using namespace tallora;
using namespace tallora::wechat_coupon;

namespace {

// check() is handed the time, so the date cases can sit one millisecond either side of it without
// depending on the clock.
const qint64 kCouponNow = 1'700'000'000'000;

// 满100减10, fifty of them, seven days after receiving: saved as it is.
CouponForm couponFormTaken() {
  CouponForm f;
  f.name = QStringLiteral("满100减10");
  f.satisfy = QStringLiteral("100");
  f.money = QStringLiteral("10");
  f.total = QStringLiteral("50");
  f.days = QStringLiteral("7");
  return f;
}

}  // namespace

TEST(WechatCouponForm, EachRefusalInItsTurn) {
  // Each change is applied to a fresh copy of the accepted form, so the refusal comes from that
  // change alone.
  const struct {
    const char* what;
    std::function<void(CouponForm&)> change;
    const char* refused;  // none: saved
  } cases[] = {
      {"as typed", [](CouponForm&) {}, nullptr},
      {"a blank name", [](CouponForm& f) { f.name = QStringLiteral("  "); }, "优惠券名称不能为空"},
      {"no threshold", [](CouponForm& f) { f.satisfy.clear(); }, "满额不能为空"},
      {"no amount off", [](CouponForm& f) { f.money.clear(); }, "减额不能为空"},
      {"a zero threshold", [](CouponForm& f) { f.satisfy = QStringLiteral("0"); }, "满额必须大于0"},
      {"an amount below zero", [](CouponForm& f) { f.money = QStringLiteral("-1"); }, "减额必须大于等于0"},
      {"more off than the threshold", [](CouponForm& f) { f.money = QStringLiteral("100.01"); }, "减额不能大于满额"},
      {"an invitation names the invited guest's amounts",
       [](CouponForm& f) {
         // 120 off a threshold of 100; for this kind money and satisfy are the invited guest's
         // amounts, and the message says so.
         f.type = CouponType::Share;
         f.money = QStringLiteral("120");
       },
       "受邀人减额不能大于受邀人满额"},
      {"an edit checks the inviter's amounts",
       [](CouponForm& f) {
         // By the message, the two invitee fields hold the inviter's amounts. They are checked on
         // an edit even though the kind is not changed to Share.
         f.adding = false;
         f.inviteeMoney = QStringLiteral("9");
         f.inviteeSatisfy = QStringLiteral("8");
       },
       "邀请人减额不能大于邀请人满额"},
      {"an add has no inviter's amounts",
       [](CouponForm& f) {
         // The same 9 over 8 passes on an add, which does not post these amounts.
         f.inviteeMoney = QStringLiteral("9");
         f.inviteeSatisfy = QStringLiteral("8");
       },
       nullptr},
      {"none to issue", [](CouponForm& f) { f.total = QStringLiteral("0"); }, "发放数量必须大于0"},
      {"a fixed kind keeps its quantity",
       [](CouponForm& f) {
         f.type = CouponType::Comment;
         f.total.clear();
       },
       nullptr},
      {"no days", [](CouponForm& f) { f.days = QStringLiteral("0"); }, "有效天数必须大于0"},
      {"dates from the past",
       [](CouponForm& f) {
         f.time = CouponTime::betweenDates;
         // One millisecond before now is refused; a start exactly at now passes, as the next two
         // cases show.
         f.startDate = kCouponNow - 1;
         f.endDate = kCouponNow + 1;
       },
       "开始时间不能小于当前时间"},
      {"an end at the start",
       [](CouponForm& f) {
         f.time = CouponTime::betweenDates;
         f.startDate = kCouponNow;
         f.endDate = kCouponNow;
       },
       "结束时间必须大于开始时间"},
      {"dates need no days",
       [](CouponForm& f) {
         f.time = CouponTime::betweenDates;
         f.startDate = kCouponNow;
         f.endDate = kCouponNow + 1;
         // Between dates the number of days is not looked at, so it may be empty.
         f.days.clear();
       },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CouponForm f = couponFormTaken();
    c.change(f);
    EXPECT_EQ(check(f, kCouponNow).value_or(QString()), QString::fromUtf8(c.refused ? c.refused : ""));
  }
}

TEST(WechatCouponForm, WhatASavePosts) {
  CouponForm f = couponFormTaken();
  // Values that this add must hold back: a window that is switched off, a flag for another kind
  // and an amount for another kind. They stay in the form, and the later steps bring them out.
  f.limitTime = false;
  f.useStartTime = 1320;
  f.fullStar = true;
  f.chargeMoney = QStringLiteral("500");
  Json j = form(f);
  EXPECT_EQ(j["name"], "满100减10");
  EXPECT_EQ(j["allStore"], true);
  EXPECT_EQ(j["total"], 50);
  EXPECT_EQ(j["days"], 7);
  // The limit not in use is posted as null with its key in place: start for a coupon counted in
  // days, days for one between dates.
  EXPECT_TRUE(j["start"].is_null());
  EXPECT_EQ(j["useStartTime"], 0);  // the window only when switched on
  EXPECT_EQ(j["fullStar"], false);  // a comment coupon's only
  EXPECT_TRUE(j["chargeMoney"].is_null());
  EXPECT_FALSE(j.contains("id"));
  EXPECT_FALSE(j.contains("inviteeMoney"));

  f.adding = false;
  f.id = 12;
  f.type = CouponType::Comment;  // fixed: the quantity it was loaded with
  // The typed total is still 50; a fixed kind ignores it and posts the loaded number instead.
  f.loadedTotal = 999991;
  f.storeId = 3;
  f.time = CouponTime::betweenDates;
  f.startDate = kCouponNow;
  f.endDate = kCouponNow + 1;
  f.limitTime = true;
  f.inviteeMoney = QStringLiteral("8");
  j = form(f);
  EXPECT_EQ(j["id"], 12);
  EXPECT_EQ(j["total"], 999991);
  EXPECT_EQ(j["allStore"], false);
  EXPECT_TRUE(j["days"].is_null());
  EXPECT_EQ(j["start"], kCouponNow);
  EXPECT_EQ(j["end"], kCouponNow + 1);
  EXPECT_EQ(j["useStartTime"], 1320);
  EXPECT_EQ(j["fullStar"], true);
  EXPECT_EQ(j["inviteeMoney"], 8.0);
  EXPECT_EQ(j["type"], "Comment");

  // Changing the kind alone releases the 500 typed at the beginning.
  f.type = CouponType::ChargeActivity;
  EXPECT_EQ(form(f)["chargeMoney"], 500.0);
}
