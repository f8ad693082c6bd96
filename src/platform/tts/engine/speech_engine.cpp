// The speech module: QtTextToSpeech's engine for the program's speech channel
// (platform/tts/text_to_speech.cpp), loaded with the first text spoken.

#include <QLocale>
#include <QObject>
#include <QTextToSpeech>
#include <QVoice>

#include "platform/tts/speech_module.h"

namespace tallora {
namespace {

// Paused and the other states fall to ready, which the speech channel, once it has seen speaking,
// takes as the end of the text.
SpeechEngine::State stateOf(QTextToSpeech::State s) {
  switch (s) {
    case QTextToSpeech::Speaking: return SpeechEngine::State::speaking;
    case QTextToSpeech::Error: return SpeechEngine::State::error;
    default: return SpeechEngine::State::ready;
  }
}

class SystemSpeechEngine : public SpeechEngine {
 public:
  explicit SystemSpeechEngine(std::function<void(State)> changed) {
    // The engine is its own receiver context, so the connection ends with it. Connecting before
    // the locale is set lets state changes during that set-up be reported too.
    QObject::connect(&engine_, &QTextToSpeech::stateChanged, &engine_,
                     [changed = std::move(changed)](QTextToSpeech::State s) {
                       if (changed) changed(stateOf(s));
                     });
    const QLocale zh(QLocale::Chinese, QLocale::China);
    if (engine_.availableLocales().contains(zh)) engine_.setLocale(zh);
    // The list holds the voices of the current locale, so it is read after setLocale().
    voices_ = engine_.availableVoices();
    // espeak-ng names its Mandarin voice "cmn"; prefer it when the locale gave none.
    if (voices_.isEmpty() || engine_.locale() != zh) {
      // The first Chinese locale wins whatever its territory, say zh_TW where zh_CN is missing,
      // and the voices are read again to match. Without one the engine keeps its own language.
      for (const QLocale& l : engine_.availableLocales())
        if (l.language() == QLocale::Chinese) {
          engine_.setLocale(l);
          voices_ = engine_.availableVoices();
          break;
        }
    }
  }

  State state() const override { return stateOf(engine_.state()); }
  QString errorString() const override { return engine_.errorString(); }
  void say(const QString& text) override { engine_.say(text); }
  void stop() override { engine_.stop(); }
  void setPitch(double pitch) override { engine_.setPitch(pitch); }
  void setRate(double rate) override { engine_.setRate(rate); }
  void setVolume(double volume) override { engine_.setVolume(volume); }
  void setVoice(int index) override {
    // With three voices, 0 to 2 select one; -1 and 3 change nothing.
    if (index >= 0 && index < voices_.size()) engine_.setVoice(voices_.at(index));
  }

 private:
  QTextToSpeech engine_;
  QList<QVoice> voices_;
};

class EngineModule : public QObject, public SpeechModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TALLORA_SPEECH_MODULE_IID)
  Q_INTERFACES(tallora::SpeechModule)

 public:
  // The caller owns the engine, but the engine's code lives in this module, which must stay loaded
  // while the engine exists.
  std::unique_ptr<SpeechEngine> makeEngine(std::function<void(SpeechEngine::State)> changed) override {
    return std::make_unique<SystemSpeechEngine>(std::move(changed));
  }
};

}  // namespace
}  // namespace tallora

#include "speech_engine.moc"
