#include "core/utils/yl_calendar_to_lunar_utils.h"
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
  int lastConsumeDaysAgo;  // when the member last paid a bill
  double owCharge = 0.0;    // the recharge debt
  const char* state = "VALID";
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
                {"owCharge", m.owCharge},
                {"owConsume", m.owConsume},
                {"money", m.money},
                {"bonus", m.bonus},
                {"totalMoney", m.money},
                {"totalBonus", m.bonus},
                {"tel", m.tel},
                {"cdate", seed.openedMs + m.id * 3600 * 1000},
                {"ldate", seed.onDay(-m.lastConsumeDaysAgo, QTime(15, 0)).toMSecsSinceEpoch()},
                {"remark", ""},
                {"py", m.py},
                {"pinyin", m.pinyin},
                {"vs", m.state},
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

// Ten members with ids 1–10: 8001 and 8002 have the card password 123456, 8003 holds the
// 80 % card and has her (solar) birthday on the day the data is made, 8004 the ten-time
// foot-care card, 8005 owes 30 yuan; 林芳 (id 6) has no card number yet, 8007's card is
// reported lost, 8008 holds the points card, 8009 the monthly time card (which may be bought
// again), and 8010 owes both a bill (50 yuan) and a recharge (20 yuan). Every member has a
// last-consumption time, from today to two months ago. 蒋月 (id 9603) has her lunar birthday today.
// Needs the grades.
void seedCustomers(DemoSeed& seed) {
  const char* footLeft =
      "[{\"serviceId\":1,\"num\":80,\"shopName\":null,\"serviceName\":\"足疗\",\"vDuration\":0,"
      "\"vTime\":0,\"newPrice\":8800}]";
  const QDate today = seed.made.date();
  const Member members[] = {
      {1, "陈晓梅", "chen xiao mei", "cxm", "FEMALE", "8001", "13900139001", 2, 1000.0, 200.0, 120, 0.0, nullptr,
       true, 3, 15, 0},
      {2, "周建国", "zhou jian guo", "zjg", "MALE", "8002", "13900139002", 3, 3200.0, 500.0, 560, 0.0, nullptr, true,
       8, 2, 3},
      {3, "吴婷", "wu ting", "wt", "FEMALE", "8003", "13900139003", 4, 800.0, 0.0, 40, 0.0, nullptr, false,
       today.month(), today.day(), 12},
      {4, "郑伟", "zheng wei", "zw", "MALE", "8004", "13900139004", 5, 0.0, 0.0, 0, 0.0, footLeft, false, 5, 6, 7},
      {5, "黄丽", "huang li", "hl", "FEMALE", "8005", "13900139005", 2, 50.0, 0.0, 10, 30.0, nullptr, false, 1, 28, 1},
      {6, "林芳", "lin fang", "lf", "FEMALE", "", "13900139006", 2, 300.0, 0.0, 20, 0.0, nullptr, false, 11, 9, 20},
      {7, "何军", "he jun", "hj", "MALE", "8007", "13900139007", 3, 600.0, 100.0, 60, 0.0, nullptr, false, 6, 18, 45,
       0.0, "LOSS"},
      {8, "孙悦", "sun yue", "sy", "FEMALE", "8008", "13900139008", 6, 0.0, 0.0, 880, 0.0, nullptr, false, 9, 23, 5},
      {9, "马超", "ma chao", "mc", "MALE", "8009", "13900139009", 7, 0.0, 0.0, 0, 0.0, nullptr, false, 12, 1, 2},
      {10, "刘洋", "liu yang", "ly", "MALE", "8010", "13900139010", 2, 0.0, 0.0, 5, 50.0, nullptr, false, 4, 11, 60,
       20.0},
  };
  for (const auto& m : members) customer(seed, m);

  // 蒋月 (id 9603) keeps her birthday by the lunar calendar, and it is today's lunar date:
  // today's birthday list has her beside 吴婷.
  if (const auto lunar = Yl2LunarCalendar::toLunar(today)) {
    customer(seed, {9603, "蒋月", "jiang yue", "jy", "FEMALE", "8603", "13900139603", 2, 200.0, 0.0, 30, 0.0, nullptr,
                    false, lunar->month, lunar->day, 9});
    Json her = seed.record(QStringLiteral("customer"), 9603);
    her["lunar"] = true;
    her["cdate"] = seed.openedMs + 11 * 3600 * 1000;  // among the first members, not after today
    seed.ctx.records.replace(QStringLiteral("customer"), 9603, her);
  }
}

}  // namespace tallora::standin

namespace tallora::standin {

// 郑伟 (8004, the ten-time foot-care card) holds twelve once-card items: the foot-care times
// left of his card and items of every service, some without expiry, some running out on
// different days (one of them already expired), at different prices per time — enough to
// settle a once-card bill across several lines and see which items go first.
// Needs the members.
void seedOnceCardHolder(DemoSeed& seed) {
  struct Item {
    qint64 serviceId;
    const char* name;
    qint64 tenths;
    int expiresInDays;  // 0: no expiry
    qint64 fenPerTime;
  };
  const Item items[] = {
      {1, "足疗", 80, 0, 8800},     {1, "足疗", 50, 30, 8000},      {1, "足疗", 15, 90, 8800},
      {2, "中式推拿", 30, 0, 9800}, {2, "中式推拿", 10, 60, 9000},  {3, "泰式按摩", 25, 0, 15000},
      {4, "精油SPA", 10, 15, 20000}, {4, "精油SPA", 40, 0, 18000}, {5, "修脚", 5, 0, 5000},
      {5, "修脚", 30, 45, 4500},    {6, "拔罐", 20, 0, 2500},       {6, "拔罐", 10, -10, 2500},
  };
  Json list = Json::array();
  for (const auto& it : items)
    list.push_back(Json{{"serviceId", it.serviceId},
                        {"num", it.tenths},
                        {"shopName", nullptr},
                        {"serviceName", it.name},
                        {"vDuration", 0},
                        {"vTime", it.expiresInDays == 0
                                      ? qint64(0)
                                      : DemoSeed::ms(seed.onDay(it.expiresInDays, QTime(23, 59, 59)))},
                        {"newPrice", it.fenPerTime}});
  Json member = seed.record(QStringLiteral("customer"), 4);
  member["onceCardInfos"] = list.dump();
  seed.ctx.records.replace(QStringLiteral("customer"), 4, member);
}

}  // namespace tallora::standin

namespace tallora::standin {

// What the card searches show: today 吴婷's (member 3) card opened and member 9 created,
// 8007's lost card changed for 8107; 郑伟's (member 4) once card created yesterday and
// recharged today with ten 足疗. Needs the members and their grades.
void seedCardLogs(DemoSeed& seed) {
  auto logOf = [&](qint64 id, qint64 memberId, const char* action, QTime at) {
    const Json member = seed.record(QStringLiteral("customer"), memberId);
    return Json{{"id", id},
                {"storeId", demo::kStoreId},
                {"customerId", memberId},
                {"customer", member},
                {"customerName", member["name"]},
                {"action", action},
                {"oname", "张收银"},
                {"operatorName", "张收银"},
                {"console", "前台电脑"},
                {"remark", ""},
                {"cdate", DemoSeed::ms(seed.onDay(0, at))}};
  };
  seed.add(QStringLiteral("query"), logOf(401, 3, "OPEN", QTime(10, 20)));
  seed.add(QStringLiteral("query"), logOf(402, 9, "CREATE", QTime(11, 0)));
  Json change = logOf(403, 7, "CHANGE", QTime(15, 0));
  change["serialOld"] = "8007";
  change["serialNew"] = "8107";
  change["remark"] = "挂失后换卡";
  seed.add(QStringLiteral("query"), change);

  const Json zheng = seed.record(QStringLiteral("customer"), 4);
  auto onceLog = [&](qint64 id, const char* action, int day, qint64 fen) {
    return Json{{"id", id},
                {"storeId", demo::kStoreId},
                {"action", action},
                {"customer", zheng},
                {"gradeId", zheng["grade"]["id"]},
                {"operator", Json{{"id", 3}, {"name", "张收银"}}},
                {"console", "前台电脑"},
                {"recharge_money", fen},
                {"infos", Json::array({Json{{"serviceId", 1}, {"serviceName", "足疗"}, {"num", 100}}}).dump()},
                {"cdate", DemoSeed::ms(seed.onDay(day, QTime(9, 30)))}};
  };
  seed.add(QStringLiteral("oncecardlog"), onceLog(401, "CREATE", -1, 0));
  seed.add(QStringLiteral("oncecardlog"), onceLog(402, "RECHARGE", 0, 88000));
}

}  // namespace tallora::standin
