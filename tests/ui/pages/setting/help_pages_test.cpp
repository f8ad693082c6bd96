// The help document: its rows and search, fetching it again (and failing to), and the
// editors' mode: the topic menu, the editor's result and the file it writes.

#include <QFile>

#include "core/global/global_info.h"
#include "core/utils/prefs/session_prefs.h"
#include "support/fake_folders.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "ui/pages/setting/help_pages.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/store_page_fixture.h"
#include "core/utils/when_called.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/progress_dialog.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The tests lean on the gaps here: "role" has no title, "customer" and "contact" are absent, and
// the last two topics carry the same id, so an id cannot tell them apart.
const char* kDocument = R"({
  "characteristic": {"title": "系统特点", "text": "云端门店管理"},
  "role": {"text": "店主、店长、收银和员工"},
  "functions": {"title": "功能说明", "item": [
    {"title": "会员管理", "id": "CustomerMain", "text": "按卡号查找会员"},
    {"title": "会员充值", "id": "", "text": "充值"},
    {"title": "员工管理", "id": "", "text": "维护员工"}]}})";

// The help document is global state, so it is parsed afresh before each test and dropped after it;
// an edit made in one test cannot reach the next. The base teardown runs while the document and
// the environment variable are still in place.
class HelpPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The document is read from the scripted server's host.
    qputenv("TALLORA_HELP_URL", server.baseUrl().toUtf8());
    GlobalInfo::useInstructions = UseInstructionsEntity::fromJson(json(kDocument));
  }
  void TearDown() override {
    PageTest::TearDown();
    qunsetenv("TALLORA_HELP_URL");
    GlobalInfo::useInstructions.reset();
  }
  // The preference is written before the page opens, so the page already finds its mode when it is
  // built.
  UseInstructionsMainPage* openHelp(bool editing) {
    SpUtil::set(Prefs::editUseInstructions, editing);
    return open<UseInstructionsMainPage>(u("/useInstruction"));
  }
  // Reads the global document instead of the page's rows, which shows that an edit has reached the
  // shared data. The document must have a "functions" section with an item list, since all three
  // are dereferenced unchecked.
  static QStringList topicTitles() {
    QStringList out;
    for (const auto& t : *GlobalInfo::useInstructions->functions->item) out << t.title.value_or(QString());
    return out;
  }

  ScopedMemoryPrefs prefs;
};

}  // namespace

TEST_F(HelpPagesTest, ASearchShowsOnlyTheMatchingTopics) {
  auto* page = openHelp(false);
  const QStringList all{"系统特点", "角色划分", "功能说明", "会员管理", "会员充值", "员工管理"};
  EXPECT_EQ(page->rowTitles(), all);
  // The cases run on one page in turn, so the last one also shows that clearing the field brings
  // every row back. The heading "详细功能" stays even without a match, and sections are not searched:
  // "管理" occurs in the text of "系统特点", yet that row is absent.
  const struct {
    const char* text;
    QStringList rows;
  } cases[] = {{"无此功能", {"详细功能"}},
               {"会员", {"详细功能", "会员管理", "会员充值"}},
               {"管理", {"详细功能", "会员管理", "员工管理"}},
               {"", all}};
  for (const auto& c : cases) {
    page->searchField()->setText(u(c.text));
    drainEvents();
    EXPECT_EQ(page->rowTitles(), c.rows) << c.text;
  }
}

TEST_F(HelpPagesTest, FetchingAgainAsksAnewAndAFailureKeepsTheDocument) {
  // This reply holds one section only, so a single row afterwards proves that the fetched document
  // replaced the old one as a whole instead of being merged into it.
  server.on(u("zelto/use_instructions.json"), Reply::json(R"({"characteristic":{"title":"新特点","text":"x"}})"));
  auto* page = openHelp(false);
  for (int i = 0; i < 2; ++i) {
    auto fetching = page->refreshData();
    QCoro::waitFor(fetching);
    drainEvents();
  }
  const auto asked = server.requestsTo(u("zelto/use_instructions.json"));

  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0].method, "GET");
  // Two fetches must differ in their "time" value, so that the second is not the same request as
  // the first.
  EXPECT_NE(asked[0].queryItem(u("time")), asked[1].queryItem(u("time")));
  EXPECT_FALSE(asked[0].queryItem(u("time")).isEmpty());
  EXPECT_EQ(page->rowTitles(), (QStringList{"新特点"}));

  // The server gone, or answering something that is no document: said, and nothing lost.
  const struct {
    // A closed connection has to produce some message, whose wording is left open. "[1,2]" is
    // valid JSON but an array, not an object, and must give the parse message exactly.
    Reply reply;
    bool parseError;
  } failures[] = {{Reply::close(), false}, {Reply::json("[1,2]"), true}};
  for (const auto& f : failures) {
    server.on(u("zelto/use_instructions.json"), f.reply);
    auto fetching = page->refreshData();
    QCoro::waitFor(fetching);
    const QString said = toast();
    if (f.parseError) EXPECT_EQ(said, u("数据解析错误！"));
    else EXPECT_FALSE(said.isEmpty());
    EXPECT_EQ(page->rowTitles(), (QStringList{"新特点"}));
    EXPECT_FALSE(topContent<ProgressDialog>(*w));  // the progress has ended
  }
}

TEST_F(HelpPagesTest, TheEditorsMenuMovesWithinTheEndsAndDeletesExactlyOneTopic) {
  auto* page = openHelp(true);
  // Takes the position among the topics currently shown, not the place in the document; the two
  // differ during a search.
  const auto labels = [page](int i) {
    QStringList out;
    for (const auto& m : page->topicMenu(i)) out << m.item.value_or(QString());
    return out;
  };
  EXPECT_EQ(labels(0), (QStringList{"下移", "编辑", "删除"}));
  EXPECT_EQ(labels(1), (QStringList{"上移", "下移", "编辑", "删除"}));
  EXPECT_EQ(labels(2), (QStringList{"上移", "编辑", "删除"}));
  // The second argument is a fixed action code, not a position in the menu: 1 moves down, 2 edits
  // and 3 deletes. For topic 0 the menu's entry 1 is "编辑", yet code 1 moves it.
  page->applyTopicChoice(0, 1);
  EXPECT_EQ(topicTitles(), (QStringList{"会员充值", "会员管理", "员工管理"}));

  // While searching neither move is offered; deleting takes that topic alone, though
  // another has the same (empty) id.
  page->search(u("员工"));
  EXPECT_EQ(labels(0), (QStringList{"编辑", "删除"}));
  // Row 0 of the search result is the third topic of the document, so the index has to be mapped
  // back before deleting. The search is still active afterwards, which leaves only the heading.
  page->applyTopicChoice(0, 3);
  EXPECT_EQ(topicTitles(), (QStringList{"会员充值", "会员管理"}));
  EXPECT_EQ(page->rowTitles(), (QStringList{"详细功能"}));
}

TEST_F(HelpPagesTest, AnEditedTopicReplacesItsPlaceAndANewOneIsAppended) {
  // The recorder takes the editor's place: it keeps the values the editor would be opened with,
  // and answer() hands a result back to the waiting page.
  PageRecorder recorder({u("UseInstructionsEditPage")});
  auto* page = openHelp(true);
  page->applyTopicChoice(1, 2);
  ASSERT_EQ(recorder.opened.size(), 1);
  // "action" tells the editor its mode, 1 for an existing topic and 0 for a new one; the page uses
  // the result accordingly, at index 1 here and at the end of the list below.
  EXPECT_EQ(recorder.opened[0].values.integer(u("action")), 1);
  auto edited = recorder.opened[0].values.args<UseInstructionsFunctionsItem>();
  EXPECT_EQ(edited.title.value_or(QString()), u("会员充值"));
  edited.title = u("充值说明");
  recorder.answer(QVariant::fromValue(edited));
  EXPECT_EQ(topicTitles(), (QStringList{"会员管理", "充值说明", "员工管理"}));

  page->addTopic();
  ASSERT_EQ(recorder.opened.size(), 2);
  EXPECT_EQ(recorder.opened[1].values.integer(u("action")), 0);
  UseInstructionsFunctionsItem added;
  added.title = u("交接班");
  recorder.answer(QVariant::fromValue(added));
  EXPECT_EQ(topicTitles().last(), u("交接班"));
}

TEST_F(HelpPagesTest, TheEditorChecksItsTextsAndLinksTheTopicToAFunction) {
  auto* page = open(UseInstructionEditRoute{});
  EXPECT_EQ(page->title(), u("新增说明"));
  EXPECT_EQ(page->typeRow()->content(), u("暂无"));
  // The title is checked before the text, and a refused save leaves the page open, so the same
  // page can be filled in step by step.
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("请输入标题"));
  page->titleField()->setText(u("会员管理"));
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("请输入说明信息"));
  page->contentField()->setText(u("按卡号查找"));
  page->chooseType(functionsFindByName(u("CustomerMain")));
  EXPECT_NE(page->typeRow()->content(), u("暂无"));
  // Closing may delete the page, so it is watched through a QPointer, which turns null then, where
  // the raw pointer would dangle.
  QPointer<BaseHotKeyPage> held(page);
  page->saveOrUpdate();
  EXPECT_TRUE(closes(held));
}

TEST_F(HelpPagesTest, TheFileKeepsItsKeyOrderAndNullSections) {
  ScopedTempFolders folders;
  RecordingUrlLauncher links;
  auto* page = openHelp(true);
  // The task stops at two questions that are answered below, so waiting for it here would block
  // before the first answer could be given.
  runDetached(page->generateDocument(), "test");
  EXPECT_EQ(confirm(true), u("是否生成文档？"));
  EXPECT_EQ(confirm(true), u("文档生成成功，是否打开？"));
  QFile file(folders.root() + u("/Downloads/use_instructions.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  const QStringList keys{"\"characteristic\"", "\"role\"", "\"customer\":null", "\"contact\":null", "\"functions\""};
  // Starting at -1 makes a missing key fail as well: indexOf gives -1 for it, which is never
  // greater than the last position. "customer" and "contact" must be written as null although the
  // source document lacks them.
  int at = -1;
  for (const QString& k : keys) {
    const int next = static_cast<int>(text.indexOf(k));
    EXPECT_GT(next, at) << k.toStdString() << " in " << text.toStdString();
    at = next;
  }
  EXPECT_TRUE(text.contains(u(R"({"title":"会员管理","id":"CustomerMain","text":"按卡号查找会员"})"))) << text.toStdString();
  ASSERT_EQ(links.opened.size(), 1);
  EXPECT_TRUE(links.opened[0].endsWith(u("use_instructions.json")));
}
