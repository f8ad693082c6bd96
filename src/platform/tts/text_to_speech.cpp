#include "platform/tts/text_to_speech.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QTextToSpeech>
#include <QTimer>
#include <QVoice>
#include <algorithm>
#include <memory>
#include <optional>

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
  ~SystemTextToSpeech() override { delete engine_; }

  void speak(const QString& text, Done done) override {
    finish();  // the engine cuts off what it was saying
    pending_ = std::move(done);
    speaking_ = false;
    QTextToSpeech* e = engine();
    if (e->state() == QTextToSpeech::Error) {
      qCWarning(lcTts) << "speech engine unavailable:" << e->errorString();
      finish();
      return;
    }
    e->say(text);
    // An engine that never starts must not hold the caller.
    const quint64 turn = ++turn_;
    QTimer::singleShot(3000, e, [this, turn] {
      if (turn == turn_ && !speaking_) finish();
    });
  }
  // The voice settings wait for the engine, made with the first text: the settings are read
  // at start, where making the engine would look for its plug-ins and connect to the
  // system's speech service before the window shows.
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
  QTextToSpeech* engine() {
    if (engine_) return engine_;
    engine_ = new QTextToSpeech();
    QObject::connect(engine_, &QTextToSpeech::stateChanged, engine_, [this](QTextToSpeech::State s) {
      if (s == QTextToSpeech::Speaking) speaking_ = true;
      if ((s == QTextToSpeech::Ready && speaking_) || s == QTextToSpeech::Error) finish();
    });
    const QLocale zh(QLocale::Chinese, QLocale::China);
    if (engine_->availableLocales().contains(zh)) engine_->setLocale(zh);
    voices_ = engine_->availableVoices();
    // espeak-ng names its Mandarin voice "cmn"; prefer it when the locale gave none.
    if (voices_.isEmpty() || engine_->locale() != zh) {
      for (const QLocale& l : engine_->availableLocales())
        if (l.language() == QLocale::Chinese) {
          engine_->setLocale(l);
          voices_ = engine_->availableVoices();
          break;
        }
    }
    if (pitch_) engine_->setPitch(*pitch_);
    if (rate_) engine_->setRate(*rate_);
    if (volume_) engine_->setVolume(*volume_);
    applyVoice();
    return engine_;
  }

  void applyVoice() {
    if (voiceId_ && *voiceId_ >= 0 && *voiceId_ < voices_.size()) engine_->setVoice(voices_.at(*voiceId_));
  }

  void finish() {
    Done d = std::exchange(pending_, Done{});
    if (d) d();
  }

  QTextToSpeech* engine_ = nullptr;
  QList<QVoice> voices_;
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
