#include <gtest/gtest.h>

#include <QStackedWidget>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/ui_hooks.h"
#include "pc_fixture.h"
#include "support/store_session.h"
#include "ui/pages/main/main_home_body_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pc/main_body_view.h"
#include "ui/pc/main_pc_page.h"
#include "ui/pc/navigation_text_button.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/not_found_page.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainPcPage* open(RoleEnum role, int stores = 1) {
    signIn(role, stores);
    auto* page = new MainPcPage();
    w.nav()->setRootPage(page);
    waitFor([page] { return page->isVisible(); });
    return page;
  }
  void TearDown() override { GlobalInfo::clearData(); }

  // The route of what is open over the main window ("" when nothing is).
  QString topRoute() const { return w.nav()->canPop() ? w.nav()->routeNameOf(w.nav()->top()) : QString(); }

  ShellWindow w;
};

}  // namespace

TEST_F(MainWindowTest, OpensOnTheHomeBodyWithTheStoreRoleAndAccountInTheTitle) {
  MainPcPage* page = open(RoleEnum::BOSS);
  EXPECT_EQ(w.wm->title(), QStringLiteral("演示店 - 老板账号，王老板"));
  EXPECT_EQ(page->provider()->index(), 0);
  EXPECT_EQ(page->body()->currentWidget(), page->homeBody());
  EXPECT_EQ(page->rail()->destinations().size(), 6);
  EXPECT_EQ(page->rail()->destinations()[3]->accessibleName(), QStringLiteral("我是老板[L]"));
  EXPECT_EQ(page->rail()->menuButton()->accessibleName(), QStringLiteral("菜单"));
  EXPECT_EQ(page->rail()->searchButton()->accessibleName(), QStringLiteral("搜索"));
  EXPECT_TRUE(w.wm->isPreventClose());
  ASSERT_EQ(page->quickButtons().size(), 11);
  EXPECT_EQ(page->quickButtons().first()->caption(), QStringLiteral("开单[F1]"));

  GlobalInfo::store.reset();
  GlobalInfo::account->name = QString();
  page->updateShopName();
  EXPECT_EQ(w.wm->title(), QStringLiteral("Tallora通用版 - 老板账号"));
  GlobalInfo::role.reset();
  page->updateShopName();
  EXPECT_EQ(w.wm->title(), QStringLiteral("Tallora通用版 - 未知角色账号"));
}

TEST_F(MainWindowTest, AltLettersChooseTheTitlesThatExist) {
  MainPcPage* page = open(RoleEnum::MANAGER);
  pressKey(Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(page->provider()->index(), 0);  // no boss menu for a manager
  pressKey(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(page->provider()->index(), 3);
  EXPECT_EQ(page->body()->currentIndex(), 3);
  MainBodyView* settings = page->bodyView(3);
  ASSERT_TRUE(settings);
  EXPECT_TRUE(waitFor([settings] { return settings->tiles().first()->hasFocus(); }));

  // Nothing while a page is open over the window; the same key works once it closes.
  pressKey(Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(page->provider()->index(), 0);
  NavigatorUtils::push(page, QStringLiteral("/myInfo"));
  ASSERT_TRUE(w.nav()->canPop());
  pressKey(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(page->provider()->index(), 0);
  w.nav()->maybePop();
  ASSERT_FALSE(w.nav()->canPop());
  pressKey(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(page->provider()->index(), 3);

  MainPcPage* cashier = open(RoleEnum::CASHIER);
  pressKey(Qt::Key_D, Qt::AltModifier);
  pressKey(Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(cashier->provider()->index(), 0);
  EXPECT_EQ(cashier->rail()->destinations().size(), 4);
}

TEST_F(MainWindowTest, TileColumnsFollowTheWindowWidth) {
  EXPECT_EQ(MainBodyView::columnsFor(1000), 4);
  EXPECT_EQ(MainBodyView::columnsFor(999), 3);
  EXPECT_EQ(MainBodyView::columnsFor(400), 1);
  MainPcPage* page = open(RoleEnum::BOSS);
  page->selectTitle(2);
  MainBodyView* view = page->bodyView(2);
  w.window()->resize(1000, 800);
  ASSERT_TRUE(waitFor([&] { return w.window()->width() == 1000 && view->columns() == 4; }));
  w.window()->resize(999, 800);
  ASSERT_TRUE(waitFor([&] { return view->columns() == 3; }));
  // Tiles sit three in a row, 1.6 times as wide as high.
  const QRect first = view->tiles()[0]->geometry();
  EXPECT_EQ(view->tiles()[3]->geometry().top(), first.bottom() + 1);
  EXPECT_NEAR(static_cast<double>(first.width()) / first.height(), 1.6, 0.05);
  EXPECT_TRUE(waitFor([view] { return view->tiles().first()->hasFocus(); }));
}

TEST_F(MainWindowTest, TilesAndQuickItemsOpenTheirRoutes) {
  MainPcPage* page = open(RoleEnum::BOSS);
  page->selectTitle(2);
  MainBodyView* view = page->bodyView(2);
  ASSERT_EQ(view->tiles().first()->item().title, QStringLiteral("开单"));
  view->tiles().first()->click();
  EXPECT_EQ(topRoute(), QStringLiteral("/WorkWorkEdit"));
  w.nav()->maybePop();

  page->quickButtons()[1]->click();
  EXPECT_EQ(topRoute(), QStringLiteral("/ConsumeEdit?type=0"));
  w.nav()->maybePop();

  // A tile with a width factor opens its page in a box of that share of the window.
  page->selectTitle(5);
  MainBodyView* help = page->bodyView(5);
  help->tiles().first()->click();
  EXPECT_EQ(topRoute(), QStringLiteral("/useInstruction"));
  auto* box = qobject_cast<ElasticDialogRoute*>(w.nav()->top());
  ASSERT_TRUE(box);
  auto* content = qobject_cast<DialogPageBox*>(box->content());
  ASSERT_TRUE(content);
  EXPECT_NEAR(content->boxSize().width(), w.window()->width() / 3.0, 1);
  w.nav()->maybePop();

  // The rail's search button opens the quick search.
  static_cast<QAbstractButton*>(page->rail()->searchButton())->click();
  EXPECT_EQ(topRoute(), QStringLiteral("/QuickSearchMain"));
}

TEST_F(MainWindowTest, EventsRefreshTheBarTheKeysAndTheWindow) {
  MainPcPage* page = open(RoleEnum::BOSS);
  QPointer<MainHomeBodyPage> body = page->homeBody();
  w.prefs.putString(QStringLiteral("pc_main_display"), QStringLiteral(R"({"A1":false})"));
  EventBus::instance().publish(OperationType::MAIN_DISPLAY);
  ASSERT_TRUE(waitFor([page] { return page->quickButtons().size() == 10; }));
  EXPECT_EQ(page->homeBody(), body.data());  // the window stays

  // A new binding: the caption and the key both change.
  w.prefs.putString(QStringLiteral("pc_main_display"), QString());
  w.prefs.putInt(QStringLiteral("functionkey_open_bill"), enumIndex(SettingKeyCode::F12));
  EventBus::instance().publish(OperationType::REFRESH_QUICK_KEY);
  ASSERT_TRUE(waitFor([page] { return page->quickButtons().first()->caption() == QStringLiteral("开单[F12]"); }));
  pressKey(Qt::Key_F1);
  EXPECT_EQ(topRoute(), QString());
  pressKey(Qt::Key_F12);
  EXPECT_EQ(topRoute(), QStringLiteral("/WorkWorkEdit"));
  w.nav()->maybePop();

  // A new unread count reaches the boss menu's caption.
  GlobalInfo::unreadKfCount = 5;
  EventBus::instance().publish(OperationType::REFRESH_MAIN_BOSS_BODY);
  const auto kfCaption = [page] {
    for (MainBodyTile* t : page->bodyView(3)->tiles())
      if (t->item().routeName == QString::fromUtf8(WxKfUserMainRoute::path)) return t->item().title.value_or(QString());
    return QString();
  };
  ASSERT_TRUE(waitFor([&] { return kfCaption() == QStringLiteral("微信客服(5)"); }));

  GlobalInfo::store->shopName = QStringLiteral("新店名");
  EventBus::instance().publish(OperationType::SHOP_NAME);
  ASSERT_TRUE(waitFor([this] { return w.wm->title().startsWith(QStringLiteral("新店名")); }));

  QPointer<MainPcPage> old(page);
  EventBus::instance().publish(OperationType::REFRESH_MAIN_PAGE);
  ASSERT_TRUE(waitFor([&] { return !old; }));
  EXPECT_TRUE(qobject_cast<MainPcPage*>(w.nav()->rootPage()));
}

TEST_F(MainWindowTest, TheSmsReminderFollowsTheFirstOpeningOnly) {
  const UiHooks saved = uiHooks();
  QStringList tips;
  uiHooks().hasOverlay = [] { return true; };
  uiHooks().showForcedTipDialog = [&tips](QString text) -> QCoro::Task<> {
    tips << text;
    co_return;
  };
  signIn(RoleEnum::BOSS);
  GlobalInfo::remindShown = false;
  Finance f;
  f.sms = 5;
  GlobalInfo::finance = f;
  setStoreOption(ZELKIOption::NOTIFY_REMIND_SMS, QStringLiteral("15"));
  auto* page = new MainPcPage();
  w.nav()->setRootPage(page);
  EXPECT_TRUE(waitFor([&] { return !tips.isEmpty(); }));
  EXPECT_EQ(tips, QStringList{QStringLiteral("短信条数不足，剩余5条，请尽快购买")});
  EXPECT_TRUE(GlobalInfo::remindShown);

  // A window rebuilt in the same run does not remind again.
  auto* again = new MainPcPage();
  w.nav()->setRootPage(again);
  waitFor([again] { return again->isVisible(); });
  drainEvents();
  EXPECT_EQ(tips.size(), 1);
  uiHooks() = saved;
}

TEST_F(MainWindowTest, EveryFocusStopIsSpoken) {
  MainPcPage* page = open(RoleEnum::BOSS);
  page->rail()->setExtended(true);
  QStringList unnamed;
  QStringList names;
  int stops = 0;
  for (QWidget* wdg : page->findChildren<QWidget*>()) {
    if (!(wdg->focusPolicy() & Qt::TabFocus) || !wdg->isEnabled()) continue;
    ++stops;
    names << wdg->accessibleName();
    if (wdg->accessibleName().trimmed().isEmpty()) unnamed << QString::fromLatin1(wdg->metaObject()->className());
  }
  EXPECT_GT(stops, 11 + 6 + 5);  // quick items, titles, tabs at least
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
  // The padded rail captions are heard without their padding.
  EXPECT_TRUE(names.contains(QStringLiteral("首页[E]")));
  EXPECT_TRUE(names.contains(QStringLiteral("设置[S]")));
}
