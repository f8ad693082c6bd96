// The media module: QtMultimedia's player for the program's sound player
// (platform/audio/audio_player.cpp), loaded with the first sound.

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>

#include "platform/audio/media_module.h"

namespace tallora {
namespace {

// Joins a QMediaPlayer to its own audio output and boils the player's status changes down to the
// one `ended` callback.
class PlayerOutput : public MediaOutput {
 public:
  explicit PlayerOutput(std::function<void(bool)> ended) {
    player_.setAudioOutput(&output_);
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [ended = std::move(ended)](QMediaPlayer::MediaStatus s) {
                       if (!ended) return;
                       // The sound player may call play() for the next clip from inside this
                       // callback; `s` is a copy, so the next test still sees the status that was
                       // signalled. Other statuses, such as loading, are ignored.
                       if (s == QMediaPlayer::EndOfMedia) ended(false);
                       if (s == QMediaPlayer::InvalidMedia) ended(true);
                     });
  }
  void setVolume(float volume) override { output_.setVolume(volume); }
  bool play(const QUrl& file) override {
    player_.setSource(file);
    player_.play();
    // Loading can go on after setSource() returns, so true is no proof that the file plays; a bad
    // file may show up later as InvalidMedia, through ended(true).
    return player_.error() == QMediaPlayer::NoError;
  }
  void stop() override { player_.stop(); }

 private:
  // The output outlives the player that plays into it.
  QAudioOutput output_;
  // Members are destroyed in reverse order, so this one must stay declared after output_.
  QMediaPlayer player_;
};

class PlayerModule : public QObject, public MediaModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TALLORA_MEDIA_MODULE_IID)
  Q_INTERFACES(tallora::MediaModule)

 public:
  // Asked afresh on each call, so a device plugged in later is found.
  bool hasOutputDevice() override { return !QMediaDevices::audioOutputs().isEmpty(); }
  std::unique_ptr<MediaOutput> makeOutput(std::function<void(bool)> ended) override {
    return std::make_unique<PlayerOutput>(std::move(ended));
  }
};

}  // namespace
}  // namespace tallora

#include "media_player.moc"
