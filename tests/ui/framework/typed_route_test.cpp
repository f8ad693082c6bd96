// A route struct written by a caller reads back, through the router and the table row, as
// the same struct; its text keeps the keys apart whatever they hold.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/routes/typed_route.h"
#include "ui/pages/account/address_pages.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/catalogue/goods_selling_pages.h"
#include "ui/pages/catalogue/service_price_pages.h"
#include "ui/pages/offer/offer_activity_edit_page.h"
#include "ui/shell/routers/routes.h"

using namespace tallora;

namespace {

class TypedRouteTest : public ::testing::Test {
 protected:
  void SetUp() override { Routes::initRoutes(); }
  void TearDown() override { Routes::initRoutes(); }

  // What the page's factory would get for `route` pushed by a caller.
  template <class R>
  static std::optional<R> opened(const R& route) {
    std::optional<R> got;
    ScopedPageFactory recorder(routePageName<R>(), [&](const RouteValues& v) -> QWidget* {
      got = routeFrom<R>(v);
      return nullptr;
    });
    delete Router::shared().buildPage(routeText(route), nullptr, routeArguments(route));
    return got;
  }
};

TEST_F(TypedRouteTest, TheTextHoldsOnlyTheKeysThatDifferFromTheStructsOwn) {
  EXPECT_EQ(routeText(OfferActivityEditRoute{}), "/OfferActivityEdit");
  EXPECT_EQ(routeText(OfferActivityEditRoute{.ids = QStringLiteral("12,18")}), "/OfferActivityEdit?ids=12,18");
  EXPECT_EQ(routeText(OfferActivityEditRoute{.action = 2, .ids = QStringLiteral("a&b=c")}),
            "/OfferActivityEdit?action=2&ids=a%26b%3Dc");
}

TEST_F(TypedRouteTest, APushedStructOpensThePageWithTheSameValues) {
  StoreOfferActivityEntity offer;
  offer.id = 18;
  offer.description = QStringLiteral("店庆日");
  const struct {
    OfferActivityEditRoute route;
  } cases[] = {
      {{}},
      {{.action = 2, .ids = QStringLiteral("12,18"), .offer = offer}},
      // Texts that would split or change a hand-written query: &, =, +, %, ?, # and a space.
      {{.action = 1, .ids = QStringLiteral("a&b=c+d%20 e?f#g 店")}},
      {{.action = -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(routeText(c.route).toStdString());
    const auto got = opened(c.route);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->action, c.route.action);
    EXPECT_EQ(got->ids, c.route.ids);
    EXPECT_EQ(got->offer.id, c.route.offer.id);
    EXPECT_EQ(got->offer.description, c.route.offer.description);
  }
}

TEST_F(TypedRouteTest, OneLineMakesTheRowAndTheFactory) {
  bool rowFound = false;
  for (const RouteTable::Row& r : RouteTable::rows())
    if (r.route == "/OfferActivityEdit") rowFound = r.page == "OfferActivityEditPage";
  EXPECT_TRUE(rowFound);
  EXPECT_TRUE(PageFactories::shared().contains(QStringLiteral("OfferActivityEditPage")));
}

// The list base adds the mode to its edit route's text.
struct ListBase : BaseMainPageStateBase {
  using BaseMainPageStateBase::withAction;
};

TEST_F(TypedRouteTest, KeysWithTheirRowsOwnRulesKeepTheirValuesThroughTheRouter) {
  // The text the session's end writes itself, which the row reads only as "true".
  EXPECT_EQ(routeText(LoginRoute{.logoff = true}), "/login?logoff=true");
  EXPECT_EQ(routeText(LoginRoute{.firstAutoLogin = true}), "/login?firstAutoLogin=true");
  // A required key is written at its struct's own value too: the row stops without it.
  EXPECT_EQ(routeText(ServiceEditRoute{}), "/ServiceEdit?action=0");
  EXPECT_EQ(routeText(PriceEditRoute{.alongHalf = true}), "/PriceEdit?action=0&alongHalf=true");

  const auto login = opened(LoginRoute{.logoff = true, .firstAutoLogin = true});
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->logoff && login->firstAutoLogin);
  const auto price = opened(PriceEditRoute{.alongHalf = true});
  ASSERT_TRUE(price);
  EXPECT_EQ(price->action, 0);
  EXPECT_TRUE(price->alongHalf);
  const auto line = opened(GoodDetailRoute{.pointsEx = true, .action = 2, .selectGradeId = 5});
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->pointsEx);
  EXPECT_EQ(line->action, 2);
  EXPECT_EQ(line->selectGradeId, 5);
  const auto area = opened(SelectAddressPccRoute{.id = 110000, .type = 1});
  ASSERT_TRUE(area);
  EXPECT_EQ(area->id, 110000);
  EXPECT_EQ(area->type, 1);
}

TEST_F(TypedRouteTest, TheListsModeTakesThePlaceOfAnActionTheRouteTextHolds) {
  const struct {
    QString route;
    int action;
    const char* text;
  } cases[] = {
      {QStringLiteral("RoomEdit"), 0, "RoomEdit?action=0"},
      {routeText(ServiceEditRoute{}), 2, "/ServiceEdit?action=2"},
      {routeText(PriceEditRoute{.alongHalf = true}), 1, "/PriceEdit?alongHalf=true&action=1"},
      {QStringLiteral("/X?actions=3"), 1, "/X?actions=3&action=1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListBase::withAction(c.route, c.action), c.text) << c.route.toStdString();
  // The mode asked for is the one the page gets.
  std::optional<PriceEditRoute> got;
  ScopedPageFactory recorder(QStringLiteral("ServicePriceEditPage"), [&](const RouteValues& v) -> QWidget* {
    got = routeFrom<PriceEditRoute>(v);
    return nullptr;
  });
  delete Router::shared().buildPage(ListBase::withAction(routeText(PriceEditRoute{.alongHalf = true}), 2), nullptr,
                                    QVariant::fromValue(PriceEditAllEntity()));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->action, 2);
  EXPECT_TRUE(got->alongHalf);
}

}  // namespace
