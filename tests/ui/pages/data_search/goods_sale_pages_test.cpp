// "商品销售记录" and the sale's bill page: what each search asks, the export's bounds, the
// commission of a line, and a correction that moves the sale, its row and the stock only
// once the server took it.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/data_search/goods_sale_pages.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const char* kSales = "api/expense/queryselllist.do";
const char* kUpdate = "api/expense/updatesell.do";

// Without a result this is an empty list; callers read it with value(), which then gives 0 where
// an index would assert.
QList<qint64> todayBounds() {
  const auto r = DateSearchDialog::resultOf(DateSearchDialog::kToday, 1, "cdate", true);
  return r ? std::get<QList<qint64>>(r->second) : QList<qint64>();
}
// The same two bounds as criteria text, so a test can compare the numeric and the written form of
// one period.
QString todayBetween() {
  const QList<qint64> b = todayBounds();
  return CriterionUtils::between(QDateTime::fromMSecsSinceEpoch(b.value(0)), QDateTime::fromMSecsSinceEpoch(b.value(1)));
}

// A walk-in's cash sale: customerId is 0 and payment -1 is the id that the payment type test names
// cash.
QByteArray oneSale() {
  return rowsAnswer(json(R"([{"id":9401,"customerId":0,"majorPaymentId":-1,"majorPaymentValue":10,
      "shouldPay":10,"cdate":1714532400000,"supplyExpenses":[{"goodId":1,"gname":"矿泉水","goodCount":2}]}])"));
}

// commType decides how the commission is read: with 1 it is a percentage of the price, with 0 an
// amount in yuan for each piece. So (1, 10) is 10 % and (0, 2) is 2 yuan a piece.
SupplyGoodEntity goods(qint64 id, qint64 commType, double commission) {
  SupplyGoodEntity g;
  g.id = id;
  g.name = QStringLiteral("商品%1").arg(id);
  g.commType = commType;
  g.commission = commission;
  return g;
}

// Grade `gradeId`'s price of goods `goodId`.
void priceGoods(qint64 gradeId, qint64 goodId, qint64 fen) {
  // Each call appends an entry with a single price, so the two prices of grade 5 sit in two
  // entries of the same grade and not in one list.
  GradeGoodPricePriceGradeQueries q;
  q.pid = goodId;
  q.price = Money::fromFen(fen);
  q.points = 0;
  GradeGoodPriceEntity e;
  e.gradeId = gradeId;
  e.priceGradeQueries = QList<GradeGoodPricePriceGradeQueries>{q};
  GlobalInfo::goodPrices.append(e);
}

SupplyExpenseEntity stockOf(qint64 goodId, qint64 count) {
  SupplyExpenseEntity s;
  s.goodId = goodId;
  s.goodCount = count;
  return s;
}

// A member's card sale of 2 pieces of goods 1 (grade 5, 20 yuan each) sold by employee 7.
SupplyEntity cardSale() {
  // The figures agree: 2 pieces at 20 yuan make 40, paid in full by payment -2 with no second
  // payment, points or debt. It is built anew on each call, so a test may change its copy freely.
  return SupplyEntity::fromJson(json(R"({"id":9402,"customerId":12,"cname":"陈晓梅","gradeId":5,
      "gradeName":"金卡","majorPaymentId":-2,"majorPaymentValue":40,"secondaryPaymentId":0,"shouldPay":40,
      "pointPaymentValue":0,"debt":0,"cdate":1714532400000,"remark":"",
      "supplyExpenses":[{"goodId":1,"gname":"商品1","goodCount":2,"employeeId":7,"ename":"小王"}]})"));
}

class GoodsSalePagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::goods = {goods(1, 1, 10), goods(2, 0, 2)};
    priceGoods(5, 1, 2000);
    priceGoods(5, 2, 1000);
    // The member's record that the edit page asks for. It has no `wx` field; the QR code test puts
    // its own answers in its place.
    server.on("api/customer/query.do", Reply::json(okAnswer(json(R"({"id":12,"money":500})"))));
  }
  RecordedRequest lastSales() { return server.requestsTo(kSales).last(); }
  // Goods and prices are filled in after the sign-in and before the page opens, so the form finds
  // them when it prices its lines. A failed open is only recorded here, and the callers must still
  // assert the pointer before they use it.
  SupplyConsumeEditPage* editSale(const SupplyEntity& sale) {
    signIn(RoleEnum::MANAGER, 1,
           {grantedName(RoleEnum::MANAGER, AllAuth::udcr), grantedName(RoleEnum::MANAGER, AllAuth::c_change_realpay)});
    GlobalInfo::goods = {goods(1, 1, 10), goods(2, 0, 2)};
    priceGoods(5, 1, 2000);
    priceGoods(5, 2, 1000);
    auto* page = open<SupplyConsumeEditPage>(EditSupplyConsumeRoute{.action = PageMode::kEditing, .sale = sale});
    EXPECT_TRUE(page);
    return page;
  }
};

}  // namespace

TEST_F(GoodsSalePagesTest, TheSalesStartWithTodayAndEachConditionShapesTheCriteria) {
  server.on(kSales, Reply::json(oneSale()));
  auto* page = open<SupplyConsumeRecordPage>("/SupplyConsumeRecord");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  const RecordedRequest first = server.requestsTo(kSales).first();
  EXPECT_EQ(first.field("criteria"), todayBetween());
  // The business day starts at 03:00, and the upper bound is exclusive. The spacing, two blanks
  // after `and` included, is part of what is compared.
  EXPECT_TRUE(first.field("criteria").contains(" 03:00:00' and  {alias}.cdate < '"));
  EXPECT_EQ(first.field("order"), R"({"direction":1,"field":"cdate"})");
  // Without a grade the field is left out altogether, not sent empty.
  EXPECT_FALSE(first.hasField("gradeId"));
  EXPECT_FALSE(page->isGridLayout());  // phone rows on every window
  EXPECT_EQ(page->getSearchHint(), "时间：今天");

  const QList<qint64> today = todayBounds();
  struct Case {
    Json filters;
    QStringList terms;  // after the period
    const char* gradeId;  // "" when not sent
  };
  // A supplyType is a payment id, and those terms also exclude sales paid with points; -998 asks
  // for the points sales and names no payment. A remark of -1 as a number means any remark that is
  // not empty, while text is matched with like. The grade never enters the criteria and goes as a
  // field of its own.
  const Case cases[] = {
      {Json{{"supplyType", 5}}, {CriterionUtils::eq("majorPaymentId", 5), "({alias}.pointPaymentValue = 0)"}, ""},
      {Json{{"supplyType", -2}}, {CriterionUtils::eq("majorPaymentId", -2), "({alias}.pointPaymentValue = 0)"}, ""},
      {Json{{"supplyType", -998}}, {"({alias}.pointPaymentValue > 0)"}, ""},
      {Json{{"remark", -1}}, {"({alias}.remark <> '')"}, ""},
      {Json{{"remark", "退货"}}, {CriterionUtils::like("remark", "退货")}, ""},
      {Json{{"gradeId", 5}}, {}, "5"},
  };
  for (const Case& c : cases) {
    Json f = c.filters;
    // The period is given with each case, so the first term stays today's and only the terms after
    // it differ.
    f["start"] = today.value(0);
    f["end"] = today.value(1);
    // Counted before the search, so the wait ends with this case's own request and lastSales()
    // cannot return the previous one.
    const qsizetype before = server.requestsTo(kSales).size();
    page->searchFilters(f);
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(kSales).size() == before + 1; }));
    // The criteria are compared as text, so the order counts: the period first, then the case's
    // terms.
    QStringList terms{todayBetween()};
    terms << c.terms;
    EXPECT_EQ(lastSales().field("criteria"), CriterionUtils::and_(terms)) << dumpJson(c.filters);
    // The first character of "" is the terminating zero, so this is false for the cases that send
    // no grade.
    EXPECT_EQ(lastSales().hasField("gradeId"), *c.gradeId != 0);
    if (*c.gradeId) {
      EXPECT_EQ(lastSales().field("gradeId"), c.gradeId);
    }
  }
}

TEST_F(GoodsSalePagesTest, TheExportSendsThePeriodAsBoundsBesideTheCriteria) {
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  server.on(kSales, Reply::json(oneSale()));
  auto* page = open<SupplyConsumeRecordPage>("/SupplyConsumeRecord");
  // The rows alone are not enough: the wait also lasts until no dialog is showing, so the next
  // dialog is the export's question.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1 && !page->isShowDialog(); }));
  server.on("api/excel/queryselllog.do", Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  auto* footer = page->findChild<ExportFooter*>();
  ASSERT_TRUE(footer);
  footer->button()->click();
  EXPECT_TRUE(confirm(false).endsWith("演示店商品销售记录导出成功，是否打开？"));
  const RecordedRequest sent = server.requestsTo("api/excel/queryselllog.do").first();
  // The period goes out twice, as milliseconds in start and end and as text in the criteria, and
  // both must describe the same day.
  const QList<qint64> today = todayBounds();
  EXPECT_EQ(sent.field("start"), QString::number(today.value(0)));
  EXPECT_EQ(sent.field("end"), QString::number(today.value(1)));
  EXPECT_EQ(sent.field("xls"), "true");
  EXPECT_EQ(sent.field("page"), "-1");
  EXPECT_EQ(sent.field("criteria"), todayBetween());
}

TEST_F(GoodsSalePagesTest, ALinesCommissionFollowsItsGoodsAndTheRealPayOption) {
  struct Case {
    qint64 goodId;
    qint64 employeeId;
    qint64 count;
    qint64 totalFen;  // what was paid of 60 yuan
    bool byRealPay;
    qint64 commissionFen;
  };
  const Case cases[] = {
      {1, 7, 3, 6000, false, 600},  // 10 % of 3 × 20
      {1, 7, 3, 4500, true, 450},   // 10 % of 60 × 45 / 60
      {2, 7, 3, 6000, false, 600},  // 2 yuan a piece
      {1, 0, 3, 6000, false, 0},    // no seller
      {9, 7, 3, 6000, false, 0},    // goods not in the catalogue
  };
  // The amounts are set directly instead of through recompute(), which fixes the ratio of paid to
  // due for the case. The sale's own line is replaced, so only the case's goods, count and seller
  // matter.
  for (const Case& c : cases) {
    SupplySaleForm form(cardSale());
    SupplyDetailEntity line;
    line.goodId = c.goodId;
    line.goodCount = c.count;
    line.employeeId = c.employeeId;
    form.lines = {line};
    form.shouldPay = Money::fromFen(6000);
    form.total = Money::fromFen(c.totalFen);
    EXPECT_EQ(form.commissionOf(line, c.byRealPay).fen(), c.commissionFen) << c.goodId << " " << c.totalFen;
  }
  // Nothing to pay: no commission, never a division by 0.
  SupplySaleForm free(cardSale());
  // The line still has seller 7 and goods 1, so only the zero amounts can bring the commission to
  // 0. With the real pay option on, the ratio would be 0 / 0.
  free.shouldPay = Money();
  free.total = Money();
  EXPECT_EQ(free.commissionOf(free.lines.first(), true).fen(), 0);
}

TEST_F(GoodsSalePagesTest, AWalkInsAmountsFollowItsPaymentTypeAndAMembersMakeUpTakesTheRest) {
  PaymentEntity discount;
  discount.id = 11;
  discount.name = QStringLiteral("九折卡");
  // A ratio of 90 means that 90 % of the price is paid: 100 yuan due, 90 received.
  discount.ratio = 90;
  GlobalInfo::payments = {discount};
  SupplyEntity walkIn = cardSale();
  walkIn.customerId = 0;
  walkIn.majorPaymentId = 11;
  SupplySaleForm form(walkIn);
  form.lines.first().goodCount = 5;  // 100 yuan
  // The count was written straight into the line, so the amounts stay at the old 2 pieces until
  // they are worked out again.
  form.recompute();
  EXPECT_EQ(form.shouldPay.fen(), 10000);
  EXPECT_EQ(form.major.fen(), 9000);
  EXPECT_EQ(form.total.fen(), 9000);
  PaymentEntity cash;
  cash.id = -1;
  cash.name = QStringLiteral("现金");
  form.chooseMajor(cash);
  EXPECT_EQ(form.major.fen(), 9000);  // cash keeps the amounts
  EXPECT_EQ(form.majorName, "现金");

  SupplyEntity withMakeUp = cardSale();
  // The make-up needs a second payment type. It is the 90 % card on purpose: the rest is 10000 -
  // 3000 = 7000 fen, with no discount taken off it.
  withMakeUp.secondaryPaymentId = 11;
  withMakeUp.shouldPay = Money::fromFen(10000);
  SupplySaleForm member(withMakeUp);
  member.setMajor(Money::fromFen(3000));
  EXPECT_EQ(member.secondary.fen(), 7000);
  EXPECT_EQ(member.total.fen(), 10000);
  // 12000 is more than the 10000 due, and the rest stops at 0 instead of becoming -2000.
  member.setMajor(Money::fromFen(12000));
  EXPECT_EQ(member.secondary.fen(), 0);
}

TEST_F(GoodsSalePagesTest, ACorrectionMovesTheStockAndTheSaleOnlyOnceTheServerTookIt) {
  auto* page = editSale(cardSale());
  ASSERT_TRUE(page);
  // Set after the page opened, so the count is 10 when the correction is saved. The stock moves by
  // the difference in pieces: 10 - (5 - 2) = 7.
  GlobalInfo::allGoodsStatus = {stockOf(1, 10)};
  // 2 → 5 pieces through the goods line page.
  WorkOrderDetailEntity five;
  // The goods line page hands back a work order line, whose serviceCount becomes the sale line's
  // goodCount. No employee is set, so seller 7 is dropped from the line.
  five.goodId = 1;
  five.gname = QStringLiteral("商品1");
  five.serviceCount = 5;
  page->takeLine(0, QVariant::fromValue(five));
  // 5 pieces at 20 yuan: taking the line reprices the sale without a separate recompute().
  EXPECT_EQ(page->form.shouldPay.fen(), 10000);
  EXPECT_EQ(page->form.lines.first().ename, "不指定");  // no seller now: written so

  // Refused: nothing moves.
  server.on(kUpdate, Reply::json(failAnswer(500, "服务器忙")));
  runDetached(page->save(), "test save");
  EXPECT_EQ(toast(), "服务器忙");
  EXPECT_EQ(GlobalInfo::allGoodsStatus.first().goodCount, 10);
  // The flag must be cleared after a refusal, because a save does nothing while one is running and
  // the retry below would then send no request.
  EXPECT_FALSE(page->saving());

  server.on(kUpdate, Reply::json(okAnswer()));
  // The page closes once the update succeeded. A QPointer turns null when its object is destroyed,
  // which a plain pointer could not show.
  QPointer<SupplyConsumeEditPage> alive(page);
  runDetached(page->save(), "test save");
  runDetached(page->save(), "test save again");  // while the first runs: nothing more
  EXPECT_EQ(toast(), "更新成功");
  EXPECT_TRUE(waitFor([&] { return !alive; }));
  // One request refused and one accepted; the repeated call added none.
  EXPECT_EQ(server.requestsTo(kUpdate).size(), 2);
  EXPECT_EQ(GlobalInfo::allGoodsStatus.first().goodCount, 7);

  const RecordedRequest sent = server.requestsTo(kUpdate).last();
  EXPECT_EQ(sent.field("id"), "9402");
  EXPECT_EQ(sent.field("cash"), "1");
  // The sale travels as JSON text inside a form field, so it is parsed again before it is checked.
  const Json expense = json(sent.field("expense").toStdString().c_str());
  QStringList keys;
  for (auto it = expense.begin(); it != expense.end(); ++it) keys << QString::fromStdString(it.key());
  // The list also fixes the order of the keys, which is the order of writing and not the alphabet.
  EXPECT_EQ(keys, (QStringList{"cname", "debt", "gradeId", "gradeName", "id", "customerId", "majorPaymentId",
                               "secondaryPaymentId", "majorPaymentName", "secondaryPaymentName", "majorPaymentValue",
                               "secondaryPaymentValue", "pointPaymentValue", "shouldPay", "cdate", "remark",
                               "supplyExpenses"}));
  const Json line = expense["supplyExpenses"][0];
  EXPECT_EQ(line["goodCount"], 5);
  EXPECT_EQ(line["ename"], "不指定");
  EXPECT_EQ(line["employeeId"], 0);
  // Employee 0 is no seller, so the line earns no commission although goods 1 carries 10 %. The
  // payment -2 is the sale's main one, repeated on its line.
  EXPECT_EQ(line["commission"], 0.0);
  EXPECT_EQ(line["paymentId"], -2);
  EXPECT_EQ(line["storeId"], 2);
}

TEST_F(GoodsSalePagesTest, TheLastLineStaysAndAPointsSaleOffersNoGoodsToAdd) {
  auto* page = editSale(cardSale());
  ASSERT_TRUE(page);
  // takeLine receives either an edited line or an operation in the same QVariant; a DELETE on the
  // only line is refused with a message and the line stays.
  page->takeLine(0, QVariant::fromValue(OperationType::DELETE));
  EXPECT_EQ(toast(), "不允许删除最后一条记录");
  EXPECT_EQ(page->form.lines.size(), 1);
  bool adds = false;
  for (auto* b : page->findChildren<MyButton*>()) adds |= b->accessibleName() == "添加商品" && b->isVisible();
  EXPECT_TRUE(adds);

  SupplyEntity points = cardSale();
  // The payment id is still -2, so it is the points value above 0 that makes this a points sale.
  // It is named and totalled in points, and its payment type can no longer be changed.
  points.pointPaymentValue = 30;
  auto* paid = editSale(points);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->form.majorName, "积分支付");
  EXPECT_EQ(paid->form.payText(), "商品总应收：30分，总实收30分");
  EXPECT_FALSE(paid->majorField()->enabled());
  // No such button may exist at all here, not even a hidden one, whereas the check on the card
  // sale asked for a visible one.
  for (auto* b : paid->findChildren<MyButton*>()) EXPECT_NE(b->accessibleName(), "添加商品");
}

TEST_F(GoodsSalePagesTest, TheMembersQrCodeShowsOnceTheirRecordCameAndTheyHaveNotBoundWeChat) {
  const struct {
    const char* what;
    bool member;
    const char* answer;
    bool shown;
  } cases[] = {
      {"not bound", true, R"({"id":12,"money":500,"wx":false})", true},
      {"no flag", true, R"({"id":12,"money":500})", true},
      {"bound", true, R"({"id":12,"money":500,"wx":true})", false},
      {"a walk-in", false, R"({"id":12})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Put in place before the page opens, since the page asks for the member's record itself.
    server.on("api/customer/query.do", Reply::json(okAnswer(json(c.answer))));
    SupplyEntity sale = cardSale();
    if (!c.member) sale.customerId = 0;
    auto* page = editSale(sale);
    ASSERT_TRUE(page);
    if (c.member) {
      // A walk-in has no record to wait for. For a member the wait matters, because the code stays
      // hidden until the record is there.
      ASSERT_TRUE(waitFor([&] { return page->customer.has_value(); }));
    }
    const MemberLine& line = page->memberLine();
    ASSERT_TRUE(line.row && line.qr);
    EXPECT_EQ(line.row->content(), page->form.memberText(page->customer ? &*page->customer : nullptr));
    // isHidden() reads the widget's own state, while isVisible() would also depend on its parents
    // being shown.
    EXPECT_EQ(!line.qr->isHidden(), c.shown);
    if (!c.shown) continue;
    PageRecorder pages({"CustomerInfoPage"});
    line.qr->click();
    ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
    EXPECT_EQ(pages.routes().value(0), "/CustomerInfo?action=1");
    EXPECT_EQ(pages.opened[0].values.args<CustomerEntity>().id, 12);
    // The opened page is answered with an empty result before the recorder goes out of scope, so
    // nothing stays open for the next case.
    pages.answer(QVariant());
  }
}
