/*
 * The row menu of the turn queue is checked at two levels. The plain functions are called directly
 * for menu entries, reordering and turn counts; then a real queue page runs against a fake server,
 * where a tap opens the menu, a choice leads to a question or an input, and the answer is posted
 * and the list fetched again. The page tests sign in before open(), since the rights given there
 * decide which entries the menu offers.
 */
#include <gtest/gtest.h>

#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/pages/main/main_home_list_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

EmployeeItemEntity staff(qint64 id, const char* sn, const char* name, bool leaved = false) {
  EmployeeItemEntity e;
  e.id = id;
  e.sn = QString::fromUtf8(sn);
  e.name = QString::fromUtf8(name);
  e.leaved = leaved;
  return e;
}

// An unset id becomes 0 instead of being skipped, so the result keeps the queue's length and
// positions.
QList<qint64> moveIds(const QList<EmployeeItemEntity>& q) {
  QList<qint64> out;
  for (const EmployeeItemEntity& e : q) out << e.id.value_or(0);
  return out;
}

QStringList labels(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows) out << r.item.value_or(QString());
  return out;
}

// The ids are neither sorted nor equal to the positions, so code that confuses an id with an index
// gives a visibly different order.
const QList<EmployeeItemEntity> kMoveQueue = {staff(12, "1", "甲"), staff(7, "2", "乙"), staff(30, "3", "丙"),
                                          staff(5, "4", "丁")};

}  // namespace

TEST(QueueMenu, EntriesFollowPositionRightsAndEdition) {
  const EmployeeItemEntity e = staff(1, "5", "张三");
  struct Case {
    int p, n;
    bool adjust, fr, chain;
    QStringList want;
  } cases[] = {
      {0, 4, true, false, false, {"下移", "移至末位", "移动至指定位置", "停牌"}},
      {3, 4, true, false, false, {"上移", "移至首位", "移动至指定位置", "停牌"}},
      {1, 2, true, true, false, {"上移", "移至首位", "停牌", "修改圈数"}},
      {0, 1, true, false, false, {"停牌"}},
      {1, 4, false, true, false, {"停牌", "修改圈数"}},
      {1, 4, false, false, true, {"停牌", "请假", "排钟状态调整"}},
  };
  // Moves need the adjust right and somewhere to go: the first row has no way up, the last none
  // down, and a queue of one has no moves. With two rows the entry for a chosen position is
  // dropped as well, since one step already covers it.
  for (const Case& c : cases)
    EXPECT_EQ(labels(work_queue::queueMenu(e, c.p, c.n, c.adjust, c.fr, c.chain)), c.want) << c.p << "/" << c.n;

  // A stopped employee gets the entry for resuming in place of stopping, and with run 3 the
  // overtime entry takes the place of leave.
  EmployeeItemEntity off = staff(1, "5", "张三", true);
  off.scheduleRun = 3;
  off.queueState = 2;
  EXPECT_EQ(labels(work_queue::queueMenu(off, 0, 1, false, false, true)), (QStringList{"复牌", "加班", "排钟状态调整"}));
}

TEST(QueueMenu, MovesRearrangeACopyOfTheQueue) {
  // The second argument is the row's index and the third the move: 0 one up, 1 one down, 2 to the
  // top, 3 to the end. Here index 3 is id 5, which goes to the front while the others keep their
  // order.
  EXPECT_EQ(moveIds(work_queue::movedQueue(kMoveQueue, 3, 2)), (QList<qint64>{5, 12, 7, 30}));
  EXPECT_EQ(moveIds(work_queue::movedQueue(kMoveQueue, 0, 3)), (QList<qint64>{7, 30, 5, 12}));
  EXPECT_EQ(moveIds(work_queue::movedQueue(kMoveQueue, 2, 0)), (QList<qint64>{12, 30, 7, 5}));
  EXPECT_EQ(moveIds(work_queue::movedQueue(kMoveQueue, 2, 1)), (QList<qint64>{12, 7, 5, 30}));
  EXPECT_EQ(moveIds(work_queue::movedQueue(kMoveQueue, 0, 0)), moveIds(kMoveQueue));  // nothing above the first
  // Below a colleague higher up and below one lower down.
  EXPECT_EQ(moveIds(work_queue::movedBelow(kMoveQueue, 5, 12)), (QList<qint64>{12, 5, 7, 30}));
  // The arguments are ids, first the one moved, then the one it goes below. Taking out 12 shifts
  // 30 from index 2 to 1, so the new place has to be counted after the removal.
  EXPECT_EQ(moveIds(work_queue::movedBelow(kMoveQueue, 12, 30)), (QList<qint64>{7, 30, 12, 5}));
  // The text is a compact JSON array without blanks, the same form the page posts in its queue
  // field.
  EXPECT_EQ(work_queue::queueIds(kMoveQueue), "[12,7,30,5]");
}

TEST(QueueMenu, TurnCountIsAWholeNumber) {
  // Blanks around the number are ignored, but a sign, a fraction, a trailing letter or a Chinese
  // numeral yields no value at all.
  EXPECT_EQ(work_queue::turnCount(QStringLiteral("3")), 3);
  EXPECT_EQ(work_queue::turnCount(QStringLiteral(" 12 ")), 12);
  for (const char* bad : {"3.5", "", "-1", "3a", "三"}) EXPECT_FALSE(work_queue::turnCount(QString::fromUtf8(bad))) << bad;
}

namespace {

Json employeeJson(qint64 id, const char* sn, const char* name) {
  return Json{{"id", id}, {"sn", sn}, {"name", name}, {"item", name}, {"turnCount", 1}};
}


// The tab is looked up by its shortcut key, so its place in the list may change; with no match a
// default item comes back.
HomeItem queueTab() {
  for (const HomeItem& item : MainPcProvider::findHomeManagerItem())
    if (item.shortcutKey == Qt::Key_Q) return item;
  return {};
}

// Every test starts with the same four rows, ids 12, 7, 30 and 5, so a row index used in a test
// can be read off this answer.
class QueueMovesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    server.on("api/queue2/getcurrentqueue.do",
              Reply::json(rowsAnswer(Json::array({employeeJson(12, "1", "甲"), employeeJson(7, "2", "乙"),
                                              employeeJson(30, "3", "丙"), employeeJson(5, "5", "丁")}))));
  }
  // Returns once the page is mounted, its loading dialog is gone and all four rows are there; a
  // tap before that would index an empty list. The waits use EXPECT because ASSERT cannot be used
  // in a function that returns a value, so a timeout is recorded and the page still returned.
  MainHomeListPage<EmployeeItemEntity>* open() {
    auto* page = dynamic_cast<MainHomeListPage<EmployeeItemEntity>*>(home_list::makePage(queueTab()));
    if (!page) return nullptr;
    w->nav->pushPage(page);
    EXPECT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(waitFor([page] { return page->mounted() && !page->isShowDialog() && page->presenter()->items.size() == 4; }));
    return page;
  }
  QList<RecordedRequest> to(const QString& path) const { return server.requestsTo(path); }
  // The tap handler is called directly, without a mouse event. A failed ASSERT here leaves only
  // this helper, not the test that called it.
  void tap(MainHomeListPage<EmployeeItemEntity>* page, int index) {
    page->onTapEdit(page->presenter()->items.at(index), index);
    ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  }
};

}  // namespace

TEST_F(QueueMovesTest, MoveToTheTopAsksThenPostsTheWholeOrderAndTakesTheAnswer) {
  signIn(RoleEnum::CASHIER, 1, {"c_adjust_turn"});
  server.on("api/queue2/setcurrentqueue.do",
            Reply::json(rowsAnswer(Json::array({employeeJson(5, "5", "丁"), employeeJson(12, "1", "甲")}))));
  auto* page = open();
  ASSERT_TRUE(page);
  tap(page, 3);
  // The wrapper stops the test when the helper fails fatally; otherwise it would run on without a
  // dialog.
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("移至首位")));
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), "是否将5号丁移至首位？");
  q->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return to("api/queue2/setcurrentqueue.do").size() == 1; }));
  // The whole order is sent, not just the moved id: 5 leaves index 3 for the front and 12, 7, 30
  // follow unchanged.
  EXPECT_EQ(to("api/queue2/setcurrentqueue.do").first().field("queue"), "[5,12,7,30]");
  EXPECT_EQ(toast(), "设置成功");
  // Checked before the wait below, because the reload is answered with 12 and 7 in front again.
  EXPECT_EQ(moveIds(GlobalInfo::queueEmployees).mid(0, 2), (QList<qint64>{5, 12}));
  // The tip closed: the list comes again from the server.
  EXPECT_TRUE(waitFor([&] { return to("api/queue2/getcurrentqueue.do").size() == 2; }));
}

TEST_F(QueueMovesTest, WithoutTheRightOnlyStopAndTheTurnCountWhichPostsWholeNumbersOnly) {
  signIn(RoleEnum::CASHIER, 1, {"c_fr"});
  server.on("api/queue2/adjust.do", Reply::json(R"({"code":200,"result":""})"));
  auto* page = open();
  ASSERT_TRUE(page);
  // The rejected text comes first, so the single request counted after the loop can only belong to
  // the second pass.
  for (const char* typed : {"3.5", "3"}) {
    tap(page, 1);
    EXPECT_EQ(menuRows(), (QStringList{"停牌", "修改圈数"}));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("修改圈数")));
    ASSERT_TRUE(input(QString::fromUtf8(typed)));
    if (QString::fromUtf8(typed) == "3.5") {
      EXPECT_EQ(toast(), "请输入整数圈数");
      EXPECT_TRUE(to("api/queue2/adjust.do").isEmpty());
    }
  }
  ASSERT_TRUE(waitFor([&] { return to("api/queue2/adjust.do").size() == 1; }));
  const RecordedRequest r = to("api/queue2/adjust.do").first();
  // Only the leading names are compared, which leaves room for further fields after them. Row 1 is
  // id 7, hence the employeeid below.
  EXPECT_EQ(r.fieldNames().mid(0, 2), (QStringList{"turncount", "employeeid"}));
  EXPECT_EQ(r.field("turncount"), "3");
  EXPECT_EQ(r.field("employeeid"), "7");
  EXPECT_EQ(toast(), "设置成功");
  EXPECT_TRUE(waitFor([&] { return to("api/queue2/getcurrentqueue.do").size() == 2; }));
}

TEST_F(QueueMovesTest, StopAsksAndPostsTheEditionFlag) {
  // No extra right is given: stopping a turn is offered without one.
  signIn(RoleEnum::CASHIER);
  server.on("api/employee/leave.do", Reply::json(R"({"code":200,"result":""})"));
  auto* page = open();
  ASSERT_TRUE(page);
  tap(page, 0);
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("停牌")));
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), "是否将1号甲停牌？");
  q->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return to("api/employee/leave.do").size() == 1; }));
  const RecordedRequest r = to("api/employee/leave.do").first();
  EXPECT_EQ(r.fieldNames().mid(0, 3), (QStringList{"leave", "id", "bv"}));
  EXPECT_EQ(r.field("leave"), "true");
  EXPECT_EQ(r.field("id"), "12");
  // The flag is sent even outside the chain edition, as the text "false", and is not left out.
  EXPECT_EQ(r.field("bv"), "false");
}
