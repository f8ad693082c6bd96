// A route struct written by a caller reads back, through the router and the table row, as
// the same struct; its text keeps the keys apart whatever they hold.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/routes/typed_route.h"
#include "core/global/global_info.h"
#include "ui/pages/account/address_pages.h"
#include "ui/pages/attendance/attendance_routes.h"
#include "ui/pages/attendance/attendance_setting_pages.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/catalogue/goods_selling_pages.h"
#include "ui/pages/catalogue/service_edit_page.h"
#include "ui/pages/catalogue/service_price_pages.h"
#include "ui/pages/data_search/employee_service_pages.h"
#include "ui/pages/data_search/payroll_record_searches.h"
#include "ui/pages/data_search/recharge_commission_pages.h"
#include "ui/pages/employee/emp_order_edit_page.h"
#include "ui/pages/employee/emp_record_pages.h"
#include "ui/pages/customer/cases_pages.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/customer/customer_main_page.h"
#include "ui/pages/offer/offer_activity_edit_page.h"
#include "ui/pages/payroll/balance_pages.h"
#include "ui/pages/shell_routes.h"
#include "ui/pages/work_order/work_order_add_service_page.h"
#include "ui/pages/work_order/work_order_edit_page.h"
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
  // What the factory of R's page gets for `text` and `arguments` as navigated; none when the
  // route does not reach it (the error page).
  template <class R>
  static std::optional<R> reached(const QString& text, const QVariant& arguments = {}) {
    std::optional<R> got;
    ScopedPageFactory recorder(routePageName<R>(), [&](const RouteValues& v) -> QWidget* {
      got = routeFrom<R>(v);
      return nullptr;
    });
    delete Router::shared().buildPage(text, nullptr, arguments);
    return got;
  }
};

TEST_F(TypedRouteTest, TheTextHoldsOnlyTheKeysThatDifferFromTheStructsOwn) {
  EXPECT_EQ(routeText(OfferActivityEditRoute{}), "/OfferActivityEdit");
  EXPECT_EQ(routeText(OfferActivityEditRoute{.ids = QStringLiteral("12,18")}), "/OfferActivityEdit?ids=12,18");
  EXPECT_EQ(routeText(OfferActivityEditRoute{.action = PageMode::kViewing, .ids = QStringLiteral("a&b=c")}),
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
      {{.action = PageMode::kViewing, .ids = QStringLiteral("12,18"), .offer = offer}},
      // Texts that would split or change a hand-written query: &, =, +, %, ?, # and a space.
      {{.action = PageMode::kEditing, .ids = QStringLiteral("a&b=c+d%20 e?f#g 店")}},
      // A number no mode has, as a hand-written text may carry it, reads back as it was.
      {{.action = static_cast<PageMode>(-1)}},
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

// A page's mode goes as the number the routes always carried ("action=2" views), read back
// as the same mode, whether the key is left out at the struct's own value or always written.
TEST_F(TypedRouteTest, APageModeTravelsAsTheActionNumber) {
  const struct {
    PageMode mode;
    const char* offerText;  // an optional key
    const char* serviceText;  // a required key
  } cases[] = {
      {PageMode::kAdd, "/OfferActivityEdit", "/ServiceEdit?action=0"},
      {PageMode::kEditing, "/OfferActivityEdit?action=1", "/ServiceEdit?action=1"},
      {PageMode::kViewing, "/OfferActivityEdit?action=2", "/ServiceEdit?action=2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offerText);
    EXPECT_EQ(routeText(OfferActivityEditRoute{.action = c.mode}), c.offerText);
    EXPECT_EQ(routeText(ServiceEditRoute{.action = c.mode}), c.serviceText);
    const auto offer = reached<OfferActivityEditRoute>(QString::fromUtf8(c.offerText));
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->action, c.mode);
    const auto service = reached<ServiceEditRoute>(QString::fromUtf8(c.serviceText));
    ASSERT_TRUE(service);
    EXPECT_EQ(service->action, c.mode);
    // A list opens its edit page in the mode by the same text.
    EXPECT_EQ(EditRoute(OfferActivityEditRoute{}).text(c.mode), QString::fromUtf8(c.offerText));
    EXPECT_EQ(EditRoute(QStringLiteral("/ServiceEdit?action=1")).text(c.mode), QString::fromUtf8(c.serviceText));
  }
}

TEST_F(TypedRouteTest, AWebPagesAddressKeepsItsOwnQueryThroughEveryWebRoute) {
  const struct {
    const char* title;
    const char* url;
  } cases[] = {
      {"隐私 & 政策", "https://zelra.example/zelra/admin/login.do?a=1&b=2"},
      // Its own ?, &, = and an escape that must stay an escape, Chinese, a + and a fragment.
      {"a=b&c%", "https://x.cn/p?q=%E4%B8%AD%25&next=/a?b=c+d#top"},
      {"帮助", "https://例子.cn/页面?名=值&空=&x=%2F"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const QString title = QString::fromUtf8(c.title);
    const QString url = QString::fromUtf8(c.url);
    const auto same = [&](const auto& got) {
      ASSERT_TRUE(got);
      EXPECT_EQ(got->title, title);
      EXPECT_EQ(got->url, url);
    };
    same(opened(WebViewRoute{.title = title, .url = url}));
    same(opened(WebViewWindowsRoute{.title = title, .url = url}));
    same(opened(WebViewWindows2Route{.title = title, .url = url}));
    same(opened(WebViewWindows3Route{.title = title, .url = url}));
  }
}

TEST_F(TypedRouteTest, RequiredFixedAndStepKeysKeepTheirRowsRules) {
  // A required key goes even with the struct's own value; "-1" is every kind, read back as it.
  EXPECT_EQ(routeText(EmpOrderEditRoute{}), "/myWorkOrderEdit?id=0&action=0");
  EXPECT_EQ(routeText(EmpSvcDeductRoute{}), "/empSvcDeduct?assignType=-1");
  const auto order = opened(EmpOrderEditRoute{});
  ASSERT_TRUE(order);
  EXPECT_EQ(order->action, PageMode::kAdd);
  for (const qint64 kind : {qint64(-1), qint64(0), qint64(3)}) {
    const auto deduct = opened(EmpSvcDeductRoute{.assignType = kind});
    ASSERT_TRUE(deduct) << kind;
    EXPECT_EQ(deduct->assignType, kind);
  }
  // A text the router would split or change comes back whole.
  const QString criteria = QStringLiteral("(({alias}.cdate > '2024-03-01 09:05:07') and ({alias}.name = 'a+b&c=d%25 店'))");
  const auto detail = opened(EmployeeConsumeDetailRoute{.criteria = criteria});
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->criteria, criteria);
  // The row's own step picks the commission from the list the struct carries.
  CommissionEntity first, second;
  first.id = 1;
  second.id = 2;
  const auto refer = opened(AddRechargeReferRoute{.action = PageMode::kEditing, .index = 1, .secureId = 61, .list = {first, second}});
  ASSERT_TRUE(refer);
  EXPECT_EQ(refer->commission.id, 2);
  EXPECT_EQ(refer->secureId, 61);
  EXPECT_FALSE(opened(AddRechargeReferRoute{.action = PageMode::kEditing, .index = 5, .list = {first}}));
  // A second route of one page class builds it under its own name.
  const auto own = opened(SalaryPrepayRoute{.isEmp = true});
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->isEmp);
}

TEST_F(TypedRouteTest, AListsModeReplacesTheOneItsRouteTextNames) {
  const QString text = EditRoute::withAction(routeText(BalanceEntryRoute{.isFromRecord = true}), PageMode::kViewing);
  EXPECT_EQ(text, "/BalanceEdit1?isFromRecord=true&action=2");
  const auto entry = reached<BalanceEntryRoute>(text, QVariant::fromValue(BalanceEntity{}));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->action, PageMode::kViewing);
  EXPECT_TRUE(entry->isFromRecord);
  EXPECT_EQ(EditRoute::withAction(QStringLiteral("/X?type=1"), PageMode::kAdd), "/X?type=1&action=0");
  EXPECT_EQ(EditRoute::withAction(QStringLiteral("/X"), PageMode::kEditing), "/X?action=1");
}

TEST_F(TypedRouteTest, AnOptionalKeyAndAnObjectMadeOfSeveralPartsSurviveTheRoundTrip) {
  // An absent case id is none, not 0.
  for (const std::optional<qint64> id : {std::optional<qint64>(), std::optional<qint64>(0), std::optional<qint64>(7)}) {
    const auto got = opened(CasesLogRoute{.caseId = id});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->caseId, id);
  }
  // A search carries its text and criteria, a pick the opener's bill, a multiple pick none.
  ConsumeEntity bill;
  bill.customerId = 7;
  const struct {
    CustomerMainRoute route;
  } lists[] = {
      {{.selectType = 1, .search = true, .keyword = QStringLiteral("a&b 王"), .criteria = QStringLiteral("(x = '1')")}},
      {{.selectType = 1, .search = true}},
      {{.selectType = 1, .consume = true, .orderId = 5, .bill = bill}},
      {{.selectType = 2, .withoutId = 3, .bill = bill}},
  };
  for (const auto& c : lists) {
    SCOPED_TRACE(routeText(c.route).toStdString());
    const auto got = opened(c.route);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->selectType, c.route.selectType);
    EXPECT_EQ(got->consume, c.route.consume);
    EXPECT_EQ(got->orderId, c.route.orderId);
    EXPECT_EQ(got->withoutId, c.route.withoutId);
    EXPECT_EQ(got->keyword, c.route.keyword);
    EXPECT_EQ(got->criteria, c.route.criteria);
    EXPECT_EQ(got->bill.customerId, c.route.selectType == 2 ? 0 : c.route.bill.customerId);
  }
  // A transfer whose password the linked PC took keeps its digest.
  CustomerEntity member;
  member.id = 3;
  for (const std::optional<QString>& digest : {std::optional<QString>(), std::optional<QString>(QStringLiteral("e10a"))}) {
    const auto got = opened(CustomerInfoRoute{.action = 6, .member = member, .passwordDigest = digest});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->action, 6);
    EXPECT_EQ(got->member.id, 3);
    EXPECT_EQ(got->passwordDigest, digest);
  }
}

TEST_F(TypedRouteTest, AListsEditRouteOpensInTheModeItIsGiven) {
  EXPECT_EQ(EditRoute(CustomerEditRoute{.oldNew = true}).text(PageMode::kViewing), "/CustomerEdit?action=2&oldNew=true");
  EXPECT_EQ(EditRoute(CustomerEditRoute{}).text(PageMode::kAdd), "/CustomerEdit");
  // A page whose route is no struct yet: its path with the mode appended.
  EXPECT_EQ(EditRoute(QStringLiteral("/X")).text(PageMode::kEditing), "/X?action=1");
  EXPECT_EQ(EditRoute(QStringLiteral("/X?a=1")).text(PageMode::kAdd), "/X?a=1&action=0");
  EXPECT_TRUE(EditRoute(QString()).isEmpty());
}

TEST_F(TypedRouteTest, OneLineMakesTheRowAndTheFactory) {
  bool rowFound = false;
  for (const RouteTable::Row& r : RouteTable::rows())
    if (r.route == "/OfferActivityEdit") rowFound = r.page == "OfferActivityEditPage";
  EXPECT_TRUE(rowFound);
  EXPECT_TRUE(PageFactories::shared().contains(QStringLiteral("OfferActivityEditPage")));
}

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
  EXPECT_EQ(price->action, PageMode::kAdd);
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

TEST_F(TypedRouteTest, AListsEditRouteWithARequiredModeOpensInTheModeItIsGiven) {
  // The required mode is the struct's own, set by the list: it is written once.
  EXPECT_EQ(EditRoute(PriceEditRoute{.alongHalf = true}).text(PageMode::kViewing), "/PriceEdit?action=2&alongHalf=true");
  EXPECT_EQ(EditRoute(ServiceEditRoute{}).text(PageMode::kAdd), "/ServiceEdit?action=0");
  std::optional<PriceEditRoute> got;
  ScopedPageFactory recorder(QStringLiteral("ServicePriceEditPage"), [&](const RouteValues& v) -> QWidget* {
    got = routeFrom<PriceEditRoute>(v);
    return nullptr;
  });
  delete Router::shared().buildPage(EditRoute(PriceEditRoute{.alongHalf = true}).text(PageMode::kEditing), nullptr,
                                    QVariant::fromValue(PriceEditAllEntity()));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->action, PageMode::kEditing);
  EXPECT_TRUE(got->alongHalf);
}

TEST_F(TypedRouteTest, WhatARowsStepTakesApartComesBackAsTheStructsMembers) {
  // The order's room and hand token, which the row's step reads from the text.
  WorkTokenEntity token;
  token.id = 12;
  GlobalInfo::tokens = {token};
  const auto order = opened(WorkOrderEditRoute{.action = PageMode::kEditing, .customerId = 9, .fromReserve = true, .roomId = 5, .tokenId = 12});
  GlobalInfo::tokens.clear();
  ASSERT_TRUE(order);
  EXPECT_EQ(order->action, PageMode::kEditing);
  EXPECT_EQ(order->customerId, 9);
  EXPECT_TRUE(order->fromReserve);
  EXPECT_EQ(order->roomId, 5);
  EXPECT_EQ(order->tokenId, 12);
  ASSERT_TRUE(order->order.token);
  EXPECT_EQ(order->order.token->id, 12);
  // A list of service rows goes as the list, with a new row; a row as itself.
  WorkOrderDetailEntity row;
  row.id = 3;
  const auto rows = opened(WorkOrderAddServiceRoute{.onceCardReservation = true, .list = {row, row}});
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->onceCardReservation);
  EXPECT_EQ(rows->list.size(), 2);
  EXPECT_FALSE(rows->row.id.has_value());
  const auto one = opened(WorkOrderAddServiceRoute{.action = PageMode::kEditing, .changeAdd = true, .row = row});
  ASSERT_TRUE(one);
  EXPECT_TRUE(one->changeAdd);
  EXPECT_EQ(one->row.id, 3);
  EXPECT_TRUE(one->list.isEmpty());
  // A points rule goes as the row's five items and comes back member by member.
  const AddPointsSettingRoute rule{.action = PageMode::kEditing,
                                   .rule = {{QStringLiteral("key"), QStringLiteral("300")}},
                                   .conditionLabel = QStringLiteral("迟到"),
                                   .pointsLabel = QStringLiteral("惩罚"),
                                   .title = QStringLiteral("迟到"),
                                   .kind = 3};
  const auto points = opened(rule);
  ASSERT_TRUE(points);
  EXPECT_EQ(points->action, PageMode::kEditing);
  EXPECT_EQ(points->rule, rule.rule);
  EXPECT_EQ(points->conditionLabel, rule.conditionLabel);
  EXPECT_EQ(points->pointsLabel, rule.pointsLabel);
  EXPECT_EQ(points->title, rule.title);
  EXPECT_EQ(points->kind, 3);
}

}  // namespace
