#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// What the recharge and renewal records and their commissions show, eight days back (out of
// the reports' days and week that other checks count): 陈晓梅 (member 1)
// recharged 500 with 50 given, 周建国 (member 2) 1000 of which 200 owed, 郑伟's (member 4)
// once card bought again, 马超 (member 9) renewed his month card; 陈静 (employee 5) earns
// a recharge commission on 陈晓梅's and 赵静, of Tallora二店, one on 周建国's. Ids 9201–9299.
void seedRechargeRecords(DemoSeed& seed) {
  auto logOf = [&](qint64 id, qint64 memberId, const char* action, QTime at) {
    const Json member = seed.record(QStringLiteral("customer"), memberId);
    return Json{{"id", id},
                {"storeId", demo::kStoreId},
                {"customerId", memberId},
                {"customer", member},
                {"customerName", member["name"]},
                {"action", action},
                {"type", "CHARGE"},
                {"oname", "张收银"},
                {"operatorName", "张收银"},
                {"console", "前台电脑"},
                {"paymentId", -1},
                {"paymentName", "现金"},
                {"fee7", 0},
                {"cdate", DemoSeed::ms(seed.onDay(-8, at))}};
  };
  Json chen = logOf(9201, 1, "RECHARGE", QTime(11, 30));
  chen.update(Json{{"fee1", 500.0}, {"fee2", 500.0}, {"fee3", 1200.0}, {"fee4", 50.0}, {"fee5", 0.0},
                   {"remark", "生日充值"}});
  seed.add(QStringLiteral("query"), chen);
  Json zhou = logOf(9202, 2, "RECHARGE", QTime(13, 10));
  zhou.update(Json{{"fee1", 1000.0}, {"fee2", 800.0}, {"fee3", 3700.0}, {"fee4", 100.0}, {"fee5", 200.0},
                   {"paymentId", -5}, {"paymentName", "微信"}, {"remark", ""}});
  seed.add(QStringLiteral("query"), zhou);
  Json zheng = logOf(9203, 4, "RECHARGE", QTime(14, 0));
  zheng.update(Json{{"type", "ONCE_CARD"}, {"fee1", 880.0}, {"fee2", 880.0}, {"fee4", 0.0}, {"fee5", 0.0},
                    {"fee8", "足疗10次"}, {"wxhDiaplayName", "足疗十次卡"}, {"remark", nullptr}});
  seed.add(QStringLiteral("query"), zheng);
  Json ma = logOf(9204, 9, "RENEW", QTime(15, 20));
  ma.update(Json{{"fee1", 300.0}, {"fee2", 300.0}, {"remark", "续一个月"}});
  seed.add(QStringLiteral("query"), ma);

  auto commission = [&](qint64 id, const Json& log, const Json& refer, double money, const char* shop) {
    return Json{{"id", id},          {"storeId", demo::kStoreId}, {"money", money},     {"type", "CHARGE"},
                {"cdate", log["cdate"]}, {"shopName", shop},       {"secure", log},      {"secureId", log["id"]},
                {"refer", refer},    {"referId", refer["id"]},     {"console", "前台电脑"}};
  };
  const Json chenJing = seed.record(QStringLiteral("employee"), 5);
  seed.add(QStringLiteral("commission"), commission(9201, chen, chenJing, 25.0, "演示店"));
  // An employee of the chain's other store, working here today.
  const Json zhao{{"id", 9281}, {"refId", 9282}, {"name", "赵静"}, {"item", "赵静"}, {"role", "EMPLOYEE"}};
  seed.add(QStringLiteral("commission"), commission(9202, zhou, zhao, 40.0, "Tallora二店"));
}

}  // namespace tallora::standin
