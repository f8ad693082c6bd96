#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

void grade(DemoSeed& seed, qint64 id, const char* name, const char* cardType, int readonly, double fee,
           int discountRate, const char* onceCardInfos) {
  seed.add(QStringLiteral("grade"),
           Json{{"item", name},
                {"description", name},
                {"id", id},
                {"name", name},
                {"remark", ""},
                {"readonly", readonly},
                {"cardType", cardType},
                {"termType", "FOREVER"},
                {"term", 0},
                {"rechargeable", readonly ? 0 : 1},
                {"pointable", readonly ? 0 : 1},
                {"fee", fee},
                {"onceCardCommission", 0},
                {"onceCardInfos", onceCardInfos ? Json(onceCardInfos) : Json()},
                {"minChargeMoney", -1.0},
                {"allowDemotion", false},
                {"onceCardRepeatBuy", true},
                {"discountRate", discountRate},
                {"oncePerDay", 0}});
}

void price(DemoSeed& seed, const QString& module, qint64 gradeId, qint64 pid, double price) {
  seed.add(module, Json{{"gradeId", gradeId}, {"pid", pid}, {"price", price},
                        {"points", static_cast<qint64>(price / 10)}});
}

}  // namespace

// Seven card grades (ids 1–7: 散客 the built-in walk-in grade, 普通会员卡, 金卡, 八折卡 at 80 %,
// 足疗十次卡 a ten-time foot-care card for 880, 积分卡 a points card with a fee of 50, 月卡 a monthly time card
// for 300 that may be bought again), and the prices of the six services and the
// three goods at 散客, 普通会员卡 and 金卡.
void seedGrades(DemoSeed& seed) {
  const char* footCard =
      "[{\"serviceId\":1,\"num\":100,\"shopName\":null,\"serviceName\":\"足疗\",\"vDuration\":0,"
      "\"vTime\":0,\"newPrice\":8800}]";
  grade(seed, 1, "散客", "NORMAL", 1, 0.0, 100, nullptr);
  grade(seed, 2, "普通会员卡", "NORMAL", 0, 0.0, 100, nullptr);
  grade(seed, 3, "金卡", "NORMAL", 0, 0.0, 100, nullptr);
  grade(seed, 4, "八折卡", "DISCOUNT_CARD", 0, 0.0, 80, nullptr);
  grade(seed, 5, "足疗十次卡", "ONCE_CARD", 0, 880.0, 100, footCard);
  grade(seed, 6, "积分卡", "POINTS", 0, 50.0, 100, nullptr);
  grade(seed, 7, "月卡", "TIME_CARD", 0, 300.0, 100, nullptr);
  // 金卡 came with the chain (a source type of 0): it may not be deleted.
  Json chainGrade = seed.record(QStringLiteral("grade"), 3);
  chainGrade["sourceType"] = 0;
  // A member recharging 1000 or more in the WeChat shop moves up to it.
  chainGrade["minChargeMoney"] = 1000.0;
  chainGrade["benefit"] = "享受金卡价";
  seed.ctx.records.replace(QStringLiteral("grade"), 3, chainGrade);
  // The monthly card covers 足疗 (checkout prices it at 0 for its holder).
  Json monthly = seed.record(QStringLiteral("grade"), 7);
  monthly["timeCardServices"] = "1";
  seed.ctx.records.replace(QStringLiteral("grade"), 7, monthly);

  const double walkIn[] = {128, 138, 198, 268, 68, 38};
  const double member[] = {108, 118, 168, 228, 58, 30};
  const double gold[] = {98, 108, 158, 208, 50, 28};
  for (int s = 0; s < 6; ++s) {
    price(seed, internal_module::kServicePrices, 1, s + 1, walkIn[s]);
    price(seed, internal_module::kServicePrices, 2, s + 1, member[s]);
    price(seed, internal_module::kServicePrices, 3, s + 1, gold[s]);
  }
  const double goodWalkIn[] = {5, 98, 30};
  const double goodMember[] = {5, 88, 25};
  for (int g = 0; g < 3; ++g) {
    price(seed, internal_module::kGoodPrices, 1, g + 1, goodWalkIn[g]);
    price(seed, internal_module::kGoodPrices, 2, g + 1, goodMember[g]);
    price(seed, internal_module::kGoodPrices, 3, g + 1, goodMember[g]);
  }
}

}  // namespace tallora::standin
