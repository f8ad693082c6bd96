#pragma once

// Fakes of the speech channel, the sound player and the URL launcher: they record every
// call, in order, and stand in for the program's ones while they live.

#include <QSet>
#include <QStringList>

#include "platform/audio/audio_player.h"
#include "platform/tts/text_to_speech.h"
#include "platform/urls/url_launcher.h"

namespace tallora::test {

class RecordingTextToSpeech : public TextToSpeech {
 public:
  RecordingTextToSpeech() { TextToSpeech::setInstance(this); }
  ~RecordingTextToSpeech() override { TextToSpeech::setInstance(nullptr); }
  RecordingTextToSpeech(const RecordingTextToSpeech&) = delete;
  RecordingTextToSpeech& operator=(const RecordingTextToSpeech&) = delete;

  void speak(const QString& text, Done done) override;
  void setTtsPitch(int percent) override { calls << QStringLiteral("pitch:%1").arg(percent); }
  void setTtsSpeed(int percent) override { calls << QStringLiteral("speed:%1").arg(percent); }
  void setTtsVolume(int percent) override { calls << QStringLiteral("volume:%1").arg(percent); }
  void setTtsVoiceId(int voiceId) override { calls << QStringLiteral("voice:%1").arg(voiceId); }
  void stop() override { calls << QStringLiteral("stop"); }

  QStringList spoken;  // the texts, in order
  QStringList calls;   // "speak:<text>", "pitch:50", "speed:50", "volume:100", "voice:0", "stop"
};

class RecordingAudioPlayer : public AudioPlayer {
 public:
  RecordingAudioPlayer() { AudioPlayer::setInstance(this); }
  ~RecordingAudioPlayer() override { AudioPlayer::setInstance(nullptr); }
  RecordingAudioPlayer(const RecordingAudioPlayer&) = delete;
  RecordingAudioPlayer& operator=(const RecordingAudioPlayer&) = delete;

  void playAsset(const QString& path, double volume, Started started) override;
  void playFile(const QString& filePath, double volume, Started started) override;
  void playSequence(const QStringList& paths, double volume, Started started) override;
  void stop() override { played << QStringLiteral("stop"); }
  bool hasAsset(const QString& path) const override { return !missing.contains(path); }

  // The latest play call comes to its end: its last clip (or clip `clipIndex`) has completed.
  void finish(int clipIndex = -1) { report({currentPlayback(), true, clipIndex < 0 ? lastClips_ - 1 : clipIndex}); }

  // "asset:<path>", "file:<path>", "sequence:<path>|<path>…", "stop"; volumes apart.
  QStringList played;
  QList<double> volumes;
  // The program's sound files that are not there (every other one is).
  QSet<QString> missing;
  // Local sound files do not start (no decoder for their format): recorded, reported false.
  bool filesFail = false;

 private:
  void begin(const QString& entry, double volume, int clips, const Started& started);
  int lastClips_ = 0;
};

class RecordingUrlLauncher : public UrlLauncher {
 public:
  RecordingUrlLauncher() { UrlLauncher::setInstance(this); }
  ~RecordingUrlLauncher() override { UrlLauncher::setInstance(nullptr); }
  RecordingUrlLauncher(const RecordingUrlLauncher&) = delete;
  RecordingUrlLauncher& operator=(const RecordingUrlLauncher&) = delete;

  bool openUrl(const QString& url) override {
    opened << url;
    return answer;
  }
  QStringList opened;
  bool answer = true;
};

}  // namespace tallora::test
