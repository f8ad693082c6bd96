#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "platform/shell_integration/shell_integration.h"
#include "shell_fixture.h"
#include "support/log_capture.h"
#include "ui/shell/client_startup.h"
#include "ui/shell/my_app.h"
#include "ui/shell/text_size_provider.h"
#include "ui/shell/ui_face.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/keyboard_visibility_manager.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/toast_dialog.h"
#include "ui/widgets/windows_auto_start_utils.h"

using namespace tallora;
using tallora::test::ShellWindow;
using tallora::test::waitFor;

TEST(TextScale, CodesGiveTheirFactors) {
  test::ScopedMemoryPrefs prefs;
  TextSizeProvider& p = TextSizeProvider::instance();
  EXPECT_EQ(p.textScaleFactor(), 1.0);  // absent
  const std::pair<int, double> cases[] = {{0, 0.8}, {1, 1.0}, {2, 1.3}, {3, 1.6}, {4, 0}, {5, 1.0}, {-1, 1.0}};
  for (auto [code, factor] : cases) {
    prefs.putInt("textScale", code);
    EXPECT_EQ(p.textScaleFactor(), factor) << code;
  }
}

TEST(TextScale, ChangesApplyAtOnceAndCodeFourLeavesTheSystemFont) {
  test::ScopedMemoryPrefs prefs;
  TextSizeProvider& p = TextSizeProvider::instance();
  const QFont system = QApplication::font();
  int notified = 0;
  auto conn = QObject::connect(&p, &TextSizeProvider::changed, [&] { ++notified; });

  p.setTextScale(3);
  EXPECT_EQ(prefs.getInt("textScale", -9), 3);
  EXPECT_NEAR(QApplication::font().pointSizeF(), system.pointSizeF() * 1.6, 0.01);
  EXPECT_NEAR(TextSizeProvider::scaled(10), 16, 1e-9);
  p.setTextBold(true);
  EXPECT_TRUE(QApplication::font().bold());
  EXPECT_EQ(notified, 2);

  // The system's scale: bold and size as the system has them.
  p.setTextScale(4);
  EXPECT_EQ(QApplication::font(), system);
  EXPECT_EQ(TextSizeProvider::scaled(10), 10);

  p.setTextBold(false);
  p.setTextScale(1);
  EXPECT_EQ(QApplication::font().pointSizeF(), system.pointSizeF());
  QObject::disconnect(conn);
}

TEST(ChineseUiFace, TheFirstInstalledFaceTakesTheFontAndNoneLeavesItAsItWas) {
  QFont base(QStringLiteral("Sans Serif"));
  base.setPixelSize(13);
  base.setBold(true);
  struct Case {
    QStringList installed;
    QString family;  // empty: the base font unchanged
  } cases[] = {
      {{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")}, QStringLiteral("Noto Sans CJK SC")},
      {{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei")}, QStringLiteral("Microsoft YaHei")},
      {{QStringLiteral("DejaVu Sans")}, QString()},
      {{}, QString()},
  };
  for (const Case& c : cases) {
    const QFont f = inChineseUiFace(base, c.installed);
    if (c.family.isEmpty()) {
      EXPECT_EQ(f, base) << c.installed.join(',').toStdString();
      continue;
    }
    EXPECT_EQ(f.families(), QStringList{c.family});
    // The size and weight are the base's: the text scale works on them.
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_TRUE(f.bold());
  }
}

TEST(Lifecycle, DetachRunsTheReleaseOnceAndSwallowsItsFailure) {
  int runs = 0;
  LifecycleEventHandler h([&] {
    ++runs;
    throw std::runtime_error("release failed");
  });
  using S = LifecycleEventHandler::AppLifecycleState;
  h.didChangeAppLifecycleState(S::paused);
  h.didChangeAppLifecycleState(S::resumed);
  EXPECT_EQ(runs, 0);
  EXPECT_NO_THROW(h.didChangeAppLifecycleState(S::detached));
  h.didChangeAppLifecycleState(S::detached);
  EXPECT_EQ(runs, 1);
}

TEST(GuardedZone, AnUncaughtErrorIsDropped) {
  EXPECT_EQ(handleError([]() -> int { throw std::runtime_error("x"); }, -1), -1);
  EXPECT_EQ(handleError([] { return 5; }, -1), 5);
}

TEST(KeyboardObserver, TwoChangesWithinTheDebounceGiveOneReportByTheLaterInset) {
  int shown = 0;
  int hidden = 0;
  KeyboardVisibilityObserver o([&] { ++shown; }, [&] { ++hidden; });
  o.didChangeMetrics(300);
  o.didChangeMetrics(0);  // hidden again within 100 ms
  ASSERT_TRUE(waitFor([&] { return !o.pending(); }));
  EXPECT_EQ(shown + hidden, 0);
  o.didChangeMetrics(250);
  ASSERT_TRUE(waitFor([&] { return shown == 1; }));
  EXPECT_TRUE(o.visible());
  o.didChangeMetrics(260);  // still visible: no report
  o.didChangeMetrics(0);
  ASSERT_TRUE(waitFor([&] { return hidden == 1; }));
  EXPECT_EQ(shown, 1);
}

TEST(KeyboardFocus, UnFocusEndsTheRememberedFieldsEditing) {
  ShellWindow w;
  auto* field = new QLineEdit(w.rootPage);
  field->show();
  field->setFocus();
  ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
  KeyboardVisibilityManager::instance().setFocusNode(field);
  KeyboardVisibilityManager::instance().unFocus();
  EXPECT_FALSE(field->hasFocus());
  EXPECT_EQ(KeyboardVisibilityManager::instance().focusNode(), nullptr);
}

namespace {

class FakeShell : public ShellIntegration {
 public:
  FakeShell() { setInstance(this); }
  ~FakeShell() override { setInstance(nullptr); }
  bool supported() const override { return answer != ShellResult::unsupported; }
  void setAutostart(bool on, Done done) override {
    calls << (on ? "on" : "off");
    done(answer);
  }
  void createDesktopShortcut(Done done) override {
    calls << "shortcut";
    done(answer);
  }
  ShellResult answer = ShellResult::done;
  QStringList calls;
};

QString shownToast(ShellWindow& w) {
  auto* d = w.topDialog();
  auto* t = d ? qobject_cast<ToastDialog*>(d->content()) : nullptr;
  return t ? t->messageText()->text() : QString();
}

QCoro::Task<> store(QCoro::Task<bool>& task, std::optional<bool>& out) {
  const bool r = co_await task;
  out = r;
}

}  // namespace

TEST(ShellIntegration, OnlyWindowsRunsTheBatchFilesAndTheirLineIsQuoted) {
#ifndef Q_OS_WIN
  EXPECT_FALSE(ShellIntegration::instance().supported());
  std::optional<ShellResult> got;
  ShellIntegration::instance().setAutostart(true, [&](ShellResult r) { got = r; });
  EXPECT_EQ(got, ShellResult::unsupported);
#endif
  EXPECT_EQ(ShellIntegration::batchCommandLine("C:\\Program Files\\T&L/set_autostart.bat",
                                               {"1", "C:\\Program Files\\T&L", "zeldeskclient"}),
            "/c \"\"C:\\Program Files\\T&L/set_autostart.bat\" \"1\" \"C:\\Program Files\\T&L\" \"zeldeskclient\"\"");
  EXPECT_EQ(ShellIntegration::batchCommandLine("a.bat", {"x\" & del *"}), "");
}

TEST(ShellIntegration, ThePageHearsTheTruth) {
  struct Case {
    ShellResult answer;
    bool ok;
    const char* startupText;
    const char* shortcutText;
  };
  const Case cases[] = {
      {ShellResult::done, true, "", "桌面快捷方式创建成功"},
      {ShellResult::failed, false, "开机自启动设置失败", "桌面快捷方式创建失败"},
      {ShellResult::unsupported, false, "当前系统不支持开机自启动", "当前系统不支持创建桌面快捷方式"},
  };
  for (const Case& c : cases) {
    ShellWindow w;
    FakeShell shell;
    shell.answer = c.answer;
    std::optional<bool> result;
    auto startup = WindowsAutoStartUtils::changeStartUp(true);
    auto t1 = store(startup, result);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, c.ok);
    EXPECT_EQ(shownToast(w), c.startupText);
    if (w.topDialog()) w.topDialog()->closeWith();

    result.reset();
    auto shortcut = WindowsAutoStartUtils::createDesktopShortcut();
    auto t2 = store(shortcut, result);
    ASSERT_TRUE(waitFor([&] { return !shownToast(w).isEmpty(); }));
    EXPECT_EQ(shownToast(w), c.shortcutText);
    w.topDialog()->closeWith();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, c.ok);
    EXPECT_EQ(shell.calls, (QStringList{"on", "shortcut"}));
  }
}
