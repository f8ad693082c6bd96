#pragma once

// A signed-in session against a scripted store server, with fake time, recorded dialogs and
// voice, and list loaders that post their endpoints as the start-up loading does.

#include <gtest/gtest.h>

#include <QObject>
#include <any>
#include <memory>

#include "core/audio/audio_player_utils.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/clock.h"
#include "core/utils/sp_util_helper.h"
#include "support/fake_http_server.h"
#include "support/fake_time.h"
#include "support/recording_hooks.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/wait.h"

namespace tallora::test {

class CacheHelperTest : public ::testing::Test {
 protected:
  // 2024-05-01 14:00:00 local time.
  static QDateTime start() { return QDateTime(QDate(2024, 5, 1), QTime(14, 0)); }

  CacheHelperTest() : time(start()), savedAudio(AudioPlayerUtils::getInstance()) {}

  void SetUp() override {
    time.install();
    pointStoreServerAt(server.baseUrl());
    savedLoaders = loaderHooks();
    installLoaders();
    resetHelper();
    GlobalInfo::clearData();
    GlobalInfo::forceExited = false;
    GlobalInfo::queueHourStamp = hourOf(time.nowMs());
    SpUtilHelper::setToken(QStringLiteral("tk"));
    server.on(QStringLiteral("api/store/heartbeat.do"), Reply::json(R"({"code":200,"result":"ok"})"));
    drainEvents();  // what earlier tests published
    EventBus::instance().subscribeAll(&owner, [this](const std::any& e) { events << e; });
  }

  void TearDown() override {
    // The session ends first, so that what is still under way finds nothing to act on; then
    // the answers still out come in while this test's server, hooks and fakes stand.
    GlobalInfo::clearData();
    EXPECT_TRUE(settleStoreRequests()) << "requests of this test are still out";
    drainEvents();
    resetHelper();
    GlobalInfo::clearData();
    GlobalInfo::forceExited = false;
    GlobalInfo::queueHourStamp.reset();
    loaderHooks() = savedLoaders;
    AudioPlayerUtils::getInstance() = savedAudio;
  }

  static void resetHelper() {
    ClientCacheHelper& h = ClientCacheHelper::instance();
    h.release();
    h.isTipsDialogShow = h.isWxTipsDialogShow = h.isWxKfPageShow = false;
    h.notifiedOrderIds.clear();
    h.notifiedReservationIds.clear();
    h.workRefreshCount = 0;
  }

  static qint64 hourOf(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyyMMddHH")).toLongLong();
  }

  void signIn(RoleEnum role, qint64 employeeId = 7) {
    GlobalInfo::role = role;
    EmployeeItemEntity e;
    e.id = employeeId;
    GlobalInfo::employee = e;
    Store s;
    s.id = 2;
    s.cloudId = 1;
    GlobalInfo::store = s;
  }

  // Every list loader records its name and, with postLoads, posts its endpoint with page -1,
  // waiting for the answer; the queue loader also stamps the hour, as the real one does.
  void installLoaders() {
    struct Row {
      LoaderHooks::Loader LoaderHooks::*member;
      const char* name;
      const char* endpoint;
    };
    static const Row rows[] = {
        {&LoaderHooks::queryBossOptions, "queryBossOptions", "api/op/getoptions.do"},
        {&LoaderHooks::queryOptions, "queryOptions", "api/store/getoptions.do"},
        {&LoaderHooks::queryServiceStoreList, "queryServiceStoreList", "api/service/querylist.do"},
        {&LoaderHooks::queryServiceAllList, "queryServiceAllList", "api/service/querylistall.do"},
        {&LoaderHooks::queryStoreAllPrices, "queryStoreAllPrices", "api/grade/queryallpriceswithsname.do"},
        {&LoaderHooks::queryRoomList, "queryRoomList", "api/room/querylist.do"},
        {&LoaderHooks::queryGoodsAllList, "queryGoodsAllList", "api/good/querylistall.do"},
        {&LoaderHooks::queryGoodsList, "queryGoodsList", "api/good/querylist.do"},
        {&LoaderHooks::queryStoreChargeActivity, "queryStoreChargeActivity", "api/chargeactivity/querylist.do"},
        {&LoaderHooks::queryEmployeeList, "queryEmployeeList", "api/employee/querylist.do"},
        {&LoaderHooks::queryPaymentList, "queryPaymentList", "api/paytype/querylist.do"},
        {&LoaderHooks::getTitleData, "getTitleData", "api/title/querylist.do"},
        {&LoaderHooks::queryStoreList, "queryStoreList", "api/store/querylistbycloudid.do"},
        {&LoaderHooks::queryCustomerCardsData, "queryCustomerCardsData", "api/grade/querylist.do"},
        {&LoaderHooks::getCurrentQueue, "getCurrentQueue", "api/queue2/getcurrentqueue.do"},
        {&LoaderHooks::getAllOrders, "getAllOrders", "api/order/querylist.do"},
        {&LoaderHooks::queryStoreSettlePrices, "queryStoreSettlePrices", "api/settleprice/querylist.do"},
        {&LoaderHooks::queryDiscountList, "queryDiscountList", "api/offer/querylist.do"},
        {&LoaderHooks::queryUnReadKfMessageCount, "queryUnReadKfMessageCount", "api/wx/kfcountv2.do"},
    };
    for (const Row& r : rows) {
      loaderHooks().*(r.member) = [this, r]() -> QCoro::Task<> {
        loads << QString::fromLatin1(r.name);
        if (r.member == &LoaderHooks::getCurrentQueue) GlobalInfo::queueHourStamp = hourOf(Clock::currentMs());
        if (!postLoads) co_return;
        NetworkCall<Json> call;
        call.params = Json{{"page", -1}};
        call.showError = false;
        auto posting = DioUtils::instance().requestNetwork<Json>(QString::fromLatin1(r.endpoint), std::move(call));
        co_await posting;
      };
    }
  }

  // Moves time on by whole heartbeat periods.
  void ticks(int n) { time.advance(n * ClientCacheHelper::kHeartbeatMs); }

  // The requests to `path`.
  QList<RecordedRequest> requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : server.requests())
      if (r.path.endsWith(QLatin1Char('/') + path)) out << r;
    return out;
  }

  template <class T>
  QList<T> eventsOf() const {
    QList<T> out;
    for (const std::any& e : events)
      if (const T* t = std::any_cast<T>(&e)) out << *t;
    return out;
  }

  test::ScopedFakeTime time;
  ScopedMemoryPrefs prefs;
  RecordingUiHooks ui;
  RecordingTextToSpeech tts;
  RecordingAudioPlayer audio;
  FakeHttpServer server;
  LoaderHooks savedLoaders;
  AudioPlayerUtils savedAudio;  // the voice settings that a test may reload from its prefs
  QStringList loads;
  bool postLoads = false;
  QObject owner;
  QList<std::any> events;
};

}  // namespace tallora::test
