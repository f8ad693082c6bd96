/*
 * Checks what the speech and sound singletons do before and after a channel is installed.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_player.h"
#include "platform/tts/text_to_speech.h"
#include "support/recording_voice.h"

using namespace tallora;


TEST(VoiceChannels, UntilARealOneIsInstalledNothingIsHeardAndCallersGoOn) {
  bool done = false;
  TextToSpeech::instance().speak(QStringLiteral("你好"), [&] { done = true; });
  EXPECT_TRUE(done);
  std::optional<bool> started;
  AudioPlayer::instance().playAsset(QStringLiteral("audio/notification.wav"), 1.0, [&](bool s) { started = s; });
  // An unset optional also differs from false, so this proves that the callback ran and reported
  // failure.
  EXPECT_EQ(started, false);
}

TEST(VoiceChannels, TheSystemEngineNeverReplacesAnInstalledChannel) {
  test::RecordingTextToSpeech mine;
  TextToSpeech::useSystemEngine();
  TextToSpeech::instance().speak(QStringLiteral("一"), {});
  EXPECT_EQ(mine.spoken, QStringList{"一"});
}
