/*
 * Checks the speech and sound singletons with no channel installed, and the speech one again with
 * a counting channel set by hand.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_player.h"
#include "platform/tts/text_to_speech.h"

using namespace tallora;

namespace {

class CountingTts : public TextToSpeech {
 public:
  void speak(const QString&, Done done) override {
    ++spoken;
    // The second test passes an empty callback, so it is tested before the call.
    if (done) done();
  }
  void setTtsPitch(int) override {}
  void setTtsSpeed(int) override {}
  void setTtsVolume(int) override {}
  void setTtsVoiceId(int) override {}
  void stop() override {}
  int spoken = 0;
};

}  // namespace

TEST(VoiceChannels, UntilARealOneIsInstalledNothingIsHeardAndCallersGoOn) {
  bool done = false;
  TextToSpeech::instance().speak(QStringLiteral("你好"), [&] { done = true; });
  EXPECT_TRUE(done);
  std::optional<bool> started;
  AudioPlayer::instance().playAsset(QStringLiteral("audio/notification.wav"), 1.0, [&](bool s) { started = s; });
  EXPECT_EQ(started, false);
}

TEST(VoiceChannels, TheSystemEngineNeverReplacesAnInstalledChannel) {
  CountingTts mine;
  TextToSpeech::setInstance(&mine);
  TextToSpeech::useSystemEngine();
  TextToSpeech::instance().speak(QStringLiteral("一"), {});
  EXPECT_EQ(mine.spoken, 1);
  // The singleton was given a pointer to a local object, so it is cleared before mine is
  // destroyed; EXPECT above lets a failed test get here too.
  TextToSpeech::setInstance(nullptr);
}
