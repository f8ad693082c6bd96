#pragma once

// A signed-in session whose two servers are one scripted fake, with fake time, recorded
// dialogs, voice and devices. Every request the client sends is also recorded in the order
// it was sent, which the server cannot tell for requests that run side by side.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/audio/audio_player_utils.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/clock.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/sp_util_helper.h"
#include "support/fake_http_server.h"
#include "support/fake_time.h"
#include "support/fake_ble_central.h"
#include "support/recording_devices.h"
#include "support/recording_hooks.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "support/wait.h"

namespace tallora::test {

// Records every request of both servers as it leaves the client.
class SentRequests : public Interceptor {
 public:
  struct Sent {
    QString path;
    QList<QPair<QString, QString>> fields;
    QString field(const QString& name) const {
      for (const auto& f : fields)
        if (f.first == name) return f.second;
      return QString();
    }
  };

  void onRequest(RequestOptions& o) override {
    Sent s;
    s.path = o.path;
    for (const FormData::Field& f : o.data.fields()) s.fields.append({f.name, f.value});
    sent << s;
    if (onSend) onSend(s);
  }

  QStringList paths() const {
    QStringList out;
    for (const Sent& s : sent) out << s.path;
    return out;
  }
  QList<Sent> to(const QString& path) const {
    QList<Sent> out;
    for (const Sent& s : sent)
      if (s.path == path) out << s;
    return out;
  }

  QList<Sent> sent;
  // Runs as each request leaves (to look at the session at that moment).
  std::function<void(const Sent&)> onSend;
};

// Nobody signed in, and none of what the start-up load sets.
inline void resetStartupSession() {
  ClientCacheHelper::instance().release();
  BlePrinter::instance().release();
  GlobalInfo::clearData();
  GlobalInfo::aliasStores.clear();
  GlobalInfo::serviceSettlePricesCMine.clear();
  GlobalInfo::customerDisplaySettings = Json::object();
  GlobalInfo::unreadKfCount.reset();
  GlobalInfo::queueHourStamp.reset();
  GlobalInfo::blindModeOn.reset();
}

// Fake time, standing at 2024-03-15 09:40 local time, and recorders of everything the load
// reaches beyond the servers: preferences, dialogs, voice and devices.
class StartupWorld : public ::testing::Test {
 protected:
  StartupWorld() : time(QDateTime(QDate(2024, 3, 15), QTime(9, 40))) {}

  test::ScopedFakeTime time;
  ScopedMemoryPrefs prefs;
  RecordingUiHooks ui;
  RecordingTextToSpeech tts;
  RecordingAudioPlayer audio;
  RecordingSpooler spooler;
  FakeBleCentral ble;
};

class StartupTest : public StartupWorld {
 protected:
  void SetUp() override {
    time.install();
    sent = std::make_shared<SentRequests>();
    DioConfig c;
    c.baseUrl = server.baseUrl(QStringLiteral("/zelto/"));
    c.baseZelraUrl = server.baseUrl(QStringLiteral("/zelra/"));
    c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>(), sent};
    configDio(c);
    DioUtils::instance().refreshDio();
    DioUtils::zelraDio().refreshZELRA();
    qputenv("TALLORA_HELP_URL", server.baseUrl(QStringLiteral("/help/")).toUtf8());
    resetSession();
    SpUtilHelper::setToken(QStringLiteral("tk"));
    // Everything answers "no data" unless a test says otherwise.
    for (const char* path : kStartupEndpoints) server.on(QString::fromLatin1(path), noData());
  }

  void TearDown() override {
    // Started loaders may still be under way; they end before the next test begins.
    EXPECT_TRUE(waitFor([] { return CommonService::loadsUnderWay() == 0; }));
    resetSession();
    qunsetenv("TALLORA_HELP_URL");
  }

  static void resetSession() { resetStartupSession(); }

  // Store 2 of cloud account 1, employee 7.
  void signIn(RoleEnum role) {
    GlobalInfo::role = role;
    EmployeeItemEntity e;
    e.id = 7;
    e.name = QStringLiteral("刘芳");
    GlobalInfo::employee = e;
    Store s;
    s.id = 2;
    s.cloudId = 1;
    s.shopName = QStringLiteral("老店名");
    GlobalInfo::store = s;
    SpUtilHelper::setStoreId(2);
  }

  static Reply noData() { return Reply::json(R"({"code":9004,"result":"查询失败:暂无数据"})"); }
  static Reply items(const QByteArray& list) {
    return Reply::json(R"({"code":200,"result":"ok","items":)" + list + "}");
  }
  static Reply object(const QByteArray& value) {
    return Reply::json(R"({"code":200,"result":"ok","object":)" + value + "}");
  }

  // The requests the server got for `path`.
  QList<RecordedRequest> requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : server.requests())
      if (r.path.endsWith(QLatin1Char('/') + path)) out << r;
    return out;
  }
  // The fields of the one request the server got for `path`, without the session's own.
  QList<QPair<QString, QString>> ownFields(const QString& path) const {
    const auto got = requestsTo(path);
    EXPECT_EQ(got.size(), 1) << path.toStdString();
    QList<QPair<QString, QString>> out;
    if (got.isEmpty()) return out;
    for (const auto& f : got.first().textFields())
      if (f.first != QLatin1String("token")) out << f;
    return out;
  }

  static LoadResult run(QCoro::Task<LoadResult> task) { return QCoro::waitFor(std::move(task)); }

  static constexpr const char* kStartupEndpoints[] = {
      "api/store/getoptions.do", "api/op/getoptions.do", "api/service/querylistall.do",
      "api/service/querylist.do", "api/order/querylist.do", "api/paytype/querylist.do",
      "api/grade/querylist.do", "api/good/querylistall.do", "api/good/querylist.do",
      "api/grade/queryallgoodpriceswithsname.do", "api/grade/queryallpriceswithsname.do",
      "api/wx/queryoption.do", "api/auth/getSmsSignStatus.do", "api/wx/kfcountv2.do",
      "api/queue2/getcurrentqueue.do", "api/title/querylist.do", "api/shift/querylist.do",
      "api/expense/querystatus.do", "api/store/queryaliaslist.do", "api/settleprice/querylist.do",
      "api/employee/querylist.do", "api/offer/querylist.do", "api/token/querylist.do",
      "api/room/querylist.do", "api/chargeactivity/querylist.do", "api/store/querylistbycloudid.do",
      "api/circle/querylist.do", "api/balanceitem/querylist.do", "api/employee/query.do",
      "api/employee/getauthority.do", "api/employee/getroleauthority.do", "api/store/heartbeat.do",
      "zelto/use_instructions.json"};

  FakeHttpServer server;
  std::shared_ptr<SentRequests> sent;
};

}  // namespace tallora::test
