#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <memory>

#include "server_test_text.h"
#include "standin_fixture.h"
#include "lib/context.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;
using tallora::test::waitFor;

QString atText(qint64 v) { return QString::number(v); }

QString resultOf(const Json& j) { return toQString(j.value("result", std::string())); }

// readAll empties the reply, so the body can be taken only once, and only a finished reply has all
// of it.
Json bodyOf(QNetworkReply* reply) { return parseJsonLenient(reply->readAll().toStdString()); }

class StandinWorkloadTest : public StandinFixture {
 protected:
  void SetUp() override {
    // The base comes first, as signIn needs the fixture's server. If the sign-in fails, the fatal
    // check below makes gtest skip the test's body.
    StandinFixture::SetUp();
    boss = signIn(demo::kBossLogin);
    ASSERT_FALSE(boss.isEmpty());
  }

  // Counts what the server has stored, not what an endpoint reports, so it needs the fixture's
  // server to be there still.
  qsizetype storedDays() const {
    return _server->context()->records.list(QStringLiteral("schedule"), {RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId}).size();
  }

  QString boss;
};

// A stand-in on a thread of its own, as the shop's server is another program than its
// clients: the test's own waits never run its requests.
class ServerThread {
 public:
  // _home has no task but to be moved to the thread, so that calls on it run there. The server is
  // created inside such a call and thereby belongs to that thread, whose event loop serves its
  // requests. The thread has to be started first: the blocking call waits for that loop and would
  // otherwise never return.
  explicit ServerThread(const StandinOptions& options) {
    _thread.start();
    _home.moveToThread(&_thread);
    // Blocking keeps the borrowed options valid for the call and makes sure that _server, _started
    // and _error are written before the constructor returns.
    QMetaObject::invokeMethod(
        &_home, [&] {
          _server = new StandinServer;
          _started = _server->start(options, &_error);
        },
        Qt::BlockingQueuedConnection);
  }
  ~ServerThread() {
    // The server is deleted on the thread it belongs to, while the event loop still runs; after
    // quit this blocking call would never return. wait then makes sure that the thread is over
    // before _home and _thread are destroyed.
    QMetaObject::invokeMethod(&_home, [&] { delete _server; }, Qt::BlockingQueuedConnection);
    _thread.quit();
    _thread.wait();
  }
  bool started() const { return _started; }
  QString error() const { return _error; }
  QString accountUrl(const char* endpoint) const { return _server->accountBaseUrl() + QLatin1String(endpoint); }
  QString storeUrl(const char* endpoint) const { return _server->storeBaseUrl() + QLatin1String(endpoint); }

 private:
  QThread _thread;
  QObject _home;
  StandinServer* _server = nullptr;
  bool _started = false;
  QString _error;
};

// The stand-in answers the shop's every store and login: a request that takes long, or
// would, keeps no one else waiting.
TEST_F(StandinWorkloadTest, ALoginAnswersAtOnceWhileTheStallingRequestsRun) {
  StandinContext& ctx = *_server->context();
  const QDate firstDay = QDate::currentDate().addDays(-400);
  const qint64 start = QDateTime(firstDay, QTime(3, 0)).toMSecsSinceEpoch();
  // One transaction covers all 2003 records, written past the endpoints and their limits. The
  // bills fall 5, 105 and 205 days after start, within the 366 days asked later, which is where
  // the three items expected at the end come from.
  ctx.db.transaction([&] {
    // Two thousand adjusted days of 刘芳 (employee 6) kept before.
    for (int i = 0; i < 2000; ++i) {
      const QDate d = firstDay.addDays(i);
      ctx.records.create(QStringLiteral("schedule"), demo::kStoreId, demo::kCloudId,
                         Json{{"storeId", demo::kStoreId}, {"employeeId", 6},
                              {"digitalDate", d.year() * 10000 + d.month() * 100 + d.day()},
                              {"shiftList", Json::array()}, {"adjust", true}});
    }
    // Bills of older data with remarks of a megabyte each, spread over the year asked below.
    for (int i = 0; i < 3; ++i)
      ctx.records.create(QStringLiteral("consume"), demo::kStoreId, demo::kCloudId,
                         Json{{"sn", "big" + std::to_string(i)}, {"cdate", start + (i * 100 + 5) * 86'400'000LL},
                              {"majorPaymentId", -1}, {"majorPaymentValue", 10}, {"shouldPay", 10}, {"realPay", 10},
                              {"remark", std::string(1 << 20, 'x')}});
  });
  // Asked while the fixture's server is still there; the id stays valid because the second server
  // opens the same database.
  const Json items = store(QStringLiteral("api/balanceitem/querylist.do"), boss, {{"page", "-1"}});
  ASSERT_EQ(codeOf(items), 200) << dumpJson(items);
  const QString itemId = atText(items["items"][0].value("id", qint64(0)));

  // The same data served from a thread of its own.
  _server.reset();
  StandinOptions options;
  options.dataPath = _dir.filePath(QStringLiteral("standin.sqlite"));
  options.httpPort = 0;
  options.relay = false;
  ServerThread server(options);
  ASSERT_TRUE(server.started()) << server.error().toStdString();
  const Json signedIn = postForm(server.accountUrl("api/auth/login.do"),
                                 {{"login", demo::kBossLogin}, {"password", md5Hex(demo::kPassword)}})
                            .body;
  ASSERT_EQ(codeOf(signedIn), 200) << dumpJson(signedIn);
  const QString token = toQString(signedIn["object"].value("token", std::string()));
  const auto withStore = [&](Fields fields) {
    fields.append({QStringLiteral("token"), token});
    fields.append({QStringLiteral("storeid"), QString::number(demo::kStoreId)});
    return fields;
  };
  ASSERT_EQ(codeOf(postForm(server.storeUrl("api/auth/login.do"), withStore({})).body), 200);

  QNetworkAccessManager stalling;
  QList<QNetworkReply*> stalls;
  // One day twenty thousand times.
  const QDate day = firstDay.addDays(10);
  const QString one = QStringLiteral(R"({"employeeId":6,"digitalDate":%1,"shiftList":[{"name":"早班","arriveTime":32400,"leaveTime":64800}]})")
                          .arg(day.year() * 10000 + day.month() * 100 + day.day());
  // 20,000 entries for one and the same day: the bound of 1000 counts entries sent, not different
  // days, and so refuses this.
  QStringList copies;
  for (int i = 0; i < 20'000; ++i) copies << one;
  stalls << sendForm(stalling, server.storeUrl("api/schedule/adjust.do"),
                     withStore({{"schedule", QLatin1Char('[') + copies.join(QLatin1Char(',')) + QLatin1Char(']')}, {"employeeid", "6"}}));
  // Three ledger entries with remarks of ten megabytes.
  const QString remark(10 * 1024 * 1024, QLatin1Char('r'));
  for (int i = 0; i < 3; ++i)
    stalls << sendForm(stalling, server.storeUrl("api/balance/create.do"),
                       withStore({{"itemid", itemId}, {"money", "1"}, {"paymentid", "-5"}, {"remark", remark}}));
  // The money flow of a year, day by day.
  stalls << sendForm(stalling, server.storeUrl("api/audit2/auditbusinessbyday.do"),
                     withStore({{"start", atText(start)}, {"end", atText(start + 366 * 86'400'000LL)}, {"page", "-1"}}));
  // The requests are under way before the login leaves.
  waitFor([&] { return false; }, 500);

  // A second manager, since QNetworkAccessManager opens only a limited number of connections to
  // one host. Through the first, the login could queue in the client behind the stalls, and its
  // time would say nothing about the server.
  QNetworkAccessManager other;
  QElapsedTimer waited;
  waited.start();
  QNetworkReply* login = sendForm(other, server.accountUrl("api/auth/login.do"),
                                  {{"login", demo::kManagerLogin}, {"password", md5Hex(demo::kPassword)}});
  const bool answered = waitFor([&] { return login->isFinished(); }, 20'000);
  const qint64 loginMs = waited.elapsed();
  // Taken straight after the login's answer, before another wait handles events and lets the
  // stalls finish.
  const bool stallsRunning = !std::all_of(stalls.begin(), stalls.end(), [](auto* r) { return r->isFinished(); });
  ASSERT_TRUE(answered) << "no answer to the login within 20 s";
  EXPECT_EQ(codeOf(bodyOf(login)), 200);
  // Not behind the stalls: answered while one of them still ran, or within a few seconds (room
  // for the sanitizers and a loaded machine). Before, the login waited for all of the above,
  // minutes.
  EXPECT_TRUE(stallsRunning || loginMs < 3000) << "the login waited " << loginMs << " ms, after every stall";

  ASSERT_TRUE(waitFor([&] { return std::all_of(stalls.begin(), stalls.end(), [](auto* r) { return r->isFinished(); }); }, 120'000));
  // stalls keeps the order of sending: 0 is the adjustment, 1 to 3 are the ledger entries, 4 is
  // the money flow.
  const Json adjusted = bodyOf(stalls[0]);
  EXPECT_EQ(codeOf(adjusted), 4000);
  EXPECT_EQ(resultOf(adjusted), "一次最多调整1000天的班次");
  for (int i = 1; i <= 3; ++i) {
    const Json entry = bodyOf(stalls[i]);
    EXPECT_EQ(codeOf(entry), 4000);
    EXPECT_EQ(resultOf(entry), "备注不能超过500个字");
  }
  const Json flow = bodyOf(stalls[4]);
  ASSERT_EQ(codeOf(flow), 200);
  EXPECT_EQ(flow["items"].size(), 3u);  // the three days of the big bills
  for (QNetworkReply* r : stalls) r->deleteLater();
  login->deleteLater();
}

// The page sends each changed day once, with its latest segments; a day sent again is kept
// once all the same, and an adjustment stays within a bound.
TEST_F(StandinWorkloadTest, AnAdjustmentKeepsEachDayOnceWithItsLastSegments) {
  const QDate day = QDate::currentDate().addDays(3);
  const qint64 digital = day.year() * 10000 + day.month() * 100 + day.day();
  // choosed and the 3000-character note are extras that must not be stored; the comparison of the
  // kept segment below names the three fields that are.
  const auto dayJson = [&](qint64 date, const char* name) {
    return Json{{"employeeId", 6},
                {"digitalDate", date},
                {"shiftList", Json::array({Json{{"name", name}, {"arriveTime", 32400}, {"leaveTime", 64800},
                                                {"choosed", true}, {"note", std::string(3000, 'n')}}})}};
  };
  const auto adjust = [&](const Json& days) {
    return store(QStringLiteral("api/schedule/adjust.do"), boss,
                 {{"schedule", QString::fromStdString(dumpJson(days))}, {"employeeid", "6"}});
  };
  // Two ways to repeat a day: three times within one call, then again in a later call for a day
  // already stored. Both must leave one record, with the segments sent last.
  ASSERT_EQ(codeOf(adjust(Json::array({dayJson(digital, "早班"), dayJson(digital, "晚班"), dayJson(digital, "夜班")}))), 200);
  ASSERT_EQ(codeOf(adjust(Json::array({dayJson(digital, "通宵班")}))), 200);
  const auto kept = _server->context()->records.list(QStringLiteral("schedule"), {RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId});
  ASSERT_EQ(kept.size(), 1);
  // What the page sends of a segment, nothing more.
  EXPECT_EQ(kept[0].json["shiftList"], Json::array({Json{{"name", "通宵班"}, {"arriveTime", 32400}, {"leaveTime", 64800}}}));

  Json many = Json::array();
  for (int i = 0; i < 1001; ++i) {
    // Begins the day after the one already stored, so no date here falls on it and the count at
    // the end adds up.
    const QDate d = day.addDays(i + 1);
    many.push_back(dayJson(d.year() * 10000 + d.month() * 100 + d.day(), "早班"));
  }
  const Json refused = adjust(many);
  EXPECT_EQ(codeOf(refused), 4000);
  EXPECT_EQ(resultOf(refused), "一次最多调整1000天的班次");
  many.erase(many.size() - 1);
  EXPECT_EQ(codeOf(adjust(many)), 200);
  // One day from before plus the 1000 just accepted. Had the refused call stored its 1001 days,
  // the count would be 1002.
  EXPECT_EQ(storedDays(), 1001);
}

// The office pages' texts are kept only as long as their kind allows, with a message that says
// so; a text at the bound is kept.
TEST_F(StandinWorkloadTest, OfficeWritesRefuseTextsLongerThanTheirKind) {
  const Json items = store(QStringLiteral("api/balanceitem/querylist.do"), boss, {{"page", "-1"}});
  ASSERT_EQ(codeOf(items), 200) << dumpJson(items);
  const QString itemId = atText(items["items"][0].value("id", qint64(0)));
  const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
  const QDateTime at(QDate::currentDate(), QTime(10, 0));
  const auto span = [&](Fields f) {
    f.append({"start", atText(at.toMSecsSinceEpoch())});
    f.append({"end", atText(at.addSecs(3600).toMSecsSinceEpoch())});
    return f;
  };
  const auto jsonText = [](Json j) { return QString::fromStdString(dumpJson(j)); };
  // fields is a function because the text sits in a different place for each endpoint, as a form
  // field or inside a JSON text, and is needed in two lengths.
  struct Case {
    const char* what;
    const char* endpoint;
    std::function<Fields(const QString&)> fields;  // with the text
    qsizetype bound;
    const char* refusal;
  };
  const QList<Case> cases{
      {"a ledger entry's remark", "api/balance/create.do",
       [&](const QString& t) { return Fields{{"itemid", itemId}, {"money", "1"}, {"paymentid", "-5"}, {"remark", t}}; },
       500, "备注不能超过500个字"},
      {"a ledger item's name", "api/balanceitem/create.do",
       [&](const QString& t) { return Fields{{"balanceitem", jsonText(Json{{"name", toStd(t)}, {"type", "EXPENSE"}})}}; },
       255, "名称不能超过255个字"},
      {"a salary advance's remark", "api/loan/create.do",
       [&](const QString& t) {
         return Fields{{"loan", jsonText(Json{{"money", 5.0}, {"month", toStd(month)}, {"remark", toStd(t)}, {"paymentId", -5}})},
                       {"employeeid", "4"}};
       },
       500, "备注不能超过500个字"},
      {"an add or minus item's remark", "api/addminus/create.do",
       [&](const QString& t) {
         return Fields{{"month", QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))},
                       {"addminus", jsonText(Json{{"value", 5}, {"name", "迟到"}, {"remark", toStd(t)}, {"employeeId", 4},
                                                  {"type", "SINGLE_STUFF_CURRENT_MONTH"}})}};
       },
       500, "备注不能超过500个字"},
      {"a leave's remark", "api/leave/create.do",
       [&](const QString& t) { return span({{"reason", "事假"}, {"type", "1"}, {"employeeid", "6"}, {"remark", t}}); }, 500,
       "备注不能超过500个字"},
      {"an overtime's remark", "api/addWork/create.do",
       [&](const QString& t) { return span({{"employeeid", "5"}, {"remark", t}}); }, 500, "备注不能超过500个字"},
      {"a segment's name", "api/shift/create.do",
       [&](const QString& t) { return Fields{{"name", t}, {"arrive", "32400"}, {"leave", "64800"}}; }, 255,
       "时间段名称不能超过255个字"},
  };
  for (const Case& k : cases) {
    // The bound counts characters, not bytes: 长 takes three bytes in UTF-8, so the 500 characters
    // accepted below are 1500 bytes. The refused text is one character longer and the form
    // otherwise the same, so length alone decides.
    const Json refused = store(QString::fromLatin1(k.endpoint), boss, k.fields(QString(k.bound + 1, QChar(u'长'))));
    EXPECT_EQ(codeOf(refused), 4000) << k.what << dumpJson(refused);
    EXPECT_EQ(resultOf(refused), QString::fromUtf8(k.refusal)) << k.what;
    const Json kept = store(QString::fromLatin1(k.endpoint), boss, k.fields(QString(k.bound, QChar(u'长'))));
    EXPECT_EQ(codeOf(kept), 200) << k.what << dumpJson(kept);
  }
}

}  // namespace
}  // namespace tallora::standin::test
