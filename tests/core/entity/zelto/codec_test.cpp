// The shape of every record: keys in declaration order, declared defaults from `{}`, lenient
// fields, and the list fields that fail a record (or, for a few, only themselves).

#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/entity/zelto/store_offer_activity_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "fixture.h"
#include "support/log_capture.h"

using namespace tallora;
using test::json;
using Keys = std::vector<std::string>;

namespace {

// Drops the null members at the top level, so that the expected defaults need to list just the
// fields that start with a value. Nulls inside a nested object stay.
Json nonNull(const Json& obj) {
  Json out = Json::object();
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!it.value().is_null()) out[it.key()] = it.value();
  return out;
}

// R must be default constructible and offer kTypeName, toJson and a static fromJson. The keys are
// the full list in output order, and the second argument is a JSON object with the defaults that
// are not null. A new field in a record therefore needs its key added here, and its default as
// well if it has one.
template <class R>
void expectShape(const Keys& keys, const char* nonNullDefaults) {
  // Many records share this helper, so a failure needs the type name to show which one broke.
  SCOPED_TRACE(R::kTypeName);
  const Json fresh = R{}.toJson();
  EXPECT_EQ(test::keysOf(fresh), keys);
  // A default-constructed record and one decoded from an empty object must agree, so a default may
  // not live in just one of the two ways.
  EXPECT_EQ(R::fromJson(Json::object()).toJson(), fresh);
  EXPECT_EQ(nonNull(fresh), json(nonNullDefaults));
  // A number or flag of the wrong type keeps its declared default.
  for (auto it = fresh.begin(); it != fresh.end(); ++it) {
    // Fields that start as null, text, list or object are skipped, because the rule checked here
    // concerns numbers and flags with a declared default.
    if (!it.value().is_number() && !it.value().is_boolean()) continue;
    // A new object with one bad key per round keeps the cases apart. For the rule item's value,
    // "abc" has to leave the declared 100 and not 0.
    Json bad = Json::object();
    bad[it.key()] = "abc";
    EXPECT_EQ(R::fromJson(bad).toJson()[it.key()], it.value()) << it.key();
  }
  // Whatever a field holds, decoding gives a record with the same keys or refuses the whole
  // record with a list error; it never crashes.
  for (const Json& v : test::hostileValues()) {
    // The same odd value goes into the whole set of fields at once, which also reaches the lists
    // and nested records.
    Json obj = Json::object();
    for (auto it = fresh.begin(); it != fresh.end(); ++it) obj[it.key()] = v;
    // Refusing the record is an accepted outcome, but just through JsonTypeError. Another
    // exception type is not caught here and fails the test.
    try {
      EXPECT_EQ(test::keysOf(R::fromJson(obj).toJson()), keys) << dumpJson(v);
    } catch (const JsonTypeError&) {
    }
    // convert has to absorb the refusal that fromJson may throw, since its callers get an absent
    // record instead of an exception.
    EXPECT_NO_THROW(convert<R>(obj, "record"));
  }
}

}  // namespace

// transCustomer is missing from the key list because it is read but not written. Name and serial
// start as empty texts and the two transfer log ids as 0, while the rest of the member's fields
// start as null.
TEST(RecordShape, MemberRecords) {
  expectShape<CustomerEntity>(
      {"id", "bossId", "storeId", "sn", "gender", "name", "identity", "serial", "fingerprint",
       "passwd", "wxpasswd", "owCharge", "owConsume", "refund", "realRefund", "totalDiscount",
       "money", "bonus", "totalMoney", "totalBonus", "tel", "location", "address", "cdate",
       "remark", "organization", "py", "pinyin", "vs", "points", "vdate", "smsPolicy", "month",
       "day", "lunar", "wx", "frozen", "reason", "expired", "source", "mpUserId", "binded",
       "serverId", "region", "forcePassword", "ldate", "flag", "canGetCardCommission",
       "wxMainCard", "wxhToStorePay", "onceCardInfos", "onceCardInfoDesc", "shopName",
       "customerExpiredConsume", "ddate", "dop", "item", "description", "grade",
       "supplyMoneyDesc", "noPassword", "selected", "type", "todayConsumeCount",
       "transInPrintData", "transOutPrintData", "transOutLogId", "transInLogId"},
      R"({"name":"","serial":"","transOutLogId":0,"transInLogId":0})");
  // An empty object as the second argument means that no field of the record has a default other
  // than null.
  expectShape<CustomerGradeEntity>(
      {"item", "description", "id", "name", "remark", "readonly", "cardType", "termType", "term",
       "rechargeable", "pointable", "fee", "sourceType", "onceCardCommission", "onceCardInfos",
       "lv", "nonVipPrices", "ddate", "dop", "minChargeMoney", "allowDemotion", "benefit",
       "onceCardRepeatBuy", "discountRate", "timeCardServices", "oncePerDay"},
      "{}");
  expectShape<CustomerPriceEntity>(
      {"item", "description", "id", "grade", "service", "price", "points"}, "{}");
  // The two card times start at 0, so they can be told apart from the remaining fields, which are
  // null until they are sent.
  expectShape<OnceCardInfoEntity>(
      {"serviceId", "num", "shopName", "serviceName", "vDuration", "vTime", "newPrice"},
      R"({"vDuration":0,"vTime":0})");
  expectShape<GradeGoodPriceEntity>({"gradeId", "gradeName", "priceGradeQueries"}, "{}");
  expectShape<GradeGoodPricePriceGradeQueries>({"pid", "price", "points", "pname"}, "{}");
  expectShape<HalfPriceInfoEntity>({"allowHalfTime", "prices"}, "{}");
  expectShape<HalfPriceInfoPrices>({"halfTimePrice", "integration", "memberTypeId"}, "{}");
}

TEST(RecordShape, CatalogueRecords) {
  expectShape<TitleEntity>({"id", "item", "description", "name", "deduct", "storeId", "salary",
                            "accumulation", "data", "vs", "ddate", "dop"},
                           "{}");
  expectShape<LadderEntity>({"aggressive", "ladders", "minorItemMin"}, "{}");
  expectShape<RatioPair>({"ratio", "value"}, "{}");
  expectShape<ServiceAndCount>({"serviceId", "count"}, "{}");
  expectShape<ServiceItemEntity>(
      {"id", "item", "description", "name", "pinyin", "py", "hours", "duration", "flag",
       "turnCount", "halfTurnCount", "saleDeduct", "wxprice", "priority", "hideInWechat",
       "remark", "halfPrice", "checked", "ddate", "dop", "type"},
      R"({"wxprice":0.0,"checked":false})");
  // Lists differ in how they start: assigns is an empty list from the beginning and not null, so
  // code can loop over it without a check.
  expectShape<ServiceRecordEntity>(
      {"item", "description", "id", "storeId", "serviceId", "sname", "employeeId", "customerId",
       "serviceCount", "hours", "fixDeduct", "shouldPay", "realPay", "realMoney", "csMoney",
       "benefit", "points", "assignType", "flag", "criteria", "assigns"},
      R"({"serviceCount":0.0,"hours":0.0,"shouldPay":0.0,"realPay":0.0,"assigns":[]})");
  expectShape<ServiceRecordAssigns>({"assignType", "count", "hour"}, "{}");
  expectShape<ServiceCheckEntity>({"id", "name", "checked"}, R"({"name":"","checked":false})");
  expectShape<ServiceCountEntity>({"id", "serviceName", "price", "points"}, "{}");
  expectShape<PaymentEntity>({"name", "remark", "cdate", "ratio", "category", "prices", "lv",
                              "ddate", "dop", "id", "storeId", "item", "description", "fee"},
                             "{}");
  // prices starts as the text "{}" and not as an empty object, so its default is a JSON string.
  // The ids next to it start at 0, but id and name are null.
  expectShape<ServiceSettlePriceEntity>(
      {"id", "serviceId", "name", "benefit", "bossId", "storeId", "prices"},
      R"({"serviceId":0,"benefit":0.0,"bossId":0,"storeId":0,"prices":"{}"})");
  // Two commission keys are written with underscores, unlike their neighbours. The keys are
  // compared as spelled, so bringing them into line would change the format.
  expectShape<ChargeActivityEntity>(
      {"name", "onceCard", "remark", "cdate", "chargeValue", "addValue", "termType", "term",
       "gradeId", "gradeName", "gradeIds", "priority", "commission_money",
       "card_commission_money", "addOnceCardInfos", "termDesc", "id", "storeId", "item",
       "description"},
      R"({"termType":"NONE"})");
  expectShape<StoreOfferActivityEntity>(
      {"name", "description", "enable", "showInWechat", "periodLoop", "weekDays", "startDate",
       "endDate", "startTime", "endTime", "rules", "id", "storeId", "item"},
      R"({"enable":false})");
  // Not each number starts at 0: gradeId begins at -1 and value at 100. A zeroed record would
  // therefore not equal a new one.
  expectShape<StoreOfferRuleItemEntity>({"serviceId", "gradeId", "type", "value"},
                                        R"({"serviceId":0,"gradeId":-1,"type":0,"value":100})");
  expectShape<SupplyGoodEntity>({"id", "bossId", "name", "remark", "commission", "commType",
                                 "cdate", "item", "description", "supplier"},
                                R"({"commType":0})");
  expectShape<SupplyVendorEntity>({"id", "bossId", "name", "remark", "tel", "location",
                                   "address", "cdate", "item", "description"},
                                  "{}");
  expectShape<SupplyGoodPriceEntity>(
      {"id", "price", "points", "item", "description", "good", "grade"}, "{}");
}

// The spelling of keys such as temperory belongs to the JSON format, and correcting it would break
// the exchange. Both lists start empty, while the payment names are null until they are sent.
TEST(RecordShape, BillAndSaleRecords) {
  expectShape<ConsumeEntity>(
      {"id", "storeId", "sn", "customerId", "customerBossId", "settled", "cname", "serial",
       "operatorId", "oname", "cdate", "majorPaymentType", "majorPaymentId", "majorPaymentName",
       "majorPaymentValue", "secondaryPaymentId", "secondaryPaymentName",
       "secondaryPaymentValue", "pointPaymentValue", "moneyAfterConsume", "pointsAfterConsume",
       "shouldPay", "realPay", "realMoney", "csMoney", "debt", "points", "remark", "voucher",
       "gradeId", "gradeName", "temperory", "console", "pointGrade", "orderUuid", "wxhPayType",
       "wxhPayMoney", "rid", "couponMoney", "useCoupon", "lastConsumeOnceCardInfo", "item",
       "description", "consumeDetail", "vs", "supplys", "type", "other", "fixDeduct"},
      R"({"storeId":0,"customerId":0,"customerBossId":0,"settled":false,"serial":"",
          "operatorId":0,"majorPaymentId":0,"secondaryPaymentId":0,"shouldPay":0.0,
          "realPay":0.0,"realMoney":0.0,"csMoney":0.0,"debt":0.0,"points":0,"gradeId":0,
          "gradeName":"","temperory":0,"consumeDetail":[],"supplys":[]})");
  // A line is less filled than its bill: shouldPay starts as null here but as 0 on the bill, while
  // realPay is 0 on both. The same name can thus need a null check on one record and not on the
  // other.
  expectShape<ConsumeDetailEntity>(
      {"id", "storeId", "serviceId", "sname", "person", "employeeId", "ename", "customerId",
       "cname", "serviceCount", "hours", "fixDeduct", "shouldPay", "realPay", "realMoney",
       "csMoney", "benefit", "points", "cdate", "assignType", "flag", "shopName", "oncePrice",
       "halfPrice", "notUseOnceCard", "onceCardCount", "onceCardTime", "onceCardInfos", "item",
       "description", "payRemark", "saleId", "serviceEmployee", "assigns", "stMoney", "boosId",
       "vs", "type", "settleId", "lastServiceId"},
      R"({"serviceId":0,"employeeId":0,"serviceCount":0.0,"realPay":0.0,"points":0,
          "notUseOnceCard":false,"stMoney":0.0,"lastServiceId":0})");
  expectShape<ConsumeRechargeGroupStoreEntity>(
      {"cloudId", "storeId", "storeName", "storeFrom", "storeFromName", "allConsume",
       "allRecharge"},
      "{}");
  // A sale starts with a debt of 0 and an empty list of goods. Its amounts, such as shouldPay, are
  // null at first.
  expectShape<SupplyEntity>(
      {"id", "storeId", "operator", "majorPaymentId", "majorPaymentValue", "secondaryPaymentId",
       "secondaryPaymentValue", "pointPaymentValue", "points", "realMoney", "csMoney",
       "moneyAfterConsume", "pointsAfterConsume", "debt", "shouldPay", "pointGrade",
       "secondaryPaymentName", "customerId", "cname", "serial", "cdate", "remark", "console",
       "gradeId", "gradeName", "item", "description", "vs", "supplyExpenses"},
      R"({"debt":0.0,"supplyExpenses":[]})");
  // The ids of the good and the employee start at 0 in a sale detail, whereas the expense record
  // below leaves them null and sets just its checked flag.
  expectShape<SupplyDetailEntity>(
      {"id", "storeId", "operator", "benefit", "goodId", "gname", "goodCount", "totalCount",
       "price", "paymentId", "employeeId", "ename", "commission", "cdate", "remark", "type",
       "shouldPay", "realPay", "csMoney", "debt", "item", "description", "payRemark", "points"},
      R"({"goodId":0,"goodCount":0,"employeeId":0,"points":0})");
  expectShape<SupplyExpenseEntity>(
      {"item", "description", "id", "storeId", "operator", "goodId", "gname", "console",
       "goodCount", "totalCount", "price", "paymentId", "employeeId", "gradeId", "commission",
       "cdate", "remark", "shouldPay", "realPay", "csMoney", "debt", "commType", "points",
       "checked"},
      R"({"checked":false})");
}

// The rules object has too many similar keys to list by hand, so the middle part of the expected
// list is built from name parts.
TEST(RecordShape, CommissionRulesKeysAndEmptyDecoding) {
  const Json fresh = DeductEntity{}.toJson();
  Keys keys{"type", "perServiceLadderDeduct", "allHourLadderDeduct", "allServiceLadderDeductEx",
            "ladderExEnable", "minorItemMin"};
  // The family is the outer loop because the output groups the keys by family, with the plain name
  // first and its five variants after it. Swapping the loops would give the same names in the
  // wrong order.
  for (const char* family : {"perServiceFixedDeduct", "perServiceRatioDeduct",
                             "allHourFixedDeduct", "allPriceRatioDeduct",
                             "perServiceRatioPairDeduct"})
    for (const char* suffix : {"", "Ex", "Temp", "Cond", "Add", "AddWork"})
      keys.push_back(std::string(family) + suffix);
  for (const char* k : {"ratioOnRealPay", "ratioOnRealMoney", "ratioOnRealPayEx",
                        "perServiceLadderDeductServiceGroup2", "perServiceLadderDeductServiceGroup",
                        "ready"})
    keys.push_back(k);
  // Checks the built list itself: 6 leading keys, 5 families with 6 variants each and 6 closing
  // keys make 42.
  ASSERT_EQ(keys.size(), 42u);
  EXPECT_EQ(test::keysOf(fresh), keys);

  // An empty rules object: 19 empty maps, an appointment ladder with nothing set, the rest null.
  const Json empty = DeductEntity::fromJson(Json::object()).toJson();
  EXPECT_EQ(empty, fresh);
  // Counts the objects that are empty. The appointment ladder is an object as well, but it has
  // three null members and is not counted, so it gets its own check below.
  int maps = 0;
  for (auto it = empty.begin(); it != empty.end(); ++it)
    if (it.value().is_object() && it.value().empty()) ++maps;
  EXPECT_EQ(maps, 19);
  EXPECT_EQ(empty["allServiceLadderDeductEx"],
            json(R"({"aggressive":null,"ladders":null,"minorItemMin":null})"));
  // These two are null and not empty maps, so a reader of the rules has to tell absent from empty.
  EXPECT_TRUE(empty["allHourLadderDeduct"].is_null());
  EXPECT_TRUE(empty["perServiceLadderDeductServiceGroup2"].is_null());
}

// The input mixes enumeration names, a nested grade, a nested member and a list with a number in
// it, so that one pass covers the different kinds of fields.
TEST(RecordShape, AMemberRoundTripsAndNeverWritesTheTransferTarget) {
  const Json in = json(R"({"id":7,"gender":"FEMALE","name":"张三","serial":"8001",
      "passwd":"e14fcd72fc01736928c70c08a0328de5","money":10.1,"bonus":0.2,"vs":"LOSS",
      "vdate":1700000000000,"grade":{"id":3,"name":"金卡","cardType":"ONCE_CARD"},
      "transInPrintData":["a",12],"transOutLogId":5,"transCustomer":{"id":9,"name":"李四"}})");
  const CustomerEntity c = CustomerEntity::fromJson(in);
  // The check has to stop the test when it fails, because the next line follows the pointer.
  ASSERT_TRUE(c.transCustomer);
  EXPECT_EQ(c.transCustomer->name, test::u("李四"));
  EXPECT_EQ(c.gender, Gender::FEMALE);
  EXPECT_EQ(c.vs, MemberState::LOSS);
  EXPECT_EQ(c.grade->cardType, CardType::ONCE_CARD);
  // A number in the list of print lines is turned into text, 12 becoming "12". A null in such a
  // list is an error, as the list test below shows.
  EXPECT_EQ(c.transInPrintData, (QList<QString>{QStringLiteral("a"), QStringLiteral("12")}));
  const Json out = c.toJson();
  EXPECT_FALSE(out.contains("transCustomer"));
  EXPECT_EQ(out["gender"], "FEMALE");
  EXPECT_EQ(out["grade"]["name"], "金卡");
  EXPECT_EQ(out["passwd"], in["passwd"]);
  // The second pass is compared with the first output and not with the input, because the input
  // holds transCustomer, which is dropped, and lacks the keys that are written as null.
  EXPECT_EQ(CustomerEntity::fromJson(out).toJson(), out);
  // An unknown enumeration name leaves the field empty.
  EXPECT_FALSE(CustomerEntity::fromJson(json(R"({"vs":"GONE"})")).vs);
}

// For these fields an empty list would hide lost data such as bill lines, so the error climbs to
// the outermost record: a bad split inside one bill line fails the whole bill. The keys of settle
// prices count too, and "a12" is refused because it is not a number.
TEST(RecordShape, ListFieldsThatAreNotListsFailTheRecord) {
  struct Case {
    const char* what;
    // Decoding is wrapped in a function so that it runs inside EXPECT_THROW and not while the
    // table is built.
    std::function<void()> decode;
  } cases[] = {
      {"member print lines", [] { CustomerEntity::fromJson(json(R"({"transInPrintData":"x"})")); }},
      {"member print line null", [] { CustomerEntity::fromJson(json(R"({"transOutPrintData":["a",null]})")); }},
      {"bill lines", [] { ConsumeEntity::fromJson(json(R"({"consumeDetail":{}})")); }},
      {"bill goods", [] { ConsumeEntity::fromJson(json(R"({"supplys":[1]})")); }},
      {"bill line split", [] { ConsumeEntity::fromJson(json(R"({"consumeDetail":[{"assigns":5}]})")); }},
      {"service record split", [] { ServiceRecordEntity::fromJson(json(R"({"assigns":[null]})")); }},
      {"grade prices", [] { CustomerGradeEntity::fromJson(json(R"({"nonVipPrices":"12"})")); }},
      {"settle prices", [] { ServiceSettlePriceEntity::fromJson(json(R"({"prices":[1]})")); }},
      {"settle price key", [] { ServiceSettlePriceEntity::fromJson(json(R"({"prices":{"a12":1}})")); }},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(c.decode(), JsonTypeError) << c.what;
  }
  // Through the lenient conversion the failed record is simply absent.
  EXPECT_FALSE(convert<CustomerEntity>(json(R"({"transInPrintData":"x"})"), "customer"));
  // An envelope list whose element fails fails as a whole.
  EXPECT_THROW(fromJsonAsT<QList<ConsumeEntity>>(json(R"([{"id":1},{"supplys":"x"}])")), JsonTypeError);
}

// Here the fields around the bad list are still read. Falling back takes two forms: the goods of a
// sale become an empty list, while the two price lists become missing.
TEST(RecordShape, ListFieldsThatOnlyFailThemselves) {
  const SupplyEntity sale = SupplyEntity::fromJson(json(R"({"id":4,"supplyExpenses":"x","debt":2})"));
  EXPECT_EQ(sale.id, 4);
  EXPECT_TRUE(sale.supplyExpenses.isEmpty());
  EXPECT_EQ(sale.debt, 2.0);
  // Elements that are not objects spoil the list as a whole. It is dropped entirely, not shortened
  // or filled with empty entries, and gradeId is kept.
  const auto prices = GradeGoodPriceEntity::fromJson(json(R"({"gradeId":3,"priceGradeQueries":[1,2]})"));
  EXPECT_EQ(prices.gradeId, 3);
  EXPECT_FALSE(prices.priceGradeQueries);
  // An object in place of the list leaves prices missing, and the 0 sent for allowHalfTime is
  // still a set value.
  const auto half = HalfPriceInfoEntity::fromJson(json(R"({"allowHalfTime":0,"prices":{}})"));
  EXPECT_EQ(half.allowHalfTime, 0);
  EXPECT_FALSE(half.prices);
  // Grade prices: numbers stay, anything else reads 0.
  const auto grade = CustomerGradeEntity::fromJson(json(R"({"nonVipPrices":[12,"abc",null]})"));
  EXPECT_EQ(grade.nonVipPrices, (QList<double>{12.0, 0.0, 0.0}));
}

// Decoding problems may be logged, but the values of the password fields may not be part of the
// message, whether the field itself is malformed or another field fails the record.
TEST(RecordShape, SecretsNeverReachALogLine) {
  // The capture has to exist before the first decode, or lines logged by it would be missed.
  test::LogCapture log;
  // Wrong-typed secrets and a failing record next to them: the log names keys, not values.
  CustomerEntity::fromJson(json(R"({"passwd":{"x":"S3cretDigest"},"wxpasswd":["W3chatPw"],
                                    "points":"NaN","money":"x"})"));
  convert<CustomerEntity>(json(R"({"passwd":"S3cretDigest","transInPrintData":7})"), "customer");
  // Both secrets are searched for in each captured line, since a message about one field could
  // quote the object around it.
  for (const QString& line : log.lines()) {
    EXPECT_FALSE(line.contains(QStringLiteral("S3cretDigest"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("W3chatPw"))) << line.toStdString();
  }
}
