#include "support/recording_voice.h"

namespace tallora::test {

void RecordingTextToSpeech::speak(const QString& text, Done done) {
  spoken << text;
  calls << QStringLiteral("speak:") + text;
  if (done) done();
}

void RecordingAudioPlayer::playAsset(const QString& path, double volume, Started started) {
  played << QStringLiteral("asset:") + path;
  volumes << volume;
  if (started) started(true);
}

void RecordingAudioPlayer::playFile(const QString& filePath, double volume, Started started) {
  played << QStringLiteral("file:") + filePath;
  volumes << volume;
  if (started) started(true);
}

void RecordingAudioPlayer::playSequence(const QStringList& paths, double volume, Started started) {
  played << QStringLiteral("sequence:") + paths.join(QLatin1Char('|'));
  volumes << volume;
  if (started) started(true);
}

}  // namespace tallora::test
