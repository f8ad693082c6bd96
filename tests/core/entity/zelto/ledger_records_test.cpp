// Case records, the cashier's hand-over log and the income and expense ledger.

#include <gtest/gtest.h>

#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/cases_entity.h"
#include "core/entity/zelto/cashier_log_entity.h"
#include "fake_session.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

// An unfilled case still lists ten sections in a fixed order, each with an empty text. A caller
// can therefore lay out the whole form without checking which parts were written.
TEST(CasesEntity, EmptyCaseAndDescription) {
  FakeSession session;
  const CasesEntity none = CasesEntity::fromJson(json("{}"));
  EXPECT_EQ(none.getDescription(), QString());
  const auto sections = none.findDetailContents();
  ASSERT_EQ(sections.size(), 10);
  EXPECT_EQ(sections.front().first, u("主诉"));
  EXPECT_EQ(sections.back().first, u("医生批注"));
  for (const auto& s : sections) EXPECT_EQ(s.second, QString());
  // The 26 keys are written even when nothing is set, so a field added to or dropped from toJson()
  // shows up here.
  EXPECT_EQ(keysOf(none.toJson()).size(), 26u);

  auto c = CasesEntity::fromJson(json(R"({"sex":false,"age":30})"));
  // Only the parts that are set are joined: with sex and age alone there is no trailing comma. In
  // this text sex false reads 女.
  EXPECT_EQ(c.getDescription(), u("女，30岁"));
  // A marriage value of true is printed as 未婚 in the text below, so take its sense from the output
  // and not from the field name.
  c.marriage = true;
  c.nation = u("汉");
  c.job = u("教师");
  c.cdate = stampMs();
  c.modifier = u("医生甲");
  EXPECT_EQ(c.getDescription(), u("女，30岁，汉，教师，未婚，\n就诊日期：2024-03-15 09:30:05，\n最后由医生甲修改于"));
  c.chiefComplaint = u("腰痛");
  EXPECT_EQ(c.findDetailContents()[0].second, u("腰痛"));
}

TEST(CasesEntity, CardAndPhoneFollowTheRights) {
  FakeSession session;
  const auto c = CasesEntity::fromJson(json(R"({"name":"王女士","serial":"88881234","phone":"13800001234"})"));
  // Masking keeps the first three and last four characters around four fixed stars. The star count
  // says nothing of the length: 88881234 hides one digit and the phone hides four.
  EXPECT_EQ(c.getItem(), u("王女士，卡号：888****1234，手机号：138****1234"));
  // The record is const and was parsed before the rights changed, yet its text changes. Rights are
  // looked up on each call to getItem() and not stored at parsing.
  session.rights = {QStringLiteral("c_serial"), QStringLiteral("c_tel")};
  EXPECT_EQ(c.getItem(), u("王女士，卡号：88881234，手机号：13800001234"));
  // Missing numbers leave the labels with nothing behind them; no stars are shown for an empty
  // value.
  EXPECT_EQ(CasesEntity().getItem(), u("，卡号：，手机号："));
}

TEST(CasesLogEntity, OperationTextsAndNoStrayCommaBeforeTheTime) {
  auto log = CasesLogEntity::fromJson(json(R"({"type":null,"operator":"医生甲","content":"新建"})"));
  EXPECT_EQ(log.type, 0);
  // The last pair checks the fallback: the unlisted type 7 gets the same text as type 0.
  for (auto [t, text] : {std::pair{0, "创建病历"}, {1, "修改病历"}, {2, "删除病历"}, {3, "导入病历"},
                         {4, "导出病历"}, {7, "创建病历"}}) {
    log.type = t;
    EXPECT_EQ(log.getItem(), u(text)) << t;
  }
  log.cdate = stampMs();
  EXPECT_EQ(log.getDescription(), u("操作人：医生甲，\n操作时间：2024-03-15 09:30:05，\n新建"));
  // With neither time nor content, the labels and line breaks stay, so the text keeps its
  // three-line shape.
  EXPECT_EQ(CasesLogEntity().getDescription(), u("操作人：，\n操作时间：，\n"));
  EXPECT_EQ(CasesLogEntity().toJson()["type"], 0);
}

TEST(CashierLogEntity, TitlesByActionAndMissingMoney) {
  auto c = CashierLogEntity::fromJson(json(R"({"name":"小李","operator":{"name":"小王"},"cash":100,
      "cash1":50.5,"cash2":20})"));
  // Without an action there is no title, even though names and sums are present.
  EXPECT_EQ(c.getItem(), QString());
  // The three sums change their meaning with the action. At ONDUTY cash1 is taken away, cash is
  // handed over and cash2 remains. At TAKE and SUPPLY cash is moved and cash1 remains, while
  // TAKEBY reads the remainder from cash2.
  struct Case {
    CashierAction action;
    const char* title;
  } cases[] = {
      {CashierAction::ONDUTY,
       "接班员工：小李，当班员工：小王，当班人员取走金额：50.5元，留给接班人员金额：100元，接班人员剩余金额：20元"},
      {CashierAction::TAKE, "提款员工：小李，当班员工：小王，提款金额：100元，提款后剩余金额：50.5元"},
      {CashierAction::SUPPLY, "放款员工：小李，当班员工：小王，放款金额：100元，放款后剩余金额：50.5元"},
      {CashierAction::TAKEBY, "被提款员工：小李，当班员工：小王，提款金额：100元，提款后剩余金额：20元"},
      {CashierAction::SUBMIT, ""},
  };
  for (const auto& k : cases) {
    c.action = k.action;
    EXPECT_EQ(c.getItem(), u(k.title)) << k.title;
  }
  c.action = CashierAction::TAKE;
  c.remark = u("找零");
  EXPECT_TRUE(c.getItem().endsWith(u("50.5元，备注：找零")));
  // An unset sum prints as 0元 and does not remove its part of the title.
  c.cash1.reset();
  EXPECT_TRUE(c.getItem().contains(u("提款后剩余金额：0元")));
}

TEST(CashierLogEntity, DescriptionNamesTheDeviceWhenKnown) {
  auto c = CashierLogEntity::fromJson(json(R"({"operator":{"name":"小王"}})"));
  c.cdate = stampMs();
  EXPECT_EQ(c.getDescription(), u("操作员：小王，  2024年03月15日 09:30:05"));
  c.console = u("前台PC");
  EXPECT_EQ(c.getDescription(), u("操作员：小王， 设备：前台PC， 2024年03月15日 09:30:05"));
  // A null string counts as no device, just like a console that was never set. Without an operator
  // the comma after the name goes too.
  c.console = QString();
  c.operator_.reset();
  EXPECT_EQ(c.getDescription(), u("操作员：  2024年03月15日 09:30:05"));
  EXPECT_EQ(keysOf(c.toJson()).size(), 14u);
  EXPECT_EQ(c.toJson()["action"], nullptr);
}

TEST(BalanceEntity, ItemsEntriesAndTheirTexts) {
  FakeSession session;
  session.addPayment(-1, u("现金支付"));
  session.addStore(2, u("二店"));
  const auto item = BalanceItemEntity::fromJson(json(R"({"name":"房租","type":"EXPENSE","remark":"月付"})"));
  EXPECT_EQ(item.getDescription(), u("支出，月付"));
  // An unknown type name leaves the type unset and does not fall back to one of the known kinds.
  EXPECT_FALSE(BalanceItemEntity::fromJson(json(R"({"type":"OTHER"})")).type);

  auto e = BalanceEntity::fromJson(json(R"({"money":12.5,"paymentId":-1,"remark":"三月",
      "balanceItem":{"name":"房租","item":"房租","type":"EXPENSE"},"operator":{"name":"店长","storeId":2}})"));
  // The comparison covers the order of the keys as well as their names.
  EXPECT_EQ(keysOf(e.toJson()),
            (std::vector<std::string>{"balanceItem", "cdate", "description", "id", "item", "mdate",
                                      "money", "operator", "paymentId", "remark", "storeId",
                                      "viewMode"}));
  EXPECT_EQ(e.getItem(), u("房租，支出12.5元，现金支付"));
  e.cdate = stampMs();
  // The shop name comes from the operator's storeId 2, looked up in the session, as the entry has
  // no storeId of its own.
  EXPECT_EQ(e.getDescription(), u("二店，\n2024年03月15日 09:30，\n三月"));

  // As an item, the entry writes its own money and a null name and type.
  const Json asItem = static_cast<const BalanceItemEntity&>(e).BalanceItemEntity::toJson();
  EXPECT_EQ(asItem["money"], 12.5);
  EXPECT_TRUE(asItem["name"].is_null());
  EXPECT_TRUE(asItem["type"].is_null());

  e.balanceItem->type.reset();
  // Without a type the amount disappears along with the direction, though money is still 12.5.
  EXPECT_EQ(e.getItem(), u("房租，现金支付"));
  BalanceEntity bare;
  EXPECT_EQ(bare.getItem(), QString());
  // A missing time is formatted as 0 ms since 1970. It reads 08:00, so the expected text holds
  // only in a UTC+8 time zone.
  EXPECT_EQ(bare.getDescription(), u("，\n1970年01月01日 08:00"));
}

// Index 0 selects the total text; any other or missing index uses the item's name. Missing money
// reads 0元, and without a known type the title is empty, even at index 0.
TEST(BalanceSummaryEntity, Titles) {
  struct Case {
    const char* json;
    const char* item;
  } cases[] = {
      {R"({"type":"RECEIPT","index":0,"money":300})", "总收入，300元"},
      {R"({"type":"RECEIPT","index":5,"money":300,"balanceItem":{"name":"房租"}})", "房租，收入300元"},
      {R"({"type":"EXPENSE","money":20.5,"balanceItem":{"name":"水电"}})", "水电，支出20.5元"},
      {R"({"type":"EXPENSE","index":0})", "总支出，0元"},
      {R"({"type":"X"})", ""},
      {R"({"index":0,"money":1})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BalanceSummaryEntity::fromJson(json(c.json)).getItem(), u(c.item)) << c.json;
  EXPECT_EQ(keysOf(BalanceSummaryEntity().toJson()).size(), 9u);
  EXPECT_EQ(keysOf(BalanceSummaryBalanceItem::fromJson(json(R"({"type":"RECEIPT"})")).toJson()),
            (std::vector<std::string>{"id", "storeId", "name", "remark", "type"}));
}
