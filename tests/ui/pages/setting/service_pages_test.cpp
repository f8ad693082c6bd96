// The help menu's service pages against a scripted account server: the about page's update
// check, the update log, the contact rows and what a tap opens, the system notices and the
// feedback topics.

#include <QLabel>

#include "core/entity/page_arguments.h"
#include "core/utils/prefs/session_prefs.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "ui/pages/setting/service_pages.h"
#include "ui/pages/store_page_fixture.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/update_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Shared lookups for pages built from ClickItem rows and for pages that list records through
// rowAt. The text helpers join a row's two parts with "|", so one string comparison covers both.
class ServicePagesTest : public PageTest {
 protected:
  // Accepts the null that rowTitled returns for a missing row: the comparison then fails on an
  // empty string instead of crashing.
  static QString contentOf(ClickItem* row) { return row ? row->content() : QString(); }
  static ClickItem* rowTitled(QWidget* page, const QString& title) {
    for (ClickItem* r : page->findChildren<ClickItem*>())
      if (r->title() == title) return r;
    // Records a failure without ending the test, since a function that returns a value cannot use
    // a fatal assertion.
    ADD_FAILURE() << "no row " << title.toStdString();
    return nullptr;
  }
  static QStringList rowTexts(const ContactUsPage* page) {
    QStringList out;
    for (ClickItem* r : page->rowItems()) out << r->title() + u'|' + r->content();
    return out;
  }
  // Relies on rowAt returning null past the last loaded row, which ends the loop; an empty list
  // gives an empty result.
  template <class P>
  static QStringList listTitles(P* page) {
    QStringList out;
    for (int i = 0; const auto* row = page->rowAt(i); ++i) out << row->getItem() + u'|' + row->getDescription();
    return out;
  }

  // gtest builds a new fixture object for every test, so the stored version code of one test does
  // not carry over. The about page test depends on starting with none.
  ScopedMemoryPrefs prefs;
};

// The version code is the one part that varies; the tests choose it relative to the running
// client's code.
QByteArray updateAnswer(qint64 vc) {
  return okAnswer(Json{{"id", 9}, {"vc", vc}, {"version", "9.9.9"}, {"url", "https://dl.example.com/p.zip"},
                       {"ut", "DESKTOP_WINDOWS_CLIENT"}, {"deployed", true}});
}

}  // namespace

TEST_F(ServicePagesTest, TheAboutPageChecksForUpdatesWithTheOneVersionCode) {
  // The answers below use this number and this number plus 5, so the test holds whatever version
  // is being built.
  const qint64 running = ownVersionCode();
  ASSERT_GT(running, 0);
  // Nothing stored: up to date.
  auto* page = open<TlqInfoPage>(u("/tlqInfo"));
  EXPECT_EQ(contentOf(rowTitled(page, u("检查更新"))), u("已是最新版本"));

  // The server knows no newer client than this one: said, and still stored.
  server.on(u("api/update/checkupdate.do"), Reply::json(updateAnswer(running)));
  rowTitled(page, u("检查更新"))->tap();
  // An equal code does not count as newer: the page gives the same words as with nothing stored,
  // and no dialog is expected.
  EXPECT_EQ(toast(), u("已是最新版本"));
  const RecordedRequest sent = server.requestsTo(u("api/update/checkupdate.do")).value(0);
  EXPECT_TRUE(sent.path.startsWith(u("/zelra/")));
  EXPECT_EQ(sent.field(u("vc")), QString::number(running));
  EXPECT_EQ(sent.field(u("ut")), u("DESKTOP_WINDOWS_CLIENT"));
  EXPECT_EQ(SpUtil::get(Prefs::currentVc), running);

  // A newer one: stored before the update dialog opens, so the next visit says so.
  server.on(u("api/update/checkupdate.do"), Reply::json(updateAnswer(running + 5)));
  rowTitled(page, u("检查更新"))->tap();
  EXPECT_TRUE(waitFor([&] { return topContent<UpdateDialog>(*w) != nullptr; }));
  EXPECT_EQ(SpUtil::get(Prefs::currentVc), running + 5);
  // Closes the dialog before the page is opened again, so that the later check for a dialog cannot
  // find this one.
  w->topDialog()->closeWith();
  drainEvents();
  auto* again = open<TlqInfoPage>(u("/tlqInfo"));
  // This text comes from the stored running + 5 alone; the new page has not asked the server yet.
  EXPECT_EQ(contentOf(rowTitled(again, u("检查更新"))), u("有新版本啦!"));

  // An answer without a record ends the check quietly.
  server.on(u("api/update/checkupdate.do"), Reply::json(okAnswer()));
  rowTitled(again, u("检查更新"))->tap();
  // Three taps, three requests: opening the page, done twice, sends no check of its own.
  EXPECT_TRUE(waitFor([&] { return server.requestsTo(u("api/update/checkupdate.do")).size() == 3; }));
  // Waits for something that must not come, so a passing run spends the full 1000 here. Checking
  // at once could miss a message that appears late.
  EXPECT_FALSE(waitFor([&] { return topContent<ToastDialog>(*w) || topContent<UpdateDialog>(*w); }, 1000));
}

TEST_F(ServicePagesTest, TheUpdateLogAsksForThisClientsDeployedVersionsAndOpensTheirNotes) {
  server.on(u("api/update/querylist.do"),
            Reply::json(rowsAnswer(json(R"([{"id":3,"vc":10100,"version":"1.1.0","note":"修正",
                                             "description":"<b>新增</b>排钟"}])"))));
  // Catches the opening of ContentPage, so the test can read the arguments handed to it.
  PageRecorder recorder({u("ContentPage")});
  auto* page = open<SoftWareUpdateLog>(u("/softwareUpdateLog"));
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) != nullptr; }));
  const RecordedRequest sent = server.requestsTo(u("api/update/querylist.do")).value(0);
  EXPECT_TRUE(sent.path.startsWith(u("/zelra/")));
  // {alias} is part of the text sent and is not replaced on the client.
  EXPECT_EQ(sent.field(u("criteria")), u("(({alias}.deployed = 1) and ({alias}.ut = 17))"));
  EXPECT_EQ(sent.field(u("order")), u(R"({"direction":1,"field":"vc"})"));
  EXPECT_EQ(sent.field(u("page")), u("1"));
  EXPECT_EQ(listTitles(page), (QStringList{"版本号：1.1.0|点击查看更新内容"}));

  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_EQ(recorder.opened.size(), 1);
  const auto shown = recorder.opened[0].values.args<InputTextPageArgumentsData>();
  // The title is built from the version, and the content is the record's description with its tags
  // kept. The short note 修正 is used for neither.
  EXPECT_EQ(shown.title, u("1.1.0升级日志"));
  EXPECT_EQ(shown.content.value_or(QString()), u("<b>新增</b>排钟"));
}

TEST_F(ServicePagesTest, ContactShowsTheFixedRowsWhateverTheServerAnswers) {
  // The account server unreachable: exactly the three fixed rows.
  server.on(u("api/contractme/querylist.do"), Reply::close());
  auto* page = open<ContactUsPage>(u("/contactUs"));
  ASSERT_TRUE(waitFor([&] { return page->rowItems().size() == 3; }));
  EXPECT_EQ(rowTexts(page), (QStringList{"售前QQ群|" + ContactUsPage::preSalesQQ(),
                                          "售后QQ群|" + ContactUsPage::afterSalesQQ(), "公司官网|点击查看"}));
  toast();  // the failure's message

  server.on(u("api/contractme/querylist.do"),
            Reply::json(rowsAnswer(json(R"([{"id":1,"name":"客服电话","tel":"400-800-1234"},
                                             {"id":2,"name":"技术支持","tel":"+86-21-5555","content":"工作日 9:00-18:00"}])"))));
  auto* loaded = open<ContactUsPage>(u("/contactUs"));
  // Two rows from the server plus the three fixed ones.
  ASSERT_TRUE(waitFor([&] { return loaded->rowItems().size() == 5; }));
  // The server's rows come before the fixed ones. A row with content shows that in place of its
  // number, so 技术支持 shows its hours and not +86-21-5555.
  EXPECT_EQ(rowTexts(loaded).mid(0, 2), (QStringList{"客服电话|400-800-1234", "技术支持|工作日 9:00-18:00"}));

  // What each kind of row opens; QQ rows use the settings whatever their own number.
  RecordingUrlLauncher links;
  PageRecorder recorder({u("WebViewWindowsPage3")});
  // Goes through the rows in display order: two telephones, two QQ groups, the website. The first
  // four reach the link launcher; the website opens a page inside the program, hence four links
  // and one recorded page.
  for (int i = 0; i < 5; ++i) loaded->openRow(loaded->rows()[i]);
  drainEvents();
  ASSERT_EQ(links.opened.size(), 4);
  EXPECT_EQ(links.opened[0], u("tel:400-800-1234"));
  // Dialling uses tel even where the row displays its content, and the leading plus is kept.
  EXPECT_EQ(links.opened[1], u("tel:+86-21-5555"));
  EXPECT_TRUE(links.opened[2].contains(u("uin=") + ContactUsPage::preSalesQQ()));
  EXPECT_TRUE(links.opened[3].contains(u("uin=") + ContactUsPage::afterSalesQQ()));
  ASSERT_EQ(recorder.opened.size(), 1);
  EXPECT_EQ(recorder.opened[0].values.text(u("title")), u("公司官网"));
}

TEST_F(ServicePagesTest, AServersTelephoneNumberDialsOnlyWhenItIsANumber) {
  server.on(u("api/contractme/querylist.do"),
            Reply::json(rowsAnswer(json(R"([{"id":1,"name":"客服电话","tel":"400-800-1234"}])"))));
  RecordingUrlLauncher links;
  auto* page = open<ContactUsPage>(u("/contactUs"));
  ASSERT_TRUE(waitFor([&] { return page->rowItems().size() == 4; }));
  // The samples cover another scheme, a separator, a tel: prefix already present, a space and a
  // path. The last is full-width １２３, which Unicode counts as digits, so a check built on
  // QChar::isDigit would accept it.
  for (const char* hostile : {"javascript:alert(1)", "123;calc", "tel:123", "12 34", "file:///etc/passwd", "１２３"}) {
    ContractMeEntity row;
    row.name = u("电话");
    row.tel = u(hostile);
    page->openRow(row);
    // Read inside the loop, so every sample has to produce its own message.
    EXPECT_EQ(toast(), u("电话号码格式不正确")) << hostile;
  }
  // Checked after all the samples: a message alone would not show that the launcher was left out.
  EXPECT_TRUE(links.opened.isEmpty()) << links.opened.join(u' ').toStdString();
}

TEST_F(ServicePagesTest, SystemNoticesSayWhenThereAreNoneAndShowTheirDay) {
  // The scripted server reports an empty list as a failure with code 9004. On the first page the
  // notice list turns it into its own wording instead of showing 查询失败.
  server.on(u("api/notice/querysysnoticelist.do"), Reply::json(failAnswer(9004, u("查询失败:暂无数据"))));
  auto* page = open<SysNoticeMainPage>(u("/SysNoticeList"));
  EXPECT_EQ(toast(), u("当前没有系统公告"));
  EXPECT_EQ(page->rowAt(0), nullptr);
  EXPECT_TRUE(server.requestsTo(u("api/notice/querysysnoticelist.do")).value(0).path.startsWith(u("/zelra/")));

  // 1 March 2024, 10:00 in Shanghai.
  server.on(u("api/notice/querysysnoticelist.do"),
            Reply::json(rowsAnswer(json(R"([{"id":1,"title":"<i>春节</i>安排","content":"<a href='x'>点此</a>",
                                             "cdate":1709258400000}])"))));
  PageRecorder recorder({u("SysNoticeChildPage")});
  auto* listed = open<SysNoticeMainPage>(u("/SysNoticeList"));
  ASSERT_TRUE(waitFor([&] { return listed->rowAt(0) != nullptr; }));
  // The time of day is dropped from the list, and the tags in the title stay as typed.
  EXPECT_EQ(listTitles(listed), (QStringList{"<i>春节</i>安排|发布时间：2024年03月01日"}));
  listed->onTapEdit(*listed->rowAt(0), 0);
  ASSERT_EQ(recorder.opened.size(), 1);
  // The notice itself travels to the detail page, which can show it without a further lookup by
  // id.
  EXPECT_EQ(recorder.opened[0].values.args<SysNoticeEntity>().id, 1);
}

TEST_F(ServicePagesTest, AnEmptyFurtherPageOfNoticesKeepsTheNoticesShown) {
  const QString path = u("api/notice/querysysnoticelist.do");
  server.on(path, Reply::json(failAnswer(9004, u("查询失败:暂无数据"))));
  // Answers the first request with two notices; the standing 9004 answer set above then serves the
  // request for page 2.
  server.onNext(path, Reply::json(rowsAnswer(json(R"([{"id":1,"title":"春节安排"},{"id":2,"title":"系统升级"}])"), 1, true)));
  auto* page = open<SysNoticeMainPage>(u("/SysNoticeList"));
  ASSERT_TRUE(waitFor([&] { return page->rowAt(1) != nullptr; }));
  auto more = page->_loadMore();  // unless the grid has asked for it already
  // Either the grid or the call above may have sent the second request, so the test waits for the
  // count and not for the call.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(path).size() == 2; }));
  EXPECT_EQ(server.requestsTo(path).last().field(u("page")), u("2"));
  // The wording differs from the first page's 当前没有系统公告, since notices are still on show.
  EXPECT_EQ(toast(), u("暂无数据"));
  EXPECT_EQ(listTitles(page).size(), 2);
}

TEST_F(ServicePagesTest, ANoticeShowsItsTextsAsPlainText) {
  SysNoticeEntity notice;
  notice.title = u("<i>春节</i>安排");
  notice.content = u("<a href='x'>点此</a>");
  notice.cdate = 1709258400000;
  auto* page = open(SysNoticeContentRoute{.notice = notice});
  QStringList texts;
  for (QLabel* l : page->findChildren<QLabel*>()) {
    // The format is the real check. QLabel::text returns the source string in every format, and
    // the default Qt::AutoText would render <i> as markup, so labels not set to plain text are
    // left out.
    if (l->text().isEmpty() || l->textFormat() != Qt::PlainText) continue;
    texts << l->text();
  }
  EXPECT_TRUE(texts.contains(u("<i>春节</i>安排")));
  EXPECT_TRUE(texts.contains(u("发布时间：2024年03月01日")));
  EXPECT_TRUE(texts.contains(u("<a href='x'>点此</a>")));
}

TEST_F(ServicePagesTest, FeedbackRefusesAnEmptyTextAndSendsEverythingElse) {
  server.on(u("api/feedback/querysummarylist.do"),
            Reply::json(rowsAnswer(json(R"([{"id":7,"content":"打印机不出纸","cdate":1709258400000}])"))));
  server.on(u("api/feedback/create.do"), Reply::json(okAnswer()));
  PageRecorder recorder({u("InputTextPage"), u("FeedBackPage1")});
  auto* topics = open(FeedBackSummaryRoute{});
  ASSERT_TRUE(waitFor([&] { return topics->rowAt(0) != nullptr; }));
  EXPECT_EQ(topics->getMenuTitle(), u("反馈内容"));
  EXPECT_EQ(topics->rowAt(0)->getItem(), u("内容：打印机不出纸"));
  // Topics are asked for without a page number, unlike the update log and the notices.
  EXPECT_FALSE(server.requestsTo(u("api/feedback/querysummarylist.do")).value(0).hasField(u("page")));

  topics->onTapAdd();
  ASSERT_EQ(recorder.opened.size(), 1);
  EXPECT_EQ(recorder.opened[0].values.args<InputTextPageArgumentsData>().title, u("反馈内容"));
  // Plays the input page returning an empty text. The refusal comes before any request to
  // create.do.
  recorder.answer(QString());
  EXPECT_EQ(toast(), u("反馈内容不能为空"));
  EXPECT_TRUE(server.requestsTo(u("api/feedback/create.do")).isEmpty());

  // A new topic goes without an id; the list then loads again.
  const int loadsBefore = server.requestsTo(u("api/feedback/querysummarylist.do")).size();
  // Calls send directly with a text, in place of answering the input page a second time.
  topics->send(u("扫码枪没反应"));
  // Compares with the count taken before sending, so earlier loads do not matter. The reload
  // follows the create request, which can therefore be read right after.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(u("api/feedback/querysummarylist.do")).size() > loadsBefore; }));
  const RecordedRequest created = server.requestsTo(u("api/feedback/create.do")).value(0);
  EXPECT_TRUE(created.path.startsWith(u("/zelra/")));
  EXPECT_EQ(created.field(u("content")), u("扫码枪没反应"));
  EXPECT_TRUE(created.field(u("id")).isEmpty());

  // A topic row opens its messages.
  topics->onTapEdit(*topics->rowAt(0), 0);
  ASSERT_EQ(recorder.opened.size(), 2);
  // The route carries the tapped topic; its id 7 is what later messages are filed under.
  EXPECT_EQ(routeFrom<FeedBackContinueRoute>(recorder.opened[1].values).topic.id, 7);
}

TEST_F(ServicePagesTest, AFurtherQuestionGoesToItsTopicAndBlanksCountAsText) {
  server.on(u("api/feedback/querylist.do"),
            Reply::json(rowsAnswer(json(R"([{"id":7,"content":"打印机不出纸","name":"王老板"},
                                             {"id":8,"content":"请检查纸卷","name":"客服","reply":true}])"))));
  server.on(u("api/feedback/create.do"), Reply::json(okAnswer()));
  // The id is enough to open the conversation: it selects the messages to load and goes along with
  // a new question.
  FeedbackEntity topic;
  topic.id = 7;
  auto* page = open(FeedBackContinueRoute{.topic = topic});
  ASSERT_TRUE(waitFor([&] { return page->rowAt(1) != nullptr; }));
  EXPECT_EQ(page->getTitle(), u("问题反馈及回复"));
  EXPECT_EQ(page->getMenuTitle(), u("继续提问"));
  EXPECT_EQ(server.requestsTo(u("api/feedback/querylist.do")).value(0).field(u("id")), u("7"));
  EXPECT_EQ(page->rowAt(1)->getItem(), u("内容：请检查纸卷，人员：客服"));

  // An empty text is refused with 内容不能为空, not the topic list's 反馈内容不能为空.
  page->send(QString());
  EXPECT_EQ(toast(), u("内容不能为空"));
  page->send(u("   "));
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo(u("api/feedback/create.do")).isEmpty(); }));
  // The first create request is the one with blanks, which also shows that the empty text before
  // it sent nothing.
  const RecordedRequest created = server.requestsTo(u("api/feedback/create.do")).value(0);
  // All three blanks arrive, so the text is neither trimmed before the empty check nor before
  // sending.
  EXPECT_EQ(created.field(u("content")), u("   "));
  EXPECT_EQ(created.field(u("id")), u("7"));
}
