#include "core/tts/tts_utils.h"

#include <cmath>

#include "core/global/ui_hooks.h"
#include "core/utils/sp_util_helper.h"
#include "core/utils/when_called.h"
#include "platform/prefs/preference_store.h"
#include "platform/tts/text_to_speech.h"

namespace tallora {

TTSUtils& TTSUtils::instance() {
  static TTSUtils t;
  return t;
}

void TTSUtils::installHooks() {
  sessionHooks().disposeTts = [] { TTSUtils::instance().dispose(); };
}

void TTSUtils::init() {
  const PreferenceStore& p = PreferenceStore::instance();
  rate = p.getInt(PrefKeys::voiceSpeed, 50) / 100.0;
  volume = p.getInt(PrefKeys::voiceVolume, 100) / 100.0;
  pitch = p.getInt(PrefKeys::voicePitch, 50) / 100.0;
  voiceId = p.getInt(PrefKeys::voicePerson, 0);
  TextToSpeech& tts = TextToSpeech::instance();
  tts.setTtsPitch(static_cast<int>(std::lround(pitch * 100)));
  tts.setTtsSpeed(static_cast<int>(std::lround(rate * 100)));
  tts.setTtsVolume(static_cast<int>(std::lround(volume * 100)));
  tts.setTtsVoiceId(static_cast<int>(voiceId));
}

QCoro::Task<> TTSUtils::speak(QString text) {
  if (text.isEmpty()) co_return;
  auto speaking = whenCalled([text](std::function<void()> done) {
    TextToSpeech::instance().speak(text, std::move(done));
  });
  co_await speaking;
}

void TTSUtils::dispose() { TextToSpeech::instance().stop(); }

}  // namespace tallora
