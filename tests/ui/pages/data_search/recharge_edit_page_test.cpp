// The record page of a recharge or renewal: what a correction posts (a once-card member's
// time, payment and remark only), once per press, the re-read that ends it, the delete with
// its reason, the amounts typed, and the rows of the list that open it.

#include <algorithm>

#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/pages/data_search/recharge_edit_page.h"
#include "ui/pages/data_search/recharge_record_pages.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Plays the edit page against a scripted server: a test opens it from a JSON log entry, presses
// save, delete or a menu item, and reads the posted fields, the toast and the value the page
// closes with. That value lands in the fixture's `result`, which is invalid until the page
// answers, so a valid `result` marks the end of a correction or delete. Answers are registered on
// `server` before the press that asks for them. The last test needs no page and checks the form
// and address built from a correction directly.
SecureLogEntity editedRechargeLog(const char* text) { return SecureLogEntity::fromJson(json(text)); }

// 陈晓梅's recharge of 99.5 with 10 given and 20 owed; 郑伟's once card; 马超's renewal.
const char* kEditPlain = R"({"id":61,"action":"RECHARGE","fee1":99.5,"fee4":10,"fee5":20,"fee7":3,"paymentId":-1,
    "paymentName":"现金","remark":"生日","cdate":1714532400000,"operatorName":"张收银","console":"前台电脑",
    "customer":{"id":1,"name":"陈晓梅","serial":"8001","grade":{"id":2,"cardType":"NORMAL"}}})";
// Carries no remark and no gift, points or debt, so what the page shows or sends for those does
// not come from the record.
const char* kEditOnce = R"({"id":62,"action":"RECHARGE","fee1":880,"paymentId":-1,"cdate":1714532400000,
    "customer":{"id":4,"name":"郑伟","serial":"8004","grade":{"id":5,"cardType":"ONCE_CARD"}}})";
const char* kEditRenewal = R"({"id":63,"action":"RENEW","fee1":300,"paymentId":-1,"cdate":1714532400000,
    "customer":{"id":9,"name":"马超","serial":"8009","grade":{"id":7,"cardType":"TIME_CARD"}}})";

class RechargeEditPageTest : public PageTest {
 protected:
  // Model 1, the default, is the page as the list opens it; 0 is the page opened from elsewhere,
  // which has a menu when viewing. `renew` is separate from the record's own action, so a RENEW
  // record can be opened with renew 0, as the delete test does. The callback writes to the
  // fixture, so one `result` serves whichever page answered last.
  CustomerRechargeEditPage* openRecord(const char* record, PageMode action, int renew = 0, int model = 1) {
    return push(new CustomerRechargeEditPage({.action = action, .model = model, .renew = renew, .record = editedRechargeLog(record)}),
                [this](const QVariant& r) { result = r; });
  }
  // The key ends in "@on" for a row that can be edited and "@off" for a locked one. A null for
  // "bonus@on" therefore says the row cannot be edited, not that it is absent.
  static ClickItem* row(QWidget* page, const char* key) { return page->findChild<ClickItem*>(QString::fromUtf8(key)); }
  static MyButton* saveButton(QWidget* page) { return page->findChild<MyButton*>(QStringLiteral("save")); }

  // Holds a SecureLogEntity after a correction and an OperationType after a delete; read it with
  // the matching type.
  QVariant result;
};

}  // namespace

TEST_F(RechargeEditPageTest, ACorrectionPostsWhatTheMembersCardAllows) {
  struct Case {
    const char* record;
    const char* url;
    QStringList fields;
  };
  // Both cases share five fields; the plain card adds money, bonus, points and debt.
  for (const Case& c : {Case{kEditPlain, "api/cashier/update.do",
                             {"cdate", "paymentid", "sendWx", "remark", "id", "money", "bonus", "points", "debt"}},
                        Case{kEditOnce, "api/cashier/updateoncecard.do", {"cdate", "paymentid", "sendWx", "remark", "id"}}}) {
    // Server and fixture live through both rounds. Without these two resets the second wait would
    // end at once on the first round's result, and the check that a once card is not re-read would
    // find the first round's query.
    server.clearRequests();
    result = {};
    server.on(c.url, Reply::json(okAnswer()));
    // Answers 90 where the page holds 99.5, so the amount in the result tells which of the two it
    // was taken from.
    server.on("api/query/query.do", Reply::json(okAnswer(json(R"({"id":61,"action":"RECHARGE","fee1":90})"))));
    auto* page = openRecord(c.record, PageMode::kEditing);
    page->onSaveOrUpdate();
    EXPECT_EQ(toast(), "更新成功");
    ASSERT_TRUE(waitFor([&] { return result.isValid(); })) << c.url;
    const RecordedRequest sent = server.requestsTo(c.url).value(0);
    // The four fields dropped below go with the session, not the correction. The rest are compared
    // as sets, so the order of the form does not matter.
    QStringList names;
    for (const auto& [name, value] : sent.textFields())
      if (name != "token" && name != "storeid" && name != "console" && name != "version") names << name;
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), QSet<QString>(c.fields.begin(), c.fields.end())) << c.url;
    EXPECT_EQ(sent.field("sendWx"), "false");
    // Compares pointers, not text: the case holds the very pointer of kEditPlain.
    if (c.record == kEditPlain) {
      EXPECT_EQ(sent.field("money"), "99.5");
      // Compared as money, so "20" and "20.00" would both pass: 20 yuan is 2000 fen.
      EXPECT_EQ(Money::fromText(sent.field("debt")), Money::fromFen(2000));
      EXPECT_EQ(server.requestsTo("api/query/query.do").value(0).field("id"), "61");
      EXPECT_EQ(result.value<SecureLogEntity>().fee1, Money::fromFen(9000));  // as the server holds it now
    } else {
      // A once card's page closes without asking for the record again, although an answer was
      // registered.
      EXPECT_TRUE(server.requestsTo("api/query/query.do").isEmpty());
    }
  }
}

TEST_F(RechargeEditPageTest, OnePressPostsOnceAndAFailedReReadEndsWithThePagesRecord) {
  // The delay keeps the first post unanswered while the next two presses arrive; with an immediate
  // answer they might not overlap it.
  server.on("api/cashier/update.do", Reply::json(okAnswer()).delayed(300));
  server.on("api/query/query.do", Reply::json(failAnswer(5000, "服务器错误")));
  auto* page = openRecord(kEditPlain, PageMode::kEditing);
  page->onSaveOrUpdate();
  // The shortcut and the button are the other two ways to save, and both must be held off by the
  // post under way.
  page->keyCtrlS2SaveData();
  saveButton(page)->click();
  EXPECT_FALSE(saveButton(page)->isEnabled());
  // The success toast belongs to the update itself; the failing re-read does not take it back.
  EXPECT_EQ(toast(), "更新成功");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  EXPECT_EQ(server.requestsTo("api/cashier/update.do").size(), 1);
  EXPECT_EQ(server.requestsTo("api/query/query.do").size(), 1);
  // 9950 fen is the 99.5 the page was opened with, since the re-read brought no record.
  EXPECT_EQ(result.value<SecureLogEntity>().fee1, Money::fromFen(9950));
}

TEST_F(RechargeEditPageTest, AFailedCorrectionKeepsThePageAndMayBeSentAgain) {
  server.on("api/cashier/update.do", Reply::json(failAnswer(4000, "会员余额不足，无法更改该充值记录")));
  auto* page = openRecord(kEditPlain, PageMode::kEditing);
  page->onSaveOrUpdate();
  EXPECT_EQ(toast(), "会员余额不足，无法更改该充值记录");
  // A press during a post is dropped, so the second save has to wait until the button is enabled
  // again.
  EXPECT_TRUE(waitFor([&] { return saveButton(page)->isEnabled(); }));
  page->onSaveOrUpdate();
  EXPECT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.requestsTo("api/cashier/update.do").size(), 2);
  // Still invalid after two refusals: the page closes on success only.
  EXPECT_FALSE(result.isValid());
}

TEST_F(RechargeEditPageTest, TheAmountsAreTypedInFullAndAWrongOneIsRefused) {
  auto* page = openRecord(kEditPlain, PageMode::kEditing);
  // The amount box takes digits and one point as typed: a lone point is what passes it.
  page->editAmount();
  EXPECT_TRUE(input("."));
  EXPECT_EQ(toast(), "请输入正确的金额");
  // The refused entry leaves the 99.5 of the record in place, not zero.
  EXPECT_EQ(page->amount, Money::fromFen(9950));
  page->editBonus();
  EXPECT_TRUE(input("-1"));
  EXPECT_EQ(toast(), "赠送金额不能为负数");
  // The points box takes digits only: a figure beyond any count is the wrong one.
  page->editPoints();
  // Twenty digits, more than a 64-bit integer can hold (its largest value has nineteen), so the
  // conversion fails and the 3 points stay.
  EXPECT_TRUE(input("99999999999999999999"));
  EXPECT_EQ(toast(), "请输入正确的金额");
  EXPECT_EQ(page->points, 3);
  page->editDebt();
  EXPECT_TRUE(input("12.25"));
  // 12.25 yuan is 1225 fen; the accepted value is waited for, as no toast announces it.
  EXPECT_TRUE(waitFor([&] { return page->debt == Money::fromFen(1225); }));
  EXPECT_EQ(row(page, "debt@on")->content(), "12.25元");
}

TEST_F(RechargeEditPageTest, AOnceCardsFiguresAndARenewalsGiftAndDebtStayPut) {
  auto* once = openRecord(kEditOnce, PageMode::kEditing);
  // The row is there but locked, in line with the once card's form, which sends no figures.
  EXPECT_TRUE(row(once, "amount@off"));
  EXPECT_TRUE(row(once, "payment@on"));
  // The record has no remark, so the text shown is the page's own for a once card.
  EXPECT_EQ(row(once, "remark@on")->content(), "【次卡充值】");
  auto* renewal = openRecord(kEditRenewal, PageMode::kEditing, 1);
  EXPECT_EQ(renewal->pageTitle(), "编辑会员续费记录");
  EXPECT_FALSE(row(renewal, "bonus@on"));
  EXPECT_FALSE(row(renewal, "debt@on"));
  // Opened with renew 1 it offers no delete.
  EXPECT_FALSE(renewal->actionButton()->isVisible());
}

TEST_F(RechargeEditPageTest, ADeleteNeedsAReasonAndARenewalIsNeverDeleted) {
  // Opened with renew 0, like the plain record below whose delete goes through, so the refusal
  // rests on the record's action and not on how the page was opened.
  auto* renewal = openRecord(kEditRenewal, PageMode::kEditing);
  renewal->onTapDeleteWithCallback(63);
  EXPECT_EQ(toast(), "续费记录不能删除");

  server.on("api/cashier/delete.do", Reply::json(okAnswer()));
  auto* page = openRecord(kEditPlain, PageMode::kEditing);
  EXPECT_EQ(page->actionButton()->text(), "删除");
  page->onTapMenu();
  EXPECT_TRUE(input(""));
  // Gives a wrongly sent delete the time to reach the server; without it the empty check could
  // pass too early.
  drainEvents();
  EXPECT_TRUE(server.requestsTo("api/cashier/delete.do").isEmpty());
  page->onTapMenu();
  EXPECT_TRUE(input("录错了"));
  EXPECT_EQ(toast(), "删除成功");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // A delete closes the page with an operation and not a record, which lets the caller tell it
  // from a correction.
  EXPECT_EQ(result.value<OperationType>(), OperationType::DELETE);
  const RecordedRequest sent = server.requestsTo("api/cashier/delete.do").value(0);
  EXPECT_EQ(sent.field("remark"), "录错了");
  EXPECT_EQ(sent.field("id"), "61");
  EXPECT_EQ(sent.field("storeid"), "2");
  EXPECT_EQ(sent.field("sendWx"), "false");
}

TEST_F(RechargeEditPageTest, ViewingFromElsewhereOffersTheMenuAndEditingGoesBackToViewing) {
  // Model 0, opened from elsewhere: the action button is the menu here, while the same record with
  // model 1 shows none, as the end of the test checks.
  auto* page = openRecord(kEditPlain, PageMode::kViewing, 0, 0);
  EXPECT_EQ(page->pageTitle(), "充值详情");
  EXPECT_EQ(page->actionButton()->text(), "菜单");
  page->keyCtrlS2SaveData();  // viewing: nothing to save
  page->onTapMenu();
  chooseFromMenu("编辑");
  EXPECT_EQ(page->pageTitle(), "编辑会员充值记录");
  EXPECT_TRUE(row(page, "amount@on"));
  // The page takes the pop itself while editing: it returns to viewing and stays on the navigator
  // instead of closing.
  w->nav->maybePop();  // as ESC or the back button
  EXPECT_TRUE(waitFor([&] { return page->pageMode == BaseUpdateChangeDateState::kViewing; }));
  EXPECT_TRUE(w->nav->contains(page));
  // Covers the whole round, so it also shows that the save shortcut pressed while viewing posted
  // nothing.
  EXPECT_TRUE(server.requests().isEmpty());
  // From the list, viewing offers nothing.
  auto* listed = openRecord(kEditPlain, PageMode::kViewing);
  EXPECT_FALSE(listed->actionButton()->isVisible());
}

TEST_F(RechargeEditPageTest, ARenewalRowOpensItsRecordAndItsCommissions) {
  // The entry with id 0 is the totals row, so the record 63 sits at index 1.
  server.on("api/query/querylist.do", Reply::json(R"({"code":200,"result":"","items":[{"id":0,"action":"RENEW","fee1":300},
      {"id":63,"action":"RENEW","fee1":300,"customer":{"id":9,"name":"马超","serial":"8009"}}],
      "page":{"page":1,"hasNext":false,"total":1,"pages":1}})"));
  auto* list = open<CustomerRechargePage>(CustomerRechargeRoute{.isRenew = true});
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 2 && !list->isShowDialog(); }));
  PageRecorder opened({"CustomerRechargeEditPage", "RechargeCommisionPage"});
  list->onTapEdit(*list->rowAt(1), 1);
  chooseFromMenu("查看续费记录");
  ASSERT_TRUE(waitFor([&] { return opened.opened.size() == 1; }));
  opened.answer({});
  list->onTapEdit(*list->rowAt(1), 1);
  chooseFromMenu("查看员工提成");
  ASSERT_TRUE(waitFor([&] { return opened.opened.size() == 2; }));
  const auto edit = routeFrom<CustomerRechargeEditRoute>(opened.opened[0].values);
  // Model 1 and renew 1 are the pair under which the page offers no delete.
  EXPECT_EQ(QList<int>({edit.model, edit.renew}), QList<int>({1, 1}));
  EXPECT_EQ(edit.action, PageMode::kViewing);
  EXPECT_EQ(routeFrom<RechargeReferRoute>(opened.opened[1].values).secureId, "63");
}

TEST(RechargeCorrectionForm, AOnceCardSendsNoFigures) {
  // The figures stay filled in for both cases, so their absence from the once card's form comes
  // from the onceCard flag alone.
  RechargeCorrection c{.id = 61,
                       .amount = Money::fromFen(9950),
                       .bonus = Money::fromFen(1000),
                       .debt = Money::fromFen(2000),
                       .paymentId = -1,
                       .cdate = 1714532400000,
                       .points = 3,
                       .remark = std::nullopt,
                       .onceCard = false};
  struct Case {
    bool onceCard;
    const char* url;
    std::vector<std::string> keys;
  };
  // The expected keys are written in sorted order, because the form's keys are sorted before the
  // comparison.
  for (const Case& k : {Case{false, "api/cashier/update.do",
                             {"bonus", "cdate", "debt", "id", "money", "paymentid", "points", "remark", "sendWx"}},
                        Case{true, "api/cashier/updateoncecard.do", {"cdate", "id", "paymentid", "remark", "sendWx"}}}) {
    c.onceCard = k.onceCard;
    EXPECT_EQ(correctionUrl(c), QString::fromUtf8(k.url));
    const Json f = form(c);
    std::vector<std::string> keys;
    for (auto it = f.begin(); it != f.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, k.keys) << k.url;
    EXPECT_EQ(f["remark"], "");  // none typed: empty, not null
    EXPECT_EQ(f["sendWx"], false);
  }
  c.onceCard = false;
  c.remark = QStringLiteral("生日");
  const Json f = form(c);
  // The form carries yuan as numbers: 9950 fen becomes 99.5 and 2000 fen becomes 20.0.
  EXPECT_EQ(f["money"], 99.5);
  EXPECT_EQ(f["debt"], 20.0);
  EXPECT_EQ(f["points"], 3);
  EXPECT_EQ(f["remark"], "生日");
}
