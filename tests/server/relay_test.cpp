#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <memory>
#include <vector>

#include "lib/relay_server.h"
#include "support/wait.h"

using namespace tallora::standin;
using namespace tallora::standin::relay_command;

namespace {

QByteArray identity(quint32 server, quint32 store) {
  QByteArray out(8, Qt::Uninitialized);
  qToBigEndian(server, out.data());
  qToBigEndian(store, out.data() + 4);
  return out;
}

QByteArray text(const QByteArray& s) {
  QByteArray out(4, Qt::Uninitialized);
  qToBigEndian<quint32>(quint32(s.size()), out.data());
  return out + s;
}

QByteArray withJson(const QByteArray& header, const QByteArray& json) { return header + text(json); }

// One end of the link: a socket and the frames it has received.
struct End {
  QTcpSocket socket;
  RelayFrameDecoder decoder;
  QList<RelayFrame> received;

  explicit End(quint16 port) {
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += decoder.feed(socket.readAll()); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(tallora::test::waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
  }
  void send(quint32 command, const QByteArray& payload = {}) { socket.write(encodeRelayFrame(command, payload)); }
  bool waitFrames(int n) { return tallora::test::waitFor([&] { return received.size() >= n; }); }
};

// A peer that only counts whether the relay closed it.
struct RelayPeer {
  QTcpSocket socket;
  bool closed = false;
  explicit RelayPeer(quint16 port) {
    QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A refused peer may be closed before it is seen connected.
    EXPECT_TRUE(tallora::test::waitFor([this] { return closed || socket.state() == QAbstractSocket::ConnectedState; }));
  }
};

// A relay of these limits where only identity (1, 2) stands for a store with a signed-in
// session, and that store's PC, its registration sent.
struct DeskOnRelay {
  RelayServer relay;
  std::unique_ptr<End> desk;
  explicit DeskOnRelay(RelayLimits limits) : relay(limits) {
    relay.setRegistrationCheck([](quint32 server, quint32 store) { return server == 1 && store == 2; });
    QString error;
    EXPECT_TRUE(relay.listen(0, &error)) << error.toStdString();
    desk = std::make_unique<End>(relay.port());
    desk->send(kPcRegister, identity(1, 2));
  }
};

class RelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(_relay.listen(0, &error)) << error.toStdString();
    // Identity (1, 2) stands for a store with a signed-in session.
    _relay.setRegistrationCheck([](quint32 server, quint32 store) { return server == 1 && store == 2; });
  }
  std::unique_ptr<End> end() { return std::make_unique<End>(_relay.port()); }
  // A registered PC for the identity (1, 2).
  std::unique_ptr<End> pc() {
    auto e = end();
    e->send(kPcRegister, identity(1, 2));
    EXPECT_TRUE(e->waitFrames(1));
    EXPECT_EQ(e->received.value(0).command, kPcRegistered);
    e->received.clear();
    return e;
  }

  RelayServer _relay;
};

TEST_F(RelayTest, PairsAPhoneWithThePcOfItsIdentityAndPassesAnswersBack) {
  auto desk = pc();
  auto phone = end();

  phone->send(kPhoneAsksCard, identity(1, 2));
  ASSERT_TRUE(desk->waitFrames(1));
  EXPECT_EQ(desk->received[0].command, kCardWanted);
  EXPECT_TRUE(desk->received[0].payload.isEmpty());

  desk->send(kCardWantedTaken);
  desk->send(kPcCard, text("8001"));
  ASSERT_TRUE(phone->waitFrames(2));
  EXPECT_EQ(phone->received[0].command, kCardWantedTaken);
  EXPECT_EQ(phone->received[1].command, kCardForPhone);
  EXPECT_EQ(phone->received[1].payload, text("8001"));

  phone->send(kPhoneAsksPassword, identity(1, 2));
  ASSERT_TRUE(desk->waitFrames(2));
  EXPECT_EQ(desk->received[1].command, kPasswordWanted);
  desk->send(kPcPassword, text("123456"));
  ASSERT_TRUE(phone->waitFrames(3));
  EXPECT_EQ(phone->received[2].command, kPasswordForPhone);
  EXPECT_EQ(phone->received[2].payload, text("123456"));

  // Print and common requests reach the PC with their identity and JSON intact.
  const QByteArray print = withJson(identity(1, 2), R"({"type":"consume","id":12})");
  phone->send(kPhoneAsksPrint, print);
  phone->send(kCommon, withJson(identity(1, 2), R"({"request":"speakTips","msg":"会员转账成功"})"));
  ASSERT_TRUE(desk->waitFrames(4));
  EXPECT_EQ(desk->received[2].command, kPrintWanted);
  EXPECT_EQ(desk->received[2].payload, print);
  EXPECT_EQ(desk->received[3].command, kCommon);
}

TEST_F(RelayTest, APhoneWithoutALinkedPcGetsAnErrorFrame) {
  auto desk = pc();
  auto phone = end();
  phone->send(kPhoneAsksCard, identity(1, 3));  // another store
  ASSERT_TRUE(phone->waitFrames(1));
  EXPECT_EQ(phone->received[0].command, kPhoneAsksCard);
  EXPECT_EQ(phone->received[0].payload, QByteArray("\xFF\x04\x00\x01", 4));

  // After the PC leaves, its identity is unlinked.
  desk->socket.disconnectFromHost();
  ASSERT_TRUE(tallora::test::waitFor([&] { return desk->socket.state() == QAbstractSocket::UnconnectedState; }));
  ASSERT_TRUE(tallora::test::waitFor([&] {
    phone->send(kPhoneAsksPassword, identity(1, 2));
    return phone->waitFrames(2);
  }));
  EXPECT_EQ(phone->received[1].payload.at(0), '\xFF');
}

TEST_F(RelayTest, OnlyTheRegisteredPcAnswersAndAPasswordGoesOnceToWhoAsked) {
  auto desk = pc();
  auto phone = end();
  auto other = end();
  phone->send(kPhoneAsksPassword, identity(1, 2));
  ASSERT_TRUE(desk->waitFrames(1));

  other->send(kPcPassword, text("999999"));  // not the PC of any identity
  desk->send(kPcPassword, text("123456"));
  desk->send(kPcPassword, text("again"));    // nobody is waiting any more
  ASSERT_TRUE(phone->waitFrames(1));
  // A round trip through the relay shows nothing else is on its way to the phone.
  phone->send(kPhoneAsksCard, identity(1, 2));
  ASSERT_TRUE(desk->waitFrames(2));
  desk->send(kPcCard, text("x"));
  ASSERT_TRUE(phone->waitFrames(2));
  ASSERT_EQ(phone->received.size(), 2);
  EXPECT_EQ(phone->received[0].payload, text("123456"));
  EXPECT_EQ(phone->received[1].command, kCardForPhone);
  EXPECT_TRUE(other->received.isEmpty());
}

TEST_F(RelayTest, OversizedFramesAreSkippedAndABrokenStreamIsClosed) {
  auto desk = pc();
  auto phone = end();
  QByteArray huge(8, Qt::Uninitialized);
  qToBigEndian<quint32>(0x100001, huge.data());
  qToBigEndian<quint32>(kPhoneAsksCard, huge.data() + 4);
  phone->socket.write(huge + QByteArray(0x100001 - 4, 'x'));
  phone->send(kPhoneAsksCard, identity(1, 2));
  ASSERT_TRUE(desk->waitFrames(1));
  EXPECT_EQ(desk->received.size(), 1);
  EXPECT_EQ(desk->received[0].command, kCardWanted);

  phone->socket.write(QByteArray("\x00\x00\x00\x02\x00\x00", 6));  // a length that holds no command
  EXPECT_TRUE(tallora::test::waitFor([&] { return phone->socket.state() == QAbstractSocket::UnconnectedState; }));
}

TEST(RelayLimitsTest, APcThatNeverReadsIsDroppedNotBuffered) {
  RelayLimits limits;
  limits.maxPendingBytes = 2 * 1024 * 1024;
  RelayServer relay(limits);
  relay.setRegistrationCheck([](quint32, quint32) { return true; });
  QString error;
  ASSERT_TRUE(relay.listen(0, &error)) << error.toStdString();
  RelayPeer desk(relay.port());
  desk.socket.write(encodeRelayFrame(relay_command::kPcRegister, identity(1, 2)));
  ASSERT_TRUE(tallora::test::waitFor([&] { return desk.socket.bytesAvailable() > 0; }));
  desk.socket.setReadBufferSize(1);  // from here on the PC reads nothing
  desk.socket.readAll();

  RelayPeer phone(relay.port());
  const QByteArray frame = encodeRelayFrame(relay_command::kCommon, identity(1, 2) + QByteArray(1000 * 1000, 'p'));
  // 200 MB would be sent; the relay gives up on the PC long before.
  for (int i = 0; i < 200 && relay.peerCount() == 2; ++i) {
    phone.socket.write(frame);
    tallora::test::waitFor([&] { return phone.socket.bytesToWrite() == 0 || relay.peerCount() < 2; });
  }
  EXPECT_TRUE(tallora::test::waitFor([&] { return relay.peerCount() == 1; }));
  EXPECT_FALSE(phone.closed);  // the phone stays linked to the relay
}

TEST(RelayLimitsTest, SilentPeersAreClosedAndSocketsThatNeverRegisterCannotLockThePcOut) {
  RelayLimits limits;
  limits.maxPerAddress = 3;
  limits.idleTimeoutMs = 500;
  DeskOnRelay linked(limits);
  RelayServer& relay = linked.relay;
  End& desk = *linked.desk;
  ASSERT_TRUE(desk.waitFrames(1));
  EXPECT_EQ(desk.received[0].command, kPcRegistered);
  // A registration for a store nobody is signed in to is not answered, and links nothing.
  End stranger(relay.port());
  stranger.send(kPcRegister, identity(1, 3));
  End phone(relay.port());
  phone.send(kPhoneAsksCard, identity(1, 3));
  ASSERT_TRUE(phone.waitFrames(1));
  EXPECT_EQ(phone.received[0].payload, QByteArray("\xFF\x04\x00\x01", 4));  // not linked
  EXPECT_TRUE(stranger.received.isEmpty());

  // The PC keeps its heartbeat; more sockets from its address push out the oldest of those
  // that never registered, never the PC.
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout, [&] { desk.send(kHeartbeat); });
  beat.start(100);
  std::vector<std::unique_ptr<RelayPeer>> flood;
  for (int i = 0; i < 6; ++i) flood.push_back(std::make_unique<RelayPeer>(relay.port()));
  EXPECT_TRUE(tallora::test::waitFor([&] { return stranger.socket.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(tallora::test::waitFor([&] { return flood[0]->closed && flood[1]->closed && flood[2]->closed; }));
  EXPECT_FALSE(flood[5]->closed);
  EXPECT_EQ(desk.socket.state(), QAbstractSocket::ConnectedState);
  // The silent ones go after the idle time; the PC stays.
  EXPECT_TRUE(tallora::test::waitFor([&] { return flood[3]->closed && flood[4]->closed && flood[5]->closed; }));
  EXPECT_EQ(desk.socket.state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(relay.peerCount(), 1);
}

// Another local program that names the PC's identity cannot take a phone's request over: while
// one is held the PC's answer goes to the peer that asked, and a second asker hears that the PC
// is busy. A request the PC never answers is held only for a while.
TEST(RelayLimitsTest, ARequestHeldForOnePhoneIsNotTakenOverByAnotherPeer) {
  RelayLimits limits;
  limits.askHoldMs = 800;
  DeskOnRelay linked(limits);
  End& desk = *linked.desk;
  ASSERT_TRUE(desk.waitFrames(1));
  End phone(linked.relay.port()), other(linked.relay.port());
  const QByteArray busy("\xFF\x03\x01\x99", 4);

  phone.send(kPhoneAsksPassword, identity(1, 2));
  ASSERT_TRUE(desk.waitFrames(2));
  EXPECT_EQ(desk.received[1].command, kPasswordWanted);
  other.send(kPhoneAsksPassword, identity(1, 2));
  desk.send(kPhoneAsksPassword, identity(1, 2));  // the PC asking itself
  ASSERT_TRUE(other.waitFrames(1));
  EXPECT_EQ(other.received[0].command, kPhoneAsksPassword);
  EXPECT_EQ(other.received[0].payload, busy);
  ASSERT_TRUE(desk.waitFrames(3));
  EXPECT_EQ(desk.received[2].payload, busy);
  desk.send(kPcPassword, text("123456"));
  ASSERT_TRUE(phone.waitFrames(1));
  EXPECT_EQ(phone.received[0].command, kPasswordForPhone);
  EXPECT_EQ(phone.received[0].payload, text("123456"));

  // Answered, the next request is anyone's; unanswered, it is held until its time is up.
  other.send(kPhoneAsksPassword, identity(1, 2));
  ASSERT_TRUE(desk.waitFrames(4));
  EXPECT_EQ(desk.received[3].command, kPasswordWanted);
  phone.send(kPhoneAsksPassword, identity(1, 2));
  ASSERT_TRUE(phone.waitFrames(2));
  EXPECT_EQ(phone.received[1].payload, busy);
  QDeadlineTimer held(limits.askHoldMs + 100);
  tallora::test::waitFor([&] { return held.hasExpired(); });
  phone.send(kPhoneAsksPassword, identity(1, 2));
  ASSERT_TRUE(desk.waitFrames(5));
  EXPECT_EQ(desk.received[4].command, kPasswordWanted);
  desk.send(kPcPassword, text("654321"));
  ASSERT_TRUE(tallora::test::waitFor([&] { return phone.received.last().command == kPasswordForPhone; }));
  EXPECT_EQ(phone.received.last().payload, text("654321"));
  for (const RelayFrame& f : other.received) EXPECT_NE(f.command, kPasswordForPhone);

  // The card number's request is held the same way.
  phone.send(kPhoneAsksCard, identity(1, 2));
  ASSERT_TRUE(tallora::test::waitFor([&] { return desk.received.last().command == kCardWanted; }));
  const qsizetype heard = other.received.size();
  other.send(kPhoneAsksCard, identity(1, 2));
  ASSERT_TRUE(other.waitFrames(int(heard) + 1));
  EXPECT_EQ(other.received.last().payload, busy);
}

TEST(RelayFrames, ReassemblesChunksOfAnySize) {
  const QByteArray a = encodeRelayFrame(21);
  EXPECT_EQ(a, QByteArray("\x00\x00\x00\x04\x00\x00\x00\x15", 8));
  const QByteArray b = encodeRelayFrame(39, text("8001"));
  const QByteArray stream = a + b + a;
  for (int chunk : {1, 3, 5, 8, 13, int(stream.size())}) {
    RelayFrameDecoder d;
    QList<RelayFrame> frames;
    for (int i = 0; i < stream.size(); i += chunk) frames += d.feed(stream.mid(i, chunk));
    ASSERT_EQ(frames.size(), 3) << chunk;
    EXPECT_EQ(frames[0].command, 21u);
    EXPECT_EQ(frames[1].command, 39u);
    EXPECT_EQ(frames[1].payload, text("8001"));
    EXPECT_EQ(frames[2].command, 21u);
  }
}

TEST(RelayFrames, SkipsAnOversizedFrameAcrossChunks) {
  QByteArray header(8, Qt::Uninitialized);
  qToBigEndian<quint32>(0x200000, header.data());
  qToBigEndian<quint32>(28, header.data() + 4);
  RelayFrameDecoder d;
  EXPECT_TRUE(d.feed(header + QByteArray(1000, 'x')).isEmpty());
  EXPECT_TRUE(d.feed(QByteArray(0x200000 - 4 - 1000 - 10, 'y')).isEmpty());
  const auto frames = d.feed(QByteArray(10, 'z') + encodeRelayFrame(21));
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].command, 21u);
  EXPECT_FALSE(d.broken());
}

}  // namespace
