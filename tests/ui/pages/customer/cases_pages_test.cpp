// The case records: the list ("/CasesMain") with its searches, menus, copy, share and print,
// the editor ("/CasesEdit") and the change log ("/CasesLog"), on the page-test kit.

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include "core/utils/printer/ble_printer.h"
#include "core/utils/when_called.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/receipt_text.h"
#include "support/recording_devices.h"
#include "support/recording_voice.h"
#include "support/store_session.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/pages/customer/cases_pages.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Both addresses serve the on-screen query and the export, so tests tell requests apart by
// counting them or by their fields.
const QString kCases = QStringLiteral("api/cases/querylist.do");
const QString kLog = QStringLiteral("api/cases/queryloglist.do");

// Holds three rows. The middle one has id 0, which marks a record that was not saved, and printing
// all passes over it. The first row gives no marriage value, while the third gives false; the copy
// test relies on that difference.
const char* kTwoCases = R"([
    {"id":7,"serial":"001","name":"张三","phone":"13900139001","sex":true,"age":40,"chiefComplaint":"头痛"},
    {"id":0,"serial":"002","name":"未存","phone":"13900139002"},
    {"id":9,"serial":"003","name":"李四","phone":"13900139003","sex":false,"marriage":false,"treatmentPlan":"推拿"}])";

// The pages query the server as they open, so each test sets the server's answers before opening a
// list.
class CasesPagesTest : public PageTest {
 protected:
  // A request being recorded does not mean its answer has been handled, so the wait also needs the
  // loading dialog to be gone. The default customer opens the list without a member condition.
  CasesMainPage* openList(const CustomerEntity& customer = {}) {
    const auto before = server.requestsTo(kCases).size();  // an earlier page's requests are not this one's
    auto* page = open<CasesMainPage>("/CasesMain", QVariant::fromValue(customer));
    EXPECT_TRUE(waitFor([&] { return server.requestsTo(kCases).size() > before && !page->isShowDialog(); }));
    return page;
  }
  // Needs at least one list request, which openList guarantees.
  RecordedRequest lastList() { return server.requestsTo(kCases).last(); }
  CasesEditPage* openEditor(PageMode action, const QVariant& arg) {
    return open<CasesEditPage>(QStringLiteral("/CasesEdit?action=") + QString::number(static_cast<int>(action)), arg);
  }
  // Finds the field by its key among the page's controllers. A key that no controller has changes
  // nothing, so a mistyped key shows up only in later checks.
  static void type(CasesEditPage* page, const char* key, const char* text) {
    for (TextEditController* c : page->findChildren<TextEditController*>())
      if (c->fieldKey() == QLatin1String(key)) c->setText(QString::fromUtf8(text));
  }
};

}  // namespace

TEST_F(CasesPagesTest, TheListIsAMembersByPhoneElseByCardAndASearchMatchesThreeFields) {
  server.on(kCases, Reply::json(rowsAnswer(json(kTwoCases))));
  struct Case {
    const char* tel;
    const char* serial;
    QString criteria;
  };
  // The phone wins when both are given: the first member also has card 8001, but it does not
  // appear in the condition. The phone is matched as a part, with its space kept, while the card
  // must be equal. With neither, the criteria are empty.
  const Case cases[] = {
      {"139 001", "8001", QStringLiteral("({alias}.phone like '?139 001?')")},
      {"", "8002", QStringLiteral("({alias}.serial = '8002')")},
      {"", "", QString()},
  };
  for (const Case& c : cases) {
    CustomerEntity member;
    member.tel = QString::fromUtf8(c.tel);
    member.serial = QString::fromUtf8(c.serial);
    auto* page = openList(member);
    EXPECT_EQ(lastList().field("criteria"), c.criteria) << c.serial;
    EXPECT_EQ(lastList().field("order"), R"({"direction":1,"field":"cdate"})");
    // Closes this list before the next round opens its own.
    NavigatorUtils::goBack(page);
    drainEvents();
  }
  auto* page = openList();
  page->onSearch();
  ASSERT_TRUE(input("O'Brien"));
  ASSERT_TRUE(waitFor([&] { return lastList().field("criteria").contains("Brien"); }));
  // The apostrophe is doubled in each of the three patterns, since a single one would end the
  // quoted text early.
  EXPECT_EQ(lastList().field("criteria"),
            "(({alias}.phone like '?O''Brien?') or ({alias}.serial like '?O''Brien?') or ({alias}.name like '?O''Brien?'))");
  // An empty search clears the condition, so there is no text to wait for; a grown request count
  // shows that the new query went out.
  const auto asked = server.requestsTo(kCases).size();
  page->onSearch();
  ASSERT_TRUE(input(""));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kCases).size() > asked; }));
  EXPECT_EQ(lastList().field("criteria"), "");
}

TEST_F(CasesPagesTest, AFailedSearchKeepsTheSearchInForce) {
  server.on(kCases, Reply::json(rowsAnswer(json(kTwoCases))));
  auto* page = openList();
  page->onSearch();
  ASSERT_TRUE(input("张"));
  ASSERT_TRUE(waitFor([&] { return lastList().field("criteria").contains("张"); }));
  const QString byZhang = lastList().field("criteria");
  // From here the same address fails, so the second search is sent but brings no rows.
  server.on(kCases, Reply::json(failAnswer(500, "查询失败")));
  page->onSearch();
  ASSERT_TRUE(input("李"));
  EXPECT_EQ(toast(), "查询失败");
  // The new condition takes effect only once its query succeeds. If it were kept after a failure,
  // the stored criteria would say 李 while the rows on screen still came from the search for 张.
  EXPECT_EQ(page->queryPresenter()->criteria.value_or(QString()), byZhang);
  EXPECT_EQ(page->provider.size(), 3);
}

TEST_F(CasesPagesTest, TheMenusOfferTheirActionsAndCopyReadsTheFilledParts) {
  server.on(kCases, Reply::json(rowsAnswer(json(kTwoCases))));
  // Captures openings of the log page, so the tests can compare the routes without working through
  // that page.
  PageRecorder pages({"CasesLogPage"});
  auto* page = openList();
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3; }));
  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"新增病历", "批量导入", "导出", "查看日志"}));
  chooseFromMenu("查看日志");
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(pages.routes().last(), routeText(CasesLogRoute{}));
  pages.answer({});

  page->onTapMenu(*page->rowAt(0), 0);
  EXPECT_EQ(menuRows(), (QStringList{"查看/修改病历", "删除病历", "查看病历日志", "复制", "分享", "打印", "打印全部"}));
  chooseFromMenu("查看病历日志");
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 2; }));
  // Opened from a row, the log is limited to that record's id; opened from the add menu above, it
  // carries no id.
  EXPECT_EQ(pages.routes().last(), routeText(CasesLogRoute{.caseId = 7}));
  pages.answer({});

  page->onTapMenu(*page->rowAt(0), 0);
  chooseFromMenu("复制");
  EXPECT_EQ(toast(), "复制成功");
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "卡号:001；\n姓名:张三；\n手机号:13900139001；\n性别:男；\n年龄:40；\n主诉:头痛；\n");
  // Parts that were not given are left out, but a false flag counts as given: sex false reads 女
  // and marriage false reads 已婚, so true stands for unmarried. The first row has no marriage value
  // and therefore no such line.
  EXPECT_EQ(cases::copyText(*page->rowAt(2)),
            "卡号:003；\n姓名:李四；\n手机号:13900139003；\n性别:女；\n婚姻状况:已婚；\n治疗方案:推拿；\n");
  QStringList printed;
  // Printing uses the same parts in the same order as copying, one line each, without the "；"
  // ending.
  for (const PrintDataEntity& line : cases::printLines(*page->rowAt(2))) printed << line.text;
  EXPECT_EQ(printed, (QStringList{"卡号:003", "姓名:李四", "手机号:13900139003", "性别:女", "婚姻状况:已婚", "治疗方案:推拿"}));
}

TEST_F(CasesPagesTest, ShareHandsTheTextToTheMailProgramElseCopiesIt) {
  RecordingUrlLauncher urls;
  CasesEntity record;
  record.name = QStringLiteral("张三");
  record.serial = QStringLiteral("001");
  cases::shareText(cases::copyText(record));
  ASSERT_EQ(urls.opened.size(), 1);
  EXPECT_TRUE(urls.opened[0].startsWith("mailto:?body="));
  // "mailto:?body=" is 13 characters long, so mid(13) leaves the percent-encoded body, which must
  // decode to exactly the copied text.
  EXPECT_EQ(QUrl::fromPercentEncoding(urls.opened[0].mid(13).toUtf8()), "卡号:001；\n姓名:张三；\n");
  urls.answer = false;
  // Emptied first, so the text found below can only come from the fallback that runs when the
  // launcher reports failure.
  QGuiApplication::clipboard()->clear();
  cases::shareText(QStringLiteral("姓名:张三；\n"));
  EXPECT_EQ(toast(), "已复制到剪贴板");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "姓名:张三；\n");
}

TEST_F(CasesPagesTest, DeletingAsksThenRemovesTheRow) {
  server.on(kCases, Reply::json(rowsAnswer(json(kTwoCases))));
  server.on("api/cases/delete.do", Reply::json(okAnswer()));
  auto* page = openList();
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3; }));
  page->onTapMenu(*page->rowAt(2), 2);
  chooseFromMenu("删除病历");
  EXPECT_EQ(confirm(false), "确定删除此病历吗？");
  // Declining the question must send nothing; the same row is then deleted for real.
  EXPECT_TRUE(server.requestsTo("api/cases/delete.do").isEmpty());
  page->onTapMenu(*page->rowAt(2), 2);
  chooseFromMenu("删除病历");
  EXPECT_EQ(confirm(true), "确定删除此病历吗？");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));
  // The id sent is the record's own 9, not its row index 2.
  EXPECT_EQ(server.requestsTo("api/cases/delete.do").last().field("id"), "9");
}

TEST_F(CasesPagesTest, PrintAllSkipsUnsavedRecordsAndWaitsTwoSecondsBetween) {
  // The pauses between sheets run on this clock, which the test moves itself, so it has to be
  // installed before printing starts.
  ScopedFakeTime time(QDateTime(QDate(2024, 5, 1), QTime(14, 0)));
  time.install();
  SheetPrinter spooler;

  server.on(kCases, Reply::json(rowsAnswer(json("[]"))));
  auto* empty = openList();
  // printAll is started without waiting for it to finish, because it pauses for the question and
  // between sheets while the test answers and moves the clock.
  runDetached(empty->printAll(), "test");
  // With nothing to print, the message comes at once and no question is asked.
  EXPECT_EQ(toast(), "没有可打印的病历");
  NavigatorUtils::goBack(empty);
  drainEvents();

  server.on(kCases, Reply::json(rowsAnswer(json(kTwoCases))));
  auto* page = openList();
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3; }));
  runDetached(page->printAll(), "test");
  EXPECT_EQ(confirm(true), "确定要打印当前会员的全部病历吗？");
  ASSERT_TRUE(waitFor([&] { return spooler.jobs.size() == 1; }));
  EXPECT_TRUE(receiptLines(spooler.jobs[0].bytes).join('\n').contains("姓名:张三"));
  // The loading dialog stays up during the pause, not just while a sheet is being sent.
  EXPECT_TRUE(page->isShowDialog());
  time.advance(2000);
  // The unsaved record is skipped: the second printed is 李四, counted as the second.
  ASSERT_TRUE(waitFor([&] { return spooler.jobs.size() == 2; }));
  EXPECT_TRUE(receiptLines(spooler.jobs[1].bytes).join('\n').contains("姓名:李四"));
  // The run is expected to end only after another two seconds have passed. The job count is then
  // still 2 for three rows.
  time.advance(2000);
  ASSERT_TRUE(waitFor([page] { return !page->printing(); }));
  EXPECT_EQ(spooler.jobs.size(), 2);
}

TEST_F(CasesPagesTest, ANewRecordForAFemaleMemberIsCheckedAndPostedWhole) {
  server.on("api/cases/create.do", Reply::json(okAnswer(json(R"({"id":12,"name":"王芳","serial":"8003"})"))));
  // The member has neither card nor phone, so the first save runs into the check for both being
  // empty.
  CustomerEntity member;
  member.name = QStringLiteral("王芳");
  member.gender = Gender::FEMALE;
  std::optional<QVariant> result;
  auto* page = push(new CasesEditPage({.member = member}), [&](const QVariant& r) { result = r; });
  EXPECT_EQ(page->pageTitle(), "新增病历");
  EXPECT_EQ(page->choice("sex").text, "女");
  // Unmarried is the starting choice and is posted as true further down.
  EXPECT_EQ(page->choice("marriage").text, "未婚");
  // A new record has no creation time or creator to show yet, though the creation time is filled
  // in when it is posted.
  EXPECT_FALSE(page->rowKeys().contains("cdate"));
  EXPECT_FALSE(page->rowKeys().contains("creator"));

  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "卡号和手机号码不能同时为空");
  // The card alone satisfies the first check, with the phone left empty. Clearing the name then
  // shows that the name is checked next, before any question is asked.
  type(page, "serial", "8003");
  type(page, "name", "");
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "姓名不能为空");
  type(page, "name", "王芳");
  page->setSection("chiefComplaint", QStringLiteral("腰痛"));
  page->keyCtrlS2SaveData();
  EXPECT_EQ(confirm(false), "确认创建病历信息吗？");
  EXPECT_TRUE(server.requestsTo("api/cases/create.do").isEmpty());
  // The declined save left the page open with its entries, so saving again asks the same question.
  page->keyCtrlS2SaveData();
  EXPECT_EQ(confirm(true), "确认创建病历信息吗？");
  EXPECT_EQ(toast(), "创建病历信息成功");
  const RecordedRequest sent = server.requestsTo("api/cases/create.do").last();
  // A new record sends no separate id field; its id appears only inside the data, as 0.
  EXPECT_FALSE(sent.fieldNames().contains("id"));
  const Json data = Json::parse(sent.field("data").toStdString());
  // The size is compared with an empty record's JSON, so fields nobody filled are posted with
  // their defaults, such as age 0 and a null creator, instead of being dropped.
  EXPECT_EQ(data.size(), CasesEntity{}.toJson().size());  // every key
  EXPECT_EQ(data["id"], 0);
  EXPECT_EQ(data["serial"], "8003");
  EXPECT_EQ(data["sex"], false);
  EXPECT_EQ(data["marriage"], true);
  EXPECT_EQ(data["heredity"], false);
  EXPECT_EQ(data["age"], 0);
  EXPECT_EQ(data["diseaseDate"], 0);
  EXPECT_GT(data["cdate"].get<qint64>(), 0);
  EXPECT_EQ(data["chiefComplaint"], "腰痛");
  EXPECT_TRUE(data["creator"].is_null());
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  // The answer is the record as the server returned it, with id 12, not the posted one with id 0.
  EXPECT_EQ(result->value<CasesEntity>().id, 12);
}

TEST_F(CasesPagesTest, AViewedRecordIsEditedAndSentWithItsId) {
  server.on("api/cases/update.do", Reply::json(okAnswer(json(R"({"id":7,"name":"张三丰","serial":"001"})"))));
  CasesEntity record = CasesEntity::fromJson(json(
      R"({"id":7,"serial":"001","name":"张三","phone":"","sex":true,"cdate":1700000000000,"creator":"王老板","modifier":"王老板","mdate":1700000000000})"));
  std::optional<QVariant> result;
  auto* page = push(new CasesEditPage({.action = PageMode::kViewing, .record = record}), [&](const QVariant& r) { result = r; });
  EXPECT_EQ(page->pageTitle(), "查看病历");
  EXPECT_TRUE(page->rowKeys().contains("cdate"));
  EXPECT_TRUE(page->rowKeys().contains("mdate"));
  // A row stays reachable for the screen reader while viewing, but is built off and a tap
  // opens no chooser or editor.
  const int depth = w->nav->depth();
  for (ClickItem* row : page->findChildren<ClickItem*>()) {
    EXPECT_TRUE(row->objectName().endsWith("@off")) << row->title().toStdString();
    row->tap();
  }
  // Anything the taps opened late has to appear before the counts are read. The dialog count would
  // catch a chooser, the navigator depth an editor page.
  drainEvents();
  EXPECT_EQ(w->dialogCount(), 0);
  EXPECT_EQ(w->nav->depth(), depth);
  page->keyCtrlS2SaveData();  // viewing: nothing
  drainEvents();
  expectNoQuestion();

  page->onTapMenu();
  EXPECT_EQ(menuRows(), (QStringList{"编辑", "删除"}));
  // Editing turns the open page itself into the editor, so the same pointer is used from here on.
  chooseFromMenu("编辑");
  EXPECT_EQ(page->pageTitle(), "编辑病历");
  type(page, "name", "张三丰");
  // Sets 已婚 on a record that had no marriage value, and the posted data has to carry that false
  // explicitly.
  page->setMarriage(false);
  page->keyCtrlS2SaveData();
  EXPECT_EQ(confirm(true), "确认更新病历信息吗？");
  EXPECT_EQ(toast(), "更新病历信息成功");
  const RecordedRequest sent = server.requestsTo("api/cases/update.do").last();
  // An update names the record twice, as its own field and inside the data. The untouched creator
  // is sent back as well.
  EXPECT_EQ(sent.field("id"), "7");
  const Json data = Json::parse(sent.field("data").toStdString());
  EXPECT_EQ(data["id"], 7);
  EXPECT_EQ(data["name"], "张三丰");
  EXPECT_EQ(data["marriage"], false);
  EXPECT_EQ(data["creator"], "王老板");
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  EXPECT_EQ(result->value<CasesEntity>().name, "张三丰");
}

TEST_F(CasesPagesTest, TheLogStartsTodayForAllAndSendsOnlyChosenConditions) {
  server.on(kLog, Reply::json(rowsAnswer(json(R"([{"id":1,"caseId":7,"operator":"王老板","type":1,"content":"改了主诉"}])"))));
  auto* all = open<CasesLogPage>("/CasesLog");
  ASSERT_TRUE(waitFor([all] { return all->provider.size() == 1; }));
  RecordedRequest asked = server.requestsTo(kLog).last();
  // Conditions nobody chose are left out of the request entirely, not sent as empty or -1. The
  // criteria are already filled at this point, but only their presence is checked, not their
  // content.
  EXPECT_FALSE(asked.fieldNames().contains("caseId"));
  EXPECT_FALSE(asked.fieldNames().contains("type"));
  EXPECT_FALSE(asked.fieldNames().contains("operatorId"));
  EXPECT_FALSE(asked.field("criteria").isEmpty());
  EXPECT_EQ(all->getSubTitle(), "全部操作-全部员工");
  EXPECT_EQ(gridCell(all, 0, u("操作类型")), "修改病历");

  all->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"操作类型", "操作人"}));
  NavigatorUtils::goBack(all);
  drainEvents();

  auto* one = open<CasesLogPage>("/CasesLog?caseId=7");
  // The first log page has already asked once, so a count of two means that this page has asked as
  // well.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kLog).size() >= 2 && !one->isShowDialog(); }));
  EXPECT_EQ(server.requestsTo(kLog).last().field("caseId"), "7");
  struct Case {
    qint64 type, employee;
    const char *typeText, *employeeText, *subTitle;
    bool sendsType, sendsOperator;
  };
  // "All" is -1 for the type, because 0 is a real type, 创建; for the employee it is 0. The second
  // case must therefore send type=0 and operatorId=5, and a test for non-zero would lose the type.
  const Case cases[] = {{-1, 0, "全部", "全部", "全部操作-全部员工", false, false},
                        {0, 5, "创建", "张技师", "创建-张技师", true, true}};
  for (const Case& c : cases) {
    // The page's search entry is called employeeId, but its value goes out as operatorId.
    one->searchMap.set("type", QString::fromUtf8(c.typeText), c.type);
    one->searchMap.set("employeeId", QString::fromUtf8(c.employeeText), c.employee);
    const auto before = server.requestsTo(kLog).size();
    one->onConfirmSearch();
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(kLog).size() > before; }));
    asked = server.requestsTo(kLog).last();
    EXPECT_EQ(asked.fieldNames().contains("type"), c.sendsType) << c.subTitle;
    EXPECT_EQ(asked.fieldNames().contains("operatorId"), c.sendsOperator) << c.subTitle;
    if (c.sendsType) {
      EXPECT_EQ(asked.field("type"), QString::number(c.type));
    }
    if (c.sendsOperator) {
      EXPECT_EQ(asked.field("operatorId"), QString::number(c.employee));
    }
    // The record the log was opened for stays in force whatever conditions are chosen.
    EXPECT_EQ(asked.field("caseId"), "7");
    EXPECT_EQ(one->getSubTitle(), QString::fromUtf8(c.subTitle));
  }
}

TEST_F(CasesPagesTest, BothListsExportTheirSearchAsAWorkbookUnderTheirTitle) {
  ScopedTempFolders folders;
  server.on(kCases, Reply::json(rowsAnswer(json(kTwoCases))));
  server.on(kLog, Reply::json(rowsAnswer(json("[]"))));
  CasesMainPage* list = openList();
  auto* log = open<CasesLogPage>("/CasesLog");
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo(kLog).isEmpty() && !log->isShowDialog(); }));
  struct Case {
    QString url;
    std::function<void()> run;
    const char* title;
  };
  const Case cases[] = {{kCases, [list] { list->exportRecords(); }, "病历数据"},
                        {kLog, [log] { log->exportLog(); }, "病历日志"}};
  for (const Case& c : cases) {
    // Set after both lists have loaded: the export goes to the list's own address, which would
    // otherwise have answered the opening queries with a workbook.
    server.on(c.url, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
    const auto before = server.requestsTo(c.url).size();
    c.run();
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(c.url).size() > before; })) << c.title;
    const RecordedRequest sent = server.requestsTo(c.url).last();
    EXPECT_EQ(sent.field("xls"), "true") << c.title;
    EXPECT_EQ(sent.field("page"), "-1") << c.title;
    ConfirmDialog* ask = question();
    ASSERT_TRUE(ask) << c.title;
    // Only the ending is compared, leaving open what the message puts before the title.
    EXPECT_TRUE(ask->contentText()->text().endsWith(QString::fromUtf8(c.title) + u("导出成功，是否打开？"))) << c.title;
    // Declining leaves the workbook unopened and clears the question away before the next case
    // looks for its own.
    ask->frame()->cancelButton()->click();
    drainEvents();
  }
}
