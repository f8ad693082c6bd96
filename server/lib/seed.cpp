#include "lib/seed.h"

#include <QDateTime>

#include "lib/context.h"
#include "lib/credentials.h"

namespace tallora::standin {

namespace {

using demo::kCloudId;
using demo::kStoreId;

struct Seeder {
  StandinContext& ctx;
  qint64 created = QDateTime::currentMSecsSinceEpoch() - 30LL * 24 * 3600 * 1000;

  Json add(const QString& module, Json record) {
    return ctx.records.create(module, kStoreId, kCloudId, std::move(record));
  }

  Json store() {
    return add(QStringLiteral("store"),
               Json{{"item", toStd(demo::kStoreName)},
                    {"description", "电话：021-55550000，上海市徐汇区漕溪北路88号"},
                    {"id", kStoreId},
                    {"cloudId", kCloudId},
                    {"top", false},
                    {"ownerId", 1},
                    {"shopName", toStd(demo::kStoreName)},
                    {"tel", "021-55550000"},
                    {"tel2", ""},
                    {"location", "上海市徐汇区"},
                    {"address", "漕溪北路88号"},
                    {"remark", "足疗、推拿、SPA，欢迎光临"},
                    {"cdate", created},
                    {"sdate", 1},
                    {"aliasId", 0},
                    {"attendanceEnabled", false},
                    {"pricePolicy", "NORMAL"},
                    {"price", 150.0},
                    {"yuyueStart", "09:00"},
                    {"yuyueEnd", "凌晨02:00"},
                    {"py", "tallorayss"},
                    {"isChoosed", false}});
  }

  void finance() {
    add(internal_module::kFinance,
        Json{{"id", 1}, {"sms", 100}, {"bv", 0}, {"miniProgram", 0}, {"newWxh", 0},
             {"closeWxh", false}, {"clearData", false}});
  }

  Json title(qint64 id, const char* name, double salary, const char* rules) {
    return add(QStringLiteral("title"),
               Json{{"id", id}, {"item", name}, {"description", "每个服务按次数固定提成"},
                    {"name", name}, {"deduct", "FIXED_DEDUCT_PER_SERVICE"}, {"storeId", kStoreId},
                    {"salary", salary}, {"accumulation", 1}, {"data", rules}, {"vs", "VALID"}});
  }

  void employee(qint64 id, const char* name, const char* role, const char* gender, const char* tel,
                const char* sn, const Json& title, const QString& login, qint64 accountId, int lv) {
    add(QStringLiteral("employee"),
        Json{{"id", id},
             {"item", name},
             {"cdate", created},
             {"storeId", kStoreId},
             {"cloudId", accountId > 0 ? Json(accountId) : Json()},
             {"role", role},
             {"gender", gender},
             {"name", name},
             {"tel", tel},
             {"sn", sn},
             {"title", title},
             {"leaved", false},
             {"subscribable", std::string(role) == "EMPLOYEE"},
             {"bindServices", std::string(role) == "EMPLOYEE" ? "[1,2,3,4,5,6]" : "[]"},
             {"lv", lv},
             {"busy", false},
             {"turnCount", 0},
             {"login", login.isEmpty() ? Json() : Json(toStd(login))},
             {"checked", false}});
  }

  void account(const QString& login, const char* name, const char* role, qint64 employeeId) {
    const qint64 id = ctx.accounts.create(login, QString::fromUtf8(name), md5Hex(demo::kPassword),
                                          demo::kServerId);
    ctx.accounts.addMembership({id, kStoreId, QString::fromLatin1(role), employeeId});
  }

  Json grade(qint64 id, const char* name, const char* cardType, int readonly, double fee,
             int discountRate, const char* onceCardInfos) {
    return add(QStringLiteral("grade"),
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

  void service(qint64 id, const char* name, const char* pinyin, const char* py, double hours,
               int duration, int flag) {
    add(QStringLiteral("service"),
        Json{{"id", id}, {"item", name}, {"name", name}, {"pinyin", pinyin}, {"py", py},
             {"hours", hours}, {"duration", duration}, {"flag", flag}, {"turnCount", flag == 0 ? 1 : 0},
             {"halfTurnCount", 0}, {"saleDeduct", 0.0}, {"wxprice", 0.0}, {"priority", id},
             {"hideInWechat", false}, {"remark", ""}, {"checked", false}});
  }

  void price(const QString& module, qint64 gradeId, qint64 pid, double price) {
    add(module, Json{{"gradeId", gradeId}, {"pid", pid}, {"price", price},
                     {"points", static_cast<qint64>(price / 10)}});
  }

  void good(qint64 id, const char* name, double commission) {
    add(QStringLiteral("good"),
        Json{{"id", id}, {"bossId", kCloudId}, {"name", name}, {"remark", ""}, {"commission", commission},
             {"commType", 0}, {"cdate", toStd(QDateTime::fromMSecsSinceEpoch(created).toString(
                                          QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
             {"item", name}, {"description", name}, {"supplier", nullptr}});
  }

  void payment(qint64 id, const char* name, int lv) {
    add(QStringLiteral("paytype"),
        Json{{"name", name}, {"remark", ""}, {"cdate", created}, {"ratio", 100.0}, {"category", "OTHERS"},
             {"prices", "[]"}, {"lv", lv}, {"id", id}, {"storeId", kStoreId}, {"item", name},
             {"description", name}, {"fee", 0.0}});
  }

  void room(qint64 id, const char* name, const Json& beds) {
    add(QStringLiteral("room"),
        Json{{"name", name}, {"remark", ""}, {"id", id}, {"storeId", kStoreId},
             {"item", std::string(name) + "房"}, {"description", name}, {"bedList", beds}});
  }

  static Json bed(qint64 id, const char* name) {
    return Json{{"name", name}, {"remark", ""}, {"busy", false}, {"id", id}, {"storeId", kStoreId},
                {"item", std::string("床位：") + name}, {"description", name}};
  }

  void token(qint64 id, const char* name) {
    add(QStringLiteral("token"), Json{{"id", id}, {"storeId", kStoreId}, {"name", name},
                                      {"remark", ""}, {"busy", false}});
  }

  void customer(qint64 id, const char* name, const char* pinyin, const char* py, const char* gender,
                const char* serial, const char* tel, const Json& grade, double money, double bonus,
                qint64 points, double owConsume, const char* onceCardInfos, bool withPassword,
                int month, int day) {
    add(QStringLiteral("customer"),
        Json{{"id", id},
             {"bossId", kCloudId},
             {"storeId", kStoreId},
             {"gender", gender},
             {"name", name},
             {"serial", serial},
             {"passwd", withPassword ? Json(toStd(md5Hex(demo::kPassword))) : Json()},
             {"owCharge", 0.0},
             {"owConsume", owConsume},
             {"money", money},
             {"bonus", bonus},
             {"totalMoney", money},
             {"totalBonus", bonus},
             {"tel", tel},
             {"cdate", created + id * 3600 * 1000},
             {"remark", ""},
             {"py", py},
             {"pinyin", pinyin},
             {"vs", "VALID"},
             {"points", points},
             {"vdate", 0},
             {"smsPolicy", 1},
             {"month", month},
             {"day", day},
             {"lunar", false},
             {"wx", false},
             {"source", 0},
             {"onceCardInfos", onceCardInfos ? Json(onceCardInfos) : Json()},
             {"shopName", toStd(demo::kStoreName)},
             {"grade", grade},
             {"transOutLogId", 0},
             {"transInLogId", 0}});
  }

  void option(OptionStore::Scope scope, const char* key, const char* value) {
    ctx.options.set(scope, scope == OptionStore::Scope::Store ? kStoreId : kCloudId,
                    {QString::fromLatin1(key), QString::fromUtf8(value)});
  }

  void run() {
    store();
    finance();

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
    const Json technician = title(1, "技师", 3000.0, technicianRules);
    const Json senior = title(2, "高级技师", 4000.0, seniorRules);

    employee(1, "王老板", "BOSS", "MALE", "13800138000", "", nullptr, demo::kBossLogin, 1, 1);
    employee(2, "李店长", "MANAGER", "FEMALE", "13800138001", "", nullptr, demo::kManagerLogin, 2, 2);
    employee(3, "张收银", "CASHIER", "FEMALE", "13800138002", "", nullptr, demo::kCashierLogin, 3, 3);
    employee(4, "刘芳", "EMPLOYEE", "FEMALE", "13800138003", "01", senior, demo::kEmployeeLogin, 4, 4);
    employee(5, "陈静", "EMPLOYEE", "FEMALE", "13700137005", "02", technician, QString(), 0, 5);
    employee(6, "赵强", "EMPLOYEE", "MALE", "13700137006", "03", technician, QString(), 0, 6);
    employee(7, "孙丽", "EMPLOYEE", "FEMALE", "13700137007", "05", technician, QString(), 0, 7);

    account(demo::kBossLogin, "王老板", "BOSS", 1);
    account(demo::kManagerLogin, "李店长", "MANAGER", 2);
    account(demo::kCashierLogin, "张收银", "CASHIER", 3);
    account(demo::kEmployeeLogin, "刘芳", "EMPLOYEE", 4);
    // Cashiers of the demo store do not see commissions.
    ctx.rights.set(kStoreId, QStringLiteral("role"), QStringLiteral("CASHIER"), Json{{"c_lued", 0}});

    service(1, "足疗", "zu liao", "zl", 1.0, 60, 0);
    service(2, "中式推拿", "zhong shi tui na", "zstn", 1.0, 60, 0);
    service(3, "泰式按摩", "tai shi an mo", "tsam", 1.5, 90, 0);
    service(4, "精油SPA", "jing you SPA", "jySPA", 1.5, 90, 0);
    service(5, "修脚", "xiu jiao", "xj", 0.5, 30, 0);
    service(6, "拔罐", "ba guan", "bg", 0.5, 20, 1);

    const char* footCard =
        "[{\"serviceId\":1,\"num\":100,\"shopName\":null,\"serviceName\":\"足疗\",\"vDuration\":0,"
        "\"vTime\":0,\"newPrice\":8800}]";
    grade(1, "散客", "NORMAL", 1, 0.0, 100, nullptr);
    const Json normal = grade(2, "普通会员卡", "NORMAL", 0, 0.0, 100, nullptr);
    const Json gold = grade(3, "金卡", "NORMAL", 0, 0.0, 100, nullptr);
    const Json discount = grade(4, "八折卡", "DISCOUNT_CARD", 0, 0.0, 80, nullptr);
    const Json once = grade(5, "足疗十次卡", "ONCE_CARD", 0, 880.0, 100, footCard);

    const double walkIn[] = {128, 138, 198, 268, 68, 38};
    const double member[] = {108, 118, 168, 228, 58, 30};
    const double goldPrices[] = {98, 108, 158, 208, 50, 28};
    for (int s = 0; s < 6; ++s) {
      price(internal_module::kServicePrices, 1, s + 1, walkIn[s]);
      price(internal_module::kServicePrices, 2, s + 1, member[s]);
      price(internal_module::kServicePrices, 3, s + 1, goldPrices[s]);
    }

    good(1, "矿泉水", 0.0);
    good(2, "薰衣草精油", 10.0);
    good(3, "草本足浴包", 5.0);
    const double goodWalkIn[] = {5, 98, 30};
    const double goodMember[] = {5, 88, 25};
    for (int g = 0; g < 3; ++g) {
      price(internal_module::kGoodPrices, 1, g + 1, goodWalkIn[g]);
      price(internal_module::kGoodPrices, 2, g + 1, goodMember[g]);
      price(internal_module::kGoodPrices, 3, g + 1, goodMember[g]);
    }

    payment(1, "美团团购", 1);
    payment(2, "抖音团购", 2);
    payment(3, "代金券", 3);

    room(1, "101", Json::array({bed(1, "1号床"), bed(2, "2号床")}));
    room(2, "102", Json::array({bed(3, "3号床"), bed(4, "4号床")}));
    room(3, "VIP", Json::array({bed(5, "贵宾床")}));
    const char* tokens[] = {"001", "002", "003", "004", "005"};
    for (int t = 0; t < 5; ++t) token(t + 1, tokens[t]);

    const char* footLeft =
        "[{\"serviceId\":1,\"num\":80,\"shopName\":null,\"serviceName\":\"足疗\",\"vDuration\":0,"
        "\"vTime\":0,\"newPrice\":8800}]";
    customer(1, "陈晓梅", "chen xiao mei", "cxm", "FEMALE", "8001", "13900139001", normal, 1000.0, 200.0, 120,
             0.0, nullptr, true, 3, 15);
    customer(2, "周建国", "zhou jian guo", "zjg", "MALE", "8002", "13900139002", gold, 3200.0, 500.0, 560, 0.0,
             nullptr, true, 8, 2);
    customer(3, "吴婷", "wu ting", "wt", "FEMALE", "8003", "13900139003", discount, 800.0, 0.0, 40, 0.0,
             nullptr, false, 11, 20);
    customer(4, "郑伟", "zheng wei", "zw", "MALE", "8004", "13900139004", once, 0.0, 0.0, 0, 0.0, footLeft,
             false, 5, 6);
    customer(5, "黄丽", "huang li", "hl", "FEMALE", "8005", "13900139005", normal, 50.0, 0.0, 10, 30.0,
             nullptr, false, 1, 28);

    using Scope = OptionStore::Scope;
    option(Scope::Store, "workorder_room_enabled", "true");
    option(Scope::Store, "workorder_bed_enable", "true");
    option(Scope::Store, "workorder_token_enabled", "true");
    option(Scope::Store, "workqueue.turn.on", "true");
    option(Scope::Store, "print_setting_address", "上海市徐汇区漕溪北路88号");
    option(Scope::Store, "print_setting_contactphone", "021-55550000");
    option(Scope::Operator, "vip_points_turn_on", "true");
    option(Scope::Operator, "vip_points_cal_style", "0");
    option(Scope::Operator, "search_customer_mode", "false");

    ctx.db.run(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('seeded', ?)"),
               {QDateTime::currentDateTime().toString(Qt::ISODate)});
  }
};

}  // namespace

void seedDemoChain(StandinContext& ctx) {
  ctx.db.transaction([&] { Seeder{ctx}.run(); });
}

}  // namespace tallora::standin
