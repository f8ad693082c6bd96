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
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/enums/auth.h"
#include "core/enums/role.h"
#include "core/global/price_engine.h"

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

  // Settlement months follow the current store's settlement day (start-up).
  static void installHooks();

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

  // --- permission check (global_auth.cpp) ---
  // Whether the signed-in user holds the right: boss, accountant and goods manager always;
  // managers and cashiers `store_options` always and otherwise what myAuths grants their
  // family; employees what myAuths grants; an absent or unknown role nothing.
  static bool hasAuth(AllAuth auth);
  // hasAuth for every code; true for an empty list.
  static bool hasAuths(const QList<AllAuth>& auths);

  // --- finders over the cached lists (ex_global_finder.cpp) ---
  // Ids compare as integers, an absent id equals only an absent id; the first match in
  // cache order wins.
  static QString findEmployeeNameById(std::optional<qint64> id);
  static QString findServiceNameById(std::optional<qint64> id);  // over all services
  static QString findGradeNameById(std::optional<qint64> id);
  static std::optional<QString> findGoodNameById(std::optional<qint64> id);  // this store's goods
  // The good's name followed by "(" stock ")" when the stock list has the good.
  static std::optional<QString> findGoodNameWithCountById(std::optional<qint64> id);
  // The current store's name when `id` is its id (and not 0), else the name in `stores`.
  static QString findStoreNameById(std::optional<qint64> id, const QString& defaultName = QString());
  // The payment type's name ending in "支付": built-in ids, -999 "欠费结账", -998 "积分结账",
  // the store's types by their `item`; none for 0, unknown ids and empty names.
  static std::optional<QString> findPaymentName(std::optional<qint64> id);
  static std::optional<EmployeeItemEntity> findSalerById(std::optional<qint64> id);
  // Never none: an empty record for an unknown id.
  static PaymentEntity findPaymentById(std::optional<qint64> id);
  static bool hasOtherStore();

  // The store's payment types, then cash, then the member card, voucher and multiple
  // payment when asked for.
  static QList<PaymentEntity> findAllPayments(bool hasCustomerPay, bool hasMpConsume, bool hasMultiConsume);
  // findAllPayments in the order of SORT_PAYMENT.
  static QList<PaymentEntity> findPaymentBySort(bool hasCustomerPay = false, bool hasMpConsume = false,
                                                bool hasMultiConsume = false);
  static QList<EmployeeItemEntity> findEmployeeBySort();
  // The grades in the order of SORT_GRADE; grades it does not list are hidden and follow
  // only with `needShowHide`.
  static QList<CustomerGradeEntity> findGradeBySort(bool needShowHide = false);
  static QList<ServiceItemEntity> findStoreServiceBySort();
  // The employees offered for a service line; `boundOnly` keeps those bound to the service.
  static QList<EmployeeItemEntity> findQueueEmployeeWithServiceId(bool boundOnly, qint64 serviceId);

  // The lines without added-time lines, each added-time line folded into the line it
  // extends (its minutes into addDuration, its count into addCount); one whose line is
  // missing stays on its own. The given lines are not changed.
  static QList<WorkOrderDetailEntity> mergeOrderDetail(const QList<WorkOrderDetailEntity>& lines);
  // One copy of an order (without client-only values) per merged line, holding that line.
  static QList<WorkOrderEntity> mergeOrder(const QList<WorkOrderEntity>& orders);

  // --- price engine (price_engine.cpp) ---
  // Times are epoch ms; a time below 1 stands for now. Grade id 0 is the default grade (the
  // first grade with readonly 1). Nothing fails: missing data gives the fallback quote.
  static PriceQuote findServicePriceByGradeId(qint64 gradeId, qint64 serviceId, double count,
                                              const CustomerEntity* customer = nullptr);
  static PriceQuote findServicePriceByGradeIdWithDiscount(qint64 gradeId, qint64 serviceId, double count,
                                                          const CustomerEntity* customer, bool exactTime,
                                                          qint64 time);
  static PriceQuote findServicePriceByPayType(qint64 payTypeId, qint64 serviceId, double count);
  static PriceQuote findServicePriceByPayTypeWithDistance(qint64 payTypeId, qint64 serviceId, double count,
                                                          bool exactTime, qint64 time);
  // The offer rule that applies: the first offer in time that has a rule for the customer.
  static std::optional<StoreOfferRuleItemEntity> findServicePriceByDiscount(qint64 gradeId, qint64 serviceId,
                                                                            bool exactTime, qint64 time);
  // The first rule for this very service, else the first rule that holds at all.
  static std::optional<StoreOfferRuleItemEntity> findBestRule(const QList<StoreOfferRuleItemEntity>& rules,
                                                              qint64 gradeId, qint64 serviceId);
  // True when an offer would apply at the bill's time but none applies now.
  static bool checkTipServicePriceByDiscount(qint64 gradeId, qint64 serviceId, bool exactTime, qint64 time);
  static PriceQuote findGoodsPriceByGradeId(qint64 gradeId, qint64 goodId, qint64 count,
                                            const CustomerEntity* customer = nullptr);
  static PriceQuote findGoodsPriceByPayType(qint64 payTypeId, qint64 goodId, qint64 count);
  // After the goods page saved a good: its prices and points per grade id, in the given
  // order, into the cached goods price table.
  static void saveGoodsPriceAndPoints(qint64 goodId, const QString& goodName,
                                      const QList<QPair<qint64, Money>>& prices,
                                      const QList<QPair<qint64, qint64>>& points);

  // Stores the login password protected for the current user (the empty text as it is).
  // False when the protection failed; the preference then holds the empty text.
  static QCoro::Task<bool> saveUserPassword(QString text);
  // The saved password, or the empty text. A password found in an older, unprotected form
  // is returned and protected at once.
  static QCoro::Task<QString> findUserPassword();
};

}  // namespace tallora
