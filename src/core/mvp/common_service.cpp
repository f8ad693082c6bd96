#include "core/mvp/common_service.h"

#include <QHash>
#include <QLoggingCategory>
#include <QUrl>
#include <algorithm>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/account/service_endpoints.h"
#include "core/endpoints/account/wx_endpoints.h"
#include "core/endpoints/attendance_endpoints.h"
#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/offer_endpoints.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/endpoints/work_order_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/tts/tts_utils.h"
#include "core/utils/clock.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/sp_util_helper.h"
#include "core/utils/when_called.h"
#include "core/utils/ble_utils/ble_input_utils.h"

// Every awaited task is named before the co_await (see dio_utils.h).

namespace tallora {

Q_LOGGING_CATEGORY(lcStartup, "tallora.core.startup")

namespace {

Json allRows() { return Json{{"page", -1}}; }

std::optional<qint64> currentStoreId() { return GlobalInfo::store ? GlobalInfo::store->id : std::nullopt; }
qint64 currentCloudId() { return GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0; }

// Each load of a list takes the next number; an answer that arrives after a newer load of
// the same list has begun is dropped, so overlapping loads never leave doubled rows.
template <class T>
quint64& generationOf(const QList<T>& list) {
  static QHash<const void*, quint64> generations;
  return generations[&list];
}

int& underWay() {
  static int n = 0;
  return n;
}

// Lets a started loader run on; its failure only reaches the log.
QCoro::Task<> observed(QCoro::Task<LoadResult> task, const char* what) {
  const LoadResult failed = co_await task;
  --underWay();
  if (failed) qCWarning(lcStartup) << what << "failed:" << failed->code << failed->message;
}

void start(QCoro::Task<LoadResult> task, const char* what) {
  ++underWay();
  runDetached(observed(std::move(task), what), what);
}

template <class T>
struct ListLoad {
  QList<T>* target = nullptr;
  QString url;
  Json params = allRows();
  // The list is emptied when the request goes out (else only when a good answer arrives).
  bool clearFirst = true;
  // Works on the answer's rows before they become the list.
  std::function<void(QList<T>&)> shape{};
  // Runs once the list holds the answer.
  std::function<void()> after{};
};

// The common loader: empty the list, post with error display off, and let a good answer's
// rows (an absent list counting as empty) become the list, in the server's order.
template <class T>
QCoro::Task<LoadResult> loadList(ListLoad<T> load) {
  QList<T>& target = *load.target;
  const quint64 mine = ++generationOf(target);
  if (load.clearFirst) target.clear();
  auto answer = std::make_shared<std::optional<QList<T>>>();
  NetworkCall<T> call;
  call.params = load.params;
  call.showError = false;
  call.onSuccessList = [answer](const std::optional<QList<T>>& items) { *answer = items.value_or(QList<T>{}); };
  auto posting = DioUtils::instance().requestNetwork<T>(load.url, std::move(call));
  const LoadResult failed = co_await posting;
  if (failed) co_return failed;
  if (!*answer || generationOf(target) != mine) co_return std::nullopt;
  QList<T> rows = std::move(**answer);
  if (load.shape) load.shape(rows);
  target = std::move(rows);
  if (load.after) load.after();
  co_return std::nullopt;
}

// A loader that completes once its request is out.
template <class T>
QCoro::Task<LoadResult> startList(ListLoad<T> load, const char* what) {
  start(loadList<T>(std::move(load)), what);
  co_return std::nullopt;
}

// One record from the envelope's object; `apply` gets it (none when the object is absent)
// after a good answer only.
template <class T>
QCoro::Task<LoadResult> loadObject(DioUtils& dio, QString url, Json params, bool showError,
                                   std::function<void(const std::optional<T>&)> apply) {
  auto answer = std::make_shared<std::optional<std::optional<T>>>();
  NetworkCall<T> call;
  call.params = std::move(params);
  call.showError = showError;
  call.onSuccess = [answer](const std::optional<T>& object) { answer->emplace(object); };
  auto posting = dio.requestNetwork<T>(url, std::move(call));
  const LoadResult failed = co_await posting;
  if (failed) co_return failed;
  if (*answer) apply(**answer);
  co_return std::nullopt;
}

// How a rights request came back.
struct AuthAnswer {
  bool refused = false;                // the server answered with an error
  std::optional<Json> object;          // the envelope's object, when there is one
};

QCoro::Task<NetResult<AuthAnswer>> askAuthorities(QString url, Json params) {
  auto answer = std::make_shared<AuthAnswer>();
  NetworkCall<Json> call;
  call.params = std::move(params);
  call.showError = false;
  call.onSuccess = [answer](const std::optional<Json>& object) { answer->object = object; };
  call.onError = [answer](int, const QString&) { answer->refused = true; };
  auto posting = DioUtils::instance().requestNetwork<Json>(url, std::move(call));
  const LoadResult failed = co_await posting;
  if (failed) co_return NetResult<AuthAnswer>(*failed);
  co_return NetResult<AuthAnswer>(*answer);
}

// A right is off only when its key is there with the integer 0.
bool switchedOff(const Json& authorities, const char* name) {
  if (!authorities.is_object()) return false;
  const auto it = authorities.find(name);
  return it != authorities.end() && (it->is_number_integer() || it->is_number_unsigned()) && it->get<qint64>() == 0;
}

qint64 hourStamp() { return Clock::now().toString(QStringLiteral("yyyyMMddHH")).toLongLong(); }

// A loader run for a change notice; its caller waits for it, and its failure is logged.
QCoro::Task<> discarding(QCoro::Task<LoadResult> task, const char* what) {
  ++underWay();
  auto observing = observed(std::move(task), what);
  co_await observing;
}

}  // namespace

void CommonService::refreshLater(QCoro::Task<LoadResult> load, const char* what) { start(std::move(load), what); }

void CommonService::installHooks() {
  LoaderHooks& l = loaderHooks();
  l.queryBossOptions = [] { return discarding(CommonService::queryBossOptions(), "queryBossOptions"); };
  l.queryOptions = [] { return discarding(CommonService::queryOptions(), "queryOptions"); };
  l.queryServiceStoreList = [] { return discarding(CommonService::queryServiceStoreList(), "queryServiceStoreList"); };
  l.queryServiceAllList = [] { return discarding(CommonService::queryServiceAllList(), "queryServiceAllList"); };
  l.queryStoreAllPrices = [] { return discarding(CommonService::queryStoreAllPrices(), "queryStoreAllPrices"); };
  l.queryRoomList = [] { return discarding(CommonService::queryRoomList(), "queryRoomList"); };
  l.queryGoodsAllList = [] { return discarding(CommonService::queryGoodsAllList(), "queryGoodsAllList"); };
  l.queryGoodsList = [] { return discarding(CommonService::queryGoodsList(), "queryGoodsList"); };
  l.queryStoreChargeActivity = [] {
    return discarding(CommonService::queryStoreChargeActivity(), "queryStoreChargeActivity");
  };
  l.queryEmployeeList = [] { return discarding(CommonService::queryEmployeeList(), "queryEmployeeList"); };
  l.queryPaymentList = [] { return discarding(CommonService::queryPaymentList(), "queryPaymentList"); };
  l.getTitleData = [] { return discarding(CommonService::getTitleData(), "getTitleData"); };
  l.queryStoreList = [] { return discarding(CommonService::queryStoreList(), "queryStoreList"); };
  l.queryCustomerCardsData = [] { return discarding(CommonService::queryCustomerCardsData(), "queryCustomerCardsData"); };
  l.getCurrentQueue = [] { return discarding(CommonService::getCurrentQueue(), "getCurrentQueue"); };
  l.getAllOrders = [] { return discarding(CommonService::getAllOrders(), "getAllOrders"); };
  l.queryStoreSettlePrices = [] { return discarding(CommonService::queryStoreSettlePrices(), "queryStoreSettlePrices"); };
  l.queryDiscountList = [] { return discarding(CommonService::queryDiscountList(), "queryDiscountList"); };
  l.queryUnReadKfMessageCount = [] {
    return discarding(CommonService::queryUnReadKfMessageCount(), "queryUnReadKfMessageCount");
  };
  SessionHooks& s = sessionHooks();
  s.initStore = [] { return CommonService::initStore(); };
  s.releasePrinter = [] { BlePrinter::instance().release(); };
  s.releaseBle = [] { BleUtils::instance().release(); };
}

// --- the whole load ---

QCoro::Task<LoadResult> CommonService::init() {
  LoadResult failed;
  GlobalInfo::forceExited = false;
  if (GlobalInfo::role == RoleEnum::EMPLOYEE) {
    auto options = queryOptions();
    failed = co_await options;
    if (failed) co_return failed;
    auto bossOptions = queryBossOptions();
    failed = co_await bossOptions;
    if (failed) co_return failed;
    auto services = queryServiceStoreList();
    failed = co_await services;
    if (failed) co_return failed;
    auto orders = getAllOrders();
    failed = co_await orders;
    if (failed) co_return failed;
    start(queryPaymentList(), "queryPaymentList");
  } else {
    start(queryCustomerCardsData(), "queryCustomerCardsData");
    auto services = queryServiceAllList();
    failed = co_await services;
    if (failed) co_return failed;
    start(queryGoodsAllList(), "queryGoodsAllList");
    start(queryAllGoodPrice(), "queryAllGoodPrice");
    auto bossOptions = queryBossOptions();
    failed = co_await bossOptions;
    if (failed) co_return failed;
    auto wxBoss = queryWxBoss();
    failed = co_await wxBoss;
    if (failed) co_return failed;
    start(queryStoreAllPrices(), "queryStoreAllPrices");
    start(getSignatureInfo(), "getSignatureInfo");
    auto store = initStore();
    failed = co_await store;
    if (failed) co_return failed;
    if (GlobalInfo::role == RoleEnum::BOSS) {
      auto unread = queryUnReadKfMessageCount();
      failed = co_await unread;
    if (failed) co_return failed;
    }
  }
  start(queryUseInstructions(), "queryUseInstructions");
  auto rights = getMyAuths();
  failed = co_await rights;
    if (failed) co_return failed;

  // The member rows read the points switches (the display entry "A2" and the operator
  // option "vip_points_turn_on") from these settings and the operator options at once.
  GlobalInfo::customerDisplaySettings = SpUtil::get(Prefs::pcCustomerDisplay);
  GlobalInfo::phoneMainSearchShow = SpUtil::get(Prefs::phoneMainSearchShow);

  TTSUtils::instance().init();
  AudioPlayerUtils::getInstance().init();
  BlePrinter::instance().init();
  ClientCacheHelper::instance().init();
  // The desktop has no push service and no local notifications to start.
  GlobalInfo::blindModeOn = SpUtilHelper::isBlindMode();
  co_return std::nullopt;
}

QCoro::Task<LoadResult> CommonService::initStore() {
  LoadResult failed;
  auto queue = getCurrentQueue();
  failed = co_await queue;
    if (failed) co_return failed;
  start(getTitleData(), "getTitleData");
  start(queryShifts(), "queryShifts");
  start(queryGoodsAllStatusList(), "queryGoodsAllStatusList");
  start(queryAliasStoreList(), "queryAliasStoreList");
  auto employees = queryEmployeeList();
  failed = co_await employees;
    if (failed) co_return failed;
  start(queryPaymentList(), "queryPaymentList");
  start(queryDiscountList(), "queryDiscountList");
  start(queryTokenList(), "queryTokenList");
  start(queryRoomList(), "queryRoomList");
  start(queryGoodsList(), "queryGoodsList");
  auto options = queryOptions();
  failed = co_await options;
    if (failed) co_return failed;
  start(queryStoreSettlePrices(), "queryStoreSettlePrices");
  start(queryServiceStoreList(), "queryServiceStoreList");
  start(queryStoreChargeActivity(), "queryStoreChargeActivity");
  auto orders = getAllOrders();
  failed = co_await orders;
    if (failed) co_return failed;
  auto stores = queryStoreList(false);
  failed = co_await stores;
    if (failed) co_return failed;
  start(getCircles(), "getCircles");
  start(getBalances(), "getBalances");
  hooks::run(sessionHooks().openOrCloseRemote);
  co_return std::nullopt;
}

// --- list loaders ---

QCoro::Task<LoadResult> CommonService::queryOptions() {
  auto loading = loadList<StoreOption>({&GlobalInfo::storeOptions, endpoints::kStoreGetoptions.url(), Json()});
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::queryBossOptions() {
  auto loading = loadList<StoreOption>(
      {&GlobalInfo::bossOptions, endpoints::kOpGetoptions.url(), Json{{"cloudid", currentCloudId()}}});
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::queryServiceAllList() {
  auto loading = loadList<ServiceItemEntity>({&GlobalInfo::services, endpoints::kServiceQuerylistall.url()});
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::queryServiceStoreList() {
  return startList<ServiceItemEntity>({&GlobalInfo::store_services, endpoints::kServiceQuerylist.url()},
                                      "queryServiceStoreList");
}

QCoro::Task<LoadResult> CommonService::getAllOrders() {
  Json params;
  params["order"] = R"({"direction":1,"field":"cdate"})";
  params["page"] = -1;
  auto loading = loadList<WorkOrderEntity>({&GlobalInfo::orders, endpoints::kOrderQuerylist.url(), params});
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::queryPaymentList() {
  return startList<PaymentEntity>({&GlobalInfo::payments, endpoints::kPaytypeQuerylist.url()},
                                  "queryPaymentList");
}

QCoro::Task<LoadResult> CommonService::queryCustomerCardsData() {
  return startList<CustomerGradeEntity>({&GlobalInfo::grades, endpoints::kGradeQuerylist.url()},
                                        "queryCustomerCardsData");
}

QCoro::Task<LoadResult> CommonService::queryGoodsAllList() {
  return startList<SupplyGoodEntity>({&GlobalInfo::allGoods, endpoints::kGoodQuerylistall.url()},
                                     "queryGoodsAllList");
}

QCoro::Task<LoadResult> CommonService::queryGoodsList() {
  return startList<SupplyGoodEntity>({&GlobalInfo::goods, endpoints::kGoodQuerylist.url()}, "queryGoodsList");
}

QCoro::Task<LoadResult> CommonService::queryAllGoodPrice() {
  return startList<GradeGoodPriceEntity>(
      {&GlobalInfo::goodPrices, endpoints::kGradeQueryallgoodpriceswithsname.url()}, "queryAllGoodPrice");
}

QCoro::Task<LoadResult> CommonService::queryStoreAllPrices() {
  return startList<GradeGoodPriceEntity>(
      {&GlobalInfo::servicePrices, endpoints::kGradeQueryallpriceswithsname.url()}, "queryStoreAllPrices");
}

QCoro::Task<LoadResult> CommonService::getCurrentQueue() {
  GlobalInfo::queueHourStamp = hourStamp();
  Json params = allRows();
  if (GlobalInfo::isBv()) params["miniprogram"] = true;
  auto loading = loadList<EmployeeItemEntity>(
      {&GlobalInfo::queueEmployees, endpoints::kQueue2Getcurrentqueue.url(), params});
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::getTitleData() {
  ListLoad<TitleEntity> load{&GlobalInfo::titles, endpoints::kTitleQuerylist.url()};
  load.clearFirst = false;
  // Rules that do not decode leave their title with empty rules; the title stays.
  load.shape = [](QList<TitleEntity>& titles) {
    for (TitleEntity& t : titles) t.deductEntity = DeductEntity::fromRulesText(t.data).value_or(DeductEntity{});
  };
  auto loading = loadList<TitleEntity>(std::move(load));
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::queryShifts() {
  return startList<ShiftEntity>({&GlobalInfo::shifts, endpoints::kShiftQuerylist.url()}, "queryShifts");
}

QCoro::Task<LoadResult> CommonService::queryGoodsAllStatusList() {
  return startList<SupplyExpenseEntity>({&GlobalInfo::allGoodsStatus, endpoints::kExpenseQuerystatus.url()},
                                        "queryGoodsAllStatusList");
}

QCoro::Task<LoadResult> CommonService::queryAliasStoreList() {
  ListLoad<Store> load{&GlobalInfo::aliasStores, endpoints::kStoreQueryaliaslist.url()};
  // Stores of the operator's own cloud account are no partners.
  load.shape = [](QList<Store>& stores) {
    const qint64 own = currentCloudId();
    stores.removeIf([own](const Store& s) { return s.cloudId == own; });
  };
  load.after = [] { start(queryStoreSettlePricesCMine(), "queryStoreSettlePricesCMine"); };
  return startList<Store>(std::move(load), "queryAliasStoreList");
}

QCoro::Task<LoadResult> CommonService::queryStoreSettlePricesCMine() {
  QList<ServiceSettlePriceEntity>& target = GlobalInfo::serviceSettlePricesCMine;
  const quint64 mine = ++generationOf(target);
  target.clear();
  const QList<Store> partners = GlobalInfo::aliasStores;
  for (const Store& partner : partners) {
    auto answer = std::make_shared<QList<ServiceSettlePriceEntity>>();
    NetworkCall<ServiceSettlePriceEntity> call;
    call.params = Json{{"aliasid", partner.id.value_or(0)}};
    call.showError = false;
    call.onSuccessList = [answer](const std::optional<QList<ServiceSettlePriceEntity>>& items) {
      if (items) *answer = *items;
    };
    auto posting =
        DioUtils::instance().requestNetwork<ServiceSettlePriceEntity>(endpoints::kSettlepriceQuerylist.url(),
                                                                      std::move(call));
    const LoadResult failed = co_await posting;
    if (failed) co_return failed;
    if (generationOf(target) != mine) co_return std::nullopt;  // a newer load took over
    target.append(*answer);
  }
  co_return std::nullopt;
}

QCoro::Task<LoadResult> CommonService::queryEmployeeList() {
  auto loading = loadList<EmployeeItemEntity>({&GlobalInfo::employees, endpoints::kEmployeeQuerylist.url()});
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::queryDiscountList() {
  return startList<StoreOfferActivityEntity>({&GlobalInfo::discounts, endpoints::kOfferQuerylist.url()},
                                             "queryDiscountList");
}

QCoro::Task<LoadResult> CommonService::queryTokenList() {
  auto loading = loadList<WorkTokenEntity>({&GlobalInfo::tokens, endpoints::kTokenQuerylist.url()});
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::queryRoomList() {
  return startList<RoomEntity>({&GlobalInfo::rooms, endpoints::kRoomQuerylist.url()}, "queryRoomList");
}

QCoro::Task<LoadResult> CommonService::queryStoreSettlePrices() {
  return startList<ServiceSettlePriceEntity>({&GlobalInfo::serviceSettlePrices,
                                              endpoints::kSettlepriceQuerylist.url(),
                                              Json{{"aliasid", currentStoreId().value_or(0)}}},
                                             "queryStoreSettlePrices");
}

QCoro::Task<LoadResult> CommonService::queryStoreChargeActivity() {
  ListLoad<ChargeActivityEntity> load{&GlobalInfo::chargeActivities, endpoints::kChargeactivityQuerylist.url()};
  load.shape = [](QList<ChargeActivityEntity>& list) {
    std::stable_sort(list.begin(), list.end(), [](const ChargeActivityEntity& a, const ChargeActivityEntity& b) {
      return a.priority.value_or(0) < b.priority.value_or(0);
    });
  };
  return startList<ChargeActivityEntity>(std::move(load), "queryStoreChargeActivity");
}

QCoro::Task<LoadResult> CommonService::queryStoreList(bool showError) {
  QList<Store>& target = GlobalInfo::stores;
  const quint64 mine = ++generationOf(target);
  target.clear();
  auto answer = std::make_shared<std::optional<QList<Store>>>();
  NetworkCall<Store> call;
  call.params = Json{{"page", -1}, {"cloudId", currentCloudId()}};
  call.showError = showError;
  call.onSuccessList = [answer](const std::optional<QList<Store>>& items) { *answer = items.value_or(QList<Store>{}); };
  auto posting = DioUtils::instance().requestNetwork<Store>(endpoints::kStoreQuerylistbycloudid.url(),
                                                            std::move(call));
  const LoadResult failed = co_await posting;
  if (failed) co_return failed;
  if (!*answer || generationOf(target) != mine) co_return std::nullopt;
  target = std::move(**answer);
  // The current store takes its fresh record (shop name, settlement day, ...).
  if (GlobalInfo::store) {
    for (const Store& s : target) {
      if (s.id == GlobalInfo::store->id) {
        GlobalInfo::store = s;
        break;
      }
    }
  }
  co_return std::nullopt;
}

QCoro::Task<LoadResult> CommonService::getCircles() {
  return startList<CircleEntity>({&GlobalInfo::circles, endpoints::kCircleQuerylist.url()}, "getCircles");
}

QCoro::Task<LoadResult> CommonService::getBalances() {
  return startList<BalanceItemEntity>({&GlobalInfo::balances, endpoints::kBalanceitemQuerylist.url()},
                                      "getBalances");
}

// --- single records ---

QCoro::Task<LoadResult> CommonService::queryWxBoss() {
  auto loading = loadObject<WxBossEntity>(DioUtils::zelraDio(), endpoints::account::kWxQueryoption.url(), Json(), false,
                                          [](const std::optional<WxBossEntity>& o) { GlobalInfo::wxBoss = o; });
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::getSignatureInfo() {
  auto loading = loadObject<SignatureInfoEntity>(
      DioUtils::zelraDio(), endpoints::account::kAuthGetSmsSignStatus.url(), Json{{"cloudId", currentCloudId()}}, false,
      [](const std::optional<SignatureInfoEntity>& o) { GlobalInfo::signatureInfo = o; });
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::queryUnReadKfMessageCount() {
  auto loading = loadObject<Json>(DioUtils::zelraDio(), endpoints::account::kWxKfcountv2.url(), Json(), false,
                                  [](const std::optional<Json>& o) {
                                    qint64 count = 0;
                                    if (o && o->is_object()) {
                                      const auto it = o->find("unreadCount");
                                      if (it != o->end()) count = convert<qint64>(*it, "unreadCount").value_or(0);
                                    }
                                    GlobalInfo::unreadKfCount = count;
                                  });
  co_return co_await loading;
}

QCoro::Task<LoadResult> CommonService::getDutyCash() {
  const qint64 id = GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0;
  auto loading = loadObject<EmployeeItemEntity>(DioUtils::instance(), endpoints::kEmployeeQuery.url(),
                                                Json{{"id", id}}, true, [](const std::optional<EmployeeItemEntity>& o) {
                                                  if (o && GlobalInfo::employee) GlobalInfo::employee->cash = o->cash;
                                                });
  co_return co_await loading;
}

// --- rights ---

QCoro::Task<LoadResult> CommonService::getMyAuths() {
  const RoleEnum role = GlobalInfo::role.value_or(RoleEnum::unkonw);
  if (role != RoleEnum::MANAGER && role != RoleEnum::CASHIER && role != RoleEnum::EMPLOYEE) {
    GlobalInfo::myAuths.clear();
    co_return std::nullopt;
  }
  Json personal;
  if (const auto storeId = currentStoreId()) personal["storeid"] = *storeId;
  personal["id"] = GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0;
  auto asking = askAuthorities(endpoints::kEmployeeGetauthority.url(), personal);
  const NetResult<AuthAnswer> own = co_await asking;
  if (!own.ok()) co_return own.error();
  if (own.value().refused) co_return std::nullopt;
  const Json ownMap = authorityMap(own.value().object).value_or(Json::object());
  GlobalInfo::myAuths.clear();
  if (!ownMap.empty()) {
    formatAuths(true, ownMap);
    co_return std::nullopt;
  }

  Json byRole;
  if (const auto storeId = currentStoreId()) byRole["storeid"] = *storeId;
  byRole["role"] = enumName(role);
  auto askingRole = askAuthorities(endpoints::kEmployeeGetroleauthority.url(), byRole);
  const NetResult<AuthAnswer> roleAnswer = co_await askingRole;
  if (!roleAnswer.ok()) co_return roleAnswer.error();
  if (roleAnswer.value().refused) co_return std::nullopt;
  Json roleMap = Json::object();
  if (roleAnswer.value().object) {
    const auto map = authorityMap(roleAnswer.value().object);
    if (!map) {
      qCWarning(lcStartup) << "the role's rights are no JSON object text";
      co_return ExceptionHandle::error(ExceptionHandle::kParse);
    }
    roleMap = *map;
  }
  if (!roleMap.empty()) {
    GlobalInfo::personalAuths = false;
    formatAuths(false, roleMap);
  } else {
    formatAuths(false, roleMap, true);
  }
  co_return std::nullopt;
}

void CommonService::formatAuths(bool personal, const Json& authorities, bool all, bool update) {
  if (GlobalInfo::personalAuths && update) return;
  GlobalInfo::personalAuths = personal;
  GlobalInfo::myAuths.clear();
  const RoleEnum role = GlobalInfo::role.value_or(RoleEnum::unkonw);
  QStringList granted;
  for (const EnumEntry& e : authFamily(role))
    if (all || !switchedOff(authorities, e.name)) granted << QString::fromLatin1(e.name);
  GlobalInfo::myAuths = granted;
  GlobalInfo::canViewCommission = GlobalInfo::hasAuth(AllAuth::lued);
}

std::optional<Json> CommonService::authorityMap(const std::optional<Json>& object) {
  if (!object || !object->is_string()) return std::nullopt;
  Json map = parseJsonLenient(object->get_ref<const std::string&>());
  if (!map.is_object()) return std::nullopt;
  return map;
}

int CommonService::loadsUnderWay() { return underWay(); }

// --- help document ---

QString CommonService::useInstructionsUrl() {
  QString base = QString::fromUtf8(qgetenv("TALLORA_HELP_URL").trimmed());
  if (base.isEmpty()) base = QUrl(accountServerSetting(GlobalInfo::isTest())).resolved(QUrl(QStringLiteral("/"))).toString();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base + endpoints::account::kUseInstructions.url();
}

QCoro::Task<LoadResult> CommonService::queryUseInstructions() {
  // The time keeps caches from answering.
  const QString url = useInstructionsUrl() + QStringLiteral("?time=") + QString::number(Clock::currentMs());
  auto fetching = DioUtils::normalRequest(url, [](const Json& document) {
    if (!document.is_object()) return;
    try {
      GlobalInfo::useInstructions = UseInstructionsEntity::fromJson(document);
    } catch (const std::exception& e) {
      qCInfo(lcStartup) << "the help document does not decode:" << e.what();
    }
  });
  co_return co_await fetching;
}

}  // namespace tallora
