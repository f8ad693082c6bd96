// Commission rules of titles, their text form, descriptions, and the services' commissions
// under them; the service-record rows.

#include "core/entity/zelto/bare_key_json.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "fixture.h"

using namespace tallora;
using test::json;
using test::u;

namespace {

class Commission : public test::RecordTest {
 protected:
  ~Commission() override { ServiceItemEntity::setCurrentDeduct(std::nullopt); }
  static DeductEntity rules(const char* text) { return DeductEntity::fromJson(json(text)); }
  static ServiceItemEntity service(qint64 id, qint64 layout) {
    ServiceItemEntity s;
    s.id = id;
    s.item = u("足疗");
    s.type = layout;
    return s;
  }
};

}  // namespace

TEST_F(Commission, BareKeyTextBothWays) {
  Json j = json(R"({"perServiceRatioDeduct":{"7":10.0,"12":0.0},"name":"a,1:b"})");
  EXPECT_EQ(writeBareIntKeys(j), u(R"({"perServiceRatioDeduct":{ 7:10.0, 12:0.0},"name":"a,1:b"})"));
  const auto back = DeductEntity::fromRulesText(u(R"({"perServiceRatioDeduct":{ 7:10.0}})"));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back->perServiceRatioDeduct.find(QStringLiteral("7")), 10.0);
  // Writing and reading again gives the same rules; the older pooled form is never filled.
  DeductEntity d = rules(R"({"type":"LADDER_DEDUCT_PER_SERVICE",
      "perServiceLadderDeduct":{"3":{"aggressive":true,"ladders":{"0":10,"5":20}}},
      "perServiceLadderDeductServiceGroup2":{"3":[{"serviceId":4,"count":"50"}]},
      "perServiceLadderDeductServiceGroup":{"3":[4]}})");
  EXPECT_FALSE(d.perServiceLadderDeductServiceGroup);
  const auto again = DeductEntity::fromRulesText(d.toRulesText());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->toJson(), d.toJson());
  EXPECT_EQ(again->perServiceLadderDeductServiceGroup2->find(QStringLiteral("3"))->at(0).count, 50);
  for (const char* bad : {"", "{", "[]", R"({"perServiceFixedDeduct":[1]})"})
    EXPECT_FALSE(DeductEntity::fromRulesText(u(bad))) << bad;
  EXPECT_FALSE(DeductEntity::fromRulesText(std::nullopt));
}

TEST_F(Commission, DecodingIsStrictWhereItBuildsMaps) {
  const auto d = rules(R"({"type":"NOPE","perServiceFixedDeduct":{"3":"5","4":5},"ratioOnRealMoney":"1",
                          "allHourFixedDeduct":"x","allHourLadderDeduct":7,
                          "perServiceRatioPairDeduct":{"3":{"ratio":true,"value":"10"}}})");
  EXPECT_FALSE(d.type);
  EXPECT_EQ(*d.perServiceFixedDeduct.find(QStringLiteral("3")), Money::fromYuan(5));
  EXPECT_EQ(*d.perServiceFixedDeduct.find(QStringLiteral("4")), Money::fromYuan(5));
  EXPECT_EQ(d.ratioOnRealMoney, 1);
  EXPECT_FALSE(d.allHourFixedDeduct);
  EXPECT_FALSE(d.allHourLadderDeduct);
  EXPECT_EQ(d.perServiceRatioPairDeduct.find(QStringLiteral("3"))->value, 10.0);
  const char* refused[] = {
      R"({"perServiceFixedDeduct":{"3":null}})",
      R"({"perServiceRatioDeductEx":{"3":true}})",
      R"({"perServiceFixedDeduct":{"3":"abc"}})",
      R"({"perServiceLadderDeduct":{"3":5}})",
      R"({"perServiceLadderDeduct":{"3":{"ladders":[1]}}})",
      R"({"perServiceRatioPairDeduct":{"3":{"ratio":"yes","value":1}}})",
      R"({"perServiceRatioPairDeductAdd":{"3":7}})",
      R"({"allServiceLadderDeductEx":5})",
      R"({"allServiceLadderDeductEx":{"ladders":3}})",
      R"({"perServiceLadderDeductServiceGroup2":{"3":[{"serviceId":"4","count":1}]}})",
      R"({"perServiceLadderDeductServiceGroup2":{"3":[{"serviceId":4,"count":0.5}]}})",
      R"({"perServiceLadderDeductServiceGroup2":{"3":{}}})",
  };
  for (const char* text : refused) EXPECT_THROW(rules(text), JsonTypeError) << text;
}

TEST_F(Commission, ServiceDescriptions) {
  const auto fixed = rules(R"({"perServiceFixedDeductEx":{"3":5},"perServiceFixedDeductAddWork":{"4":8}})");
  EXPECT_EQ(DeductEntity::getObjectEntityDescription(fixed, 3), u("点钟5.0元，"));
  EXPECT_EQ(DeductEntity::getObjectEntityDescription(fixed, 4), u("加班钟8.0元"));
  EXPECT_EQ(DeductEntity::getObjectEntityDescription(fixed, 9), u("轮钟0元，点钟0元，选钟0元，不排钟0元，加钟0元，加班钟0元"));
  const auto ratio = rules(R"({"perServiceRatioDeduct":{"3":7.5},"perServiceRatioDeductCond":{"3":10}})");
  EXPECT_EQ(DeductEntity::getRatioDeductServiceObjectEntityDescription(ratio, 3), u("轮钟7.5%，选钟10.0%，"));
  EXPECT_EQ(DeductEntity::getRatioDeductServiceObjectEntityDescription(ratio, 9),
            u("轮钟0%，点钟0%，选钟0%，不排钟0%，加钟0%，加班钟0%"));
  const auto pairs = rules(R"({"perServiceRatioPairDeduct":{"3":{"ratio":true,"value":10}},
                              "perServiceRatioPairDeductAdd":{"3":{"ratio":false,"value":20}}})");
  EXPECT_EQ(DeductEntity::getObjectEntityRationDescription(pairs, 3), u("轮钟10.0%，加钟20.0元"));
  EXPECT_EQ(DeductEntity::getObjectEntityRationDescription(pairs, 9), QString());

  struct Ladder {
    const char* ladders;
    const char* want;
  } ladders[] = {
      {R"({"0":10,"5":20})", "0~5提成10元，5以上提成20元"},
      {R"({"3":8})", "每个钟提成8元"},
      {R"({"10":30,"0":10,"5":20})", "0~5提成10元，5~10提成20元，10以上提成30元"},
      {R"({"0":12.5,"5":null})", "0~5提成12.5元，5以上提成0元"},
      {"{}", "基本提成0元"},
  };
  for (const auto& l : ladders) {
    const auto d = rules((std::string(R"({"perServiceLadderDeduct":{"3":{"ladders":)") + l.ladders + "}}}").c_str());
    EXPECT_EQ(DeductEntity::showLadderDeductPerServiceObjectEntityDescription(&d, 3), u(l.want)) << l.ladders;
  }
  EXPECT_EQ(DeductEntity::showLadderDeductPerServiceObjectEntityDescription(nullptr, 3), u("基本提成0元"));
}

TEST_F(Commission, ServiceMapsUnderEachScheme) {
  // No rules: every commission reads 0.
  for (const auto& [k, v] : service(3, 6).rationMoneyService().entries) EXPECT_EQ(v, u("0元")) << k.toStdString();
  // The maps list the short keys in their own order.
  QStringList order;
  for (const auto& e : service(3, 0).perService().entries) order << e.first;
  EXPECT_EQ(order, (QStringList{"lz", "dz", "bpz", "xz", "jz", "jbz"}));
}

TEST_F(Commission, ServiceTexts) {
  auto s = ServiceItemEntity::fromJson(json(R"({"name":"足疗","hours":1.5,"remark":"60分钟","ddate":0})"));
  s.checked = true;
  EXPECT_EQ(s.findEmployeeBindDescription(), u("可做服务，60分钟"));
  EXPECT_EQ(s.findStoreDescription(), u("本店服务，60分钟"));
}

TEST_F(Commission, CopiesOfRulesAreDeep) {
  TitleEntity title;
  title.deductEntity = rules(R"({"perServiceFixedDeduct":{"3":5},"allHourLadderDeduct":{"ladders":{"0":1}}})");
  DeductEntity copy = title.deductEntity;
  copy.perServiceFixedDeduct.insert(QStringLiteral("3"), Money::fromYuan(9));
  copy.allHourLadderDeduct->aggressive = true;
  EXPECT_EQ(*title.deductEntity.perServiceFixedDeduct.find(QStringLiteral("3")), Money::fromYuan(5));
  EXPECT_FALSE(title.deductEntity.allHourLadderDeduct->aggressive);
}

TEST_F(Commission, ServiceRecordRows) {
  const auto r = ServiceRecordEntity::fromJson(json(R"({"sname":"足疗","serviceCount":3,"hours":4.5,
      "shouldPay":300,"realPay":280,"assigns":[{"assignType":"QUEUE","count":2,"hour":2},
      {"assignType":"APPOINT","count":1,"hour":1},{"assignType":"APPOINT","count":2,"hour":1.5},
      {"assignType":"WHO","count":9,"hour":9}]})"));
  EXPECT_EQ(r.getValue(QStringLiteral("APPOINT")), u("3次2.5钟"));
  EXPECT_EQ(r.getItem(), u("足疗3次4.5钟"));
  EXPECT_EQ(r.getDescription(), u("轮钟2次2钟，点钟3次2.5钟，选钟0次0钟，不排钟0次0钟，加钟0次0钟，加班0次0钟，\n总应收300元，总实收280元"));
  const auto empty = ServiceRecordEntity::fromJson(json(R"({"serviceCount":2.5})"));
  EXPECT_TRUE(empty.assigns.isEmpty());
  EXPECT_EQ(empty.getItem(), u("2.5次0钟"));
  EXPECT_TRUE(empty.getDescription().startsWith(u("轮钟0次0钟，")));

  ServiceItemEntity s;
  s.id = 4;
  EXPECT_EQ(ServiceCheckEntity::fromService(s, {QStringLiteral("4")}).checked, true);
  EXPECT_EQ(ServiceCheckEntity::fromService(s, {QStringLiteral("5")}).name, QString());
  const auto check = ServiceCheckEntity::fromJson(json(R"({"id":4})"));
  EXPECT_EQ(check.name, QString());
  EXPECT_FALSE(check.checked);
}
