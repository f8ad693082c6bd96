#pragma once

// The media player over QtMultimedia, in a module of its own (media/, loaded with the first
// sound): the program starts without QtMultimedia's libraries. The module links none of the
// client's code.

#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <memory>

namespace tallora {

// One media player with its audio output.
class MediaOutput {
 public:
  virtual ~MediaOutput() = default;
  virtual void setVolume(float volume) = 0;
  // Plays the file; false when the player reports an error at once.
  virtual bool play(const QUrl& file) = 0;
  virtual void stop() = 0;
};

class MediaModule {
 public:
  virtual ~MediaModule() = default;
  // Whether the system has an audio output device now.
  virtual bool hasOutputDevice() = 0;
  // `ended` runs at the end of each clip, also of one that cannot be played (`invalid`).
  virtual std::unique_ptr<MediaOutput> makeOutput(std::function<void(bool invalid)> ended) = 0;
};

}  // namespace tallora

#define TALLORA_MEDIA_MODULE_IID "tallora.MediaModule/1"
Q_DECLARE_INTERFACE(tallora::MediaModule, TALLORA_MEDIA_MODULE_IID)
