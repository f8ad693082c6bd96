/*
 * Exercises the form behind a service line: its defaults, the rescaling of a stored line's
 * amounts, its refusals and its use of once-card times. Each test fills an AddServiceBindData with
 * what the bill already knows, opens a form on it, changes fields and inspects the variant from
 * save(), which holds one line, a list of lines or a message. Services and employees come from
 * global lists that the fixture refills for each test, and their order decides the defaults.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "core/utils/sp_util.h"
#include "support/scoped_prefs.h"
#include "support/test_util.h"
#include "ui/pages/checkout/consume_add_service_page.h"

using namespace tallora;

namespace {

class ServiceLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::clearData();
    GlobalInfo::store_services = {test::rec<ServiceItemEntity>(R"({"id":7,"name":"足疗"})"),
                                  test::rec<ServiceItemEntity>(R"({"id":9,"name":"推背"})")};
    GlobalInfo::services = GlobalInfo::store_services;
    GlobalInfo::employees = {test::rec<EmployeeItemEntity>(R"({"id":1,"name":"小王","item":"1号小王"})"),
                             test::rec<EmployeeItemEntity>(R"({"id":2,"name":"小李","item":"2号小李"})")};
  }
  void TearDown() override { GlobalInfo::clearData(); }

  // A fixture member, so it exists before SetUp runs and is destroyed after TearDown. The
  // multi-service setting written further down relies on that.
  test::ScopedMemoryPrefs prefs;
  static ServiceLineForm opened(ServiceLineArgs args, AddServiceBindData data) {
    ServiceLineForm f;
    f.open(args, data);
    return f;
  }
};

TEST_F(ServiceLineTest, NewLineDefaults) {
  AddServiceBindData d;
  d.selectedEmployeeIds = {1};
  // Once-card counts are in tenths of a time: 15 for service 9 is shown as 1.5 left.
  d.onceCardCounts = {{9, 15}};
  // A service on this list gets the gift mark in its text, as service 7 does below.
  d.timeCardServiceIds = QList<qint64>{7};
  ServiceLineForm f = opened({}, d);
  EXPECT_EQ(f.serviceId, 7);
  EXPECT_EQ(f.serviceText, "足疗（赠）");
  EXPECT_EQ(f.countText, "1.0");
  EXPECT_EQ(f.employeeId, 2);  // the first employee not on the bill yet
  EXPECT_EQ(f.assignText, "轮钟");
  ASSERT_EQ(f.serviceChoices().size(), 2);
  EXPECT_EQ(f.serviceChoices()[1].item, "推背（剩余：1.5次）");

  // Once-card lines offer only the services with times left.
  ServiceLineForm once = opened({.onceCard = true}, d);
  EXPECT_EQ(once.serviceId, 9);
  ASSERT_EQ(once.serviceChoices().size(), 1);
  // Every employee already on the bill: the first one.
  d.selectedEmployeeIds = {1, 2};
  EXPECT_EQ(opened({}, d).employeeId, 1);
}

TEST_F(ServiceLineTest, StoredLineRescalesFromItsStoredCount) {
  AddServiceBindData d;
  d.item = test::rec<ConsumeDetailEntity>(
      R"({"id":3,"serviceId":7,"serviceCount":2,"shouldPay":100,"realPay":90,"employeeId":1,"assignType":"QUEUE"})");
  d.item.lastServiceId = 7;
  ServiceLineForm f = opened({.action = 1}, d);
  EXPECT_EQ(f.shouldText, "100");
  EXPECT_EQ(f.realText, "90");
  EXPECT_TRUE(f.amountsShown());
  // Amounts scale by new count over stored count: 100 × 3 / 2 = 150 and 90 × 3 / 2 = 135.
  f.setCount("3");
  EXPECT_EQ(f.shouldText, "150.00");
  EXPECT_EQ(f.realText, "135.00");
  f.setCount("1.5");  // from the stored count again, not from 3
  EXPECT_EQ(f.realText, "67.50");
  // An unreadable count leaves the last amounts standing: 90 × 1.5 / 2 = 67.50 stays.
  f.setCount("x");
  EXPECT_EQ(f.realText, "67.50");
  f.setCount("1.5");
  const auto saved = std::get<ConsumeDetailEntity>(f.save());
  EXPECT_EQ(saved.realPay, Money::fromYuan(67.5));
  EXPECT_EQ(saved.shouldPay, Money::fromYuan(75));
  EXPECT_DOUBLE_EQ(saved.serviceCount, 1.5);
}

TEST_F(ServiceLineTest, SaveRefusals) {
  AddServiceBindData d;
  // In tenths again: service 7 has two times left, so asking for 3 is too few, while the 0 of
  // service 9 gets its own message.
  d.onceCardCounts = {{7, 20}, {9, 0}};
  struct Case {
    const char* name;
    ServiceLineArgs args;
    qint64 service;
    const char* count;
    const char* message;
  } cases[] = {
      {"no count", {}, 7, "0", "请选择服务次数"},
      {"count not a number", {}, 7, "abc", "请选择服务次数"},
      {"no service", {}, 0, "1", "请选择服务项目"},
      {"once card: none left", {.onceCard = true}, 9, "1", "该服务没有剩余次数了！"},
      {"once card: too few", {.onceCard = true}, 7, "3", "该服务剩余次数不足！"},
  };
  for (const Case& c : cases) {
    ServiceLineForm f = opened(c.args, d);
    f.serviceId = c.service;
    f.countText = c.count;
    EXPECT_EQ(std::get<QString>(f.save()), c.message) << c.name;
  }
  ServiceLineForm f = opened({}, d);
  f.assignType.reset();
  EXPECT_EQ(std::get<QString>(f.save()), "请选择排钟方式");
  // The employee default is chosen in open(), so the list is emptied before a new form is opened;
  // the old form still holds its employee.
  GlobalInfo::employees.clear();
  EXPECT_EQ(std::get<QString>(opened({}, d).save()), "请选择服务人员");
}

TEST_F(ServiceLineTest, OnceCardUseFollowsTheCheckBox) {
  AddServiceBindData d;
  d.onceCardCounts = {{7, 15}};
  ServiceLineForm f = opened({}, d);
  f.countText = "1";
  EXPECT_TRUE(f.showUseOnceCard());
  // One time uses 10 of the 15 tenths.
  EXPECT_EQ(std::get<ConsumeDetailEntity>(f.save()).onceCardCount, 10);
  f.useOnceCard = false;
  const auto off = std::get<ConsumeDetailEntity>(f.save());
  EXPECT_EQ(off.onceCardCount, 0);
  EXPECT_FALSE(off.onceCardInfos.has_value());
  EXPECT_EQ(off.person, "");  // the consumer row is off

  // Several services at once: in catalogue order, each with its own once-card use.
  SpUtil::set(PrefKey<qint64>{QStringLiteral("menu_function_add_item_method"), 0}, 1);
  // The preference must be written before this form opens, because open() is where it becomes a
  // multi-service form.
  ServiceLineForm multi = opened({}, d);
  ASSERT_TRUE(multi.multi);
  EXPECT_EQ(std::get<QString>(multi.save()), "请选择服务");
  // Picked as 9 then 7, yet the lines come back as 7 then 9. Two times would need 20 tenths, so
  // service 7 takes the 15 it has, and service 9, without a count, takes 0.
  multi.chosenServices = {ObjectItemEntity(9, QStringLiteral("推背")), ObjectItemEntity(7, QStringLiteral("足疗"))};
  multi.countText = "2";
  const auto lines = std::get<QList<ConsumeDetailEntity>>(multi.save());
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].serviceId, 7);
  EXPECT_EQ(lines[0].onceCardCount, 15);
  EXPECT_EQ(lines[1].onceCardCount, 0);
}

}  // namespace
