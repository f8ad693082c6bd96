/*
 * Drives the once-card checkout page in a test window against scripted server answers, from
 * opening a bill to the value it hands back on closing. The fixture scripts the member and bill
 * answers first; open() then builds the page by its route, pushes it and waits until the member
 * has arrived. The tests save through keyCtrlS2SaveData(), work the dialog on top and read the
 * requests the server recorded. The route's action picks the path: 0 creates a bill and asks for
 * the password, 1 updates a stored bill without asking, 2 shows it and sends no update.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <optional>

#include "core/audio/audio_player_utils.h"
#include "core/global/global_info.h"
#include "core/utils/sp_util.h"
#include "support/counting_uuids.h"
#include "support/fake_time.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/checkout/consume_once_card_edit_page.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/consume_confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// onceCardInfos is a JSON text inside the JSON, hence the escaped quotes. num counts tenths of a
// time and newPrice is in fen. One time takes the 8 undated tenths at 88 yuan and 2 of the dated
// ones at 80: 70.40 + 16.00 = 86.40, the value the create test expects.
const char* kHolder = R"({"code":200,"result":"ok","object":{"id":4,"bossId":7,"name":"郑伟",
    "passwd":"e14fcd72fc01736928c70c08a0328de5","grade":{"id":5,"name":"足疗十次卡","cardType":"ONCE_CARD"},
    "onceCardInfos":"[{\"serviceId\":1,\"num\":8,\"vTime\":0,\"newPrice\":8800},{\"serviceId\":1,\"num\":10,\"vTime\":1900000000000,\"newPrice\":8000}]"}})";
const char* kOnceCardSaved = R"({"code":200,"result":"ok","object":{"id":77}})";


// A signed-in cashier, the route tables and a scripted store server holding 郑伟, whose
// 8 + 10 tenths of 足疗 cover one time.
class OnceCardPageTest : public PageTest {
 protected:
  // Set in the constructor because gtest runs it before SetUp(), so the role and store are already
  // in place when PageTest::SetUp() starts.
  OnceCardPageTest() {
    role = RoleEnum::CASHIER;
    cloudId = 7;
  }
  void SetUp() override {
    PageTest::SetUp();
    time.install();
    recorded.record({QStringLiteral("ConsumeAddServicePage")});
    server.on(QStringLiteral("api/customer/query.do"), Reply::json(kHolder));
    server.on(QStringLiteral("api/queue2/getcurrentqueue.do"), Reply::json(R"({"code":200,"result":"ok","object":[]})"));
    // Bill 77 is the id that kOnceCardSaved gives back, so a query for the bill just saved finds
    // matching data.
    server.on(QStringLiteral("api/consume/query.do"),
              Reply::json(R"({"code":200,"result":"ok","object":{"id":77,"customerId":4,"shouldPay":88,
                 "consumeDetail":[{"serviceId":1,"sname":"足疗","serviceCount":1,
                   "onceCardInfos":"[{\"serviceId\":1,\"num\":8,\"vTime\":0}]"}]}})"));
    // The audio player is shared by the whole process, so its setting is kept here and put back in
    // TearDown(); otherwise later tests would run with the voice off.
    voiceWas = AudioPlayerUtils::getInstance().voiceOpen;
    AudioPlayerUtils::getInstance().voiceOpen = false;
  }
  void TearDown() override {
    PageTest::TearDown();
    AudioPlayerUtils::getInstance().voiceOpen = voiceWas;
  }

  // extra is pasted in before the closing brace, so it must be empty or start with a comma, as in
  // ,"id":2.
  static ConsumeDetailEntity footLine(const char* extra = "") {
    return ConsumeDetailEntity::fromJson(Json::parse(
        std::string(R"({"serviceId":1,"sname":"足疗","serviceCount":1,"employeeId":3)") + extra + "}"));
  }
  // Opened with the member's bill; waits for the member to be loaded.
  ConsumeOnceCardEditPage* open(const QString& route, ConsumeEntity bill) {
    // The cast gives null when the route leads to another kind of page, so callers assert the
    // pointer before using it.
    auto* page = qobject_cast<ConsumeOnceCardEditPage*>(
        Router::shared().buildPage(route, nullptr, QVariant::fromValue(bill)));
    if (!page) return nullptr;
    w->nav->pushPage(page, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    drainEvents();
    // The clock is fake and moves only when told to, so it is advanced by hand before waiting for
    // the member.
    time.advance(500);
    EXPECT_TRUE(waitFor([page] { return page->state().customer.has_value(); }));
    return page;
  }
  QList<RecordedRequest> sent(const char* path) const { return server.requestsTo(QString::fromUtf8(path)); }

  ScopedFakeTime time{QDateTime(QDate(2024, 3, 13), QTime(12, 0))};
  CountingUuids serials;
  PageRecorder recorded;  // the line page
  // Stays empty until the page closes, which tells "still open" apart from "closed with an empty
  // value".
  std::optional<QVariant> result;
  bool voiceWas = true;
};

TEST_F(OnceCardPageTest, ANewBillAsksThePasswordIsSentOnceAndRetriesWithTheSameSerial) {
  ConsumeEntity bill;
  bill.customerId = 4;
  bill.consumeDetail = {footLine()};
  ConsumeOnceCardEditPage* page = open(QStringLiteral("/ConsumeOnceCardEdit?action=0"), bill);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->findChild<MyAppBar*>()->titleText()->text(), "次卡结账");
  // The counts are shared out as soon as the member is loaded, before any save: one time is 10
  // tenths.
  EXPECT_EQ(page->state().consumeDetail[0].onceCardCount, 10);
  EXPECT_TRUE(recorded.opened.isEmpty());  // the bill has its line: no line page opens by itself

  // The delay keeps the first request under way long enough for the second save below to arrive
  // while it runs.
  server.on(QStringLiteral("api/consume/create.do"), Reply::json(R"({"code":4000,"result":"网络繁忙"})").delayed(300));
  // Round one is refused by the server and round two succeeds; the password is asked in both.
  for (int attempt = 0; attempt < 2; ++attempt) {
    page->keyCtrlS2SaveData();
    ConsumeConfirmDialog* ask = nullptr;
    ASSERT_TRUE(waitFor([&] { return (ask = topContent<ConsumeConfirmDialog>(*w)) != nullptr; }));
    EXPECT_EQ(ask->tipsText()->text(), "本次消费次卡抵扣足疗1次，确定要结账吗？");
    ask->passwordController()->setText(QStringLiteral("123456"));
    ask->confirm();
    if (attempt == 0) {
      ASSERT_TRUE(waitFor([this] { return sent("api/consume/create.do").size() == 1; }));
      page->keyCtrlS2SaveData();  // while the first one runs: nothing is asked or sent
      ASSERT_TRUE(waitFor([page] { return !page->saving(); }));
      EXPECT_EQ(sent("api/consume/create.do").size(), 1);
      EXPECT_FALSE(result.has_value());
      ToastDialog* failed = nullptr;
      ASSERT_TRUE(waitFor([&] { return (failed = topContent<ToastDialog>(*w)) != nullptr; }));
      EXPECT_EQ(failed->messageText()->text(), "网络繁忙");
      // The refusal must be closed before the next round, since topContent() looks at the top
      // dialog, and the good answer must be scripted before the second save sends its request.
      failed->frame()->confirmButton()->click();
      ASSERT_TRUE(waitFor([&] { return topContent<ToastDialog>(*w) == nullptr; }));
      server.on(QStringLiteral("api/consume/create.do"), Reply::json(kOnceCardSaved));
    }
  }
  ToastDialog* tip = nullptr;
  ASSERT_TRUE(waitFor([&] { return (tip = topContent<ToastDialog>(*w)) != nullptr; }));
  EXPECT_TRUE(tip->messageText()->text().startsWith(QStringLiteral("结账成功，")));
  const auto creates = sent("api/consume/create.do");
  ASSERT_EQ(creates.size(), 2);
  // The typed 123456 goes out as the same digest the member record holds, not as plain text.
  EXPECT_EQ(creates[1].field(QStringLiteral("password")), "e14fcd72fc01736928c70c08a0328de5");
  EXPECT_EQ(creates[1].field(QStringLiteral("gradeid")), "5");
  const Json first = Json::parse(creates[0].field(QStringLiteral("consume")).toStdString());
  const Json second = Json::parse(creates[1].field(QStringLiteral("consume")).toStdString());
  // The serial is drawn once and kept through the failed save, so both requests carry the same one
  // and serials.made stays at 1.
  EXPECT_EQ(first["sn"], "sn-1");
  EXPECT_EQ(second["sn"], "sn-1");
  EXPECT_EQ(serials.made, 1);
  EXPECT_EQ(second["majorPaymentValue"], 86.4);  // 0.8 time at 88 and 0.2 at 80
  EXPECT_EQ(second["consumeDetail"][0]["onceCardCount"], 10);
  tip->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  // The type is checked first because value() on a QVariant of an unrelated type quietly gives a
  // default entity.
  ASSERT_EQ(result->metaType(), QMetaType::fromType<ConsumeEntity>());
  EXPECT_EQ(result->value<ConsumeEntity>().id, 77);
}

// The line below carries its own 10 tenths and its stored price of 88, so saving it unchanged must
// send both the old serial and the old price.
TEST_F(OnceCardPageTest, AStoredBillIsUpdatedWithItsIdWithoutPasswordOrReceipt) {
  ConsumeEntity bill = ConsumeEntity::fromJson(Json::parse(R"({"id":8,"sn":"XF8","customerId":4,
      "cdate":1710302400000,"shouldPay":88,"realPay":88})"));
  bill.consumeDetail = {footLine(R"(,"id":2,"shouldPay":88,"realPay":88,
      "onceCardInfos":"[{\"serviceId\":1,\"num\":10,\"vTime\":0,\"newPrice\":8800}]")")};
  ConsumeOnceCardEditPage* page = open(QStringLiteral("/ConsumeOnceCardEdit?action=1"), bill);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->findChild<MyAppBar*>()->titleText()->text(), "编辑次卡结账");
  server.on(QStringLiteral("api/consume/updatev2.do"), Reply::json(kOnceCardSaved));
  page->keyCtrlS2SaveData();
  // Waiting for the result first means the save is over, so the missing dialogs and the missing
  // create request below are final.
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  EXPECT_EQ(topContent<ConsumeConfirmDialog>(*w), nullptr);
  EXPECT_EQ(topContent<ToastDialog>(*w), nullptr);
  EXPECT_TRUE(sent("api/consume/create.do").isEmpty());
  const auto updates = sent("api/consume/updatev2.do");
  ASSERT_EQ(updates.size(), 1);
  EXPECT_EQ(updates[0].field(QStringLiteral("id")), "8");
  EXPECT_FALSE(updates[0].hasField(QStringLiteral("password")));
  const Json consume = Json::parse(updates[0].field(QStringLiteral("consume")).toStdString());
  EXPECT_EQ(consume["sn"], "XF8");
  EXPECT_EQ(consume["shouldPay"], 88.0);  // the unchanged line keeps its stored price
  EXPECT_EQ(serials.made, 0);
}

TEST_F(OnceCardPageTest, ViewingSavesNothing) {
  ConsumeEntity bill = ConsumeEntity::fromJson(Json::parse(R"({"id":8,"customerId":4,"cdate":1710302400000})"));
  bill.consumeDetail = {footLine(R"(,"id":2)")};
  ConsumeOnceCardEditPage* page = open(QStringLiteral("/ConsumeOnceCardEdit?action=2&model=1"), bill);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->findChild<MyAppBar*>()->titleText()->text(), "查看次卡结账");
  EXPECT_TRUE(page->getActionName().isEmpty());
  // Called directly, because the shortcut can reach the page even when it shows no action button;
  // draining the events lets a wrongly queued request show up before the check.
  page->keyCtrlS2SaveData();
  drainEvents();
  EXPECT_FALSE(page->saving());
  EXPECT_TRUE(sent("api/consume/updatev2.do").isEmpty());
}

}  // namespace
