#pragma once

// The start-up loading: the lists that the pages read from the session instead of asking the
// servers again, the user's rights and a few session flags. Entered after both logins, after
// a store switch, and from the change notices, which run single loaders again.
//
// Every loader completes with the transport failure that stopped it (no connection, a
// time-out), or with nothing. An answer the server refused is no failure here: nothing is
// shown and the list stays empty. A loader that "waits" completes once its answer has been
// handled; the others complete as soon as their request has been sent, and their failures
// are only logged.

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/net/net_error.h"

namespace tallora {

// What a load ended with: nothing, or the failure that stopped it.
using LoadResult = std::optional<NetError>;

class CommonService {
 public:
  CommonService() = delete;

  // The change notices run the loaders again, the store switch the store's part, and the
  // session's shutdown lets the printer and the card reader go (start-up).
  static void installHooks();

  // The whole load of the signed-in user, once per login, before the role's main page
  // opens. Stops at the first awaited step that fails and completes with its failure.
  static QCoro::Task<LoadResult> init();
  // The current store's part of the load: at login and after a store switch.
  static QCoro::Task<LoadResult> initStore();
  // Runs a loader below without anyone waiting: a session list brought up to date after a
  // page changed it, the session's own task rather than the page's (its failure is logged;
  // counted in loadsUnderWay).
  static void refreshLater(QCoro::Task<LoadResult> load, const char* what);

  // --- the list loaders (store server unless noted) ---
  static QCoro::Task<LoadResult> queryOptions();            // waits
  static QCoro::Task<LoadResult> queryBossOptions();        // waits
  static QCoro::Task<LoadResult> queryServiceAllList();     // waits
  static QCoro::Task<LoadResult> queryServiceStoreList();
  static QCoro::Task<LoadResult> getAllOrders();            // waits
  static QCoro::Task<LoadResult> queryPaymentList();
  static QCoro::Task<LoadResult> queryCustomerCardsData();
  static QCoro::Task<LoadResult> queryGoodsAllList();
  static QCoro::Task<LoadResult> queryGoodsList();
  static QCoro::Task<LoadResult> queryAllGoodPrice();
  static QCoro::Task<LoadResult> queryStoreAllPrices();
  static QCoro::Task<LoadResult> queryWxBoss();                // account server, waits
  static QCoro::Task<LoadResult> getSignatureInfo();           // account server, waits
  static QCoro::Task<LoadResult> queryUnReadKfMessageCount();  // account server, waits
  // Stamps GlobalInfo::queueHourStamp before it asks.
  static QCoro::Task<LoadResult> getCurrentQueue();  // waits
  // Titles with their commission rules decoded; the list changes only with a good answer.
  // The title list shows the cache again once it completes.
  static QCoro::Task<LoadResult> getTitleData();  // waits
  static QCoro::Task<LoadResult> queryShifts();
  static QCoro::Task<LoadResult> queryGoodsAllStatusList();
  // The partner stores (other cloud accounts only), then their settlement prices.
  static QCoro::Task<LoadResult> queryAliasStoreList();
  // One request per partner store, each after the answer of the one before.
  static QCoro::Task<LoadResult> queryStoreSettlePricesCMine();  // waits for all
  static QCoro::Task<LoadResult> queryEmployeeList();            // waits
  static QCoro::Task<LoadResult> queryDiscountList();
  static QCoro::Task<LoadResult> queryTokenList();  // waits
  static QCoro::Task<LoadResult> queryRoomList();
  static QCoro::Task<LoadResult> queryStoreSettlePrices();
  // Sorted by priority, an absent one counting as 0.
  static QCoro::Task<LoadResult> queryStoreChargeActivity();
  // The account's stores; the current store is replaced by its fresh record.
  static QCoro::Task<LoadResult> queryStoreList(bool showError = false);  // waits
  static QCoro::Task<LoadResult> getCircles();
  static QCoro::Task<LoadResult> getBalances();
  // The current employee's cash on duty; failures are shown.
  static QCoro::Task<LoadResult> getDutyCash();  // waits

  // --- rights ---

  // The user's rights into GlobalInfo::myAuths: the personal setting, else the role's, else
  // all of the role's family. Fails also when the role's setting is not a JSON object text.
  static QCoro::Task<LoadResult> getMyAuths();
  // Turns an authority map (prefixed right name to integer; 0 switches a right off) into
  // GlobalInfo::myAuths. `personal`: the map is the user's own setting. `all` grants every
  // right of the role; `update` marks a role-wide save, which leaves personal rights alone.
  static void formatAuths(bool personal, const Json& authorities, bool all = false, bool update = false);
  // The map inside a rights answer's object: a text that holds one JSON object; none otherwise.
  static std::optional<Json> authorityMap(const std::optional<Json>& object);

  // Loaders started without being awaited, or run for the change notices, that have not
  // ended yet.
  static int loadsUnderWay();

  // --- help document ---

  // The help document into GlobalInfo::useInstructions; a reply that is no JSON object is
  // dropped.
  static QCoro::Task<LoadResult> queryUseInstructions();
  // Where it is fetched from: TALLORA_HELP_URL when set, else the account server's host,
  // followed by "zelto/use_instructions.json".
  static QString useInstructionsUrl();
};

}  // namespace tallora
