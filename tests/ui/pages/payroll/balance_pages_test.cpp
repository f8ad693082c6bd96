// The income and expense items ("/BalanceList", "/BalanceEdit") with the session's cache of
// them, and the entry form ("/BalanceItemAdd").

#include "core/global/global_info.h"
#include "core/utils/date_time_ex_utils.h"
#include "support/scoped_prefs.h"
#include "support/ui/page_kit.h"
#include "ui/framework/money_request.h"
#include "ui/pages/payroll/balance_pages.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Checks the income and expense items, their picker list and the entry form that books money on
// them, by comparing the posted fields, the toasts and the item cache in GlobalInfo::balances.
// SetUp signs in a manager, caches two items and scripts the ledger that a booking reads before it
// is sent. An item's edits reach the cache only after the server accepts them. A booking whose
// answer was lost is remembered beyond its page, so the next form compares the ledger with it
// before sending anything. That memory is shared between tests and is cleared in SetUp.
BalanceItemEntity balanceItem(qint64 id, const char* name, BalanceType type) {
  BalanceItemEntity b;
  b.id = id;
  b.name = QString::fromUtf8(name);
  b.item = b.name;
  b.type = type;
  return b;
}

// Lists the cached names in cache order, with an empty text for an item without a name, so that
// additions, replacements and removals show in one comparison.
QStringList cachedNames() {
  QStringList out;
  for (const BalanceItemEntity& b : GlobalInfo::balances) out << b.name.value_or(QString());
  return out;
}

class BalancePagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::bm)});
    // Index 1, the expense item with id 3, is the one the edit, delete and booking tests work on.
    GlobalInfo::balances = {balanceItem(1, "其他收入", BalanceType::RECEIPT), balanceItem(3, "水电费", BalanceType::EXPENSE)};
    // Unfinished bookings outlive the page that sent them. One left over from an earlier test
    // would make a later save read the ledger and perhaps skip its own request.
    MoneyRequest::forgetPending();
    // The ledger a booking notes before it goes.
    server.on("api/balance/querylist.do", Reply::json(rowsAnswer(json(R"([{"id":30,"balanceItem":{"id":3},"money":12.5,"paymentId":-1}])"))));
  }
  ScopedMemoryPrefs prefs;
};

}  // namespace

TEST_F(BalancePagesTest, ANewItemIsSentAsTypedOnceItsNameIsNewAndJoinsTheCache) {
  // Both creates get this same answer, naming 房租. The cache still ends up with "水电费 " for the
  // first one, so the cached name is the typed one and not the answer's.
  server.on("api/balanceitem/create.do", Reply::json(okAnswer(Json{{"id", 9}, {"item", "房租"}})));
  auto* p = open<BalanceEditPage>(BalanceEditRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "添加收支项");
  // The empty name is checked first and the duplicate second, both against local data, so the
  // server is not asked.
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "收支项名称不能为空！");
  p->nameField()->setText(QStringLiteral("水电费"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "相同名字的收支项已经存在");
  EXPECT_EQ(server.count(), 0);
  // A new item starts as an expense. Two flips lead back to it, which is why both requests below
  // carry EXPENSE.
  p->flipType();
  EXPECT_EQ(toast(), "类型已切换为收入");
  p->flipType();
  EXPECT_EQ(toast(), "类型已切换为支出");

  p->nameField()->setText(QStringLiteral("水电费 "));  // not trimmed: another name
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "添加成功！");
  auto* again = open<BalanceEditPage>(BalanceEditRoute{});
  again->nameField()->setText(QStringLiteral("房租"));
  again->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "添加成功！");
  const QList<RecordedRequest> sent = server.requestsTo("api/balanceitem/create.do");
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].field("balanceitem"), R"({"name":"水电费 ","type":"EXPENSE"})");
  // The whole list is compared, so a further field or a changed order in it would fail, which the
  // single field lookup above would not notice.
  EXPECT_EQ(pageForm(sent[1]), (QList<QPair<QString, QString>>{{"balanceitem", R"({"name":"房租","type":"EXPENSE"})"}}));
  EXPECT_EQ(cachedNames(), (QStringList{"其他收入", "水电费", "水电费 ", "房租"}));
}

TEST_F(BalancePagesTest, AnEditSendsRemarkNameAndIdAndReplacesTheCachedItem) {
  server.on("api/balanceitem/update.do", Reply::json(okAnswer(Json{{"id", 3}, {"item", "电费"}})));
  auto* p = open<BalanceEditPage>(BalanceEditRoute{.action = PageMode::kViewing, .item = GlobalInfo::balances[1]});
  EXPECT_EQ(p->pageTitle(), "查看");
  p->keyCtrlS2SaveData();  // viewing: nothing to save
  p->onTapMenu();
  EXPECT_EQ(menuRows(), (QStringList{"编辑", "删除"}));
  chooseFromMenu(QStringLiteral("编辑"));
  EXPECT_EQ(p->pageTitle(), "编辑收支项");
  p->flipType();  // fixed once the item exists
  EXPECT_EQ(p->type, BalanceType::EXPENSE);
  p->nameField()->setText(QStringLiteral("其他收入"));  // the name check is only for new items
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功！");
  // value(0) gives an empty record when nothing was sent, so a missing request fails the
  // comparison instead of crashing the test.
  const RecordedRequest r = server.requestsTo("api/balanceitem/update.do").value(0);
  // The remark is sent even when empty. The type is not sent, in line with its being fixed once
  // the item exists.
  EXPECT_EQ(pageForm(r), (QList<QPair<QString, QString>>{{"remark", ""}, {"name", "其他收入"}, {"id", "3"}}));
  EXPECT_EQ(cachedNames(), (QStringList{"其他收入", "其他收入"}));
  // Both cached names are now equal, so the id shows that the edited item was replaced in its own
  // place and not appended.
  EXPECT_EQ(GlobalInfo::balances[1].id, 3);
}

TEST_F(BalancePagesTest, ADeleteSendsTheSessionsStoreAndDropsTheItemOnceAccepted) {
  // The first delete is refused by the server: its message is shown as the toast and the cache
  // keeps both items. The second attempt gets the answer registered further down.
  server.onNext("api/balanceitem/delete.do", Reply::json(failAnswer(4000, QStringLiteral("收支项已被使用"))));
  auto* p = open<BalanceEditPage>(BalanceEditRoute{.action = PageMode::kViewing, .item = GlobalInfo::balances[1]});
  p->onTapMenu();
  chooseFromMenu(QStringLiteral("删除"));
  EXPECT_EQ(confirm(), "确定要删除收支项“水电费”吗？");
  EXPECT_EQ(toast(), "收支项已被使用");
  EXPECT_EQ(cachedNames(), (QStringList{"其他收入", "水电费"}));

  server.on("api/balanceitem/delete.do", Reply::json(okAnswer()));
  // The page goes away once the delete is accepted. QPointer turns null when the object is
  // destroyed, so it can still be tested where the raw pointer could not.
  QPointer<BaseHotKeyPage> held(p);
  p->onTapMenu();
  chooseFromMenu(QStringLiteral("删除"));
  // The question was compared above. The call is still needed, because it accepts the dialog and
  // so lets the delete go out.
  confirm();
  EXPECT_EQ(toast(), "删除成功");
  EXPECT_TRUE(closes(held));
  EXPECT_EQ(server.last().textFields(), (QList<QPair<QString, QString>>{{"id", "3"}, {"storeid", "2"}}));
  EXPECT_EQ(cachedNames(), QStringList{"其他收入"});
}

TEST_F(BalancePagesTest, TheListNeedsItsRightExceptAsAPickerWhichReturnsTheActivatedItem) {
  // Signed in with no rights at all: both routes answer with the refusal and load nothing.
  signIn(RoleEnum::CASHIER);
  for (const QString& route : {routeText(BalanceListRoute{}), routeText(BalanceEditRoute{})}) {
    NavigatorUtils::push(w->rootPage, route);
    EXPECT_EQ(toast(), "无此权限") << route.toStdString();
  }
  EXPECT_EQ(server.count(), 0);

  server.on("api/balanceitem/querylist.do",
            Reply::json(rowsAnswer(json(R"([{"id":3,"name":"水电费","item":"水电费","type":"EXPENSE","remark":"每月"}])"))));
  std::optional<BalanceItemEntity> picked;
  // With checkItem the same list opens for the same cashier, so someone who may not manage the
  // items can still pick one.
  pushRouteResult(w->rootPage, BalanceListRoute{.checkItem = true}, [&](const QVariant& r) {
    // A page may also return nothing or a value of another type, so the type is checked before the
    // value is taken as an item.
    if (r.metaType() == QMetaType::fromType<BalanceItemEntity>()) picked = r.value<BalanceItemEntity>();
  });
  auto* list = opened<BalanceMainPage>();
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  EXPECT_EQ(pageForm(server.last()), (QList<QPair<QString, QString>>{{"page", "1"}}));
  // The cell is looked up by the column's own key. It shows the type in words, 支出 for EXPENSE.
  EXPECT_EQ(list->tableCells(*list->rowAt(0)).value(list->columns.at(1).column), "支出");
  list->onTapMenu(*list->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return picked.has_value(); }));
  EXPECT_EQ(picked->id, 3);
}

TEST_F(BalancePagesTest, TheEntryFormChecksInOrderAndSendsTheAmountAsTyped) {
  server.on("api/balance/create.do", Reply::json(okAnswer(Json{{"id", 40}})));
  // Notes each opening of the picker with its route values and lets the test answer in its place,
  // so the list itself need not load.
  PageRecorder picker({"BalanceMainPage"});
  auto* p = open<BalanceEntryEditPage>(BalanceItemAddRoute{});
  QPointer<BaseHotKeyPage> held(p);
  EXPECT_EQ(p->pageTitle(), "新增收支");
  EXPECT_FALSE(p->actionButton() && p->actionButton()->isVisible());
  PaymentEntity cash;
  cash.id = -1;
  cash.name = QStringLiteral("现金");
  // Step i supplies what refusal i - 1 asked for, and step 0 supplies nothing. The loop therefore
  // meets the refusals in the form's own order: item, amount, payment type.
  const std::function<void()> steps[] = {
      [] {},
      [&] {
        p->chooseItem();
        // ASSERT needs a function returning void and leaves only this lambda, so a failure here is
        // recorded while the outer test goes on.
        ASSERT_TRUE(waitFor([&] { return picker.opened.size() == 1; }));
        EXPECT_TRUE(routeFrom<BalanceListRoute>(picker.opened[0].values).checkItem);
        picker.answer(QVariant::fromValue(GlobalInfo::balances[1]));
      },
      [&] { p->moneyField()->setText(QStringLiteral("0")); },
      [&] { p->setPayment(cash); },
  };
  const char* refusals[] = {"类型不能为空！", "金额不能为空！", "支付方式不能为空！"};
  for (int i = 0; i < 3; ++i) {
    steps[i]();
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(refusals[i])) << i;
  }
  EXPECT_EQ(server.count(), 0);
  // The last step completes the form. It stands outside the loop because no refusal follows it.
  steps[3]();
  server.clearRequests();
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "添加成功！");
  EXPECT_TRUE(closes(held));
  ASSERT_EQ(server.requestsTo("api/balance/create.do").size(), 1);
  EXPECT_EQ(pageForm(server.last()),
            (QList<QPair<QString, QString>>{{"money", "0"}, {"paymentid", "-1"}, {"itemid", "3"}}));
}

TEST_F(BalancePagesTest, AViewedEntryFormPicksNoItemAndDeletesNothing) {
  BalanceItemEntity shown = GlobalInfo::balances[1];
  auto* p = open<BalanceEntryEditPage>(BalanceItemAddRoute{.action = PageMode::kViewing, .item = shown});
  EXPECT_EQ(p->pageTitle(), "水电费");
  PageRecorder picker({"BalanceMainPage"});
  // A viewed entry must not change its item, so the picker stays closed. Draining the events first
  // gives a wrongly opened one the time to appear.
  p->chooseItem();
  drainEvents();
  EXPECT_TRUE(picker.opened.isEmpty());
  pressKey(Qt::Key_Z, Qt::ControlModifier);
  drainEvents();
  EXPECT_TRUE(server.requestsTo("api/balanceitem/delete.do").isEmpty());
  p->keyCtrlS2SaveData();
  drainEvents();
  EXPECT_EQ(server.count(), 0);
}

TEST_F(BalancePagesTest, AnEntryWhoseAnswerWasLostIsReadBackOnTheNextFormAndNotBookedTwice) {
  PaymentEntity cash;
  cash.id = -1;
  cash.name = QStringLiteral("现金");
  // Both forms are filled by the same lambda, because the second must repeat the lost booking
  // exactly to be recognised as the same one.
  const auto fill = [&](BalanceEntryEditPage* p) {
    p->setItem(GlobalInfo::balances[1]);
    p->moneyField()->setText(QStringLiteral("12.5"));
    p->setPayment(cash);
  };
  // The connection drops once the entry went out.
  server.onNext(QStringLiteral("api/balance/create.do"), Reply::close());
  auto* first = open<BalanceEntryEditPage>(BalanceItemAddRoute{});
  fill(first);
  first->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "新增收支结果未知，请核对后再试");
  ASSERT_EQ(server.requestsTo("api/balance/create.do").size(), 1);
  const QPointer<BaseHotKeyPage> firstAlive(first);
  NavigatorUtils::goBack(first);
  ASSERT_TRUE(closes(firstAlive));

  // The server booked it (entry 41, newer than the 30 noted before it went).
  server.on("api/balance/querylist.do", Reply::json(rowsAnswer(json(R"([
      {"id":41,"balanceItem":{"id":3},"money":12.5,"paymentId":-1},
      {"id":30,"balanceItem":{"id":3},"money":12.5,"paymentId":-1}])"))));
  // Forgets the first form's requests, so the counts below cover only the second form: one ledger
  // read and no create.
  server.clearRequests();
  auto* again = open<BalanceEntryEditPage>(BalanceItemAddRoute{});
  fill(again);
  const QPointer<BaseHotKeyPage> alive(again);
  again->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "上次新增收支已成功，不再重复新增收支");
  EXPECT_EQ(toast(), "添加成功！");
  EXPECT_TRUE(closes(alive));
  EXPECT_EQ(server.requestsTo("api/balance/querylist.do").size(), 1);
  EXPECT_TRUE(server.requestsTo("api/balance/create.do").isEmpty());
}

TEST_F(BalancePagesTest, TheMonthsEntriesNeedTheirRightAndAddingNeverGoesToTheAccountant) {
  // Without el_bl the page opens but asks for nothing and stays empty. Draining the events gives
  // an unwanted request time to show up before the check.
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::bea)});
  auto* blind = push(new BalanceManagePage());
  drainEvents();
  EXPECT_EQ(blind->getTitle(), "收支管理");
  EXPECT_TRUE(server.requestsTo("api/balance/querylist.do").isEmpty());
  EXPECT_EQ(blind->provider.size(), 0);

  signIn(RoleEnum::MANAGER, 1,
         {grantedName(RoleEnum::MANAGER, AllAuth::el_bl), grantedName(RoleEnum::MANAGER, AllAuth::bea)});
  auto* list = push(new BalanceManagePage());
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  const RecordedRequest asked = server.requestsTo("api/balance/querylist.do").first();
  EXPECT_EQ(asked.field("criteria"), DateTimeExUtils::monthCriteria(0, QStringLiteral("cdate"), true));
  EXPECT_EQ(asked.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(list->getMenuTitle(), "添加");

  // The list is still open while the session changes. The menu title follows the current role, so
  // the accountant gets no add button although she holds the same two rights.
  signIn(RoleEnum::ACCOUNTING, 1,
         {grantedName(RoleEnum::ACCOUNTING, AllAuth::el_bl), grantedName(RoleEnum::ACCOUNTING, AllAuth::bea)});
  EXPECT_EQ(list->getMenuTitle(), "");
}

TEST_F(BalancePagesTest, TheLedgerEntryRefusesWhatIsNoAmountAndBooksTheAmountAsTyped) {
  PaymentEntity cash;
  cash.id = -1;
  cash.name = QStringLiteral("现金");
  // The form takes its preset payment type from this cache, so it has to be filled before the page
  // opens.
  GlobalInfo::payments = {cash};
  server.on("api/balance/create.do", Reply::json(okAnswer(Json{{"id", 42}})));
  std::optional<BalanceEntity> returned;
  // This route opens the same page class as BalanceItemAddRoute but in another manner: item and
  // payment are preset, zero is refused, and the new entry is returned to the caller.
  pushRouteResult(w->rootPage, BalanceEntryRoute{}, [&](const QVariant& r) {
    if (r.metaType() == QMetaType::fromType<BalanceEntity>()) returned = r.value<BalanceEntity>();
  });
  auto* p = opened<BalanceEntryEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "添加收支详情");
  // The first cached item and payment type.
  EXPECT_EQ(p->itemText, "其他收入");
  EXPECT_EQ(p->paymentId, -1);
  EXPECT_EQ(p->moneyField()->getText(), "0.0");
  // Covers an empty field, zero in two spellings and text that is no number; all four get the same
  // refusal.
  for (const char* amount : {"", "0", "0.00", "abc"}) {
    p->moneyField()->setText(QString::fromUtf8(amount));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), "请输入正确的金额") << amount;
  }
  // The field itself drops the minus sign, so a negative amount cannot be typed.
  p->moneyField()->setText(QStringLiteral("-12"));
  EXPECT_EQ(p->moneyField()->getText(), "12");
  // The amount is valid by now, so clearing the item shows that the item is checked after the
  // amount.
  p->setItem(BalanceItemEntity{});
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请选择收支项");
  EXPECT_EQ(server.count(), 0);

  p->setItem(GlobalInfo::balances[1]);
  p->moneyField()->setText(QStringLiteral("12.50"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "创建成功");
  ASSERT_TRUE(waitFor([&] { return returned.has_value(); }));
  ASSERT_EQ(server.requestsTo("api/balance/create.do").size(), 1);
  // The amount goes out as the typed text. Passing it through a number would have turned 12.50
  // into 12.5.
  EXPECT_EQ(pageForm(server.requestsTo("api/balance/create.do").first()),
            (QList<QPair<QString, QString>>{{"itemid", "3"}, {"money", "12.50"}, {"paymentid", "-1"}, {"remark", ""}}));
}

TEST_F(BalancePagesTest, ABookedEntryIsOnlyEditedWithoutTheDeleteRightAndSendsItsNewTime) {
  // With the bem right alone there is one action left, so the button reads 编辑 and pressing it
  // switches to editing at once, with no menu to choose from.
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::bem)});
  BalanceEntity booked = BalanceEntity::fromJson(json(R"({"id":41,"money":30.5,"remark":"三月","cdate":1721008800000,
      "paymentId":-1,"balanceItem":{"id":3,"name":"水电费","type":"EXPENSE"},"operator":{"id":3,"name":"张收银"}})"));
  server.on("api/balance/update.do", Reply::json(okAnswer()));
  std::optional<BalanceEntity> returned;
  pushRouteResult(w->rootPage, BalanceEntryRoute{.action = PageMode::kViewing, .isFromRecord = true, .entry = booked}, [&](const QVariant& r) {
    if (r.metaType() == QMetaType::fromType<BalanceEntity>()) returned = r.value<BalanceEntity>();
  });
  auto* p = opened<BalanceEntryEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "收支详情");
  EXPECT_EQ(p->itemText, "水电费");
  EXPECT_EQ(p->moneyField()->getText(), "30.5");
  EXPECT_EQ(p->getActionName(), "编辑");
  p->onTapMenu();
  EXPECT_EQ(p->pageTitle(), "编辑收支");
  // Eighteen hours before the booked time, so the request and the returned entry can be told from
  // the original.
  p->cdate = 1720944000000;
  p->moneyField()->setText(QStringLiteral("31"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "更新成功");
  ASSERT_TRUE(waitFor([&] { return returned.has_value(); }));
  // The unchanged remark is sent along, but neither item nor payment type is, so an edit cannot
  // move the entry to another item.
  EXPECT_EQ(pageForm(server.requestsTo("api/balance/update.do").first()),
            (QList<QPair<QString, QString>>{{"id", "41"}, {"money", "31"}, {"remark", "三月"}, {"cdate", "1720944000000"}}));
  // The server's answer was given no entry, so the returned one has to carry the page's own new
  // amount and time.
  EXPECT_EQ(returned->money, Money::fromYuan(31));
  EXPECT_EQ(returned->cdate, 1720944000000);
  EXPECT_TRUE(server.requestsTo("api/balance/create.do").isEmpty());
}
