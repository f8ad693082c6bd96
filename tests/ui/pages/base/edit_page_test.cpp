#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/entity/record_codec.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace tallora::test {

struct Note : BaseItemEntity {
  TALLORA_ITEM_RECORD(Note)
  std::optional<QString> name;
  std::optional<QString> remark;
};

TALLORA_RECORD_CODEC(Note,
  c.field("id", &tallora::test::Note::id)
   .field("name", &tallora::test::Note::name)
   .field("remark", &tallora::test::Note::remark);
)
}  // namespace tallora::test

namespace {

class NoPresenter : public BasePresenter {};

// A small edit page: one text field "name", compared keys and rights as the test sets them.
class NotePage : public BaseUpdateChangeState<Note> {
 public:
  NotePage(Note n, PageMode mode, AuthMap auths = {}, QStringList keys = {QStringLiteral("name")})
      : note_(std::move(n)), mode_(mode), auths_(std::move(auths)), keys_(std::move(keys)) {
    auto* lay = new QVBoxLayout(this);
    edit = new QLineEdit(this);
    lay->addWidget(edit);
  }
  QLineEdit* edit;
  TextEditController* name = nullptr;
  int saves = 0;
  QList<PageMode> modesSeen;

  using BaseUpdateChangeDateState::getActionName;

 protected:
  BasePresenter* createPresenter() override { return new NoPresenter(); }
  Note getItem() override { return note_; }
  PageMode getPageMode() override { return mode_; }
  QStringList getCompareKeys() const override { return keys_; }
  AuthMap getAllAuth() const override { return auths_; }
  void onSaveOrUpdate() override { ++saves; }
  QString deleteUrl() const override { return QStringLiteral("api/note/delete.do"); }
  void onPageModeChanged() override { modesSeen << pageMode; }
  void initState() override {
    BaseUpdateChangeState<Note>::initState();
    name = new TextEditController(QStringLiteral("name"), QStringLiteral("名称"), {}, this);
    name->setText(item.name.value_or(QString()));
    initControllerMap({name});
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, makeAppBar(QStringLiteral("记录")));
  }

 private:
  Note note_;
  PageMode mode_;
  AuthMap auths_;
  QStringList keys_;
};

Note note(std::optional<qint64> id, const QString& name) {
  Note n;
  n.id = id;
  n.name = name;
  return n;
}

class EditPageTest : public PageTest {
 protected:
  EditPageTest() { role = RoleEnum::CASHIER; }
  static void grant(AllAuth a) { GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, a); }
};

}  // namespace

TEST_F(EditPageTest, ActionLabelFollowsModeRightsAndRole) {
  using A = BaseUpdateChangeDateState::AuthMap;
  struct Case {
    const char* what;
    PageMode mode;
    A auths;
    QList<AllAuth> held;
    std::optional<RoleEnum> role;
    bool hotkeySave;
    QString label;
  };
  const Case cases[] = {
      {"no rights map", PageMode::kViewing, {}, {}, RoleEnum::CASHIER, true, "菜单"},
      {"{1:R} held", PageMode::kViewing, {{1, AllAuth::ds}}, {AllAuth::ds}, RoleEnum::CASHIER, true, "菜单"},
      {"{1:R} not held", PageMode::kViewing, {{1, AllAuth::ds}}, {}, RoleEnum::CASHIER, true, "编辑"},
      {"{0:R} held", PageMode::kViewing, {{0, AllAuth::us}}, {AllAuth::us}, RoleEnum::CASHIER, true, "编辑"},
      {"{0:R} not held", PageMode::kViewing, {{0, AllAuth::us}}, {}, RoleEnum::CASHIER, true, ""},
      {"{0:U,1:D} only D", PageMode::kViewing, {{0, AllAuth::us}, {1, AllAuth::ds}}, {AllAuth::ds}, RoleEnum::CASHIER, true, "删除"},
      {"add", PageMode::kAdd, {}, {}, RoleEnum::CASHIER, true, "保存(Ctrl+S)"},
      {"editing, hotkey_save off", PageMode::kEditing, {}, {}, RoleEnum::CASHIER, false, "保存"},
      {"accountant viewing", PageMode::kViewing, {}, {}, RoleEnum::ACCOUNTING, true, ""},
      {"employee adding", PageMode::kAdd, {}, {}, RoleEnum::EMPLOYEE, true, ""},
  };
  for (const Case& c : cases) {
    GlobalInfo::myAuths.clear();
    GlobalInfo::role = c.role;
    for (AllAuth a : c.held) grant(a);
    w->prefs.putBool("hotkey_save", c.hotkeySave);
    NotePage* p = push(new NotePage(note(7, "甲"), c.mode, c.auths));
    drainEvents();  // the app bar, added to the shown page, shows on the next turn
    EXPECT_EQ(p->getActionName(), c.label) << c.what;
    EXPECT_EQ(p->actionButton()->isVisibleTo(p), !c.label.isEmpty()) << c.what;
    w->nav->close(p);
  }
}

TEST_F(EditPageTest, AnEmptyLabelsActionSaysNoRightAndTheKeysDoNothing) {
  NotePage* p = push(new NotePage(note(7, "甲"), PageMode::kViewing, {{0, AllAuth::us}, {1, AllAuth::ds}}));
  p->onTapMenu();
  EXPECT_EQ(takeToast(*w), "无此权限");
  p->edit->setFocus();
  pressKey(Qt::Key_E, Qt::ControlModifier);
  pressKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(p->pageMode, PageMode::kViewing);
  EXPECT_EQ(w->dialogCount(), 0);
}

TEST_F(EditPageTest, BothRightsOpenTheMenuWhoseEditRowEdits) {
  NotePage* p = push(new NotePage(note(7, "甲"), PageMode::kViewing));
  p->onTapMenu();
  auto* menu = topContent<ListSelectDialog>(*w);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->visibleCount(), 2);
  EXPECT_EQ(menu->rowWidget(0)->shownText(), "编辑");
  EXPECT_EQ(menu->rowWidget(1)->shownText(), "删除");
  menu->activate(0);
  EXPECT_EQ(w->dialogCount(), 0);
  EXPECT_EQ(p->pageMode, PageMode::kEditing);
  EXPECT_EQ(p->getActionName(), "保存(Ctrl+S)");
}

TEST_F(EditPageTest, CtrlEEditsOnlyTheTopPage) {
  NotePage* below = push(new NotePage(note(1, "下"), PageMode::kViewing));
  NotePage* top = push(new NotePage(note(2, "上"), PageMode::kViewing));
  top->edit->setFocus();
  pressKey(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(top->pageMode, PageMode::kEditing);
  EXPECT_EQ(below->pageMode, PageMode::kViewing);
  EXPECT_EQ(top->modesSeen, QList<PageMode>{PageMode::kEditing});
}

TEST_F(EditPageTest, HotkeyEditOffRegistersNoCtrlE) {
  w->prefs.putBool("hotkey_edit", false);
  NotePage* p = push(new NotePage(note(2, "上"), PageMode::kViewing));
  ASSERT_EQ(p->hotKeys.size(), 1);
  EXPECT_EQ(p->hotKeys[0].key, Qt::Key_Z);
  p->edit->setFocus();
  pressKey(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(p->pageMode, PageMode::kViewing);
}

TEST_F(EditPageTest, WhileEditingCtrlZStillUndoesTyping) {
  NotePage* p = push(new NotePage(note(2, ""), PageMode::kEditing));
  p->edit->setFocus();
  QTest::keyClicks(p->edit, "abc");
  ASSERT_EQ(p->edit->text(), "abc");
  QTest::keyClick(p->edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(p->edit->text(), "");
  EXPECT_EQ(w->dialogCount(), 0);
  EXPECT_EQ(p->pageMode, PageMode::kEditing);
}

TEST_F(EditPageTest, SaveKeySavesOnlyOutsideViewing) {
  NotePage* viewing = push(new NotePage(note(2, "甲"), PageMode::kViewing));
  viewing->keyCtrlS2SaveData();
  EXPECT_EQ(viewing->saves, 0);
  NotePage* adding = push(new NotePage(note(std::nullopt, ""), PageMode::kAdd));
  adding->keyCtrlS2SaveData();
  EXPECT_EQ(adding->saves, 1);
}

TEST_F(EditPageTest, BackWhileEditingReturnsToViewingKeepingTheTextThenCloses) {
  NotePage* p = push(new NotePage(note(2, "甲"), PageMode::kViewing));
  p->edit->setFocus();
  pressKey(Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(p->pageMode, PageMode::kEditing);
  p->name->setText(QStringLiteral("乙"));
  pressKey(Qt::Key_Escape);
  // The change is asked about first; declined, the page goes back to viewing.
  EXPECT_EQ(confirm(false), "检测到存在设置项被修改，是否需要保存？");
  EXPECT_TRUE(waitFor([&] { return p->pageMode == PageMode::kViewing; }));
  EXPECT_TRUE(w->nav->contains(p));
  EXPECT_EQ(p->name->getText(), "乙");
  EXPECT_EQ(p->saves, 0);
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(w->nav->contains(p));
}

// Escape (or the bar's close button) on a form that may change: unchanged it goes as before;
// changed it asks, "确定" saves and stays for the save to decide, "取消" goes on; a form whose
// fields were filled in when it opened counts as unchanged.
TEST_F(EditPageTest, LeavingAChangedFormAsksWhetherToSave) {
  struct Case {
    const char* what;
    PageMode mode;
    bool change;
    std::optional<bool> answer;  // none: no question
    int saves;
    bool stays;
    PageMode modeAfter;
  };
  const Case cases[] = {
      {"adding, untouched", PageMode::kAdd, false, std::nullopt, 0, false, PageMode::kAdd},
      {"adding, changed, declined", PageMode::kAdd, true, false, 0, false, PageMode::kAdd},
      {"adding, changed, saved", PageMode::kAdd, true, true, 1, true, PageMode::kAdd},
      {"editing, untouched", PageMode::kEditing, false, std::nullopt, 0, true, PageMode::kViewing},
      {"editing, changed, declined", PageMode::kEditing, true, false, 0, true, PageMode::kViewing},
      {"editing, changed, saved", PageMode::kEditing, true, true, 1, true, PageMode::kEditing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotePage* p = push(new NotePage(note(2, "甲"), c.mode));
    drainEvents();
    if (c.change) p->name->setText(QStringLiteral("乙"));
    QPointer<BaseHotKeyPage> alive(p);
    w->nav->maybePop();  // what Escape and the bar's close button do
    if (c.answer)
      EXPECT_EQ(confirm(*c.answer), "检测到存在设置项被修改，是否需要保存？");
    else
      expectNoQuestion();
    drainEvents();
    EXPECT_EQ(p && alive ? p->saves : 0, c.saves);
    if (c.stays) {
      ASSERT_TRUE(alive && w->nav->contains(p));
      EXPECT_EQ(p->pageMode, c.modeAfter);
      NavigatorUtils::goBack(p);
      drainEvents();
    } else {
      EXPECT_TRUE(closes(alive));
    }
  }
}

TEST_F(EditPageTest, ChangeTestComparesTheFirstCopyWithTheCurrentValues) {
  NotePage* p = push(new NotePage(note(2, "甲"), PageMode::kEditing, {}, {QStringLiteral("name"), QStringLiteral("remark")}));
  EXPECT_EQ(p->firstCompareData, Json({{"name", "甲"}, {"remark", ""}}));
  // A key the entity lacks compares "" as unchanged; a key compareData lacks is skipped.
  p->compareData = Json({{"remark", ""}});
  p->compareChangeData();
  EXPECT_FALSE(p->isChanged);
  p->compareData = Json({{"name", "甲"}, {"remark", "新"}});
  p->compareChangeData();
  EXPECT_TRUE(p->isChanged);
}

TEST_F(EditPageTest, ControllersAreKeptByKeyAndOverlayTheEntity) {
  NotePage* p = push(new NotePage(note(2, "甲"), PageMode::kEditing));
  auto* later = new TextEditController(QStringLiteral("name"), QStringLiteral("名称"), {}, p);
  auto* remark = new TextEditController(QStringLiteral("remark"), QStringLiteral("备注"), {}, p);
  p->initControllerMap({p->name, remark, later});
  EXPECT_EQ(p->controller(QStringLiteral("name")), later);
  EXPECT_EQ(p->controllers(), (QList<TextEditController*>{later, remark}));
  later->setText(QStringLiteral("乙"));
  // Empty texts keep the entity's value; absent values are left out.
  EXPECT_EQ(p->insertDataFromController(), Json({{"id", 2}, {"name", "乙"}}));
}

namespace {

class EditPageDeleteTest : public EditPageTest {
 protected:
  void SetUp() override {
    EditPageTest::SetUp();
    Store s;
    s.id = 2;
    GlobalInfo::store = s;
    w->prefs.putInt("storeid", 5);
  }

  // Presses Ctrl+Z and confirms the question; the question's text, its title bar shown.
  bool deleteAndConfirm(NotePage* p, QString* asked, bool* titled) {
    p->edit->setFocus();
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    if (!waitFor([&] { return topContent<ConfirmDialog>(*w) != nullptr; })) return false;
    auto* c = topContent<ConfirmDialog>(*w);
    *asked = c->contentText()->text();
    *titled = c->frame()->titleBar() && c->frame()->titleBar()->isVisibleTo(c);
    c->frame()->confirmButton()->click();
    return true;
  }
};

}  // namespace

TEST_F(EditPageDeleteTest, ConfirmedDeleteSendsZeroIdAndTheSessionStoreThenClosesWithDelete) {
  server.on("api/note/delete.do", Reply::json(R"({"code":200,"result":"ok"})"));
  std::optional<QVariant> result;
  NotePage* p = push(new NotePage(note(std::nullopt, "甲"), PageMode::kViewing), [&](const QVariant& r) { result = r; });
  QString asked;
  bool titled = true;
  ASSERT_TRUE(deleteAndConfirm(p, &asked, &titled));
  EXPECT_EQ(asked, "确定要删除吗？");
  EXPECT_FALSE(titled);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().path, "/store/api/note/delete.do");
  EXPECT_EQ(server.last().field("id"), "0");
  EXPECT_EQ(server.last().field("storeid"), "2");
  ASSERT_TRUE(waitFor([&] { return topContent<ToastDialog>(*w) != nullptr; }));
  EXPECT_TRUE(w->nav->contains(p));  // the page waits for the tip
  EXPECT_EQ(takeToast(*w), "删除成功");
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  EXPECT_EQ(result->value<OperationType>(), OperationType::DELETE);
  EXPECT_FALSE(w->nav->contains(p));
}

TEST_F(EditPageDeleteTest, ARefusedDeleteKeepsThePageInViewingMode) {
  server.on("api/note/delete.do", Reply::json(R"({"code":500,"result":"记录不存在"})"));
  NotePage* p = push(new NotePage(note(9, "甲"), PageMode::kViewing));
  QString asked;
  bool titled = true;
  ASSERT_TRUE(deleteAndConfirm(p, &asked, &titled));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("id"), "9");
  ASSERT_TRUE(waitFor([&] { return topContent<ToastDialog>(*w) != nullptr; }));
  EXPECT_EQ(takeToast(*w), "记录不存在");
  EXPECT_TRUE(w->nav->contains(p));
  EXPECT_EQ(p->pageMode, PageMode::kViewing);
}
