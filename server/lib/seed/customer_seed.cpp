#include "lib/credentials.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

struct Member {
  qint64 id;
  const char* name;
  const char* pinyin;
  const char* py;
  const char* gender;
  const char* serial;  // the card number
  const char* tel;
  qint64 gradeId;
  double money;
  double bonus;
  qint64 points;
  double owConsume;  // what the member owes
  const char* onceCardInfos;
  bool withPassword;
  int month;  // birthday
  int day;
};

void customer(DemoSeed& seed, const Member& m) {
  seed.add(QStringLiteral("customer"),
           Json{{"id", m.id},
                {"bossId", demo::kCloudId},
                {"storeId", demo::kStoreId},
                {"gender", m.gender},
                {"name", m.name},
                {"serial", m.serial},
                {"passwd", m.withPassword ? Json(toStd(md5Hex(demo::kPassword))) : Json()},
                {"owCharge", 0.0},
                {"owConsume", m.owConsume},
                {"money", m.money},
                {"bonus", m.bonus},
                {"totalMoney", m.money},
                {"totalBonus", m.bonus},
                {"tel", m.tel},
                {"cdate", seed.openedMs + m.id * 3600 * 1000},
                {"remark", ""},
                {"py", m.py},
                {"pinyin", m.pinyin},
                {"vs", "VALID"},
                {"points", m.points},
                {"vdate", 0},
                {"smsPolicy", 1},
                {"month", m.month},
                {"day", m.day},
                {"lunar", false},
                {"wx", false},
                {"source", 0},
                {"onceCardInfos", m.onceCardInfos ? Json(m.onceCardInfos) : Json()},
                {"shopName", toStd(demo::kStoreName)},
                {"grade", seed.record(QStringLiteral("grade"), m.gradeId)},
                {"transOutLogId", 0},
                {"transInLogId", 0}});
}

}  // namespace

// Five members with cards 8001 to 8005 (ids 1–5): 8001 and 8002 have the card password
// 123456, 8003 holds the 80 % card and has her (solar) birthday on the day the data is made,
// 8004 the ten-time foot-care card, and 8005 owes 30 yuan.
// Needs the grades.
void seedCustomers(DemoSeed& seed) {
  const char* footLeft =
      "[{\"serviceId\":1,\"num\":80,\"shopName\":null,\"serviceName\":\"足疗\",\"vDuration\":0,"
      "\"vTime\":0,\"newPrice\":8800}]";
  const QDate today = seed.made.date();
  const Member members[] = {
      {1, "陈晓梅", "chen xiao mei", "cxm", "FEMALE", "8001", "13900139001", 2, 1000.0, 200.0, 120, 0.0, nullptr,
       true, 3, 15},
      {2, "周建国", "zhou jian guo", "zjg", "MALE", "8002", "13900139002", 3, 3200.0, 500.0, 560, 0.0, nullptr, true,
       8, 2},
      {3, "吴婷", "wu ting", "wt", "FEMALE", "8003", "13900139003", 4, 800.0, 0.0, 40, 0.0, nullptr, false,
       today.month(), today.day()},
      {4, "郑伟", "zheng wei", "zw", "MALE", "8004", "13900139004", 5, 0.0, 0.0, 0, 0.0, footLeft, false, 5, 6},
      {5, "黄丽", "huang li", "hl", "FEMALE", "8005", "13900139005", 2, 50.0, 0.0, 10, 30.0, nullptr, false, 1, 28},
  };
  for (const auto& m : members) customer(seed, m);
}

}  // namespace tallora::standin
