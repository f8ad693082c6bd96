// Cloud SMS: the count and texts, the mass SMS page, the templates, the broadcast log and
// the SMS to one member, against a scripted store and account server.

#include <gtest/gtest.h>

#include <QLabel>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/utils/sp_util.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/common_view/multiple_select_page.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/sms/customer_mass_sms_page.h"
#include "ui/pages/sms/sms_send.h"
#include "ui/pages/sms/sms_template_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The result is a plain text while the registration sits under object. Status 1 means approved, 0
// still waiting.
QByteArray signature(const char* name, int status) {
  return answerText(Json{{"code", 200}, {"result", "ok"}, {"object", {{"signature", name}, {"status", status}}}});
}
const QByteArray kOk = R"({"code":200,"result":"提交成功"})";

// A text of `n` characters, none of them forbidden.
QString textOf(int n) { return QString(n, QChar(u'好')); }

// The number goes in the middle place and the name in the last one; entity carries the tick, which
// the send list reads to tell chosen entries from kept ones.
ObjectItemEntity entry(const char* tel, const char* name, bool chosen = true) {
  ObjectItemEntity e(std::nullopt, u(tel), u(name));
  e.entity = chosen;
  return e;
}

// Sets up an ordinary send: a cashier, an approved signature and a server that accepts the
// broadcast. A test that needs another answer registers it for the same path before it opens the
// page.
class SmsPageTest : public PageTest {
 protected:
  // Set in the constructor because googletest runs it before SetUp, so the role is already there
  // when the base class prepares the session.
  SmsPageTest() { role = RoleEnum::CASHIER; }
  void SetUp() override {
    PageTest::SetUp();
    server.on("api/auth/getSmsSignStatus.do", Reply::json(signature("Tallora", 1)));
    server.on("api/customer/sendbroadcast.do", Reply::json(kOk));
  }

  // The page opened, with the signature's state asked for and applied.
  CustomerMassSmsPage* open(std::optional<SMSExamineLogEntity> broadcast = std::nullopt) {
    auto* page = new CustomerMassSmsPage({.broadcast = std::move(broadcast)});
    w->nav->pushPage(page, [this](const QVariant& v) { result = v; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    // Being mounted is not enough: the signature arrives by a request of its own, and a save made
    // before the answer would be judged without it.
    EXPECT_TRUE(waitFor([page] { return page->signatureChecked(); }));
    return page;
  }
  // A row that is not shown gives a text no page has, so the comparison fails and the null pointer
  // is not followed.
  QString content(ClickItem* row) { return row ? row->content() : QStringLiteral("<no row>"); }
  RecordingUiHooks hooks;
  // Empty as long as no page has closed. A page that closes without a result leaves an invalid
  // variant here, which is different from empty.
  std::optional<QVariant> result;
};

}  // namespace

// Counted length is signature + 2 brackets + text + 7 for the suffix: 4 + 2 + 57 + 7 = 70. Up to
// 70 a text is one message; beyond that it is split into parts of 67, rounded up, so 71 gives 2,
// 134 gives 2 and 135 gives 3.
TEST(SmsRules, TheCountAddsSignatureAndSuffixAndSplitsLongTextsBy67) {
  struct Case {
    int signature, text, length;
    qint64 perNumber;
  };
  // Pairs on either side of the steps at 70 and 134. The last row keeps the two sizes apart: 140
  // would be 2 parts of 70, but takes 3 of 67.
  const Case cases[] = {
      {4, 57, 70, 1}, {4, 58, 71, 2}, {7, 118, 134, 2}, {7, 119, 135, 3}, {5, 100, 114, 2}, {7, 124, 140, 3},
  };
  for (const Case& c : cases) {
    const int length = sms::countedLength(QString(c.signature, QChar('S')), textOf(c.text));
    EXPECT_EQ(length, c.length) << c.text;
    EXPECT_EQ(sms::messagesPerNumber(length), c.perNumber) << c.length;
  }
  // A character outside the basic plane counts as two code units.
  EXPECT_EQ(sms::countedLength(u("S"), QString::fromUtf8("\xF0\x9F\x98\x80")), 12);
}

TEST(SmsRules, StatusTextsAndTheSendList) {
  // No registration at all is a state of its own, apart from status 0, which is applied for and
  // waiting.
  EXPECT_EQ(sms::signatureStatusText(std::nullopt), u("未申请，点击申请"));
  SignatureInfoEntity info;
  info.signature = u("Tallora");
  // 5 stands for any status outside the known three, which gets the text of the last row.
  const std::pair<qint64, const char*> statuses[] = {{0, "已申请，待审核，点击查看"},
                                                     {1, "审核通过，Tallora，点击查看"},
                                                     {2, "审核失败，点击查看"},
                                                     {5, "已移交短信平台审核，请稍后"}};
  for (const auto& [status, text] : statuses) {
    info.status = status;
    EXPECT_EQ(sms::signatureStatusText(info), u(text)) << status;
  }
  info.status = 1;
  info.signature = QString();
  EXPECT_EQ(sms::signatureStatusText(info), u("审核通过，空，点击查看"));

  // Members' numbers must be mobile numbers; a past broadcast's are kept as sent.
  const QList<ObjectItemEntity> picked{entry("13900139001", "陈晓梅"), entry("12345", "周建国"),
                                       entry("139 0013 9002", "吴婷"), entry("13900139003", "郑伟", false)};
  const QList<ObjectItemEntity> kept = sms::validEntries(picked);
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(sms::chosenNumbers(kept), QStringList{u("13900139001")});
  // A past broadcast skips the check of the numbers: the list is split at the commas, every entry
  // counts as ticked, and 12345 stays.
  EXPECT_EQ(sms::chosenNumbers(sms::entriesOfMobile(u("13900139001,12345"))),
            (QStringList{u("13900139001"), u("12345")}));
}

TEST_F(SmsPageTest, ASendPostsTheChosenNumbersTheTextAndTheCountThenClosesWithRefresh) {
  CustomerMassSmsPage* page = open();
  EXPECT_EQ(page->rowLabels(), (QStringList{u("选择会员到发送列表"), u("发送列表"), u("短信发送方式"), u("短信签名"),
                                             u("短信模板"), u("短信内容"), u("历史记录")}));
  EXPECT_EQ(content(page->tapRow("sms_signature")), u("Tallora"));
  // The choice of members reaches the page over the event bus, so publishing stands in for the
  // picker. 12345 is dropped on arrival, hence 2个 from three entries.
  EventBus::instance().publish(CustomerMassSmsSelectEvent{
      {entry("13900139001", "陈晓梅"), entry("12345", "周建国"), entry("13900139002", "吴婷")}});
  drainEvents();
  EXPECT_EQ(content(page->tapRow("list")), u("已选：2个"));

  const QString text = textOf(118);  // 【Tallora】 + 118 + suffix = 134: two messages each
  page->form()->setContent(text);
  page->saveOrUpdate();
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  // Just the end is compared, since it holds the figures: 2 numbers at 2 messages each make 4, the
  // total that is also posted as number.
  EXPECT_TRUE(q->contentText()->text().endsWith(u("本次共提交2个合法手机号码，本次发送将消耗4条短信，您确定要发送吗?")))
      << q->contentText()->text().toStdString();
  q->frame()->confirmButton()->click();
  EXPECT_EQ(toast(), u("本次短信提交成功，短信内容会在运营商审核通过后发送！"));
  const auto sent = server.requestsTo("api/customer/sendbroadcast.do");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.last().field("mobile"), u("13900139001,13900139002"));
  EXPECT_EQ(sent.last().field("content"), text);
  EXPECT_EQ(sent.last().field("number"), u("4"));
  // The page closes after the answer, so the result is waited for. REFRESH tells the opener, such
  // as the broadcast log, to load again.
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  EXPECT_EQ(result->value<OperationType>(), OperationType::REFRESH);
}

TEST_F(SmsPageTest, EachCheckStopsTheSendWithItsMessage) {
  CustomerMassSmsPage* page = open();
  // With an empty list there is nothing to review, so the tap gives a hint and opens no page.
  page->tapRow("list")->tap();
  EXPECT_EQ(toast(), u("请先选择会员"));

  struct Case {
    QString text;
    bool numbers;
    const char* message;
  };
  // Each row breaks one rule and keeps the others. In the second the entry is present but
  // unticked; in the last 14 + 2 = 16 characters pass the length, so the forbidden word is what
  // stops it.
  const Case cases[] = {
      {QString(), true, "请输入短信内容"},
      {textOf(20), false, "请选择号码"},
      {textOf(15), true, "按照相关规定，云服务短信内容必须大于15个字符"},
      {textOf(14) + u("按摩"), true, "按照相关规定，云服务短信内容中不能带测试、调试或按摩字样！"},
  };
  for (const Case& c : cases) {
    // Published anew for each case: the latest event decides the tick, so the unticked number of
    // the second case does not stay for the third.
    EventBus::instance().publish(CustomerMassSmsSelectEvent{{entry("13900139001", "陈晓梅", c.numbers)}});
    drainEvents();
    page->form()->setContent(c.text);
    page->saveOrUpdate();
    EXPECT_EQ(toast(), u(c.message)) << c.message;
  }

  // Unticking every number on the review page keeps the entries, none chosen.
  EventBus::instance().publish(CustomerMassSmsSelectEvent{{entry("13900139001", "陈晓梅"), entry("13900139002", "吴婷")}});
  drainEvents();
  page->tapRow("list")->tap();
  MultipleSelectPage* review = nullptr;
  // The pointer is set by the wait itself, and the ASSERT ends the test if the review page never
  // comes, before the pointer is used.
  ASSERT_TRUE(waitFor([&] { return (review = w->window->findChild<MultipleSelectPage*>()) != nullptr; }));
  review->model()->setAll(false);
  // Leaving the page is what hands the ticks back to the send list; there is no separate
  // confirmation.
  w->nav->maybePop();
  drainEvents();
  // Entries and ticks are separate: the list keeps both people, so they can be ticked again, while
  // the row and the check of the save count the chosen ones.
  EXPECT_EQ(page->sendList().size(), 2);
  EXPECT_EQ(content(page->tapRow("list")), u("已选：0个"));
  page->form()->setContent(textOf(20));
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("请选择号码"));
  // Covers the whole test: none of the refused saves above reached the server.
  EXPECT_TRUE(server.requestsTo("api/customer/sendbroadcast.do").isEmpty());
}

TEST_F(SmsPageTest, WithoutAnApprovedSignatureTheNoticeShowsAndNothingIsSent) {
  // Takes the place of the approved answer from SetUp and must be there before the page opens,
  // since the page asks on opening.
  server.on("api/auth/getSmsSignStatus.do", Reply::json(signature("Tallora", 0)));
  CustomerMassSmsPage* page = open();
  EXPECT_EQ(content(page->tapRow("sms_signature")), u("Tallora"));
  EXPECT_FALSE(page->tapRow("sms_status"));  // the review row is the boss's
  EventBus::instance().publish(CustomerMassSmsSelectEvent{{entry("13900139001", "陈晓梅")}});
  drainEvents();
  page->form()->setContent(textOf(20));
  page->saveOrUpdate();
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_TRUE(q->contentText()->text().startsWith(u("检测到您存在自定义签名但当前还未通过审核")));
  EXPECT_TRUE(q->contentText()->text().endsWith(u("先登录老板账号去申请短信签名")));
  // Even an accepted question sends nothing for a cashier, and the page stays open, so the typed
  // text is kept and no result arrives.
  q->frame()->confirmButton()->click();
  drainEvents();
  EXPECT_TRUE(server.requestsTo("api/customer/sendbroadcast.do").isEmpty());
  EXPECT_FALSE(result.has_value());

  // A failed status request leaves the session without a registration.
  server.on("api/auth/getSmsSignStatus.do", Reply::json(R"({"code":1003,"result":"服务器异常"})"));
  // The role is changed in the running session, so it applies to the page opened next, while the
  // cashier's page stays below it.
  GlobalInfo::role = RoleEnum::BOSS;
  CustomerMassSmsPage* boss = open();
  // The first page had stored a registration in the session. The failed request clears it, so the
  // rows show 未设置 and 未申请, not the old state.
  EXPECT_FALSE(GlobalInfo::signatureInfo.has_value());
  EXPECT_EQ(content(boss->tapRow("sms_signature")), u("未设置"));
  EXPECT_EQ(content(boss->tapRow("sms_status")), u("未申请，点击申请"));
  EXPECT_FALSE(topContent<ToastDialog>(*w));  // silent
}

TEST_F(SmsPageTest, APastBroadcastStartsWithItsNumbersAndTextAndHidesTheHistory) {
  SMSExamineLogEntity refused;
  refused.id = 8;
  // 12345 would be refused from the member list, but counts here because it comes from a broadcast
  // already sent: the row says 2个.
  refused.mobile = u("13900139001,12345");
  refused.content = u("本周六全场护理八折，欢迎新老会员预约到店体验。");
  CustomerMassSmsPage* page = open(refused);
  EXPECT_TRUE(page->fromBroadcast());
  EXPECT_FALSE(page->rowLabels().contains(u("历史记录")));
  EXPECT_EQ(content(page->tapRow("list")), u("已选：2个"));
  EXPECT_EQ(page->form()->content(), *refused.content);

  // Without an id the argument is no broadcast.
  SMSExamineLogEntity none;
  none.mobile = u("13900139001");
  // The id decides whether there is a past broadcast; a number alone is not enough. The page is a
  // temporary that is never pushed, so this is settled in the constructor.
  EXPECT_FALSE(CustomerMassSmsPage({.broadcast = none}).fromBroadcast());
}

TEST_F(SmsPageTest, TemplatesAreKeptInOrderAndAChosenOneReplacesTheText) {
  SmsTemplatePagePresenter store;
  for (const char* t : {"第一条模板", "第二条模板", "第三条模板"}) store.saveSmsTemplate(u(t));
  // Templates are addressed by position, and a deletion moves the later ones up: after it 第三条模板 is
  // at index 1, where the menu below picks it.
  store.deleteSmsTemplate(1);
  EXPECT_EQ(SmsTemplatePagePresenter::storedTemplates(), (QStringList{u("第一条模板"), u("第三条模板")}));
  store.updateSmsTemplate(0, u("改过的第一条"));
  EXPECT_EQ(SmsTemplatePagePresenter::storedTemplates(), (QStringList{u("改过的第一条"), u("第三条模板")}));
  // Pins the stored form, a JSON array of texts under this key. Changing the key or the form would
  // lose the templates users have already saved.
  EXPECT_EQ(Json::parse(SpUtil::get(PrefKey<QString>(u("sms_template_content_key"), "")).toStdString()),
            Json::parse(R"(["改过的第一条","第三条模板"])"));
  // They would otherwise lie over the pages opened next, and the lookup of the dialog on top could
  // meet them.
  deleteOpenDialogs(w->nav);  // the "添加成功" tips

  CustomerMassSmsPage* page = open();
  page->form()->setContent(u("原来的内容"));
  page->tapRow("sms_template")->tap();
  SmsTemplatePage* list = nullptr;
  // Waits for the rows as well as for the page, because they load after it opens and rowAt(1) is
  // dereferenced right after.
  ASSERT_TRUE(waitFor([&] {
    list = w->window->findChild<SmsTemplatePage*>();
    return list && list->provider.size() == 2;
  }));
  list->onTapMenu(*list->rowAt(1), 1);
  ListSelectDialog* menu = nullptr;
  ASSERT_TRUE(waitFor([&] { return (menu = topContent<ListSelectDialog>(*w)) != nullptr; }));
  menu->activate(0);  // "选择"
  // The template takes the place of 原来的内容 and is not added to it.
  ASSERT_TRUE(waitFor([&] { return page->form()->content() == u("第三条模板"); }));
  EXPECT_EQ(content(page->tapRow("content")), u("第三条模板"));
}

TEST_F(SmsPageTest, TheMemberSmsChecksTheNumberFirstAndSendsOneMessageCount) {
  // The signature is put into the session before the page opens, as this page is not waited on for
  // a status request. Its 5 characters enter the count further down.
  GlobalInfo::signatureInfo = SignatureInfoEntity{};
  GlobalInfo::signatureInfo->signature = u("Tall5");
  GlobalInfo::signatureInfo->status = 1;
  // Opens the page of one member with its SMS form. The number is the one thing that varies, so
  // both openings differ in nothing else.
  auto openFor = [this](const char* tel) {
    CustomerInfoRoute r;
    r.action = customer_info::kSms;
    r.member = CustomerEntity::fromJson(Json{{"id", 1}, {"name", "陈晓梅"}, {"serial", "8001"}, {"tel", tel}});
    auto* page = new CustomerInfoPage(std::move(r));
    w->nav->pushPage(page, [this](const QVariant& v) { result = v; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  };
  CustomerInfoPage* landline = openFor("139 0013 9001");
  EXPECT_EQ(landline->rowLabels(), (QStringList{u("会员信息"), u("短信发送方式"), u("短信签名"), u("短信模板"), u("短信内容")}));
  EXPECT_EQ(landline->smsForm()->row("sms_signature")->content(), u("Tall5"));
  landline->saveOrUpdate();
  EXPECT_EQ(toast(), u("请输入短信内容"));
  landline->smsForm()->setContent(u("短"));
  landline->saveOrUpdate();
  // The text 短 is far below the length limit, yet the message is about the number: the number is
  // checked before the length, and an empty text before both.
  EXPECT_EQ(toast(), u("手机号码格式不正确"));
  // Closes the first page, so the second send starts from a page of its own.
  w->nav->maybePop();
  drainEvents();

  CustomerInfoPage* page = openFor("13900139001");
  const QString text = textOf(100);  // 【Tall5】 + 100 + suffix = 114: two messages
  page->smsForm()->setContent(text);
  page->saveOrUpdate();
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  // One number at two messages: 5 + 2 + 100 + 7 = 114 is over 70 and fits in 2 parts of 67.
  EXPECT_TRUE(q->contentText()->text().endsWith(u("本次共提交1个合法手机号码，本次发送将消耗2条短信，您确定要发送吗?")));
  q->frame()->confirmButton()->click();
  EXPECT_EQ(toast(), u("本次短信提交成功，短信内容会在运营商审核通过后发送！"));
  const auto sent = server.requestsTo("api/customer/sendbroadcast.do");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.last().field("mobile"), u("13900139001"));
  EXPECT_EQ(sent.last().field("number"), u("2"));
  EXPECT_EQ(sent.last().field("content"), text);
  // The send closes the page on its own, so it is enough that another page is on top; page is
  // compared as an address and not followed.
  ASSERT_TRUE(waitFor([page, this] { return w->nav->top() != page; }));
  // Accepts both an unset result and an invalid one, as either means that the opener gets nothing
  // to act on, unlike the REFRESH of the mass SMS page.
  EXPECT_FALSE(result && result->isValid());  // closed without a result
}
