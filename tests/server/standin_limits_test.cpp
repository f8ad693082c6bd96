#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "standin_fixture.h"
#include "server_test_text.h"

namespace tallora::standin::test {
namespace {

using tallora::test::waitFor;

using tallora::serverTest::codeOf;

// A raw connection to the stand-in's HTTP port, for what a well-behaved client never sends.
struct RawClient {
  QTcpSocket socket;
  QByteArray received;
  bool closed = false;

  explicit RawClient(quint16 port) {
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
    socket.connectToHost(QHostAddress::LocalHost, port);
  }
  bool connected() { return waitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }); }
  // The status line and the body of the first answer, once it is whole.
  bool waitAnswer() {
    return waitFor([this] {
      const qsizetype head = received.indexOf("\r\n\r\n");
      return head >= 0 && received.size() > head + 4 && received.endsWith('}');
    });
  }
  QByteArray statusLine() const { return received.left(received.indexOf("\r\n")); }
  Json body() const { return parseJsonLenient(received.mid(received.indexOf("\r\n\r\n") + 4).toStdString()); }
};

QByteArray loginRequest(const QByteArray& extraHeaders) {
  const QByteArray form = "login=" + demo::kBossLogin.toUtf8() + "&password=" + md5Hex(demo::kPassword).toUtf8();
  return "POST /zelra/api/auth/login.do HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         QByteArray::number(form.size()) + "\r\n" + extraHeaders + "\r\n" + form;
}

}  // namespace

TEST_F(StandinFixture, RepeatedFailedLoginsWaitLongerEachTime) {
  qint64 now = 1'700'000'000'000;
  _clock = [&now] { return now; };
  startServer();
  auto login = [this](const QString& who, const QString& password) {
    return account(QStringLiteral("api/auth/login.do"), {{"login", who}, {"password", md5Hex(password)}});
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(toQString(login(demo::kBossLogin, "wrong")["result"]), "账号或密码错误");
  // Even the right password waits now.
  const Json waiting = login(demo::kBossLogin, demo::kPassword);
  EXPECT_EQ(codeOf(waiting), 4100);
  EXPECT_EQ(toQString(waiting["result"]), "登录失败次数过多，请1分钟后再试");
  EXPECT_EQ(codeOf(login(demo::kManagerLogin, demo::kPassword)), 200);  // other logins are not held up
  now += 60'000;
  EXPECT_EQ(toQString(login(demo::kBossLogin, "wrong")["result"]), "账号或密码错误");
  EXPECT_EQ(toQString(login(demo::kBossLogin, demo::kPassword)["result"]), "登录失败次数过多，请2分钟后再试");
  now += 120'000;
  EXPECT_EQ(codeOf(login(demo::kBossLogin, demo::kPassword)), 200);
  // A success starts the count afresh.
  for (int i = 0; i < 4; ++i) login(demo::kBossLogin, "wrong");
  EXPECT_EQ(codeOf(login(demo::kBossLogin, demo::kPassword)), 200);

  // One address guessing across many logins is slowed as well.
  for (int i = 0; i < 20; ++i) login(QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0')), "wrong");
  EXPECT_EQ(toQString(login(demo::kCashierLogin, demo::kPassword)["result"]), "登录失败次数过多，请1分钟后再试");
}

TEST_F(StandinFixture, ABodyAboveTheLimitIsRefusedBeforeItIsRead) {
  // Declared: 100 MB announced, 1 MB sent, the answer comes at once.
  RawClient declared(_server->httpPort());
  ASSERT_TRUE(declared.connected());
  declared.socket.write("POST /zelto/api/customer/create.do HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 104857600\r\n\r\n" +
                        QByteArray(1024 * 1024, 'x'));
  ASSERT_TRUE(declared.waitAnswer()) << declared.received.left(200).toStdString();
  EXPECT_EQ(declared.statusLine(), "HTTP/1.1 413 Payload Too Large");
  EXPECT_EQ(codeOf(declared.body()), 4000);
  EXPECT_EQ(toQString(declared.body()["result"]), "请求内容过大");
  EXPECT_TRUE(waitFor([&] { return declared.closed; }));

  // Streamed without a length: refused once the limit is passed.
  _limits.maxBodyBytes = 256 * 1024;
  startServer();
  RawClient streamed(_server->httpPort());
  ASSERT_TRUE(streamed.connected());
  streamed.socket.write("POST /zelto/api/customer/create.do HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n");
  const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'y') + "\r\n";
  for (int i = 0; i < 16 && streamed.received.isEmpty(); ++i) {
    streamed.socket.write(chunk);
    waitFor([&] { return streamed.socket.bytesToWrite() == 0; });
  }
  ASSERT_TRUE(streamed.waitAnswer());
  EXPECT_EQ(streamed.statusLine(), "HTTP/1.1 413 Payload Too Large");

  // A head that never ends is refused at its own limit.
  RawClient endless(_server->httpPort());
  ASSERT_TRUE(endless.connected());
  endless.socket.write("POST /zelra/api/auth/login.do HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " +
                       QByteArray(70 * 1024, 'h'));
  ASSERT_TRUE(endless.waitAnswer());
  EXPECT_EQ(endless.statusLine(), "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_EQ(toQString(endless.body()["result"]), "请求头过大");

  // Requests within the limit go on as before.
  EXPECT_FALSE(accountToken(demo::kBossLogin).isEmpty());
}

TEST_F(StandinFixture, IdleAndHalfSentConnectionsAreClosedAfterTheTimeout) {
  _limits.idleTimeoutMs = 300;
  startServer();
  constexpr int kConnections = 2000;
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < kConnections; ++i) {
    clients.push_back(std::make_unique<RawClient>(_server->httpPort()));
    // Every other one starts a request and never finishes it.
    if (i % 2) clients.back()->socket.write("POST /zelra/api/auth/login.do HTTP/1.1\r\nHost: 1");
    // In groups smaller than the listen queue, which the server empties between them.
    if (i % 40 == 39) {
      waitFor([&] {
        for (int j = i - 39; j <= i; ++j)
          if (clients[j]->socket.state() != QAbstractSocket::ConnectedState && !clients[j]->closed) return false;
        return true;
      });
    }
  }
  EXPECT_TRUE(waitFor([&] {
    for (const auto& c : clients)
      if (!c->closed) return false;
    return true;
  }, 30000));
  EXPECT_TRUE(waitFor([&] { return _server->openHttpConnections() == 0; }));
  EXPECT_FALSE(accountToken(demo::kBossLogin).isEmpty());
}

TEST_F(StandinFixture, ConnectionCloseIsHonouredKeepAliveIsKept) {
  RawClient closing(_server->httpPort());
  ASSERT_TRUE(closing.connected());
  closing.socket.write(loginRequest("Connection: close\r\n"));
  ASSERT_TRUE(closing.waitAnswer());
  EXPECT_EQ(closing.statusLine(), "HTTP/1.1 200 OK");
  EXPECT_EQ(codeOf(closing.body()), 200);
  EXPECT_TRUE(waitFor([&] { return closing.closed; }));

  RawClient kept(_server->httpPort());
  ASSERT_TRUE(kept.connected());
  kept.socket.write(loginRequest({}));
  ASSERT_TRUE(kept.waitAnswer());
  kept.received.clear();
  kept.socket.write(loginRequest({}));
  ASSERT_TRUE(kept.waitAnswer());
  EXPECT_EQ(codeOf(kept.body()), 200);
  EXPECT_FALSE(kept.closed);
}

}  // namespace tallora::standin::test

namespace tallora::standin::test {

// One request of any role with a huge number, a deep JSON or a huge count is answered in
// bounds: refused as malformed or served without overflowing, looping or freezing the others.
TEST_F(StandinFixture, NoNumberCountOrNestingOfARequestHaltsOrStallsTheServers) {
  const QString boss = signIn(demo::kBossLogin);
  const QString technician = signIn(demo::kEmployeeLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  const QString huge = QStringLiteral("9223372036854775807");
  const QString deep = QString(200000, QLatin1Char('[')) + QString(200000, QLatin1Char(']'));
  struct Case {
    const char* what;
    QString token;
    const char* endpoint;
    Fields fields;
    int code;
  };
  const Case cases[] = {
      {"points of a bill",
       technician,
       "api/consume/create.do",
       {{"consume",
         R"({"customerId":3,"majorPaymentId":-1,"majorPaymentValue":1,"points":9223372036854775807,"sn":"p"})"}},
       200},
      {"a validity in days",
       boss,
       "api/customer/charge.do",
       {{"id", "1"}, {"realpay", "1"}, {"paymentid", "-1"}, {"field", "DAY"}, {"term", huge}},
       4000},
      {"a member's validity in days",
       boss,
       "api/customer/update.do",
       {{"id", "1"}, {"field", "DAY"}, {"term", huge}},
       4000},
      {"a pause",
       technician,
       "api/order/pauseorresume.do",
       {{"detailId", "11"}, {"pause", "true"}, {"duration", huge}},
       4000},
      {"an arrival time",
       technician,
       "api/reservation/createbyjson.do",
       {{"reservation", R"({"vdate":9223372036854775807,"data":[{"serviceId":1,"count":1e300}]})"}},
       4000},
      {"a service count",
       technician,
       "api/reservation/createbyjson.do",
       {{"reservation", R"({"vdate":1900000000000,"data":[{"serviceId":1,"count":1e300}]})"}},
       200},
      {"turns of the queue", boss, "api/queue2/adjust.do", {{"employeeid", "4"}, {"turncount", huge}}, 4000},
      {"a line id of an order",
       technician,
       "api/order/create.do",
       {{"workorder", R"({"orderDetail":[{"id":9223372036854775807}]})"}},
       200},
      {"a member nested 200,000 deep", boss, "api/customer/create.do", {{"customer", deep}}, 4000},
      {"cards from a huge serial skipping fours",
       boss,
       "api/customer/createarray.do",
       {{"organization", "某单位"},
        {"serial", "400000000000000000"},
        {"count", "10"},
        {"avoid", "true"},
        {"gradeid", "2"},
        {"paymentid", "-1"}},
       200},
      {"99,999 cards at once",
       boss,
       "api/customer/createarray.do",
       {{"organization", "某单位"}, {"serial", "700000"}, {"count", "99999"}, {"gradeid", "2"}, {"paymentid", "-1"}},
       4000},
      {"card numbers past eighteen digits",
       boss,
       "api/customer/createarray.do",
       {{"organization", "某单位"},
        {"serial", "999999999999999995"},
        {"count", "10"},
        {"gradeid", "2"},
        {"paymentid", "-1"}},
       4000},
  };
  QElapsedTimer timer;
  timer.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json answer = store(QString::fromLatin1(c.endpoint), c.token, c.fields);
    EXPECT_EQ(answer.value("code", -1), c.code) << dumpJson(answer).substr(0, 300);
  }
  EXPECT_LT(timer.elapsed(), 20'000);
  // The ten cards skipped to 5…0; the next order's lines are numbered as before.
  const Json cards = store(QStringLiteral("api/customer/querylist.do"), boss,
                           {{"page", "-1"}, {"criteria", "({alias}.organization = '某单位')"}});
  ASSERT_EQ(cards.value("items", Json::array()).size(), 10u);
  EXPECT_EQ(cards["items"][0]["serial"], "500000000000000000");
  const Json next =
      store(QStringLiteral("api/order/create.do"), cashier, {{"workorder", R"({"orderDetail":[{"remark":"x"}]})"}});
  ASSERT_EQ(next.value("code", 0), 200) << dumpJson(next);
  EXPECT_LT(next["object"]["orderDetail"][0]["id"].get<qint64>(), qint64(1) << 54);
  EXPECT_EQ(store(QStringLiteral("api/customer/query.do"), boss, {{"id", "3"}})["object"]["points"], 40);
}

// A body of millions of empty pairs costs about its own size, refused before any session.
TEST_F(StandinFixture, AHugeBodyOfEmptyPairsIsCountedWhileItIsRead) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  QByteArray body;
  body.reserve(16 * 1024 * 1024);
  while (body.size() < 16 * 1024 * 1024) body += "a&";
  const HttpAnswer a =
      postRaw(_server->storeBaseUrl() + "api/customer/querylist.do", "application/x-www-form-urlencoded", body);
  body.clear();
  body.squeeze();
  EXPECT_EQ(a.body.value("code", 0), 4000);
  EXPECT_EQ(toQString(a.body.value("result", std::string())), QStringLiteral("请求格式错误：表单字段过多"));
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // Splitting first made eight million pieces, several hundred megabytes.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 300 * 1024) << "kB";
}

// Connections beyond the cap close the oldest, so that left-open sockets cannot lock out the
// client.
TEST_F(StandinFixture, OpenConnectionsAreCappedAndTheOldestMakeRoom) {
  _limits.maxConnections = 40;
  startServer();
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 100; ++i) {
    idle.push_back(std::make_unique<RawClient>(_server->httpPort()));
    ASSERT_TRUE(idle.back()->connected());
  }
  EXPECT_TRUE(waitFor([&] { return idle.front()->closed && _server->openHttpConnections() <= 40; }));
  EXPECT_FALSE(idle.back()->closed);
  EXPECT_FALSE(accountToken(demo::kBossLogin).isEmpty());
}

// The data file holds password hashes and members: its owner alone may read it.
TEST_F(StandinFixture, TheDataFileIsTheOwnersAlone) {
  const QFileDevice::Permissions p = QFile::permissions(_dir.filePath(QStringLiteral("standin.sqlite")));
  EXPECT_EQ(p & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace tallora::standin::test
