#pragma once

// The client side of a road test: passwords and the voice kept in memory, the network up, the
// window of a fresh session with the privacy consent given, and the account-server client
// pointed at the stand-in.

#include <QSize>

#include "core/global/global_info.h"
#include "support/fake_connectivity.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "support/ui/road.h"
#include "ui/shell/shell_fixture.h"

namespace tallora::test {

class RoadClient {
  // Runs before the window is made: the window starts on an empty session.
  struct FreshSession {
    FreshSession() {
      GlobalInfo::clearData();
      GlobalInfo::remindShown = true;
    }
  };

 public:
  explicit RoadClient(const RoadStandin& road, QSize size = QSize(1600, 900)) : w(size) {
    w.prefs.putBool(QStringLiteral("umeng_agree"), true);
    road.pointAccountClient();
  }

  ScopedMemoryProtector protector;
  RecordingTextToSpeech tts;
  FakeConnectivity online;

 private:
  FreshSession fresh_;

 public:
  ShellWindow w;
};

}  // namespace tallora::test
