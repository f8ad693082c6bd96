#include <tuple>

#include "lib/credentials.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

Json title(DemoSeed& seed, qint64 id, const char* name, double salary, const char* rules,
           const char* deduct = "FIXED_DEDUCT_PER_SERVICE", const char* words = "每个服务按次数固定提成") {
  return seed.add(QStringLiteral("title"), Json{{"id", id},
                                                {"item", name},
                                                {"description", words},
                                                {"name", name},
                                                {"deduct", deduct},
                                                {"storeId", demo::kStoreId},
                                                {"salary", salary},
                                                {"accumulation", 1},
                                                {"data", rules},
                                                {"vs", "VALID"}});
}

void employee(DemoSeed& seed, qint64 id, const char* name, const char* role, const char* gender, const char* tel,
              const char* sn, const Json& title, const QString& login, qint64 accountId, int lv) {
  const bool technician = std::string(role) == "EMPLOYEE";
  seed.add(QStringLiteral("employee"),
           Json{{"id", id},
                {"item", name},
                {"cdate", seed.openedMs},
                {"storeId", demo::kStoreId},
                {"cloudId", accountId > 0 ? Json(accountId) : Json()},
                {"role", role},
                {"gender", gender},
                {"name", name},
                {"tel", tel},
                {"sn", sn},
                {"title", title},
                {"leaved", false},
                {"subscribable", technician},
                {"bindServices", technician ? "[1,2,3,4,5,6]" : "[]"},
                {"lv", lv},
                {"busy", false},
                {"turnCount", 0},
                {"login", login.isEmpty() ? Json() : Json(toStd(login))},
                {"checked", false}});
}

void account(DemoSeed& seed, const QString& login, const char* name, const char* role, qint64 employeeId) {
  const qint64 id = seed.ctx.accounts.create(login, QString::fromUtf8(name), md5Hex(demo::kPassword),
                                             demo::kServerId);
  seed.ctx.accounts.addMembership({id, demo::kStoreId, QString::fromLatin1(role), employeeId});
}

}  // namespace

// Two job titles with fixed commissions per service (技师, 高级技师), one paid by percentages per
// service (按比例技师, only 足疗 set) and two of Tallora二店, seven employees (boss,
// manager, cashier and four technicians in turn order, 刘芳 no. 01 first; every one has a
// work number, which the employee page asks of every role), the four logins
// of the demo with password 123456 and their memberships of the store, and the cashier
// role's rights (no commissions shown) and the manager role's (no data restore).
void seedEmployees(DemoSeed& seed) {
  const char* technicianRules =
      "{\"type\":\"FIXED_DEDUCT_PER_SERVICE\",\"perServiceFixedDeduct\":{ 1:30.0, 2:30.0, 3:45.0, "
      "4:60.0, 5:15.0, 6:10.0},\"perServiceFixedDeductEx\":{ 1:40.0, 2:40.0, 3:55.0, 4:70.0, 5:20.0, "
      "6:10.0},\"ratioOnRealPay\":false,\"ratioOnRealPayEx\":false,\"minorItemMin\":false,"
      "\"ratioOnRealMoney\":0,\"ladderExEnable\":false}";
  const char* seniorRules =
      "{\"type\":\"FIXED_DEDUCT_PER_SERVICE\",\"perServiceFixedDeduct\":{ 1:40.0, 2:40.0, 3:55.0, "
      "4:75.0, 5:20.0, 6:12.0},\"perServiceFixedDeductEx\":{ 1:50.0, 2:50.0, 3:65.0, 4:85.0, 5:25.0, "
      "6:12.0},\"ratioOnRealPay\":false,\"ratioOnRealPayEx\":false,\"minorItemMin\":false,"
      "\"ratioOnRealMoney\":0,\"ladderExEnable\":false}";
  const Json technician = title(seed, 1, "技师", 3000.0, technicianRules);
  const Json senior = title(seed, 2, "高级技师", 4000.0, seniorRules);
  title(seed, 3, "按比例技师", 3000.0,
        "{\"type\":\"RATIO_DEDUCT_PER_SERVICE\",\"perServiceRatioDeduct\":{ 1:10.0},\"perServiceRatioDeductEx\":{ "
        "1:12.5},\"ratioOnRealPay\":false,\"ratioOnRealPayEx\":false,\"minorItemMin\":false,\"ratioOnRealMoney\":0}",
        "RATIO_DEDUCT_PER_SERVICE", "每个服务按收入比例提成");
  // Tallora二店 has a 技师 of its own and a 足疗师 paid by a ladder of clocks, which a copy
  // of its titles brings to the demo store.
  const char* footRules =
      "{\"ladderExEnable\":false,\"allHourLadderDeduct\":{\"aggressive\":false,\"ladders\":{ 0:20.0, 30:25.0, "
      "60:30.0}},\"ratioOnRealPayEx\":false,\"ratioOnRealPay\":false,\"ratioOnRealMoney\":0,\"type\":"
      "\"LADDER_DEDUCT_FOR_HOURS\",\"minorItemMin\":false}";
  constexpr qint64 kSecondStoreId = 3;
  for (const auto& [name, salary, deduct, words, rules] :
       {std::tuple{"技师", 2800.0, "FIXED_DEDUCT_PER_SERVICE", "每个服务按次数固定提成", technicianRules},
        std::tuple{"足疗师", 2500.0, "LADDER_DEDUCT_FOR_HOURS", "所有服务按钟数阶梯提成", footRules}})
    seed.ctx.records.create(QStringLiteral("title"), kSecondStoreId, demo::kCloudId,
                            Json{{"item", name},
                                 {"description", words},
                                 {"name", name},
                                 {"deduct", deduct},
                                 {"storeId", kSecondStoreId},
                                 {"salary", salary},
                                 {"accumulation", 1},
                                 {"data", rules},
                                 {"vs", "VALID"},
                                 {"cdate", seed.openedMs}});

  employee(seed, 1, "王老板", "BOSS", "MALE", "13800138000", "100", nullptr, demo::kBossLogin, 1, 1);
  employee(seed, 2, "李店长", "MANAGER", "FEMALE", "13800138001", "101", nullptr, demo::kManagerLogin, 2, 2);
  employee(seed, 3, "张收银", "CASHIER", "FEMALE", "13800138002", "102", nullptr, demo::kCashierLogin, 3, 3);
  employee(seed, 4, "刘芳", "EMPLOYEE", "FEMALE", "13800138003", "01", senior, demo::kEmployeeLogin, 4, 4);
  employee(seed, 5, "陈静", "EMPLOYEE", "FEMALE", "13700137005", "02", technician, QString(), 0, 5);
  employee(seed, 6, "赵强", "EMPLOYEE", "MALE", "13700137006", "03", technician, QString(), 0, 6);
  employee(seed, 7, "孙丽", "EMPLOYEE", "FEMALE", "13700137007", "05", technician, QString(), 0, 7);

  account(seed, demo::kBossLogin, "王老板", "BOSS", 1);
  account(seed, demo::kManagerLogin, "李店长", "MANAGER", 2);
  account(seed, demo::kCashierLogin, "张收银", "CASHIER", 3);
  account(seed, demo::kEmployeeLogin, "刘芳", "EMPLOYEE", 4);
  // Cashiers of the demo store do not see commissions.
  seed.ctx.rights.set(demo::kStoreId, QStringLiteral("role"), QStringLiteral("CASHIER"), Json{{"c_lued", 0}});
  // Managers of the demo store do not restore deleted data.
  seed.ctx.rights.set(demo::kStoreId, QStringLiteral("role"), QStringLiteral("MANAGER"), Json{{"m_dr", 0}});

  // Three people of the phone client asked to join: two wait, one was refused.
  struct Applicant {
    const char* login;
    const char* name;
    const char* remark;
    const char* state;
    int daysAgo;
  };
  for (const Applicant& a : {Applicant{"13900139201", "吴倩", "我是新来的技师吴倩", "NOT_HANDLED", 1},
                             Applicant{"13900139202", "郑敏", "", "NOT_HANDLED", 2},
                             Applicant{"13900139203", "冯雪", "请通过", "REFUSED", 5}}) {
    const qint64 account = seed.ctx.accounts.create(QString::fromLatin1(a.login), QString::fromUtf8(a.name),
                                                    md5Hex(demo::kPassword), demo::kServerId);
    seed.add(QStringLiteral("applicant"), Json{{"storeId", demo::kStoreId},
                                               {"accountId", account},
                                               {"name", a.name},
                                               {"tel", a.login},
                                               {"gender", "FEMALE"},
                                               {"remark", a.remark},
                                               {"state", a.state},
                                               {"cdate", seed.onDay(-a.daysAgo, QTime(10, 0)).toMSecsSinceEpoch()}});
  }
  // The reference order of the turn queue: the technicians, 陈静 first.
  seed.add(QStringLiteral("refqueue"), Json{{"storeId", demo::kStoreId}, {"queue", Json::array({5, 4, 6, 7})}});
}

}  // namespace tallora::standin
