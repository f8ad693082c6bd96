// A request whose connection closes after the server read it: the server may have carried
// it out, so nothing may send it again behind the caller's back, whichever road it took.

#include <gtest/gtest.h>

#include "core/entity/zelto/store.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "support/fake_http_server.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "support/wait.h"

using namespace tallora;
using test::Reply;

namespace {

class LostAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    DioConfig c;
    c.baseUrl = server.baseUrl();
    c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
    ASSERT_TRUE(configDio(c));
    dio().refreshDio();
  }
  static DioUtils& dio() { return DioUtils::instance(); }

  test::ScopedMemoryPrefs prefs;
  test::RecordingUiHooks ui;
  test::FakeHttpServer server;
};

// Each road of the request helper, run to its end: the failure it reported. The callback
// roads hand over only a code and a text (`seesOutcome` false).
struct Road {
  const char* name;
  const char* path;
  bool seesOutcome;
  std::function<std::optional<NetError>(DioUtils&)> run;
};

std::optional<NetError> failureOf(int code) {
  return code == 0 ? std::nullopt : std::optional<NetError>(NetError{code, QString()});
}

const QList<Road>& roads() {
  static const QList<Road> list = {
      {"fetch (the page request)", "api/a/b.do", true,
       [](DioUtils& d) -> std::optional<NetError> {
         auto r = QCoro::waitFor(d.fetch<Store>(QStringLiteral("api/a/b.do"), {.params = Json{{"amount", "100"}}}));
         if (r.ok()) return std::nullopt;
         return r.error();
       }},
      {"requestNetwork", "api/a/b.do", true,
       [](DioUtils& d) {
         return QCoro::waitFor(d.requestNetwork<Store>(QStringLiteral("api/a/b.do"),
                                                       {.params = Json{{"amount", "100"}}, .showError = false}));
       }},
      {"asyncRequestNetwork (the list request)", "api/a/b.do", false,
       [](DioUtils& d) {
         std::optional<int> code;
         d.asyncRequestNetwork<Store>(
             QStringLiteral("api/a/b.do"), [&](const BaseEntity<Store>&) { code = 0; },
             {.params = Json{{"page", 1}}, .onError = [&](int c, const QString&) { code = c; }});
         test::waitFor([&] { return code.has_value(); });
         return failureOf(code.value_or(-1));
       }},
      {"asyncRequestNetworkWithStream (the export download)", "api/a/b.do", false,
       [](DioUtils& d) {
         std::optional<int> code;
         d.asyncRequestNetworkWithStream(
             QStringLiteral("api/a/b.do"), nullptr, [&](int c, const QString&) { code = c; },
             [&](const std::optional<QByteArray>&) { code = 0; }, Json{{"page", -1}});
         test::waitFor([&] { return code.has_value(); });
         return failureOf(code.value_or(-1));
       }},
      {"an upload", "api/a/b.do", true,
       [](DioUtils& d) {
         FormData form;
         form.addFile(QStringLiteral("file"), FormFile{QStringLiteral("a.png"), "image/png", QByteArray(300000, 'p')});
         return QCoro::waitFor(
             d.requestNetwork<Store>(QStringLiteral("api/a/b.do"), {.data = form, .showError = false}));
       }},
      {"the store login", "api/auth/login.do", true,
       [](DioUtils& d) -> std::optional<NetError> {
         FormData form;
         form.add(QStringLiteral("console"), QStringLiteral("PC-NEW"));
         auto r = QCoro::waitFor(d.post(nullptr, form));
         if (r.ok()) return std::nullopt;
         return r.error();
       }},
  };
  return list;
}

}  // namespace

TEST_F(LostAnswer, ARequestTheServerReadBeforeTheConnectionClosedReachesItOnceOnEveryRoad) {
  for (const Road& road : roads()) {
    SCOPED_TRACE(road.name);
    server.clearRequests();
    server.on(QString::fromLatin1(road.path), Reply::close());
    const std::optional<NetError> failed = road.run(dio());
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, ExceptionHandle::kSocket);
    // The server may have carried it out: said so, for the page to ask before it sends again.
    if (road.seesOutcome) {
      EXPECT_TRUE(failed->outcomeUnknown);
    }
    // The failure is reported only once the stack has given up: no second sending follows.
    test::drainEvents();
    EXPECT_EQ(server.requestsTo(QString::fromLatin1(road.path)).size(), 1);
  }
}
