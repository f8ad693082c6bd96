// "商品入库查询" and the stock-in line: every request keeps to the purchases, the line's texts
// as it opens, who may correct it, and what a correction sends.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/data_search/stock_in_pages.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Checks the purchase list and the page of a single line. The list test compares the criteria text
// of three successive searches, each tied to the purchase condition. The line tests go through
// openLine, which signs in, fills the payment types and opens the page on a given line; the
// correction test then edits the fields, saves, and reads the "expense" field the server received.
const char* kStockIns = "api/expense/querylist.do";
const char* kStockInUpdate = "api/expense/update.do";
const QString kBuy = QStringLiteral("({alias}.type = 'BUY')");

// Asks the search dialog's own code for the criteria of a period, so the expected text follows the
// dialog. No result gives an empty string; a result that held something other than a QString would
// make std::get throw.
QString stockInPeriodOf(DateSearchDialog::Code code) {
  const auto r = DateSearchDialog::resultOf(code, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

PaymentEntity paymentType(qint64 id, const char* name) {
  PaymentEntity p;
  p.id = id;
  p.name = QString::fromUtf8(name);
  p.item = p.name;
  return p;
}

// Price and payment are set after parsing so that each case can choose them. The JSON has no
// remark, which is why the page is expected to show an empty one.
SupplyExpenseEntity purchase(double price, qint64 paymentId) {
  SupplyExpenseEntity e = SupplyExpenseEntity::fromJson(json(R"({"id":9401,"goodId":1,"gname":"矿泉水","goodCount":10,
      "employeeId":3,"cdate":1714532400000})"));
  e.price = Money::fromYuan(price);
  e.paymentId = paymentId;
  return e;
}

class StockInPagesTest : public PageTest {
 protected:
  // Signs in and sets the payment types before opening the page, which shows both the menu right
  // and the payment's name. Without mayManage the role stays MANAGER and only the grant is
  // missing, so a difference in the action comes from the grant alone.
  ExpenseStoreDetailPage* openLine(const SupplyExpenseEntity& line, bool mayManage = true) {
    signIn(RoleEnum::MANAGER, 1,
           mayManage ? QStringList{grantedName(RoleEnum::MANAGER, AllAuth::gbr_m)} : QStringList{});
    GlobalInfo::payments = {paymentType(-1, "现金"), paymentType(11, "微信")};
    return open<ExpenseStoreDetailPage>(SupplyExpenseDetailRoute{.line = line});
  }
};

}  // namespace

TEST_F(StockInPagesTest, EveryRequestKeepsToThePurchases) {
  server.on(kStockIns, Reply::json(rowsAnswer(json(R"([{"id":9401,"goodId":1,"gname":"矿泉水","goodCount":10,
      "price":20,"cdate":1714532400000}])"))));
  auto* page = open<ExpenseStorePage>("/SupplyExpense");
  // Waits for the loading dialog to close as well as for the row, so the next search starts from a
  // settled page.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1 && !page->isShowDialog(); }));
  // The whole text is compared, so the order counts: the period first, the purchase condition
  // second.
  EXPECT_EQ(server.requestsTo(kStockIns).first().field("criteria"), CriterionUtils::and_({stockInPeriodOf(DateSearchDialog::kToday), kBuy}));
  EXPECT_EQ(server.requestsTo(kStockIns).first().field("order"), R"({"direction":1,"field":"cdate"})");
  page->searchPeriod("本月", stockInPeriodOf(DateSearchDialog::kThisMonth));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kStockIns).size() == 2; }));
  EXPECT_EQ(server.requestsTo(kStockIns).last().field("criteria"),
            CriterionUtils::and_({stockInPeriodOf(DateSearchDialog::kThisMonth), kBuy}));
  page->searchPeriod("全部", QString());
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kStockIns).size() == 3; }));
  // An empty period drops out, and the purchase condition stands alone with no "and" around it.
  EXPECT_EQ(server.requestsTo(kStockIns).last().field("criteria"), kBuy);
}

TEST_F(StockInPagesTest, TheLineOpensViewingWithItsTextsAndADeletedPaymentKept) {
  struct Case {
    double price;
    qint64 paymentId;
    const char* priceText;
    const char* paymentText;
    qint64 keptPayment;
  };
  // Trailing zeros are dropped: 120.50 shows as "120.5" and 80.00 as "80". Payment 11 is among the
  // types openLine sets; 9499 is not, so it shows the deleted text while its id is kept.
  const Case cases[] = {{120.50, 11, "120.5", "微信支付", 11}, {80.00, 9499, "80", "已删除的支付", 9499}};
  for (const Case& c : cases) {
    auto* page = openLine(purchase(c.price, c.paymentId));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageMode, BaseUpdateChangeDateState::kViewing);  // whatever the route asked
    EXPECT_EQ(page->pageTitle(), "商品详情");
    EXPECT_EQ(page->priceField()->getText(), c.priceText);
    EXPECT_EQ(page->countField()->getText(), "10");
    EXPECT_EQ(page->paymentText, c.paymentText);
    EXPECT_EQ(page->paymentId, c.keptPayment);
    EXPECT_EQ(page->remark, "");
    EXPECT_EQ(page->getActionName(), "菜单");
  }
  auto* viewer = openLine(purchase(10, 11), false);
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->getActionName(), "");  // without gbr_m: no action
}

TEST_F(StockInPagesTest, ACorrectionSendsTheTypedTextsAndAWrongEntryNothing) {
  auto* page = openLine(purchase(120.5, 11));
  ASSERT_TRUE(page);
  page->onTapMenu();
  chooseFromMenu("编辑");
  ASSERT_EQ(page->pageMode, BaseUpdateChangeDateState::kEditing);
  // The price is still the valid 120.5 here, so each refusal is due to the count: zero, a
  // fraction, an empty text and a non-number are all turned down.
  for (const char* count : {"0", "2.5", "", "abc"}) {
    page->countField()->setText(QString::fromUtf8(count));
    runDetached(page->save(), "test save");
    EXPECT_EQ(toast(), "请输入正确的金额") << count;
  }
  // A valid count again, so that the negative price alone causes the next refusal.
  page->countField()->setText("12");
  page->priceField()->setText("-1");
  runDetached(page->save(), "test save");
  EXPECT_EQ(toast(), "请输入正确的金额");
  // Covers all five refused saves: four counts and one price.
  EXPECT_TRUE(server.requestsTo(kStockInUpdate).isEmpty());

  page->priceField()->setText("150.00");
  server.on(kStockInUpdate, Reply::json(okAnswer()));
  // A successful save closes the page and deletes it. The QPointer turns null then, while the raw
  // `page` is left dangling and must not be used after the wait.
  QPointer<ExpenseStoreDetailPage> alive(page);
  runDetached(page->save(), "test save");
  EXPECT_EQ(toast(), "更新成功");
  ASSERT_TRUE(waitFor([&] { return !alive; }));
  const Json expense = json(server.requestsTo(kStockInUpdate).first().field("expense").toStdString().c_str());
  // Count and price go out as the typed strings, so "150.00" keeps its zeros though the field
  // would show a loaded 150 without them. The line's cdate is not sent. Comparing the dumped text
  // fixes the key order too.
  EXPECT_EQ(dumpJson(expense),
            R"({"id":9401,"employeeId":3,"gname":"矿泉水","goodCount":"12","price":"150.00","paymentId":11,"remark":"","goodId":1})");
}
