// The greeting SMS ("/sendSmsToCustomer"): its refusals, the signature it needs, the count of
// distinct numbers and the send, on the page-test kit.

#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/pages/sms/send_sms_to_customer_page.h"
#include "ui/pages/sms/sms_send.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"

using namespace tallora;
using namespace tallora::test;

namespace {

CustomerEntity greeted(const char* name, const char* tel) {
  CustomerEntity m;
  m.name = QString::fromUtf8(name);
  m.tel = QString::fromUtf8(tel);
  return m;
}

// Each test sets the session's signature, opens the page with a list of members, types a text and
// saves, then reads either the toast of a refusal or the question before the send. The server
// accepts any broadcast, so a count of zero requests means that the page itself held the send
// back.
class SendSmsToCustomerTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    server.on("api/customer/sendbroadcast.do", Reply::json(okAnswer()));
  }
  // Writes the approval straight into the session. The tests call it before opening the page, so
  // the page finds it from the start.
  static void approve(const char* signature) {
    SignatureInfoEntity info;
    info.id = 5;
    info.status = SignatureInfoEntity::kApproved;
    info.signature = QString::fromUtf8(signature);
    GlobalInfo::signatureInfo = info;
  }
  SendSmsToCustomerPage* openWith(const QList<CustomerEntity>& members) {
    // The variant must hold exactly a QList of CustomerEntity, the type the page takes out of its
    // arguments.
    return open<SendSmsToCustomerPage>("/sendSmsToCustomer", QVariant::fromValue(members));
  }
  void send(SendSmsToCustomerPage* page) { page->keyCtrlS2SaveData(); }
  // Counts from the start of the test, so in a test with several cases a zero covers the earlier
  // ones as well.
  int sends() { return static_cast<int>(server.requestsTo("api/customer/sendbroadcast.do").size()); }
};

}  // namespace

TEST_F(SendSmsToCustomerTest, EveryMemberStartsTickedAndTheTextMustBeLongerThan15) {
  approve("AB");
  auto* page = openWith({greeted("李丽", "13900139001"), greeted("王芳", "13900139002")});
  ASSERT_EQ(page->memberBoxes().size(), 2);
  for (const auto& box : page->memberBoxes()) EXPECT_TRUE(box->value());
  // Both sides of the limit: 15 characters are refused with a toast, 16 get as far as the
  // question. Declining it keeps the number of sends at zero.
  page->setContent(QString(15, QChar(u'好')));
  send(page);
  EXPECT_EQ(toast(), "根据相关规定，云服务短信内容必须大于15个字符！");
  page->setContent(QString(16, QChar(u'好')));
  send(page);
  EXPECT_FALSE(confirm(false).isEmpty());
  EXPECT_EQ(sends(), 0);
}

TEST_F(SendSmsToCustomerTest, SendsEachDistinctNumberOnceAndCountsByIt) {
  approve("AB");
  // Five members come down to two numbers: 李丽二 repeats the first number, 无号 has none, and the last
  // one is unticked below.
  auto* page = openWith({greeted("李丽", "13900139001"), greeted("无号", ""), greeted("李丽二", "13900139001"),
                         greeted("王芳", "13900139002"), greeted("未选", "13900139003")});
  page->setSelected(4, false);
  // "【AB】" + 60 characters + " 拒收请回复R" is 71: two messages each.
  page->setContent(QString(60, QChar(u'好')));
  // The page closes after the send and may be deleted by then. The guarded pointer turns null in
  // that case, so the wait at the end never reads a dead object.
  QPointer<QWidget> held(page);
  send(page);
  // Two distinct numbers at two messages each make four.
  EXPECT_EQ(confirm(true), sms::confirmText(2, 4));
  EXPECT_EQ(toast(), "本次短信发送成功，短信内容会在运营商审核通过后发送！");
  ASSERT_EQ(sends(), 1);
  const RecordedRequest sent = server.requestsTo("api/customer/sendbroadcast.do").last();
  EXPECT_EQ(sent.field("number"), "2");
  EXPECT_EQ(sent.field("mobile"), "13900139001,13900139002");
  // Signature and suffix count towards the length but are not posted: the content goes out as
  // typed.
  EXPECT_EQ(sent.field("content"), QString(60, QChar(u'好')));
  EXPECT_TRUE(waitFor([&] { return held.isNull() || !held->isVisible(); }));
}

TEST_F(SendSmsToCustomerTest, TickedMembersWithoutPhoneSendNothing) {
  approve("AB");
  auto* page = openWith({greeted("无号", ""), greeted("王芳", "13900139002")});
  // Leaves ticked just the member without a number. The text of 20 characters passes the length
  // check, so the refusal can come from the numbers alone.
  page->setSelected(1, false);
  page->setContent(QString(20, QChar(u'好')));
  send(page);
  EXPECT_EQ(toast(), "没有选择发送短信的会员或者要发送的会员手机号码为空！");
  EXPECT_EQ(sends(), 0);
}

TEST_F(SendSmsToCustomerTest, WithoutAnApprovedSignatureOnlyTheBossIsSentToApply) {
  // Records each opening of the signature page, so the test can tell whether accepting the
  // question led there.
  PageRecorder signature({"SignatureEditPage"});
  struct Case {
    RoleEnum role;
    std::optional<qint64> status;  // none: never applied
    bool opensSignature;
  };
  // The boss comes last on purpose: the recorder keeps its entries across the cases, and the
  // cashiers' checks need it to be still empty.
  const Case cases[] = {{RoleEnum::CASHIER, SignatureInfoEntity::kWaiting, false},
                        {RoleEnum::CASHIER, std::nullopt, false},
                        {RoleEnum::BOSS, SignatureInfoEntity::kRejected, true}};
  for (const Case& c : cases) {
    signIn(c.role);
    // The session outlives the page, so the record of the case before is dropped first; the case
    // that never applied relies on this.
    GlobalInfo::signatureInfo.reset();
    if (c.status) {
      SignatureInfoEntity info;
      info.id = 5;
      info.status = *c.status;
      info.signature = QStringLiteral("AB");
      GlobalInfo::signatureInfo = info;
    }
    auto* page = openWith({greeted("王芳", "13900139002")});
    page->setContent(QString(20, QChar(u'好')));
    send(page);
    // The question is accepted for both roles. For the boss that opens the application, for a
    // cashier it just closes the question.
    const QString asked = confirm(true);
    EXPECT_TRUE(asked.endsWith(c.role == RoleEnum::BOSS ? QStringLiteral("先完成短信签名审核，点击确定去审核。")
                                                          : QStringLiteral("先登录老板账号去申请短信签名")))
        << asked.toStdString();
    drainEvents();
    EXPECT_EQ(signature.opened.size(), c.opensSignature ? 1 : 0) << static_cast<int>(c.role);
    EXPECT_EQ(sends(), 0);
    // Lets the recorded signature page return before the SMS page below it is closed.
    if (!signature.opened.isEmpty()) signature.answer({});
    NavigatorUtils::goBack(page);
    drainEvents();
  }
}
