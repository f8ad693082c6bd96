#pragma once

// The client's one voice announcer: recorded voice clips or speech, by the voice settings.
// Here the building blocks and the announcements of the session's notices.

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace tallora {

class AudioPlayerUtils {
 public:
  static AudioPlayerUtils& getInstance();
  // The session's shutdown releases the announcer (start-up).
  static void installHooks();

  // Once per process: reads the preferences; the sound goes to the installed player.
  void init();
  // Reloads the voice preferences; the voice settings page calls it after saving.
  void initReportType();

  // One of the program's sound files ("audio/notification.wav"); completes once playback
  // has started or could not start.
  QCoro::Task<> playPath(QString path, double volume = 1.0);
  // A sound file of the local disk.
  QCoro::Task<> playVoice(QString filePath, double volume = 1.0);
  // The chime.
  QCoro::Task<> playRemind();
  // The clip queue: with a recorded voice the chime and one clip per phrase, one after the
  // other; with speech the chime and the phrases joined by "，" (and the closing text when
  // the closing type is 1). Nothing while announcements are off.
  QCoro::Task<> playFiles(QStringList phrases, double volume);

  // "您有", the count, "条微信预约还未处理" as clips.
  QCoro::Task<> reportReservationDeal(qint64 count);
  // "您有", the count, "条预约提醒" as clips.
  QCoro::Task<> reportReservationRemind(qint64 count);
  // The new reservation of a technician, spoken; also with announcements off for an employee.
  QCoro::Task<> reportReservationAsk(qint64 vdate, QString services, qint64 persons);
  QCoro::Task<> reportReservationCancel();
  QCoro::Task<> reportWorkOrderAsk(QString place, QString service, QString assign);
  QCoro::Task<> reportWorkOrderRemind(QString sn, qint64 minutes, QString item);
  QCoro::Task<> reportWorkOrderFinish(QString sn, QString item);

  // The finish calls of the lines the server names (store option ORDER_CALL_ASSIGN_OFF);
  // starts and returns.
  void offClockAsk();
  // The finish call of one employee number, repeated ORDER_CALL_REPEAT_COUNT times.
  QCoro::Task<> offAskWithDetail(QString number);

  // Shutdown; the player ends with the process.
  void release();

  bool voiceOpen = true;
  qint64 voiceType = 2;    // 0 speech, 1 recorded male voice, 2 recorded female voice
  qint64 closingType = 1;  // 1: the closing text follows spoken phrases
  QString closingText = QStringLiteral("请您带好随身物品，欢迎您的下次光临。");
  double clipVolume = 1.0;
  bool initialized = false;

  // The clip of a recorded phrase in the current voice ("audio/女声/您有.wav").
  QString clipPath(const QString& phrase) const;

 private:
  AudioPlayerUtils() = default;
  // Announcements that an employee hears even with announcements off.
  bool speaksForRole() const;
  QCoro::Task<> speak(QString text);
  QCoro::Task<> reportCount(QString head, qint64 count, QString tail);
};

}  // namespace tallora
