/*
 * Runs the settings actions and reminders that need a question, a request or a stored option
 * before they go on. Each is a coroutine that awaits its dialog or request and stops at the first
 * refusal. handleRoute starts some of them detached from a route. The two expiry checks share the
 * helpers in the second anonymous namespace and answer whether the caller may carry on with the
 * expired card. Session state is read from GlobalInfo, and the monthly reminders remember their
 * showing in preferences kept per store.
 */
#include "core/utils/setting_utils.h"

#include <QPointer>
#include <any>

#include "core/endpoints/attendance_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/utils/clock.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/when_called.h"
#include "core/utils/wx_mini_program_utils.h"

namespace tallora {

namespace {

const QString kAppTitle = QStringLiteral("Tallora通用版");
// Kept in the reminders' texts around the words that must not be changed.
const QString kZwnj = QString(QChar(0x200C));

QString zw(const QString& words) { return kZwnj + words + kZwnj; }

// Without a store or a store id the preferences are kept under id 0.
qint64 storeIdOrZero() { return GlobalInfo::store && GlobalInfo::store->id ? *GlobalInfo::store->id : 0; }

}  // namespace

// Opens the attendance page at once when the store has attendance enabled; otherwise it asks
// first, enables it on the server and then opens the page. A refusal or a failed request ends it
// with no page opened, and the request's own error display is turned off.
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
    auto posting = DioUtils::instance().requestNetwork<Json>(endpoints::kAttendanceEnable.url(), std::move(call));
    const std::optional<NetError> failed = co_await posting;
    if (failed) co_return;
    // The store is tested again because the session may have changed during the awaits. Setting
    // the flag locally spares the next call the question.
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

// Works in two requests: the first fetches the employees who would be next, so that the question
// can name them, and the second sets the turn after a yes. The list is shared with the callback,
// which fills it while this coroutine waits.
QCoro::Task<> SettingUtils::queue2Turn(QObject* context) {
  Q_UNUSED(context);
  auto names = std::make_shared<QString>();
  NetworkCall<EmployeeItemEntity> next;
  next.onSuccessList = [names](const std::optional<QList<EmployeeItemEntity>>& items) {
    for (const EmployeeItemEntity& e : items.value_or(QList<EmployeeItemEntity>{}))
      *names += e.getItem() + QStringLiteral("，");
    // Drops the separator after the last name: "A，B，" becomes "A，B". On an empty string chop does
    // nothing.
    names->chop(1);
  };
  auto asking = DioUtils::instance().requestNetwork<EmployeeItemEntity>(endpoints::kQueue2Nextturn.url(),
                                                                        std::move(next));
  co_await asking;
  // No names means there is nothing to confirm, whether the list was empty or the callback never
  // filled it.
  if (names->isEmpty()) co_return;
  auto confirming = hooks::showConfirmDialog(kAppTitle, QStringLiteral("确定要将今日排钟起始状态设置为：") + *names +
                                                            QStringLiteral("吗？"));
  const bool yes = co_await confirming;
  if (!yes) co_return;
  NetworkCall<Json> turn;
  turn.onSuccess = [](const std::optional<Json>&) { hooks::toastShow(QStringLiteral("设置成功！")); };
  auto setting = DioUtils::instance().requestNetwork<Json>(endpoints::kQueue2Turn.url(), std::move(turn));
  co_await setting;
}

// Shows at most one of two reminders about editing last month's data: one on the first day of the
// current month range, one 29 days later. Each has its own preference holding the month it was
// last shown in, so it appears once a month per store, and on other days nothing happens.
QCoro::Task<> SettingUtils::settleDayAlert(QObject* context) {
  Q_UNUSED(context);
  const qint64 storeId = storeIdOrZero();
  auto startShown = Prefs::tipsStartDayMonth.at(storeId);
  auto lastShown = Prefs::tipsLastDayMonth.at(storeId);
  const qint64 month = DateTimeExUtils::toMonth(0, true);
  const QList<qint64> range = DateTimeExUtils::monthCriteriaWithStamp(0, true);
  // first() must not be called on an empty list.
  if (range.isEmpty()) co_return;
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(range.first());  // milliseconds here
  // Both days are counted from the start of the range, not taken as calendar dates: a range
  // starting on 5 March gives 3 April here and 4 April for day30.
  const QDateTime day29 = start.addSecs(29 * 24 * 3600);
  const QDateTime day30 = start.addSecs(30 * 24 * 3600);
  const QDateTime now = Clock::now();
  const qint64 today = DateTimeExUtils::toDayWithDateTime(now);
  const QString d29 = QString::number(day29.date().day());
  const QString d30 = QString::number(day30.date().day());

  // The reminder that is due, and the preference that remembers it was shown this month.
  std::optional<decltype(startShown)> shown;
  QString text;
  if (today == DateTimeExUtils::toDayWithDateTime(start) &&
      SpUtil::get(startShown) != month) {
    const int dom = now.date().day();
    shown = startShown;
    // A smaller day number than today's means the period runs into the next month. Starting on 5
    // March it ends on 3 April, and 3 < 5 adds the words for next month; starting on 1 March it
    // ends on the 30th and nothing is added.
    text = QStringLiteral("尊敬的客户，今日（") + QString::number(dom) + QStringLiteral("号）起至") +
                         (day29.date().day() < dom ? QStringLiteral("下一个月") : QString()) + d29 +
                         QStringLiteral("号期间，您可修改") + zw(QStringLiteral("上月数据")) +
                         QStringLiteral("。请注意：") + d30 +
                         QStringLiteral("号03:00 后将无法修改上月及之前的数据；本月数据") +
                         zw(QStringLiteral("不可修改至上月或更早日期")) +
                         QStringLiteral("。请及时核对并调整数据，逾期将无法操作。");
  } else if (today == DateTimeExUtils::toDayWithDateTime(day29) &&
             SpUtil::get(lastShown) != month) {
    shown = lastShown;
    text = QStringLiteral("尊敬的客户，今天是修改") + zw(QStringLiteral("上月数据")) +
                         QStringLiteral("的") + zw(QStringLiteral("最后一天")) + QStringLiteral("（") + d29 +
                         QStringLiteral("号），截止时间为") + kZwnj + QStringLiteral("（") + d30 +
                         QStringLiteral("号2:59") + kZwnj +
                         QStringLiteral("）。请注意：03:00起，系统将关闭上月及历史数据修改权限；本月数据") +
                         zw(QStringLiteral("禁止修改至上月或之前日期")) +
                         QStringLiteral("。为避免影响后续流程，请务必在今日完成核对！");
  }
  if (!shown) co_return;
  auto telling = hooks::showForcedTipDialog(text);
  co_await telling;
  // Saved only after the dialog has closed, so a reminder cut off by the program ending is shown
  // again.
  SpUtil::set(*shown, month);
}

QCoro::Task<> SettingUtils::showSmsCountDialog() {
  // Returning here or at the missing finance record leaves remindShown untouched, so the reminder
  // does not count as done.
  if (!hooks::hasOverlay()) co_return;
  const qint64 threshold = StoreOptionUtils::getOptionByKey(ZELKIOption::NOTIFY_REMIND_SMS).toLongLong();
  if (!GlobalInfo::finance) co_return;
  const qint64 left = GlobalInfo::finance->sms.value_or(0);
  // With a threshold of 100, counts from 1 to 100 bring the tip and 101 does not.
  if (left > 0 && left <= threshold) {
    auto telling = hooks::showForcedTipDialog(QStringLiteral("短信条数不足，剩余") + QString::number(left) +
                                              QStringLiteral("条，请尽快购买"));
    co_await telling;
  }
  // Set even when no tip was due: the flag records that the check was made, not that a dialog
  // appeared.
  GlobalInfo::remindShown = true;
}

namespace {

// A member without a grade, or a grade without a card type, counts as a normal card and so falls
// under the VIP options below.
CardType cardKind(const CustomerEntity& member) {
  return member.grade && member.grade->cardType ? *member.grade->cardType : CardType::NORMAL;
}

// Text that is not a number reads as 0. The expiry checks take 0 as no restriction, except for
// consumption on a time card, where any value but 1 refuses.
qint64 option(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toLongLong(); }

// Opens the page that extends or changes the card, with the member as its argument; the
// member record it returns goes to `onChanged`.
void openCardPage(const QString& route, const CustomerEntity& member,
                  const std::function<void(const CustomerEntity&)>& onChanged) {
  hooks::pushResult(route, std::any(member), [onChanged](const std::any& result) {
    // The pointer form of any_cast gives null instead of throwing when the page returns nothing or
    // another type, so closing the page without a change calls nobody.
    if (const CustomerEntity* changed = std::any_cast<CustomerEntity>(&result); changed && onChanged)
      onChanged(*changed);
  });
}

// Policies 1 (refuse with a tip) and 2 (ask) of an expired card, for "消费" or "充值"; none
// for the other policies.
QCoro::Task<std::optional<bool>> refuseOrAsk(qint64 policy, QString action) {
  if (policy == 1) {
    auto telling = hooks::showTipDialog(QStringLiteral("会员卡已过期，不允许") + action);
    co_await telling;
    co_return false;
  }
  if (policy == 2) {
    auto asking = hooks::showConfirmDialog(QString(), QStringLiteral("会员卡已过期，是否允许") + action);
    const bool yes = co_await asking;
    co_return yes;
  }
  // An empty optional means undecided, which the callers must keep apart from a decided false.
  co_return std::nullopt;
}

}  // namespace

// Returns true when the consumption may go on. The card kind's option becomes one policy number: 1
// refuses, 2 asks, 3 offers an extension, 4 offers a change of card, and anything else lets the
// member through. Policies 3 and 4 return false even after a yes: the card page has only been
// opened, and the changed member arrives later through onChanged.
QCoro::Task<bool> SettingUtils::showMemberCardExpireDialog(QObject* context, CustomerEntity member,
                                                           std::function<void(const CustomerEntity&)> onChanged) {
  // The page can be destroyed while a dialog is open. The guarded pointer then turns null and no
  // card page is opened for it.
  const QPointer<QObject> page(context);
  if (!member.judgeExpired()) co_return true;
  const CardType kind = cardKind(member);
  qint64 policy = 0;
  if (kind == CardType::TIME_CARD) {
    // A time card knows two outcomes only: option 1 offers the extension, any other value refuses.
    policy = option(ZELKIOption::TIME_CARD_EXPIRED_CONSUME) == 1 ? 3 : 1;
  } else if (kind == CardType::ONCE_CARD) {
    const qint64 v = option(ZELKIOption::ONCE_CARD_EXPIRED_CONSUME);
    // Values outside 0 to 3 fall back to refusal, so a once card never reaches the change-of-card
    // question.
    policy = v >= 0 && v <= 3 ? v : 1;
  } else if (kind == CardType::EQUITY_CARD) {
    policy = option(ZELKIOption::EQUITY_CARD_EXPIRED_CONSUME);
  } else {
    policy = option(ZELKIOption::VIP_EXPIRED_METHOD_CONSUME);
  }
  if (policy <= 0 || policy >= 5) co_return true;
  auto simple = refuseOrAsk(policy, QStringLiteral("消费"));
  // Tests whether a decision exists, not what it is: a refusal holds false and must return here
  // too, while policies 3 and 4 go on below.
  if (const std::optional<bool> decided = co_await simple) co_return *decided;
  const bool equity = kind == CardType::EQUITY_CARD;
  if (policy == 3) {
    auto asking = hooks::showConfirmDialog(QString(), equity ? QStringLiteral("当前会员已过期，是否立即续费，不续费不允许消费？")
                                                             : QStringLiteral("会员卡已过期，是否延期，不延期不允许消费？"));
    const bool yes = co_await asking;
    if (!yes) co_return false;
    // The right is checked after the yes, so an operator without it still sees the question and
    // then learns why nothing opens.
    if (!GlobalInfo::hasAuth(AllAuth::dcv)) {
      hooks::toastShow(QStringLiteral("您无权限延期会员卡"));
    } else if (page) {
      openCardPage(equity ? QStringLiteral("/ChargeActivityAdd?action=0&customerId=") +
                                QString::number(member.id.value_or(0)) + QStringLiteral("&tag=1&layer=1")
                          : QStringLiteral("/CustomerInfo?action=11&type=1"),
                   member, onChanged);
    }
    co_return false;
  }
  auto asking = hooks::showConfirmDialog(
      QString(), QStringLiteral("会员卡已过期，若不更换会员卡将不允许继续使用该会员卡进行结账，是否更换会员卡"));
  const bool yes = co_await asking;
  if (!yes) co_return false;
  if (!GlobalInfo::hasAuth(AllAuth::mcg)) hooks::toastShow(QStringLiteral("您无权限修改卡类型"));
  else if (page) openCardPage(QStringLiteral("/CustomerInfo?action=9&type=1"), member, onChanged);
  co_return false;
}

// The recharge counterpart, with an option of its own for each card kind. Values are used as
// stored: 1 refuses, 2 asks, 3 offers an extension, and 0 or less or 4 and above let the recharge
// through. A yes to the extension still returns false, since the recharge cannot go on until the
// card page has handed back the changed member.
QCoro::Task<bool> SettingUtils::showMemberCardExpireRechargeDialog(
    QObject* context, CustomerEntity member, std::function<void(const CustomerEntity&)> onChanged) {
  const QPointer<QObject> page(context);
  if (!member.judgeExpired()) co_return true;
  const CardType kind = cardKind(member);
  const qint64 policy = option(kind == CardType::EQUITY_CARD ? ZELKIOption::EQUITY_CARD_EXPIRED_CHARGE
                               : kind == CardType::TIME_CARD ? ZELKIOption::TIME_CARD_EXPIRED_CHARGE
                               : kind == CardType::ONCE_CARD ? ZELKIOption::ONCE_CARD_EXPIRED_CHARGE
                                                             : ZELKIOption::VIP_EXPIRED_METHOD_CHARGE);
  if (policy <= 0 || policy >= 4) co_return true;
  auto simple = refuseOrAsk(policy, QStringLiteral("充值"));
  if (const std::optional<bool> decided = co_await simple) co_return *decided;
  auto asking = hooks::showConfirmDialog(QString(), QStringLiteral("会员卡已过期，是否延期，不延期不允许充值？"));
  const bool yes = co_await asking;
  if (yes && page) openCardPage(QStringLiteral("/CustomerInfo?action=11&type=1"), member, onChanged);
  co_return false;
}

// Returns true when the route is one of the actions here, and false when the caller has to deal
// with it. The coroutines run detached, so true means started, not finished, and a no in a dialog
// does not change the answer.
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
