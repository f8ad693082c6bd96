// The whole road against the local stand-in servers: the boss of the demo store signs in on
// the login page and works from the PC main window.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "pc_fixture.h"
#include "support/fake_connectivity.h"
#include "support/recording_voice.h"
#include "support/ui/road.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pc/main_pc_page.h"
#include "ui/pc/navigation_text_button.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

TEST(StandinRoad, TheBossSignsInAndReachesThePcMainWindow) {
  RoadStandin standin;
  QString error;
  ASSERT_TRUE(standin.start(&error)) << error.toStdString();

  ScopedMemoryProtector protector;
  RecordingTextToSpeech tts;
  FakeConnectivity online;
  GlobalInfo::clearData();
  GlobalInfo::remindShown = true;
  ShellWindow w;
  w.prefs.putBool(QStringLiteral("umeng_agree"), true);
  standin.pointAccountClient();

  ASSERT_TRUE(signInOnLoginPage(w.nav(), QStringLiteral("13800138000")));
  auto* main = qobject_cast<MainPcPage*>(w.nav()->rootPage());
  ASSERT_TRUE(main);
  EXPECT_EQ(GlobalInfo::role, RoleEnum::BOSS);
  EXPECT_EQ(w.wm->title(), QStringLiteral("Tallora演示店 - 老板账号，王老板"));
  EXPECT_EQ(MainPcProvider::main_titles.size(), 6);
  ASSERT_FALSE(main->quickButtons().isEmpty());
  EXPECT_EQ(main->quickButtons().first()->caption(), QStringLiteral("开单[F1]"));
  ASSERT_TRUE(waitFor([&] { return !tts.spoken.isEmpty(); }));
  EXPECT_EQ(tts.spoken.first(), QStringLiteral("当前店面:Tallora演示店"));
  GlobalInfo::clearData();
}
