// The hot-key page: a key serves one function, both the save and leaving store, and
// "恢复默认" asks, then stores the table's keys at once.

#include "core/enums/others.h"
#include "core/eventbus/event_bus.h"
#include "core/utils/prefs/look_prefs.h"
#include "support/scoped_prefs.h"
#include "support/wait.h"
#include "ui/pages/setting/option_page_fixture.h"
#include "ui/pages/setting/setting_keycode_edit_page.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"

using namespace tallora;
using namespace tallora::test;

namespace {

using F = KeyCodeFunction;

// Counts the refresh notices sent over the event bus, so a test can tell that a save announced
// itself once and not once per changed key.
class HotKeySettingsTest : public OptionPageTest {
 protected:
  void SetUp() override {
    OptionPageTest::SetUp();
    EventBus::instance().subscribe<OperationType>(&owner, [this](const OperationType& t) {
      if (t == OperationType::REFRESH_QUICK_KEY) ++refreshes;
    });
  }
  // Reads what the page shows, while stored() reads the preferences; a difference between the two
  // is a choice not yet saved.
  static QString shown(const SettingBaseMixin* page, F f) {
    auto* r = qobject_cast<ClickMultipleItem*>(row(page, enumTitle(f)));
    return r ? r->subTitle() : u("<no row>");
  }
  // A function never written reads as its default key, which is why member management gives 7
  // before anything is stored.
  static qint64 stored(F f) {
    return SpUtil::get(Prefs::functionKey.at(enumNameQ(f), settingKeyCodeCode(keyCodeFunctionDefaultKey(f))));
  }
  void bind(SettingBaseMixin* page, F f, const char* key) {
    tapRow(row(page, enumTitle(f)));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u(key))) << key;
  }

  QObject owner;
  int refreshes = 0;
};

TEST_F(HotKeySettingsTest, AKeyLeavesItsOldFunctionAndLeavingStoresWithoutAWord) {
  auto* page = open<SettingKeyCodeEditPage>();
  EXPECT_EQ(shown(page, F::functionkey_open_bill), u("F1"));
  EXPECT_EQ(shown(page, F::functionkey_service_manage), u("无"));
  // Every function is listed, whatever the role may use.
  EXPECT_TRUE(row(page, enumTitle(F::functionkey_wechat_customer_service_message)));

  // F5 belongs to adding a member by default, so this one choice changes two rows: the old holder
  // falls back to "无".
  bind(page, F::functionkey_member_manage, "F5");
  EXPECT_EQ(shown(page, F::functionkey_add_member), u("无"));
  EXPECT_EQ(shown(page, F::functionkey_member_manage), u("F5"));
  // "无" clears the chosen function alone.
  bind(page, F::functionkey_checkout, "无");
  // "无" is exempt from the rule of one function per key; several functions hold it at once and
  // none of them is pushed out.
  EXPECT_EQ(shown(page, F::functionkey_open_bill), u("F1"));
  EXPECT_EQ(shown(page, F::functionkey_checkout_member), u("F3"));
  EXPECT_EQ(stored(F::functionkey_member_manage), 7);  // nothing stored yet

  // The focus is put inside the page first, so that Escape is delivered to it.
  focusOn(row(page, enumTitle(F::functionkey_checkout)));
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(page); }));
  EXPECT_FALSE(topContent<ConfirmDialog>(*w));
  EXPECT_FALSE(topContent<ToastDialog>(*w));
  EXPECT_EQ(stored(F::functionkey_member_manage), 5);
  EXPECT_EQ(stored(F::functionkey_add_member), 0);
  EXPECT_EQ(stored(F::functionkey_checkout), 0);
  EXPECT_EQ(stored(F::functionkey_open_bill), 1);
  EXPECT_TRUE(waitFor([&] { return refreshes == 1; }));
  EXPECT_EQ(server.count(), 0);
}

TEST_F(HotKeySettingsTest, TwoStoredFunctionsOnOneKeyLeaveItToTheEarlierOne) {
  // 开单 is never written and holds F1 through its default, so the clash is between a stored key and
  // a default one.
  SpUtil::set(Prefs::functionKey.at(enumNameQ(F::functionkey_shift)), 1);  // F1, held by 开单 too
  SpUtil::set(Prefs::hotkeySave, false);
  auto* page = open<SettingKeyCodeEditPage>();
  tapRow(row(page, u("编辑界面使用Ctrl+S保存")));
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_EQ(stored(F::functionkey_open_bill), 1);
  EXPECT_EQ(stored(F::functionkey_shift), 0);
  EXPECT_TRUE(SpUtil::get(Prefs::hotkeySave));
  EXPECT_EQ(SpUtil::get(Prefs::hotkeySwitch), 0);
}

TEST_F(HotKeySettingsTest, RestoringTheDefaultsAsksThenStoresTheTableAtOnce) {
  SpUtil::set(Prefs::hotkeySearch, 2);
  SpUtil::set(Prefs::functionKey.at(enumNameQ(F::functionkey_open_bill)), 12);
  SpUtil::set(Prefs::functionKey.at(enumNameQ(F::functionkey_shift)), 13);
  auto* page = open<SettingKeyCodeEditPage>();

  page->recoveryButton()->click();
  // Declining must leave the stored 12 alone; only the second round, which is accepted, may write.
  EXPECT_EQ(confirm(false), u("确定要恢复默认吗？"));
  EXPECT_EQ(stored(F::functionkey_open_bill), 12);

  page->recoveryButton()->click();
  EXPECT_EQ(confirm(), u("确定要恢复默认吗？"));
  EXPECT_EQ(toast(), u("恢复默认成功"));
  // The index is cast to the enum, so the enumerators must count up from 0. The first nine
  // functions get keys 1 to 9, query gets 10, statistics 11 and the rest 0; 开单, set to 12 above,
  // returns to 1.
  for (int i = 0; i < static_cast<int>(std::size(EnumTraits<F>::entries)); ++i) {
    const F f = static_cast<F>(i);
    const qint64 want = i <= 8 ? i + 1 : (f == F::functionkey_query ? 10 : f == F::functionkey_statistics ? 11 : 0);
    EXPECT_EQ(stored(f), want) << enumName(f);
    EXPECT_EQ(shown(page, f), settingKeyCodeLabel(static_cast<SettingKeyCode>(want))) << enumName(f);
  }
  // The restore reaches beyond the function keys: the search setting goes from 2 back to 0 as
  // well.
  EXPECT_EQ(SpUtil::get(Prefs::hotkeySearch), 0);
  EXPECT_TRUE(waitFor([&] { return refreshes == 1; }));
  EXPECT_TRUE(w->nav->contains(page));
}

}  // namespace
