// "会员充值记录" and "会员续费记录": what they ask (the session's store, the action, the card type
// as its field), the totals row, the row menu by right and member, and the export.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/data_search/recharge_record_pages.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Opens the two record lists on one scripted list answer and compares the criteria text they send
// with the same text put together here. The expected day clause comes from the date dialog's own
// function, so the tests hold on whatever day they run. Rows are touched only after the answer is
// in and the loading dialog has gone. The menu tests then change the signed-in rights or the
// search, and look at the menu rows or at the next request.
const char* kRechargeLogs = "api/query/querylist.do";
// "{alias}" is sent as it stands; the text compared contains the braces.
const QString kRechargeStore = QStringLiteral("({alias}.storeId = 2)");

// An empty string when the dialog gives no range.
QString rechargeDay() {
  const auto r = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

// The first row, id 0, is the totals row: 888 + 888 = 1776. The list thus has three rows while the
// page reports a total of 2. Member 51 has no WeChat bound, member 52 has.
QByteArray renewals() {
  Json e = json(R"({"code":200,"result":"","items":[
      {"id":0,"action":"RENEW","fee1":1776},
      {"id":51,"action":"RENEW","fee1":888,"customer":{"id":9,"name":"马丽","serial":"8009","wx":false},"cdate":1714532400000},
      {"id":52,"action":"RENEW","fee1":888,"customer":{"id":5,"name":"孙倩","serial":"8005","wx":true},"cdate":1714532000000}],
      "page":{"page":1,"hasNext":false,"total":2,"pages":1}})");
  return answerText(e);
}

class RechargeRecordsTest : public PageTest {
 protected:
  // The answer must be registered before the page opens, since the page asks for its list at
  // start.
  CustomerRechargePage* openRenewals() {
    server.on(kRechargeLogs, Reply::json(renewals()));
    auto* page = open<CustomerRechargePage>(CustomerRechargeRoute{.isRenew = true});
    EXPECT_TRUE(waitFor([page] { return page->provider.size() == 3 && !page->isShowDialog(); }));
    return page;
  }
};

}  // namespace

TEST_F(RechargeRecordsTest, RenewalsAreTheStoresActionThirtySevenWithTheirMenu) {
  // Signed in with one right and without the one to change recharges, which is what keeps the edit
  // item out of the first menu.
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::el_vr)});
  auto* page = openRenewals();
  EXPECT_EQ(page->getTitle(), "会员续费记录");
  EXPECT_EQ(page->columns.at(2).name, "续费内容");
  EXPECT_EQ(page->getSubTitle(), "所有卡");
  const RecordedRequest first = server.requestsTo(kRechargeLogs).first();
  EXPECT_EQ(first.field("nvm"), "1");
  EXPECT_EQ(first.field("total"), "1");
  EXPECT_FALSE(first.hasField("gradeId"));
  // The clauses are compared as one text, so their order counts: day, action, store. Renewals ask
  // for action 37, the recharge list below for 5.
  EXPECT_EQ(first.field("criteria"), CriterionUtils::and_({rechargeDay(), QStringLiteral("({alias}.action = 37)"), kRechargeStore}));
  // Two of the three rows: the totals row does not count itself.
  EXPECT_EQ(page->rowAt(0)->entryCount, 2);

  page = push(new CustomerRechargePage({.isRenew = true}));
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3 && !page->isShowDialog(); }));
  page->onTapEdit(*page->rowAt(0), 0);  // the totals row
  // Lets a menu that was wrongly opened appear before its absence is checked.
  drainEvents();
  EXPECT_FALSE(topContent<ListSelectDialog>(*w));
  // Without the right to change recharges; a member not bound to WeChat gets no message.
  page->onTapEdit(*page->rowAt(1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"查看续费记录", "查看员工提成", "补发续费记录短信", "补发续费记录微信消息", "打印票据"}));
  chooseFromMenu("补发续费记录微信消息");
  EXPECT_EQ(toast(), "会员未绑定微信，无法补发微信消息");
  // The page stays open while the rights change, so the menu has to be built from the rights at
  // the tap and not from those at opening.
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::udrr)});
  page->onTapEdit(*page->rowAt(2), 2);
  EXPECT_EQ(menuRows().value(1), "修改续费记录");
}

TEST_F(RechargeRecordsTest, TheCardTypeAndRemarkShapeTheSearchAndTheExportNamesTheStore) {
  // Fixes the time that the export puts into its file name, 10:00:00 on 5 March 2024.
  ScopedFixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  clock.install();
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  server.on(kRechargeLogs, Reply::json(renewals()));
  auto* page = push(new CustomerRechargePage());
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3 && !page->isShowDialog(); }));
  EXPECT_EQ(page->getTitle(), "会员充值记录");
  // Setting the map sends nothing by itself. The grade goes out with the next search, as a field
  // of its own beside the criteria.
  page->searchMap.set("gradeId", "金卡", qint64(5));
  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"按会员卡查", "按备注查"}));
  chooseFromMenu("按备注查");
  chooseFromMenu("所有备注查询");
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  topContent<ListSelectDialog>(*w)->frame()->confirmButton()->click();
  // The opening asked once, so the second request is the search that the confirmation started.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kRechargeLogs).size() == 2; }));
  const RecordedRequest r = server.requestsTo(kRechargeLogs).last();
  EXPECT_EQ(r.field("gradeId"), "5");
  EXPECT_EQ(r.field("criteria"), CriterionUtils::and_({rechargeDay(), QStringLiteral("({alias}.action = 5)"), kRechargeStore,
                                                       QStringLiteral("(length({alias}.remark) > 0)")}));
  EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == "金卡"; }));

  server.on("api/excel/queryrechargelog.do", Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  auto* footer = page->findChild<ExportFooter*>();
  ASSERT_TRUE(footer);
  footer->button()->click();
  // The answer no leaves the workbook unopened; the question itself carries the fixed time and the
  // store's name.
  EXPECT_EQ(confirm(false), "2024年03月05日 10时00分00秒演示店会员充值记录导出成功，是否打开？");
  const RecordedRequest sent = server.requestsTo("api/excel/queryrechargelog.do").first();
  EXPECT_EQ(sent.field("gradeId"), "5");  // as the list sends it
  // The export asks for page -1 instead of the page on screen.
  EXPECT_EQ(sent.field("page"), "-1");
  EXPECT_EQ(sent.field("xls"), "true");
}
