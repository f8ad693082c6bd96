// The basic settings page: what each row sends or stores on the save, the start with the
// system through its layer, and the state colours written the moment one is picked.

#include "core/global/boss_option_util.h"
#include "core/utils/color_ex.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/prefs/look_prefs.h"
#include "core/utils/prefs/session_prefs.h"
#include "platform/shell_integration/shell_integration.h"
#include "support/scoped_prefs.h"
#include "ui/pages/setting/option_page_fixture.h"
#include "ui/pages/setting/setting_basic_edit_page.h"
#include "ui/pages/setting/theme_pages.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The start-with-the-system layer: answers as told and counts its calls.
class FakeShell : public ShellIntegration {
 public:
  bool supported() const override { return true; }
  // The answer is given inside the call, so the page's callback has already run when
  // setAutostart() returns.
  void setAutostart(bool on, Done done) override {
    calls << on;
    done(answer);
  }
  void createDesktopShortcut(Done done) override { done(answer); }
  ShellResult answer = ShellResult::done;
  QList<bool> calls;
};

class BasicOptionsTest : public OptionPageTest {
 protected:
  void SetUp() override {
    OptionPageTest::SetUp();
    // The instance is a borrowed pointer to the fixture's own member, so TearDown() has to take it
    // back before that member is destroyed.
    ShellIntegration::setInstance(&shell);
  }
  void TearDown() override {
    ShellIntegration::setInstance(nullptr);
    OptionPageTest::TearDown();
  }
  // A missing row, or one of another type, comes back as a marker text, so a comparison fails
  // readably instead of dereferencing null.
  static QString shown(const SettingBaseMixin* page, const char* title) {
    auto* r = qobject_cast<ClickMultipleItem*>(row(page, u(title)));
    return r ? r->subTitle() : u("<no row>");
  }
  // Every tip shown from now until none follows, top first.
  QStringList tips() {
    QStringList out;
    // toast() delivers the first tip and takeToast() each one below it, until an empty text ends
    // the loop. Tips are used up by this, so a test that needs several checks must keep the
    // returned list.
    for (QString t = toast(); !t.isEmpty(); t = takeToast(*w)) out << t;
    return out;
  }
  // The colour picker the page opened, once it shows.
  static BgColorPage* shownPicker() {
    // The picker may sit under any top-level window, so all of them are searched; the visibility
    // test passes over one that is hidden.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = top->findChild<BgColorPage*>(); p && p->isVisible()) return p;
    return nullptr;
  }
  static BgColorPage* picker() {
    // A timeout is not reported here: the second lookup then returns null, which the callers
    // assert on.
    waitFor([] { return shownPicker() != nullptr; });
    return shownPicker();
  }
  bool changed(SettingBaseMixin* page) {
    // With true the page only reports whether something differs and saves nothing. The call is a
    // coroutine, and QCoro::waitFor() runs the event loop until its result is there.
    auto checking = page->saveOrUpdate(true);
    return QCoro::waitFor(checking);
  }

  FakeShell shell;
};

TEST_F(BasicOptionsTest, NothingStoredShowsTheDefaultsAndLettersLeaveTheSmsThreshold) {
  auto* page = open<SettingBasicEditPage>();
  EXPECT_EQ(shown(page, "云服务短信剩余条数提醒:"), u("15"));
  EXPECT_EQ(shown(page, "日期输入模式:"), u("完整输入模式"));
  EXPECT_EQ(shown(page, "结账添加服务项目模式:"), u("普通模式"));
  EXPECT_EQ(shown(page, "工资发放归属:"), u("统一记录到发放店铺支出"));
  tapRow(row(page, u("云服务短信剩余条数提醒:")));
  // The dialog accepts the letters, but they are no number, so the row keeps 15 and the page still
  // counts as unchanged.
  ASSERT_TRUE(input(u("ab")));
  EXPECT_EQ(shown(page, "云服务短信剩余条数提醒:"), u("15"));
  EXPECT_FALSE(changed(page));
  // Outside the chain edition there are no colour headings.
  EXPECT_FALSE(row(page, u("员工状态颜色配置")));
  EXPECT_FALSE(row(page, u("床位状态颜色配置")));

  // Only the date entry: the preference, no request.
  tapRow(row(page, u("日期输入模式:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("选择器模式")));
  save(page);
  EXPECT_EQ(tips(), QStringList{u("保存成功")});
  EXPECT_EQ(SpUtil::get(Prefs::dateInputMode), 2);
  // The date entry mode lives in the preferences alone, so a save that changes nothing else
  // reaches neither the server nor the shell.
  EXPECT_EQ(server.count(), 0);
  EXPECT_TRUE(shell.calls.isEmpty());
}

TEST_F(BasicOptionsTest, EachRowSendsOrStoresItsOwnValue) {
  // A null choice means the tap itself flips the row, otherwise the text is picked from the menu.
  // Null in both option columns means a preference only. The payroll row, for example, sends "1"
  // with cloudId 7 to the boss options and nothing to the store options.
  const struct {
    const char* row;
    const char* choice;
    const char* storeOption;  // the `option` sent to the store; none: a preference only
    const char* bossOption;
  } cases[] = {
      {"开单或结账时允许添加商品:", nullptr,
       R"([{"key":"workorder_checkout_with_goods","value":"true","cloudId":null}])", nullptr},
      {"启用服务类型标注功能，如主项、副项:", nullptr,
       R"([{"key":"enable_service_flag","value":"true","cloudId":null}])", nullptr},
      {"结账界面添加服务可选择消费人:", nullptr,
       R"([{"key":"menu_function_consume_person_select","value":"true","cloudId":null}])", nullptr},
      {"工资发放归属:", "按员工所属店铺分别记录支出", nullptr,
       R"([{"key":"pay_roll_to_store","value":"1","cloudId":7}])"},
      {"开单或结账添加服务多选模式:", nullptr, nullptr, nullptr},
      {"充值结账时二次确认:", nullptr, nullptr, nullptr},
      {"结账添加服务项目模式:", "快速模式", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Requests are counted per case, so those of the previous row must go first. The stored values
    // do carry over, which is harmless to the counts because each case changes a different row.
    server.clearRequests();
    auto* page = open<SettingBasicEditPage>();
    tapRow(row(page, u(c.row)));
    if (c.choice) {
      ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u(c.choice))) << c.row;
    }
    EXPECT_TRUE(changed(page)) << c.row;
    save(page);
    // For the payroll row this is 0 + 1 = 1; for a row kept only as a preference it is 0, and
    // there is nothing to wait for.
    const int requests = (c.storeOption ? 1 : 0) + (c.bossOption ? 1 : 0);
    if (requests) {
      ASSERT_TRUE(server.waitForRequests(requests)) << c.row;
    }
    EXPECT_EQ(tips(), QStringList{u("保存成功")}) << c.row;
    // An empty expected list also proves that the value did not go to the other of the two
    // addresses.
    EXPECT_EQ(sent(u("api/store/setoptions.do")), c.storeOption ? QStringList{u(c.storeOption)} : QStringList{})
        << c.row;
    EXPECT_EQ(sent(u("api/op/setoptions.do")), c.bossOption ? QStringList{u(c.bossOption)} : QStringList{}) << c.row;
  }
  // The preference rows sent nothing to compare, so their effect is read back after the loop. The
  // payroll option is read back too, showing that the save updated the local copy as well as the
  // server.
  EXPECT_EQ(SpUtil::get(Prefs::addItemMethod), 1);
  EXPECT_FALSE(SpUtil::get(Prefs::rechargeCheckoutConfirm));
  EXPECT_EQ(SpUtil::get(Prefs::addItemGuided), 0);
  EXPECT_EQ(BossOptionUtils::getOptionIntByKey(u("pay_roll_to_store")), 1);
}

TEST_F(BasicOptionsTest, AutoStartKeepsTheChoiceAndTheSaveGoesOnWhenTheSystemRefusesIt) {
  // Both answers go through the same steps, so everything the previous round stored, sent or
  // recorded is reset: the preference, the store options, the calls and, at the end, the requests.
  for (const ShellResult answer : {ShellResult::failed, ShellResult::done}) {
    SpUtil::set(Prefs::autoStart, false);
    GlobalInfo::storeOptions.clear();
    shell.calls.clear();
    shell.answer = answer;
    const bool took = answer == ShellResult::done;
    auto* page = open<SettingBasicEditPage>();
    tapRow(row(page, u("开机自启动:")));
    // A second, ordinary change gives the save something to send, which shows that a refused
    // switch does not stop the rest.
    tapRow(row(page, u("开单或结账时允许添加商品:")));
    // Leaving asks (the check pass), and asking changes nothing.
    EXPECT_TRUE(changed(page));
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_FALSE(SpUtil::get(Prefs::autoStart));

    save(page);
    ASSERT_TRUE(server.waitForRequests(1));
    // Read once and kept, since reading takes the tips away and two checks need them.
    const QStringList shown = tips();
    EXPECT_EQ(shown.value(0), u("保存成功")) << took;
    // One word about the switch: a refusal is told once, by the part that knows why.
    EXPECT_EQ(shown.filter(u("开机自启动")), QStringList{took ? u("开机自启动设置成功") : u("开机自启动设置失败")})
        << took;
    EXPECT_EQ(shell.calls, QList<bool>{true});
    // The preference holds what the user chose, not what the system answered, so it is true in the
    // failed round too.
    EXPECT_TRUE(SpUtil::get(Prefs::autoStart)) << took;
    EXPECT_EQ(sent(u("api/store/setoptions.do")),
              QStringList{u(R"([{"key":"workorder_checkout_with_goods","value":"true","cloudId":null}])")});
    drainEvents();
    EXPECT_TRUE(waitFor([&] { return !w->nav->contains(page); })) << took;  // the tip closed the page
    server.clearRequests();
  }
}

TEST_F(BasicOptionsTest, AnEmployeeHasNoPayrollRowAndSendsNothingForIt) {
  // The role is set before the page opens, so that its rows are built for an employee. A row that
  // is left out must not count as a change either.
  GlobalInfo::role = RoleEnum::EMPLOYEE;
  auto* page = open<SettingBasicEditPage>();
  EXPECT_FALSE(row(page, u("工资发放归属:")));
  EXPECT_FALSE(changed(page));
}

TEST_F(BasicOptionsTest, APickedColourIsWrittenAtOnceAndThePickerStaysOpen) {
  SpUtil::set(Prefs::bv, true);
  auto* page = open<SettingBasicEditPage>();
  ASSERT_TRUE(row(page, u("员工休息中")));
  EXPECT_TRUE(row(page, u("床位中有工单已完成等待结账")));
  tapRow(row(page, u("员工休息中")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("设置背景颜色")));
  auto* colours = picker();
  ASSERT_TRUE(colours);
  // Two picks in a row without reopening: the second click needs the picker to be still there, and
  // the later colour has to win.
  colours->rowOf(u("red"))->click();
  colours->rowOf(u("blueAccent"))->click();
  // The result is ignored on purpose of the next line, which on a timeout reports the value that
  // was really stored.
  waitFor([] { return SpUtil::get(Prefs::queueColor.at(u("emp_at_leave"))) == u("[68,138,255]"); });
  EXPECT_EQ(SpUtil::get(Prefs::queueColor.at(u("emp_at_leave"))), u("[68,138,255]"));
  EXPECT_TRUE(w->nav->contains(colours) || colours->isVisible());
  // The stored triple and the drawn colour are the same value: 68, 138, 255 is 44, 8A, FF in
  // hexadecimal, with FF in front for full opacity.
  EXPECT_EQ(ColorEx::stateBackground(ColorEx::stateColors()[2]), 0xFF448AFFu);

  // The text colour of another row, through the same picker.
  NavigatorUtils::goBack(colours);
  // The first picker has to be gone before the next row is tapped, or picker() would return the
  // old one.
  ASSERT_TRUE(waitFor([] { return !shownPicker(); }));
  tapRow(row(page, u("员工上班中")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("设置字体颜色")));
  colours = picker();
  ASSERT_TRUE(colours);
  colours->rowOf(u("black"))->click();
  // No text colour is stored at the start, so any non-empty value means that the pick has arrived.
  waitFor([] { return !SpUtil::get(Prefs::queueTextColor.at(u("emp_at_work"))).isEmpty(); });
  EXPECT_EQ(SpUtil::get(Prefs::queueTextColor.at(u("emp_at_work"))), u("[0,0,0]"));
  NavigatorUtils::goBack(colours);
  drainEvents();
  // Colours are not part of the save: leaving asks nothing.
  EXPECT_FALSE(changed(page));
  EXPECT_EQ(server.count(), 0);
}

}  // namespace
