#pragma once

// The client's one sound player: its own sound files (under the sound folder, by relative
// path such as "audio/notification.wav") and sound files on the local disk.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tallora {

class AudioPlayer {
 public:
  // Runs once playback has started (true), or could not start (false: a missing or
  // unreadable file, no audio device). A failure is never reported otherwise.
  using Started = std::function<void(bool started)>;

  virtual ~AudioPlayer() = default;

  // Plays one of the program's sound files; `volume` 0 to 1. What was playing stops.
  virtual void playAsset(const QString& path, double volume, Started started) = 0;
  // Plays a sound file of the local disk.
  virtual void playFile(const QString& filePath, double volume, Started started) = 0;
  // Plays the program's sound files one after the other, never shuffled.
  virtual void playSequence(const QStringList& paths, double volume, Started started) = 0;
  virtual void stop() = 0;

  // The player the program uses: the installed one, else a silent one.
  static AudioPlayer& instance();
  // Installs a player (not owned); nullptr restores the silent one.
  static void setInstance(AudioPlayer* player);
  // The system's player (QtMultimedia). It makes its media player on the first sound, and
  // only when the media backend has every element it needs; otherwise it stays silent and
  // says once on the console what is missing.
  static std::unique_ptr<AudioPlayer> makeSystem();
  // The media backend's elements that this system lacks for playing the program's sounds
  // (GStreamer's, asked of its registry without making a player); empty when it has them
  // all or uses another backend.
  static QStringList missingMediaElements();

  // The folder of the program's sound files: TALLORA_ASSETS_DIR when set, else "assets"
  // next to the executable.
  static QString assetRoot();
  // The file of a sound path inside the sound folder; empty for a path that would leave it.
  static QString assetFile(const QString& path);
};

}  // namespace tallora
