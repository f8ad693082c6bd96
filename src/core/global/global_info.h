#pragma once

// The session of the signed-in user: static members only, touched from the UI thread.

#include <QList>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/use_instructions_entity.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelra/signature_info_entity.h"
#include "core/entity/zelra/sys_notice_entity.h"
#include "core/entity/zelra/wx_boss_entity.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/finance.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/store.h"
#include "core/entity/zelto/store_offer_activity_entity.h"
#include "core/entity/zelto/store_option.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/enums/role.h"

namespace tallora {

class GlobalInfo {
 public:
  GlobalInfo() = delete;

  // --- who is signed in (null when nobody is) ---
  static inline std::optional<Store> store;
  static inline std::optional<AccountEntity> account;
  static inline std::optional<EmployeeItemEntity> employee;
  static inline std::optional<Finance> finance;
  static inline std::optional<RoleEnum> role;
  static inline std::optional<WxBossEntity> wxBoss;
  static inline std::optional<UseInstructionsEntity> useInstructions;
  static inline std::optional<SignatureInfoEntity> signatureInfo;

  // --- cached lists: emptied and refilled by their loaders, never null ---
  static inline QList<TitleEntity> titles;
  static inline QList<CustomerGradeEntity> grades;
  static inline QList<ServiceItemEntity> services;
  static inline QList<ServiceItemEntity> store_services;
  static inline QList<EmployeeItemEntity> employees;
  static inline QList<EmployeeItemEntity> queueEmployees;
  static inline QList<PaymentEntity> payments;
  static inline QList<StoreOfferActivityEntity> discounts;
  static inline QList<WorkTokenEntity> tokens;
  static inline QList<RoomEntity> rooms;
  static inline QList<SupplyGoodEntity> goods;
  static inline QList<SupplyGoodEntity> allGoods;
  static inline QList<SupplyExpenseEntity> allGoodsStatus;
  static inline QList<StoreOption> storeOptions;
  static inline QList<StoreOption> bossOptions;
  static inline QList<ChargeActivityEntity> chargeActivities;
  static inline QList<ServiceSettlePriceEntity> serviceSettlePrices;
  static inline QList<ServiceSettlePriceEntity> serviceSettlePricesCMine;
  static inline QStringList myAuths;
  static inline QList<GradeGoodPriceEntity> servicePrices;
  static inline QList<GradeGoodPriceEntity> goodPrices;
  static inline QList<Store> stores;
  static inline QList<Store> aliasStores;
  static inline QList<ShiftEntity> shifts;
  static inline QList<CircleEntity> circles;
  static inline QList<BalanceItemEntity> balances;
  static inline QList<WorkOrderEntity> orders;

  // The member-display settings (keys "A1" to "A6"); neither clear touches it.
  static inline Json customerDisplaySettings = Json::object();

  // --- flags and small values ---
  static inline std::optional<qint64> queueHourStamp;  // yyyyMMddHH of the last queue load
  static inline bool personalAuths = false;
  static inline bool canViewCommission = false;
  static inline bool remindShown = false;
  static inline bool phoneMainSearchShow = true;
  static inline std::optional<qint64> unreadKfCount;
  static inline std::optional<SysNoticeEntity> sysNotice;
  static inline std::optional<bool> blindModeOn;
  static inline bool forceExited = false;

  // One row of the table of cached lists: the member, the endpoint its loader posts, and
  // which clear empties it.
  struct CachedList {
    const char* member;
    const char* endpoint;
    bool clearedByClearData;
    bool clearedByClearStoreData;
    void (*clear)();
    qsizetype (*size)();
  };
  static const QList<CachedList>& cachedLists();

  // Ends the session: clearData, then only the login page remains.
  static void logoff();
  // Empties the session (also the session token).
  static void clearData();
  // Empties what belongs to the current store, before a store switch.
  static void clearStoreData();
  // Shutdown of the whole client.
  static void release();
  // Replaces every route by the main page (the blind one when "blindMode" is on).
  static void goHome();

  // The chain edition: the preference "bv", else the finance record's miniProgram 1.
  static bool isBv();
  // The preference "test": the test account server is used.
  static bool isTest();
  // The store's SMS signature; none when absent or empty.
  static std::optional<QString> getSignature();

  // Stores the login password protected for the current user (the empty text as it is).
  // False when the protection failed; the preference then holds the empty text.
  static QCoro::Task<bool> saveUserPassword(QString text);
  // The saved password, or the empty text. A password found in an older, unprotected form
  // is returned and protected at once.
  static QCoro::Task<QString> findUserPassword();
};

}  // namespace tallora
