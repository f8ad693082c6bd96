// The card operations on one member, against a scripted server: what each action shows,
// checks, confirms and posts, and how the page ends.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include "core/eventbus/event_bus.h"
#include "core/global/global_info.h"
#include "core/net/dio_utils.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_hooks.h"
#include "support/recording_voice.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/framework/money_request.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;
using namespace tallora::customer_info;

namespace {


// Tests the card operations on one member in two layers. The rule tests call plain functions with
// fixed dates and amounts, while the page tests open the page by its action number and read
// requests, toasts, questions and member events. A typical save checks its fields first, then
// asks, posts, shows a toast and sends an event, so a refused input must leave the server
// untouched. Transfers and repayments read the member's log before they post, so their tests find
// requests by path and not by count. Store options and the pending money request outlive a page
// and are set before it opens.
CustomerEntity memberFrom(const char* json) { return CustomerEntity::fromJson(test::json(json)); }

class CustomerInfoTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The account server's client too: an earlier test of this binary may have left it on its own server.
    DioUtils::zelraDio().refreshZELRA();
    // The member's log, read before a transfer or repayment goes: nothing yet.
    server.on("api/query/querylist.do", Reply::json(R"({"code":9004,"result":"暂无数据"})"));
    signIn(RoleEnum::BOSS);
    w = std::make_unique<TestWindow>(QSize(1400, 900));
    Router::shared().clear();
    // The page reports a finished operation through this event as well as by closing, so that
    // other pages can follow. The list keeps the order, which matters for the two events of a
    // transfer.
    EventBus::instance().subscribe<CustomerInfoEvent>(&owner, [this](const CustomerInfoEvent& e) { events.append(e); });
  }
  void TearDown() override {
    PageTest::TearDown();
    Router::shared().clear();
  }

  // The type selects a variant within an action, and onlyBackMoney turns a delete into a refund.
  // The last route value, left empty here, is a password digest taken beforehand. The result is
  // null when the page has already closed itself, so a test that expects a refusal must not use it
  // unchecked.
  CustomerInfoPage* open(int action, CustomerEntity member, int type = 0, bool onlyBackMoney = false) {
    CustomerInfoRoute r{action, type, onlyBackMoney, std::move(member), std::nullopt};
    auto* page = new CustomerInfoPage(std::move(r));
    w->nav->pushPage(page, [this](const QVariant& v) { result = v; });
    // A refused page leaves by itself, possibly within this wait.
    QPointer<CustomerInfoPage> alive(page);
    // A page that is already gone ends the wait as a success; otherwise a refusal would look like
    // a timeout.
    EXPECT_TRUE(waitFor([alive] { return !alive || alive->mounted(); }));
    return alive;
  }
  RecordingUiHooks hooks;
  QObject owner;
  QList<CustomerInfoEvent> events;
  std::optional<QVariant> result;
};

// Has no stored password, debt or end date, so operations that depend on one of these take their
// simplest path. Tests that need one add it to a copy or write their own member.
const char* kMember = R"({"id":3,"name":"吴婷","serial":"8003","money":0,"bonus":0,"points":40,"vs":"VALID"})";

}  // namespace

TEST(CustomerInfoRules, TitlesAndTheSaveButtonFollowTheAction) {
  EXPECT_EQ(title(0, false), u("会员财务信息"));
  // Action 12 covers both deleting and refunding; the flag alone changes the title.
  EXPECT_EQ(title(12, true), u("会员退费"));
  EXPECT_EQ(title(12, false), u("会员删除"));
  EXPECT_EQ(title(99, false), u("会员信息"));
  // Actions 0 and 1 have nothing to save, and an unknown number such as 99 gets no button either.
  EXPECT_FALSE(showSaveButton(0));
  EXPECT_FALSE(showSaveButton(1));
  EXPECT_TRUE(showSaveButton(2));
  EXPECT_TRUE(showSaveButton(14));
  EXPECT_FALSE(showSaveButton(99));
  EXPECT_EQ(rightOf(11, {}, false), AllAuth::dcv);
  EXPECT_EQ(rightOf(5, {}, false), AllAuth::vcc);
}

TEST(CustomerInfoRules, ValidityChoicesAndTheCardTypeFollowUp) {
  // A fixed moment is passed in, so the results do not depend on the clock.
  const qint64 now = at(2026, 12, 16, 10, 0);
  const qint64 end = at(2030, 3, 1, 0, 0);
  // Policy 0 counts from today and sends the date; policy 1 extends the end by months.
  const VdateChoice fromToday = periodChoice(vdateBase(end, 0, now), 12, false, 0);
  // Twelve months from 16 December 2026, 10:00 give the same day and time in 2027; the later end
  // in 2030 is left out of account.
  EXPECT_EQ(fromToday.kind, CustomerTerm::TIMESTAMP);
  EXPECT_EQ(fromToday.term, at(2027, 12, 16, 10, 0));
  const VdateChoice extended = periodChoice(vdateBase(end, 1, now), 12, false, 1);
  EXPECT_EQ(extended.kind, CustomerTerm::MONTH);
  // What the term means depends on the kind: here it is the number of months, 12, while a
  // TIMESTAMP carries the date itself. The end is worked out beside it, from 2030 to 2031.
  EXPECT_EQ(extended.term, 12);
  EXPECT_EQ(extended.end, at(2031, 3, 1, 0, 0));
  // Policy 1 keeps a member without end date so.
  const VdateChoice kept = shownChoice(periodChoice(now, 6, false, 1), 0, 1);
  // The member's end date of 0 wins over the six months chosen, so nobody without an end date is
  // given one by an extension.
  EXPECT_EQ(kept.kind, CustomerTerm::FOREVER);
  EXPECT_EQ(kept.end, 0);

  CustomerGradeEntity forever;
  forever.termType = CustomerTerm::FOREVER;
  // A card type without a term leaves nothing to adjust, and the result is empty.
  EXPECT_FALSE(gradeTermFollowUp(0, forever, 0, now));
  CustomerGradeEntity year;
  year.termType = CustomerTerm::MONTH;
  year.term = 12;
  const auto today = gradeTermFollowUp(end, year, 0, now);
  // Checked before the fields are read, because the follow-up may be empty.
  ASSERT_TRUE(today);
  EXPECT_EQ(today->kind, CustomerTerm::TIMESTAMP);
  EXPECT_EQ(today->term, at(2027, 12, 16, 10, 0));
  // Unlike the choice of a period above, the follow-up gives a date as its term under method 1
  // too: 1 March 2030 plus twelve months.
  EXPECT_EQ(gradeTermFollowUp(end, year, 1, now)->term, at(2031, 3, 1, 0, 0));
  // Method 1 without an end date counts from today, not from 1970.
  EXPECT_EQ(gradeTermFollowUp(0, year, 1, now)->term, at(2027, 12, 16, 10, 0));
}

TEST(CustomerInfoRules, PointsAndAmountTexts) {
  EXPECT_EQ(pointsOf(u("25")), 25);
  // The texts cover an empty field, a fraction, letters, a number too long for 64 bits, and
  // 3000000000, which a 64-bit number holds but a signed 32-bit one, ending at 2147483647, does
  // not.
  for (const char* bad : {"", "2.5", "abc", "99999999999999999999", "3000000000"}) EXPECT_FALSE(pointsOf(u(bad))) << bad;
  EXPECT_EQ(shortAmount(0), u("0"));
  EXPECT_EQ(shortAmount(12.50), u("12.5"));
  // An empty field counts as zero, and the sum keeps two decimals where the short amount drops its
  // trailing zeros.
  EXPECT_EQ(transferSum(u("0.1"), u("")), u("0.10"));
  // 100 plus 20.005 is 120.005, and the half cent is rounded up.
  EXPECT_EQ(transferSum(u("100"), u("20.005")), u("120.01"));
}

TEST(CustomerInfoRules, VouchersComeAsTheirPiecesOfPaper) {
  // Principal 80 and bonus 20.5 make the 100.5 that is refunded. No opening date is given, so its
  // label is printed with nothing behind it.
  CustomerEntity m = memberFrom(R"({"name":"吴婷","serial":"8003","money":80,"bonus":20.5,"grade":{"id":2,"name":"普通卡"}})");
  const qint64 t = at(2026, 5, 1, 9, 30);
  QStringList texts;
  int cuts = 0;
  for (const PrintDataEntity& l : refundVoucher(m, Money::fromYuan(100.5), u("现金"), QString(), t, t)) {
    // Cuts carry no text of their own, so they are counted apart and the list below holds printed
    // lines only.
    if (l.cut) ++cuts;
    else texts << l.text;
  }
  EXPECT_EQ(cuts, 2);
  EXPECT_EQ(texts, (QStringList{u("退费凭证"), u("姓名：吴婷"), u("卡类型：普通卡"), u("卡号：8003"), u("办卡时间："),
                                u("当前余额：100.5元，其中本金：80元，赠金：20.5元"), u("退款金额：100.5元"), u("退款方式：现金"),
                                u("已完成退款"), u("请签名："), u("退款时间：2026-05-01 09:30:00"),
                                u("打印时间：2026-05-01 09:30:00")}));

  CustomerEntity answer;
  answer.transOutPrintData = QList<QString>{u("out")};
  // With only the outgoing half there is one piece and no cut.
  QList<PrintDataEntity> only = transferVoucher(answer);
  ASSERT_EQ(only.size(), 1);
  answer.transInPrintData = QList<QString>{u("in")};
  QList<PrintDataEntity> both = transferVoucher(answer);
  // The outgoing text, a footer, a cut and the incoming text make four, so each side gets its own
  // slip.
  ASSERT_EQ(both.size(), 4);
  EXPECT_TRUE(both[1].footer);
  EXPECT_TRUE(both[2].cut);
  EXPECT_EQ(both[3].text, u("in"));
  // Without print data there is no voucher at all, not an empty slip.
  EXPECT_TRUE(transferVoucher(CustomerEntity()).isEmpty());
}

// An action number outside the known ones must still open a harmless page instead of failing. The
// finance page opened after it shows what a known action without a save button looks like.
TEST_F(CustomerInfoTest, AnUnknownActionShowsNoRowsAndNoButton) {
  auto* page = open(99, memberFrom(kMember));
  EXPECT_EQ(page->getTitle(), u("会员信息"));
  EXPECT_TRUE(page->rowLabels().isEmpty());
  EXPECT_FALSE(page->saveButton());
  auto* finance = open(0, memberFrom(R"({"id":3,"money":12.5,"points":7})"));
  EXPECT_EQ(finance->getTitle(), u("会员财务信息"));
  EXPECT_EQ(finance->rowLabels().first(), u("本金余额"));
  EXPECT_EQ(finance->rowLabels().last(), u("剩余积分"));
}

TEST_F(CustomerInfoTest, AnActionWithoutItsRightIsRefused) {
  signIn(RoleEnum::CASHIER, 1, {QStringLiteral("c_ccp")});
  // A refused page deletes itself, so it is held by a QPointer, which turns null; a plain pointer
  // would dangle.
  QPointer<CustomerInfoPage> page = open(kVdate, memberFrom(kMember));
  EXPECT_EQ(toast(), u("您无权限进行该操作"));
  // It leaves at once, with no result and nothing asked of the server.
  EXPECT_TRUE(waitFor([&] { return page.isNull(); }));
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(server.count(), 0);
}

TEST_F(CustomerInfoTest, ANewPasswordTravelsAsItsDigestOnly) {
  server.on("api/customer/password.do", Reply::json(okAnswer(Json{{"id", 3}})));
  QPointer<CustomerInfoPage> page = open(kPassword, memberFrom(kMember));
  // The member has no stored password, so the form does not ask for an old one.
  EXPECT_EQ(page->rowLabels(), (QStringList{u("新密码"), u("确认新密码")}));
  EXPECT_TRUE(page->field(u("newpasswd"))->isSecret());
  page->field(u("newpasswd"))->setText(u("654321"));
  page->field(u("confirmpasswd"))->setText(u("654321"));
  page->saveOrUpdate();
  ASSERT_TRUE(server.waitForRequests(1));
  // The digest of the typed 654321; the typed text itself is not what is sent.
  EXPECT_EQ(server.last().field("password"), u("c3a5d5e3db1f84500ea96e43e1d80fe1"));
  EXPECT_EQ(server.last().field("id"), u("3"));
  EXPECT_FALSE(server.last().hasField("oldpassword"));
  EXPECT_EQ(toast(), u("密码修改成功"));
  ASSERT_TRUE(waitFor([page] { return !page || !page->isVisible(); }));  // it closes after saving

  // With a stored password a wrong old one is refused here.
  CustomerEntity m = memberFrom(kMember);
  // A stored digest adds the row for the old password. The page compares the digest of what was
  // typed with it, so 000000 fails without asking the server.
  m.passwd = StringEx::md5String(u("123456"));
  // Drops the request of the first half, so that the zero below counts the second page only.
  server.clearRequests();
  auto* second = open(kPassword, m);
  EXPECT_EQ(second->rowLabels().first(), u("原密码"));
  second->field(u("oldpasswd"))->setText(u("000000"));
  second->field(u("newpasswd"))->setText(u("1"));
  second->field(u("confirmpasswd"))->setText(u("1"));
  second->saveOrUpdate();
  EXPECT_EQ(toast(), u("原密码输入错误"));
  EXPECT_EQ(server.count(), 0);
}

TEST_F(CustomerInfoTest, LossPostsTheTimeAndNoEmptyRemark) {
  server.on("api/customer/losscard.do", Reply::json(okAnswer()));
  auto* page = open(kLoss, memberFrom(kMember));
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("确定要挂失会员卡吗？"));
  ASSERT_TRUE(server.waitForRequests(1));
  // The value comes from the clock, so only its presence is checked.
  EXPECT_TRUE(server.last().hasField("cdate"));
  EXPECT_EQ(server.last().field("id"), u("3"));
  EXPECT_FALSE(server.last().hasField("remark"));
  EXPECT_EQ(toast(), u("会员卡挂失成功"));
  // The event may come after the toast, so it is waited for on its own.
  ASSERT_TRUE(waitFor([this] { return !events.isEmpty(); }));
  EXPECT_EQ(events.last().type, OperationType::LOSS);
  EXPECT_EQ(events.last().id, 3);
}

// Goes from the proposed number to the stored one: the form suggests the next card number, and
// after a successful change the store option is written back for the member after this one.
TEST_F(CustomerInfoTest, ANewCardNumberContinuesTheLastOne) {
  setStoreOption(ZELKIOption::VIP_CID_AUTO_GENERATOR, u("true"));
  // The last number given out was 8005, so the form proposes 8006.
  setStoreOption(ZELKIOption::VIP_CID_LASTEST_CREATE, u("8005"));
  server.on("api/customer/opencard.do", Reply::json(okAnswer()));
  server.on("api/store/setoption.do", Reply::json(okAnswer()));
  CustomerEntity m = memberFrom(kMember);
  // A member without a number is given a first card, which is why the field is titled as the card
  // number and not as the new card number.
  m.serial.clear();
  auto* page = open(kChangeCard, m);
  EXPECT_EQ(page->field(u("serial"))->title(), u("会员卡号"));
  EXPECT_FALSE(page->rowLabels().contains(u("新会员卡号")));
  EXPECT_EQ(page->field(u("serial"))->getText(), u("8006"));
  // Clearing the proposal is refused before the question, so the first request seen below belongs
  // to the second save.
  page->field(u("serial"))->setText(QString());
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("请输入会员卡号"));
  page->field(u("serial"))->setText(u("8006"));
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("确定要更换会员卡卡号吗？"));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("serial"), u("8006"));
  EXPECT_EQ(server.last().field("fee"), u("0"));
  EXPECT_EQ(server.last().field("id"), u("3"));
  EXPECT_EQ(toast(), u("会员卡换卡成功"));
  // The option is posted after the card change, as a request of its own, so it is looked up by
  // path.
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo("api/store/setoption.do").isEmpty(); }));
  EXPECT_TRUE(server.requestsTo("api/store/setoption.do").last().field("option").contains(u("last_new_cardno")));
}

TEST_F(CustomerInfoTest, ATransferOfZeroPrincipalWithoutNoticeGoesToTheVoucher) {
  // With this option at 2 the transfer carries no sendWx and no transfersms request follows.
  setStoreOption(ZELKIOption::SMS_NOTIFY_TRANSFER, u("2"));
  server.on("api/customer/transfer.do", Reply::json(okAnswer(test::json(R"({"id":3,"transOutPrintData":["转出"]})"))));
  CustomerEntity m = memberFrom(kMember);
  auto* page = open(kTransfer, m);
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("请先选择转入账户"));
  // The row keeps both the text it shows and the id it stands for; the id is what the incoming
  // event carries later.
  page->setRow(u("in"), u("陈晓梅"), qint64(1));
  // A principal of zero is accepted although the bonus is empty as well; only the missing target
  // account stopped the first save.
  page->field(u("out_money"))->setText(u("0"));
  page->field(u("out_bonus"))->setText(QString());
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("确定要进行会员转账吗？"));
  ASSERT_TRUE(
      waitFor([this] { return !server.requestsTo("api/customer/transfer.do").isEmpty(); }));  // after the member's log
  EXPECT_EQ(server.requestsTo("api/customer/transfer.do").last().field("money"), u("0"));
  // Presence is checked apart from the value, so that an empty bonus is told from one that was
  // left out.
  EXPECT_TRUE(server.requestsTo("api/customer/transfer.do").last().hasField("bonus"));
  EXPECT_EQ(server.requestsTo("api/customer/transfer.do").last().field("bonus"), QString());
  EXPECT_FALSE(server.requestsTo("api/customer/transfer.do").last().hasField("sendWx"));
  EXPECT_FALSE(server.requestsTo("api/customer/transfer.do").last().hasField("password"));
  EXPECT_EQ(toast(), u("会员转账成功"));
  ConfirmDialog* print = question();
  ASSERT_TRUE(print);
  EXPECT_EQ(print->contentText()->text(), u("是否打印转账凭证？"));
  EXPECT_EQ(server.requestsTo("api/customer/transfersms.do").size(), 0);
  ASSERT_TRUE(waitFor([this] { return events.size() >= 2; }));
  // The paying member comes first and the receiving one, id 1, second; listeners see the two sides
  // as separate events.
  EXPECT_EQ(events[0].type, OperationType::TRANSFER_OUT);
  EXPECT_EQ(events[1].type, OperationType::TRANSFER_IN);
  EXPECT_EQ(events[1].id, 1);
}

// The store server books the transfer and never answers; the next save looks in the member's
// log first, finds the transfer and ends as after a success, without sending it again.
TEST_F(CustomerInfoTest, ATransferWhoseAnswerWasLostIsFoundInTheMembersLogAndNotSentAgain) {
  // The unsettled transfer is remembered outside the page, so it is cleared before and after;
  // otherwise this test and its neighbours could take each other's transfers for their own.
  MoneyRequest::forgetPending();
  setStoreOption(ZELKIOption::SMS_NOTIFY_TRANSFER, u("2"));
  // Shortens the wait for an answer, so that the silent server leads to the unknown result within
  // the eight seconds allowed below.
  answersGiveUpAfterASecond();
  // The log as it stood before the transfer. Its newest entry, 40, is the mark against which the
  // next look is compared.
  server.onNext("api/query/querylist.do",
                Reply::json(R"({"code":200,"result":"","items":[{"id":40,"action":"TRANSFERIN","customerId":3}]})"));
  server.on("api/customer/transfer.do", Reply::never());
  auto* page = open(kTransfer, memberFrom(kMember));
  page->setRow(u("in"), u("陈晓梅"), qint64(1));
  page->field(u("out_money"))->setText(u("10"));
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("确定要进行会员转账吗？"));
  ASSERT_TRUE(waitFor([this] { return hooks.toasts.contains(u("转账结果未知，请核对后再试")); }, 8000));
  drainEvents();
  // While the result is unknown no event may go out, because other pages would take the money as
  // moved.
  EXPECT_TRUE(events.isEmpty());

  // Entry 41 is newer than 40 and is an outgoing transfer of member 3, so it can only be the one
  // whose answer was lost. It also brings the print data for the voucher.
  server.onNext("api/query/querylist.do", Reply::json(R"({"code":200,"result":"","items":[
      {"id":41,"action":"TRANSFEROUT","customerId":3,"transferPrintData":["会员转账凭证（转出）"]},
      {"id":40,"action":"TRANSFERIN","customerId":3}]})"));
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("上次转账已成功，不再重复转账"));
  // No question again: the voucher's question follows at once.
  ConfirmDialog* print = question();
  ASSERT_TRUE(print);
  EXPECT_EQ(print->contentText()->text(), u("是否打印转账凭证？"));
  // Still the one transfer of the first save; a second would move the 10 twice.
  EXPECT_EQ(server.requestsTo("api/customer/transfer.do").size(), 1);
  ASSERT_TRUE(waitFor([this] { return events.size() >= 2; }));
  EXPECT_EQ(events[0].type, OperationType::TRANSFER_OUT);
  EXPECT_EQ(events[1].id, 1);
  // Lets requests that are still open come to an end before the pending transfer is forgotten and
  // the fixture goes.
  settleStoreRequests();
  MoneyRequest::forgetPending();
}

TEST_F(CustomerInfoTest, ATransferWhosePasswordTheLinkedPcTookAsksNoneAndSendsThatDigest) {
  server.on("api/customer/transfer.do", Reply::json(okAnswer(test::json(R"({"id":3})"))));
  CustomerEntity m = memberFrom(R"({"id":3,"name":"吴婷","serial":"8003","money":50,"passwd":"e10adc3949ba59abbe56e057f20f883e"})");
  // The receiving member is part of the route, so no account has to be chosen before saving.
  m.transCustomer = memberFrom(R"({"id":4,"name":"陈晓梅","serial":"8004"})");
  const QString typed = StringEx::md5String(u("123456"));
  // Built by hand because open() always leaves the password of the route empty.
  auto* page = new CustomerInfoPage(CustomerInfoRoute{kTransfer, 0, false, m, typed});
  w->nav->pushPage(page);
  ASSERT_TRUE(waitFor([page] { return page->mounted(); }));
  EXPECT_EQ(page->field(u("passwd")), nullptr);
  EXPECT_FALSE(page->rowLabels().contains(u("会员密码")));
  page->field(u("out_money"))->setText(u("10"));
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("确定要进行会员转账吗？"));
  ASSERT_TRUE(
      waitFor([this] { return !server.requestsTo("api/customer/transfer.do").isEmpty(); }));  // after the member's log
  // The digest goes out exactly as it was handed in; digesting it once more would no longer match
  // the stored password.
  EXPECT_EQ(server.requestsTo("api/customer/transfer.do").last().field("password"), typed);
  EXPECT_EQ(server.requestsTo("api/customer/transfer.do").last().field("inid"), u("4"));
  EXPECT_EQ(server.requestsTo("api/customer/transfer.do").last().field("outid"), u("3"));
}

TEST_F(CustomerInfoTest, ACardTypeChangeToAForeverTypeSendsOnlyTheChange) {
  CustomerGradeEntity forever;
  forever.id = 5;
  forever.name = u("永久卡");
  forever.cardType = CardType::NORMAL;
  // A type without a term needs no new end date, which is why one question and one request are
  // enough.
  forever.termType = CustomerTerm::FOREVER;
  GlobalInfo::grades = {forever};
  server.on("api/customer/updategrade.do", Reply::json(okAnswer()));
  CustomerEntity m = memberFrom(R"({"id":3,"name":"吴婷","vdate":0,"grade":{"id":2,"name":"普通卡","cardType":"NORMAL"}})");
  auto* page = open(kGrade, m, 2);
  // The row carries the whole card type and not just its id, since the save also needs its term.
  page->setRow(u("gradeType"), u("永久卡"), forever);
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("确定要修改会员卡类型吗？"));
  EXPECT_EQ(toast(), u("会员卡类型修改成功"));
  ASSERT_TRUE(waitFor([this] { return !events.isEmpty(); }));
  EXPECT_EQ(events.last().type, OperationType::CHANGE_GRADE);
  // Counts requests of whatever path, so an extra update of the validity would be noticed.
  EXPECT_EQ(server.count(), 1);
  EXPECT_EQ(server.last().field("gradeid"), u("5"));
}

TEST_F(CustomerInfoTest, SettlingADebtWithLessAsksAndSendsTheWholeDebt) {
  server.on("api/customer/repay.do", Reply::json(okAnswer()));
  // The debt of 100 selects the kind of repayment and fills the amount owed.
  auto* page = open(kRepay, memberFrom(R"({"id":3,"owConsume":100})"));
  EXPECT_EQ(page->row(u("type"))->description, u("还消费欠款"));
  EXPECT_EQ(page->field(u("owMoney"))->getText(), u("100.0"));
  page->field(u("money"))->setText(u("60"));
  // Ticking the box settles the debt in full, which turns the smaller amount from a part payment
  // into a question.
  page->clearBox()->setValue(true);
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("还款额小于欠款金额，您确定要直接结清欠款吗？"));
  ASSERT_TRUE(
      waitFor([this] { return !server.requestsTo("api/customer/repay.do").isEmpty(); }));  // after the member's log
  // realpay is the 60 handed over, money the 100 written off, and ow the 0 that remains. The
  // amounts are compared as numbers, so their formatting does not matter.
  EXPECT_EQ(server.requestsTo("api/customer/repay.do").last().field("realpay").toDouble(), 60);
  EXPECT_EQ(server.requestsTo("api/customer/repay.do").last().field("money").toDouble(), 100);
  EXPECT_EQ(server.requestsTo("api/customer/repay.do").last().field("ow"), u("0"));
  EXPECT_EQ(toast(), u("消费欠款还款成功"));

  // Without "结清" paying more than the debt is refused.
  auto* again = open(kRepay, memberFrom(R"({"id":3,"owConsume":100})"));
  again->field(u("money"))->setText(u("120"));
  again->saveOrUpdate();
  EXPECT_EQ(toast(), u("还款金额不能大于欠款金额"));
  // The refused 120 adds no second repayment to the first.
  EXPECT_EQ(server.requestsTo("api/customer/repay.do").size(), 1);
}

TEST_F(CustomerInfoTest, ExtendingByDaysCountsFromTheEndDate) {
  // Method 1 counts from the member's end date; thirty days after 10 June 2029 is 10 July.
  setStoreOption(ZELKIOption::VIP_EXTENSION_OF_VALIDITY_METHOD, u("1"));
  const qint64 end = at(2029, 6, 10, 12, 0);
  server.on("api/customer/update.do", Reply::json(okAnswer(Json{{"id", 3}, {"vdate", at(2029, 7, 10, 12, 0)}})));
  CustomerEntity m = memberFrom(kMember);
  m.vdate = end;
  auto* page = open(kVdate, m, 2);
  page->saveOrUpdate();  // nothing chosen: nothing happens
  page->_showGradeVdateSelectDialog();
  ASSERT_TRUE(waitFor([this] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  // Choosing the entry for a custom number of days opens an input dialog, so the test has to wait
  // for each dialog in turn.
  topContent<ListSelectDialog>(*w)->activate(6);  // "延期自定义天数"
  ASSERT_TRUE(waitFor([this] { return topContent<InputDialog>(*w) != nullptr; }));
  InputDialog* in = topContent<InputDialog>(*w);
  in->controller()->setText(u("30"));
  in->confirm();
  // Only the end of the text is compared, and it is waited for because the row changes after the
  // dialog has closed.
  ASSERT_TRUE(waitFor([page] { return page->row(u("vdate"))->description.value_or(QString()).endsWith(u("2029年07月10日到期")); }));
  // The choice is only shown so far; nothing is posted before the save.
  EXPECT_EQ(server.count(), 0);
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("确定要会员延期吗？"));
  ASSERT_TRUE(server.waitForRequests(1));
  // The days themselves are sent, not the date worked out for the row, so the final date is the
  // server's.
  EXPECT_EQ(server.last().field("field"), u("DAY"));
  EXPECT_EQ(server.last().field("term"), u("30"));
  EXPECT_EQ(toast(), u("会员延期成功"));
  ASSERT_TRUE(waitFor([this] { return !events.isEmpty(); }));
  EXPECT_EQ(events.last().type, OperationType::VDATE);
}

TEST_F(CustomerInfoTest, PointsCountFromTheReloadedMember) {
  // The server knows 50 points while the page was opened with 40. Taking off 49 is possible only
  // from the reloaded number, since 40 would fall below zero.
  server.on("api/customer/query.do", Reply::json(okAnswer(Json{{"id", 3}, {"points", 50}})));
  server.on("api/customer/update.do", Reply::json(okAnswer()));
  auto* page = open(kClearPoints, memberFrom(kMember));
  // Twenty digits do not fit a number, so the text is refused before the member is reloaded.
  page->field(u("points"))->setText(u("99999999999999999999"));
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("请输入正确的积分数量"));
  page->field(u("points"))->setText(u("49"));
  page->saveOrUpdate();
  EXPECT_EQ(confirm(), u("确定要扣除当前会员49积分吗？"));
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo("api/customer/update.do").isEmpty(); }));
  // The request carries what is left, 50 - 49 = 1, and not the points taken off.
  EXPECT_EQ(server.requestsTo("api/customer/update.do").last().field("points"), u("1"));
  EXPECT_EQ(toast(), u("会员积分扣除成功"));
}

// An open recharge debt of 5 stops the refund before the question and before the server is asked.
TEST_F(CustomerInfoTest, ADeleteIsRefusedWhileADebtIsOpen) {
  auto* page = open(kDelete, memberFrom(R"({"id":3,"owCharge":5})"), 0, true);
  EXPECT_EQ(page->getTitle(), u("会员退费"));
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("充值欠款未结清，无法退费"));
  EXPECT_EQ(server.count(), 0);
}

TEST_F(CustomerInfoTest, TheQrPictureIsFetchedOnceAndKeptInTheCache) {
  // Sends the cache folder to a temporary place, and the launcher below records what would be
  // opened instead of opening it.
  ScopedTempFolders folders;
  RecordingUrlLauncher launcher;
  // A real picture, however small, is needed because the page decodes what it downloads before
  // showing it.
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  server.on("qr/3.png", Reply::bytes(png, "image/png"));
  server.on("api/wx/createwxbindcustomerqrcode.do",
            Reply::json(okAnswer(toStd(server.baseUrl("/qr/3.png")))));
  auto* page = open(kQrCode, memberFrom(kMember));
  EXPECT_FALSE(page->saveButton());
  // The address arrives first and the picture later, so each has its own wait.
  ASSERT_TRUE(waitFor([page] { return !page->provider()->url.isEmpty(); }));
  EXPECT_EQ(server.requestsTo("api/wx/createwxbindcustomerqrcode.do").last().field("customerId"), u("3"));
  ASSERT_TRUE(waitFor([page] { return page->qrImage() && !page->qrImage()->pixmap().isNull(); }));
  // Saving twice shows that the second press uses the cached file: the display and both saves
  // together cost one download.
  for (int press = 0; press < 2; ++press) {
    // Started without waiting for its end, because the save stands still until its question is
    // answered.
    runDetached(page->saveQrCode(), "save");
    ConfirmDialog* ask = question();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->contentText()->text(), u("保存成功，是否打开文件？"));
    ask->frame()->confirmButton()->click();
    ASSERT_TRUE(waitFor([&] { return launcher.opened.size() == press + 1; }));
  }
  EXPECT_EQ(server.requestsTo("qr/3.png").size(), 1);
  EXPECT_TRUE(launcher.opened.last().endsWith(u("/customer_3_qr_code.jpg")));
  EXPECT_TRUE(launcher.opened.last().contains(folders.cache()));

  // An address that is no web address is not fetched.
  auto* other = open(kQrCode, memberFrom(R"({"id":4})"));
  // Puts the address in directly, in place of one given by the server, to reach the check on its
  // scheme.
  other->setCustomerWechatQrCode(u("data:image/png;base64,AA=="));
  runDetached(other->saveQrCode(), "save");
  EXPECT_EQ(toast(), u("获取微信二维码失败！"));
  // The path is worked out from the member even when nothing was fetched, so having a path does
  // not mean that the file exists.
  EXPECT_TRUE(other->qrFilePath().startsWith(folders.cache()));
  EXPECT_FALSE(QFile::exists(other->qrFilePath()));
}
