// The service catalogue and this store's services: search, the row menu and its moves under
// a search, the save of the store's order, and the store's services for other pages.

#include <QTest>

#include "catalogue_fixture.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/service_edit_page.h"
#include "ui/pages/catalogue/service_main_pages.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Helpers on top of the fixture: a list is opened and waited for, its rows become text, and a row
// is found by the service's name, so the tests need not count positions to get a record.
class ServiceListsTest : public CatalogueFixture {
 protected:
  // A page that does not open or stays empty fails the expectation but is still returned, perhaps
  // as null, so callers assert on the result before using it.
  template <class R, class P = typename R::Page>
  P* openList(const R& route) {
    pushRoute(w->rootPage, route);
    P* p = opened<P>();
    EXPECT_TRUE(p && waitFor([p] { return p->provider.size() > 0; }));
    return p;
  }
  // A checked service gets a "+", as in "足疗+", so one comparison covers both the order and which
  // services belong to the store.
  static QStringList rows(const ServiceListPage* p) {
    QStringList out;
    for (int i = 0; i < p->provider.size(); ++i) {
      const ServiceItemEntity* s = p->rowAt(i);
      out << s->name.value_or(QString()) + (s->checked ? QStringLiteral("+") : QString());
    }
    return out;
  }
  static const ServiceItemEntity& named(const ServiceListPage* p, const char* name) {
    for (int i = 0; i < p->provider.size(); ++i)
      if (p->rowAt(i)->name == QString::fromUtf8(name)) return *p->rowAt(i);
    // The fallback is static because a reference to it is returned. The failure is recorded and
    // the test goes on with an empty record.
    static const ServiceItemEntity none;
    ADD_FAILURE() << "no row " << name;
    return none;
  }
};

}  // namespace

TEST_F(ServiceListsTest, TheSearchKeepsServicesByNameRemarkOrLowerCasePinyin) {
  struct Case {
    const char* text;
    QStringList names;
  };
  const QList<Case> cases = {
      {"", {"足疗", "中式推拿", "泰式按摩", "精油SPA", "修脚", "拔罐"}},
      {"推拿", {"中式推拿"}},
      {"经典", {"中式推拿"}},  // the remark
      {"ZL", {"足疗"}},        // initials in lower case
      {"SPA", {"精油SPA"}},    // the name, case as typed
      {"无此服务", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(serviceNames(service_search::filter(GlobalInfo::services, QString::fromUtf8(c.text))), c.names) << c.text;

  // The table above runs on the filter alone; from here a search goes through the page, where "xj"
  // finds 修脚 by its initials.
  auto* p = openList(ServiceMainRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getMenuTitle(), "添加");
  p->searchField()->setText(QStringLiteral("xj"));
  static_cast<ServiceMainPagePresenter*>(p->listPresenter())->onSearch(QStringLiteral("xj"));
  EXPECT_EQ(rows(p), (QStringList{"修脚"}));
}

TEST_F(ServiceListsTest, AddingNeedsTheRightToAddServices) {
  GlobalInfo::role = RoleEnum::MANAGER;
  GlobalInfo::myAuths = {QStringLiteral("m_easm")};
  auto* p = openList(ServiceMainRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getMenuTitle(), "");
  // The page stays open while the right is added: its title follows the current rights, so no
  // reopening is needed.
  GlobalInfo::myAuths << QStringLiteral("m_as");
  EXPECT_EQ(p->getMenuTitle(), "添加");
}

TEST_F(ServiceListsTest, TheRowMenuMovesOnlyWithinTheStoresServices) {
  // Set before the page opens, since its rows start from here: these three come first and checked,
  // then the rest in catalogue order. 修脚, fifth in the catalogue, therefore stands third.
  GlobalInfo::store_services = {GlobalInfo::services[0], GlobalInfo::services[1], GlobalInfo::services[4]};
  auto* p = openList(StoreServiceMainRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(rows(p), (QStringList{"足疗+", "中式推拿+", "修脚+", "泰式按摩", "精油SPA", "拔罐"}));
  struct Case {
    const char* name;
    QStringList entries;
  };
  // The store's first service has no 上移 and its last has no 下移; a service outside the store can
  // join but has no position to change.
  const QList<Case> cases = {
      {"足疗", {"下移", "移出本店", "查看详情"}},
      {"中式推拿", {"上移", "下移", "移出本店", "查看详情"}},
      {"修脚", {"上移", "移出本店", "查看详情"}},  // other services follow, none of the store's
      {"拔罐", {"加入本店", "查看详情"}},
  };
  for (const Case& c : cases) EXPECT_EQ(p->menuFor(named(p, c.name)), c.entries) << c.name;

  // Joining puts the service after the store's services, before all others.
  p->runMenu(QStringLiteral("加入本店"), named(p, "拔罐"), 5);
  EXPECT_EQ(rows(p), (QStringList{"足疗+", "中式推拿+", "修脚+", "拔罐+", "泰式按摩", "精油SPA"}));
  // The menu of a tapped row is the one it computes.
  p->onTapEdit(named(p, "拔罐"), 3);
  // With four services in the store, 拔罐 at index 3 is the last of them, so it can go up but not
  // down.
  EXPECT_EQ(menuRows(), (QStringList{"上移", "移出本店", "查看详情"}));
  ASSERT_TRUE(chooseListRow(*w, QStringLiteral("上移")));
  EXPECT_EQ(rows(p), (QStringList{"足疗+", "中式推拿+", "拔罐+", "修脚+", "泰式按摩", "精油SPA"}));
  // Nothing is sent before the save, and the cache keeps the store's services.
  EXPECT_EQ(server.count(), 0);
  EXPECT_EQ(serviceNames(GlobalInfo::store_services), (QStringList{"足疗", "中式推拿", "修脚"}));
}

TEST_F(ServiceListsTest, AMoveUnderASearchMovesTheTappedServiceAndShowsTheWholeList) {
  auto* p = openList(StoreServiceMainRoute{});
  ASSERT_TRUE(p);
  p->searchField()->setText(QStringLiteral("修"));
  static_cast<StoreServiceMainPagePresenter*>(p->listPresenter())->onSearch(QStringLiteral("修"));
  ASSERT_EQ(rows(p), (QStringList{"修脚+"}));
  // Row 0 of the search is 修脚, the fifth of the store: it moves, not the first service.
  EXPECT_EQ(p->menuFor(*p->rowAt(0)), (QStringList{"上移", "下移", "移出本店", "查看详情"}));
  p->runMenu(QStringLiteral("上移"), *p->rowAt(0), 0);
  EXPECT_EQ(rows(p), (QStringList{"足疗+", "中式推拿+", "泰式按摩+", "修脚+", "精油SPA+", "拔罐+"}));
  EXPECT_EQ(p->searchField()->getText(), "");
  // A save under a search sends every service of the store.
  p->searchField()->setText(QStringLiteral("足"));
  static_cast<StoreServiceMainPagePresenter*>(p->listPresenter())->onSearch(QStringLiteral("足"));
  server.on("api/store/updateservicelist.do", Reply::json(R"({"code":200,"result":"保存成功"})"));
  p->onTapAdd();
  ASSERT_TRUE(server.waitForRequests(1));
  // 修脚 has id 5 and was moved ahead of 精油SPA with id 4. The ids go out in the page's order.
  EXPECT_EQ(server.last().field("services"), "[1,2,3,5,4,6]");
}

TEST_F(ServiceListsTest, LeavingTheStoreAndSavingSendsTheOrderAndReplacesTheCache) {
  server.on("api/store/updateservicelist.do", Reply::json(R"({"code":200,"result":"保存成功"})"));
  auto* p = openList(StoreServiceMainRoute{});
  ASSERT_TRUE(p);
  // The page goes away after an accepted save, so `p` must not be used past that point; the
  // guarded pointer turns null instead of dangling.
  const QPointer<BaseHotKeyPage> alive(p);
  p->runMenu(QStringLiteral("移出本店"), named(p, "拔罐"), 5);
  p->onTapAdd();
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("services"), "[1,2,3,4,5]");
  EXPECT_EQ(toast(), "保存成功");
  ASSERT_TRUE(closes(alive));
  EXPECT_EQ(serviceNames(GlobalInfo::store_services), (QStringList{"足疗", "中式推拿", "泰式按摩", "精油SPA", "修脚"}));

  auto* again = openList(StoreServiceMainRoute{});
  ASSERT_TRUE(again);
  // The reopened page starts from the new cache: with 拔罐 outside the store, 修脚 is its last service
  // and loses 下移.
  EXPECT_EQ(again->menuFor(named(again, "修脚")), (QStringList{"上移", "移出本店", "查看详情"}));
  // The cached records were never marked.
  for (const auto& s : GlobalInfo::services) EXPECT_FALSE(s.checked);
}

TEST_F(ServiceListsTest, ARefusedSaveKeepsThePageAndTheCache) {
  server.on("api/store/updateservicelist.do", Reply::json(R"({"code":4003,"result":"无权使用"})"));
  auto* p = openList(StoreServiceMainRoute{});
  ASSERT_TRUE(p);
  p->runMenu(QStringLiteral("移出本店"), named(p, "足疗"), 0);
  p->onTapAdd();
  EXPECT_EQ(toast(), "无权使用");
  EXPECT_TRUE(p->mounted());
  // 足疗 was taken out on the page before the save; the refused answer leaves the cache with its six
  // services.
  EXPECT_EQ(GlobalInfo::store_services.size(), 6);
}

TEST_F(ServiceListsTest, TheServicePresenterListsCopiesOfTheStoresServicesInTheirLayout) {
  // The reverse of the catalogue's order, so the result shows that the presenter keeps the store's
  // own order.
  GlobalInfo::store_services = {GlobalInfo::services[4], GlobalInfo::services[0]};
  ServicePresenter presenter(2);
  presenter.requestData(1);
  ASSERT_EQ(presenter.items.size(), 2);
  EXPECT_EQ(presenter.items[0].name, "修脚");
  EXPECT_EQ(presenter.items[0].type, 2);
  EXPECT_EQ(presenter.items[1].type, 2);
  // The 2 given to the presenter went into its own records; written through to the cached one, it
  // would show here.
  EXPECT_FALSE(GlobalInfo::store_services[0].type);
}

TEST_F(ServiceListsTest, AStoreServicesSaveEndsWithItsPageAndARefusedOneMayBeSentAgain) {
  // Closed while the save is out: the late answer changes neither the page nor the cache.
  server.on("api/store/updateservicelist.do", Reply::json(R"({"code":200,"result":"保存成功"})").delayed(300));
  QPointer<StoreServiceMainPage> p = openList(StoreServiceMainRoute{});
  ASSERT_TRUE(p);
  p->runMenu(QStringLiteral("移出本店"), named(p, "拔罐"), 5);
  p->onTapAdd();
  ASSERT_TRUE(server.waitForRequests(1));
  w->nav->close(askerOf(p));
  // Qt holds deferred deletions back until an event loop gets to them. Sending them here destroys
  // the page at once, ahead of the answer that is delayed by 300 ms.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(waitFor([&] { return p.isNull(); }));
  // Longer than the delay of 300 ms, so the answer has had time to arrive before the cache is
  // checked; with a shorter wait the check would prove nothing.
  QTest::qWait(450);
  drainEvents();
  EXPECT_EQ(GlobalInfo::store_services.size(), 6);

  // Refused: the page stays and its next save goes out.
  server.on("api/store/updateservicelist.do", Reply::json(R"({"code":4003,"result":"无权使用"})"));
  p = openList(StoreServiceMainRoute{});
  ASSERT_TRUE(p);
  p->runMenu(QStringLiteral("移出本店"), named(p, "拔罐"), 5);
  p->onTapAdd();
  EXPECT_EQ(toast(), "无权使用");
  server.on("api/store/updateservicelist.do", Reply::json(R"({"code":200,"result":"保存成功"})"));
  p->onTapAdd();
  EXPECT_EQ(toast(), "保存成功");
  // One request from the closed page, one refused and one accepted: the refusal did not block the
  // second save of the same page.
  EXPECT_EQ(server.requestsTo("api/store/updateservicelist.do").size(), 3);
  EXPECT_EQ(GlobalInfo::store_services.size(), 5);
}
