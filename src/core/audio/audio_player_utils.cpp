/*
 * Turns shop events into announcements, either as a sequence of recorded clips or as a sentence
 * for text-to-speech. Settings cached by initReportType choose between them: voiceType 0 speaks,
 * other values try clips first and fall back to speech when a clip is missing. The consumption and
 * recharge reports therefore build a clip list and a sentence side by side. After a clip sequence,
 * followToTheEnd waits for the last clip and queues playEnd for the closing phrase, with
 * playSubscription holding that one wait. Staff calls go through repeatCall and follow the store's
 * options. The settings must be loaded before the reports can respect them.
 */
#include "core/audio/audio_player_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cmath>
#include <memory>

#include "core/endpoints/work_order_endpoints.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/enums/enum_traits.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/tts/tts_utils.h"
#include "core/utils/chinese_number.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/voice_prefs.h"
#include "core/utils/when_called.h"
#include "platform/audio/audio_player.h"

namespace tallora {

Q_LOGGING_CATEGORY(lcVoice, "tallora.core.voice")
// Every announcement's sentence, so that a shop can check what was said (or would have been,
// without a sound device): QT_LOGGING_RULES="tallora.voice.spoken.debug=true".
Q_LOGGING_CATEGORY(lcSpoken, "tallora.voice.spoken")

namespace {

const QString kChime = QStringLiteral("audio/tinkle.wav");
const QString kEmpty = QStringLiteral("audio/empty.mp3");
const QString kGreeting = QStringLiteral("尊敬的客户您好");
const QString kClosingPhrase = QStringLiteral("欢迎您的下次光临");
// The silence after each round of a repeated call, so that rounds and successive calls don't run
// together.
constexpr qint64 kCallPauseMs = 4000;

void logSpoken(const QString& sentence) {
  if (!sentence.isEmpty()) qCDebug(lcSpoken).noquote() << sentence;
}

// Every character its own phrase: each is one recorded clip.
void appendEach(QStringList& phrases, const QString& text) {
  for (const QChar c : text) phrases << QString(c);
}

// For example, 女声 and 元 give "audio/女声/元.wav"; the phrase is itself the file name, so a changed
// wording needs a recording of that name.
QString clipOf(const QString& dir, const QString& phrase) {
  return QStringLiteral("audio/") + dir + QLatin1Char('/') + phrase + QStringLiteral(".wav");
}

// The validity date as read out: "2025年03月01日".
QString dateText(qint64 ms) { return intEx::toTime(ms, QStringLiteral("yyyy年MM月dd日")); }

// Points read as an amount with "分" for "元": 1234 → "1千2百3十4分"; negative ones as 0分.
QString pointsText(qint64 points) {
  // The conversion ends in 元 for whole amounts, and replacing it allows the same digit and unit
  // clips to serve for points.
  return convertToChineseNumber(static_cast<double>(points)).replace(QStringLiteral("元"), QStringLiteral("分"));
}

// A closing file is played only when it is a file of this computer, never a URL or one of
// the program's resources: the path is the user's setting.
bool isLocalFile(const QString& path) {
  // A leading colon marks a Qt resource and "://" a URL. Both are refused before the file system
  // is asked.
  if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.contains(QStringLiteral("://"))) return false;
  return QDir::isAbsolutePath(path) && QFileInfo(path).isFile();
}

}  // namespace

// Created at first use and kept until the program ends, which is why the callbacks below may hold
// `this`.
AudioPlayerUtils& AudioPlayerUtils::getInstance() {
  static AudioPlayerUtils a;
  return a;
}

void AudioPlayerUtils::installHooks() {
  // Lets the session code free the audio through a hook, without calling this class by name.
  sessionHooks().releaseAudio = [] { AudioPlayerUtils::getInstance().release(); };
}

// Loads the settings only once; after a change of the preferences initReportType has to be called
// directly, as a second init() returns at once.
void AudioPlayerUtils::init() {
  if (initialized) return;
  initReportType();
  initialized = true;
}

void AudioPlayerUtils::initReportType() {
  voiceOpen = SpUtil::get(Prefs::voiceOpen);
  voiceType = SpUtil::get(Prefs::voiceType);
  reportBalance = SpUtil::get(Prefs::voiceReportBalance);
  reportPoints = SpUtil::get(Prefs::voiceReportPoints);
  reportValidity = SpUtil::get(Prefs::voiceReportValidity);
  closingType = SpUtil::get(Prefs::voiceClosingType);
  closingText = SpUtil::get(Prefs::voiceClosingText);
  closingFile = SpUtil::get(Prefs::voiceClosingFile);
  // With speech the clip volume keeps what it was.
  if (voiceType == 1 || voiceType == 2) clipVolume = SpUtil::get(Prefs::voiceRealVolume) / 100.0;
}

QString AudioPlayerUtils::clipPath(const QString& phrase) const {
  // Only type 2 selects the female recordings; every other value leads to the male ones, so
  // callers check for type 0 (speech) first.
  return clipOf(voiceType == 2 ? QStringLiteral("女声") : QStringLiteral("男声"), phrase);
}

// Wraps the player's callback in an awaitable. The player's result is dropped, so a sound that
// fails does not stop the announcement that follows it.
QCoro::Task<> AudioPlayerUtils::playPath(QString path, double volume) {
  auto playing = whenCalled([path, volume](std::function<void()> done) {
    AudioPlayer::instance().playAsset(path, volume, [done = std::move(done)](bool) { done(); });
  });
  co_await playing;
}

QCoro::Task<bool> AudioPlayerUtils::playVoice(QString filePath, double volume) {
  // Shared between the callback, which sets it, and the coroutine, which reads it after the wait;
  // shared ownership keeps it valid for whichever of them finishes last.
  auto started = std::make_shared<bool>(false);
  auto playing = whenCalled([filePath, volume, started](std::function<void()> done) {
    AudioPlayer::instance().playFile(filePath, volume, [done = std::move(done), started](bool ok) {
      *started = ok;
      done();
    });
  });
  co_await playing;
  co_return *started;
}

QCoro::Task<> AudioPlayerUtils::playRemind() {
  auto playing = playPath(kChime, 1.0);
  co_await playing;
}

QCoro::Task<> AudioPlayerUtils::playEmpty() {
  auto playing = playPath(kEmpty, 1.0);
  co_await playing;
}

// Plays one clip, or speaks the phrase when the recording is missing. The clip is awaited but the
// speech is detached, so in the second case the task ends before the phrase has been heard.
QCoro::Task<> AudioPlayerUtils::playPhrase(QString path, QString phrase) {
  if (!AudioPlayer::instance().hasAsset(path)) {
    qCWarning(lcVoice).noquote() << "no recorded clip" << path << "- spoken instead";
    runDetached(TTSUtils::instance().speak(phrase), "spoken phrase");
    co_return;
  }
  auto playing = playPath(path, clipVolume);
  co_await playing;
}

// Used for input prompts: nothing happens with the voice off. In speech mode the prompt is
// detached, so the caller can open its input at once.
QCoro::Task<> AudioPlayerUtils::playSingle(QString phrase) {
  if (!voiceOpen) co_return;
  logSpoken(phrase);
  if (voiceType != 0) {
    auto playing = playPhrase(clipPath(phrase), phrase);
    co_await playing;
    co_return;
  }
  runDetached(TTSUtils::instance().speak(phrase), "voice prompt");
}

// Plays the chime and the phrases as one sequence. All clips are checked before the first sound,
// so a missing one gives false with nothing played, and the caller can speak the entire sentence
// instead of breaking off in the middle.
QCoro::Task<bool> AudioPlayerUtils::playClips(QStringList phrases, double volume, bool withEnd) {
  QStringList clips{kChime};
  for (const QString& ph : phrases) clips << clipPath(ph);
  for (const QString& c : clips) {
    if (AudioPlayer::instance().hasAsset(c)) continue;
    qCWarning(lcVoice).noquote() << "no recorded clip" << c << "- the announcement is spoken instead";
    co_return false;
  }
  // Read directly after the sequence is started, so that it names this playback and not a later
  // one; followToTheEnd compares events against it.
  auto playback = std::make_shared<quint64>(0);
  auto playing = whenCalled([clips, volume, playback](std::function<void()> done) {
    AudioPlayer::instance().playSequence(clips, volume, [done = std::move(done)](bool) { done(); });
    *playback = AudioPlayer::currentPlayback();
  });
  co_await playing;
  // Only the latest sequence is followed by the closing phrase.
  if (playSubscription != 0) AudioPlayer::unlisten(std::exchange(playSubscription, 0));
  // The chime is clip 0, so three phrases make four clips, and the last has index 3.
  if (withEnd) followToTheEnd(*playback, static_cast<int>(clips.size()) - 1);
  co_return true;
}

// Waits for the end of one clip of one playback. If another sequence replaces it, the events carry
// a different playback number and are ignored here, and playClips removes the old listener before
// it adds a new one.
void AudioPlayerUtils::followToTheEnd(quint64 playback, int lastClip) {
  playSubscription = AudioPlayer::listen([this, playback, lastClip](const AudioPlayer::Event& e) {
    if (e.playback != playback || !e.completed || e.clipIndex != lastClip) return;
    // Once: the wait ends with the first end of the sequence; the closing phrase follows as
    // an event of its own.
    if (playSubscription != 0) AudioPlayer::unlisten(std::exchange(playSubscription, 0));
    // Queued, so that the closing phrase starts from the event loop and not inside the player's
    // notification, from which the listener has just been removed.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { runDetached(playEnd(), "closing phrase"); }, Qt::QueuedConnection);
  });
}

// Tries the clips first; type 0 or a missing recording leads on to the chime and speech below.
// Only the clips leave the closing phrase to followToTheEnd.
QCoro::Task<> AudioPlayerUtils::playFiles(QStringList phrases, double volume, bool withEnd) {
  if (!voiceOpen) co_return;
  if (voiceType != 0) {
    auto playing = playClips(phrases, volume, withEnd);
    if (co_await playing) {
      logSpoken(phrases.join(QString()));
      co_return;
    }
  }
  auto chime = playRemind();
  co_await chime;
  // In speech the closing text becomes part of the same sentence, so no listener is needed for it.
  if (closingType == 1) phrases << closingText;
  auto speaking = speak(phrases.join(QStringLiteral("，")));
  co_await speaking;
}

QCoro::Task<> AudioPlayerUtils::playEnd() {
  // Checked again because this runs from a queued event: the voice may have been switched off
  // while the sequence was playing.
  if (!voiceOpen) co_return;
  if (closingType == 0) co_return;
  // Closing types: 0 is none, 1 speaks the user's text, 4 plays the user's file, 3 plays the
  // female recording, and other values play the male one.
  if (closingType == 1) {
    auto speaking = speak(closingText);
    co_await speaking;
    co_return;
  }
  if (closingType == 4) {
    if (isLocalFile(closingFile)) {
      // A file that is gone or not local is skipped with a debug line, which leaves out the path;
      // no other closing replaces it.
      auto playing = playVoice(closingFile, clipVolume);
      co_await playing;
    }
    else if (!closingFile.isEmpty()) qCDebug(lcVoice) << "closing sound file is no file of this computer";
    co_return;
  }
  // The closing voice has its own setting and is independent of voiceType, hence clipOf with an
  // explicit folder and not clipPath.
  const QString dir = closingType == 3 ? QStringLiteral("女声") : QStringLiteral("男声");
  logSpoken(kClosingPhrase);
  auto playing = playPhrase(clipOf(dir, kClosingPhrase), kClosingPhrase);
  co_await playing;
}

bool AudioPlayerUtils::speaksForRole() const {
  // Employees get the announcements that use this check even with the voice switched off, as these
  // tell them about their own work.
  return voiceOpen || GlobalInfo::role == RoleEnum::EMPLOYEE;
}

// Logs and speaks without looking at voiceOpen, so callers decide that themselves. The text is
// taken by value: the coroutine keeps its own copy when the caller's temporary is gone.
QCoro::Task<> AudioPlayerUtils::speak(QString text) {
  logSpoken(text);
  auto speaking = TTSUtils::instance().speak(text);
  co_await speaking;
}

// Announces a consumption. With the voice off it makes no sound and returns the sentence (without
// the greeting); after an announcement it returns nullopt. The customer's figures are appended to
// clips and text in the same order.
QCoro::Task<std::optional<QString>> AudioPlayerUtils::reportConsume(double amount, std::optional<CustomerEntity> customer,
                                                                    std::optional<QString> onceConsume,
                                                                    bool pointExchange) {
  QStringList clips{kGreeting, QStringLiteral("您本次消费")};
  QString text = QStringLiteral("您本次消费");
  // The description of a once-card bill takes precedence over a points exchange, and that over the
  // plain amount; just one of the three is said.
  if (onceConsume) {
    appendEach(clips, *onceConsume);
    text += *onceConsume;
  } else if (pointExchange) {
    clips << QStringLiteral("积分兑换");
    // The points spent travel in the record's money, rounded up to whole points.
    const double spent = customer ? std::ceil(customer->money.value_or(Money()).toYuan()) : 0;
    text += QString::number(static_cast<qint64>(spent)) + QStringLiteral("积分");
  } else {
    appendEach(clips, convertToChineseNumber(amount));
    text += doubleEx::toMoney(amount);
  }
  if (customer) {
    const CustomerEntity& c = *customer;
    // Stays empty for a customer without a grade. An empty optional equals no card type, so such a
    // customer falls into the money balance branch below, not the once-card one.
    const std::optional<CardType> card = c.grade ? c.grade->cardType : std::nullopt;
    const bool spelt = !onceConsume;  // a once-card bill is spoken, its clips never played
    if (reportBalance && card == CardType::ONCE_CARD) {
      const QString left = c.getOnceCardInfoDescription();
      text += QStringLiteral("，核销后剩余") + left;
      clips << QStringLiteral("核销后剩余");
      appendEach(clips, left);
    }
    if (reportBalance && card != CardType::ONCE_CARD && card != CardType::POINTS) {
      text += QStringLiteral("，会员卡内余额") + doubleEx::toMoney(c.getTotalMoney());
      clips << QStringLiteral("会员卡内余额");
      appendEach(clips, convertToChineseNumber(c.getTotalMoney().toYuan()));
    }
    if (reportValidity && c.vdate.value_or(0) != 0) {
      const QString date = dateText(*c.vdate);
      text += QStringLiteral("，会员有效期到") + date;
      if (spelt) {
        clips << QStringLiteral("会员有效期到");
        appendEach(clips, date);
      }
    }
    // Zero and absent points are left out altogether. This tests the raw value, so a negative
    // number is still announced, as 0分.
    if (reportPoints && c.points.value_or(0) != 0) {
      const QString points = pointsText(*c.points);
      text += QStringLiteral("，会员积分") + points;
      if (spelt) {
        clips << QStringLiteral("会员积分");
        appendEach(clips, points);
      }
    }
    // Debt has no setting to silence it: it is said whenever it is above zero.
    if (const double debt = c.getTotalOwMoney().toYuan(); debt > 0) {
      const QString owed = convertToChineseNumber(debt);
      text += QStringLiteral("，共计欠款") + owed;
      if (spelt) {
        clips << QStringLiteral("共计欠款");
        appendEach(clips, owed);
      }
    }
  }
  // Comes only after the sentence is complete, because a silent program still returns it to the
  // caller.
  if (!voiceOpen) co_return text;
  // Only plain amounts are played from clips. Once-card bills and points exchanges go to speech,
  // as does an amount when playClips reports a missing recording.
  if (!onceConsume && !pointExchange && voiceType != 0) {
    auto playing = playClips(clips, clipVolume, true);
    if (co_await playing) {
      logSpoken(kGreeting + QStringLiteral("，") + text);
      co_return std::nullopt;
    }
  }
  auto chime = playRemind();
  co_await chime;
  // Speech has no sequence to wait for, so the closing text is attached to the sentence here;
  // playEnd is not involved.
  if (closingType > 0) text += QStringLiteral("，") + closingText;
  auto speaking = speak(kGreeting + QStringLiteral("，") + text);
  co_await speaking;
  co_return std::nullopt;
}

// Announces a recharge, or a renewal for time and equity cards. It follows the pattern of
// reportConsume, but with the voice off it returns at once and hands nothing back.
QCoro::Task<> AudioPlayerUtils::reportCharge(double money, double bonus, CustomerEntity customer,
                                             std::optional<QString> onceInfos) {
  if (!voiceOpen) co_return;
  const std::optional<CardType> card = customer.grade ? customer.grade->cardType : std::nullopt;
  // A renewal buys time or rights instead of money on the card, so the balance parts below are
  // left out for it.
  const bool renewal = card == CardType::TIME_CARD || card == CardType::EQUITY_CARD;
  QStringList clips{kGreeting, QStringLiteral("您本次成功充值")};
  QString text;
  if (renewal) {
    text = kGreeting + QStringLiteral("，您本次续费消费") + doubleEx::toMoney(money);
  } else if (!onceInfos) {
    text = kGreeting + QStringLiteral("，您本次成功充值") + doubleEx::toMoney(money);
    appendEach(clips, convertToChineseNumber(money));
  } else {
    text = kGreeting + QStringLiteral("，您本次成功充值") + doubleEx::toMoney(money) + QStringLiteral("，赠送服务") +
           *onceInfos;
  }
  // The sentence's separators: ASCII commas without granted services, full-width with them.
  const QString sep = onceInfos ? QStringLiteral("，") : QStringLiteral(",");
  // Granted services are free text without recordings, so with them the announcement is spoken and
  // most clips need not be gathered.
  const bool spelt = !onceInfos;
  if (bonus > 0) {
    text += QStringLiteral(",赠送金额") + doubleEx::toMoney(bonus);
    clips << QStringLiteral("赠送金额");
    appendEach(clips, convertToChineseNumber(bonus));
  }
  if (!renewal && reportBalance && card != CardType::ONCE_CARD) {
    text += QStringLiteral(",会员卡内余额") + doubleEx::toMoney(customer.getTotalMoney());
    clips << QStringLiteral("会员卡内余额");
    appendEach(clips, convertToChineseNumber(customer.getTotalMoney().toYuan()));
  }
  // A once-card holds uses and not money, so the remaining uses are read in place of the balance.
  if (!renewal && reportBalance && card == CardType::ONCE_CARD)
    text += QStringLiteral("，会员卡内剩余") + customer.getOnceCardInfoDescription();
  if (reportValidity && customer.vdate.value_or(0) != 0) {
    const QString date = dateText(*customer.vdate);
    text += sep + QStringLiteral("会员有效期到") + date;
    if (spelt) {
      clips << QStringLiteral("会员有效期到");
      appendEach(clips, date);
    }
  }
  if (reportPoints && customer.points.value_or(0) != 0) {
    const QString points = pointsText(*customer.points);
    text += sep + QStringLiteral("会员积分") + points;
    if (spelt) {
      clips << QStringLiteral("会员积分");
      appendEach(clips, points);
    }
  }
  if (const double debt = customer.getTotalOwMoney().toYuan(); debt > 0) {
    const QString owed = convertToChineseNumber(debt);
    text += sep + QStringLiteral("共计欠款") + owed;
    if (spelt) {
      clips << QStringLiteral("共计欠款");
      appendEach(clips, owed);
    }
  }
  // Granted services rule out clips. A recharge without them tries the clips and reaches the
  // speech below only when one is missing.
  if (!onceInfos && voiceType != 0) {
    auto playing = playClips(clips, clipVolume, true);
    if (co_await playing) {
      logSpoken(text);
      co_return;
    }
  }
  auto chime = playRemind();
  co_await chime;
  if (closingType > 0) text += QStringLiteral("，") + closingText;
  auto speaking = speak(text);
  co_await speaking;
}

QCoro::Task<> AudioPlayerUtils::reportCount(QString head, qint64 count, QString tail) {
  if (!voiceOpen) co_return;
  QStringList phrases{head};
  // The count is read like an amount without its 元: 1234 becomes "1千2百3十4", seven one-character
  // phrases between head and tail, so ten clips with the chime.
  const QString digits = convertToChineseNumber(static_cast<double>(count)).remove(QStringLiteral("元"));
  for (const QChar c : digits) phrases << QString(c);
  phrases << tail;
  // Without the closing phrase: these are reminders to the shop, not a farewell to a customer.
  auto playing = playFiles(phrases, clipVolume, false);
  co_await playing;
}

QCoro::Task<> AudioPlayerUtils::reportReservationDeal(qint64 count) {
  auto r = reportCount(QStringLiteral("您有"), count, QStringLiteral("条微信预约还未处理"));
  co_await r;
}

QCoro::Task<> AudioPlayerUtils::reportReservationRemind(qint64 count) {
  auto r = reportCount(QStringLiteral("您有"), count, QStringLiteral("条预约提醒"));
  co_await r;
}

QCoro::Task<> AudioPlayerUtils::reportReservationAsk(qint64 vdate, QString services, qint64 persons) {
  // Uses the role check instead of voiceOpen, so an employee hears a new booking although the
  // voice is switched off.
  if (!speaksForRole()) co_return;
  auto s = speak(QStringLiteral("您有一个新预约，") + intEx::getSmartTime(vdate) + QStringLiteral("，到店") +
                 QString::number(persons) + QStringLiteral("人，服务项目：") + services);
  co_await s;
}

QCoro::Task<> AudioPlayerUtils::reportReservationCancel() {
  if (!voiceOpen) co_return;
  auto s = speak(QStringLiteral("您有一条微信预约被用户取消"));
  co_await s;
}

QCoro::Task<> AudioPlayerUtils::reportWorkOrderAsk(QString place, QString service, QString assign) {
  if (!speaksForRole()) co_return;
  // An order without a place says 房间 in its stead, which keeps the sentence complete: "请到房间开始…".
  auto s = speak(QStringLiteral("您有一个新工单，请到") + (place.isEmpty() ? QStringLiteral("房间") : place) +
                 QStringLiteral("开始") + assign + service);
  co_await s;
}

QCoro::Task<> AudioPlayerUtils::reportWorkOrderRemind(QString sn, qint64 minutes, QString item) {
  if (!speaksForRole()) co_return;
  auto s = speak(sn + QStringLiteral("号的") + item + QStringLiteral("还剩") + QString::number(minutes) +
                 QStringLiteral("分钟"));
  co_await s;
}

QCoro::Task<> AudioPlayerUtils::reportWorkOrderFinish(QString sn, QString item) {
  if (!speaksForRole()) co_return;
  auto s = speak(sn + QStringLiteral("号的") + item + QStringLiteral("已完成"));
  co_await s;
}

namespace {

// Gives nothing for a value that is no object or lacks the key, so that the caller can skip an
// incomplete item instead of failing.
std::optional<qint64> intMember(const Json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  const auto it = j.find(key);
  return it == j.end() ? std::nullopt : convert<qint64>(*it, key);
}

// Asks the server which order lines have been clocked off and calls out their employees. A failed
// request ends quietly, without a message or a call.
QCoro::Task<> offClockCalls() {
  RequestArgs args;
  auto asking = DioUtils::instance().request<Json>(Method::post, endpoints::kOrderQueryautoworkactions.url(),
                                                   std::move(args));
  const NetResult<BaseEntity<Json>> r = co_await asking;
  if (!r.ok() || !r.value().isSuccess()) co_return;
  // All numbers are collected before the first call. The calls wait for seconds each, and the
  // shared order list could change during that time, which would invalidate a loop still running
  // over it.
  QStringList numbers;
  for (const Json& item : r.value().items.value_or(QList<Json>{})) {
    const std::optional<qint64> detailId = intMember(item, "detailId");
    const std::optional<qint64> orderId = intMember(item, "orderId");
    if (!detailId || !orderId) continue;
    for (const WorkOrderEntity& o : GlobalInfo::orders) {
      if (o.id != orderId) continue;
      for (const WorkOrderDetailEntity& l : o.orderDetail.value_or(QList<WorkOrderDetailEntity>{}))
        if (l.id == detailId) numbers << (l.employee ? l.employee->sn.value_or(QString()) : QString());
      // The order has been found, so the remaining ones need not be searched.
      break;
    }
  }
  for (const QString& n : numbers) {
    auto calling = AudioPlayerUtils::getInstance().offAskWithDetail(n);
    // Awaited one after another, so that two employees are not called at the same time.
    co_await calling;
  }
}

}  // namespace

void AudioPlayerUtils::offClockAsk() {
  // With the store option at 0 the server is not even asked.
  if (StoreOptionUtils::getOptionByKey(ZELKIOption::ORDER_CALL_ASSIGN_OFF).toLongLong() == 0) return;
  runDetached(offClockCalls(), "clock-off calls");
}

QCoro::Task<> AudioPlayerUtils::offAskWithDetail(QString number) {
  auto calling = repeatCall(number + QStringLiteral("号已下钟"));
  co_await calling;
}

// Chimes, speaks and pauses as often as the store option says; at 0 the call is silent. The pause
// follows the last round too, which separates it from the next employee's call. voiceOpen is not
// consulted here.
QCoro::Task<> AudioPlayerUtils::repeatCall(QString call) {
  const qint64 times = StoreOptionUtils::getOptionByKey(ZELKIOption::ORDER_CALL_REPEAT_COUNT).toLongLong();
  for (qint64 i = 0; i < times; ++i) {
    auto chime = playPath(kChime, 1.0);
    co_await chime;
    auto calling = speak(call);
    co_await calling;
    auto pause = delay(kCallPauseMs);
    co_await pause;
  }
}

// Calls an employee to start work on an order line. `force` bypasses only the option that enables
// such calls; the options for the wording still apply. The line is a copy, so the defaults filled
// in below don't reach the caller's order.
QCoro::Task<> AudioPlayerUtils::ask(WorkOrderDetailEntity line, bool force) {
  const auto option = [](ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o); };
  if (!force && !option(ZELKIOption::ORDER_CALL_ASSIGN_UP).toBool()) co_return;
  if (!line.bed) line.bed = WorkBedEntity{};
  if (!line.room) line.room = RoomEntity{};
  // The room is said only if the store both uses rooms and wants them in calls; the bed follows
  // the same rule.
  const bool roomSaid = option(ZELKIOption::ORDER_CALL_ROOM).toLongLong() == 1 && option(ZELKIOption::ENABLE_ROOM).toBool();
  const bool bedSaid = option(ZELKIOption::ORDER_CALL_BED).toLongLong() == 1 && option(ZELKIOption::ENABLE_BED).toBool();
  const QString room = roomSaid ? line.room->getItem() : QString();
  const QString bed = bedSaid ? line.bed->item.value_or(QString()) : QString();
  QString place;
  // No bed gives the room alone, a bed within a room gives both, and a bed without a room gives no
  // place: room "A" and bed "1" become "A1".
  if (line.bed->id.value_or(0) < 1) place = line.room->id.value_or(0) >= 1 ? room : QString();
  else if (line.room->id.value_or(0) >= 1) place = room + bed;

  // The general wording for starting work, replaced by the service's name when the store wants
  // that; the assignment type, if wanted, goes in front of either.
  QString task = QStringLiteral("上钟");
  if (option(ZELKIOption::ORDER_CALL_SERVICE).toLongLong() == 1)
    task = line.service ? line.service->name.value_or(QString()) : QString();
  if (option(ZELKIOption::ORDER_CALL_ASSIGN_TYPE).toLongLong() == 1 && line.assignType)
    task.prepend(enumTitle(*line.assignType));

  // The employee by number; by name only when the employee has no number at all.
  QString label;
  if (line.employee) {
    // A number that is present but empty gives no label, and the name is not used in its place.
    if (line.employee->sn) label = line.employee->sn->isEmpty() ? QString() : *line.employee->sn + QStringLiteral("号");
    else label = line.employee->name.value_or(QString());
  }
  // With number 8, place A1 and the default task this gives "请8号到A1开始上钟"; without a place the 到
  // part is dropped.
  QString call = QStringLiteral("请") + label;
  if (!place.isEmpty()) call += QStringLiteral("到") + place;
  call += QStringLiteral("开始") + task;
  auto calling = repeatCall(call);
  co_await calling;
}

// The prompts below are plain functions that pass on playSingle's task. Each text is also the name
// of its recording, so a changed wording is spoken until a matching clip exists.
QCoro::Task<> AudioPlayerUtils::reportInputCardNumber() { return playSingle(QStringLiteral("请输入会员卡号")); }
QCoro::Task<> AudioPlayerUtils::reportInputCardNumberOrPhone() { return playSingle(QStringLiteral("请输入会员卡号或者电话号码")); }
QCoro::Task<> AudioPlayerUtils::reportInputCustomerPassword() { return playSingle(QStringLiteral("请输入会员密码")); }
QCoro::Task<> AudioPlayerUtils::reportInputPassword() { return playSingle(QStringLiteral("请输入密码")); }
QCoro::Task<> AudioPlayerUtils::reportInputOldPassword() { return playSingle(QStringLiteral("请输入原密码")); }
QCoro::Task<> AudioPlayerUtils::reportInputNewPassword() { return playSingle(QStringLiteral("请输入新密码")); }
QCoro::Task<> AudioPlayerUtils::reportConfirmNewPassword() { return playSingle(QStringLiteral("请确认新密码")); }
QCoro::Task<> AudioPlayerUtils::reportInputBossPassword() { return playSingle(QStringLiteral("请输入老板帐号密码")); }

void AudioPlayerUtils::release() {
  // Drops the pending closing phrase; a clip that is already playing is not stopped here. The id
  // is zeroed in the same step, so a second call does nothing.
  if (playSubscription != 0) AudioPlayer::unlisten(std::exchange(playSubscription, 0));
}

}  // namespace tallora
