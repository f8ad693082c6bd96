// Customer service of the official account on the stand-in's account server: the seeded
// followers and their messages, reading marks them read, the store's text and picture kept as
// sent, media bytes, clearing, the caller's own chain and rights, and a follower's message
// reaching the other sessions' heartbeat.

#include <QHttpMultiPart>

#include "lib/api/account/wx_kf_api.h"
#include "server_test_text.h"
#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOrZero;

// The openid of the follower listed as 张女士. All three seeded unread messages are in this chat,
// since reading it alone brings the count from 3 to 0.
const QString kSkZhang = QStringLiteral("oTalloraDemoZhang01");

// The tests start from the seeded state: three unread messages, two followers and five messages in
// the chat of kSkZhang. Later counts build on these numbers, such as seven messages after two
// answers or four unread after one more. kf() posts plain forms, while postPicture() sends a
// multipart form to the same kf.do; both take their token and store from as().
class StandinWxKfTest : public StandinFixture {
 protected:
  // The fields go in from the back, so the form reads token, storeid and then the caller's own.
  // The store is fixed to the demo store, so a test of another store has to build its form without
  // this helper.
  Fields as(const QString& token, Fields more = {}) {
    more.prepend({QStringLiteral("storeid"), QString::number(demo::kStoreId)});
    more.prepend({QStringLiteral("token"), token});
    return more;
  }
  Json kf(const QString& op, const QString& token, Fields more = {}) {
    return account(QStringLiteral("api/wx/") + op + QStringLiteral(".do"), as(token, std::move(more)));
  }
  // The fallback of -1 keeps an object without a count from passing for zero unread messages.
  qint64 unread(const QString& token) { return kf(QStringLiteral("kfcountv2"), token)["object"].value("unreadCount", -1); }
  // Only the body of the returned answer is filled in; its other members keep their defaults, so
  // callers should check nothing but the body.
  HttpAnswer postPicture(const QString& token, const QByteArray& bytes) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"photo.png\""));
    file.setBody(bytes);
    multi->append(file);
    for (const auto& f : as(token, {{QStringLiteral("openid"), kSkZhang}})) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(f.first));
      part.setBody(f.second.toUtf8());
      multi->append(part);
    }
    QNetworkReply* reply = _nam.post(QNetworkRequest{QUrl(_server->accountBaseUrl() + "api/wx/kf.do")}, multi);
    // Qt does not take ownership of the multipart, which must live until the upload has ended. As
    // a child of the reply it is deleted along with it.
    multi->setParent(reply);
    // An EXPECT, because gtest's fatal ASSERT macros cannot be used in a function that returns a
    // value. After a timeout the code goes on with whatever body has arrived.
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    HttpAnswer a;
    a.body = parseJsonLenient(reply->readAll().toStdString());
    reply->deleteLater();
    return a;
  }
  // The media answer carries bytes as an array of numbers. The cast keeps the low eight bits, so
  // 137 and -119 both give the byte 0x89.
  static QByteArray bytesOf(const Json& data) {
    QByteArray out;
    for (const Json& b : data) out.append(static_cast<char>(b.get<int>()));
    return out;
  }
};

}  // namespace

TEST_F(StandinWxKfTest, TheSeededFollowersComeUnreadFirstAndReadingMarksThemRead) {
  const QString boss = signIn(demo::kBossLogin);
  EXPECT_EQ(unread(boss), 3);
  const Json list = kf(QStringLiteral("queryusermessagelist"), boss, {{"page", "1"}});
  ASSERT_EQ(list.value("code", 0), 200) << dumpJson(list);
  // The second follower has no name and shows as an empty string. He comes last because his
  // messages are already read.
  EXPECT_EQ(names(list), (QStringList{QStringLiteral("张女士"), QString()}));
  EXPECT_FALSE(list["items"][0]["read"].get<bool>());
  EXPECT_EQ(list["page"]["hasNext"], false);
  // A page past the end is answered with 9004, not with an empty list.
  EXPECT_EQ(codeOrZero(kf(QStringLiteral("queryusermessagelist"), boss, {{"page", "2"}})), 9004);

  // This query is itself the reading that marks the messages, so the checks for three unread and
  // an unread first item have to come before it.
  const Json chat = kf(QStringLiteral("querykflist"), boss, {{"openid", kSkZhang}});
  ASSERT_EQ(chat.value("code", 0), 200) << dumpJson(chat);
  ASSERT_EQ(chat["items"].size(), 5u);
  QStringList types;
  for (const Json& m : chat["items"]) types << toQString(m.value("type", std::string()));
  // The order matters further down: the media checks take the voice from index 3 and the picture
  // from index 4.
  EXPECT_EQ(types, (QStringList{"text", "text", "text", "voice", "image"}));
  EXPECT_EQ(unread(boss), 0);
  EXPECT_TRUE(kf(QStringLiteral("queryusermessagelist"), boss)["items"][0]["read"].get<bool>());

  // The voice is an AMR-NB file, its bytes as values.
  const Json voice = kf(QStringLiteral("media"), boss, {{"mediaid", toQString(chat["items"][3]["mediaId"].get<std::string>())}});
  ASSERT_EQ(voice.value("code", 0), 200);
  EXPECT_TRUE(bytesOf(voice["data"]).startsWith("#!AMR\n"));
  const Json picture = kf(QStringLiteral("media"), boss, {{"mediaid", toQString(chat["items"][4]["mediaId"].get<std::string>())}});
  EXPECT_TRUE(bytesOf(picture["data"]).startsWith("\x89PNG"));
  // An id shaped like a path gets a plain 9004 and no media.
  EXPECT_EQ(codeOrZero(kf(QStringLiteral("media"), boss, {{"mediaid", "../a"}})), 9004);
}

TEST_F(StandinWxKfTest, TheStoresTextIsKeptAsSentAPictureBecomesAMediaFileAndAClearRemovesTheFollower) {
  const QString boss = signIn(demo::kBossLogin);
  // Neither a text nor a picture is given, which is 4001; an unknown follower is 9004.
  EXPECT_EQ(codeOrZero(kf(QStringLiteral("kf"), boss, {{"openid", kSkZhang}})), 4001);
  EXPECT_EQ(codeOrZero(kf(QStringLiteral("kf"), boss, {{"openid", "nobody"}, {"content", "x"}})), 9004);
  // The spaces at both ends are deliberate: the check on the stored message below fails if the
  // text is trimmed.
  ASSERT_EQ(codeOrZero(kf(QStringLiteral("kf"), boss, {{"openid", kSkZhang}, {"content", " 您好 "}})), 200);
  EXPECT_EQ(codeOrZero(postPicture(boss, "not a picture").body), 4000);
  // The length is given explicitly: the eight bytes of the PNG signature and four filler bytes
  // make 12. That start is enough for the upload to be accepted.
  const QByteArray png("\x89PNG\r\n\x1a\n0000", 12);
  ASSERT_EQ(codeOrZero(postPicture(boss, png).body), 200);
  const Json chat = kf(QStringLiteral("querykflist"), boss, {{"openid", kSkZhang}});
  // Five seeded messages, the text and the picture make seven, so the three refused posts left
  // nothing behind.
  ASSERT_EQ(chat["items"].size(), 7u);
  EXPECT_EQ(chat["items"][5]["content"], " 您好 ");
  EXPECT_TRUE(chat["items"][5]["sent"].get<bool>());
  const Json& sentPicture = chat["items"][6];
  EXPECT_EQ(sentPicture["type"], "image");
  const Json media = kf(QStringLiteral("media"), boss, {{"mediaid", toQString(sentPicture["mediaId"].get<std::string>())}});
  EXPECT_EQ(bytesOf(media["data"]), png);

  ASSERT_EQ(codeOrZero(kf(QStringLiteral("kfdelete"), boss, {{"openid", kSkZhang}})), 200);
  EXPECT_EQ(codeOrZero(kf(QStringLiteral("querykflist"), boss, {{"openid", kSkZhang}})), 9004);
  // Clearing takes the follower off the list as well as the chat, leaving only the nameless one.
  EXPECT_EQ(names(kf(QStringLiteral("queryusermessagelist"), boss)), QStringList{QString()});
}

TEST_F(StandinWxKfTest, OnlyTheCallersOwnChainWithTheRightReadsOrAnswers) {
  const QString cashier = signIn(demo::kCashierLogin);
  const QString boss = signIn(demo::kBossLogin);
  for (const char* op : {"queryusermessagelist", "querykflist", "kf", "media", "kfdelete", "standinfollowermessage"}) {
    SCOPED_TRACE(op);
    // One set of fields serves all six operations, so that a 4003 does not hide a missing openid,
    // content or mediaid.
    const Fields f{{"openid", kSkZhang}, {"content", "x"}, {"mediaid", "seed_voice_9340"}};
    EXPECT_EQ(codeOrZero(kf(QString::fromLatin1(op), cashier, f)), 4003);
    // A store the boss does not work in.
    Fields other{{"token", boss}, {"storeid", "999"}};
    other.append(f);
    EXPECT_EQ(codeOrZero(account(QStringLiteral("api/wx/%1.do").arg(QString::fromLatin1(op)), other)), 4003);
  }
  // Without a token the answer is 9000, distinct from the 4003 for a missing right.
  EXPECT_EQ(codeOrZero(account(QStringLiteral("api/wx/queryusermessagelist.do"), {})), 9000);
  // The unread count is not refused without the right but answered as 0, although the store has
  // three unread messages.
  EXPECT_EQ(unread(cashier), 0);
}

TEST_F(StandinWxKfTest, AFollowersMessageIsUnreadAndReachesTheOtherSessionsHeartbeat) {
  // The same login twice gives two separate sessions, which lets the test tell the sender's
  // heartbeat from that of the other one.
  const QString client = signIn(demo::kBossLogin);
  const QString tool = signIn(demo::kBossLogin);
  EXPECT_EQ(store(QStringLiteral("api/store/heartbeat.do"), client).value("cn", -1), 0);
  ASSERT_EQ(codeOrZero(kf(QStringLiteral("standinfollowermessage"), tool,
                          {{"openid", "oNew"}, {"name", "赵先生"}, {"content", "有空位吗"}})),
            200);
  const Json beat = store(QStringLiteral("api/store/heartbeat.do"), client);
  // Only the message bit is tested, so other bits in cn would not disturb the check. A missing cn
  // falls back to 0 and fails.
  EXPECT_EQ(beat.value("cn", 0) & wx_kf::kMessageBit, wx_kf::kMessageBit);
  // The session that caused the message gets no signal about it.
  EXPECT_EQ(store(QStringLiteral("api/store/heartbeat.do"), tool).value("cn", -1), 0);
  EXPECT_EQ(unread(client), 4);
  // Among the unread ones, before the read follower.
  const Json list = kf(QStringLiteral("queryusermessagelist"), client);
  const QStringList shown = names(list);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown.last(), QString());
  // The test does not fix the order among the two unread followers, so the new one is looked up by
  // name. The check for -1 must come before the index is used on the items.
  const int at = static_cast<int>(shown.indexOf(QStringLiteral("赵先生")));
  ASSERT_GE(at, 0);
  EXPECT_EQ(list["items"][at]["content"], "有空位吗");
  EXPECT_FALSE(list["items"][at]["read"].get<bool>());
}
