// The goods-sale counter, its line editor and the points exchange page against the scripted
// store server: the stock check, the prices by payment and card type, the walk-in and member
// sales with their offers, password and pass phrase, the points settlement, and a sale sent
// once.

#include "ui/pages/catalogue/goods_selling_pages.h"
#include "catalogue_fixture.h"
#include "core/global/store_option_util.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/string_ex.h"
#include "ui/framework/money_request.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/goods_sale.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/blind_mode.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "support/ui/grid_texts.h"
#include "support/receipt_text.h"
#include "support/recording_devices.h"
#include "support/recording_voice.h"

#include <QAbstractButton>
#include <QScopeGuard>

using namespace tallora;
using namespace tallora::test;

namespace {

// Pushes the real pages onto the fixture's window, drives them through their fields and key
// handlers, and reads the outcome from toasts, dialogs, receipts and the requests the server
// recorded. SetUp rewrites the goods, stock, prices and payments in GlobalInfo, so a test starts
// from the same figures whatever ran before it. A settlement runs on after the key press returns:
// a test answers its dialogs in the order they come up, then waits for the request, the closing
// page or the end of settling() before it checks further.
constexpr const char* kSold = R"({"code":200,"result":"结账成功","object":{"id":41,"moneyAfterConsume":1112.0,"debt":0.0}})";
// The look-up's answer when there is no earlier sale; with it a settlement goes on to sell.
constexpr const char* kNoSales = R"({"code":9004,"result":"没有数据"})";

SupplyGoodEntity sellingItem(qint64 id, const char* name, double commission) {
  SupplyGoodEntity g;
  g.id = id;
  g.name = QString::fromUtf8(name);
  g.item = g.name;
  g.commission = commission;
  // With commType 0 the commission is an amount per unit, so 2 yuan on 3 units makes 6.0000; the
  // commission test uses 1 for a percentage.
  g.commType = 0;
  return g;
}

SupplyExpenseEntity stock(qint64 id, const char* name, qint64 count) {
  SupplyExpenseEntity e;
  e.id = id;
  e.goodId = id;
  e.gname = QString::fromUtf8(name);
  e.goodCount = count;
  e.totalCount = count;
  return e;
}

// A row is goods id, price in fen and points, both for a single unit. Goods with 0 points cannot
// be bought with points.
GradeGoodPriceEntity goodsPrices(qint64 gradeId, QList<std::tuple<qint64, qint64, qint64>> rows) {
  GradeGoodPriceEntity e;
  e.gradeId = gradeId;
  QList<GradeGoodPricePriceGradeQueries> qs;
  for (const auto& [pid, fen, points] : rows) {
    GradeGoodPricePriceGradeQueries q;
    q.pid = pid;
    q.price = Money::fromFen(fen);
    q.points = points;
    qs << q;
  }
  e.priceGradeQueries = qs;
  return e;
}

// The ratio is the percentage of the price to be paid: 90 turns 196 yuan into 176.4.
PaymentEntity payment(qint64 id, const char* name, double ratio = 100.0) {
  PaymentEntity p;
  p.id = id;
  p.name = QString::fromUtf8(name);
  p.item = p.name;
  p.ratio = ratio;
  return p;
}

CustomerEntity member(qint64 id, const char* name, const char* serial, qint64 moneyFen, qint64 points,
                      const char* password = nullptr) {
  CustomerEntity c;
  c.id = id;
  c.name = QString::fromUtf8(name);
  c.serial = QString::fromUtf8(serial);
  c.money = Money::fromFen(moneyFen);
  c.bonus = Money();
  c.points = points;
  c.wx = true;
  // Without a password the record keeps no digest, and the settlement then asks for none.
  if (password) c.passwd = StringEx::md5String(QString::fromUtf8(password));
  // Needs the grades filled beforehand. Index 1 has to be the card type with id 2, since the
  // member tests expect the prices of that list, such as 88 yuan for goods 2.
  CustomerGradeEntity g = GlobalInfo::grades[1];  // 普通会员卡
  c.grade = g;
  return c;
}

// Amount and points are those of the whole line, not of a unit: two of goods 2 at 98 yuan are
// given as 19600 fen and 18 points. Seller 0 means that no one is named, and no commission is
// paid.
SupplyExpenseEntity line(qint64 goodId, qint64 count, qint64 stockCount, qint64 fen, qint64 points = 0,
                         qint64 seller = 0) {
  SupplyExpenseEntity l;
  l.goodId = goodId;
  l.goodCount = count;
  l.totalCount = stockCount;
  l.shouldPay = Money::fromFen(fen);
  l.points = points;
  l.employeeId = seller;
  l.item = seller ? QStringLiteral("王芳") : QStringLiteral("不指定");
  return l;
}

class GoodsSellingTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    // The base goes first, so that the values below are the last ones written.
    CatalogueFixture::SetUp();
    GlobalInfo::allGoods = {sellingItem(1, "矿泉水", 0), sellingItem(2, "薰衣草精油", 10), sellingItem(3, "草本足浴包", 5)};
    GlobalInfo::goods = GlobalInfo::allGoods;
    GlobalInfo::allGoodsStatus = {stock(1, "矿泉水", 12), stock(2, "薰衣草精油", 2), stock(3, "草本足浴包", 30)};
    // Goods 2 and 3 cost less under grade 2 while goods 1 costs the same under both, so an amount
    // of goods 2 or 3 tells which list was used.
    GlobalInfo::goodPrices = {goodsPrices(1, {{1, 500, 0}, {2, 9800, 9}, {3, 3000, 3}}),
                              goodsPrices(2, {{1, 500, 0}, {2, 8800, 8}, {3, 2500, 2}})};
    GlobalInfo::payments = {payment(1, "美团团购"), payment(6, "九折券", 90)};
    server.on("api/expense/queryselllist.do", Reply::json(kNoSales));
    // What a sale with a lost answer leaves pending is not tied to a page, so it is cleared here;
    // otherwise it could reach into the next test's settlement.
    MoneyRequest::forgetPending();
    setOption("print_setting_consumeprint", "0");  // receipts print without asking
    spooler.printers = {RecordingSpooler::printer(QStringLiteral("POS58"))};
    // The printer is one shared instance, released before and after the test so that no connection
    // carries over.
    BlePrinter::instance().release();
  }
  void TearDown() override {
    CatalogueFixture::TearDown();
    BlePrinter::instance().release();
  }
  // The text of the receipt printed first, once it is printed.
  QString receipt() {
    // A timeout comes back as text instead of stopping the test, so the caller's assertion fails
    // and shows it.
    if (!waitFor([&] { return !spooler.jobs.isEmpty(); })) return QStringLiteral("no receipt");
    return receiptLines(spooler.jobs.first().bytes).join(QLatin1Char('\n'));
  }
  QByteArray stockAnswer() {
    Json items = Json::array();
    // Built from the stock held in GlobalInfo at the time of the call, so loading it leaves the
    // counter with the same figures.
    for (const SupplyExpenseEntity& s : GlobalInfo::allGoodsStatus) items.push_back(s.toJson());
    return rowsAnswer(items);
  }
  // The counter with its first editor closed.
  GoodsSellingPage* openCounter() {
    // The answer has to be in place before the push, because the page asks for the stock as it
    // opens.
    server.on("api/expense/querystatus.do", Reply::json(stockAnswer()));
    auto* p = push(new GoodsSellingPage());
    auto* editor = opened<GoodDetailEditPage>();
    // The counter opens an editor by itself after loading. Left open, it would lie above the
    // counter and be taken for an editor that a later step opens.
    if (editor) NavigatorUtils::goBack(editor);
    drainEvents();
    return p;
  }
  // Answers the confirmation on top (its title is not shown); its question.
  QString confirmTitled(bool yes = true) { return confirm(yes); }
  // The buttons of the question on top, then the one named is pressed.
  QStringList pressButton(const QString& text) {
    ConfirmDialog* c = nullptr;
    if (!waitFor([&] { return (c = topContent<ConfirmDialog>(*w)) != nullptr; })) return {};
    QStringList shown;
    QAbstractButton* pressed = nullptr;
    // Keeps just the three ways to settle, in the order they were added to the dialog; other
    // buttons there do not count.
    for (QAbstractButton* b : c->findChildren<QAbstractButton*>())
      if (b->text() == QStringLiteral("充值") || b->text() == QStringLiteral("补差价结账") ||
          b->text() == QStringLiteral("欠费结账")) {
        shown << b->text();
        if (b->text() == text) pressed = b;
      }
    // Pressed after the loop, since the click can close the dialog and destroy the buttons being
    // walked through.
    if (pressed) pressed->click();
    drainEvents();
    return shown;
  }
  void typePassword(const QString& text) {
    InputDialog* d = nullptr;
    // A failed assertion leaves this helper but not the test that called it, so the test runs on
    // with nothing typed. The pass phrase is entered through the same kind of dialog.
    ASSERT_TRUE(waitFor([&] { return (d = topContent<InputDialog>(*w)) != nullptr; }));
    d->controller()->setText(text);
    d->confirm();
    drainEvents();
  }
  // The expense travels as JSON text inside one form field and needs a parse of its own.
  static Json expenseOf(const RecordedRequest& r) { return Json::parse(r.field("expense").toStdString()); }

  RecordingSpooler spooler;
  RecordingTextToSpeech tts;
};

}  // namespace

TEST_F(GoodsSellingTest, OpeningLoadsAllTheStockThenOpensTheEditorAlsoAfterAFailure) {
  for (bool fails : {false, true}) {
    // Cleared so that the first recorded request belongs to this pass and not to the one before.
    server.clearRequests();
    server.on("api/expense/querystatus.do",
              fails ? Reply::json(R"({"code":500,"result":"查询失败"})") : Reply::json(stockAnswer()));
    auto* p = push(new GoodsSellingPage());
    auto* editor = opened<GoodDetailEditPage>();
    ASSERT_TRUE(editor) << fails;
    EXPECT_EQ(server.requestsTo("api/expense/querystatus.do").value(0).field("page"), "-1");
    EXPECT_EQ(editor->title(), "添加商品");
    // In the failing pass too the label shows 12, taken from the stock already in GlobalInfo. The
    // first goods are preselected, one unit at 5 yuan.
    EXPECT_EQ(editor->goodsLabel, "矿泉水(库存:12)");
    EXPECT_EQ(editor->count, 1);
    EXPECT_EQ(editor->seller.item, "不指定");
    EXPECT_EQ(editor->amount, Money::fromFen(500));
    // The editor lies above the counter, so it is closed before the counter.
    NavigatorUtils::goBack(editor);
    drainEvents();
    NavigatorUtils::goBack(p);
    drainEvents();
  }
}

TEST_F(GoodsSellingTest, TheEditorPricesAtTheCardTypeAndHandsBackACopy) {
  QVariant back;
  SupplyExpenseEntity given;
  auto* e = push(new GoodDetailEditPage(GoodDetailRoute{.action = PageMode::kViewing, .selectGradeId = 2, .line = given}), [&](const QVariant& r) { back = r; });
  e->chooseGoods(stock(3, "草本足浴包", 30));
  e->setCount(3);
  // 3 units at the 25 yuan of grade 2; the list of grade 1 would give 90.
  EXPECT_EQ(e->amount, Money::fromFen(7500));
  e->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([&] { return back.isValid(); }));
  const SupplyExpenseEntity l = back.value<SupplyExpenseEntity>();
  EXPECT_EQ(l.shouldPay, Money::fromFen(7500));
  EXPECT_EQ(l.goodCount, 3);
  EXPECT_EQ(l.totalCount, 30);
  // 2 points a unit for 3 units: the line carries the total.
  EXPECT_EQ(l.points, 6);
  EXPECT_EQ(l.employeeId, 0);

  // Goods 9 are not in the stock list, so the editor finds neither a name nor a count for them and
  // saving is refused until goods are chosen.
  auto* empty = push(new GoodDetailEditPage(GoodDetailRoute{.action = PageMode::kEditing, .line = line(9, 1, 1, 100)}));
  EXPECT_EQ(empty->goodsLabel, "(库存:0)");
  empty->save();
  EXPECT_EQ(toast(), "商品为空");
  empty->chooseGoods(stock(1, "矿泉水", 12));
  empty->countField()->setText(QString());
  empty->save();
  EXPECT_EQ(toast(), "商品数量不能为空");
}

TEST_F(GoodsSellingTest, AWalkInPaysAtThePaymentTypesRateAndTheStockLimitsTheLines) {
  auto* p = openCounter();
  // Index -1 adds a line; an index from 0 up replaces the line there. A false return means that
  // the line was not taken.
  ASSERT_TRUE(p->takeLine(line(2, 2, 2, 19600), -1));
  EXPECT_EQ(p->shouldPayField()->getText(), "196");
  struct Case {
    PaymentEntity pay;
    const char* real;
  };
  // 90 % of 196 is 176.4. The payment with id -1 keeps the full price although its ratio is 90
  // too, and a ratio of 100 changes nothing.
  for (const Case& c : QList<Case>{{payment(6, "九折券", 90), "176.4"},
                                   {payment(-1, "现金", 90), "196"},
                                   {payment(1, "美团团购"), "196"}}) {
    p->choosePayment(c.pay);
    EXPECT_EQ(p->realPayField()->getText(), c.real) << c.pay.name->toStdString();
  }
  // The line already taken holds both units in stock, so nothing is left for another. The refused
  // line opens its editor again, which has to be closed before going on.
  EXPECT_FALSE(p->takeLine(line(2, 1, 2, 9800), -1));
  EXPECT_EQ(toast(), "库存不足，该商品已无库存");
  auto* again = opened<GoodDetailEditPage>();
  ASSERT_TRUE(again);
  NavigatorUtils::goBack(again);
  drainEvents();
  EXPECT_EQ(p->lines.size(), 1);
  // An edited line is counted once.
  EXPECT_TRUE(goods_sale::stockCovers(p->lines, line(2, 2, 2, 19600), 0));
  EXPECT_FALSE(goods_sale::stockCovers(p->lines, line(2, 3, 2, 29400), 0));
}

TEST_F(GoodsSellingTest, AWalkInSaleIsConfirmedPostedWithItsCommissionsAndNeverTwice) {
  server.on("api/expense/sell.do", Reply::json(kSold));
  auto* p = openCounter();
  // The pointer turns null when the page is destroyed, so the closing can be awaited without
  // touching a dead object.
  const QPointer<BaseHotKeyPage> alive(p);
  p->choosePayment(payment(6, "九折券", 90));
  ASSERT_TRUE(p->takeLine(line(2, 2, 2, 19600, 0, 3), -1));
  p->keyCtrlS2SaveData();
  p->keyCtrlS2SaveData();  // while it runs: nothing
  EXPECT_EQ(confirmTitled(), "应收196元，实收176.4元，九折券支付，确认要结账吗？");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/expense/sell.do").size() == 1; }));
  const RecordedRequest sell = server.requestsTo("api/expense/sell.do").value(0);
  EXPECT_EQ(sell.field("cash"), "1");
  EXPECT_FALSE(sell.hasField("customerid"));
  EXPECT_FALSE(sell.hasField("password"));
  EXPECT_FALSE(sell.hasField("sendWx"));
  // Compared as text, which also fixes the form of the values: the commission is a string with
  // four decimals, 10 yuan for each of 2 units. The JSON object writes its keys in alphabetical
  // order, so the order here does not follow the code that fills it.
  EXPECT_EQ(sell.field("expense"),
            R"({"majorPaymentId":6,"majorPaymentValue":176.4,"pointPaymentValue":0,"points":0,"remark":"",)"
            R"("secondaryPaymentId":0,"secondaryPaymentValue":0,"shouldPay":196.0,"supplyExpenses":[)"
            R"({"commission":"20.0000","employeeId":3,"goodCount":2,"goodId":2,"points":0}]})");
  EXPECT_EQ(toast(), "恭喜您结账成功！应收196元，实收176.4元");
  ASSERT_TRUE(closes(alive));
  // Index 1 is goods 2. The 2 sold are taken off the stock held in memory, without loading it
  // again.
  EXPECT_EQ(GlobalInfo::allGoodsStatus[1].goodCount, 0);
  // Counted once more after the page has closed, so a late post from the second key press would
  // show.
  EXPECT_EQ(server.requestsTo("api/expense/sell.do").size(), 1);
  // The receipt and the voice follow the sale after the page has gone.
  const QString printed = receipt();
  EXPECT_TRUE(printed.contains(QStringLiteral("薰衣草精油")) && printed.contains(QStringLiteral("176.4")))
      << printed.toStdString();
  ASSERT_TRUE(waitFor([&] { return !tts.spoken.isEmpty(); }));
  EXPECT_TRUE(tts.spoken.first().contains(QStringLiteral("176.4元"))) << tts.spoken.first().toStdString();
}

TEST_F(GoodsSellingTest, ASellersCommissionIsFourDecimalsOfTheUnroundedValue) {
  auto ratio = [](qint64 id, double percent) {
    SupplyGoodEntity g = sellingItem(id, "按比例", percent);
    g.commType = 1;
    return g;
  };
  // Two records of goods 8: the first one counts.
  GlobalInfo::goods = {sellingItem(1, "矿泉水", 2), ratio(5, 15), ratio(6, 7), ratio(8, 10), sellingItem(8, "重复", 3)};
  const struct {
    const char* name;
    SupplyExpenseEntity line;
    // These are the totals of the whole bill, not of the line. When the commission goes by the
    // real pay, the line gets its share of it: 50 of 100 due, with 80 paid, counts as 40.
    qint64 dueFen, realFen;
    bool byRealPay;
    const char* commission;
  } cases[] = {
      {"per unit", line(1, 3, 12, 1500, 0, 3), 1500, 1500, false, "6.0000"},
      {"15 % of 12.50", line(5, 1, 9, 1250, 0, 3), 1250, 1250, false, "1.8750"},
      {"7 % of a third of the real pay 20", line(6, 1, 9, 1000, 0, 3), 3000, 2000, true, "0.4667"},
      {"10 % of the real pay 80 of 100", line(8, 1, 9, 5000, 0, 3), 10000, 8000, true, "4.0000"},
      {"no seller", line(5, 1, 9, 1250), 1250, 1250, false, "0.0000"},
      {"goods not in the list", line(9, 1, 9, 1250, 0, 3), 1250, 1250, false, "0.0000"},
      {"the real pay of a bill due 0", line(6, 1, 9, 0, 0, 3), 0, 0, true, "0.0000"},
  };
  for (const auto& c : cases) {
    // Rounding waits until the end. A line of 10 in a bill of 30 with 20 paid counts as 6.666...,
    // and 7 % of that is 0.4667; rounding to 6.67 first would give 0.4669. A bill due 0 has no
    // share to divide out and yields 0.0000.
    const Json sent = goods_sale::saleLines({c.line}, Money::fromFen(c.dueFen), Money::fromFen(c.realFen), c.byRealPay);
    EXPECT_EQ(sent[0]["commission"], c.commission) << c.name;
  }
}

TEST_F(GoodsSellingTest, ASaleWhoseAnswerWasLostIsFoundBeforeItGoesAgain) {
  auto* p = openCounter();
  ASSERT_TRUE(p->takeLine(line(3, 1, 30, 3000), -1));
  // The next post alone loses its connection. The store may have booked the sale by then, so the
  // toast calls the result unknown instead of failed.
  server.onNext("api/expense/sell.do", Reply::close());
  p->keyCtrlS2SaveData();
  confirmTitled();
  EXPECT_EQ(toast(), "结账结果未知，请核对后再试");
  // A key press during a settlement does nothing, so the second attempt has to wait until the
  // first has ended.
  ASSERT_TRUE(waitFor([&] { return !p->settling(); }));
  // From here on the look-up finds a sale of the same 30 yuan, and the second attempt ends there
  // without posting.
  server.on("api/expense/queryselllist.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":41,"majorPaymentId":1,"majorPaymentValue":30.0,)"
                        R"("shouldPay":30.0,"cdate":1}]})"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "上次结账已成功，不再重复结账");
  drainEvents();
  EXPECT_EQ(server.requestsTo("api/expense/sell.do").size(), 1);
}

TEST_F(GoodsSellingTest, AShortBalanceOffersWhatTheCardAndTheStoreAllow) {
  struct Case {
    bool rechargeable, debt;
    const char* message;
    QStringList buttons;
  };
  for (const Case& c : QList<Case>{
           {true, false, "会员余额不足，请选择充值或补差价结账", {"充值", "补差价结账"}},
           {true, true, "会员余额不足，请选择充值或补差价结账或欠费结账", {"充值", "补差价结账", "欠费结账"}},
           {false, false, "会员余额不足，请选择补差价结账", {"补差价结账"}}}) {
    // The make-up payment is offered in all three cases; recharging depends on the card and debt
    // on the store. The message names the offers in the order of the buttons.
    const ShortBalanceOffer o = goods_sale::shortBalanceOffer(c.rechargeable, c.debt);
    EXPECT_EQ(o.message, QString::fromUtf8(c.message));
    EXPECT_EQ(o.buttons, c.buttons);
  }
}

TEST_F(GoodsSellingTest, AMemberShortOfBalanceSettlesOnDebtFromTheCard) {
  // This option is what brings the debt button into the offer.
  setOption("customer_pay_debt", "true");
  server.on("api/expense/sell.do", Reply::json(kSold));
  auto* p = openCounter();
  p->payment = payment(-2, "会员卡");
  // The record has no password, so the confirmation follows the offer directly. The 50 yuan on the
  // card do not cover the 88 due.
  p->chooseMember(member(5, "黄丽", "8005", 5000, 10));
  // Handed in at the 98 yuan of the other price list, so that the repricing below is visible.
  ASSERT_TRUE(p->takeLine(line(2, 1, 2, 9800), -1));
  p->chooseMember(*p->customer);  // priced at her card type
  EXPECT_EQ(p->shouldPayField()->getText(), "88");
  p->keyCtrlS2SaveData();
  EXPECT_EQ(pressButton(QStringLiteral("欠费结账")), (QStringList{"充值", "补差价结账", "欠费结账"}));
  EXPECT_EQ(confirmTitled(), "应收88元，实收88元，会员卡支付88元，确认要结账吗？");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/expense/sell.do").size() == 1; }));
  const RecordedRequest sell = server.requestsTo("api/expense/sell.do").value(0);
  const Json e = expenseOf(sell);
  EXPECT_EQ(e["majorPaymentId"], -2);
  // Debt is not split off: the card is charged the full 88 and the second payment stays empty.
  EXPECT_EQ(e["majorPaymentValue"], 88.0);
  EXPECT_EQ(e["secondaryPaymentId"], 0);
  EXPECT_EQ(sell.field("customerid"), "5");
  EXPECT_EQ(sell.field("sendWx"), "false");
}

TEST_F(GoodsSellingTest, TheCardPasswordIsSentAsItsDigestAndAWrongOneIsAskedAgain) {
  server.on("api/expense/sell.do", Reply::json(kSold));
  auto* p = openCounter();
  p->payment = payment(-2, "会员卡");
  // A balance of 1000 yuan covers the 25 due, so the password is the first thing asked after the
  // look-up.
  p->chooseMember(member(1, "陈晓梅", "8001", 100000, 120, "123456"));
  ASSERT_TRUE(p->takeLine(line(3, 1, 30, 2500), -1));
  p->keyCtrlS2SaveData();
  typePassword(QStringLiteral("111111"));
  EXPECT_EQ(confirmTitled(false), "密码错误，请重新输入！");
  // The wrong password ends the settlement instead of asking again within it. The next key press
  // starts over, and that must wait until this run has finished.
  ASSERT_TRUE(waitFor([&] { return !p->settling(); }));
  EXPECT_TRUE(server.requestsTo("api/expense/sell.do").isEmpty());

  p->keyCtrlS2SaveData();
  typePassword(QStringLiteral("123456"));
  confirmTitled();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/expense/sell.do").size() == 1; }));
  const RecordedRequest sell = server.requestsTo("api/expense/sell.do").value(0);
  // The digest of the typed text goes out, in the form the member record holds, and not the text
  // itself.
  EXPECT_EQ(sell.field("password"), "e14fcd72fc01736928c70c08a0328de5");
}

TEST_F(GoodsSellingTest, ANothingPaidMemberSaleNeedsTheDebtPhrase) {
  setOption("enable_debt_command", "true");
  setOption("debt_command_value", "欠款");
  auto* p = openCounter();
  p->payment = payment(-2, "会员卡");
  // Lets the real pay be changed by hand, which the 0 typed below relies on.
  p->canChangeRealPay = true;
  p->chooseMember(member(5, "黄丽", "8005", 5000, 10));
  ASSERT_TRUE(p->takeLine(line(3, 1, 30, 2500), -1));
  p->realPayField()->setText(QStringLiteral("0"));
  p->keyCtrlS2SaveData();
  // A notice comes first and the phrase is typed in the dialog after it. The wrong phrase then
  // ends the settlement before a sale is sent.
  EXPECT_EQ(confirmTitled(), "检测到实收为零，请输入结账时已欠费会员的提醒口令确认结账！");
  typePassword(QStringLiteral("不对"));
  EXPECT_EQ(toast(), "口令错误");
  EXPECT_TRUE(server.requestsTo("api/expense/sell.do").isEmpty());
}

TEST_F(GoodsSellingTest, PointsModeRepricesEveryLineAtTheMemberAndSettlesInPoints) {
  server.on("api/expense/sell.do", Reply::json(kSold));
  auto* p = openCounter();
  ASSERT_TRUE(p->takeLine(line(2, 2, 2, 19600, 18), -1));
  ASSERT_TRUE(p->takeLine(line(3, 3, 30, 9000, 9), -1));
  // Choosing this payment turns the counter itself into a points sale; the title and the total
  // follow. The lines came with 18 and 9 points, hence 27.
  p->choosePayment(payment(-999, "商品积分兑换"));
  EXPECT_EQ(p->title(), "商品积分兑换");
  EXPECT_EQ(p->pointsField()->getText(), "27");
  p->chooseMember(member(1, "陈晓梅", "8001", 100000, 120));
  EXPECT_EQ(p->lines[0].points, 16);  // every line, not only the last
  // At the member's card type goods 2 cost 8 points and goods 3 cost 2, so the lines come to 2 × 8
  // and 3 × 2, 22 in all.
  EXPECT_EQ(p->pointsField()->getText(), "22");
  p->keyCtrlS2SaveData();
  EXPECT_EQ(confirmTitled(), "本次消费22积分，确认要进行积分结账吗");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/expense/sell.do").size() == 1; }));
  const RecordedRequest sell = server.requestsTo("api/expense/sell.do").value(0);
  const Json e = expenseOf(sell);
  EXPECT_EQ(e["majorPaymentId"], -2);
  // In a points sale the money part is 0 and the points carry the payment, although a payment id
  // is still sent.
  EXPECT_EQ(e["majorPaymentValue"], 0);
  EXPECT_EQ(e["pointPaymentValue"], 22);
  EXPECT_EQ(sell.field("customerid"), "1");
  EXPECT_EQ(sell.field("sendWx"), "false");
}

TEST_F(GoodsSellingTest, APointsLineWithoutPointsOrTooFewPointsIsRefused) {
  struct Case {
    QList<SupplyExpenseEntity> lines;
    qint64 points;
    const char* message;
  };
  for (const Case& c : QList<Case>{{{line(1, 1, 12, 500, 0), line(3, 1, 30, 2500, 2)}, 120,
                                    "包含不允许使用积分消费的商品，无法进行积分消费！"},
                                   {{line(3, 1, 30, 2500, 2)}, 1, "会员积分余额不足，无法进行积分消费！"}}) {
    auto* p = push(new GoodsPointsExchangePage1(PointsExchange2Route{}));
    p->keyCtrlS2SaveData();
    // The missing member is reported ahead of the missing lines, since the page has neither at
    // this point.
    EXPECT_EQ(toast(), "请先选择会员");
    p->customer = member(1, "陈晓梅", "8001", 100000, c.points);
    // A line without points is accepted into the list; it is the settlement that refuses it.
    for (const SupplyExpenseEntity& l : c.lines) ASSERT_TRUE(p->takeLine(l, -1));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(c.message));
    NavigatorUtils::goBack(p);
    drainEvents();
  }
  // Checked after both cases: neither the missing member nor the refused points led to a post.
  EXPECT_TRUE(server.requestsTo("api/expense/sell.do").isEmpty());
}

TEST_F(GoodsSellingTest, ThePointsPageAsksThePasswordClearsItsLinesAndLowersThePoints) {
  server.on("api/expense/sell.do", Reply::json(kSold));
  // The customer is notified after the sale, and the receipt waits for that notice, so it needs an
  // answer of its own.
  server.on("api/expense/sendsms.do", Reply::json(R"({"code":200,"result":"发送成功"})"));
  auto* p = push(new GoodsPointsExchangePage1(PointsExchange2Route{}));
  p->chooseMember(member(1, "陈晓梅", "8001", 100000, 120, "123456"));
  ASSERT_TRUE(p->takeLine(line(2, 2, 2, 17600, 16), -1));
  ASSERT_TRUE(p->takeLine(line(3, 3, 30, 7500, 6), -1));
  EXPECT_EQ(p->pointsField()->getText(), "22");
  p->keyCtrlS2SaveData();
  // The confirmation comes before the password here, the reverse of a money sale paid by card.
  confirmTitled();
  typePassword(QStringLiteral("123456"));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/expense/sell.do").size() == 1; }));
  EXPECT_EQ(server.requestsTo("api/expense/sell.do").value(0).field("password"), "e14fcd72fc01736928c70c08a0328de5");
  EXPECT_EQ(toast(), "恭喜您，积分消费成功！客户本次消费22积分，剩余98积分");
  // The receipt follows the customer notice.
  const QString printed = receipt();
  EXPECT_TRUE(printed.contains(QStringLiteral("陈晓梅")) && printed.contains(QStringLiteral("22")))
      << printed.toStdString();
  // The page stays open for another exchange: the lines go and the total returns to 0, while the
  // member remains with 120 - 22 = 98 points.
  EXPECT_TRUE(p->lines.isEmpty());
  EXPECT_EQ(p->customer->points, 98);
  EXPECT_EQ(p->pointsField()->getText(), "0");
}

// The editor opens in a window of its own; the counter's window gives the focus back to the
// row it remembers when it is active again.
TEST_F(GoodsSellingTest, TheFocusStaysOnItsRowWhenTheLinesChange) {
  auto* p = openCounter();
  const auto focusedRow = [p]() -> QWidget* {
    // The focus can sit on a widget inside a row, so the search climbs the parents until it meets
    // the row itself. The window's own focus widget is used because it is remembered while another
    // window is active.
    for (QWidget* f = p->window()->focusWidget(); f; f = f->parentWidget())
      if (qobject_cast<ClickItem*>(f) || qobject_cast<ClickMultipleItem*>(f)) return f;
    return nullptr;
  };
  // The title takes the focus first, once the page shows.
  ASSERT_TRUE(waitFor([&] { return qobject_cast<FocusText*>(p->window()->focusWidget()) != nullptr; }));
  auto* add = p->findChild<ClickItem*>(QStringLiteral("addGoods"));
  ASSERT_TRUE(add);
  // The focus is set by hand because tap() is called directly, without a mouse or key press that
  // would move it.
  add->setFocus();
  add->tap();
  auto* editor = opened<GoodDetailEditPage>();
  ASSERT_TRUE(editor);
  editor->setCount(2);
  editor->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([&] { return p->lines.size() == 1; }));
  drainEvents();
  EXPECT_EQ(focusedRow(), add) << "the line was added below the row that added it";

  // An edited line's row is made anew and takes the focus over.
  auto* lineRow = qobject_cast<ClickMultipleItem*>(p->findChild<QWidget*>(QStringLiteral("line0@矿泉水，2个，10元")));
  // The row is found by a name made of its index and title, so a wrong count or amount already
  // fails here.
  ASSERT_TRUE(lineRow);
  lineRow->setFocus();
  lineRow->tap();
  editor = opened<GoodDetailEditPage>();
  ASSERT_TRUE(editor);
  editor->setCount(3);
  editor->keyCtrlS2SaveData();
  // value(0) gives an empty line if the list has none, so the wait cannot read out of range.
  ASSERT_TRUE(waitFor([&] { return p->lines.value(0).goodCount == 3; }));
  drainEvents();
  auto* edited = qobject_cast<ClickMultipleItem*>(focusedRow());
  ASSERT_TRUE(edited);
  // The new title shows 3 units at 5 yuan, which proves that the focus is on the rebuilt row.
  EXPECT_EQ(edited->title(), "矿泉水，3个，15元");

  // A payment chosen: the row stays and shows it.
  auto* pay = p->findChild<ClickItem*>(QStringLiteral("payment"));
  ASSERT_TRUE(pay);
  pay->setFocus();
  p->choosePayment(payment(6, "九折券", 90));
  drainEvents();
  // Compared with the pointer taken before the choice, so a row built anew under the same name
  // would fail.
  EXPECT_EQ(focusedRow(), pay);
  EXPECT_EQ(pay->content(), "九折券");
  // 90 % of the 15 yuan now due.
  EXPECT_EQ(p->realPayField()->getText(), "13.5");
}

TEST_F(GoodsSellingTest, ThePointsMemberListSearchesFromPageOneAndWarnsOfAConsumeDebt) {
  server.on("api/customer/querylist.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":1,"name":"陈晓梅","serial":"8001","points":120},)"
                        R"({"id":5,"name":"黄丽","serial":"8005","points":10,"owConsume":30.0}]})"));
  QVariant back;
  auto* p = push(new GoodPointsExchangePage(PointsExchangeRoute{.goodsSelling = true}), [&](const QVariant& r) { back = r; });
  ASSERT_TRUE(waitFor([&] { return p->provider.size() == 2; }));
  // The grid's own columns: the balance alone, the debts in their own column.
  EXPECT_EQ(gridCell(p, 0, QStringLiteral("余额")), "0元");
  EXPECT_EQ(gridCell(p, 1, QStringLiteral("消费欠费")), "30元");

  // Drops the page's first load, so that the request read below is the search.
  server.clearRequests();
  p->onSearch();
  ASSERT_TRUE(input(QStringLiteral("黄")));
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo("api/customer/querylist.do").isEmpty(); }));
  const RecordedRequest search = server.requestsTo("api/customer/querylist.do").value(0);
  EXPECT_EQ(search.field("page"), "1");
  // One typed text is matched against all five fields of the member.
  for (const char* key : {"name", "tel", "pinyin", "py", "serial"})
    EXPECT_TRUE(search.field("criteria").contains(QStringLiteral("{alias}.%1").arg(QLatin1String(key))))
        << key << search.field("criteria").toStdString();

  ASSERT_TRUE(waitFor([&] { return p->provider.size() == 2; }));
  // The choice waits for the answer to the debt question, so it is started detached; the test
  // could not answer the question while waiting for it.
  runDetached(p->choose(*p->provider.at(1)), "test");
  EXPECT_EQ(confirm(false), "欠款提醒：该会员存在消费欠款30元，是否立即充值？");
  ASSERT_TRUE(waitFor([&] { return back.isValid(); }));
  // Declining the recharge does not cancel the choice: the member is still handed back.
  EXPECT_EQ(back.value<CustomerEntity>().id, 5);
}

// Sighted mode: the field has its list button (blind mode steps the count instead).
TEST_F(GoodsSellingTest, TheEditorsCountListIsSpokenAndSetsTheCount) {
  const std::optional<bool> was = GlobalInfo::blindModeOn;
  // Restores the saved mode even when an assertion leaves the test early. The mode is global and
  // would otherwise change the tests that follow.
  const auto restore = qScopeGuard([was] { GlobalInfo::blindModeOn = was; });
  BlindMode::set(false);
  auto* e = push(new GoodDetailEditPage(GoodDetailRoute{.action = PageMode::kViewing, .line = SupplyExpenseEntity()}));
  SemanticsInkWell* list = nullptr;
  for (auto* b : e->findChildren<SemanticsInkWell*>())
    if (b->accessibleName() == QStringLiteral("数量下拉列表")) list = b;
  ASSERT_TRUE(list);
  list->click();
  EXPECT_EQ(menuRows(), (QStringList{"1件", "2件", "3件", "4件", "5件"}));
  chooseFromMenu(QStringLiteral("3件"));
  EXPECT_EQ(e->count, 3);
  EXPECT_EQ(e->countField()->getText(), "3");
  EXPECT_EQ(e->amount, Money::fromFen(1500));  // 矿泉水 at the walk-in price
}

TEST_F(GoodsSellingTest, ALineOverTheStockGoesBackToItsEditorAsTypedWithWhatIsLeft) {
  auto* p = openCounter();
  ASSERT_TRUE(p->takeLine(line(3, 10, 30, 25000), -1));
  struct Case {
    int index;  // -1: a new line
    qint64 count;
    const char* told;
  };
  const Case cases[] = {
      {-1, 25, "库存不足，该商品还剩20件"},  // the other line holds 10 of 30
      {0, 31, "库存不足，该商品还剩25件"},   // the edited line counts once, the new one holds 5
  };
  // The cases depend on their order. The first ends by adding a line of 5, and that line is why
  // the second has 30 - 5 = 25 left.
  for (const Case& c : cases) {
    SupplyExpenseEntity typed = line(3, c.count, 30, 2500 * c.count, 0, 7);
    // The line is not cut down to the stock. It goes back to an editor with the count and seller
    // as typed, and the lines on the counter stay as they were.
    EXPECT_FALSE(p->takeLine(typed, c.index));
    EXPECT_EQ(toast(), QString::fromUtf8(c.told)) << c.count;
    auto* editor = opened<GoodDetailEditPage>();
    ASSERT_TRUE(editor) << c.count;
    EXPECT_EQ(editor->title(), c.index < 0 ? "添加商品" : "商品编辑");
    ASSERT_TRUE(editor->storeGood);
    EXPECT_EQ(editor->storeGood->goodId, 3);
    EXPECT_EQ(editor->count, c.count);
    EXPECT_EQ(editor->seller.id, 7);
    // Corrected, it joins the lines.
    editor->setCount(5);
    const QPointer<BaseHotKeyPage> alive(editor);
    editor->keyCtrlS2SaveData();
    ASSERT_TRUE(closes(alive));
  }
  ASSERT_EQ(p->lines.size(), 2);
  EXPECT_EQ(p->lines[0].goodCount, 5);
  EXPECT_EQ(p->lines[1].goodCount, 5);
}
