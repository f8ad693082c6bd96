/*
 * Loads the voice preferences and passes texts to TextToSpeech. init() turns the stored
 * percentages into fractions in the public fields and sends them on as percentages; speak() reads
 * none of those fields. The hook set by installHooks() leads to dispose(), which stops the speech.
 */
#include "core/tts/tts_utils.h"

#include <cmath>

#include "core/global/ui_hooks.h"
#include "core/utils/prefs/voice_prefs.h"
#include "core/utils/string_ex.h"
#include "core/utils/tts_string_utils.h"
#include "core/utils/when_called.h"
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
  TtsStringUtils::init();
  rate = SpUtil::get(Prefs::voiceSpeed) / 100.0;
  volume = SpUtil::get(Prefs::voiceVolume) / 100.0;
  pitch = SpUtil::get(Prefs::voicePitch) / 100.0;
  voiceId = SpUtil::get(Prefs::voicePerson);
  TextToSpeech& tts = TextToSpeech::instance();
  // Rounding matters because fractions such as 0.29 are inexact in binary: 0.29 * 100 is slightly
  // below 29, and a bare cast would send 28.
  tts.setTtsPitch(static_cast<int>(std::lround(pitch * 100)));
  tts.setTtsSpeed(static_cast<int>(std::lround(rate * 100)));
  tts.setTtsVolume(static_cast<int>(std::lround(volume * 100)));
  tts.setTtsVoiceId(static_cast<int>(voiceId));
}

QCoro::Task<> TTSUtils::speak(QString text, bool withReplaceSpecialText) {
  if (text.isEmpty()) co_return;
  // A text from outside can be millions of characters long; no engine speaks that.
  text = StringEx::shownText(text);
  // Symbols are replaced after the cut, so formatText never has to work through a huge text.
  if (withReplaceSpecialText) text = TtsStringUtils::formatText(text);
  auto speaking = whenCalled([text](std::function<void()> done) {
    TextToSpeech::instance().speak(text, std::move(done));
  });
  co_await speaking;
}

void TTSUtils::dispose() { TextToSpeech::instance().stop(); }

}  // namespace tallora
