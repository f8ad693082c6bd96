#pragma once

// The client's one sound player: its own sound files (in the assets folder, by relative
// path such as "audio/notification.wav") and sound files on the local disk. Each play call
// replaces what was playing; the player reports how far it has got (the clip it is at, and
// the end of the last clip), so that the announcer can follow a sequence to its end.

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

  // What the player says about the sounds of one play call.
  struct Event {
    quint64 playback;  // the play call it belongs to (currentPlayback() right after the call)
    bool completed;    // false: clip `clipIndex` has started; true: it was the last and has ended
    int clipIndex;     // within the play call's sounds, from 0
  };
  using Listener = std::function<void(const Event&)>;
  using ListenerId = quint64;

  virtual ~AudioPlayer() = default;

  // Plays one of the program's sound files; `volume` 0 to 1. What was playing stops.
  virtual void playAsset(const QString& path, double volume, Started started) = 0;
  // Plays a sound file of the local disk.
  virtual void playFile(const QString& filePath, double volume, Started started) = 0;
  // Plays the program's sound files one after the other, never shuffled.
  virtual void playSequence(const QStringList& paths, double volume, Started started) = 0;
  virtual void stop() = 0;
  // Whether one of the program's sound files is there to be played.
  virtual bool hasAsset(const QString& path) const;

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

  // Listens to the events of whichever player is installed; a listener hears only events
  // that come after it. Never returns 0.
  static ListenerId listen(Listener listener);
  // An unknown id is ignored; a listener may end its own or another's listening.
  static void unlisten(ListenerId id);
  // The number of the latest play call (0 before the first).
  static quint64 currentPlayback();

 protected:
  // Every play call begins with it: the call's number.
  static quint64 beginPlayback();
  // Hands an event to the listeners, in the order they began listening.
  static void report(const Event& event);
};

}  // namespace tallora
