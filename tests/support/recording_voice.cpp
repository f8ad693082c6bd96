#include "support/recording_voice.h"

namespace tallora::test {

void RecordingTextToSpeech::speak(const QString& text, Done done) {
  spoken << text;
  calls << QStringLiteral("speak:") + text;
  if (done) done();
}

void RecordingAudioPlayer::begin(const QString& entry, double volume, int clips, const Started& started) {
  beginPlayback();
  played << entry;
  volumes << volume;
  lastClips_ = clips;
  if (started) started(true);
}

void RecordingAudioPlayer::playAsset(const QString& path, double volume, Started started) {
  begin(QStringLiteral("asset:") + path, volume, 1, started);
}

void RecordingAudioPlayer::playFile(const QString& filePath, double volume, Started started) {
  if (filesFail) {
    played << QStringLiteral("file:") + filePath;
    volumes << volume;
    if (started) started(false);
    return;
  }
  begin(QStringLiteral("file:") + filePath, volume, 1, started);
}

void RecordingAudioPlayer::playSequence(const QStringList& paths, double volume, Started started) {
  begin(QStringLiteral("sequence:") + paths.join(QLatin1Char('|')), volume, static_cast<int>(paths.size()), started);
}

}  // namespace tallora::test
