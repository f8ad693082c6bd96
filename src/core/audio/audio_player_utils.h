#pragma once

// The client's one voice announcer: recorded voice clips or speech, by the voice settings.
// The building blocks (clip queue, single prompt, chime, silent warm-up clip, local sound
// file, closing phrase), the announcements of bills and recharges, of the session's notices,
// the staff calls and the voice prompts.
//
// Callers start announcements without waiting for them:
//   runDetached(AudioPlayerUtils::getInstance().reportConsume(58.5, customer), "bill announcement");
// A phrase whose recorded clip is missing is never silence: the announcement is spoken
// instead, and the log names the clip.

#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"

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

  // --- building blocks
  // One of the program's sound files ("audio/notification.wav"); completes once playback
  // has started or could not start. Plays whatever the announcement switch says.
  QCoro::Task<> playPath(QString path, double volume = 1.0);
  // A sound file of the local disk; true once playback has started, false when it could not
  // start (a missing or unreadable file, a format without its decoder, no audio device).
  QCoro::Task<bool> playVoice(QString filePath, double volume = 1.0);
  // The chime.
  QCoro::Task<> playRemind();
  // The silent clip: readies the sound output before the first words after sign-in.
  QCoro::Task<> playEmpty();
  // One spoken prompt: the phrase's clip in the chosen voice at the clip volume, or speech
  // (not waited for). Nothing while announcements are off.
  QCoro::Task<> playSingle(QString phrase);
  // The clip queue: with a recorded voice the chime and one clip per phrase, one after the
  // other, followed (with `withEnd`) by the closing phrase once the last clip has played;
  // with speech the chime and the phrases joined by "，" (and the closing text when the
  // closing type is 1, whatever `withEnd` says). Completes once playback has started.
  // Nothing while announcements are off.
  QCoro::Task<> playFiles(QStringList phrases, double volume, bool withEnd = true);
  // The closing phrase by the closing type: 0 nothing, 1 the closing text spoken, 2 and 3
  // the male and female closing clip, 4 the chosen sound file (an existing local file only).
  QCoro::Task<> playEnd();

  // --- bills and recharges
  // What a settled bill comes to: the amount (or the once-card items deducted, or the points
  // of a points exchange), then for a member the balance, validity, points and debt. Returns
  // the sentence, without greeting and closing, while announcements are off (and plays
  // nothing); otherwise nothing. A once-card bill and a points exchange are always spoken.
  QCoro::Task<std::optional<QString>> reportConsume(double amount, std::optional<CustomerEntity> customer = std::nullopt,
                                                    std::optional<QString> onceConsume = std::nullopt,
                                                    bool pointExchange = false);
  // What a recharge came to: the amount paid (a renewal of a time or equity card says so),
  // the gift, the balance or once-card counts, validity, points and debt; `onceInfos`, the
  // services granted, are spoken. Nothing while announcements are off.
  QCoro::Task<> reportCharge(double money, double bonus, CustomerEntity customer,
                             std::optional<QString> onceInfos = std::nullopt);

  // --- the session's notices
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

  // --- staff calls
  // Calls the line's employee to start ("请8号到A01开始足疗"), chime and speech repeated
  // ORDER_CALL_REPEAT_COUNT times, 4 s apart; only with ORDER_CALL_ASSIGN_UP unless
  // `force`, and whatever the announcement switch says. The caller's line is not changed.
  QCoro::Task<> ask(WorkOrderDetailEntity line, bool force = false);
  // The finish calls of the lines the server names (store option ORDER_CALL_ASSIGN_OFF);
  // starts and returns.
  void offClockAsk();
  // The finish call of one employee number, repeated ORDER_CALL_REPEAT_COUNT times.
  QCoro::Task<> offAskWithDetail(QString number);

  // --- voice prompts (playSingle)
  QCoro::Task<> reportInputCardNumber();         // "请输入会员卡号"
  QCoro::Task<> reportInputCardNumberOrPhone();  // "请输入会员卡号或者电话号码"
  QCoro::Task<> reportInputCustomerPassword();   // "请输入会员密码"
  QCoro::Task<> reportInputPassword();           // "请输入密码"
  QCoro::Task<> reportInputOldPassword();        // "请输入原密码"
  QCoro::Task<> reportInputNewPassword();        // "请输入新密码"
  QCoro::Task<> reportConfirmNewPassword();      // "请确认新密码"
  QCoro::Task<> reportInputBossPassword();       // "请输入老板帐号密码"

  // Shutdown: stops waiting for the end of the current clip sequence; the player ends with
  // the process.
  void release();

  bool voiceOpen = true;
  qint64 voiceType = 2;  // 0 speech, 1 recorded male voice, 2 recorded female voice
  bool reportBalance = true;
  bool reportPoints = true;
  bool reportValidity = true;
  qint64 closingType = 1;  // 0 none, 1 closing text, 2 male clip, 3 female clip, 4 closingFile
  QString closingText = QStringLiteral("请您带好随身物品，欢迎您的下次光临。");
  QString closingFile;
  double clipVolume = 1.0;
  bool initialized = false;
  // The wait for the end of the current clip sequence (an AudioPlayer listener); 0 none.
  quint64 playSubscription = 0;

  // The clip of a recorded phrase in the current voice ("audio/女声/您有.wav").
  QString clipPath(const QString& phrase) const;

 private:
  AudioPlayerUtils() = default;
  // Announcements that an employee hears even with announcements off.
  bool speaksForRole() const;
  QCoro::Task<> speak(QString text);
  // The phrases as one clip sequence; false, with nothing played and the missing clip
  // logged, when a phrase has no clip.
  QCoro::Task<bool> playClips(QStringList phrases, double volume, bool withEnd);
  // The clip of one phrase at the clip volume; the phrase spoken when it has none.
  QCoro::Task<> playPhrase(QString path, QString phrase);
  void followToTheEnd(quint64 playback, int lastClip);
  QCoro::Task<> reportCount(QString head, qint64 count, QString tail);
  QCoro::Task<> repeatCall(QString call);
};

}  // namespace tallora
