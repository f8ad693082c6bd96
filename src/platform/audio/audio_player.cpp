#include "platform/audio/audio_player.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QUrl>
#include <memory>

namespace tallora {

Q_LOGGING_CATEGORY(lcAudio, "tallora.platform.audio")

namespace {

class SilentAudioPlayer : public AudioPlayer {
 public:
  void playAsset(const QString&, double, Started started) override { report(started); }
  void playFile(const QString&, double, Started started) override { report(started); }
  void playSequence(const QStringList&, double, Started started) override { report(started); }
  void stop() override {}

 private:
  static void report(const Started& started) {
    if (started) started(false);
  }
};

class SystemAudioPlayer : public AudioPlayer {
 public:
  SystemAudioPlayer() {
    output_ = new QAudioOutput();
    player_ = new QMediaPlayer();
    player_->setAudioOutput(output_);
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_, [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia) playNext();
      if (s == QMediaPlayer::InvalidMedia) {
        qCDebug(lcAudio) << "sound cannot be played:" << player_->source();
        playNext();
      }
    });
  }
  ~SystemAudioPlayer() override {
    delete player_;
    delete output_;
  }

  void playAsset(const QString& path, double volume, Started started) override {
    playSequence({path}, volume, std::move(started));
  }

  void playFile(const QString& filePath, double volume, Started started) override {
    playFiles({filePath}, volume, std::move(started));
  }

  void playSequence(const QStringList& paths, double volume, Started started) override {
    QStringList files;
    for (const QString& p : paths) files << assetFile(p);
    playFiles(files, volume, std::move(started));
  }

  void stop() override {
    queue_.clear();
    player_->stop();
  }

 private:
  void playFiles(QStringList files, double volume, Started started) {
    queue_.clear();
    player_->stop();
    for (const QString& f : files) {
      if (f.isEmpty() || !QFileInfo(f).isFile()) {
        qCDebug(lcAudio) << "sound file missing:" << f;
        if (started) started(false);
        return;
      }
    }
    queue_ = std::move(files);
    output_->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
    const bool ok = playNext();
    if (started) started(ok);
  }

  bool playNext() {
    if (queue_.isEmpty()) return false;
    player_->setSource(QUrl::fromLocalFile(queue_.takeFirst()));
    player_->play();
    return player_->error() == QMediaPlayer::NoError;
  }

  QAudioOutput* output_ = nullptr;
  QMediaPlayer* player_ = nullptr;
  QStringList queue_;
};

AudioPlayer* g_player = nullptr;
std::unique_ptr<AudioPlayer> g_system;

AudioPlayer& silent() {
  static SilentAudioPlayer s;
  return s;
}

}  // namespace

AudioPlayer& AudioPlayer::instance() { return g_player ? *g_player : silent(); }

void AudioPlayer::setInstance(AudioPlayer* player) { g_player = player; }

void AudioPlayer::useSystemPlayer() {
  if (g_player) return;
  if (!g_system) g_system = std::make_unique<SystemAudioPlayer>();
  g_player = g_system.get();
}

QString AudioPlayer::assetRoot() {
  const QString env = qEnvironmentVariable("TALLORA_ASSETS_DIR");
  if (!env.isEmpty()) return env;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
}

QString AudioPlayer::assetFile(const QString& path) {
  const QString clean = QDir::cleanPath(path);
  if (clean.isEmpty() || QDir::isAbsolutePath(clean) || clean == QStringLiteral("..") ||
      clean.startsWith(QStringLiteral("../")))
    return QString();
  return assetRoot() + QLatin1Char('/') + clean;
}

}  // namespace tallora
