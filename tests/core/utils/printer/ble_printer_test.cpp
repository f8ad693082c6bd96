/*
 * Drives the BlePrinter singleton against a recording spooler and recording UI hooks, from the
 * Json bill to the bytes of the print job. A bill passes the option gate for its kind, then the
 * question about a second copy, and ends up in spooler.jobs, where receiptText and receiptLines
 * make the bytes readable. BlePrinter and GlobalInfo outlive a single test, so the fixture resets
 * what it uses before and after each one. Most calls run to their end through QCoro::waitFor; the
 * scan tests instead hold the printer list back to control the order of events.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/store.h"
#include "core/global/global_info.h"
#include "core/utils/printer/ble_printer.h"
#include "support/log_capture.h"
#include "support/receipt_text.h"
#include "support/recording_devices.h"
#include "support/recording_hooks.h"
#include "support/store_session.h"
#include "support/wait.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Recorded confirms hold the title, a bar and the question. This one comes before printing at all,
// the next one before a second copy.
const QString kAsk = QStringLiteral("Tallora通用版|是否确认打印？");
const QString kAskCopy = QStringLiteral("Tallora通用版|是否确认打印底单？");

EmployeeItemEntity employee(qint64 id, const QString& sn, const QString& name) {
  EmployeeItemEntity e;
  e.id = id;
  e.sn = sn;
  e.name = name;
  return e;
}

// An empty ename leaves the key out, while a missing pay is stored as an explicit null, so the
// bills cover both forms of absent data.
Json serviceLine(qint64 employeeId, const QString& ename = {}, double count = 1, std::optional<double> pay = 100,
                 qint64 points = 0) {
  Json j = {{"sname", "足疗"}, {"employeeId", employeeId}, {"serviceCount", count}, {"points", points}};
  if (!ename.isEmpty()) j["ename"] = toStd(ename);
  j["shouldPay"] = pay ? Json(*pay) : Json();
  return j;
}

class BlePrinterTest : public ::testing::Test {
 protected:
  // The defaults let a plain bill through without a question and as one job: gate 0 prints at once
  // and sheet 2 means a single copy. Tests that count jobs or confirms build on this. The release
  // comes first so that no printer chosen by an earlier test is kept.
  void SetUp() override {
    BlePrinter::instance().release();
    GlobalInfo::storeOptions.clear();
    GlobalInfo::employees.clear();
    Store store;
    store.shopName = QStringLiteral("悦足堂");
    GlobalInfo::store = store;
    spooler.printers = {RecordingSpooler::printer(QStringLiteral("POS58"))};
    option(ZELKIOption::PRINT_METHOD_CONSUME, 0);
    option(ZELKIOption::PRINT_METHOD_RECHARGE, 0);
    option(ZELKIOption::PRINT_METHOD_SHEET, 2);
  }
  void TearDown() override {
    BlePrinter::instance().release();
    GlobalInfo::storeOptions.clear();
    GlobalInfo::employees.clear();
    GlobalInfo::store.reset();
  }

  static void option(ZELKIOption o, qint64 v) { setStoreOption(o, QString::number(v)); }
  // Blocks in a local event loop until the coroutine ends, so jobs, confirms and toasts can be
  // checked right after it returns.
  static bool print(const QString& kind, const Json& data, PrintReceiveOptions o = {}) {
    return QCoro::waitFor(BlePrinter::instance().printReceive(kind, data, std::move(o)));
  }
  // Gives a marker line when the job does not exist, instead of indexing past the end of the list.
  QStringList printedLines(int job = 0) const {
    return job < spooler.jobs.size() ? receiptLines(spooler.jobs[job].bytes) : QStringList{"no job"};
  }

  // The doubles are members, so they exist before SetUp and until after TearDown; the release
  // there still runs while they are alive.
  RecordingSpooler spooler;
  RecordingUiHooks ui;
};

// --- the printer choice ---

TEST_F(BlePrinterTest, ThePrinterChoicePrefersAnXpPrinterAndNeverAPdfOne) {
  // Names containing "pdf" in upper or lower case are dropped first. Among the rest an "XP" name
  // wins in any case and at any position: XP-58 is last in its list and still beats POS58.
  struct Case {
    QStringList printers;
    QString chosen;  // empty: none
  };
  const QList<Case> cases = {
      {{"PDF24", "POS58", "XP-58"}, "XP-58"},
      {{"PDF24", "Xp80", "POS58"}, "Xp80"},
      {{"pdf Writer", "POS80"}, "POS80"},
      {{"PDF24", "Cute PDF"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printers.join(',').toStdString());
    // Forgets the choice of the previous row; without it init could keep a printer that is no
    // longer in the list.
    BlePrinter::instance().release();
    spooler.printers.clear();
    for (const QString& p : c.printers) spooler.printers << RecordingSpooler::printer(p);
    BlePrinter::instance().init();
    // init returns before the scan is over. The wait is on initialised() because it also turns
    // true when nothing was chosen, as the last two rows need.
    ASSERT_TRUE(waitFor([] { return BlePrinter::instance().initialised(); }));
    drainEvents();
    const auto& chosen = BlePrinter::instance().chosenPrinter();
    EXPECT_EQ(chosen ? chosen->device.deviceName : QString(), c.chosen);
  }
}

// Front drops out through its non-zero status and Office through its driver, although its status
// is 0. That leaves Back, and the automatic choice works from the same filtered list.
TEST_F(BlePrinterTest, OnlyIdleQueuesWithoutAMicrosoftDriverAreOfferedAndLabelledBySpoolerName) {
  spooler.printers = {RecordingSpooler::printer("Front", "Local Raw Printer", 0x1),
                      RecordingSpooler::printer("Back", "Local Raw Printer", 0),
                      RecordingSpooler::printer("Office", "Microsoft Print To PDF", 0)};
  const QList<PrinterInfo> offered = QCoro::waitFor(BlePrinter::instance().queryLocalUSBPrinter());
  ASSERT_EQ(offered.size(), 1);
  EXPECT_EQ(offered[0].name(), "usb打印机：Back-0-0-Back");

  BlePrinter::instance().init();
  ASSERT_TRUE(waitFor([] { return BlePrinter::instance().chosenPrinter().has_value(); }));
  EXPECT_EQ(BlePrinter::instance().chosenPrinter()->name(), "usb打印机：Back-0-0-Back");

  // A spooler that cannot list its printers offers none and says why in the log.
  LogCapture log;
  spooler.printers.clear();
  spooler.listError = "Read printer buffer size fail";
  EXPECT_TRUE(QCoro::waitFor(BlePrinter::instance().queryLocalUSBPrinter()).isEmpty());
  EXPECT_TRUE(log.contains("queryLocalUsbDevice error : Read printer buffer size fail"));
}

TEST_F(BlePrinterTest, AReceiptDuringTheFirstScanWaitsForItAndPrintsOnThePrinterItFinds) {
  // Keeps the list request open until answerList is called, so the receipt arrives while the scan
  // is still running.
  spooler.holdLists = true;
  BlePrinter::instance().init();
  bool done = false;
  bool result = false;
  // The closure has a name because the coroutine reaches its captures through the closure object,
  // which must therefore live until the coroutine ends.
  auto receipt = [&]() -> QCoro::Task<> {
    auto p = BlePrinter::instance().printReceive("consume", Json{{"date", "2024-03-15"}});
    result = co_await p;
    done = true;
  };
  auto running = receipt();
  // Gives the receipt every chance to go ahead; that it is still not done shows that it waits for
  // the scan rather than giving up for lack of a printer.
  drainEvents();
  EXPECT_FALSE(done);
  EXPECT_TRUE(spooler.jobs.isEmpty());

  spooler.answerList();
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_TRUE(result);
  EXPECT_EQ(spooler.calls, (QStringList{"list", "job:POS58"})) << "one scan, shared";
}

TEST_F(BlePrinterTest, AScanThatEndsAfterReleaseChoosesNothingAndALaterLoginLooksAgain) {
  spooler.holdLists = true;
  BlePrinter::instance().init();
  // The release comes while the list is still open, so the answer below belongs to a login that
  // has ended and must not set a printer.
  BlePrinter::instance().release();
  spooler.answerList();
  drainEvents();
  EXPECT_FALSE(BlePrinter::instance().chosenPrinter());
  EXPECT_FALSE(BlePrinter::instance().initialised());

  // The next login, while the stale scan still runs: its choice waits for it, then looks again.
  spooler.holdLists = true;
  BlePrinter::instance().init();  // scan 2
  BlePrinter::instance().release();
  BlePrinter::instance().init();  // joins scan 2, stale once it ends
  // Cleared before the held answer is given, so that the fresh scan that follows scan 2 is
  // answered at once.
  spooler.holdLists = false;
  spooler.answerList();
  ASSERT_TRUE(waitFor([] { return BlePrinter::instance().chosenPrinter().has_value(); }));
  // One list from the first part, one from scan 2 and one from the new look after scan 2 turned
  // out stale. Two would mean that the stale result was used.
  EXPECT_EQ(spooler.calls, (QStringList{"list", "list", "list"}));
}

// True does not mean that paper came out: it is false only when a gate or the user turns the bill
// down. Having found no printer is not remembered, so one that is plugged in later is picked up by
// the next receipt.
TEST_F(BlePrinterTest, WithoutAnyPrinterAReceiptIsDroppedAndStillTrue) {
  spooler.printers = {RecordingSpooler::printer("PDF24")};
  EXPECT_TRUE(print("consume", Json::object()));
  EXPECT_TRUE(spooler.jobs.isEmpty());
  EXPECT_EQ(spooler.calls, QStringList{"list"});
  EXPECT_TRUE(QCoro::waitFor(BlePrinter::instance().printNormalReceive({})));
  EXPECT_EQ(spooler.calls, (QStringList{"list", "list"})) << "each receipt looks again";
}

// --- gates and copies ---

TEST_F(BlePrinterTest, PrintGatesDecideByKindAndOption) {
  // Gate 0 prints, 1 asks, 2 prints only when direct. Gate 3 does the same as 2 for a recharge,
  // but on the consume side it holds back only the kind "consume" and lets customerConsume and
  // points through. Recharge reads its own option and the other kinds read the consume one: with
  // consume at 2 and recharge at 0, a recharge still prints.
  struct Case {
    const char* what;
    QString kind;
    qint64 consume, recharge;
    PrintReceiveOptions options;
    QList<bool> answers;
    bool result;
    QStringList confirms;
    int jobs;
  };
  PrintReceiveOptions direct;
  direct.direct = true;
  PrintReceiveOptions all;
  all.printAll = true;
  const QList<Case> cases = {
      {"recharge gate 1, No", "recharge", 0, 1, {}, {false}, false, {kAsk}, 0},
      {"recharge gate 1, Yes", "recharge", 0, 1, {}, {true}, true, {kAsk}, 1},
      {"recharge gate 0", "recharge", 2, 0, {}, {}, true, {}, 1},
      {"recharge gate 2", "recharge", 0, 2, {}, {}, false, {}, 0},
      {"recharge gate 3", "recharge", 0, 3, {}, {}, false, {}, 0},
      {"recharge gate 3, direct", "recharge", 0, 3, direct, {}, true, {}, 1},
      {"consume gate 3, consume", "consume", 3, 0, {}, {}, false, {}, 0},
      {"consume gate 3, customerConsume", "customerConsume", 3, 0, {}, {}, true, {}, 1},
      {"consume gate 3, points", "points", 3, 0, {}, {}, true, {}, 1},
      {"consume gate 1, No", "customerConsume", 1, 0, {}, {false}, false, {kAsk}, 0},
      {"consume gate 2, direct", "consume", 2, 0, direct, {}, true, {}, 1},
      {"consume gate 2, points", "points", 2, 0, {}, {}, false, {}, 0},
      {"consume gate 2, points, direct", "points", 2, 0, direct, {}, true, {}, 1},
      {"printAll, consume gate 1", "consume", 1, 0, all, {}, true, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spooler.jobs.clear();
    ui.confirms.clear();
    ui.confirmAnswers = c.answers;
    option(ZELKIOption::PRINT_METHOD_CONSUME, c.consume);
    option(ZELKIOption::PRINT_METHOD_RECHARGE, c.recharge);
    // The printAll row gets sheet 1, which would normally ask about a second copy; no confirm and
    // one job show that printAll silences that question too. The other rows use 2, so their job
    // count depends on the gate alone.
    option(ZELKIOption::PRINT_METHOD_SHEET, c.kind == "consume" && c.options.printAll ? 1 : 2);
    EXPECT_EQ(print(c.kind, Json::object(), c.options), c.result);
    EXPECT_EQ(ui.confirms, c.confirms);
    EXPECT_EQ(spooler.jobs.size(), c.jobs);
  }
}

// Sheet 0 gives two copies, 2 gives one, and 1 asks; 3 is handled like 1. Where it would ask,
// direct and test prints skip the question and settle for one copy. Declining the second copy
// still returns true, since the first one was printed.
TEST_F(BlePrinterTest, TheCopyOptionGivesOneOrTwoJobsAndAsksForTheSecondUnlessDirect) {
  struct Case {
    const char* what;
    qint64 sheet;
    bool direct, printTest;
    QList<bool> answers;
    QStringList confirms;
    int jobs;
  };
  const QList<Case> cases = {
      {"0: two copies, no question", 0, false, false, {}, {}, 2},
      {"2: one copy", 2, false, false, {}, {}, 1},
      {"1, Yes", 1, false, false, {true}, {kAskCopy}, 2},
      {"1, No", 1, false, false, {false}, {kAskCopy}, 1},
      {"3 as 1", 3, false, false, {true}, {kAskCopy}, 2},
      {"1, direct", 1, true, false, {}, {}, 1},
      {"1, test print", 1, false, true, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spooler.jobs.clear();
    ui.confirms.clear();
    ui.confirmAnswers = c.answers;
    PrintReceiveOptions o;
    o.direct = c.direct;
    o.printTest = c.printTest;
    // The same value goes into the call's own options and into the store options, so the two
    // sources cannot disagree.
    StoreOption sheet;
    sheet.key = zelkiOptionKey(ZELKIOption::PRINT_METHOD_SHEET);
    sheet.value = QString::number(c.sheet);
    o.options = {sheet};
    option(ZELKIOption::PRINT_METHOD_SHEET, c.sheet);
    EXPECT_TRUE(print("consume", Json::object(), o));
    EXPECT_EQ(ui.confirms, c.confirms);
    EXPECT_EQ(spooler.jobs.size(), c.jobs);
    if (c.jobs == 2) {
      EXPECT_EQ(spooler.jobs[0].bytes, spooler.jobs[1].bytes);
    }
  }
}

// The refused job is recorded too, so a size of 1 means one attempt. With sheet 0 the second copy
// would need no question, and it is still not tried after the first one failed.
TEST_F(BlePrinterTest, APrinterThatRefusesTheJobSaysSoAndNoSecondCopyIsOffered) {
  // Keyed by printer name; the text comes back unchanged in the toast, after the printer's label,
  // and in the log.
  spooler.failing["POS58"] = "Destination \"POS58\" is not accepting jobs.";
  for (qint64 sheet : {1, 0}) {
    SCOPED_TRACE(sheet);
    spooler.jobs.clear();
    ui.toasts.clear();
    ui.confirms.clear();
    option(ZELKIOption::PRINT_METHOD_SHEET, sheet);
    LogCapture log;
    EXPECT_TRUE(print("consume", Json::object()));
    EXPECT_EQ(spooler.jobs.size(), 1);
    EXPECT_TRUE(ui.confirms.isEmpty());
    EXPECT_EQ(ui.toasts,
              QStringList{"小票打印失败：usb打印机：POS58-0-0-POS58，Destination \"POS58\" is not accepting jobs."});
    EXPECT_TRUE(log.contains("UsbConn writeBytes error : Destination \"POS58\" is not accepting jobs."));
  }
}

// --- layout ---

TEST_F(BlePrinterTest, AMemberBillPrintsHeadBodyAndFooterInTheSizeAndSpacingOfTheOptions) {
  // Size 1 shows up as [size 01] and spacing 1 as a blank line after the address, contact and
  // phone lines. The free-form test below sets neither and gets [size 00] and single breaks.
  option(ZELKIOption::PRINT_LINE_SIZE_MODEL, 1);
  option(ZELKIOption::PRINT_LINE_SPACING_MODEL, 1);
  option(ZELKIOption::PRINT_EMPLOYEE_NAME, 1);
  setStoreOption(ZELKIOption::PRINT_EXTRA_ADDRESS, "中山路1号");
  setStoreOption(ZELKIOption::PRINT_EXTRA_PHONE, "13800000000");
  // The service line carries only employeeId 1, so the printed name has to come from this list.
  // The number 8 stays off the receipt because only the name option is on.
  GlobalInfo::employees = {employee(1, "8", "张三")};
  // The null validate and the zero debt produce no line at all. Unit prices are derived: 100.0 for
  // 2 gives 50. Item rows drop a trailing .0, but payment and balance lines keep the Json number's
  // form, so 500.0 prints as 500.0 and the integer 400 as 400.
  const Json data = {{"name", "李雷"},
                     {"cardNumber", "8001"},
                     {"date", "2024-03-15 09:40"},
                     {"cardType", "储值卡"},
                     {"validate", nullptr},
                     {"consumeDetail", Json::array({serviceLine(1, {}, 2, 100.0)})},
                     {"supplyDetail", Json::array({{{"gname", "精油"}, {"goodCount", 1}, {"shouldPay", 12.5}}})},
                     {"shouldPay", 112.5},
                     {"realPay", 112.5},
                     {"majorPayment", 100.0},
                     {"majorPaymentName", "会员卡支付"},
                     {"secondaryPaymentValue", 12.5},
                     {"secondaryPaymentName", "现金支付"},
                     {"debt", 0},
                     {"preConsumeRemainSum", 500.0},
                     {"remainSum", 400}};
  ASSERT_TRUE(print("customerConsume", data));
  ASSERT_EQ(spooler.jobs.size(), 1);
  const QByteArray bytes = spooler.jobs[0].bytes;
  EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("1b7410")));
  // The expected text includes the size and column markers, so a shifted column fails the test
  // even when the words are unchanged.
  EXPECT_EQ(receiptText(bytes),
            "[t16][B][size 11]悦足堂\n\n"
            "[size 01][@0]姓名：李雷[@186]卡号：8001\n"
            "[@0]日期：2024-03-15 09:40\n"
            "卡类型：储值卡\n\n"
            "服务人员：张三\n"
            "\n"
            "[@0]消费项目[@124]单价[@217]数量[@310]金额\n"
            "\n"
            "[@0]足疗[@124]50[@217]2[@310]100\n"
            "\n"
            "[@0]精油[@124]12.5[@217]1[@310]12.5\n"
            "\n"
            "应收：112.5\n\n"
            "实收：112.5\n\n"
            "会员卡支付：100.0\n\n"
            "现金支付：12.5\n\n"
            "消费前余额：500.0\n\n"
            "剩余金额：400\n\n"
            "地址：中山路1号\n\n"
            "联系人：\n\n"
            "联系电话：13800000000\n\n"
            "小票说明：\n\n\n\n");
}

// Employee 1 appears once however many lines they served. Ids 9 and 10 are not in the list, so
// their ename is used, and the same name is printed once. Employees 2 and 3 are known but have no
// number: they stay two entries, which leaves just the comma. Id 0 prints as unassigned, and an
// unknown id without a name adds nothing.
TEST_F(BlePrinterTest, TheStaffLineNamesEachEmployeeOnceByTheNumberAndNameOptions) {
  GlobalInfo::employees = {employee(1, "8", "张三"), employee(2, "", "王五"), employee(3, "", "赵六")};
  struct Case {
    const char* what;
    qint64 number, name;
    Json lines;
    QString staff;  // empty: no staff line
  };
  const QList<Case> cases = {
      {"both, twice and an unknown", 1, 1,
       Json::array({serviceLine(1), serviceLine(1), serviceLine(9, "李四"), serviceLine(10, "李四")}),
       "服务人员：8号张三，李四"},
      {"neither", 0, 0, Json::array({serviceLine(1)}), ""},
      {"numbers, none known", 1, 0, Json::array({serviceLine(2), serviceLine(3)}), "服务人员：，"},
      {"names, no employee", 0, 1, Json::array({serviceLine(0), serviceLine(9)}), "服务人员：不指定"},
      {"names, three lines", 0, 1, Json::array({serviceLine(1), serviceLine(1), serviceLine(1)}), "服务人员：张三"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spooler.jobs.clear();
    option(ZELKIOption::PRINT_EMPLOYEE_NUMBER, c.number);
    option(ZELKIOption::PRINT_EMPLOYEE_NAME, c.name);
    ASSERT_TRUE(print("consume", Json{{"consumeDetail", c.lines}}));
    const QStringList lines = printedLines();
    // An absent line becomes an empty string. A line that named nobody would still carry its
    // label, so the two cases cannot be confused.
    const auto staff = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("服务人员："); });
    EXPECT_EQ(staff == lines.end() ? QString() : *staff, c.staff);
  }
}

TEST_F(BlePrinterTest, MissingValuesPrintEmptyAndItemRowsNeverDivideByZero) {
  // A count of 0 would be the divisor for the unit price; the row must show price 0 and quantity
  // 0, and the null pay leaves the amount column empty.
  const Json data = {{"date", nullptr},
                     {"consumeDetail", Json::array({serviceLine(0, {}, 0, std::nullopt)})},
                     {"realPay", 8}};
  ASSERT_TRUE(print("consume", data));
  const QStringList lines = printedLines();
  EXPECT_EQ(lines[2], "日期：");
  EXPECT_TRUE(lines.contains("足疗|0|0")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("应收：")) << "shouldPay missing: the line ends there";
  EXPECT_TRUE(lines.contains("实收：8"));
  EXPECT_FALSE(lines.join('\n').contains("null"));

  // A points bill: points instead of amounts and no totals.
  spooler.jobs.clear();
  // On a points bill the unit value comes from the points, not the money: 30 / 4 gives 7, where
  // the pay of 100 would give 25.
  const Json points = {{"name", "李雷"},
                       {"points", 30},
                       {"consumeDetail", Json::array({serviceLine(0, {}, 4, 100.0, 30), serviceLine(0, {}, 0, 0.0, 7)})},
                       {"shouldPay", 100.0}};
  ASSERT_TRUE(print("points", points));
  const QStringList p = printedLines();
  EXPECT_TRUE(p.contains("消费项目|单价|数量|积分"));
  EXPECT_TRUE(p.contains("足疗|7|4|30")) << "30 / 4 cut to a whole number";
  EXPECT_TRUE(p.contains("足疗|0|0|7"));
  EXPECT_FALSE(p.join('\n').contains("应收："));
  const qsizetype footer = p.indexOf("地址：");
  // indexOf gives -1 when the footer is missing, so this has to hold before the line above the
  // footer is read.
  ASSERT_GT(footer, 0);
  EXPECT_EQ(p[footer - 1], "消费积分：30");
}

TEST_F(BlePrinterTest, ARechargeReceiptShowsPaymentsGiftDebtAndBalanceOnlyWhenThereAreSome) {
  PaymentEntity cash;
  cash.id = 1005;
  cash.item = QStringLiteral("现金");
  // Payment labels are looked up by id: 1005 finds this entry, and its item name plus the word for
  // payment forms the label.
  GlobalInfo::payments = {cash};
  Json data = {{"name", "李雷"}, {"cardNumber", "8001"},      {"date", "2024-03-15"},
               {"cardType", "储值卡"}, {"validate", "2025-03-15"}, {"money", 100.0},
               {"majorPaymentId", 1005}, {"majorPaymentValue", 100.0}, {"bonus", 0.0},
               {"left", 600.0}};
  ASSERT_TRUE(print("recharge", data));
  QStringList lines = printedLines();
  // Cuts off the four head lines and the footer, then compares the whole list, so a line for the
  // zero bonus or for the absent debt would fail the test.
  const QStringList body(lines.begin() + 4, lines.begin() + lines.indexOf("地址："));
  EXPECT_EQ(body, (QStringList{"卡类型：储值卡", "有效期：2025-03-15", "充值金额：100.0", "现金支付：100.0",
                               "当前余额：600.0"}));

  spooler.jobs.clear();
  // The second payment's keys are all lower case, unlike majorPaymentId. Json keys match by exact
  // case, so both spellings matter.
  data["secondarypaymentid"] = 1005;
  data["secondarymoney"] = 20;
  data["bonus"] = 10.0;
  data["owCharge"] = 30.5;
  PrintReceiveOptions o;
  // The service gained comes from the print options, not from the bill data.
  o.onceCardDesc = QStringLiteral("足疗3次");
  ASSERT_TRUE(print("recharge", data, o));
  lines = printedLines();
  for (const char* line : {"现金支付：20", "赠送金额：10.0", "充值欠款：30.5", "获得服务：足疗3次"}) {
    EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
  }
  // The fixture does not reset payments, so the test removes its own entry.
  GlobalInfo::payments.clear();
}

TEST_F(BlePrinterTest, FreeFormLinesPrintBetweenTheHeadAndTheFooterWithCutsAndFootersWhereAsked) {
  const auto line = [](const QString& text, bool cut = false, bool footer = false) {
    PrintDataEntity e;
    e.text = text;
    e.cut = cut;
    e.footer = footer;
    return e;
  };
  // Sheet 1 applies to free-form receipts as well: the copy question is asked, and the No leaves
  // one job.
  option(ZELKIOption::PRINT_METHOD_SHEET, 1);
  ui.confirmAnswers = {false};
  // An entry with empty text adds only its footer or its cut, not a blank text line. The receipt
  // closes with a footer of its own, so this one has two: the requested one before the cut and the
  // closing one after B.
  ASSERT_TRUE(QCoro::waitFor(BlePrinter::instance().printNormalReceive(
      {line("退费金额：100元"), line({}, false, true), line({}, true), line("B")})));
  EXPECT_EQ(ui.confirms, QStringList{kAskCopy});
  ASSERT_EQ(spooler.jobs.size(), 1);
  EXPECT_EQ(receiptText(spooler.jobs[0].bytes),
            "[t16][B][size 11]悦足堂\n\n"
            "[size 00]退费金额：100元\n"
            "地址：\n联系人：\n联系电话：\n小票说明：\n\n\n\n"
            "\n\n[cut]"
            "B\n"
            "地址：\n联系人：\n联系电话：\n小票说明：\n\n\n\n");

  // An empty list: the head and the footer; `fix` asks nothing.
  spooler.jobs.clear();
  ui.confirms.clear();
  // The sheet option is still 1 from above and would bring up the copy question; the second
  // argument suppresses it.
  ASSERT_TRUE(QCoro::waitFor(BlePrinter::instance().printNormalReceive({}, true)));
  EXPECT_TRUE(ui.confirms.isEmpty());
  ASSERT_EQ(spooler.jobs.size(), 1);
  EXPECT_EQ(receiptText(spooler.jobs[0].bytes),
            "[t16][B][size 11]悦足堂\n\n[size 00]地址：\n联系人：\n联系电话：\n小票说明：\n\n\n\n");
}

}  // namespace
