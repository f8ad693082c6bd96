#include "platform/audio/audio_player.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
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

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#define TALLORA_GSTREAMER_BACKEND 1
// What the program's sounds need of GStreamer, QtMultimedia's backend here: the elements of
// its media player and audio output (a player made without them crashes), and the reader of
// the program's WAV files.
const char* const kMediaElements[] = {"queue",        "input-selector", "fakesink",   "uridecodebin",
                                      "audioconvert", "audioresample",  "volume",     "videoconvert",
                                      "videoscale",   "autoaudiosink",  "wavparse"};

QStringList askGStreamer() {
  // Loaded by name, as the media backend loads it, so that the client needs no GStreamer
  // headers to build; the three calls are GStreamer's stable C interface.
  QLibrary lib(QStringLiteral("gstreamer-1.0"), 0);
  if (!lib.load()) return {QStringLiteral("libgstreamer-1.0")};
  using InitCheck = int (*)(int*, char***, void**);
  using FactoryFind = void* (*)(const char*);
  using ObjectUnref = void (*)(void*);
  const auto init = reinterpret_cast<InitCheck>(lib.resolve("gst_init_check"));
  const auto find = reinterpret_cast<FactoryFind>(lib.resolve("gst_element_factory_find"));
  const auto unref = reinterpret_cast<ObjectUnref>(lib.resolve("gst_object_unref"));
  if (!init || !find || !unref || !init(nullptr, nullptr, nullptr)) return {QStringLiteral("libgstreamer-1.0")};
  QStringList missing;
  for (const char* name : kMediaElements) {
    if (void* factory = find(name)) unref(factory);
    else missing << QString::fromLatin1(name);
  }
  return missing;
}
#endif

class SystemAudioPlayer : public AudioPlayer {
 public:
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
    if (player_) player_->stop();
  }

 private:
  // Makes the media player on first use, when the backend can.
  bool ready() {
    if (player_) return true;
    if (unavailable_) return false;
    const QStringList missing = missingMediaElements();
    if (!missing.isEmpty()) {
      unavailable_ = true;
      qCWarning(lcAudio).noquote() << "no sound: the media backend lacks" << missing.join(QStringLiteral(", "));
      return false;
    }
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
    return true;
  }

  void playFiles(QStringList files, double volume, Started started) {
    stop();
    for (const QString& f : files) {
      if (f.isEmpty() || !QFileInfo(f).isFile()) {
        qCDebug(lcAudio) << "sound file missing:" << f;
        if (started) started(false);
        return;
      }
    }
    if (!ready()) {
      if (started) started(false);
      return;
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
  bool unavailable_ = false;
  QStringList queue_;
};

AudioPlayer* g_player = nullptr;

AudioPlayer& silent() {
  static SilentAudioPlayer s;
  return s;
}

}  // namespace

AudioPlayer& AudioPlayer::instance() { return g_player ? *g_player : silent(); }

void AudioPlayer::setInstance(AudioPlayer* player) { g_player = player; }

std::unique_ptr<AudioPlayer> AudioPlayer::makeSystem() { return std::make_unique<SystemAudioPlayer>(); }

QStringList AudioPlayer::missingMediaElements() {
#ifdef TALLORA_GSTREAMER_BACKEND
  const QString backend = qEnvironmentVariable("QT_MEDIA_BACKEND");
  if (!backend.isEmpty() && backend != QLatin1String("gstreamer")) return {};
  static const QStringList missing = askGStreamer();
  return missing;
#else
  return {};
#endif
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
