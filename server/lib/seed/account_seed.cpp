#include "lib/api/account/security_api.h"
#include "lib/api/call.h"
#include "lib/credentials.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

const QString kSecondStoreName = QStringLiteral("Tallora二店");
const QString kAccountantLogin = QStringLiteral("13800138004");
const QString kGoodsManagerLogin = QStringLiteral("13800138005");
const QString kLeaverLogin = QStringLiteral("13800138006");
const QString kManagerSecurityPhone = QStringLiteral("13900139001");

Json staff(const char* name, const char* sn, const char* role, const char* gender, const char* tel, qint64 storeId,
           std::optional<qint64> accountId, const QString& login, const char* bindStores, qint64 openedMs) {
  return Json{{"item", name},         {"cdate", openedMs},
              {"storeId", storeId},   {"cloudId", accountId ? Json(*accountId) : Json()},
              {"role", role},         {"gender", gender},
              {"name", name},         {"tel", tel},
              {"sn", sn},             {"title", nullptr},
              {"leaved", false},      {"subscribable", false},
              {"bindServices", "[]"}, {"bindStores", bindStores},
              {"lv", 0},              {"busy", false},
              {"turnCount", 0},       {"login", login.isEmpty() ? Json() : Json(toStd(login))},
              {"checked", false}};
}

}  // namespace

// The chain's second store "Tallora二店" (the boss's too), an accountant (13800138004) and a
// goods manager (13800138005) working in both stores, and in the second store an employee
// with a phone (13900139000) and no login yet, whom joining a store binds; a cashier of the
// demo store (13800138006) who may leave it; the manager's security phone
// 13900139001; the store account's bookings of the service's operators.
void seedAccounts(DemoSeed& seed) {
  StandinContext& ctx = seed.ctx;
  Json second = seed.record(QStringLiteral("store"), demo::kStoreId);
  second["id"] = kSecondStoreId;
  second["item"] = toStd(kSecondStoreName);
  second["shopName"] = toStd(kSecondStoreName);
  second["tel"] = "021-55550001";
  second["address"] = "天钥桥路100号";
  second["description"] = "电话：021-55550001，上海市徐汇区天钥桥路100号";
  second["py"] = "tallorard";
  const qint64 secondId = kSecondStoreId;
  ctx.records.create(QStringLiteral("store"), secondId, demo::kCloudId, second);
  ctx.records.create(internal_module::kFinance, secondId, demo::kCloudId,
                     Json{{"sms", 20}, {"bv", 0}, {"miniProgram", 0}, {"newWxh", 0}, {"closeWxh", false},
                          {"clearData", false}});
  ctx.accounts.addMembership({1, secondId, QStringLiteral("BOSS"), 0});

  const QString both = QStringLiteral("[%1,%2]").arg(demo::kStoreId).arg(secondId);
  struct Role {
    const QString& login;
    const char* name;
    const char* sn;
    const char* role;
    const char* gender;
  };
  for (const Role& r : {Role{kAccountantLogin, "周会计", "103", "ACCOUNTING", "FEMALE"},
                        Role{kGoodsManagerLogin, "吴商品", "104", "GOODMANAGER", "MALE"}}) {
    const qint64 account = ctx.accounts.create(r.login, QString::fromUtf8(r.name), md5Hex(demo::kPassword),
                                               demo::kServerId);
    const Json e = seed.add(QStringLiteral("employee"),
                            staff(r.name, r.sn, r.role, r.gender, toStd(r.login).c_str(), demo::kStoreId, account, r.login,
                                  toStd(both).c_str(), seed.openedMs));
    ctx.accounts.addMembership({account, demo::kStoreId, QString::fromLatin1(r.role), jsonInt(e, "id")});
    ctx.accounts.addMembership({account, secondId, QString::fromLatin1(r.role), 0});
  }
  ctx.records.create(QStringLiteral("employee"), secondId, demo::kCloudId,
                     staff("黄小梅", "01", "EMPLOYEE", "FEMALE", "13900139000", secondId, std::nullopt, QString(), "[]",
                           seed.openedMs));

  // A cashier of the demo store who may leave it (no technician: the turn queue stays as it
  // is), and the manager's security phone.
  const qint64 leaver = ctx.accounts.create(kLeaverLogin, QStringLiteral("陈小雨"), md5Hex(demo::kPassword), demo::kServerId);
  const Json e = seed.add(QStringLiteral("employee"),
                          staff("陈小雨", "105", "CASHIER", "FEMALE", toStd(kLeaverLogin).c_str(), demo::kStoreId, leaver,
                                kLeaverLogin, "[]", seed.openedMs));
  ctx.accounts.addMembership({leaver, demo::kStoreId, QStringLiteral("CASHIER"), jsonInt(e, "id")});
  if (const auto manager = ctx.accounts.byLogin(demo::kManagerLogin))
    setSecurityPhone(ctx, manager->id, kManagerSecurityPhone);

  // What the service's operators booked on the demo store's account.
  struct Booked {
    const char* action;
    qint64 value;
    double money;
    const char* remark;
    int day;
  };
  for (const Booked& b : {Booked{"CHARGESTORE", 12, 1200.0, "年费", -30}, Booked{"REWARDSTORE", 1, 0.0, "", -29},
                          Booked{"CHARGESMS", 1000, 50.0, "", -10}}) {
    ctx.records.create(internal_module::kOperationLog, demo::kStoreId, demo::kCloudId,
                       Json{{"storeId", demo::kStoreId}, {"opId", 1},        {"opName", "客服小王"},
                            {"action", b.action},       {"value", b.value},  {"money", b.money},
                            {"remark", b.remark},       {"cdate", DemoSeed::ms(seed.onDay(b.day, QTime(10, 0)))}});
  }
}

}  // namespace tallora::standin
