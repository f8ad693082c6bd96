// The front desk's money pages against the local stand-in's demo store: a cashier who only
// types the amount books it in the payment type each page opens with, the first of the
// store's order of payment types, which the demo store starts with cash.

#include <gtest/gtest.h>

#include <functional>

#include "core/entity/zelto/supply_entity.h"
#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/ui/road_client.h"
#include "ui/pages/catalogue/goods_selling_pages.h"
#include "ui/pages/catalogue/store_goods_pages.h"
#include "ui/pages/checkout/consume_edit_page.h"
#include "ui/pages/recharge/customer_charge_add_page.h"
#include "ui/pages/recharge/customer_create_and_charge_page.h"
#include "ui/widgets/routers/router.h"

using namespace tallora;
using namespace tallora::test;

namespace {

struct OpeningPayment {
  const char* page;
  const char* route;
  QVariant arguments;
  // The payment type the page holds once it is shown; empty when the page is not the one.
  std::function<QString(QWidget*)> held;
};

template <class P>
std::function<QString(QWidget*)> heldBy(std::function<QString(P&)> read) {
  return [read](QWidget* w) {
    P* page = qobject_cast<P*>(w);
    return page ? read(*page) : QString();
  };
}

}  // namespace

TEST(PaymentDefaultStandin, EveryMoneyPageOfTheFrontDeskOpensWithTheStoresFirstPaymentType) {
  RoadStandin road;
  QString error;
  ASSERT_TRUE(road.start(&error)) << error.toStdString();
  RoadClient client(road);
  ShellWindow& w = client.w;

  ASSERT_TRUE(signInOnLoginPage(w.nav(), QStringLiteral("13800138002")));
  ASSERT_EQ(GlobalInfo::role, RoleEnum::CASHIER);
  ASSERT_TRUE(settleStoreRequests(15000));
  const QList<PaymentEntity> order = GlobalInfo::findPaymentBySort();
  ASSERT_FALSE(order.isEmpty());
  EXPECT_EQ(order.first().id, -1) << "the demo store's order starts with cash";

  const QList<OpeningPayment> pages{
      {"结账 F2", "/ConsumeEdit?type=0", {},
       heldBy<ConsumeEditPage>([](ConsumeEditPage& p) { return p.state().majorPayment.text; })},
      {"开卡充值 F5", "/CustomerCreateAndCharge", {},
       heldBy<CustomerCreateAndChargePage>([](CustomerCreateAndChargePage& p) { return p.form().payment.text; })},
      {"会员充值 F6", "/ChargeActivityAdd", {},
       heldBy<CustomerChargeAddPage>([](CustomerChargeAddPage& p) { return p.form().payment.text; })},
      {"商品销售", "/goodsSelling", {},
       heldBy<GoodsSellingPage>([](GoodsSellingPage& p) { return p.payment.name.value_or(QString()); })},
      {"商品采购", "StoreGoodsPurchase", QVariant::fromValue(SupplyExpenseEntity{}),
       heldBy<StoreGoodsPurchasePage>([](StoreGoodsPurchasePage& p) { return p.paymentName; })},
  };
  for (const OpeningPayment& t : pages) {
    SCOPED_TRACE(t.page);
    QWidget* page = Router::shared().buildPage(QString::fromUtf8(t.route), nullptr, t.arguments);
    ASSERT_TRUE(page);
    QPointer<QWidget> alive(page);
    w.nav()->pushPage(page);
    ASSERT_TRUE(waitFor([&] { return alive && !t.held(alive).isEmpty(); }));
    EXPECT_EQ(t.held(alive), QStringLiteral("现金支付"));
    deleteOpenDialogs(w.nav());
    w.nav()->close(alive);
    drainEvents();
  }
  GlobalInfo::clearData();
}
