#pragma once

// The shared selection dialogs and the pickers built on them. Every entry point opens its
// dialog (modal, not closed by a click beside it) and returns at once; the choice comes
// back through the callback. Escape and the close icon close a dialog without a callback.
// No entry point sends a request.
//
// Rows are ObjectItemEntity: `item` the text, `description` a second line, `entity` the
// payload handed back (a list of rows there makes the row an expandable group).
//
// Besides the pickers: the store switch, the print question and the hidden commands of
// the quick search.

#include <QList>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/enums/addminus_more_type.h"
#include "core/enums/card_type.h"
#include "core/enums/gender.h"
#include "core/enums/role.h"
#include "core/enums/zelto.h"

class QWidget;

namespace tallora {

class ElasticDialogRoute;
class ListCheckBoxSelectDialog;
struct ListSelectDialogKey;

// The payload of a row as T; none when the row has none or holds another kind of value.
// Numbers convert among themselves (a row read from JSON holds a Json value).
template <class T>
std::optional<T> payloadAs(const std::any& entity) {
  if (!entity.has_value()) return std::nullopt;
  if (const T* v = std::any_cast<T>(&entity)) return *v;
  if constexpr (std::is_arithmetic_v<T>) {
    if (const auto* v = std::any_cast<qint64>(&entity)) return static_cast<T>(*v);
    if (const auto* v = std::any_cast<int>(&entity)) return static_cast<T>(*v);
    if (const auto* v = std::any_cast<double>(&entity)) return static_cast<T>(*v);
    if (const auto* v = std::any_cast<Json>(&entity)) {
      if constexpr (std::is_same_v<T, bool>) {
        if (v->is_boolean()) return v->get<bool>();
      } else if (v->is_number()) {
        return static_cast<T>(v->get<double>());
      }
    }
  }
  return std::nullopt;
}

struct ListSelectOptions {
  bool search = true;
  bool needBack = true;
  QList<QWidget*> moreItems{};  // taken over
  int focusIndex = 0;
};

struct ListSelectWithItemOptions {
  bool search = false;
  bool needBack = true;
  std::function<void()> confirmPressed{};
  std::shared_ptr<ListSelectDialogKey> key{};
};

struct PaymentSelectOptions {
  QList<qint64> excludeIds{};
  bool hasCustomerPay = false;
  bool hasEmpty = false;
  bool hasMultiConsume = false;
  bool hasOwConsume = false;
  bool hasPointsEx = false;
  bool owConsumeLast = false;
};

struct EmployeeSelectOptions {
  bool backItems = false;  // give the rows back, open nothing
  QString enableStr{};     // the empty row's text; empty: "不选择"
  std::optional<Gender> gender{};
  std::optional<QList<RoleEnum>> selectRoles{};
  std::optional<QList<qint64>> serviceIds{};
  bool subscribable = false;
  bool withBoss = false;
  bool withoutMe = false;
};

class DialogSelectUtils {
 public:
  DialogSelectUtils() = delete;

  // ---- the generic dialogs ----

  // Single choice; the callback receives the picked row's payload as T (none for a row
  // without one). Searching is allowed (shown from 11 rows on).
  template <class T>
  static void showListSelectDialog(QWidget* context, const QString& title,
                                   const QList<ObjectItemEntity>& items,
                                   std::function<void(std::optional<T>)> onSelect,
                                   ListSelectOptions options = {}) {
    openListSelect(context, title, items,
                   [onSelect = std::move(onSelect)](const ObjectItemEntity& row) {
                     if (onSelect) onSelect(payloadAs<T>(row.entity));
                   },
                   std::move(options));
  }
  // Single choice; the callback receives the row itself. No search unless asked for.
  static void showListSelectWithItemDialog(QWidget* context, const QString& title,
                                           const QList<ObjectItemEntity>& items,
                                           std::function<void(const ObjectItemEntity&)> onSelect,
                                           ListSelectWithItemOptions options = {});
  // Work shifts with switches; "确定" hands the dialog (its rows' `choosed` flags) to
  // `onConfirm`, which closes it.
  static void showListSelectWithCheckBoxDialog(
      QWidget* context, const QString& title, const QList<ShiftEntity>& shifts,
      std::function<void(const ShiftEntity&)> onRow,
      std::function<void(ListCheckBoxSelectDialog&)> onConfirm, bool needBack = true);
  // Several choices with preselection; the chosen rows in the order chosen. The dialog
  // closes unless `onConfirm` answers false.
  static void showMultipleSelectDialog(QWidget* context, const QString& title,
                                       const QList<ObjectItemEntity>& items,
                                       const QList<ObjectItemEntity>& preselected,
                                       std::function<bool(const QList<ObjectItemEntity>&)> onConfirm);
  // Several choices with search and Ctrl+S over copies of the rows (the caller's rows never
  // change); each row's `entity` becomes its on/off flag. `onConfirm` gets the copies
  // switched on, in row order.
  static void showOrderListSelectWithCheckBoxDialog(
      QWidget* context, const QString& title, const QList<ObjectItemEntity>& items,
      std::function<void(const QList<ObjectItemEntity>&)> onConfirm);
  // The text input page "备注"; the callback gets the entered text, nothing when the page
  // is left without one.
  static void showRemarkInputDialog(QWidget* context, const QString& text,
                                    std::function<void(const QString&)> onText);
  // The photo viewer on the first image; a tap closes it and hands over the image shown.
  static void showImageDialog(QWidget* context, const QStringList& images,
                              std::function<void(const QString&)> onTap);
  // ProgressDialog::open: a loading box that neither a click outside nor Escape closes.
  static ElasticDialogRoute* showProgress(QWidget* context,
                                          const QString& hintText = QStringLiteral("正在加载中"));

  // ---- the pickers over the session's lists and the enumerations ----

  static void showGradeSelectDialog(QWidget* context,
                                    std::function<void(std::optional<CustomerGradeEntity>)> onSelect,
                                    bool hasSelectAll = false, bool ignoreOnceCard = false);
  // None when the sorted grade list is empty.
  static std::optional<QList<ObjectItemEntity>> findGradeSelectDialog(bool ignoreOnceCard,
                                                                      bool hasSelectAll = false);
  static void showPaymentSelectDialog(QWidget* context,
                                      std::function<void(std::optional<PaymentEntity>)> onSelect,
                                      PaymentSelectOptions options = {});
  static QList<ObjectItemEntity> findPaymentSelectDialog(const QList<qint64>& excludeIds, bool hasEmpty,
                                                         PaymentSelectOptions options = {});
  // `kind`: "消费" or "记录分类".
  static void showConsumePaymentSelectDialog(QWidget* context,
                                             std::function<void(const ObjectItemEntity&)> onSelect,
                                             const QString& kind);
  static void showCashierPaymentSelectDialog(QWidget* context,
                                             std::function<void(const ObjectItemEntity&)> onSelect);
  static void showGenderSelectDialog(QWidget* context, std::function<void(std::optional<Gender>)> onSelect);
  static void showCustomerVdateSelectDialog(QWidget* context, bool extend,
                                            std::function<void(std::optional<GradeVdateType>)> onSelect,
                                            bool nochange = false, bool withAll = true);
  static void showVipCardTypeSelectDialog(QWidget* context, std::function<void(std::optional<CardType>)> onSelect);
  // true for a count-card activity.
  static void showChargeActivityTypeSelectDialog(QWidget* context,
                                                 std::function<void(std::optional<bool>)> onSelect);
  static void showChargeActivityCardTypeSelectDialog(
      QWidget* context, bool onceCard, std::function<void(std::optional<CustomerGradeEntity>)> onSelect);
  // The row; its payload is the months of the extension.
  static void showChargeActivityTermSelectDialog(QWidget* context,
                                                 std::function<void(const ObjectItemEntity&)> onSelect);
  static void showAddminusTypeSelectDialog(QWidget* context,
                                           std::function<void(std::optional<AddminusMoreType>)> onSelect);
  static void showAssignTypeSelectDialog(QWidget* context, std::function<void(std::optional<AssignType>)> onSelect,
                                         bool isEmp = false, bool needAdd = false);
  // With `backItems` the rows come back and nothing opens; none when the employee cache is
  // empty.
  static std::optional<QList<ObjectItemEntity>> showServiceEmployeeSelectDialog(
      bool canEmpty, const QString& title, QWidget* context,
      std::function<void(std::optional<EmployeeItemEntity>)> onSelect, EmployeeSelectOptions options = {});
  // 0.5, 1, 1.5 … `count` times; the row for 1 has the first focus.
  static void showServiceCountSelectDialog(QWidget* context, std::function<void(std::optional<double>)> onSelect,
                                           int count = 5);
  static void showCountSelectDialog(QWidget* context, const QString& title, int count, const QString& unit,
                                    std::function<void(std::optional<qint64>)> onSelect);
  static void showGoodsCountSelectDialog(QWidget* context, std::function<void(std::optional<qint64>)> onSelect);
  // The row; its payload is the goods record.
  static void showGoodsSelectDialog(QWidget* context, std::function<void(const ObjectItemEntity&)> onSelect);
  static void showServiceSelectDialog(QWidget* context, std::function<void(std::optional<ServiceItemEntity>)> onSelect,
                                      const QList<qint64>& excludeIds = {});
  static void showStoreServiceSelectDialog(QWidget* context,
                                           std::function<void(std::optional<ServiceItemEntity>)> onSelect,
                                           const QList<qint64>& excludeIds = {});
  static void showServiceAddDialog(QWidget* context, const QList<qint64>& presentIds,
                                   std::function<void(std::optional<ServiceItemEntity>)> onSelect);

  // ---- the work-order pickers (dialog_select_work_order.cpp) ----
  // They read the session's caches and the store options as they stand; none sends a
  // request, an empty cache opens nothing (the bed picker still offers "不选择").

  // The employees offered for a service row: queue order with turn counts (and the status
  // text with `withStatus`) when the store keeps a queue, else the store's employee order.
  // `keepEmployeeId` is offered even when busy.
  static QList<ObjectItemEntity> findQueueEmployees(bool withStatus, std::optional<qint64> keepEmployeeId);
  static QList<ObjectItemEntity> getQueueAndBindedServiceEmployees(std::optional<qint64> keepEmployeeId);
  // "服务人员" over the entries; nothing opens without entries.
  static void showQueueEmployeeWithMultiSelectDialog(const QList<ObjectItemEntity>& entries, QWidget* context,
                                                    std::function<void(const EmployeeItemEntity&)> onSelected);
  // "手牌": "不选择", then the tokens no open order holds. None for "不选择".
  static void showTokenSelectDialog(QWidget* context, std::function<void(std::optional<WorkTokenEntity>)> onSelected);
  // "房间号": the rooms with the number of guests on their beds.
  static void showRoomSelectDialog(QWidget* context, std::function<void(std::optional<RoomEntity>)> onSelected,
                                   bool withNone);
  // "床位": "不选择", then the room's beds with their state.
  static void showBedSelectDialog(QWidget* context, std::function<void(std::optional<WorkBedEntity>)> onSelected,
                                  const std::optional<RoomEntity>& room);
  // The check-box list over the caller's entries as they are (`entity` true when checked).
  static void showStoreServiceSingleSelectBoxDialog(QWidget* context, const QList<ObjectItemEntity>& entries,
                                                    const QString& title,
                                                    std::function<void(const QList<ObjectItemEntity>&)> onConfirm,
                                                    bool singleChoose = false);

  // ---- the store switch ----

  // "切换店铺" over the other stores (a manager: the stores bound to him); a boss also gets
  // the "开店" tile. A pick switches the store.
  static void updateShop(QWidget* context, std::function<void()> callback = {});
  static void updateShopManager(QWidget* context, std::function<void()> callback = {},
                                bool notWithCurrent = false);
  // The switch itself (the session's store switch, under the loading box): the store's
  // caches emptied and loaded again, then `callback`, ChangeShopEvent, the spoken notice
  // (not with `delet`), OperationType::REFRESH_MAIN_PAGE and the reservation reminder.
  static QCoro::Task<bool> changeShop(QWidget* context, qint64 storeId, std::function<void()> callback = {},
                                      bool delet = false);

  // ---- the rest ----

  // Asks nothing: completes at once with 1 (go on).
  static QCoro::Task<int> showPrintDialog();
  // The hidden command input of the quick search ("指令").
  static void onSearch(QWidget* context);
  // Runs a confirmed command text: false when it is no command (nothing happens then).
  static QCoro::Task<bool> runCommand(QWidget* context, QString text);
  // The account server of the test environment or of production.
  static void changeTestEnv(bool enable);

 private:
  static void openListSelect(QWidget* context, const QString& title, const QList<ObjectItemEntity>& items,
                             std::function<void(const ObjectItemEntity&)> onSelect, ListSelectOptions options);
};

}  // namespace tallora
