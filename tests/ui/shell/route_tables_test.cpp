/*
 * Opens routes by name and checks what their rows make of the query and the arguments object
 * before a page factory sees them. The fixture's open() swaps in a factory that records the
 * RouteValues it is given, then sorts the widget the router built into outcome. Reading failures
 * end in an error page, refused rights in no widget at all. Rights come from two places, the
 * access function given to KeyOptions and the session fields of GlobalInfo, and tests narrow one
 * or the other from the full rights SetUp grants.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "core/entity/page_arguments.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelto/cases_entity.h"
#include "core/entity/zelto/commission_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/global/global_info.h"
#include "support/log_capture.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/default/developer_pages.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/shell/key_options.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/routers/not_found_page.h"

using namespace tallora;

namespace {

// Gives one answer for whichever right is asked, so a test varies only two things: the role, and
// whether all rights are held or none.
CatalogueAccess access(RoleEnum role, bool allRights) {
  CatalogueAccess a;
  a.role = role;
  a.hasAuth = [allRights](AllAuth) { return allRights; };
  a.hasWxBoss = allRights;
  return a;
}

// The route tables with a recording factory for the pages a test looks at.
class RouteTablesTest : public ::testing::Test {
 protected:
  // Starts every test as a boss with all rights, so that a route that fails to open does so
  // because of its values. Tests of the rights replace this access afterwards.
  void SetUp() override {
    Routes::initRoutes();
    KeyOptions::setFunctionKeyAccess([] { return access(RoleEnum::BOSS, true); });
    GlobalInfo::role = RoleEnum::BOSS;  // routes that check the session's rights themselves
    Store partner;
    partner.id = 88;
    GlobalInfo::aliasStores = {partner};  // the partner bills open only with a partner store
  }
  // These are globals that outlast the fixture. GlobalInfo::myAuths is not among them, so a test
  // that fills it clears it itself.
  void TearDown() override {
    KeyOptions::setFunctionKeyAccess({});
    GlobalInfo::aliasStores.clear();
    GlobalInfo::role.reset();
    GlobalInfo::tokens.clear();
  }

  // Opens `name` with a recording factory for `page`; the values it got, none when the
  // factory was not reached. `outcome` tells what the router gave instead.
  std::optional<RouteValues> open(const char* page, const QString& name, const QVariant& args = {}) {
    std::optional<RouteValues> got;
    // Takes the place of the named page's factory while f lives, that is for this one call. The
    // label it returns is what outcome later reports as "page".
    ScopedPageFactory f(QString::fromUtf8(page), [&got](const RouteValues& v) -> QWidget* {
      got = v;
      return new QLabel(QStringLiteral("recorded"));
    });
    // buildPage hands over a raw pointer; the unique_ptr deletes the page when open() returns, so
    // only the recorded values outlive the call.
    std::unique_ptr<QWidget> w(Router::shared().buildPage(name, nullptr, args));
    // A null widget comes first, as it is how a refused route shows itself. The label is the
    // recording factory's, so "page" goes with recorded values.
    outcome = !w                                          ? "none"
              : qobject_cast<RouteErrorPage*>(w.get())    ? "error"
              : qobject_cast<PendingRoutePage*>(w.get())  ? "pending"
              : qobject_cast<QLabel*>(w.get())            ? "page"
                                                          : "other";
    return got;
  }

  // Describes the latest open() only, so it has to be read before the next call.
  std::string outcome;
  test::ScopedMemoryPrefs prefs;
  test::LogCapture log;
};

// Keeps the C++ type in the variant. Routes choose by that type, so an entity of another type can
// fail or be read differently.
template <class T>
QVariant arg(const T& v) {
  return QVariant::fromValue(v);
}

}  // namespace

// Every row opens, so these are the readable values. A repeated key counts by its first value:
// action=1&action=2 gives 1. The login flag takes "TRUE" as false, with no error.
TEST_F(RouteTablesTest, KeysAreReadByTheirNotationWithDefaultsAndTheFirstValue) {
  struct Case {
    const char* page;
    const char* name;
    const char* key;
    // An invalid QVariant differs from a default: "/WorkWorkEdit" without roomId gives 0, with an
    // empty roomId no value, and with roomId=5 gives 5.
    QVariant expected;  // invalid: no value
  };
  // Some values are fixed by the row and not by the query: "/JumpConsume" and "/OtherJumpConsume"
  // share a page and differ only in type 0 and 1, "/authManage?action=0" still gives 2, and
  // "/EmployeeService?start=5&end=9" gives a start of 0.
  const Case cases[] = {
      {"StoreMainPage", "StoreMain", "select", false},
      {"StoreMainPage", "StoreMain", "all", true},
      {"StoreMainPage", "StoreMain?select=true&all=false", "select", true},
      {"StoreMainPage", "StoreMain?select=true&all=false", "all", false},
      {"AnnouncementEditPage", "/AnnouncementEdit?action=1&action=2", "action", qint64(1)},
      {"AddLadderPage", "/AddPerladder?action=2&per=1&isPointsLadder=true", "per", QStringLiteral("1")},
      {"AddLadderPage", "/AddPerladder?action=2&per=1&isPointsLadder=true", "isPointsLadder", true},
      {"AddLadderPage", "/AddPerladder?per=0", "isPointsLadder", false},
      {"SettingDisplayEditPage", "SettingDisplayEdit", "type", qint64(0)},
      {"ReservationAddServicePage", "/ReservationAddService", "count", qint64(1)},
      {"ConsumeAddServicePage", "/ConsumeAddService", "deletable", true},
      {"CasesLogPage", "/CasesLog", "caseId", QVariant()},
      {"CasesLogPage", "/CasesLog?caseId=4", "caseId", qint64(4)},
      {"WorkOrderAddServicePage", "/WorkOrderAddService?isAdd=null", "isAdd", QVariant()},
      {"WorkOrderAddServicePage", "/WorkOrderAddService?isAdd=true", "isAdd", true},
      {"WorkOrderAddServicePage", "/WorkOrderAddService", "onceCardReservation", false},
      {"WorkOrderEditPage", "/WorkWorkEdit?roomId=", "roomId", QVariant()},
      {"WorkOrderEditPage", "/WorkWorkEdit", "roomId", qint64(0)},
      {"WorkOrderEditPage", "/WorkWorkEdit?roomId=5", "roomId", qint64(5)},
      {"JumpShopConsumePage", "/JumpConsume", "type", 0},
      {"JumpShopConsumePage", "/OtherJumpConsume", "type", 1},
      {"WXHRechargePage", "/WxhConsume", "kind", QStringLiteral("Order")},
      {"CashierAuditPage", "/cashierStat", "daily", true},
      {"CashierAuditPage", "/cashierAllStat", "daily", false},
      {"EmployeeFlowCashierPage", "/employeeFlowCashier", "employeeName", QString()},
      {"EmployeeFlowCashierPage", "/employeeFlowCashier", "start", qint64(0)},
      {"LoginPage", "/login?logoff=TRUE", "logoff", false},
      {"EmplyeeSvcDeductPage", "/empSvcDeduct?assignType=-1", "assignType", QVariant()},
      {"EmpAddMinusPage", "/empAddMinus?add=true", "title", QStringLiteral("加项总额")},
      {"AuthManageMainPage", "/authManage?action=0", "action", 2},
      {"EmployeeServiceRecordPage", "/EmployeeService?start=5&end=9", "start", 0},
  };
  for (const Case& c : cases) {
    const auto v = open(c.page, QString::fromUtf8(c.name));
    ASSERT_TRUE(v) << c.name << " gave " << outcome;
    // QVariant compares numbers by value across integer types, so the int 0 in a row also matches
    // a qint64 zero. An invalid expected value matches only an invalid one.
    EXPECT_EQ(v->value(QString::fromUtf8(c.key)), c.expected) << c.name << " " << c.key;
  }
}

// Reading fails before the factory is called, so nothing is recorded and the router shows its
// error page. The causes are a bad notation, a missing key, and arguments that are absent or of
// the wrong type.
TEST_F(RouteTablesTest, AMissingOrMalformedValueOpensTheErrorPage) {
  struct Case {
    const char* page;
    const char* name;
    QVariant args;
  };
  // Strictness belongs to each key: select=TRUE is an error here, while the login flag merely
  // reads it as false. "/AddPerladder?action=1" fails for want of per; with per=0 and no action
  // the same route opens.
  const Case cases[] = {
      {"EmployeeMainPage", "/EmployeeMain?select=TRUE", {}},
      {"WorkOrderAddServicePage", "/WorkOrderAddService?onceCardReservation=null", {}},
      {"WorkOrderAddServicePage", "/WorkOrderAddService?isAdd=yes", {}},
      {"ServiceEditPage", "/ServiceEdit", {}},
      {"ServiceEditPage", "/ServiceEdit?action=one", {}},
      {"AddLadderPage", "/AddPerladder?action=1", {}},
      {"RoomQrPage", "RoomQr", {}},
      {"WorkOrderEditPage", "/WorkWorkEdit?roomId=x", {}},
      {"ReservationEditPage", "/ReservationEdit", arg(CustomerEntity{})},
      {"SendSmsToCustomerPage", "/sendSmsToCustomer", {}},
      {"AddRechargeReferPage", "/AddRechargeRefer", {}},
      {"CustomerMainPage", "/CustomerMain?search=true", arg(ConsumeEntity{})},
      {"InputTextPage", "/inputTextPage", {}},
      {"EmpOrderEditPage", "/myWorkOrderEdit?id=3", {}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(open(c.page, QString::fromUtf8(c.name), c.args)) << c.name;
    EXPECT_EQ(outcome, "error") << c.name;
  }
}

TEST_F(RouteTablesTest, ArgumentsObjectsGetTheirRowsDefaultsAndPassAsGiven) {
  // A row's default: a new object, an empty list, none.
  auto edit = open("ReservationEditPage", "/ReservationEdit?action=1");
  ASSERT_TRUE(edit);
  // The default is a valid object as well, so only argumentsPassed tells a page whether its caller
  // gave one.
  EXPECT_FALSE(edit->argumentsPassed);
  EXPECT_EQ(edit->arguments.metaType(), QMetaType::fromType<ReservationEntity>());
  auto queue = open("BvQueueUpdateDetailPage", "/updateBvQueueDetail");
  ASSERT_TRUE(queue);
  // Asserts that a list is there before looking into it: an empty list and no list are different
  // defaults, as the next route shows.
  ASSERT_TRUE(queue->argsIfAny<QList<EmployeeItemEntity>>());
  EXPECT_TRUE(queue->argsIfAny<QList<EmployeeItemEntity>>()->isEmpty());
  auto multi = open("WorkOrderBvMutiAddServicePage", "/WorkOrderAddBvMutiService");
  ASSERT_TRUE(multi);
  EXPECT_FALSE(multi->arguments.isValid());

  // Given, it passes unchanged.
  ReservationEntity r;
  r.id = 9;
  edit = open("ReservationEditPage", "/ReservationEdit", arg(r));
  ASSERT_TRUE(edit);
  EXPECT_TRUE(edit->argumentsPassed);
  EXPECT_EQ(edit->args<ReservationEntity>().id, 9);

  // The option pages take the search's key alone.
  auto basic = open("SettingBasicEditPage", "SettingBaseMain");
  ASSERT_TRUE(basic);
  // Opened without arguments, the route struct still exists and only its search key is unset.
  EXPECT_FALSE(routeFrom<SettingBaseRoute>(*basic).search.searchKey);
  basic = open("SettingBasicEditPage", "SettingBaseMain", arg(SettingSearchData{QStringLiteral("小数")}));
  ASSERT_TRUE(basic);
  EXPECT_EQ(routeFrom<SettingBaseRoute>(*basic).search.searchKey, QStringLiteral("小数"));

  // The signed-in account pushed with "/changLoginAuth" does not reach the page.
  auto auth = open("ChangeAuthPhoneCodePage", "/changLoginAuth", arg(AccountEntity{}));
  ASSERT_TRUE(auth);
  EXPECT_FALSE(auth->arguments.isValid());
  // The name has no query, so the 2 is supplied by the route itself.
  EXPECT_EQ(auth->integer("action"), 2);
}

// Here the arguments object and the query are read together, and the page may get a type or a bill
// other than the one passed in.
TEST_F(RouteTablesTest, TheBillOfACheckoutAndOfTheMemberList) {
  ConsumeEntity member;
  member.customerId = 7;
  auto v = open("ConsumeEditPage", "/ConsumeEdit?type=0", arg(member));
  ASSERT_TRUE(v);
  // Asked for with type=0 and a bill that has customerId 7, the page gets type 1. The new bill
  // with type=2 below keeps its 2.
  EXPECT_EQ(v->integer("type"), 1);
  v = open("ConsumeEditPage", "/ConsumeEdit?type=2", arg(ConsumeEntity{}));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->integer("type"), 2);

  // Member list: a pick of type 2 gets no bill; nothing passed, a new one; a search its text.
  v = open("CustomerMainPage", "/CustomerMain?selectType=2", arg(member));
  ASSERT_TRUE(v);
  // The bill was passed, yet with selectType=2 the page gets no arguments at all, not even a
  // default one.
  EXPECT_FALSE(v->arguments.isValid());
  v = open("CustomerMainPage", "/CustomerMain?selectType=1");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->arguments.metaType(), QMetaType::fromType<ConsumeEntity>());
  CustomerSearchParams search;
  search.searchText = QStringLiteral("138");
  v = open("CustomerMainPage", "/CustomerMain?search=true&selectType=1", arg(search));
  ASSERT_TRUE(v);
  // routeFrom turns the recorded values into the struct for this page. A search that has only text
  // fills keyword and leaves criteria unset.
  const CustomerMainRoute found = routeFrom<CustomerMainRoute>(*v);
  EXPECT_EQ(found.keyword, "138");
  EXPECT_FALSE(found.criteria);
  // Compares the JSON of both bills: the search object was the argument, so the bill must be as
  // empty as a newly made one.
  EXPECT_EQ(found.bill.toJson(), ConsumeEntity{}.toJson());
}

TEST_F(RouteTablesTest, WorkOrderRowsTokensAndCases) {
  // A list of rows: a new row and that list; a row: itself and an empty list.
  WorkOrderDetailEntity row;
  row.id = 3;
  // The route looks at the type of its argument. With a list, the rows move to the value "list"
  // and the arguments become a blank row, so the page can read both in either case.
  auto v = open("WorkOrderAddServicePage", "/WorkOrderAddService", arg(QList<WorkOrderDetailEntity>{row, row}));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->value("list").value<QList<WorkOrderDetailEntity>>().size(), 2);
  EXPECT_FALSE(v->args<WorkOrderDetailEntity>().id.has_value());
  v = open("WorkOrderAddServicePage", "/WorkOrderAddService", arg(row));
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->value("list").value<QList<WorkOrderDetailEntity>>().isEmpty());
  // With a single row the roles are reversed: the row stays the argument, id 3 included, and
  // "list" is there but empty.
  EXPECT_EQ(v->args<WorkOrderDetailEntity>().id, 3);

  // The cached token with the id becomes the order's; none with it leaves the order's own.
  WorkTokenEntity t11, t12, own;
  t11.id = 11;
  t12.id = 12;
  t12.name = QStringLiteral("12号");
  own.id = 1;
  GlobalInfo::tokens = {t11, t12};
  WorkOrderEntity order;
  order.token = own;
  // tokenId=12 finds t12 in GlobalInfo::tokens and puts it in place of the order's own token 1.
  // The variant holds a copy, so order itself is unchanged for the next call.
  v = open("WorkOrderEditPage", "/WorkWorkEdit?tokenId=12", arg(order));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->args<WorkOrderEntity>().token->id, 12);
  v = open("WorkOrderEditPage", "/WorkWorkEdit?tokenId=13", arg(order));
  ASSERT_TRUE(v);
  // No cached token has id 13, which is not an error: the order keeps token 1.
  EXPECT_EQ(v->args<WorkOrderEntity>().token->id, 1);

  // A case for a member, a case itself, or a new case.
  CustomerEntity customer;
  customer.id = 5;
  CasesEntity kase;
  kase.id = 8;
  // The argument's type decides: a customer becomes the member of a new record, and a case becomes
  // the record with no member.
  v = open("CasesEditPage", "/CasesEdit", arg(customer));
  ASSERT_TRUE(v);
  CasesEditRoute edit = routeFrom<CasesEditRoute>(*v);
  ASSERT_TRUE(edit.member);
  EXPECT_EQ(edit.member->id, 5);
  EXPECT_FALSE(edit.record.id.has_value());
  v = open("CasesEditPage", "/CasesEdit?action=2", arg(kase));
  ASSERT_TRUE(v);
  edit = routeFrom<CasesEditRoute>(*v);
  EXPECT_FALSE(edit.member);
  // The query's action=2 arrives as PageMode::kViewing in the route struct.
  EXPECT_EQ(edit.action, PageMode::kViewing);
  EXPECT_EQ(edit.record.id, 8);
  // An argument of an unrelated type gives a new case here, whereas "/ReservationEdit" answers one
  // with the error page.
  v = open("CasesEditPage", "/CasesEdit", arg(QStringLiteral("other")));
  ASSERT_TRUE(v);
  EXPECT_FALSE(routeFrom<CasesEditRoute>(*v).record.id.has_value());
}

// The ids are 100, 101 and 102, so index=1 must pick 101. The whole list still reaches the page as
// its arguments, next to the picked "commission".
TEST_F(RouteTablesTest, TheCommissionOfARechargeReferral) {
  QList<CommissionEntity> three(3);
  for (int i = 0; i < 3; ++i) three[i].id = 100 + i;
  auto v = open("AddRechargeReferPage", "/AddRechargeRefer?action=1&index=1", arg(three));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->value("commission").value<CommissionEntity>().id, 101);
  EXPECT_EQ(v->args<QList<CommissionEntity>>().size(), 3);
  v = open("AddRechargeReferPage", "/AddRechargeRefer?action=0", arg(three));
  ASSERT_TRUE(v);
  // With action=0 the list is not picked from: the page gets a new commission that already holds
  // an empty refer.
  const auto fresh = v->value("commission").value<CommissionEntity>();
  EXPECT_FALSE(fresh.id.has_value());
  ASSERT_TRUE(fresh.refer);
  EXPECT_FALSE(fresh.refer->id.has_value());
  v = open("AddRechargeReferPage", "/AddRechargeRefer?action=1");
  ASSERT_TRUE(v);
  // Without a list, action=1 gives a commission whose refer is unset, unlike the new one of
  // action=0.
  EXPECT_FALSE(v->value("commission").value<CommissionEntity>().refer);
  // Three items have the indexes 0 to 2, so index=3 is refused with the error page and not brought
  // back into range.
  EXPECT_FALSE(open("AddRechargeReferPage", "/AddRechargeRefer?action=1&index=3", arg(three)));
  EXPECT_EQ(outcome, "error");
}

// The list is read by position, in the order rule, conditionLabel, pointsLabel, title, kind.
// Moving an item would give its value to another key without any error.
TEST_F(RouteTablesTest, TheFiveItemsOfAPointsRule) {
  // The third item is deliberately invalid: an empty place is accepted and shows up as no value,
  // while a list of only two items fails below.
  const QVariantList items{QVariantMap{{"points", 3}}, QStringLiteral("满"), QVariant(), QStringLiteral("积分规则"),
                           QVariant::fromValue<qint64>(2)};
  auto v = open("AddPointsSettingPage", "/addPointsSetting?action=1", arg(items));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->value("rule").toMap().value("points"), 3);
  EXPECT_EQ(v->value("conditionLabel"), QStringLiteral("满"));
  EXPECT_FALSE(v->value("pointsLabel").isValid());
  EXPECT_EQ(v->text("title"), "积分规则");
  EXPECT_EQ(v->value("kind"), QVariant::fromValue<qint64>(2));
  EXPECT_FALSE(open("AddPointsSettingPage", "/addPointsSetting", arg(QVariantList{1, 2})));
  EXPECT_EQ(outcome, "error");
}

TEST_F(RouteTablesTest, ACatalogueRouteOpenedExactlyAsksForItsRights) {
  test::RecordingUiHooks ui;
  // Replaces the boss access of SetUp. From here the role is in scope for the cashier's pages, but
  // no right is held.
  KeyOptions::setFunctionKeyAccess([] { return access(RoleEnum::CASHIER, false); });
  EXPECT_FALSE(open("AuditBusinessMainPage", "/AuditBusiness"));
  // "none" and not "error": a refusal builds no widget, and the user learns of it by the toast.
  EXPECT_EQ(outcome, "none");
  EXPECT_EQ(ui.toasts, QStringList{"无此权限"});
  // A query does not make it another page: the path is judged.
  EXPECT_FALSE(open("AuditBusinessMainPage", "/AuditBusiness?from=1"));
  // A function that needs no right opens.
  EXPECT_TRUE(open("CustomerMainPage", "/CustomerMain"));
  // The role scope counts as well as the rights: branch stores are the boss's.
  KeyOptions::setFunctionKeyAccess([] { return access(RoleEnum::CASHIER, true); });
  // The role is the same and all rights are now held, so this page opens; "/branchManage" stays
  // closed because of the role alone.
  EXPECT_TRUE(open("AuditBusinessMainPage", "/AuditBusiness"));
  EXPECT_FALSE(open("BranchShopManage", "/branchManage"));
  // One toast for each of the three refusals: "/AuditBusiness", the same with a query, and
  // "/branchManage". The two routes that opened added none.
  EXPECT_EQ(ui.toasts.size(), 3);
}

// A page with a right of its own refuses without it however it is reached, and the tiles and
// searches that ask whether it opens are told so, without a word to the user.
TEST_F(RouteTablesTest, APageWithARightOfItsOwnRefusesWithoutItAndSaysSoOnlyWhenOpened) {
  // Each row pairs a route with the single right that must open it, so a page moved to another
  // right fails at its own row.
  const struct {
    const char* page;
    const char* route;
    AllAuth right;
  } cases[] = {
      {"CustomerGradeEditPage", "/CustomerTypeEdit?action=1", AllAuth::cgm},
      {"CustomerServiceMainPage", "/CustomerServiceEdit?action=1", AllAuth::cgm},
      {"CustomerServiceCountPage", "/CustomerAddServiceList?action=1", AllAuth::cgm},
      {"CustomerServiceCountEditPage", "/CustomerAddServiceEdit", AllAuth::cgm},
      {"CustomerSortPage", "/CustomerCardAllList", AllAuth::cgm},
      {"CustomerGradePayTypePage", "CustomerGradePaytypeList", AllAuth::cgm},
      {"CustomerTimeCardServicePage", "CustomerTimeCardServiceList?action=2", AllAuth::cgm},
      {"TokenMainPage", "TokenMain", AllAuth::wts},
      {"TimeSettingPage", "/TimeSettingPage", AllAuth::cwa_circle},
      {"LoanEditPage", "/LoanEdit", AllAuth::wppm},
      {"ExchangeCardPage", "/ChangeCard", AllAuth::el_tc},
  };
  // A manager has to hold the right in myAuths. The access function is still the boss's with
  // everything, so the refusals below come from the page's own check and not from the catalogue.
  GlobalInfo::role = RoleEnum::MANAGER;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    const QString route = QString::fromUtf8(c.route);
    GlobalInfo::myAuths.clear();
    {
      // A new recorder for each row, so that its toasts start empty and one refusal gives exactly
      // one.
      test::RecordingUiHooks ui;
      // mayOpen goes first: the list must still be empty after it, which shows that asking is
      // silent and that the later toast comes from opening.
      EXPECT_FALSE(RouteTable::mayOpen(route));
      EXPECT_TRUE(ui.toasts.isEmpty());
      EXPECT_FALSE(open(c.page, route));
      EXPECT_EQ(outcome, "none");
      EXPECT_EQ(ui.toasts, QStringList{"无此权限"});
    }
    GlobalInfo::myAuths = {QStringLiteral("m_") + enumNameQ(c.right)};
    // Checks that the string built above is one hasAuth accepts, so that a failure on the next
    // line is the route's and not the spelling's.
    EXPECT_TRUE(GlobalInfo::hasAuth(c.right));
    EXPECT_TRUE(RouteTable::mayOpen(route));
  }
  // TearDown leaves myAuths alone, so the last row's right would pass on to later tests.
  GlobalInfo::myAuths.clear();
}

// A cashier without the catalogue's rights: the purposes other pages open a catalogue page
// for need their own, every other query the function's.
TEST_F(RouteTablesTest, APageOpenedForAnotherPurposeNeedsThatPurposesRight) {
  test::RecordingUiHooks ui;
  KeyOptions::setFunctionKeyAccess([] {
    CatalogueAccess a = access(RoleEnum::CASHIER, false);
    // The employee the session counts as: "/RecommentBvSale?employeeId=3" opens as the user's own,
    // employeeId=4 is refused.
    a.employeeId = 3;
    return a;
  });
  struct Case {
    const char* page;
    const char* route;
    bool opens;
  };
  // A purpose counts for its own route only: from=tools opens "/CustomerMassSms" but not
  // "SmsTemplateMain", which wants from=sms. An unknown one such as from=x is treated like none.
  // For "/EmployeeMain" select=true decides, and targetstoreid alone does not help.
  const Case cases[] = {
      {"CustomerMassSmsPage", "/CustomerMassSms", false},
      {"CustomerMassSmsPage", "/CustomerMassSms?from=x", false},
      {"CustomerMassSmsPage", "/CustomerMassSms?from=tools", true},
      {"CustomerMassSmsPage", "/CustomerMassSms?from=log", true},
      {"SmsTemplatePage", "/SmsTemplateMain?from=sms", true},
      {"SmsTemplatePage", "SmsTemplateMain?from=tools", false},
      {"CustomerMassSmsLogPage", "/CustomerMassSmsLog?from=sms", true},
      {"EmployeeMainPage", "/EmployeeMain?select=true", true},
      {"EmployeeMainPage", "/EmployeeMain?select=true&targetstoreid=3", true},
      {"EmployeeMainPage", "/EmployeeMain?select=false", false},
      {"EmployeeMainPage", "/EmployeeMain?targetstoreid=3", false},
      {"BvSaleRecordPage", "/RecommentBvSale?employeeId=3", true},
      {"BvSaleRecordPage", "/RecommentBvSale?employeeId=4", false},
      {"BranchShopManage", "/branchManage?cloudId=9", true},
      {"CustomerSeniorSearchPage", "/CustomerSeniorSearch", false},
      {"ConsumeEditPage", "/ConsumeEdit?action=0&type=1", true},
      // The settings hub opens for everyone: its rows are the rights'.
      {"StoreSettingPage", "/StoreSetting", true},
  };
  int refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    EXPECT_EQ(open(c.page, QString::fromUtf8(c.route)).has_value(), c.opens);
    EXPECT_EQ(outcome, c.opens ? "page" : "none");
    if (!c.opens) ++refused;
    // Must agree with what open() just did, so that a tile is not offered for a route that then
    // refuses.
    EXPECT_EQ(RouteTable::mayOpen(QString::fromUtf8(c.route)), c.opens);
  }
  // Seven rows are refused, so seven toasts are expected. One more would mean that mayOpen spoke
  // as well.
  EXPECT_EQ(ui.toasts.size(), refused);
  for (const QString& t : ui.toasts) EXPECT_EQ(t, "无此权限");
}

// Walks the registered names themselves, so a new route is covered without being listed here,
// unless it needs a key or an object to open.
TEST_F(RouteTablesTest, EveryRouteReachesItsFactoryOrThePlaceholderAfterReadingItsValues) {
  // The routes that cannot open bare: a required key or arguments object.
  const QSet<QString> needSomething{
      "/inputTextPage", "/contentPage", "/myWorkOrderEdit", "/empSvcDeduct", "/empAddMinus", "/empCommision",
      "/InputTextAction", "/MultipleSelect", "/ServiceEdit", "/EmployeeEdit", "/PriceMainEdit",
      "/CustomerGradePriceEdit", "/PriceEdit", "/sendSmsToCustomer", "/CustomerRechargeEdit", "/AddRechargeRefer",
      "/RechargeRefer", "/EmployeeWorkSumary", "/EmployeeConsumeRecord", "/EmployeeConsumeDetail",
      "/EditRechargeDetail", "/BalanceEdit1", "/AddMinusEdit", "/CustomerServiceEdit", "/CustomerAddServiceList",
      "CustomerTimeCardServiceList", "RoomQr", "/AddPerladder", "/LadderDeductPerservice", "/serviceDetail",
      "/addPointsSetting", "PaymentPriceEdit", "/AliasStorePriceEdit"};
  PageFactories::shared().clear();  // every page the placeholder: only the reading counts
  const QStringList names = Router::shared().names();
  ASSERT_EQ(names.size(), developerPagesBuilt() ? 340 : 338);  // the template pages: developer builds
  int pending = 0;
  for (const QString& name : names) {
    std::unique_ptr<QWidget> w(Router::shared().buildPage(name));
    // A refused route would give null here. The boss role, the full access and the partner store
    // of SetUp are what let all of them through.
    ASSERT_TRUE(w) << name.toStdString();
    if (needSomething.contains(name)) {
      // The placeholder is not enough for these: values are read before a factory is looked for,
      // so the missing key or object shows even with no factories.
      EXPECT_TRUE(qobject_cast<RouteErrorPage*>(w.get())) << name.toStdString();
    } else {
      EXPECT_TRUE(qobject_cast<PendingRoutePage*>(w.get())) << name.toStdString();
      ++pending;
    }
  }
  // The set has 33 names, so 340 routes leave 307 placeholders, and 338 leave 305. This also
  // catches a stale entry: a name in the set that is no longer registered makes pending one too
  // many.
  EXPECT_EQ(pending, names.size() - needSomething.size());
}
