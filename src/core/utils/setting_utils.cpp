#include "core/utils/setting_utils.h"

#include <QPointer>

#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/utils/clock.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/sp_util_helper.h"
#include "core/utils/when_called.h"
#include "core/utils/wx_mini_program_utils.h"
#include "platform/prefs/preference_store.h"

namespace tallora {

namespace {

const QString kAppTitle = QStringLiteral("Tallora通用版");
// Kept in the reminders' texts around the words that must not be changed.
const QString kZwnj = QString(QChar(0x200C));

QString zw(const QString& words) { return kZwnj + words + kZwnj; }

qint64 currentStoreId() { return GlobalInfo::store && GlobalInfo::store->id ? *GlobalInfo::store->id : 0; }

}  // namespace

QCoro::Task<> SettingUtils::attentAlert(QObject* context) {
  Q_UNUSED(context);
  const bool enabled = GlobalInfo::store && GlobalInfo::store->attendanceEnabled.value_or(false);
  if (!enabled) {
    auto asking = hooks::showConfirmDialog(
        kAppTitle,
        QStringLiteral("考勤管理主要应用于以下场景：\n"
                       "1，店面里有微信公众号，会员会通过微信公众号预约服务时间，即可通过考勤管理精准计算出店里的员工在那些时间段上班，防止会员随时预约无效的服务时间；\n"
                       "2，店面有上下班打卡制度，可使用考勤管理来记录和统计迟到早退，请假，加班，全勤情况，并可在员工工资中直接体现出奖惩金额。\n"
                       "是否启用考勤管理功能？"));
    const bool yes = co_await asking;
    if (!yes) co_return;
    NetworkCall<Json> call;
    call.params = Json{{"data", "启用考勤"}, {"enable", 1}};
    call.showError = false;
    auto posting = DioUtils::instance().requestNetwork<Json>(QStringLiteral("api/attendance/enable.do"), std::move(call));
    const std::optional<NetError> failed = co_await posting;
    if (failed) co_return;
    if (GlobalInfo::store) GlobalInfo::store->attendanceEnabled = true;
  }
  hooks::push(QString::fromLatin1(kAttendanceRoute));
}

QCoro::Task<> SettingUtils::logoff(QObject* context) {
  Q_UNUSED(context);
  auto asking = hooks::showConfirmDialog(QStringLiteral("温馨提示"), QStringLiteral("确定要退出当前账户吗？"));
  const bool yes = co_await asking;
  if (yes) GlobalInfo::logoff();
}

QCoro::Task<> SettingUtils::queue2Turn(QObject* context) {
  Q_UNUSED(context);
  auto names = std::make_shared<QString>();
  NetworkCall<EmployeeItemEntity> next;
  next.onSuccessList = [names](const std::optional<QList<EmployeeItemEntity>>& items) {
    for (const EmployeeItemEntity& e : items.value_or(QList<EmployeeItemEntity>{}))
      *names += e.getItem() + QStringLiteral("，");
    names->chop(1);
  };
  auto asking = DioUtils::instance().requestNetwork<EmployeeItemEntity>(QStringLiteral("api/queue2/nextturn.do"),
                                                                        std::move(next));
  co_await asking;
  if (names->isEmpty()) co_return;
  auto confirming = hooks::showConfirmDialog(kAppTitle, QStringLiteral("确定要将今日排钟起始状态设置为：") + *names +
                                                            QStringLiteral("吗？"));
  const bool yes = co_await confirming;
  if (!yes) co_return;
  NetworkCall<Json> turn;
  turn.onSuccess = [](const std::optional<Json>&) { hooks::toastShow(QStringLiteral("设置成功！")); };
  auto setting = DioUtils::instance().requestNetwork<Json>(QStringLiteral("api/queue2/turn.do"), std::move(turn));
  co_await setting;
}

QCoro::Task<> SettingUtils::settleDayAlert(QObject* context) {
  Q_UNUSED(context);
  PreferenceStore& prefs = PreferenceStore::instance();
  const qint64 storeId = currentStoreId();
  const qint64 month = DateTimeExUtils::toMonth(0, true);
  const QList<qint64> range = DateTimeExUtils::monthCriteriaWithStamp(0, true);
  if (range.isEmpty()) co_return;
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(range.first());  // milliseconds here
  const QDateTime day29 = start.addSecs(29 * 24 * 3600);
  const QDateTime day30 = start.addSecs(30 * 24 * 3600);
  const QDateTime now = Clock::now();
  const qint64 today = DateTimeExUtils::toDayWithDateTime(now);
  const QString d29 = QString::number(day29.date().day());
  const QString d30 = QString::number(day30.date().day());

  if (today == DateTimeExUtils::toDayWithDateTime(start) &&
      prefs.getInt(PrefKeys::tipsStartDayMonth(storeId), 0) != month) {
    const int dom = now.date().day();
    const QString text = QStringLiteral("尊敬的客户，今日（") + QString::number(dom) + QStringLiteral("号）起至") +
                         (day29.date().day() < dom ? QStringLiteral("下一个月") : QString()) + d29 +
                         QStringLiteral("号期间，您可修改") + zw(QStringLiteral("上月数据")) +
                         QStringLiteral("。请注意：") + d30 +
                         QStringLiteral("号03:00 后将无法修改上月及之前的数据；本月数据") +
                         zw(QStringLiteral("不可修改至上月或更早日期")) +
                         QStringLiteral("。请及时核对并调整数据，逾期将无法操作。");
    auto telling = hooks::showForcedTipDialog(text);
    co_await telling;
    PreferenceStore::instance().putInt(PrefKeys::tipsStartDayMonth(storeId), month);
  } else if (today == DateTimeExUtils::toDayWithDateTime(day29) &&
             prefs.getInt(PrefKeys::tipsLastDayMonth(storeId), 0) != month) {
    const QString text = QStringLiteral("尊敬的客户，今天是修改") + zw(QStringLiteral("上月数据")) +
                         QStringLiteral("的") + zw(QStringLiteral("最后一天")) + QStringLiteral("（") + d29 +
                         QStringLiteral("号），截止时间为") + kZwnj + QStringLiteral("（") + d30 +
                         QStringLiteral("号2:59") + kZwnj +
                         QStringLiteral("）。请注意：03:00起，系统将关闭上月及历史数据修改权限；本月数据") +
                         zw(QStringLiteral("禁止修改至上月或之前日期")) +
                         QStringLiteral("。为避免影响后续流程，请务必在今日完成核对！");
    auto telling = hooks::showForcedTipDialog(text);
    co_await telling;
    PreferenceStore::instance().putInt(PrefKeys::tipsLastDayMonth(storeId), month);
  }
}

bool SettingUtils::handleRoute(const QString& route, QObject* context) {
  if (route == QLatin1String(kQueue2TurnRoute)) {
    runDetached(queue2Turn(context), "first turn");
  } else if (route == QLatin1String(kLogOffRoute)) {
    runDetached(logoff(context), "logoff");
  } else if (route == QLatin1String(kAttendanceRoute)) {
    runDetached(attentAlert(context), "attendance");
  } else if (route == QLatin1String(kPravelRoute)) {
    WxMiniProgramUtils::launchTlqPravel();
  } else {
    return false;
  }
  return true;
}

}  // namespace tallora
