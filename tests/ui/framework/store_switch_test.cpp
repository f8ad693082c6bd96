#include <gtest/gtest.h>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util_helper.h"
#include "platform/prefs/preference_store.h"
#include "support/recording_hooks.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/hidden_commands.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/progress_dialog.h"
#include "ui/widgets/selection_fixture.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/toast_dialog.h"
#include "ui/widgets/ui_hooks_install.h"

using namespace tallora;
using namespace tallora::test;

namespace {

Store store(qint64 id, const QString& name) {
  Store s;
  s.id = id;
  s.shopName = name;
  s.ownerId = 9;
  return s;
}

// A signed-in session with two stores, the loaders and the dialogs of the program.
class StoreSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installUiHooks();
    Toast::setSpeaker([this](const QString& t) { spoken << t; });
    GlobalInfo::stores = {store(1, "总店"), store(2, "分店")};
    GlobalInfo::store = GlobalInfo::stores[0];
    GlobalInfo::role = RoleEnum::BOSS;
  }
  void TearDown() override {
    Toast::setSpeaker({});
    GlobalInfo::stores.clear();
    GlobalInfo::store.reset();
    GlobalInfo::role.reset();
    GlobalInfo::employee.reset();
    GlobalInfo::payments.clear();
  }

  ListSelectDialog* openSwitch() {
    DialogSelectUtils::updateShop(w.window.get());
    return topContent<ListSelectDialog>(w);
  }

  TestWindow w;
  QStringList spoken;
};

}  // namespace

TEST_F(StoreSwitchTest, ClearsTheStoreLoadsTheNewOneAndRefreshesTheMainPage) {
  RecordingSessionHooks session;
  PaymentEntity old;
  old.id = 1;
  old.name = "旧支付";
  GlobalInfo::payments = {old};
  bool clearedWhenLoading = false;
  qint64 storeWhenLoading = 0;
  bool boxWhenLoading = false;
  session.duringInitStore = [&] {
    clearedWhenLoading = GlobalInfo::payments.isEmpty();
    storeWhenLoading = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
    boxWhenLoading = topContent<ProgressDialog>(w) != nullptr;
    PaymentEntity fresh;
    fresh.id = 2;
    fresh.name = "分店支付";
    GlobalInfo::payments = {fresh};
  };
  QStringList events;
  QObject owner;
  EventBus::instance().subscribe<ChangeShopEvent>(&owner, [&](const ChangeShopEvent&) { events << "shop"; });
  EventBus::instance().subscribe<OperationType>(&owner, [&](const OperationType& t) {
    if (t == OperationType::REFRESH_MAIN_PAGE) events << "refresh";
  });

  ListSelectDialog* d = openSwitch();
  ASSERT_TRUE(d);
  ASSERT_EQ(d->visibleCount(), 1);  // every store but the current one
  EXPECT_EQ(d->rowWidget(0)->shownText(), "分店");
  d->activate(0);
  ASSERT_TRUE(waitFor([&] { return events.contains("refresh"); }));
  EXPECT_EQ(session.calls.count("initStore"), 1);
  EXPECT_TRUE(clearedWhenLoading);
  EXPECT_EQ(storeWhenLoading, 2);
  EXPECT_TRUE(boxWhenLoading);
  EXPECT_EQ(GlobalInfo::store->id, 2);
  EXPECT_EQ(SpUtilHelper::storeId(), 2);
  EXPECT_EQ(GlobalInfo::payments.first().name, "分店支付");
  EXPECT_EQ(events, (QStringList{"shop", "refresh"}));
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));  // the loading box is gone
  EXPECT_EQ(spoken, QStringList{"店铺切换成功"});  // spoken, not shown
}

TEST_F(StoreSwitchTest, FailedLoadClosesItsBoxAndShowsTheMessage) {
  RecordingSessionHooks session;
  session.initStoreFailure = NetError{1004, QStringLiteral("连接超时！")};
  auto switching = DialogSelectUtils::changeShop(w.window.get(), 2);
  const bool ok = QCoro::waitFor(switching);
  EXPECT_FALSE(ok);
  ASSERT_TRUE(waitFor([&] { return topContent<ToastDialog>(w) != nullptr; }));
  EXPECT_EQ(w.dialogCount(), 1);  // the message only: the box was closed
  EXPECT_EQ(topContent<ToastDialog>(w)->findChild<FocusText*>()->text(), "连接超时！");
  EXPECT_TRUE(spoken.isEmpty());
  EXPECT_EQ(GlobalInfo::store->id, 2);  // the session works in the new store
}

TEST_F(StoreSwitchTest, AfterADeletedBranchNothingIsSpoken) {
  RecordingSessionHooks session;
  QStringList events;
  QObject owner;
  EventBus::instance().subscribe<ChangeShopEvent>(&owner, [&](const ChangeShopEvent&) { events << "shop"; });
  EventBus::instance().subscribe<OperationType>(&owner, [&](const OperationType& t) {
    if (t == OperationType::REFRESH_MAIN_PAGE) events << "refresh";
  });
  int called = 0;
  auto switching = DialogSelectUtils::changeShop(w.window.get(), 2, [&] { ++called; }, true);
  EXPECT_TRUE(QCoro::waitFor(switching));
  ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
  EXPECT_EQ(events, (QStringList{"shop", "refresh"}));
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(spoken.isEmpty());
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
}

TEST_F(StoreSwitchTest, BossWithOneStoreSeesOnlyTheOpenStoreTile) {
  GlobalInfo::stores = {store(1, "总店")};
  ListSelectDialog* d = openSwitch();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->visibleCount(), 0);
  ASSERT_EQ(d->moreItems().size(), 1);
  auto* tile = qobject_cast<BoxShadowState*>(d->moreItems().first());
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->text(), "开店");
  EXPECT_TRUE(waitFor([&] { return hasFocus(tile); }));
}

TEST_F(StoreSwitchTest, ManagerSwitchesOnlyAmongBoundStores) {
  GlobalInfo::role = RoleEnum::MANAGER;
  DialogSelectUtils::updateShop(w.window.get());
  ASSERT_TRUE(waitFor([&] { return topContent<ToastDialog>(w) != nullptr; }));
  EXPECT_EQ(topContent<ToastDialog>(w)->findChild<FocusText*>()->text(), "该店长只可在本店操作");
  w.topDialog()->closeWith();
  waitFor([&] { return w.dialogCount() == 0; });

  GlobalInfo::stores.append(store(3, "三店"));
  EmployeeItemEntity me;
  me.id = 5;
  me.bindStores = "[1,3,8]";  // 8 is no known store
  GlobalInfo::employee = me;
  ListSelectDialog* d = openSwitch();
  ASSERT_TRUE(d);
  ASSERT_EQ(d->visibleCount(), 1);  // not the current store
  EXPECT_EQ(d->rowWidget(0)->shownText(), "三店");
  EXPECT_TRUE(d->moreItems().isEmpty());
}

namespace {

// Answers the confirmation on top with its confirm button.
bool confirmTop(TestWindow& w, QString* asked) {
  if (!waitFor([&] { return topContent<ConfirmDialog>(w) != nullptr; })) return false;
  auto* c = topContent<ConfirmDialog>(w);
  *asked = c->contentText()->text();
  c->frame()->confirmButton()->click();
  return true;
}

}  // namespace

TEST(HiddenCommandInput, ExactPhrasesSwitchTheLocalModes) {
  TestWindow w;
  RecordingUiHooks ui;
  struct Case {
    QString phrase;
    Pref<bool> key;
    bool value;
    QString question;
    bool logsOff;
  };
  const Case cases[] = {
      {"晴川通道打开", Prefs::bv, true, "已切换为Brevik模式，是否退出重登？", true},
      {"晴川通道合上", Prefs::bv, false, "已关闭Brevik模式，是否退出重登？", true},
      {"编写帮助通道打开", Prefs::editUseInstructions, true, "已开启使用说明编写模式？", false},
      {"编写帮助通道合上", Prefs::editUseInstructions, false, "已关闭使用说明编写模式？", false},
  };
  for (const Case& c : cases) {
    ui.routes.clear();
    SpUtil::set(c.key, !c.value);
    auto running = DialogSelectUtils::runCommand(w.window.get(), c.phrase);
    QString asked;
    ASSERT_TRUE(confirmTop(w, &asked)) << c.phrase.toStdString();
    EXPECT_TRUE(QCoro::waitFor(running));
    EXPECT_EQ(asked, c.question);
    EXPECT_EQ(SpUtil::find(c.key).value_or(!c.value), c.value);
    EXPECT_EQ(ui.routes.contains("/login?logoff=true"), c.logsOff) << c.phrase.toStdString();
    waitFor([&] { return w.dialogCount() == 0; });
  }
  // The whole text must be a phrase: surrounding blanks make it unknown.
  for (const QString& text : {QStringLiteral(" 晴川通道打开"), QStringLiteral("晴川通道打开 "), QStringLiteral("晴川")}) {
    auto running = DialogSelectUtils::runCommand(w.window.get(), text);
    EXPECT_FALSE(QCoro::waitFor(running));
  }
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST(HiddenCommandInput, PhrasesAreSettings) {
  ScopedMemoryPrefs prefs;
  EXPECT_EQ(HiddenCommands::phrase(HiddenCommand::testOn), "演练环境打开");
  qputenv("TALLORA_COMMAND_BV_OFF", "连锁关闭");
  PreferenceStore::instance().putString("command_test_on", "测试打开");
  EXPECT_EQ(HiddenCommands::match("连锁关闭"), HiddenCommand::bvOff);
  EXPECT_FALSE(HiddenCommands::match("晴川通道合上").has_value());
  EXPECT_EQ(HiddenCommands::match("测试打开"), HiddenCommand::testOn);
  EXPECT_EQ(HiddenCommands::match("晴川通道打开"), HiddenCommand::bvOn);
  qunsetenv("TALLORA_COMMAND_BV_OFF");
  EXPECT_EQ(HiddenCommands::match("晴川通道合上"), HiddenCommand::bvOff);
}

TEST(HiddenCommandInput, TheInputDialogRunsWhatIsConfirmed) {
  TestWindow w;
  SpUtil::set(Prefs::editUseInstructions, false);
  DialogSelectUtils::onSearch(w.window.get());
  auto* input = topContent<InputDialog>(w);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->frame()->titleText()->text(), "指令");
  EXPECT_EQ(input->field()->hint(), "请输入指令");
  input->controller()->setText("编写帮助通道打开");
  input->confirm();
  QString asked;
  ASSERT_TRUE(confirmTop(w, &asked));
  EXPECT_EQ(asked, "已开启使用说明编写模式？");
  EXPECT_TRUE(SpUtil::get(Prefs::editUseInstructions));
}
