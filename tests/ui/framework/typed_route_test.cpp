// A route struct written by a caller reads back, through the router and the table row, as
// the same struct; its text keeps the keys apart whatever they hold.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "ui/framework/routes/typed_route.h"
#include "ui/pages/offer/offer_activity_edit_page.h"
#include "ui/shell/routers/routes.h"

using namespace tallora;

namespace {

class TypedRouteTest : public ::testing::Test {
 protected:
  void SetUp() override { Routes::initRoutes(); }
  void TearDown() override { Routes::initRoutes(); }

  // What the page's factory would get for `route` pushed by a caller.
  static std::optional<OfferActivityEditRoute> opened(const OfferActivityEditRoute& route) {
    std::optional<OfferActivityEditRoute> got;
    ScopedPageFactory recorder(QStringLiteral("OfferActivityEditPage"), [&](const RouteValues& v) -> QWidget* {
      got = routeFrom<OfferActivityEditRoute>(v);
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

}  // namespace
