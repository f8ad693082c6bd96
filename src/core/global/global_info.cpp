#include "core/global/global_info.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include "core/endpoints/attendance_endpoints.h"
#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/offer_endpoints.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/endpoints/work_order_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/eventbus/event_bus.h"
#include "core/global/ui_hooks.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util_helper.h"
#include "platform/secure/password_protector.h"

namespace tallora {

// A row's endpoint is kept by its key (a literal, so its text ends as a C string does).
#define TALLORA_CACHED_LIST(member, endpoint, cleared, clearedByStore)                         \
  GlobalInfo::CachedList {                                                                     \
    #member, endpoint.key.data(), cleared, clearedByStore, [] { GlobalInfo::member.clear(); }, \
        []() -> qsizetype { return GlobalInfo::member.size(); }                                \
  }

const QList<GlobalInfo::CachedList>& GlobalInfo::cachedLists() {
  static const QList<CachedList> table = {
      TALLORA_CACHED_LIST(titles, endpoints::kTitleQuerylist, true, true),
      TALLORA_CACHED_LIST(grades, endpoints::kGradeQuerylist, true, false),
      TALLORA_CACHED_LIST(services, endpoints::kServiceQuerylistall, true, false),
      TALLORA_CACHED_LIST(store_services, endpoints::kServiceQuerylist, true, true),
      TALLORA_CACHED_LIST(employees, endpoints::kEmployeeQuerylist, true, true),
      TALLORA_CACHED_LIST(queueEmployees, endpoints::kQueue2Getcurrentqueue, true, true),
      TALLORA_CACHED_LIST(payments, endpoints::kPaytypeQuerylist, true, true),
      TALLORA_CACHED_LIST(discounts, endpoints::kOfferQuerylist, true, true),
      TALLORA_CACHED_LIST(tokens, endpoints::kTokenQuerylist, true, true),
      TALLORA_CACHED_LIST(rooms, endpoints::kRoomQuerylist, true, true),
      TALLORA_CACHED_LIST(goods, endpoints::kGoodQuerylist, true, true),
      TALLORA_CACHED_LIST(allGoods, endpoints::kGoodQuerylistall, true, false),
      TALLORA_CACHED_LIST(allGoodsStatus, endpoints::kExpenseQuerystatus, true, true),
      TALLORA_CACHED_LIST(storeOptions, endpoints::kStoreGetoptions, true, true),
      TALLORA_CACHED_LIST(bossOptions, endpoints::kOpGetoptions, true, false),
      TALLORA_CACHED_LIST(chargeActivities, endpoints::kChargeactivityQuerylist, true, true),
      TALLORA_CACHED_LIST(serviceSettlePrices, endpoints::kSettlepriceQuerylist, true, true),
      TALLORA_CACHED_LIST(serviceSettlePricesCMine, endpoints::kSettlepriceQuerylist, false, false),
      TALLORA_CACHED_LIST(myAuths, endpoints::kEmployeeGetauthority, true, false),
      TALLORA_CACHED_LIST(servicePrices, endpoints::kGradeQueryallpriceswithsname, true, false),
      TALLORA_CACHED_LIST(goodPrices, endpoints::kGradeQueryallgoodpriceswithsname, true, false),
      TALLORA_CACHED_LIST(stores, endpoints::kStoreQuerylistbycloudid, true, false),
      TALLORA_CACHED_LIST(aliasStores, endpoints::kStoreQueryaliaslist, false, false),
      TALLORA_CACHED_LIST(shifts, endpoints::kShiftQuerylist, true, true),
      TALLORA_CACHED_LIST(circles, endpoints::kCircleQuerylist, true, true),
      TALLORA_CACHED_LIST(balances, endpoints::kBalanceitemQuerylist, true, true),
      TALLORA_CACHED_LIST(orders, endpoints::kOrderQuerylist, true, true),
  };
  return table;
}

#undef TALLORA_CACHED_LIST

void GlobalInfo::installHooks() {
  DateTimeExUtils::setSettlementDaySource([]() -> std::optional<qint64> {
    if (!GlobalInfo::store) return std::nullopt;
    return GlobalInfo::store->sdate;
  });
}

void GlobalInfo::logoff() {
  clearData();
  if (uiHooks().pushAndClear) uiHooks().pushAndClear(QStringLiteral("/login?logoff=true"));
}

void GlobalInfo::clearData() {
  for (const auto& l : cachedLists())
    if (l.clearedByClearData) l.clear();
  store.reset();
  account.reset();
  employee.reset();
  wxBoss.reset();
  finance.reset();
  useInstructions.reset();
  role.reset();
  personalAuths = false;
  myAuths.clear();
  canViewCommission = false;
  signatureInfo.reset();
  // The token is a secret of the session: it ends with it.
  SpUtilHelper::clearToken();
  hooks::run(sessionHooks().releaseCacheHelper);
  hooks::run(sessionHooks().disposeRemote);
}

void GlobalInfo::clearStoreData() {
  for (const auto& l : cachedLists())
    if (l.clearedByClearStoreData) l.clear();
  remindShown = false;
  hooks::run(sessionHooks().disposeRemote);
}

void GlobalInfo::release() {
  EventBusManager::onDestroy();
  hooks::run(uiHooks().toastCancel);
  hooks::run(sessionHooks().disposeTts);
  hooks::run(sessionHooks().releaseAudio);
  hooks::run(sessionHooks().releasePrinter);
  hooks::run(sessionHooks().releaseBle);
  clearData();
}

void GlobalInfo::goHome() {
  const bool blind = SpUtilHelper::isBlindMode();
  if (uiHooks().pushAndClear)
    uiHooks().pushAndClear(blind ? QStringLiteral("/main_blind_pc_page") : QStringLiteral("/main_pc_page"));
}

bool GlobalInfo::isBv() {
  if (SpUtil::get(Prefs::bv)) return true;
  return finance && finance->miniProgram == 1;
}

bool GlobalInfo::isTest() { return SpUtilHelper::isTest(); }

std::optional<QString> GlobalInfo::getSignature() {
  if (!signatureInfo || !signatureInfo->signature || signatureInfo->signature->isEmpty()) return std::nullopt;
  return signatureInfo->signature;
}

namespace {

using Bytes = std::optional<QByteArray>;

// The protector answers through a callback; this turns it into something to await.
template <class Start>
QCoro::Task<Bytes> viaProtector(Start start) {
  auto promise = std::make_shared<QPromise<Bytes>>();
  QFuture<Bytes> future = promise->future();
  promise->start();
  start([promise](Bytes r) {
    promise->addResult(std::move(r));
    promise->finish();
  });
  Bytes got = co_await future;
  co_return got;
}

}  // namespace

QCoro::Task<bool> GlobalInfo::saveUserPassword(QString text) {
  if (text.isEmpty()) {
    SpUtil::set(Prefs::password, QString());
    co_return true;
  }
  const QByteArray plain = text.toUtf8();
  auto protecting = viaProtector([plain](PasswordProtector::Done done) {
    PasswordProtector::instance().protect(plain, std::move(done));
  });
  const Bytes sealed = co_await protecting;
  if (!sealed) {
    // Never fall back to a readable form.
    SpUtil::set(Prefs::password, QString());
    co_return false;
  }
  Json j = Json::object();
  j["password"] = sealed->toBase64().toStdString();
  j["encode"] = true;
  j["protected"] = true;
  SpUtil::set(Prefs::password, toQString(dumpJson(j)));
  co_return true;
}

QCoro::Task<QString> GlobalInfo::findUserPassword() {
  const QString stored = SpUtil::get(Prefs::password);
  if (stored.isEmpty()) co_return QString();
  const Json j = parseJsonLenient(stored.toStdString());
  auto flag = [&j](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
  };
  auto base64Password = [&j]() -> std::optional<QByteArray> {
    auto it = j.find("password");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    auto r = QByteArray::fromBase64Encoding(QByteArray::fromStdString(it->get<std::string>()),
                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return *r;
  };
  if (j.is_object() && flag("protected")) {
    const std::optional<QByteArray> sealed = base64Password();
    if (!sealed) co_return QString();
    const QByteArray s = *sealed;
    auto unprotecting = viaProtector([s](PasswordProtector::Done done) {
      PasswordProtector::instance().unprotect(s, std::move(done));
    });
    const Bytes plain = co_await unprotecting;
    co_return plain ? QString::fromUtf8(*plain) : QString();
  }
  QString password = stored;
  if (j.is_object() && flag("encode")) {
    const std::optional<QByteArray> raw = base64Password();
    if (!raw) co_return QString();
    password = QString::fromUtf8(*raw);
  }
  // An older form lies readable in the file: protect it now.
  auto saving = saveUserPassword(password);
  co_await saving;
  co_return password;
}

}  // namespace tallora
