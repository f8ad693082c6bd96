#pragma once

// The prompts and short actions that several menus and pages open. `context` is the page
// that asks; dialogs show over the top page, and a step that needs the page still open
// checks it.

#include <QObject>
#include <functional>

#include <qcoro/qcorotask.h>

namespace tallora {

struct CustomerEntity;

class SettingUtils {
 public:
  SettingUtils() = delete;

  // The routes that the menus hand to these operations instead of navigating.
  static inline const char* const kQueue2TurnRoute = "/queue2Turn";
  static inline const char* const kLogOffRoute = "LogOff";
  static inline const char* const kAttendanceRoute = "/AttendanceManage";
  static inline const char* const kPravelRoute = "__tlq_pravel_miniprogram__";

  // Opens the attendance management, first offering to switch attendance on.
  static QCoro::Task<> attentAlert(QObject* context);
  // Asks, then logs off.
  static QCoro::Task<> logoff(QObject* context);
  // Sets the day's first turn of the turn queue.
  static QCoro::Task<> queue2Turn(QObject* context);
  // The reminder of a low remaining cloud SMS count; sets GlobalInfo::remindShown.
  static QCoro::Task<> showSmsCountDialog();
  // The reminders on the first and the last day on which last settlement month's data may
  // still be changed, each once per settlement month and store.
  static QCoro::Task<> settleDayAlert(QObject* context);
  // Whether checkout may go on with this member whose card may have expired; `onChanged`
  // gets the member record that a page opened from here returns.
  static QCoro::Task<bool> showMemberCardExpireDialog(QObject* context, CustomerEntity member,
                                                      std::function<void(const CustomerEntity&)> onChanged);
  // Whether the member's card may be recharged.
  static QCoro::Task<bool> showMemberCardExpireRechargeDialog(QObject* context, CustomerEntity member,
                                                              std::function<void(const CustomerEntity&)> onChanged);
  // Runs the operation a menu route stands for; false for any other route.
  static bool handleRoute(const QString& route, QObject* context);
};

}  // namespace tallora
