#pragma once

// The client's one entry point for synthesised speech.

#include <QString>

#include <qcoro/qcorotask.h>

namespace tallora {

class TTSUtils {
 public:
  static TTSUtils& instance();
  // The session's shutdown stops the speech (start-up).
  static void installHooks();

  // Reloads the spoken names of symbols, reads the voice preferences and hands them to the
  // installed speech channel (pitch, speed, volume, voice, in this order).
  void init();
  // Speaks `text`; completes when the channel is done with it. An empty text is not spoken.
  // With `withReplaceSpecialText` symbols are spoken by their names (TtsStringUtils).
  QCoro::Task<> speak(QString text, bool withReplaceSpecialText = false);
  // Stops what is being spoken (shutdown).
  void dispose();

  double volume = 1.0;
  double pitch = 1.0;
  double rate = 1.0;
  qint64 voiceId = 0;

 private:
  TTSUtils() = default;
};

}  // namespace tallora
