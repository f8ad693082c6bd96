#pragma once

// "查询菜单", the shared choice of a search period, and the small option pickers of the
// search, log and settings pages. Every menu is a list selection dialog, modal and not
// closed by a click beside it; Escape and its close icon leave it without a callback. Each
// menu closes through its own handle before the callback runs, so callers never go back
// for it. Nothing here sends a request or keeps state.
//
// A period comes back as a label and a value, by the result kind:
//   0  the criteria text over the time field ("" for "全部");
//   1  the stamps [start, end] in milliseconds (none for "全部");
//   2  like 1, but a month choice gives [yyyyMM].
// Without the right to see every record (AllAuth::s_current_three_day; employees are not
// asked) only the last three days can be chosen, and the month menus open nothing.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>

#include "core/entity/object_item.h"

class QWidget;

namespace tallora {

struct CustomerEntity;

// The options of DateSearchDialog::showSearchDialog.
struct DateSearchOptions {
  int callbackType = 0;
  QString field = QStringLiteral("cdate");
  std::function<void(const ObjectItemEntity& row)> otherCallback{};  // a row of no known code
  bool showAll = false;
  bool withSday = false;
};

class DateSearchDialog {
 public:
  DateSearchDialog() = delete;

  // Choice codes of the date menus.
  enum Code { kAll = -1, kToday = 1, kYesterday = 2, kBeforeYesterday = 3, kInputDate = 4,
              kThisMonth = 5, kLastMonth = 6, kMonthBefore = 7, kInputMonth = 8, kRange = 9 };

  using DateValue = std::variant<QString, QList<qint64>>;
  using DateCallback = std::function<void(const QString& label, const DateValue& value)>;
  using RowCallback = std::function<void(const ObjectItemEntity& row)>;
  using TextCodeCallback = std::function<void(const QString& text, qint64 code)>;
  using RemarkValue = std::variant<qint64, QString>;

  using SearchOptions = DateSearchOptions;

  // ---- the date menus ----
  static void showSearchDialog(QWidget* context, DateCallback callback, SearchOptions options = {});
  // "全部" (unless withoutAll), "本月", "上月", "前月", "选择月份".
  static void showMonthSearchDialog(QWidget* context, DateCallback callback, int callbackType,
                                    bool withSday = false, bool withoutAll = false);
  // "上月", "前月", "选择月份", always with kind 2.
  static void showOnlyMonth(QWidget* context, DateCallback callback, bool withSday);
  static void showDateWithAction(QWidget* context, DateCallback callback, const QList<ObjectItemEntity>& rows,
                                 int callbackType, bool withSday, const QString& field = QStringLiteral("cdate"),
                                 RowCallback otherCallback = {});
  // Turns one chosen row into the label and value; `done` runs before the callback (the
  // menu closes there). The entry dialogs of codes 4, 8 and 9 open first.
  static void searchWithCallback(QWidget* context, const ObjectItemEntity& row, DateCallback callback,
                                 int callbackType, const QString& field, RowCallback otherCallback,
                                 bool withSday, std::function<void()> done = {});
  // The menu row of a code ("全部", "今天" …).
  static ObjectItemEntity dateRow(Code code);
  // The result of a code that needs no entry; nothing for 4, 8, 9 and unknown codes.
  static std::optional<std::pair<QString, DateValue>> resultOf(int code, int callbackType, const QString& field,
                                                               bool withSday);
  // The result of an entered date (code 4), month (code 8) or range (code 9).
  static std::pair<QString, DateValue> dateResult(const QDateTime& date, int callbackType, const QString& field);
  static std::pair<QString, DateValue> monthResult(const QDateTime& date, int callbackType, const QString& field,
                                                   bool withSday);
  static std::pair<QString, DateValue> rangeResult(const QDateTime& start, const QDateTime& end, int callbackType,
                                                   const QString& field);
  // Whether the user may choose beyond the last three days.
  static bool canSeeAll();

  // ---- the option pickers ----
  static void showRooms(QWidget* context, RowCallback callback);
  static void showSearchMode(QWidget* context, RowCallback callback);
  static void showCasesType(QWidget* context, RowCallback callback);
  static void showSearchWay(QWidget* context, RowCallback callback);
  static void showAttendanceType(QWidget* context, RowCallback callback);
  // With `topRow` first "不指定" (isRefer) or "全部", payload 0.
  static void showEmployees(QWidget* context, RowCallback callback, bool topRow, bool isRefer = false,
                            bool search = false);
  // The criteria "({alias}.type = code)", the row text and the code.
  static void showBalanceTypeDialog(QWidget* context,
                                    std::function<void(const QString& criteria, const QString& text, qint64 code)> callback);
  static void showRanks(QWidget* context, RowCallback callback);
  // The text and 0 (any), -1 (with a remark), or "备注包含字符：" + keyword and the keyword.
  static void showRemarkDialog(QWidget* context, std::function<void(const QString& text, const RemarkValue& value)> callback);
  static void showQueueMembers(QWidget* context, const QList<ObjectItemEntity>& rows, RowCallback callback);
  static void showEditAttendanceType(QWidget* context, const QList<ObjectItemEntity>& rows, RowCallback callback);
  // The kinds of the cashier and customer logs; the row's id is the kind code.
  static void showCashType(QWidget* context, RowCallback callback, bool hideShouldPay = false);
  static QList<ObjectItemEntity> cashTypeRows(bool hideShouldPay);
  static void showCashierDialog(QWidget* context, RowCallback callback);
  static void showCashierTypeDialog(QWidget* context, TextCodeCallback callback);
  static void jumpShop(QWidget* context, RowCallback callback);
  static void jumpConsumeRecord(QWidget* context, RowCallback callback);
  static void showManageTypeDialog(QWidget* context, TextCodeCallback callback);
  static void showWorkQueueTypeDialog(QWidget* context, TextCodeCallback callback);
  static void showWorkOrderManageTypeDialog(QWidget* context, TextCodeCallback callback);
  static void showActionTypeDialog(QWidget* context, TextCodeCallback callback);
  static void showBalances(QWidget* context, RowCallback callback);
  static void showOtherSetting(QWidget* context, RowCallback callback);
  static void showEmpQueueSetting(QWidget* context, RowCallback callback);
  static void attendanceChoose(QWidget* context, RowCallback callback);
  static void showStores(QWidget* context, RowCallback callback);
  static void showDeductMode(QWidget* context, RowCallback callback);
  // The files of a whole export: "会员及服务相关数据" first, then one row per stem given (the
  // stores' files in the session's order); a row's id is its place in that list.
  static void showAllExportFiles(QWidget* context, const QStringList& storeStems, RowCallback callback);
  // The store's goods in stock; the payload is the stock record. Nothing opens without any.
  static void showGoodStats(QWidget* context, RowCallback callback);
  static void showCaseSettingDialog(QWidget* context, TextCodeCallback callback);
  static void showRatioWayDialog(QWidget* context, TextCodeCallback callback);
  static void showDeductSolutionDialog(QWidget* context, TextCodeCallback callback);
  static void showRatioOnRealPayExDialog(QWidget* context, TextCodeCallback callback);
  static void showLadderTypeDialog(QWidget* context, TextCodeCallback callback);
  static void showRatioOrRealMoneyExDialog(QWidget* context, TextCodeCallback callback);
  static void showStoreServices(QWidget* context, RowCallback callback);
  static void chooseSexual(QWidget* context, RowCallback callback);
  static void leaveType(QWidget* context, RowCallback callback);
  static void showPosition(QWidget* context, RowCallback callback);
  static void showQueueEmps(QWidget* context, RowCallback callback, const QList<ObjectItemEntity>& rows);
  static void showShifts(QWidget* context, RowCallback callback);

  // ---- the action menus ----
  // 0 "向会员<name>发送短信", 1 "批量发送短信".
  static void sendSms(QWidget* context, RowCallback onSelect, const CustomerEntity& customer);
  // With employees allowed to clock on and off themselves: "上钟"/"下钟" (1), "加钟" (3), then
  // "增加服务" (0), "修改服务" (2); otherwise only the last two.
  static void showServiceAction(QWidget* context, RowCallback onSelect, bool notStarted);
  static void chooseColor(QWidget* context, RowCallback onSelect);
};

}  // namespace tallora
