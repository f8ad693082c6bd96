// The accountant's and the goods manager's homes, signed in on the local stand-in servers as
// a user would: the menus, the store switch and the log-off.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTemporaryDir>

#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "support/fake_connectivity.h"
#include "support/recording_voice.h"
#include "support/ui/road.h"
#include "ui/framework/base_list_item.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/main/manager_main_pages.h"
#include "ui/shell/my_app.h"
#include "ui/shell/shell_fixture.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/deer_list_view.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

QStringList titlesOf(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows) out << r.getItem();
  return out;
}

class ManagerHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    // A fatal failure here makes gtest skip the test body, so no test runs without its servers.
    ASSERT_TRUE(standin.start(&error)) << error.toStdString();
    GlobalInfo::clearData();
    GlobalInfo::remindShown = true;
    MyApp::installShellHooks();  // the log-off's question and its way back to the login page
    w = std::make_unique<ShellWindow>(QSize(480, 800));
    w->prefs.putBool(QStringLiteral("umeng_agree"), true);
    standin.pointAccountClient();
  }
  void TearDown() override {
    // The window goes first, so its pages are gone before the session data they work with is
    // cleared.
    w.reset();
    GlobalInfo::clearData();
  }

  // Signs `login` in on the login page; the role's home once it is the root page.
  template <class P>
  P* signIn(const QString& login) {
    // Null when the sign-in fails or when the root page is not a P, so a login that lands on
    // another role's home fails the caller's check.
    if (!signInOnLoginPage(w->nav(), login)) return nullptr;
    auto* home = qobject_cast<P*>(w->nav()->rootPage());
    if (home) waitFor([&] { return home->phoneList() && home->phoneList()->itemCount() > 0; });
    return home;
  }

  static BaseListItem* row(ManagerHomePage* p, int i) {
    // Rows are found by their place in the list's layout, counting from 0. The index must be below
    // itemCount(), since nothing is checked on the way.
    return qobject_cast<BaseListItem*>(p->phoneList()->scrollArea()->widget()->layout()->itemAt(i)->widget());
  }

  // Taps "切换店铺" and picks `store` among the shown stores.
  void switchTo(ManagerHomePage* p, const QStringList& offered, const QString& store) {
    row(p, 0)->click();
    ListSelectDialog* d = nullptr;
    ASSERT_TRUE(waitFor([&] { return (d = openDialog<ListSelectDialog>(w->nav())) != nullptr; }));
    QStringList shown;
    for (int i = 0; i < d->visibleCount(); ++i) shown << d->rowWidget(i)->shownText();
    // Compared before the store is looked up, because indexOf gives -1 for a store that is not
    // shown. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(shown, offered);
    d->activate(static_cast<int>(shown.indexOf(store)));
    // The new subtitle is the sign that the switch is complete, so callers can read the new
    // session right after this returns. The limit is raised to 8000 for it.
    ASSERT_TRUE(waitFor([&] { return p->appBar() && p->appBar()->subTitle() == store; }, 8000));
  }

  RoadStandin standin;
  ScopedMemoryProtector protector;
  RecordingTextToSpeech tts;
  FakeConnectivity online;
  // Declared last and therefore destroyed first, before the servers and the fakes above it.
  std::unique_ptr<ShellWindow> w;
};

}  // namespace

TEST_F(ManagerHomeTest, TheAccountantSwitchesBetweenHerStoresAndTheSubTitleFollows) {
  auto* home = signIn<AccountingMainPage>(QStringLiteral("13800138004"));
  ASSERT_TRUE(home);
  EXPECT_EQ(home->getTitle(), QStringLiteral("我是会计"));
  EXPECT_EQ(home->appBar()->subTitle(), QStringLiteral("Tallora演示店"));
  ASSERT_EQ(home->phoneList()->itemCount(), 4);
  EXPECT_EQ(row(home, 3)->title(), QStringLiteral("退出登录"));
  // The stores bound to her, the current one included.
  switchTo(home, {QStringLiteral("Tallora演示店"), QStringLiteral("Tallora二店")}, QStringLiteral("Tallora二店"));
  EXPECT_EQ(GlobalInfo::store->id, 3);
  EXPECT_TRUE(tts.spoken.contains(QStringLiteral("店铺切换成功")));
}

TEST_F(ManagerHomeTest, TheGoodsManagerSeesHisEightRowsAndIsOfferedOnlyTheOtherStore) {
  auto* home = signIn<GoodManagerMainPage>(QStringLiteral("13800138005"));
  ASSERT_TRUE(home);
  ASSERT_EQ(home->phoneList()->itemCount(), 8);
  EXPECT_EQ(row(home, 1)->title(), QStringLiteral("商品管理"));
  // The current store is missing from this offer, while the accountant's dialog lists it too.
  switchTo(home, {QStringLiteral("Tallora二店")}, QStringLiteral("Tallora二店"));
}

// Each of his home's rows opens its page: the role holds every right, though the catalogue
// keeps these functions for the boss and the manager.
TEST_F(ManagerHomeTest, EachOfTheGoodsManagersRowsOpensItsPage) {
  auto* home = signIn<GoodManagerMainPage>(QStringLiteral("13800138005"));
  ASSERT_TRUE(home);
  // Rows 0 and 7 are left out: the first opens the store dialog and the last asks to log off.
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(row(home, i)->title().toStdString());
    row(home, i)->click();
    // The home itself is the first entry, so two entries mean that something opened. Everything
    // above the home is then closed from the top down, which gives the next row a clean start.
    ASSERT_TRUE(waitFor([&] { return w->nav()->entries().size() >= 2; }));
    while (w->nav()->entries().size() > 1) w->nav()->close(w->nav()->top());
    drainEvents();
  }
}

TEST_F(ManagerHomeTest, LoggingOffAsksFirstAndConfirmedLeavesOnlyTheLoginPage) {
  auto* home = signIn<GoodManagerMainPage>(QStringLiteral("13800138005"));
  ASSERT_TRUE(home);
  // Turns null once the home is destroyed, which shows at the end that the old page is really gone
  // and not merely covered.
  QPointer<GoodManagerMainPage> guard(home);
  const auto ask = [&] {
    row(home, 7)->click();
    ConfirmDialog* d = nullptr;
    EXPECT_TRUE(waitFor([&] { return (d = openDialog<ConfirmDialog>(w->nav())) != nullptr; }));
    if (d) {
      EXPECT_EQ(d->contentText()->text(), QStringLiteral("确定要退出当前账户吗？"));
    }
    return d;
  };
  ConfirmDialog* d = ask();
  ASSERT_TRUE(d);
  // Closing the question without a result must count as "no": the same home stays the root and the
  // role is kept.
  qobject_cast<ElasticDialogRoute*>(w->nav()->top())->closeWith();
  drainEvents();
  EXPECT_EQ(w->nav()->rootPage(), home);
  EXPECT_TRUE(GlobalInfo::role.has_value());

  d = ask();
  ASSERT_TRUE(d);
  d->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return qobject_cast<LoginPage*>(w->nav()->rootPage()) != nullptr; }));
  EXPECT_EQ(w->nav()->entries().size(), 1);
  // Waited for, as the old home may be destroyed a little later than the login page takes its
  // place.
  EXPECT_TRUE(waitFor([&] { return !guard; }));
}

TEST(ManagerHomeMenu, TheChainEditionAddsTheExportFourth) {
  ScopedMemoryPrefs prefs;
  GlobalInfo::role = RoleEnum::ACCOUNTING;  // the accountant holds the statistics right
  for (const bool bv : {false, true}) {
    SpUtil::set(Prefs::bv, bv);
    // Made anew in each round, after the edition is set, so its menu is built for that edition.
    AccountingMainPage page;
    QStringList expected{"切换店铺", "数据查询", "数据统计", "退出登录"};
    // Index 3 is the place of "退出登录", which moves to the fifth row and so stays last.
    if (bv) expected.insert(3, QStringLiteral("Brevik数据导出"));
    EXPECT_EQ(titlesOf(page.getItems()), expected) << bv;
  }
  // The role is global and would otherwise carry over into the tests that follow.
  GlobalInfo::clearData();
}
