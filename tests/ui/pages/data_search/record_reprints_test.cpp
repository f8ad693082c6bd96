// The reprints linked mode reaches: each fetches its record by id and prints it, or hands it
// to the caller.

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "core/global/global_info.h"
#include "core/utils/printer/ble_printer.h"
#include "support/receipt_text.h"
#include "support/recording_devices.h"
#include "support/recording_hooks.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/pages/data_search/record_reprints.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Calls the static reprint functions without opening their pages and reads the bytes that arrive
// at a recording spooler as receipt lines. Each call is a coroutine run to its end, so requests
// and jobs can be checked straight after it. The set-up provides what a print needs besides the
// record: a store, a printer and the sheet option. The last test skips server and spooler and
// checks the figures a bill hands to the receipt.
class RecordReprints : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // One instance serves the whole process, so it is released before and after each test to keep
    // its state from passing between them.
    BlePrinter::instance().release();
    Store store;
    // Set after the base set-up, so that this store and its name are the ones in force when a
    // receipt is made.
    store.id = 2;
    store.shopName = QStringLiteral("悦足堂");
    GlobalInfo::store = store;
    spooler.printers = {RecordingSpooler::printer(QStringLiteral("POS58"))};
    setStoreOption(ZELKIOption::PRINT_METHOD_SHEET, QStringLiteral("1"));
  }
  void TearDown() override {
    PageTest::TearDown();
    BlePrinter::instance().release();
  }
  // Gives "no job" instead of reading past the list, so a failed check prints something readable.
  QString printed(int job = 0) const {
    return job < spooler.jobs.size() ? receiptLines(spooler.jobs[job].bytes).join('\n') : QStringLiteral("no job");
  }

  RecordingSpooler spooler;
  RecordingUiHooks ui;
};

TEST_F(RecordReprints, RechargeIsFetchedByIdAndPrinted) {
  server.on(QStringLiteral("api/query/query.do"),
            Reply::json(R"({"code":200,"result":"成功","object":{"id":12,"fee1":500,"fee4":50,"fee3":1200,"cdate":0,
                          "customer":{"name":"陈晓梅","serial":"8001"}}})"));
  // Returns when the coroutine has finished, printing included, so no waiting is needed below.
  QCoro::waitFor(CustomerRechargePageState::requestDateById(12));
  ASSERT_EQ(server.count(), 1);
  EXPECT_EQ(server.last().field(QStringLiteral("id")), QStringLiteral("12"));
  ASSERT_EQ(spooler.jobs.size(), 1);
  EXPECT_TRUE(printed().contains(u("陈晓梅"))) << printed().toStdString();
  EXPECT_TRUE(printed().contains(QStringLiteral("500"))) << printed().toStdString();
}

TEST_F(RecordReprints, ACallbackTakesTheRecordInsteadOfThePrinter) {
  server.on(QStringLiteral("api/consume/query.do"), Reply::json(R"({"code":200,"result":"成功","object":{"id":3,"customerId":1}})"));
  std::optional<qint64> got;
  // The callback stores into a local by reference, which holds because the call is over before
  // `got` goes out of scope.
  QCoro::waitFor(ConsumeRecordPageState::requestDataById(3, [&](const ConsumeEntity& c) { got = c.customerId; }));
  EXPECT_EQ(got, 1);
  EXPECT_TRUE(spooler.jobs.isEmpty());
  // Replaces the answer above. Without a callback a found record would be printed; a failed query
  // ends with neither a job nor a toast.
  server.on(QStringLiteral("api/consume/query.do"), Reply::json(R"({"code":9004,"result":"失败","cn":"没有数据"})"));
  QCoro::waitFor(ConsumeRecordPageState::requestDataById(4));
  EXPECT_TRUE(spooler.jobs.isEmpty());
  EXPECT_TRUE(ui.toasts.isEmpty());
}

TEST_F(RecordReprints, TransferHalvesPrintAsTwoReceiptsOfOneJob) {
  // Queued answers are used up in the order given: the first for id 11, the second for id 12.
  server.onNext(QStringLiteral("api/query/query.do"),
                Reply::json(R"({"code":200,"result":"成功","object":{"id":11,"transferPrintData":["转入凭证","转入100元"]}})"));
  server.onNext(QStringLiteral("api/query/query.do"),
                Reply::json(R"({"code":200,"result":"成功","object":{"id":12,"transferPrintData":["转出凭证"]}})"));
  QCoro::waitFor(TranslateMoneyPageState::beginQueryAndPrint(11, 12));
  ASSERT_EQ(server.count(), 2);
  EXPECT_EQ(server.requests()[0].field(QStringLiteral("id")), QStringLiteral("11"));
  EXPECT_EQ(server.requests()[1].field(QStringLiteral("id")), QStringLiteral("12"));
  // The first job holds both halves (a second copy is the printer's own question).
  ASSERT_GE(spooler.jobs.size(), 1);
  const QString text = printed();
  // The half of the first id comes first on paper, whatever the two receipts contain.
  EXPECT_LT(text.indexOf(u("转入100元")), text.indexOf(u("转出凭证"))) << text.toStdString();
  // A cut separates the halves: ESC/POS "GS V".
  EXPECT_TRUE(spooler.jobs[0].bytes.contains(QByteArray("\x1d\x56", 2)));

  server.clearRequests();
  // An id of 0 stands for a missing half and is not asked for, so one request goes out instead of
  // two.
  QCoro::waitFor(TranslateMoneyPageState::beginQueryAndPrint(0, 12));
  EXPECT_EQ(server.count(), 1);
}

TEST_F(RecordReprints, MemberBillPrintsWhatWasPaidLessWhatIsOwed) {
  // Grade 5 a member's card, 7 a once-card, 1 the walk-ins' (read-only).
  CustomerGradeEntity member, once, walkIn;
  member.id = 5;
  once.id = 7;
  once.cardType = CardType::ONCE_CARD;
  walkIn.id = 1;
  walkIn.readonly = 1;
  // The bill carries just a grade id; what kind of card it is has to be looked up in this list.
  GlobalInfo::grades = {member, once, walkIn};
  struct Case {
    qint64 grade;
    const char* kind;
    double realPay, majorPayment;
    std::optional<double> debt, before;  // none: a receipt without the member's lines
  };
  // The debt is 5 on the bill plus 10 on its goods, 15 in all. The member pays 100 - 15 = 85, of
  // which 80 - 15 = 65 by the main payment, and had 300 + 100 = 400 before. The once card shows 0
  // for both payments and the same 300 before and after. The walk-in keeps 100 and 80 with nothing
  // taken off.
  const Case cases[] = {
      {5, "customerConsume", 85, 65, 15.0, 400.0},
      // Nothing came off the card: never 0 less what is owed.
      {7, "customerConsume", 0, 0, 15.0, 300.0},
      {1, "consume", 100, 80, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ConsumeEntity bill;
    bill.gradeId = c.grade;
    bill.realPay = Money::fromYuan(100);
    bill.majorPaymentValue = Money::fromYuan(80);
    // Split between the bill and its goods, so a sum that missed either part would not give 15.
    bill.debt = Money::fromYuan(5);
    SupplyEntity goods;
    goods.debt = Money::fromYuan(10);
    bill.supplys = {goods};
    bill.secondaryPaymentValue = Money::fromYuan(20);
    bill.moneyAfterConsume = Money::fromYuan(300);
    QString onceText;
    const auto [kind, map] = ConsumeRecordPageState::printData(bill, &onceText);
    EXPECT_EQ(kind, QString::fromUtf8(c.kind)) << c.grade;
    EXPECT_EQ(map["realPay"], c.realPay) << c.grade;
    EXPECT_EQ(map["majorPayment"], c.majorPayment) << c.grade;
    EXPECT_EQ(map.contains("debt"), c.debt.has_value()) << c.grade;
    if (c.debt) {
      EXPECT_EQ(map["debt"], *c.debt) << c.grade;
      EXPECT_EQ(map["preConsumeRemainSum"], *c.before) << c.grade;
      EXPECT_EQ(map["remainSum"], 300.0) << c.grade;
    }
    // Any member's bill above turns into a "points" receipt once points paid for part of it, the
    // once card's included.
    bill.pointPaymentValue = 30;
    if (c.debt) {
      EXPECT_EQ(ConsumeRecordPageState::printData(bill, &onceText).first, QStringLiteral("points"));
    }
  }
}

}  // namespace
