// The member area's grid cells: for each list, a record's columns as "title=text" in the
// grid's order, so a changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/customer/customer_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(CustomerCells, CaseRecordsMaskCardAndPhoneWithoutTheRights) {
  FakeRecordContext session;
  session.install();
  auto c = CasesEntity::fromJson(json(R"({"name":"王女士","serial":"88881234","phone":"13800001234",
      "sex":false,"age":30,"nation":"汉","job":"教师","marriage":true,"modifier":"医生甲"})"));
  c.diseaseDate = at(2024, 3, 1);
  c.cdate = at(2024, 3, 15, 9, 30);
  c.mdate = at(2024, 3, 16, 10);
  struct Case {
    const char* what;
    QSet<QString> rights;
    CasesEntity record;
    QStringList cells;
  } cases[] = {
      {"nothing filled", {}, CasesEntity(),
       utf8List({"卡号=", "姓名=", "手机号=", "性别=", "年龄=", "民族=", "职业=", "婚姻状况=", "发病日期=", "就诊日期=",
                 "最后修改人=", "最后修改时间="})},
      {"without the rights", {}, c,
       utf8List({"卡号=888****1234", "姓名=王女士", "手机号=138****1234", "性别=女", "年龄=30", "民族=汉", "职业=教师",
                 "婚姻状况=未婚", "发病日期=2024-03-01 00:00:00", "就诊日期=2024-03-15 09:30:00", "最后修改人=医生甲",
                 "最后修改时间=2024-03-16 10:00:00"})},
      {"with the rights", {QStringLiteral("c_serial"), QStringLiteral("c_tel")}, c,
       utf8List({"卡号=88881234", "姓名=王女士", "手机号=13800001234", "性别=女", "年龄=30", "民族=汉", "职业=教师",
                 "婚姻状况=未婚", "发病日期=2024-03-01 00:00:00", "就诊日期=2024-03-15 09:30:00", "最后修改人=医生甲",
                 "最后修改时间=2024-03-16 10:00:00"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    session.rights = k.rights;
    EXPECT_EQ(shownCells(customer_cells::cases(), k.record), k.cells);
  }
  CasesEntity male;
  male.sex = true;
  male.marriage = false;
  EXPECT_EQ(cellUnder(customer_cells::cases(), male, u("性别")), u("男"));
  EXPECT_EQ(cellUnder(customer_cells::cases(), male, u("婚姻状况")), u("已婚"));
}

TEST(CustomerCells, CaseLogsSayTheirOperation) {
  auto log = CasesLogEntity::fromJson(json(R"({"type":3,"operator":"医生甲","content":"导入"})"));
  log.cdate = at(2024, 3, 15, 9, 30, 5);
  EXPECT_EQ(shownCells(customer_cells::casesLog(), log),
            utf8List({"操作类型=导入病历", "操作人=医生甲", "操作时间=2024-03-15 09:30:05", "操作内容=导入"}));
  EXPECT_EQ(shownCells(customer_cells::casesLog(), CasesLogEntity()),
            utf8List({"操作类型=创建病历", "操作人=", "操作时间=", "操作内容="}));
}

TEST(CustomerCells, MembersShowTheColumnsTheirListAllows) {
  FakeRecordContext session;
  session.pointsOn = true;
  session.rights = {QStringLiteral("c_tel")};
  session.install();
  const CustomerEntity m = CustomerEntity::fromJson(json(R"({"name":"张三","serial":"80012345","tel":"13812345678",
      "money":100,"points":7,"owConsume":3,"gender":"MALE","lunar":true,"month":5,
      "wxhToStorePay":false,"grade":{"name":"金卡"},"storeId":0,"source":0,"ddate":0,
      "identity":"110","organization":"公司","address":"路","remark":"备注","dop":"老板"})"));
  const Json all = Json::object();
  struct Case {
    const char* what;
    QList<ListColumn<CustomerEntity>> columns;
    CustomerEntity member;
    QStringList cells;
  } cases[] = {
      {"the member list", customer_cells::members(all, false, false, true), m,
       utf8List({"姓名=张三", "卡号=800****2345", "卡类型=金卡", "财务信息=余额100元，积分7，消费欠款3元", "有效期=永久有效",
                 "性别=男性", "电话号码=13812345678", "微信=未绑定", "状态=无效", "身份证号=110", "单位名称=公司",
                 "家庭地址=路", "备注=备注", "微信预约允许到店付款=不允许", "办卡店铺=柜台创建"})},
      {"the checkout's pick", customer_cells::members(all, true, false, true), m,
       utf8List({"姓名=张三", "卡号=800****2345", "卡类型=金卡", "财务信息=余额100元，积分7，消费欠款3元", "有效期=永久有效",
                 "性别=男性", "电话号码=13812345678", "微信=未绑定", "来源=柜台创建"})},
      {"the recharge's pick without the phone right", customer_cells::members(all, false, true, false), m,
       utf8List({"姓名=张三", "卡号=800****2345", "卡类型=金卡", "财务信息=余额100元，积分7，消费欠款3元", "有效期=永久有效",
                 "性别=男性", "微信=未绑定", "状态=无效", "备注=备注"})},
      {"an empty member", customer_cells::members(all, true, false, false), CustomerEntity(),
       utf8List({"姓名=", "卡号=", "卡类型=", "财务信息=余额0元，积分0", "有效期=永久有效", "性别=", "微信=未绑定", "来源=未知"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(shownCells(k.columns, k.member), k.cells);
  }
  EXPECT_EQ(cellUnder(customer_cells::members(all, false, false, true), CustomerEntity(), u("微信预约允许到店付款")),
            u("允许"));
}
