// The store lists against the scripted server: rooms with their beds and the switches of
// rooms and beds, the room's QR code, hand tokens singly and in series with their switch,
// and the add and minus items with their kinds, filter and saves.

#include "catalogue_fixture.h"
#include "core/eventbus/event_bus.h"
#include "core/global/store_option_util.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/test_util.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/file_names.h"
#include "ui/pages/catalogue/add_minus_pages.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/room_pages.h"
#include "ui/pages/catalogue/token_pages.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"

#include <QTest>

using namespace tallora;
using namespace tallora::test;

namespace {



// Adds to the fixture a standing answer for the option switches and a reader for menus whose
// entries carry a state. The tests open a page by its route, act on it through its own methods,
// then compare the toast, the recorded request and the cached lists in `GlobalInfo`.
class StoreListsTest : public CatalogueFixture {
 protected:
  // The base class is set up first, then the switches get an accepting answer by default. A test
  // that needs a refusal registers another answer for the same path, as the room menu test does.
  void SetUp() override {
    CatalogueFixture::SetUp();
    server.on("api/store/setoption.do", Reply::json(R"({"code":200,"result":"ok"})"));
  }
  // The entries of the menu on top with their descriptions.
  QStringList menuWithStates() {
    QStringList out;
    ListSelectDialog* d = nullptr;
    // The predicate assigns `d` while it waits, so `d` is set once the wait succeeds. If no menu
    // comes up, the empty list makes the caller's comparison fail without a null pointer being
    // read.
    if (!waitFor([&] { return (d = topContent<ListSelectDialog>(*w)) != nullptr; })) return out;
    for (const ObjectItemEntity* r : d->visibleRows())
      out << r->item.value_or(QString()) + (r->description ? QStringLiteral(":") + *r->description : QString());
    return out;
  }
};

}  // namespace

TEST_F(StoreListsTest, TheRoomMenuSwitchesRoomsAndBedsWhileStayingOpen) {
  GlobalInfo::storeOptions = {storeOption("workorder_room_enabled", "true"), storeOption("workorder_bed_enable", "true")};
  server.on("api/room/querylist.do", Reply::json(R"({"code":200,"result":"","items":[{"id":1,"name":"101","remark":""}]})"));
  pushRoute(w->rootPage, RoomMainRoute{});
  auto* p = opened<RoomMainPage>();
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 1; }));
  EXPECT_EQ(server.requestsTo("api/room/querylist.do").value(0).field("page"), "-1");
  // Loading the page also fills the cached rooms, not just the page's own rows.
  EXPECT_EQ(GlobalInfo::rooms.size(), 1);

  p->onTapAdd();
  // An entry with a description reads as "name:state"; 添加房间 is an action without a state, so its
  // name stands alone.
  EXPECT_EQ(menuWithStates(), (QStringList{"启用房间:已启用", "启用床位:已启用", "添加房间"}));
  chooseFromMenu(QStringLiteral("启用床位"));
  EXPECT_EQ(toast(), "床位已禁用");
  // The option goes out as one JSON field, with the switched value as the text "false" and not as
  // a boolean.
  EXPECT_EQ(pageForm(server.last()), (Form{{"option", R"({"key":"workorder_bed_enable","value":"false","cloudId":null})"}}));
  // The menu is read again without being reopened: it stayed on top and its entry took the new
  // state.
  EXPECT_EQ(menuWithStates(), (QStringList{"启用房间:已启用", "启用床位:未启用", "添加房间"}));

  // Refused: the entry and the cache keep the old value.
  server.on("api/store/setoption.do", Reply::json(R"({"code":5000,"result":"服务器错误"})"));
  chooseFromMenu(QStringLiteral("启用房间"));
  toast();
  EXPECT_EQ(menuWithStates(), (QStringList{"启用房间:已启用", "启用床位:未启用", "添加房间"}));
  // The cached option is checked besides the menu, since the two could part: both must wait for
  // the server's consent before they change.
  EXPECT_TRUE(StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_ROOM).toBool());
}

// A bed is entered on its own page, handed back to the open room page and sent as part of the
// room. The answer's object, not the typed form, is what ends up in the cached rooms.
TEST_F(StoreListsTest, ARoomIsSavedWithItsNewBedsAndTheEmptyNamesAreRefused) {
  server.on("api/room/create.do", Reply::json(R"({"code":200,"result":"添加成功","object":{"id":7,"name":"201",)"
                                              R"("item":"201房","description":"201",)"
                                              R"("bedList":[{"id":9,"name":"8号床","item":"床位：8号床"}]}})"));
  pushRoute(w->rootPage, RoomEditRoute{});
  auto* room = opened<RoomEditPage>();
  ASSERT_TRUE(room);
  EXPECT_EQ(room->pageTitle(), "添加房间");
  // A room that is not stored yet has no code to show; the same lookup succeeds further down for
  // the stored room with id 7.
  EXPECT_FALSE(room->findChild<QWidget*>(QStringLiteral("qr")));
  room->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入房间名称");

  room->addBed();
  auto* bed = opened<BedEditPage>();
  ASSERT_TRUE(bed);
  EXPECT_EQ(bed->pageTitle(), "添加床位");
  bed->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入床位名称");
  bed->field("name")->setText(QStringLiteral("8号床"));
  bed->keyCtrlS2SaveData();
  // The bed page hands its bed over asynchronously, so the room must be seen to hold it before the
  // room is saved; otherwise the request could go out without it.
  ASSERT_TRUE(waitFor([room] { return room->beds.size() == 1; }));

  room->field("name")->setText(QStringLiteral("201"));
  room->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "房间添加成功");
  const Json posted = parseJsonLenient(server.requestsTo("api/room/create.do").value(0).field("room").toStdString());
  EXPECT_EQ(posted["name"], "201");
  EXPECT_EQ(posted["remark"], "");
  EXPECT_EQ(posted["id"], 0);
  ASSERT_EQ(posted["bedList"].size(), 1u);
  EXPECT_EQ(posted["bedList"][0]["name"], "8号床");
  // New rooms and new beds both go out with id 0; the ids 7 and 9 come from the answer.
  EXPECT_EQ(posted["bedList"][0]["id"], 0);
  // Checks the order in which the keys are written: sorted by name, "bedList" would come first and
  // not "name".
  EXPECT_EQ(std::vector<std::string>({posted.begin().key(), std::next(posted.begin()).key()}),
            (std::vector<std::string>{"name", "remark"}));
  ASSERT_EQ(GlobalInfo::rooms.size(), 1);
  EXPECT_EQ(GlobalInfo::rooms[0].id, 7);
  // The texts the store gives it, which the work orders show, before the list is read again.
  EXPECT_EQ(GlobalInfo::rooms[0].item, QStringLiteral("201房"));
  // Both fallbacks keep a failure harmless: a missing list becomes an empty one, and `value(0)` of
  // an empty list gives a default bed, so the comparison fails without reading out of range.
  EXPECT_EQ(GlobalInfo::rooms[0].bedList.value_or(QList<WorkBedEntity>()).value(0).item, QStringLiteral("床位：8号床"));

  // Reopened, the room has its code.
  pushRoute(w->rootPage, RoomEditRoute{.action = PageMode::kViewing, .room = GlobalInfo::rooms[0]});
  room = opened<RoomEditPage>();
  ASSERT_TRUE(room);
  EXPECT_TRUE(room->findChild<QWidget*>(QStringLiteral("qr")));

  // A bed not stored yet cannot be deleted.
  pushRoute(w->rootPage, BedEditRoute{.action = PageMode::kViewing, .bed = WorkBedEntity()});
  bed = opened<BedEditPage>();
  ASSERT_TRUE(bed);
  bed->onTapDeleteWithCallback(0);
  EXPECT_EQ(toast(), "请选择要删除的床位");
}

// The room's name is chosen to climb out of its folder if it were used as a path: "a/../b" has
// separators and a parent step. The path is checked as text first and then on disk after a real
// save.
TEST_F(StoreListsTest, TheRoomCodeNamesItsStoreServerAndRoomAndItsFileStaysInItsFolder) {
  EXPECT_EQ(RoomQrPage::qrText(12, 3, 45), R"(zelclient://{"store":12, "server":3, "room":45})");
  RoomEntity room;
  room.id = 45;
  room.name = QStringLiteral("a/../b");
  pushRoute(w->rootPage, RoomQrRoute{.room = room});
  auto* p = opened<RoomQrPage>();
  ASSERT_TRUE(p);
  // The store and server numbers are those of the running session, the room number is the record's
  // id; the room's name is not part of the code.
  EXPECT_EQ(p->text(), R"(zelclient://{"store":2, "server":0, "room":45})");
  EXPECT_EQ(p->relativePath(), "房间二维码/a_.._b.png");
  // The one slash left is the one between folder and file. The slashes of the name became
  // underscores, so its dots no longer form a step of their own.
  EXPECT_EQ(p->relativePath().count(QLatin1Char('/')), 1);
  ASSERT_TRUE(p->codeView()->matrix().has_value());
  EXPECT_EQ(p->codeView()->size(), QSize(350, 350));
  // A name made of ".." alone has no slash to replace, yet it would mean the parent folder, so it
  // is replaced as a whole.
  EXPECT_EQ(safeFileName(QStringLiteral("..")), "_");

  // Must exist before the save: the files are then looked for under the documents folder it
  // provides.
  ScopedTempFolders folders;
  p->saveOrUpdate();
  // The question about opening the file is declined, so no other program is started by the test.
  EXPECT_EQ(confirm(false), "保存成功，是否打开文件？");
  const QDir dir(folders.documents() + QStringLiteral("/Tallora通用版/房间二维码"));
  EXPECT_EQ(dir.entryList(QDir::Files), QStringList{"a_.._b.png"});
  // Looks one level up as well: a file that had escaped the room code folder would show as a
  // second entry here.
  EXPECT_EQ(QDir(folders.documents() + QStringLiteral("/Tallora通用版")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"房间二维码"});
}

TEST_F(StoreListsTest, ASeriesOfTokensSendsOnlyTheGivenPartsAndReloadsTheTokens) {
  server.on("api/token/createarray.do", Reply::json(R"({"code":200,"result":"ok"})"));
  server.on("api/token/querylist.do", Reply::json(R"({"code":200,"result":"","items":[{"id":1,"name":"A7"}]})"));
  pushRoute(w->rootPage, TokenMultipleAddRoute{});
  auto* p = opened<TokenMultipleEditPage>();
  ASSERT_TRUE(p);
  // Start and number are emptied in turn, because the save stops at the first missing one: the
  // number's message appears after the start is filled in.
  p->field("start")->setText(QString());
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "开始号码不能为空！");
  p->field("start")->setText(QStringLiteral("007"));
  p->field("number")->setText(QString());
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "数量不能为空！");
  p->field("number")->setText(QStringLiteral("10"));
  p->field("pre_suffix")->setText(QStringLiteral("A"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "批量添加成功");
  // The start is sent as a number, so "007" becomes "7". The three fields are the whole form.
  EXPECT_EQ(pageForm(server.requestsTo("api/token/createarray.do").value(0)),
            (Form{{"prefix", "A"}, {"start", "7"}, {"count", "10"}}));
  // No token list is open here, so this reload comes from the save itself.
  EXPECT_EQ(server.requestsTo("api/token/querylist.do").value(0).field("page"), "-1");
}

TEST_F(StoreListsTest, TheTokenSwitchRedrawsTheHomeAndARenameStartsFromTheTokensText) {
  GlobalInfo::storeOptions = {storeOption("workorder_token_enabled", "true")};
  server.on("api/token/querylist.do", Reply::json(R"({"code":200,"result":"","items":[{"id":3,"item":"003"}]})"));
  server.on("api/token/update.do", Reply::json(R"({"code":200,"result":"ok"})"));
  // Declared before `owner` and so destroyed after it: the callback registered under `owner`
  // writes to this counter.
  int redraws = 0;
  QObject owner;
  EventBus::instance().subscribe<OperationType>(&owner, [&](const OperationType& t) {
    if (t == OperationType::REFRESH_MAIN_BOSS_BODY) ++redraws;
  });
  pushRoute(w->rootPage, TokenMainRoute{});
  auto* p = opened<TokenMainPage>();
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 1; }));
  p->onTapAdd();
  EXPECT_EQ(menuWithStates(), (QStringList{"启用手牌:已启用", "添加", "批量生成手牌"}));
  chooseFromMenu(QStringLiteral("启用手牌"));
  EXPECT_EQ(toast(), "手牌已禁用");
  EXPECT_EQ(pageForm(server.last()), (Form{{"option", R"({"key":"workorder_token_enabled","value":"false","cloudId":null})"}}));
  // One switch announces exactly one redraw.
  EXPECT_EQ(redraws, 1);
  // The menu stays open after a switch, so it has to be closed before the row's menu can be read
  // as the one on top.
  pressKey(Qt::Key_Escape);
  drainEvents();

  p->onTapEdit(*p->rowAt(0), 0);
  EXPECT_EQ(menuRows(), (QStringList{"编辑", "删除"}));
  pressKey(Qt::Key_Escape);
  drainEvents();

  // Calls the save behind the rename directly, without its dialog. The token came without a name,
  // just with the text "003", and the row takes the new name once the server accepts.
  runDetached(p->saveName(*p->rowAt(0), QStringLiteral("003号")), "test");
  EXPECT_EQ(toast(), "更新成功！");
  EXPECT_EQ(pageForm(server.last()), (Form{{"id", "3"}, {"name", "003号"}}));
  EXPECT_EQ(p->rowAt(0)->name, "003号");

  // A description takes precedence over the plain busy state, which is the fallback when there is
  // none.
  WorkTokenEntity busy;
  busy.busy = true;
  EXPECT_EQ(TokenStatusMainPage::stateText(busy), "忙碌");
  busy.description = QStringLiteral("工单中");
  EXPECT_EQ(TokenStatusMainPage::stateText(busy), "工单中");
}

TEST_F(StoreListsTest, TheTokenStatesAreAskedWholeAndEachRowSaysItsState) {
  server.on("api/token/querystatuslist.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":1,"name":"001","busy":true},{"id":2,"name":"002"}]})"));
  NavigatorUtils::push(w->rootPage, QStringLiteral("/handCardStatus"));
  auto* p = opened<TokenStatusMainPage>();
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 2; }));
  // The page number -1 asks for the whole list in one request instead of a page of it.
  EXPECT_EQ(server.last().field("page"), "-1");
  EXPECT_EQ(p->getTitle(), "手牌状态");
  EXPECT_TRUE(p->getMenuTitle().isEmpty());
  QStringList rows;
  // The state is read from the rows' accessible names, so this also covers what a screen reader is
  // told. The second token has no "busy" in the answer and counts as free.
  for (BaseListItem* row : p->findChildren<BaseListItem*>()) rows << row->accessibleName();
  EXPECT_EQ(rows, (QStringList{u("001，忙碌"), u("002，空闲")}));
}

// A kind joins a scope with a sign. The first half checks that mapping on plain records, the
// second checks that the list sends the matching criteria and drops them again.
TEST_F(StoreListsTest, TheKindsOfItemsFollowTheirScopeAndSignInListFilterAndEditor) {
  struct Case {
    AddminusType scope;
    double value;
    AddminusMoreType kind;
    const char* criteria;
  };
  // For example, -35.5 in the third scope gives its minus kind, whose criteria ask for type 2 and
  // a value below 0. A value of 0 counts as an addition. "{alias}" is part of the text and is sent
  // as it stands.
  const Case cases[] = {
      {AddminusType::ALL_STUFF_PER_MONTH, 10, AddminusMoreType::ALL_STUFF_PER_MONTH_ADD, "(({alias}.type = 0) and ({alias}.value > 0))"},
      {AddminusType::ALL_STUFF_CURRENT_MONTH, 200, AddminusMoreType::ALL_STUFF_CURRENT_MONTH_ADD,
       "(({alias}.type = 1) and ({alias}.value > 0))"},
      {AddminusType::SINGLE_STUFF_CURRENT_MONTH, -35.5, AddminusMoreType::SINGLE_STUFF_CURRENT_MONTH_MINUS,
       "(({alias}.type = 2) and ({alias}.value < 0))"},
      {AddminusType::SINGLE_STUFF_PER_MONTH, -1, AddminusMoreType::SINGLE_STUFF_PER_MONTH_MINUS,
       "(({alias}.type = 3) and ({alias}.value < 0))"},
      {AddminusType::SINGLE_STUFF_PER_MONTH, 0, AddminusMoreType::SINGLE_STUFF_PER_MONTH_ADD,
       "(({alias}.type = 3) and ({alias}.value > 0))"},
  };
  for (const Case& c : cases) {
    AddMinusItemEntity item;
    item.type = c.scope;
    item.value = Money::fromYuan(c.value);
    EXPECT_EQ(addminusKindOf(item), c.kind) << c.value;
    EXPECT_EQ(addminusKindCriteria(c.kind), c.criteria);
  }
  // An item with neither scope nor value still has a kind, the first one, so an editor always has
  // something to start from.
  EXPECT_EQ(addminusKindOf(AddMinusItemEntity{}), AddminusMoreType::ALL_STUFF_PER_MONTH_ADD);

  server.on("api/addminus/querylist.do", Reply::json(R"({"code":200,"result":"","items":[{"id":1,"name":"全勤奖"}]})"));
  pushRoute(w->rootPage, AddMinusItemListRoute{});
  auto* list = opened<AddMinusItemPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("order"), R"({"direction":1,"field":"udate"})");
  EXPECT_TRUE(server.last().field("criteria").isEmpty());
  list->onSearch();
  // Four scopes with an add and a minus kind each make eight entries; 全部 is the ninth.
  EXPECT_EQ(menuRows().size(), 9);
  chooseFromMenu(QStringLiteral("所有员工单月加项"));
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("criteria"), "(({alias}.type = 1) and ({alias}.value > 0))");
  list->onSearch();
  chooseFromMenu(QStringLiteral("全部"));
  ASSERT_TRUE(server.waitForRequests(3));
  // Passes whether the criteria are left out or sent empty; what matters is that the former kind
  // no longer narrows the list.
  EXPECT_FALSE(server.last().textFields().contains({"criteria", "(({alias}.type = 1) and ({alias}.value > 0))"}));

  // A kind whose search failed is not the list's: the next load asks for every kind again.
  server.onNext("api/addminus/querylist.do", Reply::json(R"({"code":500,"result":"服务器忙"})"));
  // The failure registered above answers this one request; the refresh below gets the standing
  // answer again.
  list->filterBy(AddminusMoreType::ALL_STUFF_PER_MONTH_ADD);
  EXPECT_EQ(toast(), "服务器忙");
  list->listPresenter()->onRefresh();
  // Counted from the start: the opening load, the chosen kind, 全部, the failed kind and this
  // refresh.
  ASSERT_TRUE(server.waitForRequests(5));
  EXPECT_TRUE(server.last().field("criteria").isEmpty());
}

TEST_F(StoreListsTest, TheItemListOpensItsEditorViewingARowAndAddingFromItsBarButNotForTheAccountant) {
  server.on("api/addminus/querylist.do", Reply::json(R"({"code":200,"result":"","items":[{"id":1,"name":"全勤奖"}]})"));
  NavigatorUtils::push(w->rootPage, QStringLiteral("/AddMinusItemList"));
  auto* list = opened<AddMinusItemPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  EXPECT_EQ(list->getMenuTitle(), "添加");
  // Both ways into the editor share the same steps and differ in the mode they must open it with.
  const struct {
    const char* what;
    std::function<void()> act;
    PageMode mode;
  } cases[] = {{"row", [list] { list->onTapMenu(*list->rowAt(0), 0); }, AddMinusItemsEditPage::kViewing},
               {"add", [list] { list->onTapAdd(); }, AddMinusItemsEditPage::kAdd}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    auto* editor = opened<AddMinusItemsEditPage>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->pageMode, c.mode);
    QPointer<BaseHotKeyPage> alive(editor);
    // The editor has to be gone before the next case, or `opened` could find the old one instead
    // of a new one.
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(closes(alive));
  }
  // The role changes while the list is open, and the title follows at the next call.
  GlobalInfo::role = RoleEnum::ACCOUNTING;
  EXPECT_TRUE(list->getMenuTitle().isEmpty());
}

TEST_F(StoreListsTest, AnItemIsAddedSignedByItsKindAndAnEditKeepsItsKind) {
  // The clock is fixed before the page opens, since the month of the new item is taken from it: 16
  // December 2026 is sent as "20261216".
  ScopedFixedClock clock{localTime(2026, 12, 16, 10, 30, 0)};
  clock.install();
  server.on("api/addminus/create.do", Reply::json(R"({"code":200,"result":"ok","object":{"id":9}})"));
  pushRoute(w->rootPage, AddMinusItemEditRoute{});
  auto* p = opened<AddMinusItemsEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->kind, AddminusMoreType::ALL_STUFF_PER_MONTH_ADD);
  EXPECT_FALSE(p->findChild<QWidget*>(QStringLiteral("date@on")));
  // This kind is for a single employee, which makes the employee a required entry and gives the
  // steps below their last refusal.
  p->setKind(AddminusMoreType::SINGLE_STUFF_CURRENT_MONTH_ADD);
  struct Step {
    const char* key;
    const char* text;
    const char* refusal;
  };
  // The steps build on each other: each changes one field and leaves the rest, so a new message
  // means that the checks before it passed. The order is name, amount, employee.
  const Step steps[] = {{"name", "", "名称不能为空！"},
                        {"name", "节日奖金", "请输入正确的金额"},  // the field starts at "0"
                        {"money", "", "金额不能为空！"},
                        {"money", "0", "请输入正确的金额"},
                        {"money", "200", "员工不能为空！"}};
  for (const Step& s : steps) {
    p->field(s.key)->setText(QString::fromUtf8(s.text));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(s.refusal)) << s.key << " " << s.text;
  }
  EXPECT_EQ(server.count(), 0);
  // With a kind for all employees the same entries are enough, so the save that was just refused
  // now goes through.
  p->setKind(AddminusMoreType::ALL_STUFF_CURRENT_MONTH_ADD);
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "新增加减项成功！");
  const RecordedRequest r = server.requestsTo("api/addminus/create.do").value(0);
  EXPECT_EQ(r.field("month"), "20261216");
  // The sign is in the value, so the type names the scope without add or minus. With no employee
  // chosen, the id goes out as 0.
  EXPECT_EQ(r.field("addminus"),
            R"({"value":200.0,"name":"节日奖金","remark":"","employeeId":0,"type":"ALL_STUFF_CURRENT_MONTH"})");

  // A stored deduction opens as its kind with the amount unsigned, and goes back signed.
  server.on("api/addminus/update.do", Reply::json(R"({"code":200,"result":"ok","object":{"id":2}})"));
  const AddMinusItemEntity late = AddMinusItemEntity::fromJson(json(
      R"({"id":2,"name":"迟到扣款","value":-35.5,"type":"SINGLE_STUFF_CURRENT_MONTH","employeeId":4,)"
      R"("employee":{"id":4,"name":"刘芳"},"cdate":1797302400000})"));
  pushRoute(w->rootPage, AddMinusItemEditRoute{.action = PageMode::kEditing, .item = late});
  p = opened<AddMinusItemsEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(enumTitle(p->kind), "个别员工单月减项");
  // The minus is carried by the kind while editing: -35.5 is shown as 35.5 and becomes "-35.5"
  // again in the request.
  EXPECT_EQ(p->field("money")->getText(), "35.5");
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改加减项成功！");
  const Form form = pageForm(server.requestsTo("api/addminus/update.do").value(0));
  ASSERT_EQ(form.size(), 6);
  EXPECT_EQ(form[0].first, "month");
  // Skips the month, which is checked by its name above, and compares the other five. The employee
  // is not among the fields of an update.
  EXPECT_EQ((Form{form.begin() + 1, form.end()}),
            (Form{{"name", "迟到扣款"}, {"remark", ""}, {"id", "2"}, {"value", "-35.5"}, {"type", "SINGLE_STUFF_CURRENT_MONTH"}}));
}

TEST_F(StoreListsTest, TheStoreListsNeedTheirRights) {
  GlobalInfo::role = RoleEnum::MANAGER;
  GlobalInfo::myAuths.clear();
  // The routes are pushed by name, as other pages may do, and one carries a parameter. The refusal
  // comes before a page loads anything, which the request count after the loop confirms.
  for (const char* route : {"RoomMain", "RoomEdit", "BedEdit", "TokenMain", "TokenMultipleAdd", "/handCardStatus",
                            "/AddMinusItemList", "/AddMinusItemEdit?action=0"}) {
    SCOPED_TRACE(route);
    NavigatorUtils::push(w->rootPage, QString::fromLatin1(route));
    EXPECT_EQ(toast(), "无此权限");
  }
  EXPECT_EQ(server.count(), 0);
}

namespace {

// The editor of the row that shows `c`.
QWidget* editorOf(QWidget* page, const TextEditController* c) {
  // Rows are matched by the identity of their controller, not by label or text. A row may have no
  // field, hence the second check; without a match the result is null and callers assert on it.
  for (TextFieldItem* row : page->findChildren<TextFieldItem*>())
    if (row->controller() == c && row->field()) return row->field()->editor();
  return nullptr;
}

}  // namespace

TEST_F(StoreListsTest, ASeriesNamesItsLimitAndRefusesMoreTokensThanThatInsteadOfCuttingThem) {
  pushRoute(w->rootPage, TokenMultipleAddRoute{});
  auto* p = opened<TokenMultipleEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->field("number")->hintText(), "一次最多生成999个");
  QWidget* number = editorOf(p, p->field("number"));
  ASSERT_TRUE(number);
  focusOn(number);
  p->field("number")->clear();
  // Real key presses pass through the editor's own input limits, which text set through the
  // controller might not meet.
  QTest::keyClicks(number, QStringLiteral("5000"));
  EXPECT_EQ(p->field("number")->getText(), "5000");  // kept as typed, not 500
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "一次最多生成999个手牌，请减少数量");
  // The limit is enforced at the save: 5000 is over 999, so nothing is sent rather than a
  // shortened series.
  EXPECT_EQ(server.requestsTo("api/token/createarray.do").size(), 0);
}

TEST_F(StoreListsTest, AnAmountLongerThanItsFieldTakesIsRefusedByNameAndNotSaved) {
  server.on("api/addminus/create.do", Reply::json(R"({"code":200,"result":"ok","object":{"id":9}})"));
  pushRoute(w->rootPage, AddMinusItemEditRoute{});
  auto* p = opened<AddMinusItemsEditPage>();
  ASSERT_TRUE(p);
  p->field("name")->setText(QStringLiteral("节日奖金"));
  QWidget* money = editorOf(p, p->field("money"));
  ASSERT_TRUE(money);
  focusOn(money);
  // Eleven digits are typed and seven stay in the field. Unlike the token count, this field does
  // cut its input.
  QTest::keyClicks(money, QStringLiteral("99999999999"));
  EXPECT_EQ(p->field("money")->getText(), "9999999");
  p->keyCtrlS2SaveData();
  // The 9999999 on show is itself below the limit; the save is refused because digits were
  // dropped, which the user may not have noticed.
  EXPECT_EQ(toast(), "金额不能超过10000000");
  EXPECT_EQ(server.count(), 0);
  // Told once: a save after it goes on with what the field shows.
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "新增加减项成功！");
}

TEST_F(StoreListsTest, ARoomSaveEndsWithItsPageAndARefusedOneMayBeSentAgain) {
  // Closed while the save is out: the late answer runs none of the page's code.
  server.on("api/room/create.do", Reply::json(R"({"code":200,"result":"添加成功","object":{"id":7}})").delayed(300));
  pushRoute(w->rootPage, RoomEditRoute{});
  // A guarded pointer, since the page is destroyed during the test and its end is then waited for.
  QPointer<RoomEditPage> room = opened<RoomEditPage>();
  ASSERT_TRUE(room);
  room->field("name")->setText(QStringLiteral("201"));
  room->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/room/create.do").size() == 1; }));
  w->nav->close(askerOf(room));  // the entry that holds the page (a box on a large window)
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(waitFor([&] { return room.isNull(); }));
  // Outlasts the answer's delay of 300 ms, so a handler that still ran after the page's end would
  // have filled the cached rooms by now.
  QTest::qWait(450);
  drainEvents();
  EXPECT_TRUE(GlobalInfo::rooms.isEmpty());

  // Refused: the page stays open and its next save goes out.
  server.on("api/room/create.do", Reply::json(R"({"code":500,"result":"房间名称重复"})"));
  pushRoute(w->rootPage, RoomEditRoute{});
  room = opened<RoomEditPage>();
  ASSERT_TRUE(room);
  room->field("name")->setText(QStringLiteral("201"));
  room->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "房间名称重复");
  server.on("api/room/create.do", Reply::json(R"({"code":200,"result":"添加成功","object":{"id":7}})"));
  room->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "房间添加成功");
  // The closed page's request, the refused one and the accepted one. Just the last leaves a room
  // in the cache, although the first was also answered with success.
  EXPECT_EQ(server.requestsTo("api/room/create.do").size(), 3);
  ASSERT_EQ(GlobalInfo::rooms.size(), 1);
}
