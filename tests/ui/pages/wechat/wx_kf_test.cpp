// WeChat customer service: the follower list (9004, unnamed followers, the read mark, a
// cleared conversation leaving, live reloads) and the conversation (order and spoken bubbles,
// sending text and pictures, media files fetched once under a safe name, voice and pictures,
// clearing, access).

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include "core/entity/home_item_entity.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "support/fake_folders.h"
#include "support/recording_voice.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_list_item.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/wechat/wx_kf_pages.h"
#include "ui/widgets/deer_list_view.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/state_layout.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The fake server is told its answers by these paths and records requests under them, so a test
// sets an answer with server.on and counts what was asked with the same constant.
const QString kWxktUsers = u("api/wx/queryusermessagelist.do");
const QString kWxktMessages = u("api/wx/querykflist.do");
const QString kWxktSend = u("api/wx/kf.do");
const QString kWxktClear = u("api/wx/kfdelete.do");
const QString kWxktMedia = u("api/wx/media.do");
const QString kWxktCount = u("api/wx/kfcountv2.do");

// In milliseconds since the epoch. The JSON texts below repeat this figure by hand as cdate, so a
// change here must be made there too, or the expected times no longer match.
constexpr qint64 kWxktAt = 1765944000000;  // a moment of 2025-12-17

class WxKfTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The list page asks for the count again after its rows came, so every test needs an answer
    // ready. The tests on the unread count rely on this 2.
    server.on(kWxktCount, Reply::json(okAnswer(Json{{"unreadCount", 2}})));
  }
  // The conversation of `follower` (an object text) over the messages answered.
  WxKfMessagePage* openChat(const QByteArray& messages, const char* follower = R"({"openId":"o1","name":"张女士"})") {
    // The answer is set before the page opens, because opening it already asks for the messages.
    server.on(kWxktMessages, Reply::json(messages));
    // A follower text that does not decode gives an empty follower instead of stopping the test.
    const WxKfUserEntity f = fromJsonAsT<WxKfUserEntity>(Json::parse(follower)).value_or(WxKfUserEntity());
    auto* page = open(WxKfMessageMainRoute{.openId = u("o1"), .follower = f});
    // A page that is not loading may simply not have begun, so a recorded request is asked for as
    // well.
    if (page) waitFor([&] { return !page->isLoading() && server.requestsTo(kWxktMessages).size() >= 1; });
    return page;
  }
  // Reads the accessible text of the rows from top to bottom, so one comparison covers the order
  // of the messages and the wording of each bubble.
  static QStringList spoken(WxKfMessagePage* page) {
    QStringList out;
    for (int i = 0; i < page->model()->rowCount(); ++i)
      out << page->model()->index(i).data(Qt::AccessibleTextRole).toString();
    return out;
  }
  // Builds a media answer in which the file is a JSON array of signed byte values. The cast to
  // signed char matters where plain char is unsigned: the byte 0xf5 must go out as -11, not 245.
  static QByteArray bytesAnswer(const QByteArray& bytes) {
    Json data = Json::array();
    for (const char b : bytes) data.push_back(static_cast<int>(static_cast<signed char>(b)));
    return answerText(Json{{"code", 200}, {"result", ""}, {"data", data}});
  }
  // A real 4 by 3 picture encoded in memory, for the paths that look at whether the data decodes.
  // Two calls are expected to give the same bytes, since the upload test compares what arrived
  // with a fresh call.
  static QByteArray pngBytes() {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
  }
  // Tests put the pictures they send under root(), and fetched media files are looked for under
  // temp().
  ScopedTempFolders folders;
  // Stands in for the sound output: it lists what was asked to be played, and filesFail makes
  // playing a file fail.
  RecordingAudioPlayer audio;
};

const char* const kWxktVoice = R"([{"openId":"o1","mediaId":"v_1","type":"voice","cdate":1765944000000}])";

}  // namespace

TEST_F(WxKfTest, NoFollowersWaitingSetsTheCountToZeroAndSaysSo) {
  // It starts above zero, and the count request would be answered with 2, so the 0 expected below
  // has to come from the empty list itself.
  GlobalInfo::unreadKfCount = 3;
  int redraws = 0;
  QObject owner;
  EventBus::instance().subscribe<OperationType>(&owner, [&](const OperationType& t) {
    if (t == OperationType::REFRESH_MAIN_BOSS_BODY) ++redraws;
  });
  server.on(kWxktUsers, Reply::json(failAnswer(9004, u("查询失败:暂无数据"))));
  auto* page = open(WxKfUserMainRoute{});
  ASSERT_TRUE(page);
  EXPECT_EQ(toast(), u("没有新消息"));
  EXPECT_EQ(GlobalInfo::unreadKfCount, 0);
  // The redraw may arrive after the toast, so it is waited for; the condition also names exactly
  // one redraw, not one or more.
  ASSERT_TRUE(waitFor([&] { return redraws == 1; }));
  // The menu entry carries the count in its title, so finding the title with (0) shows that the
  // menu is built from the new count.
  bool shown = false;
  for (const HomeItem& i : MainPcProvider::findBossManagerItems()) shown = shown || i.title == u("微信客服(0)");
  EXPECT_TRUE(shown);
  EXPECT_EQ(page->phoneList()->stateLayout()->shownImage(), u("state/") + StateTypeInfo::image(StateType::message));
  EXPECT_EQ(server.requestsTo(kWxktUsers).first().field(u("page")), u("1"));
}

TEST_F(WxKfTest, AnUnnamedFollowerIsReadAtOnceAndAClearedOneLeavesTheList) {
  server.on(kWxktUsers, Reply::json(rowsAnswer(Json::parse(
                            R"([{"openId":"o1","content":"在吗","cdate":1765944000000,"read":false},
                                {"openId":"o2","name":"李先生","content":"好的","cdate":1765944000000,"read":true}])"))));
  auto* page = open(WxKfUserMainRoute{});
  // The null check comes first in the condition, so a page that did not open fails the assertion
  // before anything is read from it.
  ASSERT_TRUE(page && waitFor([&] { return page->provider.size() == 2; }));
  // The count is asked again after the list came, and the menu follows.
  ASSERT_TRUE(waitFor([&] { return GlobalInfo::unreadKfCount == 2; }));
  // This follower has no name and is unread, so the row must fall back to the anonymous wording
  // and speak the unread state before the time.
  const WxKfUserEntity* first = page->rowAt(0);
  EXPECT_EQ(first->getItem(), u("匿名用户：在吗"));
  EXPECT_EQ(first->getDescription(), u("未读，") + intEx::toTime(kWxktAt));

  // The delay holds back the conversation's answer, so a read mark seen right after the tap cannot
  // have been caused by it.
  server.on(kWxktMessages, Reply::json(rowsAnswer(Json::parse(kWxktVoice))).delayed(300));
  // A copy is passed to the tap, because the tap changes the very row that rowAt points to.
  const WxKfUserEntity tapped = *page->rowAt(0);
  page->onTapMenu(tapped, 0);
  // Marked read before the conversation's answer came.
  EXPECT_TRUE(page->rowAt(0)->read.value_or(false));
  EXPECT_EQ(page->rowAt(0)->getDescription(), u("已读，") + intEx::toTime(kWxktAt));
  auto* chat = opened<WxKfMessagePage>();
  ASSERT_TRUE(chat);
  // The tapped follower has no name, so the general title is used; a named one gives its own name,
  // as the test on the order of messages shows.
  EXPECT_EQ(chat->title(), u("客服消息"));
  ASSERT_TRUE(server.waitForRequests(1));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kWxktMessages).size() == 1; }));
  EXPECT_EQ(server.requestsTo(kWxktMessages).first().field(u("openid")), u("o1"));
  ASSERT_TRUE(waitFor([&] { return !chat->isLoading(); }));

  server.on(kWxktClear, Reply::json(okAnswer()));
  // Clearing asks first and posts after the answer. Its success is also felt on the list page
  // underneath, which drops from two rows to one while the read follower o2 stays.
  chat->onClear();
  EXPECT_EQ(confirm(), u("是否确定要清空与该用户的聊天记录？"));
  EXPECT_EQ(toast(), u("客服消息清空成功"));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  EXPECT_EQ(page->rowAt(0)->openId, u("o2"));
  ASSERT_EQ(server.requestsTo(kWxktClear).size(), 1);
  EXPECT_EQ(server.requestsTo(kWxktClear).first().field(u("openid")), u("o1"));
}

// The id goes in the conversation's query: characters of a query in it stay the follower's.
TEST_F(WxKfTest, AFollowersIdReachesTheConversationAsItIs) {
  // Each of these characters has a meaning in a query: left bare, the + would be read as a space,
  // the & would start another parameter, the %20 would be decoded and the # would cut off the
  // rest.
  server.on(kWxktUsers,
            Reply::json(rowsAnswer(Json::parse(R"([{"openId":"o+1&openId=x%20 y/z=店#","content":"在吗","read":true}])"))));
  server.on(kWxktMessages, Reply::json(rowsAnswer(Json::array())));
  auto* page = open(WxKfUserMainRoute{});
  ASSERT_TRUE(page && waitFor([&] { return page->provider.size() == 1; }));
  page->onTapMenu(*page->rowAt(0), 0);
  auto* chat = opened<WxKfMessagePage>();
  ASSERT_TRUE(chat);
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kWxktMessages).size() == 1 && !chat->isLoading(); }));
  // The id must come back character for character, which holds only if it is encoded and decoded
  // equally often on the way from the row to the request.
  EXPECT_EQ(server.requestsTo(kWxktMessages).first().field(u("openid")), u("o+1&openId=x%20 y/z=店#"));
}

TEST_F(WxKfTest, AMessageDuringALoadGivesOneMoreLoadAndTheTypedTextStays) {
  server.on(kWxktUsers, Reply::json(rowsAnswer(Json::parse(R"([{"openId":"o1","content":"a","read":true}])"))));
  auto* list = open(WxKfUserMainRoute{});
  ASSERT_TRUE(list && waitFor([&] { return list->provider.size() == 1; }));
  // The slow answer keeps the next load running for 300 ms, so that the later events fall inside
  // it.
  server.on(kWxktUsers, Reply::json(rowsAnswer(Json::parse(
                            R"([{"openId":"o3","content":"新消息","read":false},{"openId":"o1","content":"a","read":true}])")))
                            .delayed(300));
  // This event starts the second request. The two published after it arrive while that request is
  // out, and together they ask for one further load.
  EventBus::instance().publish(WechatMessageEvent{});
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kWxktUsers).size() == 2; }));
  EventBus::instance().publish(WechatMessageEvent{});
  EventBus::instance().publish(WechatMessageEvent{});
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kWxktUsers).size() == 3; }));
  // Having two rows is not enough, since the second load already brings them; the presenter must
  // also be idle before the requests are counted.
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 2 && !static_cast<WxKfUserMainPagePresenter*>(list->listPresenter())->isLoadingFirst(); }));
  EXPECT_EQ(list->rowAt(0)->openId, u("o3"));
  // One request for opening, one for the first event and one for the two that came during the
  // load. A load per event would make four.
  EXPECT_EQ(server.requestsTo(kWxktUsers).size(), 3);

  auto* chat = openChat(rowsAnswer(Json::parse(R"([{"openId":"o1","content":"一","cdate":1}])")));
  ASSERT_TRUE(chat);
  chat->input()->setText(u("正在输入"));
  server.on(kWxktMessages,
            Reply::json(rowsAnswer(Json::parse(R"([{"openId":"o1","content":"一","cdate":1},{"openId":"o1","content":"二","cdate":2}])")))
                .delayed(300));
  // The requests so far are the base for the count. Of the three calls below, the first starts a
  // load and the other two are folded into a single following one, hence two more and not three.
  const int before = static_cast<int>(server.requestsTo(kWxktMessages).size());
  chat->reloadForMessage();
  chat->reloadForMessage();
  chat->reloadForMessage();
  ASSERT_TRUE(waitFor([&] { return !chat->isLoading() && chat->model()->rowCount() == 2; }));
  EXPECT_EQ(server.requestsTo(kWxktMessages).size(), before + 2);
  // Reloading replaces the messages but must leave alone what the user has not sent yet.
  EXPECT_EQ(chat->input()->text(), u("正在输入"));
}

TEST_F(WxKfTest, TheConversationIsOldestFirstAndEachBubbleSpeaksWhoSaidWhatAndWhen) {
  // The rows are deliberately out of order by cdate: minute 1, minute 2, minute 0, minute 3. The
  // last one is a voice message with an empty mediaId but with content.
  auto* chat = openChat(rowsAnswer(Json::parse(R"([
      {"openId":"o1","content":"好的","sent":true,"cdate":1765944060000},
      {"openId":"o1","mediaId":"m1","type":"image","cdate":1765944120000},
      {"openId":"o1","content":"你好","cdate":1765944000000},
      {"openId":"o1","mediaId":"","type":"voice","content":"空的语音","cdate":1765944180000}])")));
  ASSERT_TRUE(chat && waitFor([&] { return chat->model()->rowCount() == 4; }));
  const QString t0 = intEx::toTime(kWxktAt), t1 = intEx::toTime(kWxktAt + 60000), t2 = intEx::toTime(kWxktAt + 120000),
                t3 = intEx::toTime(kWxktAt + 180000);
  // A message with sent set speaks as "我说", one without it as "他说". The picture is announced by a
  // placeholder with a hint to tap, while the voice without a media id speaks its content like
  // plain text and offers no tap.
  EXPECT_EQ(spoken(chat), (QStringList{u("他说：你好，") + t0, u("我说：好的，") + t1, u("他说：[图片]，点击查看，") + t2,
                                       u("他说：空的语音，") + t3}));
  EXPECT_EQ(chat->title(), u("张女士"));
  EXPECT_EQ(chat->list()->model(), chat->model());
  // The newest is scrolled into view.
  QScrollBar* bar = chat->list()->verticalScrollBar();
  // The scroll position can settle after the rows are in the model, so it is waited for instead of
  // read at once.
  EXPECT_TRUE(waitFor([&] { return bar->value() == bar->maximum(); }));
}

TEST_F(WxKfTest, SendingTextPostsOnlyWhatWasTypedAndAFailureKeepsIt) {
  auto* chat = openChat(rowsAnswer(Json::parse(R"([{"openId":"o1","content":"你好","cdate":1}])")));
  ASSERT_TRUE(chat);
  // Blanks alone count as no text, and the refusal comes before any request.
  chat->input()->setText(u("   "));
  chat->onSend();
  EXPECT_EQ(toast(), u("请输入消息内容"));
  EXPECT_TRUE(server.requestsTo(kWxktSend).isEmpty());

  server.on(kWxktSend, Reply::json(failAnswer(4003, u("无权进行“微信客服”"))));
  chat->input()->setText(u("明天见"));
  chat->onSend();
  EXPECT_EQ(toast(), u("无权进行“微信客服”"));
  // After a refusal the text stays in the field and no bubble is added, so the conversation does
  // not show a message the server turned down.
  EXPECT_EQ(chat->input()->text(), u("明天见"));
  EXPECT_EQ(chat->model()->rowCount(), 1);

  server.on(kWxktSend, Reply::json(okAnswer()));
  // The text of the failed try is still in the field and is not typed again; the Return key has to
  // send it just as onSend does.
  QTest::keyClick(chat->input(), Qt::Key_Return);
  EXPECT_EQ(toast(), u("微信消息发送成功"));
  const auto sent = server.requestsTo(kWxktSend);
  // The refused post is counted as well, which is why the last of the two is the one examined.
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent.last().field(u("openid")), u("o1"));
  EXPECT_EQ(sent.last().field(u("content")), u("明天见"));
  // A text message has no file field, and a picture, in the next test, has no content field.
  EXPECT_FALSE(sent.last().hasField(u("file")));
  EXPECT_TRUE(chat->input()->text().isEmpty());
  // The answer set for the message list still holds one message, so the second row must come from
  // the page itself after the successful send.
  ASSERT_EQ(chat->model()->rowCount(), 2);
  EXPECT_TRUE(spoken(chat).last().startsWith(u("我说：明天见，")));
}

TEST_F(WxKfTest, APicturePassesTheCheckFirstThenGoesAsAFileAndTheConversationReloads) {
  auto* chat = openChat(rowsAnswer(Json::parse(R"([{"openId":"o1","content":"你好","cdate":1}])")));
  ASSERT_TRUE(chat);
  // A picture's name over plain text: the check has to look at the content, since the ending alone
  // would let it through.
  const QString notPicture = QDir(folders.root()).filePath(u("note.png"));
  QFile f(notPicture);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  chat->sendPicture(notPicture);
  EXPECT_EQ(toast(), u("请选择图片文件"));
  // A missing file gets its own wording, apart from that for a file that is no picture.
  chat->sendPicture(QDir(folders.root()).filePath(u("gone.png")));
  EXPECT_EQ(toast(), u("图片文件不存在"));
  EXPECT_TRUE(server.requestsTo(kWxktSend).isEmpty());

  const QString picture = QDir(folders.root()).filePath(u("photo.png"));
  QFile p(picture);
  ASSERT_TRUE(p.open(QIODevice::WriteOnly));
  p.write(pngBytes());
  p.close();
  server.on(kWxktSend, Reply::json(okAnswer()));
  // Taken before the send, so the expected reload can be told from the load that opened the
  // conversation.
  const int loads = static_cast<int>(server.requestsTo(kWxktMessages).size());
  chat->sendPicture(picture);
  EXPECT_EQ(toast(), u("微信消息发送成功"));
  const auto sent = server.requestsTo(kWxktSend);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().field(u("openid")), u("o1"));
  EXPECT_FALSE(sent.first().hasField(u("content")));
  const FormField* file = nullptr;
  // The whole field is needed here, not just its value, to see that it was posted as a file and
  // under which name. The folder part of the path must not be in that name.
  for (const FormField& ff : sent.first().fields)
    if (ff.name == u("file")) file = &ff;
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->isFile);
  EXPECT_EQ(file->fileName, u("photo.png"));
  // The bytes must arrive as they are on disk, without being encoded anew.
  EXPECT_EQ(file->value, pngBytes());
  EXPECT_TRUE(waitFor([&] { return server.requestsTo(kWxktMessages).size() == loads + 1; }));
}

TEST_F(WxKfTest, AVoiceTappedTwiceIsFetchedOnceAndAFailedPlaySaysSo) {
  auto* chat = openChat(rowsAnswer(Json::parse(kWxktVoice)));
  ASSERT_TRUE(chat && waitFor([&] { return chat->model()->rowCount() == 1; }));
  // The length is given because the text is binary data: six bytes of header and four after it
  // make 10.
  const QByteArray voice("#!AMR\n\x3c\x48\xf5\x1f", 10);
  server.on(kWxktMedia, Reply::json(bytesAnswer(voice)));
  // The file takes the media id as its name and gets the ending of its kind, so a later tap can
  // find it again.
  const QString path = QDir(folders.temp()).filePath(u("v_1.amr"));
  chat->openMessage(0);
  ASSERT_TRUE(waitFor([&] { return audio.played.size() == 1; }));
  EXPECT_EQ(audio.played.first(), u("file:") + QDir::toNativeSeparators(path));
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), voice);
  ASSERT_EQ(server.requestsTo(kWxktMedia).size(), 1);
  EXPECT_EQ(server.requestsTo(kWxktMedia).first().field(u("mediaid")), u("v_1"));

  // The file is already in the temp folder, so this tap goes straight to playing, which now fails.
  audio.filesFail = true;
  chat->openMessage(0);
  EXPECT_EQ(toast(), u("语音播放失败"));
  // The player notes a failed attempt too, so this count grows to 2 while the number of media
  // requests stays at 1.
  EXPECT_EQ(audio.played.size(), 2);
  EXPECT_EQ(server.requestsTo(kWxktMedia).size(), 1);
}

// The page may go outright while an answer is on its way (its window closed): nothing of it
// runs when the answer comes, and nothing is said for it (a freed page here fails under ASan).
TEST_F(WxKfTest, AConversationGoneWhileItWaitsRunsNothingWhenTheAnswerComes) {
  // These are the three kinds of answer a conversation can be waiting for here: the messages, the
  // result of a send and a media file.
  enum class Wait { reload, send, voice };
  for (const Wait wait : {Wait::reload, Wait::send, Wait::voice}) {
    SCOPED_TRACE(static_cast<int>(wait));
    // Each round needs a page of its own, since the round ends by deleting it. The guarded pointer
    // does not keep the page alive.
    QPointer<WxKfMessagePage> chat = openChat(rowsAnswer(Json::parse(kWxktVoice)));
    ASSERT_TRUE(chat && waitFor([&] { return chat->model()->rowCount() == 1; }));
    const QString url = wait == Wait::reload ? kWxktMessages : wait == Wait::send ? kWxktSend : kWxktMedia;
    const QByteArray answer = wait == Wait::reload ? rowsAnswer(Json::parse(kWxktVoice))
                              : wait == Wait::send ? okAnswer()
                                                   : bytesAnswer(QByteArray("#!AMR\n", 6));
    // Set after the page has loaded, so the delay applies to the request under test and not to the
    // opening one.
    server.on(url, Reply::json(answer).delayed(300));
    // The server keeps its records across the rounds, and opening the page has already asked for
    // messages, so only the difference counts.
    const qsizetype before = server.requestsTo(url).size();
    if (wait == Wait::reload) chat->reloadForMessage();
    if (wait == Wait::send) {
      chat->input()->setText(u("再见"));
      chat->onSend();
    }
    if (wait == Wait::voice) chat->openMessage(0);
    // The request must have reached the server before the page goes; otherwise there would be no
    // answer left to come.
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(url).size() == before + 1; }));
    // The object is deleted directly instead of going back through the navigator, which is the
    // harshest way for it to vanish.
    delete chat.data();
    // Twice the server's delay, so the answer has arrived by the time the checks look for a toast
    // or a sound.
    QTest::qWait(600);
    drainEvents();
    expectNoToast();
    EXPECT_TRUE(audio.played.isEmpty());
  }
}

TEST_F(WxKfTest, MediaFilesAreNamedSafelyAndAPictureShowsOnlyWhenItDecodes) {
  // An id made of letters, digits, underscores and hyphens is kept, so its file stays
  // recognisable.
  EXPECT_EQ(wxKfMediaFileName(u("Ab_9-x")), u("Ab_9-x"));
  // Any other id is replaced by the hex SHA-1 of its bytes, which holds no dots or slashes and is
  // the same each time, so the file can be found again.
  const QString hashed =
      QString::fromLatin1(QCryptographicHash::hash(QByteArray("../a"), QCryptographicHash::Sha1).toHex());
  EXPECT_EQ(wxKfMediaFileName(u("../a")), hashed);
  // All 129 characters are allowed ones, so here it is the length that leads to the hash, and 40
  // is the number of its hex digits.
  EXPECT_EQ(wxKfMediaFileName(QString(129, QLatin1Char('a'))).size(), 40);

  // One row for each outcome, opened by index below: a good picture under an awkward id, two
  // pictures that cannot be shown, a voice the server refuses and a plain text.
  auto* chat = openChat(rowsAnswer(Json::parse(R"([
      {"openId":"o1","mediaId":"../a","type":"image","cdate":1},
      {"openId":"o1","mediaId":"gone","type":"image","cdate":2},
      {"openId":"o1","mediaId":"bad","type":"image","cdate":3},
      {"openId":"o1","mediaId":"x","type":"voice","cdate":4},
      {"openId":"o1","content":"文字","cdate":5}])")));
  ASSERT_TRUE(chat && waitFor([&] { return chat->model()->rowCount() == 5; }));
  server.on(kWxktMedia, Reply::json(bytesAnswer(pngBytes())));
  chat->openMessage(0);
  const QString safe = QDir(folders.temp()).filePath(hashed + u(".png"));
  ASSERT_TRUE(waitFor([&] { return QFile::exists(safe); }));
  EXPECT_TRUE(waitFor([&] { return PickedFiles::isGranted(safe); }));
  // The exact listing also shows that nothing else, such as a partly written file, is left behind.
  EXPECT_EQ(QDir(folders.temp()).entryList(QDir::Files), QStringList{hashed + u(".png")});
  // Used as it is, the id "../a" would have put the picture one level above the temp folder.
  EXPECT_FALSE(QFile::exists(QDir(folders.root()).filePath(u("a.png"))));

  // An answer that succeeds but carries no data is treated as an expired file.
  server.on(kWxktMedia, Reply::json(okAnswer()));
  chat->openMessage(1);
  EXPECT_EQ(toast(), u("该多媒体文件已失效"));
  // These bytes arrive properly but do not decode as a picture: the user gets the same message,
  // and the data must not stay on disk, where a later tap could take it for a fetched file.
  server.on(kWxktMedia, Reply::json(bytesAnswer("no picture at all")));
  chat->openMessage(2);
  EXPECT_EQ(toast(), u("该多媒体文件已失效"));
  EXPECT_FALSE(QFile::exists(QDir(folders.temp()).filePath(u("bad.png"))));
  // When the server itself fails the request, its own words are shown in place of the page's
  // general ones.
  server.on(kWxktMedia, Reply::json(failAnswer(9004, u("该多媒体文件不存在"))));
  chat->openMessage(3);
  EXPECT_EQ(toast(), u("该多媒体文件不存在"));
  EXPECT_TRUE(audio.played.isEmpty());
  const auto asked = server.requestsTo(kWxktMedia).size();
  chat->openMessage(4);  // text does nothing
  EXPECT_EQ(server.requestsTo(kWxktMedia).size(), asked);
}

TEST_F(WxKfTest, AConversationOpensOnlyWhereItsListWould) {
  // The conversation is pushed directly by its route, without passing through the list, so the
  // role has to be checked on this way in too. It is refused before any message is asked for.
  signIn(RoleEnum::CASHIER);
  pushRoute(w->rootPage, WxKfMessageMainRoute{.openId = u("o1")});
  EXPECT_EQ(toast(), u("无此权限"));
  EXPECT_TRUE(server.requestsTo(kWxktMessages).isEmpty());
}
