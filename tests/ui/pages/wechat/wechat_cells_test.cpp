// The WeChat shop's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/wechat/wechat_cells.h"

using namespace tallora;
using namespace tallora::test;

// The last case is a record without fields: a missing lowest recharge reads as 0元 and a missing
// demotion flag as 禁止. Only the negative value gets a text in place of an amount.
TEST(WechatCells, GradeTermsShowTheLowestRechargeDemotionAndBenefit) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      // A negative lowest recharge keeps the card out of the automatic change.
      {R"({"name":"次卡","minChargeMoney":-1,"allowDemotion":true,"benefit":"九折"})",
       utf8List({"会员卡类型=次卡", "最低充值金额=不参与自动变更规则", "是否支持降级=允许", "升级好处=九折"})},
      {R"({"name":"金卡","minChargeMoney":500})",
       utf8List({"会员卡类型=金卡", "最低充值金额=500元", "是否支持降级=禁止", "升级好处="})},
      {R"({})", utf8List({"会员卡类型=", "最低充值金额=0元", "是否支持降级=禁止", "升级好处="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(wechat_cells::gradeTerms(), CustomerGradeEntity::fromJson(json(k.json))), k.cells);
  }
}

TEST(WechatCells, CouponsShowAmountsStateScopeAndValidity) {
  FakeRecordContext ctx;
  // The cells look up store 3's name through the installed context; a coupon with no store reads
  // 全门店通用 instead.
  ctx.storeNames[3] = u("西门店");
  ctx.install();
  EXPECT_EQ(shownCells(wechat_cells::coupons(), WxhCouponEntity::fromJson(json("{}"))),
            utf8List({"名称=", "优惠券内容=满0元减0元", "类型=普通", "状态=未上线，发放总量不限制，已领取0张，全门店通用",
                      "使用范围=仅消费时可用", "可用时间=领取后即时生效", "创建时间=", "备注="}));
  // 999990 is the last quantity shown as a number; from 999991, as with no total at all, the text
  // is 不限制. A start of 0 is a real time, the epoch at UTC+8, and not a missing one, yet days take
  // precedence over it. For recharge, 1 means recharges only, while 2 and the unknown 7 both read
  // as both uses.
  struct Case {
    const char* json;
    const char* title;
    const char* text;
  } cases[] = {
      {R"({"total":999990})", "状态", "未上线，发放总量999990张，已领取0张，全门店通用"},
      {R"({"total":999991,"online":true,"count":4,"storeId":3})", "状态", "已上线，发放总量不限制，已领取4张，西门店可用"},
      {R"({"start":0})", "可用时间", "1970-01-01 08:00:00至期间可用"},
      {R"({"days":7,"start":0})", "可用时间", "领取后7天内有效"},
      {R"({"satisfy":100,"money":10.5})", "优惠券内容", "满100元减10.5元"},
      {R"({"recharge":1})", "使用范围", "仅充值时可用"},
      {R"({"recharge":2})", "使用范围", "消费和充值时可用"},
      {R"({"recharge":7})", "使用范围", "消费和充值时可用"},
      {R"({"cdate":0,"name":"新客券","remark":"限周末"})", "创建时间", "1970-01-01 08:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cellUnder(wechat_cells::coupons(), WxhCouponEntity::fromJson(json(c.json)), u(c.title)), u(c.text)) << c.json;
}

TEST(WechatCells, CommentsShowTheirWriterStarsAndAPhoneAsTheRightsAllow) {
  FakeRecordContext ctx;
  ctx.install();
  const auto c = WxhStoreCommentEntity::fromJson(
      json(R"({"customerName":"张三","customerTel":"13800138000","prize":81,"comment":"好","hide":true,"cdate":0})"));
  // The prize counts 20 to a star, rounded up: 81 / 20 = 4.05 gives 5 stars, and 20 gives 1. A
  // comment without cdate, as below, shows the epoch, where a coupon without one shows an empty
  // cell.
  EXPECT_EQ(shownCells(wechat_cells::comments(), c),
            utf8List({"用户=张三", "电话=138****8000", "星级=5星", "评论内容=好", "公开状态=隐藏", "评论时间=1970-01-01 08:00:00"}));
  // The right is added after the first look at the same record, so the stars in the phone number
  // are made when the cell is drawn and the record keeps the full number.
  ctx.rights.insert(u("c_tel"));
  EXPECT_EQ(cellUnder(wechat_cells::comments(), c, u("电话")), u("13800138000"));
  // A WeChat user without a member's name, no phone, a public comment.
  EXPECT_EQ(shownCells(wechat_cells::comments(), WxhStoreCommentEntity::fromJson(json(R"({"zbName":"小王","prize":20})"))),
            utf8List({"用户=小王", "电话=", "星级=1星", "评论内容=", "公开状态=公开", "评论时间=1970-01-01 08:00:00"}));
}

// An empty keyword and a missing one both show 万能回复, so such a reply never appears with a blank
// keyword cell.
TEST(WechatCells, AutoRepliesShowTheirKeywordOrTheUniversalOne) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      {R"({"keyWord":"价格","content":"见菜单"})", utf8List({"关键词=价格", "微信回复内容=见菜单"})},
      {R"({"keyWord":"","content":"您好"})", utf8List({"关键词=万能回复", "微信回复内容=您好"})},
      {R"({})", utf8List({"关键词=万能回复", "微信回复内容="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(wechat_cells::autoReplies(), WxReplyEntity::fromJson(json(k.json))), k.cells);
  }
}

TEST(WechatCells, ChargeActivitiesShowWhatTheyGiveForWhichCardsAndHowLong) {
  FakeRecordContext ctx;
  // Card type ids arrive as text such as "[3]" and are turned into names through this context. In
  // the second case the missing amounts leave their cells empty, unlike a coupon's, which read 0元,
  // and a missing term reads 不延期.
  ctx.gradeNames[3] = u("金卡");
  ctx.install();
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      // 2023-11-15 06:13:20 in Shanghai.
      {R"({"name":"充值300送30","chargeValue":300,"addValue":30.5,"allGrade":true,"termType":"MONTH","term":6,
           "remark":"春节","cdate":1700000000000})",
       utf8List({"名称=充值300送30", "充值金额=300元", "赠送金额=30.5元", "可用会员卡类型=通用", "充值后有效期=延期半年",
                 "备注=春节", "创建时间=2023-11-15 06:13:20"})},
      {R"({"gradeIds":"[3]"})",
       utf8List({"名称=", "充值金额=", "赠送金额=", "可用会员卡类型=金卡", "充值后有效期=不延期", "备注=", "创建时间="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(wechat_cells::chargeActivities(), WxhActivityEntity::fromJson(json(k.json))), k.cells);
  }
}
