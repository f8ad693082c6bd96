#pragma once

// The system's speech engine over QtTextToSpeech, in a module of its own (engine/, loaded with
// the first text spoken): the program starts without QtTextToSpeech's library. The module
// links none of the client's code.

#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

namespace tallora {

// One engine, set to a Chinese voice where it has one.
class SpeechEngine {
 public:
  enum class State { ready, speaking, error };

  virtual ~SpeechEngine() = default;
  virtual State state() const = 0;
  virtual QString errorString() const = 0;
  virtual void say(const QString& text) = 0;
  virtual void stop() = 0;
  // -1..1 around the engine's normal pitch and rate; 0..1 for the volume.
  virtual void setPitch(double pitch) = 0;
  virtual void setRate(double rate) = 0;
  virtual void setVolume(double volume) = 0;
  // One of the engine's voices for its language, by its number; an unknown number keeps the
  // voice.
  virtual void setVoice(int index) = 0;
};

class SpeechModule {
 public:
  virtual ~SpeechModule() = default;
  // `changed` runs with each change of the engine's state.
  virtual std::unique_ptr<SpeechEngine> makeEngine(std::function<void(SpeechEngine::State)> changed) = 0;
};

}  // namespace tallora

#define TALLORA_SPEECH_MODULE_IID "tallora.SpeechModule/1"
Q_DECLARE_INTERFACE(tallora::SpeechModule, TALLORA_SPEECH_MODULE_IID)
