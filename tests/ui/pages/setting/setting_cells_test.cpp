// The setting area's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/setting/setting_cells.h"

using namespace tallora;
using namespace tallora::test;

// The time column has two sources. A record with a cdate shows 创建于 and that time, even if it also
// has a description, as 旧的 shows. Without a cdate the description stands in, as with 手写的.
TEST(SettingCells, AnnouncementsShowTitleContentAndCreation) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      // 2024-05-06 08:09:10 in Shanghai.
      {R"({"title":"停水","content":"周一停水","cdate":1714954150000,"description":"旧的"})",
       {u("标题=停水"), u("内容=周一停水"), u("时间=创建于2024-05-06 08:09:10")}},
      {R"({"description":"手写的"})", {u("标题="), u("内容="), u("时间=手写的")}},
  };
  for (const Case& k : cases) {
    // Adds the record's JSON to a failure message, since the cases share one assertion.
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(setting_cells::announcements(), AnnouncementEntity::fromJson(json(k.json))), k.cells);
  }
}

TEST(SettingCells, RecoveredRecordsEndWithTheirDeletion) {
  // 1970-01-01 08:00:00 in Shanghai.
  const char* deleted = R"("ddate":0,"dop":"张店长")";
  // Appends the shared deletion fields, so "name":"足疗" becomes
  // {"name":"足疗","ddate":0,"dop":"张店长"}. The comma is put in unconditionally, so fields must not
  // be empty.
  const auto of = [&](const char* fields) { return json((std::string("{") + fields + "," + deleted + "}").c_str()); };
  EXPECT_EQ(shownCells(setting_cells::recovered<PaymentEntity>(), PaymentEntity::fromJson(of(R"("name":"微信","remark":"扫码")"))),
            utf8List({"支付方式=微信", "备注=扫码", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  EXPECT_EQ(shownCells(setting_cells::recovered<CustomerGradeEntity>(),
                       CustomerGradeEntity::fromJson(of(R"("name":"金卡","remark":"限本店")"))),
            utf8List({"会员卡类型=金卡", "备注=限本店", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  // A missing remark keeps its column with an empty text, so the number of cells does not depend
  // on the record.
  EXPECT_EQ(shownCells(setting_cells::recovered<ServiceItemEntity>(), ServiceItemEntity::fromJson(of(R"("name":"足疗")"))),
            utf8List({"名称=足疗", "备注=", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  EXPECT_EQ(shownCells(setting_cells::recovered<EmployeeItemEntity>(),
                       EmployeeItemEntity::fromJson(of(R"("name":"刘芳","sn":"007","tel":"13800000000")"))),
            utf8List({"员工=刘芳", "工号=007", "电话=13800000000", "职位=", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  // The salary gets its unit, 3000 giving 3000元, while the absent guarantee type stays blank.
  EXPECT_EQ(shownCells(setting_cells::recovered<TitleEntity>(), TitleEntity::fromJson(of(R"("name":"技师","salary":3000)"))),
            utf8List({"名称=技师", "保底工资=3000元", "保底类型=", "删除时间=1970-01-01 08:00:00", "操作信息=张店长"}));
  // No deletion time at all reads as the epoch too.
  EXPECT_EQ(cellUnder(setting_cells::recovered<PaymentEntity>(), PaymentEntity(), u("删除时间")), u("1970-01-01 08:00:00"));
}

TEST(SettingCells, StoresOfTheAccountTheSessionAndThePartners) {
  // The same shop is parsed into two types: StoreEntity for the account's stores, and Store, which
  // has a second telephone number, for the session and partner lists.
  const auto s = StoreEntity::fromJson(json(R"({"id":7,"shopName":"东门店","tel":"0571-1","location":"杭州",
      "address":"东门1号","sdate":15,"remark":"老店","yuyueStart":"09:00","yuyueEnd":"21:00"})"));
  const auto store = Store::fromJson(json(R"({"id":7,"shopName":"东门店","tel":"0571-1","tel2":"139","location":"杭州",
      "address":"东门1号"})"));
  // Holds cells already turned into text, because the columns belong to different record types and
  // one loop could not call shownCells for both. The defaults case pins settlement day 1 and the
  // hours 08:00-24:00. Two numbers are joined as 0571-1、139; an empty tel2 adds no separator.
  struct Case {
    const char* what;
    QStringList shown;
    QStringList cells;
  } cases[] = {
      {"an account's store", shownCells(setting_cells::branchStores(), s),
       utf8List({"店名=东门店", "电话号码=0571-1", "省市区=杭州", "地址=东门1号", "结算日=15号", "可预约时间=09:00-21:00",
                 "店面介绍=老店"})},
      {"a store of defaults", shownCells(setting_cells::branchStores(), StoreEntity()),
       utf8List({"店名=", "电话号码=", "省市区=", "地址=", "结算日=1号", "可预约时间=08:00-24:00", "店面介绍="})},
      {"a session store", shownCells(setting_cells::sessionStores(), store),
       utf8List({"店名=东门店", "联系方式=0571-1、139", "地址=东门1号"})},
      {"a partner store", shownCells(setting_cells::partnerStores(), store),
       utf8List({"店名=东门店", "电话号码=0571-1、139", "省市区=杭州", "地址=东门1号"})},
      {"a partner store of one phone", shownCells(setting_cells::partnerStores(), Store::fromJson(json(R"({"tel":"0571-2","tel2":""})"))),
       utf8List({"店名=", "电话号码=0571-2", "省市区=", "地址="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.shown, k.cells);
  }
}

TEST(SettingCells, FeedbackTopicsAndMessages) {
  const auto topic = FeedbackEntity::fromJson(json(R"({"name":"店长","content":"打印机不出纸","type":"summary"})"));
  auto message = FeedbackEntity::fromJson(json(R"({"name":"客服","content":"请重启","type":"single"})"));
  // Set from its parts after parsing, so the expected text can be read off directly. The topic
  // gets no time and shows the epoch, 08:00 in Shanghai.
  message.cdate = at(2024, 3, 15, 9, 30);
  // The false form, used here for a topic, has no 人员 column; the true form adds it at the end.
  EXPECT_EQ(shownCells(setting_cells::feedback(false), topic), utf8List({"内容=打印机不出纸", "时间=1970-01-01 08:00:00"}));
  EXPECT_EQ(shownCells(setting_cells::feedback(true), message),
            utf8List({"内容=请重启", "时间=2024-03-15 09:30:00", "人员=客服"}));
  // The column is present but blank although the record has the name 店长: a record of type summary
  // does not show its person, while the single message shows 客服.
  EXPECT_EQ(shownCells(setting_cells::feedback(true), topic),
            utf8List({"内容=打印机不出纸", "时间=1970-01-01 08:00:00", "人员="}));
}

TEST(SettingCells, AccountLogShowsTheSignInAsItsPhoneRowDoes) {
  const auto a = AccountEntity::fromJson(json(R"({"id":3,"cdate":0,"description":"PC"})"));
  // The name cell is built from the sign-in time and not from a stored name; cdate 0 gives 08时 in
  // Shanghai.
  EXPECT_EQ(shownCells(setting_cells::accountLog(), a),
            utf8List({"名称=1970年01月01日 08时00分00秒：登录成功", "描述=PC"}));
}

TEST(SettingCells, StoreFinanceShowsTheBookingWithoutItsClosingComma) {
  // The first case builds its sentence from two fields: money 12.5 is the cost and value 100 the
  // number of messages. The second has an action without a known text, which leaves 操作 and 描述
  // empty and does not show the raw code.
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      {R"({"action":"CHARGESMS","money":12.5,"value":100,"remark":"线上","cdate":1714954150000})",
       utf8List({"操作=短信充值", "描述=花费12.5元购买100条短信", "备注=线上", "时间=2024-05-06 08:09:10"})},
      {R"({"action":"SOMETHINGNEW","money":0})", utf8List({"操作=", "描述=", "备注=", "时间=1970-01-01 08:00:00"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(setting_cells::storeFinance(), OperationLog::fromJson(json(k.json))), k.cells);
  }
}

TEST(SettingCells, UpdateLogShowsTheVersionAndItsNote) {
  const auto u1 = UpdateInfo::fromJson(json(R"({"version":"3.2.1","note":"修复打印"})"));
  EXPECT_EQ(shownCells(setting_cells::updateLog(), u1), utf8List({"版本=3.2.1", "更新内容=修复打印"}));
  // A default record still yields both columns, with empty texts.
  EXPECT_EQ(shownCells(setting_cells::updateLog(), UpdateInfo()), utf8List({"版本=", "更新内容="}));
}
