#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/enums/key_code_function.h"
#include "core/global/global_info.h"
#include "shell_fixture.h"
#include "support/log_capture.h"
#include "support/recording_hooks.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;
using tallora::test::pressKey;
using tallora::test::ShellWindow;
using tallora::test::waitFor;

namespace {

void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, bool autoRepeat = false) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) target = Navigator::root()->window();
  QKeyEvent e(type, key, mods, QString(), autoRepeat);
  QApplication::sendEvent(target, &e);
}

// The route of the top entry ("" when nothing is open over the frame).
QString topRoute(const ShellWindow& w) {
  return w.nav()->canPop() ? w.nav()->routeNameOf(w.nav()->top()) : QString();
}

class SavingPage : public BaseHotKeyPage {
 public:
  SavingPage() {
    started_ = true;
  }
  void start() { didChangeDependencies(); }
  void keyCtrlS2SaveData() override { ++saves; }
  int saves = 0;
};

}  // namespace

TEST(HotKeyMatching, ExactModifiersFirstPressAndEarliestRegistration) {
  ShellWindow w;
  QStringList acted;
  const HotKey ctrlD = HotKey::make(Qt::Key_D, Qt::ControlModifier);
  KeyOptions::registerHotKey(ctrlD, [&](const HotKey&) { acted << "first"; });
  KeyOptions::registerHotKey(HotKey::make(Qt::Key_D, Qt::ControlModifier), [&](const HotKey&) { acted << "second"; });
  KeyOptions::registerHotKey(HotKey::make(Qt::Key_1, Qt::ControlModifier), [&](const HotKey&) { acted << "ctrl1"; });

  pressKey(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);  // one modifier too many
  pressKey(Qt::Key_D, Qt::NoModifier);
  pressKey(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
  pressKey(Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);  // the number pad's 1
  EXPECT_TRUE(acted.isEmpty());
  pressKey(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(acted, QStringList{"first"});
  sendKey(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, true);  // held down: repeats
  EXPECT_EQ(acted, QStringList{"first"});
  pressKey(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(acted.last(), "ctrl1");

  // Unregistered, the next registration of the same keys acts.
  KeyOptions::unregisterHotKey(ctrlD);
  pressKey(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(acted.last(), "second");
}

TEST(HotKeyMatching, AMatchedPressDoesNotReachTheFocusedFieldButACapitalTypedThereIsText) {
  ShellWindow w;
  auto* field = new QLineEdit(w.rootPage);
  field->show();
  field->setFocus();
  ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
  int opened = 0;
  KeyOptions::registerHotKey(HotKey::make(Qt::Key_Q, Qt::ShiftModifier), [&](const HotKey&) { ++opened; });
  KeyOptions::registerHotKey(HotKey::make(Qt::Key_D, Qt::ControlModifier), [&](const HotKey&) { ++opened; });
  QTest::keyClick(field, 'Q', Qt::ShiftModifier);
  QTest::keyClick(field, Qt::Key_A);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(field->text(), "Qa");
  QTest::keyClick(field, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(field->text(), "Qa");
  // Away from a field, Shift+Q is the hot key.
  auto* button = new QPushButton(w.rootPage);
  button->show();
  button->setFocus();
  ASSERT_TRUE(waitFor([&] { return button->hasFocus(); }));
  QTest::keyClick(button, Qt::Key_Q, Qt::ShiftModifier);
  EXPECT_EQ(opened, 2);
}

TEST(HotKeyMatching, KeysOfAPageActOnlyWhileItIsOnTop) {
  ShellWindow w;
  QList<int> letters;
  const QList<HotKey> keys = KeyOptions::initHomeKey([&](int key) { letters << key; }, false, w.rootPage);
  EXPECT_EQ(keys.size(), 6);
  EXPECT_EQ(KeyOptions::initHomeKey([](int) {}, true, w.rootPage).size(), 11);
  EXPECT_EQ(KeyOptions::initHomeWorkQueueKey([](int) {}, w.rootPage).size(), 5);
  pressKey(Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(letters, QList<int>{Qt::Key_L});
  NavigatorUtils::push(w.rootPage, "/CustomerMain");
  pressKey(Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(letters.size(), 1);  // covered by the open page
  KeyOptions::unregisterHotKeys(keys);
}

TEST(ApplicationKeys, MinimiseToggleFollowsItsPreferenceAndActsAtRelease) {
  ShellWindow w;
  w.prefs.putInt("hotkey_switch", 2);
  KeyOptions::initKeySetting();
  EXPECT_EQ(KeyOptions::miniHotKey().modifiers, Qt::ControlModifier | Qt::ShiftModifier);

  pressKey(Qt::Key_D, Qt::ControlModifier);
  EXPECT_FALSE(w.wm->isMinimized());
  sendKey(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(w.wm->isMinimized());  // not at the press
  sendKey(QEvent::KeyRelease, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(w.wm->isMinimized());
  pressKey(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(w.wm->isMinimized());

  // Values other than 0, 1, 2 keep the key registered before.
  w.prefs.putInt("hotkey_switch", 7);
  KeyOptions::initMiniKey();
  EXPECT_EQ(KeyOptions::miniHotKey().modifiers, Qt::ControlModifier | Qt::ShiftModifier);
  w.prefs.putInt("hotkey_switch", 1);
  KeyOptions::initMiniKey();
  EXPECT_EQ(KeyOptions::miniHotKey().modifiers, Qt::ShiftModifier);
  int registered = 0;
  for (const HotKey& hk : KeyOptions::registeredHotKeys()) registered += hk.key == Qt::Key_D;
  EXPECT_EQ(registered, 1);  // the old one went
}

TEST(ApplicationKeys, QuickSearchOpensItsRouteFromTheSavedChoice) {
  ShellWindow w;
  w.prefs.putInt("hotkey_search", 1);
  KeyOptions::initKeySetting();
  pressKey(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(topRoute(w), "");
  pressKey(Qt::Key_Q, Qt::ShiftModifier);
  EXPECT_EQ(topRoute(w), "/QuickSearchMain");
  EXPECT_TRUE(w.topDialog());

  w.prefs.putInt("hotkey_search", 2);
  KeyOptions::initSearchKey();
  EXPECT_EQ(KeyOptions::searchHotKey().label(), "Ctrl+Shift+Q");
}

TEST(ApplicationKeys, CtrlSSavesTheTopPageOnlyWhenNothingCoversIt) {
  ShellWindow w;
  KeyOptions::initKeySetting();
  auto* page = new SavingPage();
  w.nav()->pushPage(page);
  page->start();
  pressKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(page->saves, 1);
  NavigatorUtils::push(page, "/CustomerMain");
  pressKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(page->saves, 1);
}

TEST(EscKey, InterceptorsLastFirstThenTheTopEntryThenTheQuitQuestion) {
  ShellWindow w;
  KeyOptions::initKeySetting();
  NavigatorUtils::push(w.rootPage, "/CustomerMain");
  QStringList asked;
  auto removeFirst = KeyOptions::registerEscInterceptor([&] {
    asked << "first";
    return false;
  });
  auto removeSecond = KeyOptions::registerEscInterceptor([&]() -> bool {
    asked << "second";
    throw std::runtime_error("broken page");
  });
  test::LogCapture log;
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(asked, (QStringList{"second", "first"}));
  EXPECT_TRUE(log.contains("ESC interceptor error: broken page"));
  EXPECT_FALSE(w.nav()->canPop());  // neither handled it: the box closed
  removeFirst();
  removeSecond();

  // Nothing left to close: the quit question; ESC again closes the question.
  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(w.topDialog());
  EXPECT_TRUE(waitFor([&] { return w.topDialog()->isVisible(); }));
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(w.topDialog());
  EXPECT_EQ(w.exits, 0);
}

TEST(FunctionKeys, OpenTheirFunctionHalfTheWindowWideOnTheBareFrame) {
  ShellWindow w;
  KeyOptions::setFunctionKeyAccess([] {
    CatalogueAccess a;
    a.role = RoleEnum::BOSS;
    a.hasAuth = [](AllAuth) { return true; };
    return a;
  });
  w.prefs.putInt("functionkey_member_manage", enumIndex(SettingKeyCode::F5));  // F5 twice
  w.prefs.putInt("functionkey_today_business", 99);                            // outside the table
  w.prefs.putInt("functionkey_shift", enumIndex(SettingKeyCode::CTRL_1));
  const QList<HotKey> keys = KeyOptions::initOtherKey(w.rootPage);
  QStringList labels;
  for (const HotKey& hk : keys) labels << hk.label();
  EXPECT_EQ(labels, (QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "F5", "F9", "Ctrl+1", "F10", "F11"}));

  pressKey(Qt::Key_F5);
  EXPECT_EQ(topRoute(w), "/CustomerCreateAndCharge");  // the earlier function in the table
  DialogPageBox* box = qobject_cast<DialogPageBox*>(w.topDialog()->content());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->boxSize().width(), 800);
  pressKey(Qt::Key_F9);
  EXPECT_EQ(w.nav()->depth(), 2);  // something is open: nothing happens
  w.topDialog()->closeWith();

  pressKey(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(w.nav()->canPop());
  pressKey(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(topRoute(w), "/DutyMain");
  w.topDialog()->closeWith();
  pressKey(Qt::Key_F8);  // its preference is outside the table: no key
  EXPECT_FALSE(w.nav()->canPop());

  // A function the user may not use opens nothing and says why: adding members ("ac") and
  // recharging them ("cr").
  KeyOptions::setFunctionKeyAccess([] {
    CatalogueAccess a;
    a.role = RoleEnum::CASHIER;
    return a;
  });
  {
    test::RecordingUiHooks ui;
    pressKey(Qt::Key_F5);
    EXPECT_FALSE(w.nav()->canPop());
    pressKey(Qt::Key_F6);
    EXPECT_FALSE(w.nav()->canPop());
    EXPECT_EQ(ui.toasts, (QStringList{"无此权限", "无此权限"}));
  }
  // The settings hub opens without "store_options" too: it lists only what the rights allow.
  pressKey(Qt::Key_F9);
  EXPECT_EQ(topRoute(w), "/StoreSetting");
  w.topDialog()->closeWith();
  EXPECT_FALSE(w.nav()->canPop());
  KeyOptions::setFunctionKeyAccess([] {
    CatalogueAccess a;
    a.role = RoleEnum::CASHIER;
    a.hasAuth = [](AllAuth auth) { return auth == AllAuth::store_options; };
    return a;
  });
  pressKey(Qt::Key_F9);
  EXPECT_EQ(topRoute(w), "/StoreSetting");
  w.topDialog()->closeWith();

  // By default the session decides: a cashier granted "ac" may add members.
  KeyOptions::setFunctionKeyAccess({});
  GlobalInfo::role = RoleEnum::CASHIER;
  GlobalInfo::myAuths = {"c_ac"};
  pressKey(Qt::Key_F5);
  EXPECT_EQ(topRoute(w), "/CustomerCreateAndCharge");
  GlobalInfo::clearData();
}

TEST(FunctionKeys, WhoMayUseWhich) {
  auto access = [](RoleEnum role, QSet<AllAuth> held) {
    CatalogueAccess a;
    a.role = role;
    a.hasAuth = [held](AllAuth x) { return held.contains(x); };
    return a;
  };
  using F = KeyCodeFunction;
  struct Case {
    F function;
    RoleEnum role;
    QSet<AllAuth> held;
    bool offered;
  };
  const Case cases[] = {
      {F::functionkey_open_bill, RoleEnum::EMPLOYEE, {}, true},
      {F::functionkey_add_member, RoleEnum::CASHIER, {}, false},
      {F::functionkey_add_member, RoleEnum::CASHIER, {AllAuth::ac}, true},
      {F::functionkey_today_business, RoleEnum::CASHIER, {AllAuth::vstat}, true},
      {F::functionkey_service_manage, RoleEnum::CASHIER, {AllAuth::easm}, false},
      {F::functionkey_service_manage, RoleEnum::MANAGER, {AllAuth::easm}, true},
      {F::functionkey_service_manage, RoleEnum::MANAGER, {}, false},
      {F::functionkey_commodity_manage_store, RoleEnum::BOSS, {AllAuth::sgm}, true},
      {F::functionkey_advance_salary, RoleEnum::CASHIER, {AllAuth::wppm}, true},
      {F::functionkey_wechat_customer_service_message, RoleEnum::MANAGER, {}, false},
      {F::functionkey_wechat_customer_service_message, RoleEnum::BOSS, {}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyCodeFunctionExtension::check(c.function, access(c.role, c.held)), c.offered)
        << enumName(c.function);

  const CatalogueAccess boss = access(RoleEnum::BOSS, {});
  auto item = KeyCodeFunctionExtension::findHomeItem(F::functionkey_open_bill, 1, boss);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->title, "开单[F1]");
  EXPECT_EQ(item->routeName, "/WorkWorkEdit");
  EXPECT_EQ(KeyCodeFunctionExtension::findHomeItem(F::functionkey_open_bill, 0, boss)->title, "开单");
  EXPECT_FALSE(KeyCodeFunctionExtension::findHomeItem(F::functionkey_shift, 14, boss));  // no default key
  EXPECT_FALSE(KeyCodeFunctionExtension::findHomeItem(F::functionkey_add_member, 5, access(RoleEnum::CASHIER, {})));
}
