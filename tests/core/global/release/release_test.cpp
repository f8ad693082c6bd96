// Shutdown closes the event bus for good, so it has a test binary of its own.

#include <gtest/gtest.h>

#include "core/eventbus/event_bus.h"
#include "core/global/global_info.h"
#include "core/utils/sp_util_helper.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"

using namespace tallora;

TEST(ReleaseTest, ShutsTheDevicesDownThenClearsTheSession) {
  test::ScopedMemoryPrefs prefs;
  test::RecordingUiHooks ui;
  test::RecordingSessionHooks session;
  // Store and token are set first, so finding both empty afterwards shows that the release cleared
  // them.
  GlobalInfo::store = Store{};
  SpUtilHelper::setToken(QStringLiteral("tk"));
  GlobalInfo::release();
  EXPECT_TRUE(EventBus::instance().isClosed());
  EXPECT_EQ(ui.toastCancels, 1);
  // The list is compared in order, so moving, adding or dropping one of these calls in the release
  // makes this check fail.
  EXPECT_EQ(session.calls, (QStringList{"disposeTts", "releaseAudio", "releasePrinter", "releaseBle",
                                        "releaseCacheHelper", "disposeRemote"}));
  EXPECT_FALSE(GlobalInfo::store);
  EXPECT_TRUE(SpUtilHelper::token().isEmpty());
}
