// The referral commissions: per employee over a period (rows without referrals dropped, the
// cross-store mark, the commission only for those who may see it), one employee's records,
// the correction of one, and the commissions of one recharge with their editor, which sends
// the recharge's whole list once the server takes it.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/data_search/recharge_commission_pages.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const char* kReferTotalsUrl = "api/audit2/queryemployeerecommendcardaudit.do";
const char* kReferListUrl = "api/commission/querylist.do";

// 赵静 of another store (refId 7, here 3), 刘芳 without referrals, 陈静 with two recharges.
const char* kReferRows = R"([
    {"employeeId":3,"refId":7,"name":"赵静","shopName":"二店","cardDeductCount":1,"cardDeductMoney":100,
     "cardDeductSalary":12.5,"chargeDeductCount":1,"chargeDeductMoney":200,"chargeDeductSalary":0.5},
    {"employeeId":4,"refId":4,"name":"刘芳","cardDeductCount":0,"chargeDeductCount":0},
    {"employeeId":5,"refId":5,"name":"陈静","cardDeductCount":0,"chargeDeductCount":2,"chargeDeductMoney":300,
     "chargeDeductSalary":30}])";

// Order matters: index 0 is record 71 of 刘芳, index 1 is record 72 of 陈静, and the tests below pick
// them by position.
const char* kReferTwo = R"([
    {"id":71,"money":20,"type":"CHARGE","refer":{"id":4,"name":"刘芳"}},
    {"id":72,"money":15.5,"type":"CARD","refer":{"id":5,"name":"陈静"}}])";

// Parses with the entity's own fromJson and builds a new list on each call, so a page that changes
// its copy does not affect another call's records.
QList<CommissionEntity> referRecords(const char* text) {
  QList<CommissionEntity> out;
  for (const Json& j : json(text)) out.append(CommissionEntity::fromJson(j));
  return out;
}

// The text of row `index` in the column titled `title`.
QString referCell(RechargeCreatePage* page, int index, const char* title) {
  // The cells are keyed by column id, not by title, so the title is first looked up among the
  // page's columns. The first column with that title wins.
  const QHash<QString, QString> cells = page->tableCells(*page->rowAt(index));
  for (const ColumnEntity& c : page->columns)
    if (c.name == QString::fromUtf8(title)) return cells.value(c.column);
  // A missing title gives a readable marker, so a failed comparison names the column and cannot be
  // mistaken for an empty cell.
  return QStringLiteral("(no column %1)").arg(QString::fromUtf8(title));
}

class RechargeCommissionPagesTest : public PageTest {
 protected:
  // Finds a form row by its object name, whose ending tells its state: "refer@off" cannot be
  // tapped, "refer@on" can. Returns null if no row has that name, so it doubles as a check of the
  // state.
  static ClickItem* row(QWidget* page, const char* key) { return page->findChild<ClickItem*>(QString::fromUtf8(key)); }
  // Stays invalid until a pushed page returns something, which is what the waits on isValid() rely
  // on.
  QVariant result;
};

}  // namespace

TEST_F(RechargeCommissionPagesTest, TheTotalsKeepEmployeesWithReferralsAndMarkTheOtherStores) {
  server.on(kReferTotalsUrl, Reply::json(rowsAnswer(json(kReferRows))));
  auto* page = open<RechargeCreatePage>("/RechargeCreateCard");
  // Three employees are answered and two kept: 刘芳, with both counts at 0, is dropped.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  const RecordedRequest sent = server.requestsTo(kReferTotalsUrl).first();
  // The 1 asks for the period as two millisecond bounds, where 0 gives a condition text. This
  // endpoint takes start and end fields and no criteria.
  const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, 1, "cdate", true);
  ASSERT_TRUE(today);
  const auto bounds = std::get<QList<qint64>>(today->second);
  EXPECT_EQ(sent.field("start"), QString::number(bounds.at(0)));
  EXPECT_EQ(sent.field("end"), QString::number(bounds.at(1)));
  EXPECT_EQ(sent.field("xls"), "false");
  EXPECT_EQ(sent.field("page"), "-1");
  EXPECT_FALSE(sent.hasField("criteria"));
  // employeeId 3 and refId 7 differ, which marks her as another store's employee. 陈静 has 5 for
  // both and gets no mark.
  EXPECT_EQ(referCell(page, 0, "员工"), "赵静（跨店员工）");
  // 12.5 for cards plus 0.5 for recharges is 13, shown without decimals.
  EXPECT_EQ(referCell(page, 0, "总提成"), "13元");
  // Cards and recharges added up: 1 + 1 referrals, 100 + 200 yuan, and the same commission of 13.
  EXPECT_EQ(referCell(page, 0, "总计推荐"), "2次300元，提成13元");
  EXPECT_EQ(referCell(page, 1, "员工"), "陈静");

  // A row opens its employee's records of the period.
  PageRecorder detail({"RechargeCreateDetailPage"});
  page->onTapEdit(*page->rowAt(1), 1);
  ASSERT_TRUE(waitFor([&] { return detail.opened.size() == 1; }));
  ASSERT_EQ(detail.opened.size(), 1);
  // The detail gets the bounds of the search itself, so both pages cover the same period.
  EXPECT_EQ(routeFrom<RechargeDetailRoute>(detail.opened[0].values).start, bounds.at(0));
  EXPECT_EQ(routeFrom<RechargeDetailRoute>(detail.opened[0].values).end, bounds.at(1));
  EXPECT_EQ(detail.opened.first().values.args<AuditRecommendCardEmployeeEntity>().employeeId, 5);

  // A cashier without the right to see commissions sees the names and counts alone.
  signIn(RoleEnum::CASHIER);
  // The page is not reopened after the change of role: names and cells are worked out when asked
  // for, from the role signed in at that moment.
  EXPECT_EQ(page->rowAt(0)->getItem(), "赵静（跨店员工）");
  // The same cell without its commission part; the count and the amount stay.
  EXPECT_EQ(referCell(page, 0, "推荐办卡"), "1次100元");
}

TEST_F(RechargeCommissionPagesTest, AnAnswerWithoutReferralsSaysSo) {
  // chargeDeductCount is left out here, and an absent count is treated like 0, so the row is
  // dropped.
  server.on(kReferTotalsUrl, Reply::json(rowsAnswer(json(R"([{"employeeId":4,"name":"刘芳","cardDeductCount":0}])"))));
  auto* page = open<RechargeCreatePage>("/RechargeCreateCard");
  // The server did answer a row. The message comes from what is left after the filter, which is
  // nothing.
  EXPECT_EQ(toast(), "没有查询到数据！");
  EXPECT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  EXPECT_EQ(page->provider.size(), 0);
}

TEST_F(RechargeCommissionPagesTest, TheDetailAsksForTheEmployeeWithinAPeriodWhenItHasOne) {
  server.on(kReferListUrl, Reply::json(rowsAnswer(json(kReferTwo))));
  AuditRecommendCardEmployeeEntity who;
  who.employeeId = 3;
  // No start and end in the route, so the criteria name the employee alone and cover all dates.
  auto* all = open<RechargeCreateDetailPage>(RechargeDetailRoute{.employee = who});
  ASSERT_TRUE(waitFor([&] { return all->provider.size() == 2; }));
  EXPECT_EQ(server.requestsTo(kReferListUrl).value(0).field("criteria"), "({alias}.referId = 3)");
  EXPECT_EQ(server.requestsTo(kReferListUrl).value(0).field("order"), CriterionUtils::order("cdate", false));
  // One whole day: the end is 86,399,999 ms after the start, its last millisecond, with both ends
  // included.
  const qint64 start = 1714492800000, end = 1714579199999;
  auto* period = open<RechargeCreateDetailPage>(RechargeDetailRoute{.start = start, .end = end, .employee = who});
  // The request count is part of the wait because value(1) below reads the second request.
  ASSERT_TRUE(waitFor([&] { return period->provider.size() == 2 && server.requestsTo(kReferListUrl).size() == 2; }));
  EXPECT_EQ(server.requestsTo(kReferListUrl).value(1).field("criteria"),
            CriterionUtils::and_({"({alias}.referId = 3)",
                                  CriterionUtils::betweenEq("cdate", QDateTime::fromMSecsSinceEpoch(start),
                                                            QDateTime::fromMSecsSinceEpoch(end))}));
  PageRecorder edit({"RechargeCreateCardEditPage"});
  period->onTapEdit(*period->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return edit.opened.size() == 1; }));
  ASSERT_EQ(edit.opened.size(), 1);
  // The referrer passed on is the employee whose records are shown, 3, and not the record's own
  // refer, which is 4 in the answered row.
  EXPECT_EQ(routeFrom<EditRechargeDetailRoute>(edit.opened[0].values).referId, "3");
}

TEST_F(RechargeCommissionPagesTest, ACommissionIsViewedThenEditedAndSaved) {
  server.on("api/commission/update.do", Reply::json(okAnswer()));
  // The page starts as a view of record 71; its result goes to the member through the callback.
  auto* page = push(new RechargeCreateCardEditPage({.referId = "4", .commission = referRecords(kReferTwo).first()}),
                    [this](const QVariant& r) { result = r; });
  EXPECT_EQ(page->pageTitle(), "充值办卡提成详情");
  EXPECT_EQ(page->actionButton()->text(), "菜单");
  EXPECT_TRUE(row(page, "refer@off"));
  EXPECT_FALSE(page->moneyField()->enabled());
  page->onTapMenu();
  chooseFromMenu("编辑");
  EXPECT_TRUE(row(page, "refer@on"));
  EXPECT_TRUE(row(page, "time@on"));
  EXPECT_TRUE(page->moneyField()->enabled());
  // While editing, going back leaves the edit mode first. The page returns to viewing and stays on
  // the stack, so the next edit starts from the menu again.
  w->nav->maybePop();  // as ESC or the back button
  EXPECT_TRUE(waitFor([&] { return page->pageMode == BaseUpdateChangeDateState::kViewing; }));
  EXPECT_TRUE(w->nav->contains(page));

  page->onTapMenu();
  chooseFromMenu("编辑");
  // An empty amount and one that is no number, such as "二十", have separate messages, and both stop
  // before a request is made.
  page->moneyField()->setText("");
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "价格不能为空");
  page->moneyField()->setText("二十");
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入正确的金额");
  EXPECT_TRUE(server.requestsTo("api/commission/update.do").isEmpty());
  page->moneyField()->setText("22.5");
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "更新成功");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const RecordedRequest sent = server.requestsTo("api/commission/update.do").value(0);
  EXPECT_EQ(sent.field("money"), "22.5");
  EXPECT_EQ(sent.field("id"), "71");
  EXPECT_EQ(sent.field("referid"), "4");  // the stored referrer kept
  const CommissionEntity saved = result.value<CommissionEntity>();
  // 22.5 yuan is 2250 fen. The answer carried no record, so the returned one is the page's own,
  // with the new amount and the referrer's name kept.
  EXPECT_EQ(saved.money, Money::fromFen(2250));
  EXPECT_EQ(saved.refer->name, "刘芳");
}

TEST_F(RechargeCommissionPagesTest, AnAccountantOnlyLooksAtACommission) {
  signIn(RoleEnum::ACCOUNTING);
  auto* page = push(new RechargeCreateCardEditPage({.referId = "4", .commission = referRecords(kReferTwo).first()}));
  // The button holds the menu through which editing starts, so hiding it leaves this role with the
  // view.
  EXPECT_FALSE(page->actionButton()->isVisible());
}

TEST_F(RechargeCommissionPagesTest, ANewCommissionIsSentWithTheOthersAndCountedOnceAfterARetry) {
  // The queued refusal is used up by the first save; the second save then meets the lasting answer
  // below.
  server.onNext("api/commission/updaterecharge.do", Reply::json(failAnswer(5000, "服务器繁忙")));
  server.on("api/commission/updaterecharge.do", Reply::json(okAnswer()));
  auto* page = open<AddRechargeReferPage>(AddRechargeReferRoute{.secureId = 61, .list = referRecords(kReferTwo)});
  // A QPointer turns null when the page is destroyed, so it can be asked after a save whether the
  // page is still there.
  QPointer<BaseHotKeyPage> held(page);
  EXPECT_EQ(page->pageTitle(), "添加充值提成");
  // Nothing is filled in: the employee is checked before the amount, so the first message is about
  // the employee.
  page->save();
  EXPECT_EQ(toast(), "请选择雇员");  // before the amount of 0
  EmployeeItemEntity who;
  who.id = 6;
  who.name = QStringLiteral("王敏");
  page->refer = who;
  page->moneyField()->setText("0");
  page->save();
  EXPECT_EQ(toast(), "提成金额不能为0元");
  page->moneyField()->setText("8.5");
  page->save();
  EXPECT_EQ(toast(), "服务器繁忙");
  // A refused save leaves the page open with its input, so the same save can be repeated.
  ASSERT_TRUE(held);
  page->save();
  EXPECT_TRUE(closes(held));
  const auto sent = server.requestsTo("api/commission/updaterecharge.do");
  // Both saves sent the full list, and the loop expects three records in each: two existing and
  // one new. Had the refused save left its record in the list, the retry would carry four.
  ASSERT_EQ(sent.size(), 2);
  for (const RecordedRequest& r : sent) {
    EXPECT_EQ(r.field("rechargeId"), "61");
    const Json data = Json::parse(r.field("data").toStdString());
    // Stops here if the size is wrong, since data[2] is read below.
    ASSERT_EQ(data.size(), 3u);
    // The new commission goes last and has a null id, while the existing ones keep theirs, as 71
    // in front shows. Its type is CHARGE, as it belongs to a recharge.
    EXPECT_TRUE(data[2]["id"].is_null());
    EXPECT_EQ(data[2].value("type", std::string()), "CHARGE");
    EXPECT_EQ(data[2].value("referId", 0), 6);
    EXPECT_EQ(data[2].value("money", 0.0), 8.5);
    EXPECT_EQ(data[0].value("id", 0), 71);
  }
}

TEST_F(RechargeCommissionPagesTest, TheRechargesCommissionsOpenTheirEditorAndADeleteTakesTheRowAway) {
  server.on(kReferListUrl, Reply::json(rowsAnswer(json(kReferTwo))));
  auto* list = open<RechargeCommisionPage>(RechargeReferRoute{.secureId = "61"});
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 2 && !list->isShowDialog(); }));
  // The id is text in this route and quoted in the criteria; the editor's route below takes it as
  // the number 61.
  EXPECT_EQ(server.requestsTo(kReferListUrl).value(0).field("criteria"), "({alias}.secureId = '61')");
  EXPECT_EQ(list->getMenuTitle(), "添加");
  PageRecorder editor({"AddRechargeReferPage"});
  list->onTapMenu(*list->rowAt(1), 1);
  ASSERT_TRUE(waitFor([&] { return editor.opened.size() == 1; }));
  ASSERT_EQ(editor.opened.size(), 1);
  {
    const auto edit = routeFrom<AddRechargeReferRoute>(editor.opened[0].values);
    EXPECT_EQ(edit.action, PageMode::kEditing);
    // The index travels with the record because the editor gets the whole list and has to know
    // which entry is being edited.
    EXPECT_EQ(edit.index, 1);
    EXPECT_EQ(edit.secureId, 61);
  }
  // The tapped record and the full list are handed over separately: the record for the form, the
  // list because a save sends all of it.
  EXPECT_EQ(editor.opened.first().values.value("commission").value<CommissionEntity>().id, 72);
  EXPECT_EQ(editor.opened.first().values.args<QList<CommissionEntity>>().size(), 2);
  editor.answer(QVariant::fromValue(OperationType::DELETE));
  // The endpoint would still answer two rows, so one row means the list removed the tapped one
  // itself on the returned DELETE.
  EXPECT_TRUE(waitFor([&] { return list->provider.size() == 1; }));
  EXPECT_EQ(list->rowAt(0)->id, 71);
}

TEST_F(RechargeCommissionPagesTest, DeletingACommissionAsksAndReturnsTheDelete) {
  server.on("api/commission/delete.do", Reply::json(okAnswer()));
  // index and commission must describe the same entry: position 1 of the list is record 72.
  auto* page = push(new AddRechargeReferPage({.action = PageMode::kEditing, .index = 1, .secureId = 61, .commission = referRecords(kReferTwo).at(1), .list = referRecords(kReferTwo)}),
                    [this](const QVariant& r) { result = r; });
  EXPECT_EQ(page->pageTitle(), "编辑充值提成");
  page->remove();
  EXPECT_EQ(confirm(false), "确定要删除此充值记录的提成吗？");
  // Declining the question leaves everything as it was, so no request may exist before the second
  // attempt.
  EXPECT_TRUE(server.requestsTo("api/commission/delete.do").isEmpty());
  page->remove();
  confirm(true);
  EXPECT_EQ(toast(), "删除成功");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // This value is the signal by which the list of the recharge's commissions takes the row away.
  EXPECT_EQ(result.value<OperationType>(), OperationType::DELETE);
  EXPECT_EQ(server.requestsTo("api/commission/delete.do").value(0).field("id"), "72");
}
