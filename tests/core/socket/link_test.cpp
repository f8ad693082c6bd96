// Linked mode against a scripted relay on 127.0.0.1: registration, the PC's answers to the
// phone's requests, the phone side's events, and the reconnect cycle on the fake clock.

#include <gtest/gtest.h>

#include <QTcpServer>

#include <qcoro/qcorosignal.h>

#include "core/audio/audio_player_utils.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/socket/data_util.h"
#include "core/socket/reconnectable_socket_util.h"
#include "core/socket/remote_operation_intance.h"
#include "core/socket/socket_util.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/when_called.h"
#include "support/fake_relay.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "support/test_util.h"
#include "support/wait.h"

// Tells a waiting fake dialog that it has its answer.
class DialogAnswer : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void answered();
};

namespace tallora {
namespace {

using test::FakeRelay;
using test::waitFor;

QByteArray linkBytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

CommunicationItem jsonFrame(quint32 command, const Json& map) {
  return CommunicationItem(command, CommunicationItem::jsonPayload(QByteArray(8, '\0'), map));
}

// An input dialog that stays open until the test answers or the code closes it.
struct FakeDialogs {
  struct Open {
    InputDialogRequest request;
    std::optional<std::optional<QString>> result;
    bool closedByCode = false;
    DialogAnswer signal;
    void answer(std::optional<QString> text) {
      if (result) return;
      result = std::move(text);
      Q_EMIT signal.answered();
    }
  };
  QList<std::shared_ptr<Open>> opened;

  FakeDialogs() {
    RemoteOperationInstance::services().showInputDialog = [this](InputDialogRequest r,
                                                                 std::shared_ptr<std::function<void()>> close) {
      return show(r, close);
    };
  }
  ~FakeDialogs() { RemoteOperationInstance::services().showInputDialog = nullptr; }

  QCoro::Task<std::optional<QString>> show(InputDialogRequest r, std::shared_ptr<std::function<void()>> close) {
    auto open = std::make_shared<Open>();
    open->request = r;
    *close = [open] {
      open->closedByCode = true;
      open->answer(std::nullopt);
    };
    opened << open;
    if (!open->result) {
      auto answered = qCoro(&open->signal, &DialogAnswer::answered);
      co_await answered;
    }
    co_return *open->result;
  }
};

class LinkedMode : public ::testing::Test {
 protected:
  void SetUp() override {
    SpUtil::set(Prefs::linkageEnable, true);
    AccountEntity account;
    AccountServer server;
    server.id = 1;
    account.server = server;
    GlobalInfo::account = account;
    Store store;
    store.id = 2;
    GlobalInfo::store = store;
    speak = uiHooks().toastSpeak;
    uiHooks().toastSpeak = [this](const QString& t) { spoken << t; };
    QObject::connect(&RemoteOperationInstance::instance(), &RemoteOperationInstance::operation, &context,
                     [this](const RemoteOperationResponse& r) { events << r; });
  }
  void TearDown() override {
    auto closing = RemoteOperationInstance::instance().dispose();
    QCoro::waitFor(closing);
    RemoteOperationInstance::services() = {};
    uiHooks().toastSpeak = speak;
    GlobalInfo::account.reset();
    GlobalInfo::store.reset();
  }

  // Starts the link and waits for its registration.
  void start() {
    runDetached(RemoteOperationInstance::instance().initialize(), "test");
    ASSERT_TRUE(waitFor([&] { return relay.received.size() >= 1; }));
  }
  void registered() {
    start();
    relay.send(CommunicationItem(23));
  }
  bool gotCommands(int n) {
    return waitFor([&] { return relay.received.size() >= n; });
  }

  test::ScopedMemoryPrefs prefs;
  test::RecordingUiHooks ui;
  FakeRelay relay;
  FakeDialogs dialogs;
  QObject context;
  QList<RemoteOperationResponse> events;
  QStringList spoken;
  std::function<void(const QString&)> speak;
};

TEST_F(LinkedMode, RegistersWithTheSessionsIdentity) {
  start();
  ASSERT_EQ(relay.received.size(), 1);
  EXPECT_EQ(relay.received[0].getFlattedBuffer(), linkBytes({0, 0, 0, 12, 0, 0, 0, 22, 0, 0, 0, 1, 0, 0, 0, 2}));
  GlobalInfo::store.reset();
  EXPECT_EQ(RemoteOperationInstance::getDefaultBuffer(), linkBytes({0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(LinkedMode, CardRequestIsServedOnlyAfterTheRelayAnsweredTheRegistration) {
  start();
  relay.send(CommunicationItem(30));
  relay.send(CommunicationItem(23));
  relay.send(CommunicationItem(30));
  ASSERT_TRUE(gotCommands(2));
  ASSERT_TRUE(waitFor([&] { return dialogs.opened.size() == 1; }));
  EXPECT_EQ(relay.received[1].getFlattedBuffer(), linkBytes({0, 0, 0, 4, 0, 0, 0, 0x1F}));
  EXPECT_EQ(dialogs.opened[0]->request.hintText, test::u("请输入会员卡号或者电话号码"));
  EXPECT_TRUE(dialogs.opened[0]->request.number);
  EXPECT_EQ(dialogs.opened[0]->request.max, 16);
  dialogs.opened[0]->answer(QStringLiteral("1234"));
  ASSERT_TRUE(gotCommands(3));
  EXPECT_EQ(relay.received[2].getFlattedBuffer(),
            linkBytes({0, 0, 0, 0x0C, 0, 0, 0, 0x24, 0, 0, 0, 4, 0x31, 0x32, 0x33, 0x34}));
  EXPECT_EQ(relay.commands(), (QList<quint32>{22, 31, 36}));
}

TEST_F(LinkedMode, NothingIsServedWithLinkedModeSwitchedOff) {
  test::LogCapture log;
  registered();
  SpUtil::set(Prefs::linkageEnable, false);
  relay.send(jsonFrame(50, {{"request", "speakTips"}, {"msg", "你好"}}));
  ASSERT_TRUE(waitFor([&] { return log.contains(test::u("收到命令: 通用请求")); }));
  SpUtil::set(Prefs::linkageEnable, true);
  relay.send(jsonFrame(50, {{"request", "speakTips"}, {"msg", "再见"}}));
  ASSERT_TRUE(waitFor([&] { return !spoken.isEmpty(); }));
  EXPECT_EQ(spoken, QStringList{test::u("再见")});
}

TEST_F(LinkedMode, ASecondCardRequestClosesTheOpenDialogUnsentAndOpensItsOwn) {
  test::ScopedFakeTime time(test::localTime(2024, 3, 15, 10));
  time.install();
  registered();
  relay.send(CommunicationItem(30));
  ASSERT_TRUE(waitFor([&] { return dialogs.opened.size() == 1; }));
  relay.send(CommunicationItem(30));
  ASSERT_TRUE(waitFor([&] { return dialogs.opened[0]->closedByCode; }));
  EXPECT_EQ(dialogs.opened.size(), 1);
  time.advance(100);
  ASSERT_TRUE(waitFor([&] { return dialogs.opened.size() == 2; }));
  dialogs.opened[1]->answer(QStringLiteral("8001"));
  ASSERT_TRUE(gotCommands(4));
  EXPECT_EQ(relay.commands(), (QList<quint32>{22, 31, 31, 36}));
  EXPECT_EQ(relay.received[3].parseStr(), QStringLiteral("8001"));
}

TEST_F(LinkedMode, PasswordIsAskedMaskedSentAndNeverLogged) {
  test::LogCapture log;
  registered();
  relay.send(CommunicationItem(32));
  ASSERT_TRUE(waitFor([&] { return dialogs.opened.size() == 1; }));
  EXPECT_TRUE(dialogs.opened[0]->request.password);
  EXPECT_EQ(dialogs.opened[0]->request.hintText, test::u("请输入会员密码"));
  dialogs.opened[0]->answer(QStringLiteral("654321"));
  ASSERT_TRUE(gotCommands(3));
  EXPECT_EQ(relay.commands(), (QList<quint32>{22, 33, 37}));
  EXPECT_EQ(relay.received[2].parseStr(), QStringLiteral("654321"));
  // The password's bytes (54 53 52 …) appear in no log line.
  for (const QString& line : log.lines()) EXPECT_FALSE(line.contains(QStringLiteral("54, 53, 52"))) << line.toStdString();
}

TEST_F(LinkedMode, ClosedPasswordDialogSendsOnlyTheAcknowledgement) {
  registered();
  relay.send(CommunicationItem(32));
  ASSERT_TRUE(waitFor([&] { return dialogs.opened.size() == 1; }));
  dialogs.opened[0]->answer(std::nullopt);
  relay.send(CommunicationItem(21));  // a round trip after the dialog's end
  relay.send(CommunicationItem(30));
  ASSERT_TRUE(gotCommands(3));
  EXPECT_EQ(relay.commands(), (QList<quint32>{22, 33, 31}));
}

TEST_F(LinkedMode, SpeakTipsSpeaksPlainTextEvenWithVoiceOff) {
  auto& audio = AudioPlayerUtils::getInstance();
  const bool voice = audio.voiceOpen;
  audio.voiceOpen = false;
  registered();
  relay.send(jsonFrame(50, {{"request", "speakTips"}, {"msg", "会员转账成功"}}));
  relay.send(jsonFrame(50, {{"request", "speakTips"}, {"msg", std::string(300, 'a')}}));
  ASSERT_TRUE(waitFor([&] { return spoken.size() == 2; }));
  audio.voiceOpen = voice;
  EXPECT_EQ(spoken[0], test::u("会员转账成功"));
  EXPECT_EQ(spoken[1].size(), 200);
}

TEST_F(LinkedMode, PrintRequestGoesToTheRecordsReprint) {
  QList<qint64> charges;
  QList<std::pair<qint64, qint64>> transfers;
  auto& s = RemoteOperationInstance::services();
  s.requestDateById = [&](qint64 id, std::function<void(const SecureLogEntity&)> cb) -> QCoro::Task<> {
    EXPECT_FALSE(cb);
    charges << id;
    co_return;
  };
  s.beginQueryAndPrint = [&](qint64 in, qint64 out) -> QCoro::Task<> {
    transfers << std::pair{in, out};
    co_return;
  };
  registered();
  relay.send(jsonFrame(34, {{"type", "charge"}, {"id", 12}}));
  relay.send(jsonFrame(34, {{"type", "transfer"}, {"outId", 7}}));
  relay.send(jsonFrame(34, {{"type", "other"}, {"id", 1}}));
  relay.send(jsonFrame(34, {{"id", 12}}));
  ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));
  EXPECT_EQ(charges, QList<qint64>{12});
  EXPECT_EQ(transfers, (QList<std::pair<qint64, qint64>>{{0, 7}}));
  EXPECT_EQ(events[0].status, RemoteOperationStatus::failed);
  EXPECT_EQ(events[0].resultCode, -1);
  EXPECT_TRUE(events[0].message->startsWith(test::u("处理数据错误: "))) << events[0].message->toStdString();
}

// A frame as the relay would put it on the wire: its length field says `declared`.
QByteArray rawFrame(quint32 declared, quint32 command, const QByteArray& payload) {
  QByteArray out(8, '\0');
  DataUtil::putIntValue(out, 0, declared);
  DataUtil::putIntValue(out, 4, command);
  return out + payload;
}

QByteArray countedText(quint32 count, const QByteArray& text) {
  QByteArray out(QByteArray(8, '\0') + QByteArray(4, '\0'));
  DataUtil::putIntValue(out, 8, count);
  return out + text;
}

TEST_F(LinkedMode, MalformedFramesFromTheRelayChangeNothingAndTheLinkServesOn) {
  int prints = 0;
  RemoteOperationInstance::services().requestDataById =
      [&](qint64, std::function<void(const ConsumeEntity&)>) -> QCoro::Task<> {
    ++prints;
    co_return;
  };
  registered();
  ASSERT_TRUE(waitFor([&] { return RemoteOperationInstance::instance().initialized(); }));
  struct Bad {
    const char* name;
    QByteArray bytes;
    bool failedEvent;  // the phone-side pages hear of it
  };
  const QByteArray validJson = R"({"type":"consume","id":1})";
  const QList<Bad> bad = {
      {"a frame above the size limit, skipped unread",
       rawFrame(FrameAssembler::kMaxFrameLength + 1, 34, countedText(validJson.size(), validJson)) +
           QByteArray(FrameAssembler::kMaxFrameLength + 1 - 4 - 12 - validJson.size(), '\xFF'),
       false},
      {"a count past the payload", CommunicationItem(34, countedText(1000, validJson)).getFlattedBuffer(), true},
      {"text that is not UTF-8", CommunicationItem(34, countedText(4, "\xFF\xFE{}")).getFlattedBuffer(), true},
      {"JSON that is no object", CommunicationItem(34, countedText(7, "[1,2,3]")).getFlattedBuffer(), true},
      {"a request without its fields", jsonFrame(50, {{"request", "speakTips"}}).getFlattedBuffer(), true},
      {"a field of the wrong kind", jsonFrame(50, {{"request", "speakTips"}, {"msg", 5}}).getFlattedBuffer(), true},
      {"an unknown command", CommunicationItem(999, QByteArray(64, '\x07')).getFlattedBuffer(), false},
      {"a phone's answer nobody asked for", CommunicationItem(39, QByteArray(3, '\x01')).getFlattedBuffer(), false},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    events.clear();
    dialogs.opened.clear();
    const qsizetype before = relay.received.size();
    // Split at an odd place, so that the length fields arrive in pieces too.
    relay.sendRaw(b.bytes.left(3));
    relay.sendRaw(b.bytes.mid(3) + CommunicationItem(30).getFlattedBuffer());
    // The card request behind it is served: the stream is still read frame by frame.
    ASSERT_TRUE(waitFor([&] { return dialogs.opened.size() == 1; }));
    ASSERT_TRUE(gotCommands(static_cast<int>(before) + 1));
    EXPECT_EQ(relay.received.last().command, 31u);
    EXPECT_EQ(events.size(), b.failedEvent ? 1 : 0);
    if (b.failedEvent) {
      EXPECT_TRUE(events[0].message->startsWith(test::u("处理数据错误: ")));
    }
    EXPECT_EQ(prints, 0);
    EXPECT_TRUE(RemoteOperationInstance::instance().connected());
    dialogs.opened[0]->answer(std::nullopt);
  }
  // A length that cannot hold a command: the stream cannot be trusted and the link drops it.
  dialogs.opened.clear();
  relay.sendRaw(QByteArray::fromHex("00000002") + CommunicationItem(30).getFlattedBuffer());
  ASSERT_TRUE(waitFor([&] { return !RemoteOperationInstance::instance().connected(); }));
  EXPECT_TRUE(dialogs.opened.isEmpty());
}

TEST_F(LinkedMode, ErrorFrameBecomesAFailedEventAndATipThatClosesASecondLater) {
  registered();
  ASSERT_TRUE(waitFor([&] { return RemoteOperationInstance::instance().initialized(); }));
  // Only the tip's pause runs on the fake timers (the link's heartbeat started before).
  test::ScopedFakeTime time{QDateTime::currentDateTime()};
  time.install();
  relay.send(CommunicationItem(31, linkBytes({0xFF, 3, 0, 5})));
  ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));
  EXPECT_EQ(events[0].type, RemoteOperationType::unknown);
  EXPECT_EQ(*events[0].message, test::u("业务错误: 5"));
  ASSERT_TRUE(waitFor([&] { return !ui.toasts.isEmpty(); }));
  EXPECT_EQ(ui.toasts[0], test::u("业务错误: 5"));
  time.advance(999);
  EXPECT_EQ(ui.toastCancels, 0);
  time.advance(1);
  EXPECT_EQ(ui.toastCancels, 1);
}

TEST_F(LinkedMode, PhoneSideTakesOnlyTheAnswerToItsOwnRequest) {
  test::LogCapture log;
  registered();
  ASSERT_TRUE(waitFor([&] { return RemoteOperationInstance::instance().initialized(); }));
  RemoteOperationInstance::instance().activePages = {QStringLiteral("RemoteMainPage")};
  relay.send(CommunicationItem(39, CommunicationItem::textPayload(QStringLiteral("9999"))));
  ASSERT_TRUE(waitFor([&] { return log.contains(test::u("收到命令: 服务器通知卡号")); }));
  EXPECT_FALSE(RemoteOperationInstance::instance().sendCardInputRequest());
  ASSERT_TRUE(gotCommands(2));
  relay.send(CommunicationItem(40, CommunicationItem::textPayload(QStringLiteral("111111"))));
  relay.send(CommunicationItem(39, CommunicationItem::textPayload(QStringLiteral("张三"))));
  ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].data, test::u("张三"));
  EXPECT_EQ(dumpJson(events[0].toJson()),
            R"({"type":"cardInput","status":"completed","resultCode":0,"message":null,"data":"张三","target":"RemoteMainPage"})");
  RemoteOperationInstance::instance().activePages.clear();
}

TEST_F(LinkedMode, SendsFailBeforeInitialisation) {
  EXPECT_EQ(RemoteOperationInstance::instance().sendSerialRequest(QStringLiteral("1")),
            test::u("RemoteOperationManager未初始化，请先调用initialize()"));
}

TEST_F(LinkedMode, EveryReconnectionRegistersAgain) {
  test::ScopedFakeTime time(test::localTime(2024, 3, 15, 10));
  time.install();
  registered();
  ASSERT_TRUE(waitFor([&] { return RemoteOperationInstance::instance().initialized(); }));
  relay.dropPeer();
  ASSERT_TRUE(waitFor([&] { return !RemoteOperationInstance::instance().socketUtil()->isConnected(); }));
  time.advance(30'000);
  time.advance(3'000);
  ASSERT_TRUE(waitFor([&] { return relay.connections == 2 && relay.received.size() == 2; }));
  EXPECT_EQ(relay.commands(), (QList<quint32>{22, 22}));
}

TEST(RelaySetting, ThePortComesFromTheEnvironmentLikeTheHost) {
  struct Case {
    const char* value;  // none: unset
    quint16 port;
  } cases[] = {{nullptr, 9111}, {"9200", 9200}, {" 9300 ", 9300}, {"0", 9111},
               {"65536", 9111}, {"-1", 9111},   {"abc", 9111},    {"", 9111}};
  const QByteArray saved = qgetenv("TALLORA_RELAY_PORT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "<unset>");
    if (c.value) qputenv("TALLORA_RELAY_PORT", c.value);
    else qunsetenv("TALLORA_RELAY_PORT");
    EXPECT_EQ(SocketUtil::relayPort(), c.port);
  }
  // The link connects where the two settings say.
  QTcpServer relay;
  ASSERT_TRUE(relay.listen(QHostAddress::LocalHost));
  qputenv("TALLORA_RELAY_HOST", "127.0.0.1");
  qputenv("TALLORA_RELAY_PORT", QByteArray::number(relay.serverPort()));
  SocketUtil link;
  auto connecting = link.connect();
  EXPECT_TRUE(QCoro::waitFor(connecting));
  EXPECT_TRUE(waitFor([&] { return relay.hasPendingConnections(); }));
  qunsetenv("TALLORA_RELAY_HOST");
  if (saved.isNull()) qunsetenv("TALLORA_RELAY_PORT");
  else qputenv("TALLORA_RELAY_PORT", saved);
}

TEST(ReconnectableSocket, LossIsSeenAtTheTickThenFiveAttemptsAndTheyStop) {
  test::ScopedFakeTime time(test::localTime(2024, 3, 15, 10));
  time.install();
  FakeRelay relay;
  test::LogCapture log;
  ReconnectableSocketUtil link;
  auto connecting = link.connect();
  ASSERT_TRUE(QCoro::waitFor(connecting));
  time.advance(30'000);
  ASSERT_TRUE(waitFor([&] { return relay.commands() == QList<quint32>{21}; }));
  relay.stopListening();
  relay.dropPeer();
  ASSERT_TRUE(waitFor([&] { return !link.isConnected(); }));
  EXPECT_FALSE(log.contains(test::u("尝试重连")));
  time.advance(30'000);
  for (int n = 1; n <= 5; ++n) {
    ASSERT_TRUE(waitFor([&] { return log.contains(QStringLiteral("尝试重连 (%1/5)").arg(n)); })) << n;
    time.advance(3'000);
  }
  ASSERT_TRUE(waitFor([&] { return log.contains(test::u("达到最大重连次数，停止重连")); }));
  time.advance(60'000);
  test::drainEvents();
  EXPECT_EQ(log.count(test::u("达到最大重连次数，停止重连")), 1);
  EXPECT_EQ(log.count(test::u("尝试重连 (")), 5);
  EXPECT_EQ(time.pending(), 0);
}

TEST(ReconnectableSocket, DisposeMakesAPendingReconnectDoNothing) {
  test::ScopedFakeTime time(test::localTime(2024, 3, 15, 10));
  time.install();
  FakeRelay relay;
  relay.stopListening();
  ReconnectableSocketUtil link;
  auto connecting = link.connect();
  EXPECT_FALSE(QCoro::waitFor(connecting));
  EXPECT_EQ(link.reconnectAttempts(), 1);
  link.dispose();
  relay.listen();
  time.advance(3'000);
  test::drainEvents();
  EXPECT_EQ(relay.connections, 0);
  auto again = link.connect();
  EXPECT_FALSE(QCoro::waitFor(again));
}


// The data of a consumption announcement, as the linked "speakWithConsumeId" request and the
// once-card checkout put it together.
ConsumeEntity consumption(const char* text) { return ConsumeEntity::fromJson(Json::parse(text)); }

TEST(ConsumeAnnouncement, WithoutOnceCardItemsSpeaksWhatWasPaid) {
  const auto c = consumption(
      R"({"majorPaymentValue":"12.35","secondaryPaymentValue":"0.1","pointPaymentValue":0,)"
      R"("consumeDetail":[{"sname":"足疗","serviceCount":1}]})");
  const auto member = CustomerEntity::fromJson(Json::parse(R"({"id":5,"name":"王五"})"));
  const auto a = RemoteOperationInstance::speakWithConsumeId(false, c, member);
  EXPECT_DOUBLE_EQ(a.money, 12.45);
  ASSERT_TRUE(a.customer);
  EXPECT_EQ(a.customer->name, test::u("王五"));
  EXPECT_FALSE(a.pointExchange);
  EXPECT_FALSE(a.onceConsume);
  EXPECT_FALSE(a.onceCardInfos);

  const auto byPoints = consumption(R"({"majorPaymentValue":"0","pointPaymentValue":30,"consumeDetail":[]})");
  EXPECT_TRUE(RemoteOperationInstance::speakWithConsumeId(false, byPoints, member).pointExchange);
}

TEST(ConsumeAnnouncement, OnceCardItemsGiveTheCountsPerServiceAndTheBalancesLeft) {
  // Two lines of one service and one of another; the member holds 10 and 3 times of them
  // (in tenths) and an empty item, which the balances leave out.
  const auto c = consumption(
      R"({"majorPaymentValue":"0","consumeDetail":[)"
      R"({"sname":"足疗","serviceCount":1,"onceCardInfos":"[{\"serviceId\":7,\"num\":10,\"vTime\":0}]"},)"
      R"({"sname":"推拿","serviceCount":1.5,"onceCardInfos":"[{\"serviceId\":8,\"num\":15,\"vTime\":99}]"},)"
      R"({"sname":"足疗","serviceCount":1,"onceCardInfos":"[{\"serviceId\":7,\"num\":10,\"vTime\":0}]"}]})");
  const auto member = CustomerEntity::fromJson(Json::parse(
      R"({"id":5,"name":"王五","serial":"8001","points":40,)"
      R"("onceCardInfos":"[{\"serviceId\":7,\"num\":100,\"vTime\":0},{\"serviceId\":8,\"num\":30,\"vTime\":99},)"
      R"({\"serviceId\":9,\"num\":0,\"vTime\":0}]"})"));

  const auto linked = RemoteOperationInstance::speakWithConsumeId(false, c, member);
  EXPECT_EQ(linked.onceConsume, test::u("足疗2次、推拿1.5次"));
  EXPECT_DOUBLE_EQ(linked.money, 0.0);
  EXPECT_FALSE(linked.pointExchange);
  ASSERT_TRUE(linked.onceCardInfos);
  ASSERT_EQ(linked.onceCardInfos->size(), 2);
  EXPECT_EQ((*linked.onceCardInfos)[0].num, 80);  // 100 less the two lines' 10 each
  EXPECT_EQ((*linked.onceCardInfos)[1].num, 15);
  // The summary member carries the balances and the card, not who the member is.
  ASSERT_TRUE(linked.customer);
  EXPECT_TRUE(linked.customer->name.isEmpty());
  EXPECT_TRUE(linked.customer->serial.isEmpty());
  EXPECT_EQ(linked.customer->points, member.points);
  ASSERT_EQ(linked.customer->getBoundsCounts().size(), 2);
  EXPECT_EQ(linked.customer->getBoundsCounts()[0].num, 80);

  // The checkout's own announcement (flag true) speaks balances already taken off.
  const auto own = RemoteOperationInstance::speakWithConsumeId(true, c, member);
  EXPECT_EQ((*own.onceCardInfos)[0].num, 100);
  EXPECT_EQ((*own.onceCardInfos)[1].num, 30);
}

}  // namespace
}  // namespace tallora

#include "link_test.moc"
