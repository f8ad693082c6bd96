#include "core/entity/zelto/employee_item_entity.h"

#include <gtest/gtest.h>

#include "fake_session.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

TEST(EmployeeItemEntity, DefaultsKeyOrderAndLenientFields) {
  const auto e = EmployeeItemEntity::fromJson(json("{}"));
  EXPECT_FALSE(e.id);
  EXPECT_FALSE(e.checked);
  EXPECT_FALSE(e.title);
  const auto keys = keysOf(e.toJson());
  ASSERT_EQ(keys.size(), 48u);
  EXPECT_EQ((std::vector<std::string>(keys.begin(), keys.begin() + 5)),
            (std::vector<std::string>{"id", "item", "cdate", "description", "storeId"}));
  EXPECT_EQ(keys[19], "circleOrder");
  EXPECT_EQ(keys.back(), "extralLeaved");
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "txColor"), 0);

  const auto f = EmployeeItemEntity::fromJson(json(R"({"id":"7","role":"CASHIER","gender":"NOPE",
      "leaved":"1","cash":"12.5","title":{"item":"技师"},"circleOrder":{"name":"早班"},
      "txColor":{"value":1},"checked":"true","lv":"x"})"));
  EXPECT_EQ(f.id, 7);
  EXPECT_EQ(f.role, RoleEnum::CASHIER);
  EXPECT_FALSE(f.gender);
  EXPECT_EQ(f.leaved, true);
  EXPECT_EQ(f.cash, Money::fromYuan(12.5));
  EXPECT_FALSE(f.txColor());
  EXPECT_TRUE(f.checked);
  EXPECT_FALSE(f.lv);
  const Json out = f.toJson();
  EXPECT_EQ(out["role"], "CASHIER");
  EXPECT_EQ(out["circleOrder"]["name"], "早班");
  EXPECT_EQ(EmployeeItemEntity::fromJson(out).toJson(), out);
}

TEST(EmployeeItemEntity, NamesAndExtraOperation) {
  EmployeeItemEntity e;
  EXPECT_EQ(e.getReferItem(), u("不指定"));
  EXPECT_EQ(e.getItem(), QString());
  EXPECT_EQ(e.getItemTag(), u("unkonw"));
  EXPECT_EQ(e.getDescription(), u("职位："));
  e.sn = u("12");
  e.name = u("张三");
  e.role = RoleEnum::MANAGER;
  EXPECT_EQ(e.getItem(), u("12号，张三"));
  EXPECT_EQ(e.getReferItem(), u("12号张三"));
  EXPECT_EQ(e.getItemTag(), u("店长"));
  EmployeeItemEntity boss;  // an employee without a number
  boss.sn = QString();
  boss.name = u("王老板");
  EXPECT_EQ(boss.getReferItem(), u("王老板"));
  EXPECT_EQ(boss.getItem(), u("王老板"));

  struct Case {
    std::optional<bool> join, leave;
    const char* text;
  } cases[] = {
      {true, false, "加班，复牌"}, {true, true, "加班，停牌"},  {true, std::nullopt, "加班"},
      {std::nullopt, true, "停牌"}, {false, false, "复牌"}, {std::nullopt, std::nullopt, "无"},
  };
  for (const auto& c : cases) {
    e.joinCircleQueue = c.join;
    e.extralLeaved = c.leave;
    EXPECT_EQ(e.getBvExtraOpe(), u(c.text)) << c.text;
  }
}

TEST(EmployeeItemEntity, RotationIconAndBoundStoresReadTheSession) {
  FakeSession s;
  s.circleList = {CircleEntity::fromJson(json(R"({"id":3,"name":"早班"})"))};
  s.employeeList = {EmployeeItemEntity::fromJson(json(R"({"id":9,"gender":"FEMALE"})"))};
  s.addStore(1, u("总店"));
  s.addStore(2, u("二店"));
  s.storeNames.insert(5, u("本店"));  // the current store, not in the account's list

  EmployeeItemEntity e;
  e.circleId = 4;
  e.circleName = u("旧");
  EXPECT_EQ(e.getOrder(), u("未设置"));
  EXPECT_EQ(e.circleName, u("旧"));
  e.circleId = 3;
  e.circleDate = QDateTime(QDate(2024, 3, 1), QTime(10, 0)).toMSecsSinceEpoch();
  EXPECT_EQ(e.getEmpQueueDesc(), u("班次：早班，开始时间：2024年03月01日"));
  EXPECT_EQ(e.circleName, u("早班"));

  EXPECT_EQ(e.findIcon(), u("tab/性别保密"));
  e.id = 9;
  EXPECT_EQ(e.findIcon(), u("tab/女员工"));
  EXPECT_EQ(e.gender, Gender::FEMALE);

  e.bindStores = u("[]");
  EXPECT_EQ(e.findBindStoreIds(), (QList<qint64>{0}));
  EXPECT_EQ(e.getBindingShops(), u("无"));
  e.storeId = 5;
  EXPECT_EQ(e.bossBindingShops(), u("可管理店面：本店"));
  e.bindStores = u("[2,1]");
  EXPECT_EQ(e.getBindingShops(), u("二店，总店"));
  EXPECT_EQ(e.bossBindingShops(), u("可管理店面：二店，总店"));
  e.bindStores = u("[2,5,7]");
  EXPECT_EQ(e.bossGetBindingShops(), u("二店，本店，"));
  e.bindStores = std::nullopt;
  EXPECT_TRUE(e.findBindStoreIds().isEmpty());
  EXPECT_EQ(e.bossGetBindingShops(), QString());
  e.bindServices = u("[3,x]");
  EXPECT_TRUE(e.findBindServiceIds().isEmpty());
  e.bindServices = u("[3, \"5\"]");
  EXPECT_EQ(e.findBindServiceIds(), (QList<qint64>{3, 5}));
}

