/*
 * Checks that saving an option keeps the in-memory cache, the server and what the user sees in
 * step, using a fake HTTP server. A save changes the cache at once and posts the record; on
 * failure it puts the previous state back and shows a toast. Store options are held in
 * GlobalInfo::storeOptions and go out without a cloudid field, while operator options are held in
 * GlobalInfo::bossOptions and send one. The caches are static, so the fixture clears them before
 * and after a test, and a test waits for its task before judging the outcome.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "support/fake_http_server.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "support/wait.h"

using namespace tallora;
using test::Reply;

namespace {

const QByteArray kOk = R"({"code":200,"result":"ok"})";
const QByteArray kRefused = R"({"code":500,"result":"保存失败"})";

StoreOption opt(const char* key, const char* value, std::optional<qint64> cloudId = std::nullopt) {
  StoreOption o;
  o.key = QString::fromUtf8(key);
  o.value = QString::fromUtf8(value);
  o.cloudId = cloudId;
  return o;
}

// Reduces records to key and value but keeps order and duplicates, so one comparison checks
// position as well as content. A record without a value gets a marker text, which keeps it apart
// from one holding an empty string.
QList<QPair<QString, QString>> keysAndValues(const QList<StoreOption>& list) {
  QList<QPair<QString, QString>> r;
  for (const auto& o : list) r.append({o.key.value_or(QString()), o.value.value_or(QStringLiteral("<none>"))});
  return r;
}

class OptionSaveTest : public ::testing::Test {
 protected:
  // The address comes from this test's own server, so the client is configured and refreshed for
  // each test.
  void SetUp() override {
    GlobalInfo::clearData();
    DioConfig c;
    c.baseUrl = server.baseUrl();
    c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
    ASSERT_TRUE(configDio(c));
    DioUtils::instance().refreshDio();
  }
  void TearDown() override { GlobalInfo::clearData(); }

  // A save with counters for its two callbacks.
  OptionSave counted(const char* url) {
    OptionSave s;
    s.requestUrl = QString::fromUtf8(url);
    // The callbacks hold the fixture's address, so a save must have finished before the test ends.
    s.successCallback = [this] { ++successes; };
    s.errorCallback = [this] { ++errors; };
    return s;
  }

  int successes = 0;
  int errors = 0;
  test::ScopedMemoryPrefs prefs;
  test::RecordingUiHooks ui;
  test::FakeHttpServer server;
};

}  // namespace

TEST_F(OptionSaveTest, StoreSavePostsTheRecordAndLeavesOneRecordUnderTheKey) {
  server.on(QStringLiteral("api/store/setoption.do"), Reply::json(kOk));
  // Two records share the key. The save drops both and appends a single one, so "other" moves to
  // the front.
  GlobalInfo::storeOptions = {opt("workqueue.turn.on", "true"), opt("other", "1"), opt("workqueue.turn.on", "x")};

  // A QCoro task runs at once up to its first suspension, and the reply needs the event loop, so
  // the check before waitFor sees the cache while the request is still open.
  auto task = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::QUEUE_ENABLE, QStringLiteral("false"),
                                                      counted("api/store/setoption.do"));
  // The cache changes before the server answers.
  EXPECT_EQ(keysAndValues(GlobalInfo::storeOptions),
            (QList<QPair<QString, QString>>{{"other", "1"}, {"workqueue.turn.on", "false"}}));
  EXPECT_TRUE(QCoro::waitFor(task));

  ASSERT_EQ(server.count(), 1);
  const auto& r = server.last();
  EXPECT_TRUE(r.path.endsWith(QStringLiteral("/api/store/setoption.do")));
  // The record travels as JSON text in one form field, and a missing cloudId is written as null,
  // not left out.
  EXPECT_EQ(r.field(QStringLiteral("option")),
            QStringLiteral(R"({"key":"workqueue.turn.on","value":"false","cloudId":null})"));
  EXPECT_FALSE(r.hasField(QStringLiteral("cloudid")));
  EXPECT_EQ(keysAndValues(GlobalInfo::storeOptions),
            (QList<QPair<QString, QString>>{{"other", "1"}, {"workqueue.turn.on", "false"}}));
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_ENABLE), QVariant(false));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(ui.toasts.isEmpty());
}

TEST_F(OptionSaveTest, SaveWithoutUrlOnlyChangesTheCache) {
  // An empty URL makes the save cache-only: it still yields true, but sends nothing and calls
  // neither callback.
  auto task = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::SORT_GRADE, QStringLiteral("[2,1]"),
                                                      counted(""));
  EXPECT_TRUE(QCoro::waitFor(task));
  EXPECT_EQ(StoreOptionUtils::getOptionListByKey<qint64>(ZELKIOption::SORT_GRADE), (QList<qint64>{2, 1}));
  test::drainEvents();
  EXPECT_EQ(server.count(), 0);
  EXPECT_EQ(successes + errors, 0);
}

TEST_F(OptionSaveTest, FailedStoreSavePutsThePreviousValueBackAndShowsTheError) {
  struct Case {
    const char* name;
    Reply reply;
    // The rollback must restore order too: in the first case the record has to return between a
    // and b.
    QList<StoreOption> before;
    // Empty when only the number of toasts is checked, not the wording.
    QString toast;
  } cases[] = {
      {"refused, value present", Reply::json(kRefused),
       {opt("a", "1"), opt("workqueue.turn.on", "true"), opt("b", "2")}, QStringLiteral("保存失败")},
      {"refused, never saved", Reply::json(kRefused), {opt("a", "1")}, QStringLiteral("保存失败")},
      {"connection dropped", Reply::close(), {opt("workqueue.turn.on", "true")}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.on(QStringLiteral("api/store/setoption.do"), c.reply);
    // All cases share one fixture, so toasts and counters of the previous case are reset by hand.
    ui.toasts.clear();
    successes = errors = 0;
    GlobalInfo::storeOptions = c.before;

    auto task = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::QUEUE_ENABLE, QStringLiteral("false"),
                                                        counted("api/store/setoption.do"));
    EXPECT_FALSE(QCoro::waitFor(task));
    EXPECT_EQ(keysAndValues(GlobalInfo::storeOptions), keysAndValues(c.before));
    // This holds in the second case too, where no record exists: the option reads as true when
    // absent.
    EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_ENABLE), QVariant(true));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(successes, 0);
    ASSERT_EQ(ui.toasts.size(), 1);
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(ui.toasts[0], c.toast);
    }
  }
}

TEST_F(OptionSaveTest, FailedSaveDoesNotUndoALaterSaveOfTheSameKey) {
  server.on(QStringLiteral("api/store/setoption.do"), Reply::json(kRefused).delayed(200));
  GlobalInfo::storeOptions = {opt("workqueue.turn.on", "true")};

  auto first = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::QUEUE_ENABLE, QStringLiteral("false"),
                                                       counted("api/store/setoption.do"));
  // The later save must fall between the request and its delayed refusal, so the test waits until
  // the request has arrived.
  ASSERT_TRUE(server.waitForRequests(1));
  // Back to the first value while the first save is still under way.
  StoreOptionUtils::saveOptions({opt("workqueue.turn.on", "false")});
  // The later save wrote the same text, "false", as the pending one. A rollback that only compared
  // values would take that record for its own and put "true" back.
  EXPECT_FALSE(QCoro::waitFor(first));
  EXPECT_EQ(keysAndValues(GlobalInfo::storeOptions),
            (QList<QPair<QString, QString>>{{"workqueue.turn.on", "false"}}));
}

TEST_F(OptionSaveTest, OperatorSavePostsCloudIdAndRunsTheCallbackOnSuccessOnly) {
  Store s;
  s.id = 3;
  // Differs from the id, so the 77 in the request can only come from cloudId.
  s.cloudId = 77;
  GlobalInfo::store = s;
  server.on(QStringLiteral("api/op/setoption.do"), Reply::json(kOk));
  int called = 0;

  auto ok = BossOptionUtils::saveOptionStringByKey(ZELKIOption::ACCOUNT_WXH_REPLY_SETTING, QStringLiteral("1"),
                                                   [&called] { ++called; });
  EXPECT_TRUE(QCoro::waitFor(ok));
  ASSERT_EQ(server.count(), 1);
  const auto& r = server.last();
  EXPECT_TRUE(r.path.endsWith(QStringLiteral("/api/op/setoption.do")));
  EXPECT_EQ(r.field(QStringLiteral("cloudid")), QStringLiteral("77"));
  EXPECT_EQ(r.field(QStringLiteral("option")),
            QStringLiteral(R"({"key":"account_wxh_reply_setting","value":"1","cloudId":77})"));
  EXPECT_EQ(called, 1);
  EXPECT_EQ(BossOptionUtils::getOptionIntByKey(QStringLiteral("account_wxh_reply_setting")), 1);
  EXPECT_TRUE(GlobalInfo::storeOptions.isEmpty());

  server.on(QStringLiteral("api/op/setoption.do"), Reply::json(kRefused));
  auto refused = BossOptionUtils::saveOptionStringByKey(ZELKIOption::ACCOUNT_WXH_REPLY_SETTING, QStringLiteral("2"),
                                                        [&called] { ++called; });
  EXPECT_FALSE(QCoro::waitFor(refused));
  EXPECT_EQ(called, 1);
  // The refused 2 was rolled back to the saved 1.
  EXPECT_EQ(BossOptionUtils::getOptionIntByKey(QStringLiteral("account_wxh_reply_setting")), 1);
  EXPECT_EQ(GlobalInfo::bossOptions.size(), 1);
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("保存失败")});
}

TEST_F(OptionSaveTest, OperatorSaveWithoutStoreSendsCloudIdZero) {
  server.on(QStringLiteral("api/op/setoption.do"), Reply::json(kOk));
  auto ok = BossOptionUtils::saveOptionStringByKey(ZELKIOption::VIP_GET_COUPON_AFTER_FIREND_BIND,
                                                   QStringLiteral("true"));
  EXPECT_TRUE(QCoro::waitFor(ok));
  EXPECT_EQ(server.last().field(QStringLiteral("cloudid")), QStringLiteral("0"));
  // With no store set, 0 is used in the cached record as well as in the request. On an empty list
  // value(0) gives a default record instead of reading out of range.
  EXPECT_EQ(GlobalInfo::bossOptions.value(0).cloudId, 0);
}
