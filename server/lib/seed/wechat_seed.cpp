#include "lib/context.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// The shop's coupons: a plain one on line for every store, a recharge gift off line, and
// the review coupon the servers make (unlimited, its quantity 0); two charge activities, one
// for every card type, one for 金卡 (grade 3) that extends the card by a year.
void seedWechatShopOffers(DemoSeed& seed) {
  const qint64 day = 24LL * 3600 * 1000;
  const auto coupon = [&](qint64 id, const char* name, const char* type, bool online, qint64 total, double satisfy,
                          double money) {
    return Json{{"id", id},          {"bossId", demo::kCloudId}, {"storeId", 0},       {"name", name},
                {"type", type},      {"total", total},           {"count", 0},         {"satisfy", satisfy},
                {"money", money},    {"online", online},         {"wxPayOnly", false}, {"days", 30},
                {"remark", ""},      {"autoGet", true},          {"cdate", seed.openedMs + day},
                {"invitee_money", 0}, {"invitee_satisfy", 0},    {"useStartTime", 0},  {"useEndTime", 0},
                {"recharge", 0},     {"fullStar", false}};
  };
  seed.add(QStringLiteral("wxhcoupon"), coupon(9950, "满100减10", "Common", true, 200, 100.0, 10.0));
  Json gift = coupon(9951, "充值赠券", "ChargeActivity", false, 100, 200.0, 30.0);
  gift["chargeMoney"] = 500.0;
  seed.add(QStringLiteral("wxhcoupon"), gift);
  seed.add(QStringLiteral("wxhcoupon"), coupon(9952, "评价有礼", "Comment", false, 0, 50.0, 5.0));
  seed.add(QStringLiteral("wxhactivity"), Json{{"id", 9960}, {"bossId", demo::kCloudId}, {"name", "充值300送50"},
                                               {"chargeValue", 300.0}, {"addValue", 50.0}, {"remark", ""},
                                               {"gradeIds", "[]"}, {"allGrade", true}, {"termType", "NONE"},
                                               {"term", 0}, {"vs", "VALID"}, {"cdate", seed.openedMs + day}});
  seed.add(QStringLiteral("wxhactivity"), Json{{"id", 9961}, {"bossId", demo::kCloudId}, {"name", "金卡充值2000送400"},
                                               {"chargeValue", 2000.0}, {"addValue", 400.0}, {"remark", "金卡专享"},
                                               {"gradeIds", "[3]"}, {"allGrade", false}, {"termType", "MONTH"},
                                               {"term", 12}, {"vs", "VALID"}, {"cdate", seed.openedMs + day}});
}

// Comments of today and yesterday: a five-star one, a hidden two-star one, and a
// four-star one whose writer left no name (the shop shows her nickname).
void seedWechatShopComments(DemoSeed& seed) {
  const auto comment = [&](qint64 id, int days, qint64 prize, const char* text, bool hide, const char* name) {
    Json c{{"id", id},       {"storeId", demo::kStoreId}, {"orderId", 0},   {"prize", prize},
           {"cdate", DemoSeed::ms(seed.onDay(days, QTime(11, 20)))}, {"comment", text},
           {"anonymous", false}, {"hide", hide}, {"zbName", "微信用户"}, {"customerTel", "13800001234"}};
    if (name) c["customerName"] = name;
    seed.add(QStringLiteral("wxhreply"), std::move(c));
  };
  comment(9970, 0, 100, "技师手法很好，环境干净", false, "张三");
  comment(9971, 0, 40, "等了很久", true, "李四");
  comment(9972, -1, 80, "不错，下次还来", false, nullptr);
}

// The account's menu as the editor saves it: a booking button, and a member container with
// two pages of the member edition's shop.
QString wechatSeedMenu() {
  const auto button = [](const char* name, const char* pType, const char* page) {
    return Json{{"appid", nullptr}, {"name", name}, {"p_type", pType}, {"pagepath", nullptr}, {"type", "view"},
                {"url", std::string("http://wx.tallora.demo/") + page}, {"sub_button", nullptr}};
  };
  Json member{{"appid", nullptr}, {"name", "会员中心"}, {"p_type", nullptr}, {"pagepath", nullptr}, {"type", nullptr},
              {"url", nullptr},
              {"sub_button", Json::array({button("我的会员卡", "newcustomerinfo", "customer"),
                                          button("店铺介绍", "storeinfo", "store")})}};
  const Json menu{{"menu", {{"button", Json::array({button("在线预约", "newreservation2", "reservation"), member})}}}};
  return QString::fromStdString(menu.dump());
}

// The coupon page, removed from the menu once and offered again by the editor.
QString wechatSeedRecycledMenu() {
  const Json coupon{{"appid", nullptr}, {"name", "我的优惠券"}, {"p_type", "usercoupon"}, {"pagepath", nullptr},
                    {"type", "view"}, {"url", "http://wx.tallora.demo/coupon"}, {"sub_button", nullptr}};
  return QString::fromStdString(Json::array({coupon}).dump());
}

}  // namespace

// The chain's WeChat official account: followers may become members, with a welcome text.
// Its keys and secrets stay with the maker's servers and are not part of the record.
void seedWechat(DemoSeed& seed) {
  seed.add(internal_module::kWxAccount, Json{{"vs", true},
                                             {"cloudId", demo::kCloudId},
                                             {"wxid", "gh_tallora_demo"},
                                             {"wxTitle", "Tallora演示店"},
                                             {"wxDesc", "预约、充值、查余额，一站搞定"},
                                             {"welcome", "欢迎关注Tallora演示店！回复“预约”即可在线预约。"},
                                             {"member", true},
                                             {"showService", false},
                                             {"menu", toStd(wechatSeedMenu())},
                                             {"extraInfos", toStd(wechatSeedRecycledMenu())},
                                             {"cdate", seed.openedMs}});
  // Two automatic replies: one for a keyword, and the universal one.
  seed.ctx.records.create(QStringLiteral("wxreply"), 0, demo::kCloudId,
                          Json{{"id", 9400}, {"vs", true}, {"cloudId", demo::kCloudId}, {"keyWord", "预约"},
                               {"content", "点击菜单“在线预约”即可预约技师。"}});
  seed.ctx.records.create(QStringLiteral("wxreply"), 0, demo::kCloudId,
                          Json{{"id", 9401}, {"vs", true}, {"cloudId", demo::kCloudId}, {"keyWord", ""},
                               {"content", "您好，客服稍后回复您。"}});
  seedWechatShopOffers(seed);
  seedWechatShopComments(seed);
  seed.ctx.records.create(QStringLiteral("wxhagreement"), 0, demo::kCloudId,
                          Json{{"id", 9990}, {"title", "会员充值协议"},
                               {"content", "充值金额仅限本连锁门店消费使用，不可提现。"}, {"always", false},
                               {"type", "Recharge"}, {"cloudId", demo::kCloudId},
                               {"cdate", toStd(DemoSeed::text(seed.onDay(-20, QTime(10, 0))))}});
  seed.add(QStringLiteral("mpwheel"),
           Json{{"id", 9995}, {"bossId", demo::kCloudId}, {"createDate", seed.openedMs},
                {"urls", R"(["http://127.0.0.1/attachment/wheel_1.png","http://127.0.0.1/attachment/wheel_2.png"])"}});
  // The remark choices of the second store, for the copy.
  seed.ctx.options.set(OptionStore::Scope::Store, kSecondStoreId,
                       {QStringLiteral("account_wxh_remark_setting"), QStringLiteral(R"(["请安排女技师","需要安静"])")});
}

}  // namespace tallora::standin
