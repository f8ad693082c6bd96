#include "platform/audio/audio_player.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/assets/asset_files.h"
#include "platform/audio/media_module.h"
#include "platform/modules/program_module.h"

namespace tallora {

Q_LOGGING_CATEGORY(lcAudio, "tallora.platform.audio")

namespace {

class SilentAudioPlayer : public AudioPlayer {
 public:
  void playAsset(const QString&, double, Started started) override { fail(started); }
  void playFile(const QString&, double, Started started) override { fail(started); }
  void playSequence(const QStringList&, double, Started started) override { fail(started); }
  void stop() override {}

 private:
  static void fail(const Started& started) {
    beginPlayback();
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
  void playAsset(const QString& path, double volume, Started started) override {
    playSequence({path}, volume, std::move(started));
  }

  void playFile(const QString& filePath, double volume, Started started) override {
    playFiles({filePath}, volume, std::move(started));
  }

  void playSequence(const QStringList& paths, double volume, Started started) override {
    QStringList files;
    for (const QString& p : paths) files << AssetFiles::file(p);
    playFiles(files, volume, std::move(started));
  }

  void stop() override {
    queue_.clear();
    playing_ = 0;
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
    // QtMultimedia comes with the module, loaded with the first sound.
    auto* media = ProgramModule::load<MediaModule>(QStringLiteral(TALLORA_MODULE_MEDIA));
    if (!media) {
      unavailable_ = true;
      qCWarning(lcAudio) << "no sound: the media module is missing";
      return false;
    }
    // Without an output device a media player crashes in the media plugin (the ffmpeg one
    // does as soon as it plays); a device may come later, so this is asked again.
    if (!media->hasOutputDevice()) {
      if (!noDeviceSaid_) qCWarning(lcAudio) << "no sound: no audio output device";
      noDeviceSaid_ = true;
      return false;
    }
    player_ = media->makeOutput([this](bool invalid) {
      if (invalid) qCDebug(lcAudio) << "sound cannot be played:" << source_;
      clipEnded();
    });
    return true;
  }

  void playFiles(QStringList files, double volume, Started started) {
    stop();
    const quint64 playback = beginPlayback();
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
    playing_ = playback;
    clip_ = -1;
    last_ = static_cast<int>(queue_.size()) - 1;
    player_->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
    const bool ok = playNext();
    if (started) started(ok);
  }

  bool playNext() {
    if (queue_.isEmpty()) return false;
    source_ = QUrl::fromLocalFile(queue_.takeFirst());
    const bool playing = player_->play(source_);
    ++clip_;
    report({playing_, false, clip_});
    return playing;
  }

  // The end of one clip: the next one starts, or the play call is done.
  void clipEnded() {
    if (playing_ == 0) return;
    if (!queue_.isEmpty()) {
      playNext();
      return;
    }
    const quint64 done = std::exchange(playing_, 0);
    if (clip_ == last_) report({done, true, clip_});
  }

  std::unique_ptr<MediaOutput> player_;
  QUrl source_;
  bool unavailable_ = false;
  bool noDeviceSaid_ = false;
  QStringList queue_;
  quint64 playing_ = 0;  // the play call the queue belongs to; 0 when nothing plays
  int clip_ = -1;
  int last_ = -1;
};

AudioPlayer* g_player = nullptr;
quint64 g_playback = 0;

struct Listening {
  AudioPlayer::ListenerId id;
  AudioPlayer::Listener listener;
};
std::vector<Listening>& listeners() {
  static std::vector<Listening> l;
  return l;
}
AudioPlayer::ListenerId g_lastListener = 0;

AudioPlayer& silentPlayer() {
  static SilentAudioPlayer s;
  return s;
}

}  // namespace

AudioPlayer& AudioPlayer::instance() { return g_player ? *g_player : silentPlayer(); }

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

bool AudioPlayer::hasAsset(const QString& path) const {
  const QString f = AssetFiles::file(path);
  return !f.isEmpty() && QFileInfo(f).isFile();
}

AudioPlayer::ListenerId AudioPlayer::listen(Listener listener) {
  listeners().push_back({++g_lastListener, std::move(listener)});
  return g_lastListener;
}

void AudioPlayer::unlisten(ListenerId id) {
  std::erase_if(listeners(), [id](const Listening& l) { return l.id == id; });
}

quint64 AudioPlayer::currentPlayback() { return g_playback; }

quint64 AudioPlayer::beginPlayback() { return ++g_playback; }

void AudioPlayer::report(const Event& event) {
  // A listener may end listening (its own or another's) or begin one while it hears the
  // event: walk a snapshot of the ids and skip the ones gone meanwhile.
  std::vector<ListenerId> ids;
  for (const Listening& l : listeners()) ids.push_back(l.id);
  for (const ListenerId id : ids) {
    const auto it = std::find_if(listeners().begin(), listeners().end(), [id](const Listening& l) { return l.id == id; });
    if (it == listeners().end()) continue;
    const Listener hear = it->listener;
    hear(event);
  }
}

}  // namespace tallora

#undef TALLORA_GSTREAMER_BACKEND  // the next source of a unity batch has its own view
