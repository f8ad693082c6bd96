// The texts of the member and period summaries: a grade's row and cells with its once-card
// uses, the total row over the grades, and the service, goods and member rows.

#include <gtest/gtest.h>

#include "core/entity/zelto/bare_key_json.h"
#include "core/entity/zelto/member_stat_entity.h"
#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/statistics/statistics_cells.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The caller has to name the entity type, since the argument is only text. The entity's own reader
// is used, so missing keys stay unset as they would in a real answer.
template <class T>
T from(const char* text) {
  return T::fromJson(json(text));
}

// Uses are stored as tenths under bare service ids and shown as a short list. The same text must
// come out of `findOnceInfos`, the grid cell and the end of the description, so all three are
// checked for each input.
TEST(MemberStatTexts, AGradesOnceCardUsesNameTheKnownServicesWithUsesLeft) {
  FakeRecordContext session;
  // Only services named here can appear in the text. Id 99 in the first case has no name and is
  // left out.
  session.serviceNames = {{12, QStringLiteral("足疗")}, {7, QStringLiteral("推拿")}, {3, QStringLiteral("采耳")}};
  session.install();
  // `{ 12:25, 7:0, 99:10}` gives 2.5 uses of 足疗: 25 tenths are 2.5, the 0 has nothing left to show
  // and 99 is unknown. Empty text and text that can't be read both give an empty result and no
  // error.
  struct Case {
    const char* infos;
    const char* text;
  } cases[] = {
      {"{ 12:25, 7:0, 99:10}", "剩余足疗2.5次"},
      {"{ 12:10, 3:20}", "剩余足疗1次，采耳2次"},
      {"{ 12:2.5, 3:20}", "剩余采耳2次"},  // not whole tenths: left out
      {"{ 7:0}", ""},
      {"", ""},
      {"不是JSON", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.infos);
    AuditGradeEntity g;
    g.name = QStringLiteral("金卡");
    g.onceCardInfos = QString::fromUtf8(c.infos);
    EXPECT_EQ(g.findOnceInfos(), QString::fromUtf8(c.text));
    EXPECT_EQ(cellUnder(stat_cells::cardTypeMembers(), g, u("次卡剩余次数")), QString::fromUtf8(c.text));
    const QString d = g.getDescription();
    // An empty result must not leave a bare 次卡 label behind. This line checks the ending, and the
    // next one checks that the label appears nowhere else either.
    EXPECT_EQ(d.endsWith(QStringLiteral("\n，次卡") + QString::fromUtf8(c.text)), *c.text != '\0') << d.toStdString();
    EXPECT_EQ(d.contains(QStringLiteral("次卡")), *c.text != '\0');
  }
}

// The total takes its people and money from the summary's own fields, while its once-card uses are
// added up from the grades, since the summary has no such field.
TEST(MemberStatTexts, TheTotalRowComesFirstWithTheGradesOnceCardUsesSummed) {
  const auto summary = from<AuditCustomerEntity>(R"({"count":5,"money":300,"bonus":20,"chargeOwe":1,"consumeOwe":2,
      "points":8,"auditGrade":[
        {"id":1,"name":"金卡","count":3,"money":100,"bonus":20,"points":5,"onceCardInfos":"{ 12:10}"},
        {"id":2,"name":"银卡","count":2,"onceCardInfos":"{ 12:5, 3:20}"},
        {"id":3,"name":"普通卡","count":0}]})");
  const QList<AuditGradeEntity> rows = summary.rows();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].name, QStringLiteral("总计"));
  // Service 12 has 10 and 5 tenths, so 15; service 3 occurs once and keeps its 20. The grade
  // without uses adds nothing. The sum is written in the same bare-key form, so it can be read
  // like a grade's own.
  EXPECT_EQ(rows[0].onceCardInfos, QStringLiteral("{ 12:15, 3:20}"));
  // Amounts arrive in yuan and are held in fen, so 1 becomes 100. `chargeOwe` and `consumeOwe`
  // feed separate fields and must not be swapped.
  EXPECT_EQ(rows[0].owCharge, Money::fromFen(100));
  EXPECT_EQ(rows[0].owConsume, Money::fromFen(200));
  EXPECT_EQ(rows[0].getItem(), QStringLiteral("总计，5人"));
  EXPECT_EQ(rows[1].getItem(), QStringLiteral("金卡，3人"));
  // The debts and the expired members are missing from this grade and read as 0 in the
  // description.
  EXPECT_TRUE(rows[1].getDescription().startsWith(QStringLiteral("本金100元，赠金20元，积分5，\n消费欠款0元，充值欠款0元，\n过期会员0人")));
  EXPECT_EQ(cellUnder(stat_cells::cardTypeMembers(), rows[2], u("会员人数")), QStringLiteral("2人"));

  // No grades: the total alone, without once-card uses.
  const QList<AuditGradeEntity> alone = from<AuditCustomerEntity>(R"({"count":0})").rows();
  // The total is kept even with no grades, unlike the service rows below, where an empty list gets
  // no total.
  ASSERT_EQ(alone.size(), 1);
  EXPECT_EQ(alone[0].onceCardInfos, QString());
}

// `rowsWithTotal` puts a total in front and fills `item` and `description` of each row straight
// away. The commission is therefore decided by the viewer setting at the moment of that call.
TEST(MemberStatTexts, ServiceRowsGetTheirDiscountAndTextsUnderATotal) {
  FakeRecordContext session;
  session.install();
  const QList<BvAuditServiceEntity> sent = {
      from<BvAuditServiceEntity>(R"({"name":"足疗","times":3,"hours":1.5,"count":1.5,"shouldPay":100,"realPay":80,
          "fixDeduct":12,"totalMoney":99})"),
      from<BvAuditServiceEntity>(R"({"name":"推拿","times":1,"hours":1,"count":2,"shouldPay":50,"realPay":50})")};
  for (bool viewer : {false, true}) {
    SCOPED_TRACE(viewer ? "a commission viewer" : "no commission");
    // Has to come before the rows are built, because their texts are stored during the call.
    session.commissionVisible = viewer;
    const QList<BvAuditServiceEntity> rows = BvAuditServiceEntity::rowsWithTotal(sent);
    ASSERT_EQ(rows.size(), 3);
    // The discount is charged minus received, 100 - 80 = 20. It isn't part of the answer.
    EXPECT_EQ(cellUnder(stat_cells::serviceTakings(), rows[1], u("折扣金额")), QStringLiteral("20元"));
    // The commission column shows to a viewer only.
    EXPECT_EQ(cellUnder(stat_cells::serviceTakings(), rows[1], u("提成")), viewer ? QStringLiteral("12元") : QString());
    EXPECT_EQ(rows[1].item, QStringLiteral("足疗，3.0次，1.5钟，1.5人次"));
    EXPECT_EQ(rows[1].description, viewer ? QStringLiteral("应收100元，实收80元，累计优惠20元，提成12元")
                                          : QStringLiteral("应收100元，实收80元，累计优惠20元"));
    // Times add up as 3 + 1 = 4 and hours as 1.5 + 1 = 2.5. The people add up to 1.5 + 2 = 3.5 but
    // show as 3: the total drops the fraction, while a single row keeps its 1.5.
    EXPECT_EQ(rows[0].item, QStringLiteral("总计，累计人次3，累计次数4次，累计钟数2.5钟"));
    // The second service has no commission set and counts as nothing, so the total stays at 12.
    EXPECT_EQ(rows[0].description, viewer ? QStringLiteral("累计应收150元，累计实收130元，累计优惠20元，累计提成12元")
                                          : QStringLiteral("累计应收150元，累计实收130元，累计优惠20元"));
    EXPECT_EQ(cellUnder(stat_cells::serviceTakings(), rows[0], u("人数")), QStringLiteral("3"));
  }
  EXPECT_TRUE(BvAuditServiceEntity::rowsWithTotal({}).isEmpty());
}

// `withTotal` gives the same rows but leaves the texts unmade until the getters are called, in
// contrast to `rowsWithTotal` above.
TEST(MemberStatTexts, ServiceRowsMakeTheirTextsWhenAsked) {
  FakeRecordContext session;
  session.install();
  // An answer's own texts are not the row's.
  const QList<BvAuditServiceEntity> rows = BvAuditServiceEntity::withTotal(
      {from<BvAuditServiceEntity>(R"({"name":"足疗","times":3,"hours":1.5,"count":1.5,"shouldPay":100,"realPay":80,
          "fixDeduct":12,"item":"旧","description":"旧"})")});
  ASSERT_EQ(rows.size(), 2);
  // The `item` sent by the server was discarded. Had it been kept, the getter could return 旧 in
  // place of the text built from the figures.
  EXPECT_FALSE(rows[1].item.has_value());
  EXPECT_EQ(rows[1].getItem(), QStringLiteral("足疗，3.0次，1.5钟，1.5人次"));
  EXPECT_EQ(cellUnder(stat_cells::serviceTakings(), rows[1], u("折扣金额")), QStringLiteral("20元"));
  // The rows are not rebuilt between the two passes. The same row changes its description with the
  // viewer, which shows that nothing is cached.
  for (bool viewer : {false, true}) {
    session.commissionVisible = viewer;
    EXPECT_EQ(rows[1].getDescription(), viewer ? QStringLiteral("应收100元，实收80元，累计优惠20元，提成12元")
                                               : QStringLiteral("应收100元，实收80元，累计优惠20元"));
  }
  EXPECT_EQ(rows[0].getItem(), QStringLiteral("总计，累计人次1，累计次数3次，累计钟数1.5钟"));
}

TEST(MemberStatTexts, GoodsAndMemberRows) {
  const auto goods = from<BvAuditSupplyEntity>(R"({"name":"精油","count":2,"shouldPay":50,"realPay":45.5})");
  // Compares the cells as title and value in column order, so moving a column fails here as well
  // as a wrong figure.
  EXPECT_EQ(shownCells(stat_cells::goodsTakings(), goods),
            utf8List({"商品名称=精油", "数量=2", "应收款=50元", "实收款=45.5元", "折扣金额=4.5元"}));
  EXPECT_EQ(goods.getDescription(), QStringLiteral("销售2件，总应收50元，总实收45.5元，累积优惠4.5元"));

  // Name, grade and serial are joined by commas, and an empty or missing part is skipped together
  // with its comma: an empty grade gives 林小雨，A01, not two commas in a row.
  struct Case {
    const char* json;
    const char* title;
  } members[] = {
      {R"({"customerName":"林小雨","gradeName":"金卡"})", "林小雨，金卡"},
      {R"({"customerName":"林小雨","gradeName":"金卡","serial":"A01"})", "林小雨，金卡，A01"},
      {R"({"customerName":"林小雨","gradeName":"","serial":"A01"})", "林小雨，A01"},
  };
  for (const Case& c : members) EXPECT_EQ(from<BvAuditCustomerEntity>(c.json).getItem(), QString::fromUtf8(c.title));
  const auto member = from<BvAuditCustomerEntity>(R"({"customerId":8,"customerName":"林小雨","money":100,"rechargeCount":2})");
  // An unset figure is an empty cell.
  EXPECT_EQ(shownCells(stat_cells::memberTakings(), member),
            utf8List({"编码=8", "姓名=林小雨", "卡号=", "会员类型=", "本金余额=100.0", "赠金余额=", "充值次数=2", "充值本金=",
                      "充值赠金=", "服务消费次数=", "服务消费金额=", "商品购买次数=", "商品购买="}));
  // The same unset figures that are blank in the grid are written as 0 in this sentence. A change
  // to how one form treats missing values must not be carried over to the other.
  EXPECT_EQ(member.getDescription(),
            QStringLiteral("本金余额：100元，赠金余额：0元，\n充值次数：2次，充值本金0元，充值赠金：0元，\n服务消费次数：0次，"
                           "服务消费：0元，\n商品购买次数：0次，商品购买：0元"));
}

}  // namespace
