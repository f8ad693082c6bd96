// The card type editor's rules without the page: which form each check refuses, and the
// fields the save sends by kind.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "ui/pages/catalogue/grade_form.h"

namespace tallora {
namespace {

// Seeds the shared GlobalInfo lists that the form's checks and its price text depend on, then lets
// each test bend a named() form and compare the outcome. Stored card type 4, 金卡, gives the
// duplicate name rule something to hit, and services 1 and 2 are the ids a once card must price.
// The lists are global, so SetUp and TearDown have to stay a pair: what one fills, the other
// empties.
class GradeFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerGradeEntity gold;
    gold.id = 4;
    gold.name = QStringLiteral("金卡");
    GlobalInfo::grades = {gold};
    for (qint64 id : {1, 2}) {
      ServiceItemEntity s;
      s.id = id;
      s.name = id == 1 ? QStringLiteral("足疗") : QStringLiteral("推拿");
      GlobalInfo::services.append(s);
    }
  }
  // SetUp appends to services rather than assigning it, so without this clear a second test would
  // start with services 1, 2, 1, 2 and the once card's price text would no longer match.
  void TearDown() override {
    GlobalInfo::grades.clear();
    GlobalInfo::services.clear();
  }
  // The name 新卡 differs from the seeded 金卡, so a form built here gets past both name rules and a
  // case meets the rule it is about. Fields not set here keep GradeForm's defaults.
  static GradeForm named(CardType kind) {
    GradeForm f;
    f.name = QStringLiteral("新卡");
    f.kind = kind;
    return f;
  }
  // The amount is in fen, hundredths of a yuan: 1999 is 19.99. The count is fixed at 3, since no
  // case here turns on it.
  static OnceCardInfoEntity onceService(qint64 serviceId, qint64 fen) {
    OnceCardInfoEntity e;
    e.serviceId = serviceId;
    e.newPrice = Money::fromFen(fen);
    e.num = 3;
    return e;
  }
};

// check() gives back an optional message. A passing form has none, and value_or turns that into an
// empty string, which is why the passing rows expect "".
TEST_F(GradeFormTest, EachRuleRefusesItsFormWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void(GradeForm&)> change;
    const char* message;  // empty: the form passes
  };
  const QList<Case> cases = {
      {"a plain card passes", [](GradeForm&) {}, ""},
      {"no name", [](GradeForm& f) { f.name.clear(); }, "会员卡的名称不能为空！"},
      {"another card type's name", [](GradeForm& f) { f.name = QStringLiteral("金卡"); }, "名称已存在"},
      {"its own name when editing",
       [](GradeForm& f) {
         // Same name as the stored card, but here the form carries that card's own id 4, so the
         // match is with itself and not a duplicate.
         f.adding = false;
         f.id = 4;
         f.name = QStringLiteral("金卡");
       },
       ""},
      {"a term of no length", [](GradeForm& f) { f.termType = CustomerTerm::MONTH; }, "会员卡有效期不可为空！"},
      {"a time card without services",
       [](GradeForm& f) {
         f.kind = CardType::TIME_CARD;
         // A nonzero amount rules out the price as the reason for refusal; what is left is the
         // empty service list.
         f.money = Money::fromFen(100);
       },
       "时效卡指定的服务不能为空！"},
      {"a discount of 0", [](GradeForm& f) { f.kind = CardType::DISCOUNT_CARD; }, "折扣率必须在1-100之间！"},
      {"a discount of 101",
       [](GradeForm& f) {
         f.kind = CardType::DISCOUNT_CARD;
         // 101 is the first value above the range. With the default rate refused as 0 and 100
         // accepted below, the upper bound is inclusive.
         f.discountRate = 101;
       },
       "折扣率必须在1-100之间！"},
      {"a discount of 100",
       [](GradeForm& f) {
         f.kind = CardType::DISCOUNT_CARD;
         f.discountRate = 100;
       },
       ""},
      {"an equity card for nothing", [](GradeForm& f) { f.kind = CardType::EQUITY_CARD; }, "购买金额不能为0！"},
      {"a priced once card without services",
       [](GradeForm& f) {
         f.kind = CardType::ONCE_CARD;
         // 88000 fen is 880.00 with no services attached. The next once card case turns it round,
         // services with no amount; with neither, the card passes.
         f.money = Money::fromFen(88000);
       },
       "计次卡购买金额大于0时，必须添加服务项目或将金额设置为0"},
      {"a once card's services for nothing",
       [](GradeForm& f) {
         f.kind = CardType::ONCE_CARD;
         f.onceCards = {onceService(1, 1999)};
       },
       "检测到有服务项目，购买金额不能为0！"},
      {"a free once card without services", [](GradeForm& f) { f.kind = CardType::ONCE_CARD; }, ""},
  };
  for (const Case& c : cases) {
    GradeForm f = named(CardType::NORMAL);
    c.change(f);
    EXPECT_EQ(grade_form::check(f).value_or(QString()), QString::fromUtf8(c.message)) << c.name;
  }
}

// The expected value is the dumped text, so the order of the keys counts as much as their values:
// moving a field in the form breaks these cases.
TEST_F(GradeFormTest, TheFormSendsWhatItsKindHas) {
  struct Case {
    const char* name;
    std::function<void(GradeForm&)> change;
    // nullptr marks the once card, whose fields are checked one by one after the loop's early
    // continue.
    const char* sent;  // the whole form, in the order sent
  };
  const QList<Case> cases = {
      {"a plain card, a stored one",
       [](GradeForm& f) {
         // A stored card sends its id; the forms for new cards below have no id key.
         f.adding = false;
         f.id = 9;
         ServiceCountEntity r;
         r.id = 1;
         // 12050 fen is written as 120.5, with no trailing zero. Service 2 is missing from the
         // text because a plain card lists the rows it was given, not the service list.
         r.price = Money::fromFen(12050);
         r.points = 7;
         f.prices = {r};
       },
       R"({"id":9,"field":"FOREVER","term":0,"price":"{ 1:120.5}","points":"{ 1:7}","rechargeable":1,)"
       R"("pointable":1,"fee":0.0,"name":"新卡","cardtype":"NORMAL","remark":""})"},
      {"a once card prices every service, its own at their price",
       [](GradeForm& f) {
         f.kind = CardType::ONCE_CARD;
         f.money = Money::fromFen(10000);
         f.commission = Money::fromFen(1234);
         f.pointable = false;
         // Service 2 is in the card at 1999 fen and service 1 is not, so the price text becomes "{
         // 1:0.0, 2:19.99}".
         f.onceCards = {onceService(2, 1999)};
       },
       nullptr},
      {"a discount card is neither recharged nor priced by the kind",
       [](GradeForm& f) {
         f.kind = CardType::DISCOUNT_CARD;
         f.discountRate = 80;
         f.rechargeable = false;
       },
       R"({"field":"FOREVER","term":0,"price":"{}","points":"{}","rechargeable":0,"pointable":1,)"
       R"("discountRate":80,"fee":0.0,"name":"新卡","cardtype":"DISCOUNT_CARD","remark":""})"},
      {"a time card counts its days and sends its services",
       [](GradeForm& f) {
         f.kind = CardType::TIME_CARD;
         f.termType = CustomerTerm::MONTH;
         f.term = 6;
         // For this kind the sent fee comes from money, 50000 fen as 500.0, which is why f.fee
         // gets a different amount that must not show up.
         f.money = Money::fromFen(50000);
         f.fee = Money::fromFen(1);  // the points card's field: not this card's fee
         f.oncePerDay = 2;
         f.repeatBuy = false;
         f.timeCardServices = QStringLiteral("1,2");
       },
       R"({"field":"MONTH","term":6,"price":"{}","points":"{}","rechargeable":0,"pointable":0,)"
       R"("timeCardServices":"1,2","onceCardCommission":0,"onceCardRepeatBuy":false,"oncePerDay":2,)"
       R"("fee":500.0,"name":"新卡","cardtype":"TIME_CARD","remark":""})"},
      {"a points card's fee is its own",
       [](GradeForm& f) {
         f.kind = CardType::POINTS;
         // Here the roles are reversed: fee supplies the 20.0 and the 9900 fen in money appears
         // nowhere in the form.
         f.fee = Money::fromFen(2000);
         f.money = Money::fromFen(9900);
       },
       R"({"field":"FOREVER","term":0,"price":"{}","points":"{}","rechargeable":0,"pointable":1,)"
       R"("fee":20.0,"name":"新卡","cardtype":"POINTS","remark":""})"},
  };
  for (const Case& c : cases) {
    GradeForm f = named(CardType::NORMAL);
    c.change(f);
    const Json sent = grade_form::form(f);
    if (c.sent) {
      EXPECT_EQ(dumpJson(sent), c.sent) << c.name;
      continue;
    }
    // Each default given to value() differs from the expected one, so a missing key fails the
    // comparison instead of passing by accident.
    EXPECT_EQ(sent.value("price", std::string()), "{ 1:0.0, 2:19.99}") << c.name;
    EXPECT_EQ(sent.value("pointable", Json(-1)), Json(0)) << c.name;
    EXPECT_EQ(sent.value("onceCardCommission", Json(0)), Json(1234)) << c.name;
    EXPECT_EQ(sent.value("fee", Json(0.0)), Json(100.0)) << c.name;
    EXPECT_FALSE(sent.contains("points")) << c.name;
    EXPECT_FALSE(sent.contains("oncePerDay")) << c.name;
    // The entity kept in the session is built from the form and what was sent. Its service text
    // has to equal the sent once_infos, and its commission stays at 1234 fen.
    const CustomerGradeEntity kept = grade_form::saved(f, sent, {});
    EXPECT_EQ(kept.onceCardInfos.value_or(QString()),
              QString::fromStdString(sent.value("once_infos", std::string())))
        << c.name;
    EXPECT_EQ(kept.onceCardCommission, Money::fromFen(1234)) << c.name;
  }
}

}  // namespace
}  // namespace tallora
