#pragma once

// The speech channel of the client: the texts to speak and the voice settings, handed to the
// system's speech engine.

#include <QString>
#include <functional>
#include <memory>

namespace tallora {

class TextToSpeech {
 public:
  // Runs once the engine is done with the text: spoken, cut off by the next one, or failed.
  using Done = std::function<void()>;

  virtual ~TextToSpeech() = default;

  virtual void speak(const QString& text, Done done) = 0;
  // Percentages as the voice settings store them (50 is the engine's normal pitch and speed).
  virtual void setTtsPitch(int percent) = 0;
  virtual void setTtsSpeed(int percent) = 0;
  virtual void setTtsVolume(int percent) = 0;
  // The number of one of the engine's Chinese voices; an unknown number keeps the default.
  virtual void setTtsVoiceId(int voiceId) = 0;
  // Stops what is being spoken.
  virtual void stop() = 0;

  // The channel the program speaks through: the installed one, else a silent one.
  static TextToSpeech& instance();
  // Installs a channel (not owned); nullptr restores the silent one.
  static void setInstance(TextToSpeech* tts);
  // The system's speech engine (QTextToSpeech, in the program's speech module). It loads
  // the module and connects to the engine on first use, so that making it costs the start
  // nothing.
  static std::unique_ptr<TextToSpeech> makeSystem();
};

}  // namespace tallora
