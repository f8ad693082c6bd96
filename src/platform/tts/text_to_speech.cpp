#include "platform/tts/text_to_speech.h"

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/modules/program_module.h"
#include "platform/tts/speech_module.h"

namespace tallora {

Q_LOGGING_CATEGORY(lcTts, "tallora.platform.tts")

namespace {

class SilentTextToSpeech : public TextToSpeech {
 public:
  void speak(const QString& text, Done done) override {
    qCDebug(lcTts) << "no speech engine; not spoken:" << text;
    if (done) done();
  }
  void setTtsPitch(int) override {}
  void setTtsSpeed(int) override {}
  void setTtsVolume(int) override {}
  void setTtsVoiceId(int) override {}
  void stop() override {}
};

// -1..1 around the engine's normal value, from a percentage where 50 is normal.
double aroundNormal(int percent) { return std::clamp((percent - 50) / 50.0, -1.0, 1.0); }

class SystemTextToSpeech : public TextToSpeech {
 public:
  void speak(const QString& text, Done done) override {
    finish();  // the engine cuts off what it was saying
    pending_ = std::move(done);
    speaking_ = false;
    SpeechEngine* e = engine();
    if (!e) {
      finish();
      return;
    }
    if (e->state() == SpeechEngine::State::error) {
      qCWarning(lcTts) << "speech engine unavailable:" << e->errorString();
      finish();
      return;
    }
    e->say(text);
    // An engine that never starts must not hold the caller.
    const quint64 turn = ++turn_;
    QTimer::singleShot(3000, &context_, [this, turn] {
      if (turn == turn_ && !speaking_) finish();
    });
  }
  // The voice settings wait for the engine, made with the first text: the settings are read
  // at start, where making the engine would load its module, look for its plug-ins and
  // connect to the system's speech service before the window shows.
  void setTtsPitch(int percent) override {
    pitch_ = aroundNormal(percent);
    if (engine_) engine_->setPitch(*pitch_);
  }
  void setTtsSpeed(int percent) override {
    rate_ = aroundNormal(percent);
    if (engine_) engine_->setRate(*rate_);
  }
  void setTtsVolume(int percent) override {
    volume_ = std::clamp(percent / 100.0, 0.0, 1.0);
    if (engine_) engine_->setVolume(*volume_);
  }
  void setTtsVoiceId(int voiceId) override {
    voiceId_ = voiceId;
    if (engine_) applyVoice();
  }
  void stop() override {
    if (engine_) engine_->stop();
    finish();
  }

 private:
  // QtTextToSpeech comes with the module, loaded with the first text; without it the
  // channel is silent.
  SpeechEngine* engine() {
    if (engine_) return engine_.get();
    auto* module = ProgramModule::load<SpeechModule>(QStringLiteral(TALLORA_MODULE_SPEECH));
    if (!module) {
      qCWarning(lcTts) << "no speech: the speech module is missing";
      return nullptr;
    }
    engine_ = module->makeEngine([this](SpeechEngine::State s) {
      if (s == SpeechEngine::State::speaking) speaking_ = true;
      if ((s == SpeechEngine::State::ready && speaking_) || s == SpeechEngine::State::error) finish();
    });
    if (pitch_) engine_->setPitch(*pitch_);
    if (rate_) engine_->setRate(*rate_);
    if (volume_) engine_->setVolume(*volume_);
    applyVoice();
    return engine_.get();
  }

  void applyVoice() {
    if (voiceId_) engine_->setVoice(*voiceId_);
  }

  void finish() {
    Done d = std::exchange(pending_, Done{});
    if (d) d();
  }

  // The timers' context: they end with the channel.
  QObject context_;
  std::unique_ptr<SpeechEngine> engine_;
  std::optional<double> pitch_;
  std::optional<double> rate_;
  std::optional<double> volume_;
  std::optional<int> voiceId_;
  Done pending_;
  bool speaking_ = false;
  quint64 turn_ = 0;
};

TextToSpeech* g_tts = nullptr;

TextToSpeech& silentSpeech() {
  static SilentTextToSpeech s;
  return s;
}

}  // namespace

TextToSpeech& TextToSpeech::instance() { return g_tts ? *g_tts : silentSpeech(); }

void TextToSpeech::setInstance(TextToSpeech* tts) { g_tts = tts; }

std::unique_ptr<TextToSpeech> TextToSpeech::makeSystem() { return std::make_unique<SystemTextToSpeech>(); }

}  // namespace tallora
