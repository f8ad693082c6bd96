#include "core/audio/audio_player_utils.h"

#include "core/entity/zelto/work_order_entity.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/net/dio_utils.h"
#include "core/global/ui_hooks.h"
#include "core/tts/tts_utils.h"
#include "core/utils/chinese_number.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/sp_util.h"
#include "core/utils/when_called.h"
#include "platform/audio/audio_player.h"

namespace tallora {

namespace {

const QString kChime = QStringLiteral("audio/tinkle.wav");

}  // namespace

AudioPlayerUtils& AudioPlayerUtils::getInstance() {
  static AudioPlayerUtils a;
  return a;
}

void AudioPlayerUtils::installHooks() {
  sessionHooks().releaseAudio = [] { AudioPlayerUtils::getInstance().release(); };
}

void AudioPlayerUtils::init() {
  if (initialized) return;
  initReportType();
  initialized = true;
}

void AudioPlayerUtils::initReportType() {
  voiceOpen = SpUtil::get(Prefs::voiceOpen);
  voiceType = SpUtil::get(Prefs::voiceType);
  closingType = SpUtil::get(Prefs::voiceClosingType);
  closingText = SpUtil::get(Prefs::voiceClosingText);
  if (voiceType == 1 || voiceType == 2) clipVolume = SpUtil::get(Prefs::voiceRealVolume) / 100.0;
}

QString AudioPlayerUtils::clipPath(const QString& phrase) const {
  const QString dir = voiceType == 2 ? QStringLiteral("女声") : QStringLiteral("男声");
  return QStringLiteral("audio/") + dir + QLatin1Char('/') + phrase + QStringLiteral(".wav");
}

QCoro::Task<> AudioPlayerUtils::playPath(QString path, double volume) {
  auto playing = whenCalled([path, volume](std::function<void()> done) {
    AudioPlayer::instance().playAsset(path, volume, [done = std::move(done)](bool) { done(); });
  });
  co_await playing;
}

QCoro::Task<> AudioPlayerUtils::playVoice(QString filePath, double volume) {
  auto playing = whenCalled([filePath, volume](std::function<void()> done) {
    AudioPlayer::instance().playFile(filePath, volume, [done = std::move(done)](bool) { done(); });
  });
  co_await playing;
}

QCoro::Task<> AudioPlayerUtils::playRemind() {
  auto playing = playPath(kChime, 1.0);
  co_await playing;
}

QCoro::Task<> AudioPlayerUtils::playFiles(QStringList phrases, double volume) {
  if (!voiceOpen) co_return;
  if (voiceType != 0) {
    QStringList clips{kChime};
    for (const QString& ph : phrases) clips << clipPath(ph);
    auto playing = whenCalled([clips, volume](std::function<void()> done) {
      AudioPlayer::instance().playSequence(clips, volume, [done = std::move(done)](bool) { done(); });
    });
    co_await playing;
    co_return;
  }
  auto chime = playRemind();
  co_await chime;
  if (closingType == 1) phrases << closingText;
  auto speaking = speak(phrases.join(QStringLiteral("，")));
  co_await speaking;
}

bool AudioPlayerUtils::speaksForRole() const {
  return voiceOpen || GlobalInfo::role == RoleEnum::EMPLOYEE;
}

QCoro::Task<> AudioPlayerUtils::speak(QString text) {
  auto speaking = TTSUtils::instance().speak(text);
  co_await speaking;
}

QCoro::Task<> AudioPlayerUtils::reportCount(QString head, qint64 count, QString tail) {
  if (!voiceOpen) co_return;
  QStringList phrases{head};
  const QString digits = convertToChineseNumber(static_cast<double>(count)).remove(QStringLiteral("元"));
  for (const QChar c : digits) phrases << QString(c);
  phrases << tail;
  auto playing = playFiles(phrases, clipVolume);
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

std::optional<qint64> intMember(const Json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  const auto it = j.find(key);
  return it == j.end() ? std::nullopt : convert<qint64>(*it, key);
}

QCoro::Task<> offClockCalls() {
  RequestArgs args;
  auto asking = DioUtils::instance().request<Json>(Method::post, QStringLiteral("api/order/queryautoworkactions.do"),
                                                   std::move(args));
  const NetResult<BaseEntity<Json>> r = co_await asking;
  if (!r.ok() || !r.value().isSuccess()) co_return;
  QStringList numbers;
  for (const Json& item : r.value().items.value_or(QList<Json>{})) {
    const std::optional<qint64> detailId = intMember(item, "detailId");
    const std::optional<qint64> orderId = intMember(item, "orderId");
    if (!detailId || !orderId) continue;
    for (const WorkOrderEntity& o : GlobalInfo::orders) {
      if (o.id != orderId) continue;
      for (const WorkOrderDetailEntity& l : o.orderDetail.value_or(QList<WorkOrderDetailEntity>{}))
        if (l.id == detailId) numbers << (l.employee ? l.employee->sn.value_or(QString()) : QString());
      break;
    }
  }
  for (const QString& n : numbers) {
    auto calling = AudioPlayerUtils::getInstance().offAskWithDetail(n);
    co_await calling;
  }
}

}  // namespace

void AudioPlayerUtils::offClockAsk() {
  if (StoreOptionUtils::getOptionByKey(ZELKIOption::ORDER_CALL_ASSIGN_OFF).toLongLong() == 0) return;
  runDetached(offClockCalls(), "clock-off calls");
}

QCoro::Task<> AudioPlayerUtils::offAskWithDetail(QString number) {
  const qint64 times = StoreOptionUtils::getOptionByKey(ZELKIOption::ORDER_CALL_REPEAT_COUNT).toLongLong();
  for (qint64 i = 0; i < times; ++i) {
    auto chime = playPath(kChime, 1.0);
    co_await chime;
    auto calling = speak(number + QStringLiteral("号已下钟"));
    co_await calling;
    auto pause = delay(4000);
    co_await pause;
  }
}

void AudioPlayerUtils::release() {}

}  // namespace tallora
