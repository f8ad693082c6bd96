// The store administration: the boss and store-management menus, the store list, the
// branch stores with their delete by the boss's password, the partner prices, data
// recovery, and the data export and import, against the scripted store server.

#include <QDir>
#include <QFile>
#include <qcoro/qcorotask.h>

#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "support/fake_folders.h"
#include "support/recording_voice.h"
#include "ui/pages/setting/alias_store_pages.h"
#include "ui/pages/setting/branch_shop_manage.h"
#include "ui/pages/setting/data_recovery_pages.h"
#include "ui/pages/setting/data_transfer_pages.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/setting/store_admin_menus.h"
#include "ui/pages/staff/staff_fixture.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_app_bar.h"

using namespace tallora;
using namespace tallora::test;

namespace {



// A row without an item text gives an empty string, so the result keeps one entry per row and a
// missing text shows up in the comparison.
QStringList titles(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows) out << r.item.value_or(QString());
  return out;
}

// A bare success: code 200 with a message but no object or items. The export test also uses it as
// an answer that succeeds without being a workbook.
const QByteArray kOk = R"({"code":200,"result":"成功"})";
// Raw bytes rather than text, so the answer has to reach the disk as a byte body. The export test
// appends a different word for each endpoint.
const QByteArray kWorkbook = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray("rest of the workbook");

// Adds an account to the staff fixture's session. Its id 1 is the cloudId the branch list is
// expected to send, and the partner test's own stores carry the same number.
class StoreAdminTest : public StaffPagesTest {
 protected:
  void SetUp() override {
    StaffPagesTest::SetUp();
    // Set after the base SetUp, so it replaces whatever account the base left in the session.
    AccountEntity a;
    a.id = 1;
    GlobalInfo::account = a;
  }

  // The open recovery list of the record type T (a class template has no meta object of
  // its own to look it up by).
  template <class T>
  DataRecoveryListPage<T>* recoveryPage() {
    // The search goes through the non-template base class and lets dynamic_cast pick out the list
    // of T. The result of waitFor is dropped: on a timeout the pointer stays null and the caller
    // has to assert it.
    DataRecoveryListPage<T>* found = nullptr;
    waitFor([&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        for (BaseMainPageStateBase* p : top->findChildren<BaseMainPageStateBase*>())
          if (auto* r = dynamic_cast<DataRecoveryListPage<T>*>(p); r && r->mounted()) found = r;
      return found != nullptr;
    });
    // Handles what is still queued from the opening before the caller touches the page.
    drainEvents();
    return found;
  }
};

}  // namespace

// ---- the menus and the store list ----

TEST_F(StoreAdminTest, TheBossMenuFollowsTheWindowAndThePravelRight) {
  // Rights as a manager's (the boss holds every right).
  GlobalInfo::role = RoleEnum::MANAGER;
  // rows() is static, so the menu can be compared without a page; its argument says whether the
  // window is wide.
  const QStringList wide = titles(BossMainPage::rows(true));
  EXPECT_EQ(wide, (QStringList{"分店管理", "店铺财务记录", "会员查询模式设置", "老板结账", "店长管理", "会计管理",
                               "权限管理", "积分管理", "营业款查询", "本金赠金扣除模式", "Tallora数据导出",
                               "Tallora数据导入", "短信签名审核"}));
  // A narrow window loses the export and import rows. The size check, 13 - 2 = 11, proves that
  // nothing else went with them.
  const QStringList narrow = titles(BossMainPage::rows(false));
  EXPECT_FALSE(narrow.contains("Tallora数据导出"));
  EXPECT_FALSE(narrow.contains("Tallora数据导入"));
  EXPECT_EQ(narrow.size(), wide.size() - 2);

  // The m_prv right puts one more row at the top. value(0) yields an empty row if the list is
  // empty, so the check fails instead of crashing.
  GlobalInfo::myAuths = {QStringLiteral("m_prv")};
  EXPECT_EQ(BossMainPage::rows(false).value(0).item, u("Pravel"));
  GlobalInfo::role = RoleEnum::BOSS;

  // The page on a phone-size window; and the boss's alone.
  w->window->resize(400, 720);
  // The resize has to take effect before the page opens, because the page is expected to show the
  // narrow menu.
  drainEvents();
  auto* page = open<BossMainPage>(QStringLiteral("/IAmBoss"));
  ASSERT_TRUE(page);
  EXPECT_FALSE(titles(page->getItems()).contains("Tallora数据导出"));
  // narrow was taken before m_prv was granted, so the page has its 11 rows plus the Pravel row, 12
  // together.
  EXPECT_EQ(page->provider.size(), narrow.size() + 1);
  // The first page must be gone before the refusal is tried, or findOpenPage below would find this
  // one.
  NavigatorUtils::goBack(page);
  ASSERT_TRUE(closed<BossMainPage>());
  GlobalInfo::role = RoleEnum::MANAGER;
  // The route itself refuses a manager: he gets a tip and no page is opened.
  NavigatorUtils::push(w->rootPage, QStringLiteral("/IAmBoss"));
  EXPECT_EQ(toast(), "无此权限");
  EXPECT_FALSE(findOpenPage<BossMainPage>());
}

TEST_F(StoreAdminTest, TheStoreManagementMenuShowsWhatTheRightsAllow) {
  // One session and the menu it should give. `what` only labels a failure, and an aliasId other
  // than 0 is a partner link.
  struct Case {
    const char* what;
    RoleEnum role;
    QStringList auths;
    int stores;
    qint64 aliasId;
    QStringList rows;
  };
  // The right "none" fills the list without matching a row. The switch-store row depends on the
  // number of stores, not on a right: the manager of two stores with two rights gets three rows,
  // while the one with a single store and m_em alone gets one.
  const Case cases[] = {
      {"a cashier without rights", RoleEnum::CASHIER, {"none"}, 2, 0, {}},
      {"the same with a partner link", RoleEnum::CASHIER, {"none"}, 2, 5, {"合作店面管理"}},
      {"a manager of two stores with two rights", RoleEnum::MANAGER, {"m_em", "m_dr"}, 2, 0,
       {"切换店铺", "员工管理", "数据恢复"}},
      {"a manager of one store", RoleEnum::MANAGER, {"m_em"}, 1, 0, {"员工管理"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The role, the rights, the stores and the partner link are all set again in each pass, so the
    // 5 of the second case can't put the partner row into the third.
    GlobalInfo::role = c.role;
    GlobalInfo::myAuths = c.auths;
    // Just 2 gives two stores; another number gives the current store alone.
    GlobalInfo::stores = c.stores == 2 ? QList<Store>{store(2, "Tallora演示店"), store(3, "Tallora二店")}
                                       : QList<Store>{store(2, "Tallora演示店")};
    GlobalInfo::store->aliasId = c.aliasId;
    EXPECT_EQ(titles(StoreManagerMainPage::rows()), c.rows);
  }
}

TEST_F(StoreAdminTest, TheStoreListToPickFromLeavesOutTheCurrentStoreAndReturnsTheChosenOne) {
  // The session now holds the stores 2, 3 and 4. Store 2 is the current one, so two rows are left
  // to pick from.
  GlobalInfo::stores << store(4, "Tallora三店");
  // Declared before the push because the callback writes to it by reference when the page closes.
  // It stays invalid if the page closes without a store, and the canConvert check then fails.
  QVariant picked;
  pushRouteResult(w->rootPage, StoreMainRoute{.select = true, .all = false},
                  [&picked](const QVariant& r) { picked = r; });
  auto* list = opened<StoreMainPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 2; }));
  EXPECT_EQ(list->rowAt(0)->shopName, u("Tallora二店"));
  EXPECT_EQ(list->rowAt(1)->shopName, u("Tallora三店"));
  // The rows come from the stores in the session, so picking a store needs no server.
  EXPECT_EQ(server.count(), 0);
  // While selecting, a tap on a row closes the list and hands the store back instead of opening it
  // for editing.
  list->onTapEdit(*list->rowAt(1), 1);
  ASSERT_TRUE(closed<StoreMainPage>());
  ASSERT_TRUE(picked.canConvert<Store>());
  EXPECT_EQ(picked.value<Store>().id, 4);
}

// ---- branch stores ----

TEST_F(StoreAdminTest, OpeningAStoreAsksFirstAndSendsTheStoreAsOneRecord) {
  // This answer stays the same for later requests as well, so the reload after the creation is
  // recognised by the number of requests and not by a new row.
  server.on("api/store/querylistbycloudid.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":2,"shopName":"Tallora演示店","sdate":1}]})"));
  // The id 5 exists only in this answer, so finding it in the session below shows that the
  // server's record was taken, not the form's.
  server.on("api/store/create.do",
            Reply::json(R"({"code":200,"result":"","object":{"id":5,"cloudId":1,"shopName":"新店","tel":"021","sdate":15}})"));
  auto* list = open<BranchShopManage>(QStringLiteral("/branchManage"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getTitle(), "分店管理");
  EXPECT_EQ(list->getMenuTitle(), "开店");
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  // The list is asked for by account, not by store, and starts at page 1.
  EXPECT_EQ(pageForm(server.requestsTo("api/store/querylistbycloudid.do").value(0)), (Form{{"cloudId", "1"}, {"page", "1"}}));

  list->onTapAdd();
  auto* p = opened<BranchShopEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "添加店面");
  // A new store starts with settlement day 1. The lock date is a text that can't be edited.
  EXPECT_EQ(p->field("sdate")->getText(), "1");
  EXPECT_EQ(p->field("lockDate")->getText(), "结算日后30天");
  EXPECT_FALSE(p->field("lockDate")->enabled());

  // The checks, in order, as the wide window says them.
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入店名");
  p->field("shopName")->setText(u("新店"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入电话号码");
  p->field("tele")->setText(u("021"));
  // 0 and 29 lie just outside the range of 1 to 28, 99 lies far outside, and an empty field is
  // refused with the same tip rather than taken as a default.
  for (const char* day : {"0", "29", "99", ""}) {
    SCOPED_TRACE(day);
    p->field("sdate")->setText(u(day));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), "结算日范围必须为1号到28号");
  }
  p->field("sdate")->setText(u("15"));
  // The location is set through the page's own method and not through a text field, yet it must
  // still appear in the record sent.
  p->setLocation(u("上海市徐汇区"));
  p->keyCtrlS2SaveData();
  // Declining sends nothing and leaves the form open with its input, so the next save asks the
  // same question again.
  EXPECT_EQ(confirm(false), "结算日创建成功之后不可修改，请谨慎操作!");
  EXPECT_TRUE(server.requestsTo("api/store/create.do").isEmpty());
  p->keyCtrlS2SaveData();
  EXPECT_EQ(confirm(), "结算日创建成功之后不可修改，请谨慎操作!");
  ASSERT_TRUE(closed<BranchShopEditPage>());
  const QList<RecordedRequest> made = server.requestsTo("api/store/create.do");
  ASSERT_EQ(made.size(), 1);
  // Creation packs the whole store into one JSON text in the field "store". The untouched address
  // and remark go out as empty strings, the settlement day as a string, and there is no id yet.
  EXPECT_EQ(pageForm(made[0]), (Form{{"store", R"({"address":"","location":"上海市徐汇区","remark":"","sdate":"15","shopName":"新店","tel":"021"})"}}));
  // The new store joins the session at once, without waiting for the list to reload.
  EXPECT_EQ(GlobalInfo::stores.last().id, 5);
  // The list asks again.
  ASSERT_TRUE(waitFor([this] { return server.requestsTo("api/store/querylistbycloudid.do").size() == 2; }));
}

// "开店" left by Escape: the untouched form closes, a typed name asks first and "取消" leaves
// without creating the store.
TEST_F(StoreAdminTest, LeavingAChangedNewStoreAsksWhetherToSave) {
  server.on("api/store/querylistbycloudid.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":2,"shopName":"Tallora演示店","sdate":1}]})"));
  auto* list = open<BranchShopManage>(QStringLiteral("/branchManage"));
  ASSERT_TRUE(list);
  // Both passes open the form from the same list, so only the typed name can make the difference
  // between closing silently and asking.
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "untouched");
    list->onTapAdd();
    auto* p = opened<BranchShopEditPage>();
    ASSERT_TRUE(p);
    drainEvents();
    if (typed) p->field("shopName")->setText(u("新店"));
    // A guarded pointer, because the page may be deleted while it closes; it also ties the wait to
    // the form of this pass.
    QPointer<BaseHotKeyPage> alive(p);
    pressKey(Qt::Key_Escape);
    if (typed)
      EXPECT_EQ(confirm(false), u("检测到存在设置项被修改，是否需要保存？"));
    else
      expectNoQuestion();
    ASSERT_TRUE(closes(alive));
  }
  // Checked after both passes: neither the silent close nor the declined question created a store.
  EXPECT_TRUE(server.requestsTo("api/store/create.do").isEmpty());
}

TEST_F(StoreAdminTest, AnEditSendsThePlainNameAndTheSessionTakesTheStore) {
  // Store 2 is the session's current store, so the edit has to reach the session and not only the
  // list.
  server.on("api/store/querylistbycloudid.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":2,"shopName":"Tallora演示店","tel":"021","sdate":1}]})"));
  server.on("api/store/update.do", Reply::json(kOk));
  auto* list = open<BranchShopManage>(QStringLiteral("/branchManage"));
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  // The row's first menu entry opens the store for viewing, with the fields disabled until editing
  // is switched on.
  list->onTapMenu(*list->rowAt(0), 0);
  auto* p = opened<BranchShopEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "店面详情");
  EXPECT_EQ(p->actionButton()->text(), "菜单");
  EXPECT_FALSE(p->field("shopName")->enabled());
  pressKey(Qt::Key_E, Qt::ControlModifier);
  // The key press may take effect later, so the mode is awaited before the title and the fields
  // are checked.
  ASSERT_TRUE(waitFor([p] { return p->pageMode == BranchShopEditPage::kEditing; }));
  EXPECT_EQ(p->pageTitle(), "店面编辑");
  EXPECT_TRUE(p->field("shopName")->enabled());
  // The settlement day stays locked even while the name can be edited, in line with the warning
  // given at creation that it can't be changed afterwards.
  EXPECT_FALSE(p->settlementDayEditable());
  p->field("shopName")->setText(u("演示总店"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  ASSERT_TRUE(closed<BranchShopEditPage>());
  const QList<RecordedRequest> updates = server.requestsTo("api/store/update.do");
  ASSERT_EQ(updates.size(), 1);
  // Unlike the creation, an update sends single form fields, and the name goes under the
  // lower-case key "shopname". Unchanged values such as the settlement day are sent too.
  EXPECT_EQ(pageForm(updates[0]), (Form{{"address", ""}, {"location", ""}, {"remark", ""}, {"sdate", "1"},
                                    {"shopname", "演示总店"}, {"tel", "021"}}));
  // The store's id travels in storeid, which pageForm leaves out of its result, so it needs a
  // check of its own.
  EXPECT_EQ(updates[0].field("storeid"), "2");
  // The session holds the store twice, as the current store and as an entry of the list, and both
  // must take the new name.
  EXPECT_EQ(GlobalInfo::store->shopName, u("演示总店"));
  EXPECT_EQ(GlobalInfo::stores.first().shopName, u("演示总店"));
}

TEST_F(StoreAdminTest, OnlyTheBossDeletesAStoreAndHisPasswordNeverLeavesTheComputer) {
  // This saved password is what the typed one is compared with below; it has to be stored before
  // the delete dialog asks.
  ASSERT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(u("123456"))));
  server.on("api/store/delete.do", Reply::json(kOk));
  // What the server lists after the deletion: only store 3, which the session then has to move to.
  server.on("api/store/querylistbycloudid.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":3,"shopName":"Tallora二店","sdate":1}]})"));
  StoreEntity s;
  s.id = 2;
  s.shopName = u("Tallora演示店");
  s.sdate = 1;

  // A manager may open and edit the store, not delete it.
  GlobalInfo::role = RoleEnum::MANAGER;
  // Opened directly in viewing mode, without the list. The refusal for a manager then comes from
  // deleteStore itself, before any password is asked.
  auto* p = open(BranchManageEditRoute{.action = PageMode::kViewing, .store = s});
  ASSERT_TRUE(p);
  runDetached(p->deleteStore(2), "test");
  EXPECT_EQ(toast(), "您没有权限删除店面");
  NavigatorUtils::goBack(p);
  ASSERT_TRUE(closed<BranchShopEditPage>());

  GlobalInfo::role = RoleEnum::BOSS;
  auto* list = open<BranchShopManage>(QStringLiteral("/branchManage"));
  ASSERT_TRUE(list);
  list->onTapEdit(StoreEntity::fromJson(s.toJson()), 0);
  p = opened<BranchShopEditPage>();
  ASSERT_TRUE(p);
  p->onTapMenu();
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("删除")));
  // A wrong password ends in a tip. No request goes out and the page stays open, so the same page
  // serves the second attempt.
  ASSERT_TRUE(input(u("654321")));
  EXPECT_EQ(toast(), "密码错误");
  EXPECT_TRUE(server.requestsTo("api/store/delete.do").isEmpty());

  // Drops the requests made so far, so the search for the password below covers what the
  // successful deletion sends.
  server.clearRequests();
  // Started detached, because deleteStore waits for the password dialog, which the next line has
  // to answer.
  runDetached(p->deleteStore(2), "test");
  ASSERT_TRUE(input(u("123456")));
  EXPECT_EQ(toast(), "删除成功");
  ASSERT_TRUE(closed<BranchShopEditPage>());
  const QList<RecordedRequest> deletes = server.requestsTo("api/store/delete.do");
  ASSERT_EQ(deletes.size(), 1);
  EXPECT_EQ(deletes[0].field("id"), "2");
  // id names the store to delete and storeid the current store. Both are 2 here because the
  // current store is the one deleted.
  EXPECT_EQ(deletes[0].field("storeid"), "2");
  // Looks through the text fields of all requests since the clearing, not only the delete request,
  // so a password slipping into the reload would be noticed too.
  for (const RecordedRequest& r : server.requests())
    for (const auto& f : r.textFields()) EXPECT_FALSE(f.second.contains(u("123456"))) << f.first.toStdString();
  // The session works in the first store left.
  ASSERT_TRUE(waitFor([] { return GlobalInfo::store && GlobalInfo::store->id == 3; }));
  // The session's list was replaced by the server's, so the deleted store is gone from it as well.
  EXPECT_EQ(GlobalInfo::stores.size(), 1);
}

// ---- partner stores ----

TEST_F(StoreAdminTest, PartnersAreOtherAccountsStoresOnly) {
  // Stores 2, 3 and 9 have the account's own cloudId 1, so only store 30 of account 8 remains.
  // Store 9 is foreign to the session's list but still no partner, which shows that the account
  // decides.
  server.on("api/store/queryaliaslist.do", Reply::json(R"({"code":200,"result":"","items":[
      {"id":2,"cloudId":1,"shopName":"Tallora演示店"},
      {"id":3,"cloudId":1,"shopName":"Tallora二店"},
      {"id":9,"cloudId":1,"shopName":"同账号的店"},
      {"id":30,"cloudId":8,"shopName":"合作足道馆"}]})"));
  auto* list = open<AliasStoreMainPage>(QStringLiteral("/AliasStoreMain"));
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  EXPECT_EQ(list->rowAt(0)->shopName, u("合作足道馆"));
  list->onTapEdit(*list->rowAt(0), 0);
  auto* services = opened<AliasStoreServicePricePage>();
  ASSERT_TRUE(services);
  // The price page works with the partner's account, cloudId 8, and not with the id 30 of the
  // tapped store.
  EXPECT_EQ(services->aliasId(), 8);
}

TEST_F(StoreAdminTest, APartnerPriceIsCreatedOnceAndThenUpdatedByItsId) {
  // Four card types of the partner. Three of them reach the price presenter, and the edit page
  // offers two, 201 and 202.
  server.on("api/grade/querylistbyboss.do", Reply::json(R"({"code":200,"result":"","items":[
      {"id":201,"name":"合作储值卡","cardType":"NORMAL","readonly":0},
      {"id":202,"name":"合作折扣卡","cardType":"DISCOUNT_CARD","readonly":0},
      {"id":203,"name":"合作散客","cardType":"DISCOUNT_CARD","readonly":1},
      {"id":204,"name":"合作次卡","cardType":"ONCE_CARD","readonly":0}]})"));
  // The id 7 first appears in this answer; the later update has to send it back. The prices are
  // keyed by card type id.
  server.on("api/settleprice/create.do", Reply::json(R"({"code":200,"result":"","object":
      {"id":7,"serviceId":1,"bossId":8,"prices":{"201":30.0,"202":12.5},"benefit":0}})"));
  server.on("api/settleprice/update.do", Reply::json(R"({"code":200,"result":"","object":
      {"id":7,"serviceId":1,"bossId":8,"prices":{"201":28.0,"202":12.5},"benefit":0}})"));
  pushRoute(w->rootPage, AliasStoreServiceMainRoute{.aliasId = 8, .partnerName = u("合作足道馆")});
  auto* services = opened<AliasStoreServicePricePage>();
  ASSERT_TRUE(services);
  ASSERT_TRUE(waitFor([services] { return services->pricePresenter()->grades.size() == 3; }));
  EXPECT_EQ(services->getTitle(), "我店服务");
  EXPECT_EQ(server.requestsTo("api/grade/querylistbyboss.do").value(0).field("bossid"), "8");
  ASSERT_EQ(services->provider.size(), 2);

  // Without the right to change them the rows do nothing (a manager's rights).
  GlobalInfo::role = RoleEnum::MANAGER;
  GlobalInfo::myAuths = {QStringLiteral("m_em")};
  services->onTapEdit(*services->rowAt(0), 0);
  // Gives a page time to open, so that finding none means the tap was really ignored.
  drainEvents();
  EXPECT_FALSE(findOpenPage<AliasPriceEditPage>());
  // The right is read at the moment of the tap, so granting it works on the page already open.
  GlobalInfo::myAuths = {QStringLiteral("m_s_fm_sp")};

  services->onTapEdit(*services->rowAt(0), 0);
  auto* p = opened<AliasPriceEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "合作足道馆会员在我店的足疗价格");
  ASSERT_EQ(p->fields().size(), 2);  // no read-only card type, no once card
  // A card type without a saved price starts at 0.
  EXPECT_EQ(p->field("element_201")->getText(), "0");
  EXPECT_EQ(p->field("element_202")->title(), "合作折扣卡");
  p->field("element_201")->setText(u("30"));
  p->field("element_202")->setText(u("12.5"));
  p->saveButton()->click();
  EXPECT_EQ(confirm(), "确定要保存此服务对应的他店会员卡价格吗？");
  EXPECT_EQ(toast(), "设置成功");
  ASSERT_TRUE(closed<AliasPriceEditPage>());
  // The price text is no JSON: the ids stand without quotes, and 30 goes out as 30.0. The form
  // must match this spelling to the blank.
  EXPECT_EQ(pageForm(server.requestsTo("api/settleprice/create.do").value(0)),
            (Form{{"bossid", "8"}, {"price", "{ 201:30.0, 202:12.5}"}, {"serviceid", "1"}, {"benefit", "0"}}));
  // The created row is kept in the session. This is how the next visit finds the prices and knows
  // that it has to update.
  ASSERT_EQ(GlobalInfo::serviceSettlePrices.size(), 1);

  // The next visit shows the saved prices and updates the row.
  services->onTapEdit(*services->rowAt(0), 0);
  p = opened<AliasPriceEditPage>();
  ASSERT_TRUE(p);
  // The saved 30.0 reads back as 30 without the decimal, while 12.5 keeps it.
  EXPECT_EQ(p->field("element_201")->getText(), "30");
  EXPECT_EQ(p->field("element_202")->getText(), "12.5");
  p->field("element_201")->setText(u("28"));
  p->field("element_202")->setText(QString());  // no number: the price stays
  p->saveButton()->click();
  EXPECT_EQ(confirm(), "确定要保存此服务对应的他店会员卡价格吗？");
  EXPECT_EQ(toast(), "设置成功");
  // The update names the row by its id and leaves out the partner and the benefit. The emptied
  // field goes out with its old 12.5.
  EXPECT_EQ(pageForm(server.requestsTo("api/settleprice/update.do").value(0)),
            (Form{{"id", "7"}, {"serviceid", "1"}, {"price", "{ 201:28.0, 202:12.5}"}}));
  // Still one entry: the answer replaces the row with the same id instead of adding a second.
  ASSERT_EQ(GlobalInfo::serviceSettlePrices.size(), 1);
  // Money counts in fen, so 28.0 becomes 2800.
  EXPECT_EQ(GlobalInfo::serviceSettlePrices[0].prices->value(201), Money::fromFen(2800));
}

TEST_F(StoreAdminTest, APartnerWithOnlyOnceAndTimeCardsHasNoPricesToSet) {
  server.on("api/grade/querylistbyboss.do", Reply::json(R"({"code":200,"result":"","items":[
      {"id":204,"name":"合作次卡","cardType":"ONCE_CARD"},{"id":205,"name":"合作月卡","cardType":"TIME_CARD"}]})"));
  pushRoute(w->rootPage, AliasStoreServiceMainRoute{.aliasId = 8, .partnerName = u("合作足道馆")});
  auto* services = opened<AliasStoreServicePricePage>();
  ASSERT_TRUE(services);
  // Waits for the request and not for card types, because an empty result would look the same as
  // one that has not arrived.
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo("api/grade/querylistbyboss.do").isEmpty(); }));
  drainEvents();
  services->onTapEdit(*services->rowAt(0), 0);
  // Once cards and time cards take no partner price, so there would be no field to show; a tip
  // takes the place of the page.
  EXPECT_EQ(toast(), "他店会员卡为空！");
  EXPECT_FALSE(findOpenPage<AliasPriceEditPage>());
}

// ---- data recovery ----

TEST_F(StoreAdminTest, EachKindsRowOpensTheListOfItsKind) {
  // The row's kind reaches the list through its route; an id outside the table is the employees'.
  auto* main = new DataRecoveryMainPage();
  w->nav->pushPage(main);
  PageRecorder pages({u("DataRecoveryListPage")});
  const QList<ObjectItemEntity> rows = main->getItems();
  ASSERT_EQ(rows.size(), 6);
  // Each row is tapped in turn and the route opened last must carry its id. A row without an id
  // would give -1 and fail.
  for (const ObjectItemEntity& row : rows) {
    main->onTapMenu(row, 0);
    drainEvents();
    ASSERT_FALSE(pages.opened.isEmpty());
    EXPECT_EQ(routeFrom<DataRecoveryListRoute>(pages.opened.last().values).id, row.id.value_or(-1));
  }
  // Known ids keep their kind, while 9 is not in the table and falls back to kind 0.
  const struct {
    int id;
    int kind;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {9, 0}};
  for (const auto& c : cases) {
    // Built without a navigator, so the test owns the page and deletes it. The common base class
    // makes the kind readable without knowing the record type.
    std::unique_ptr<QWidget> page(DataRecoveryListRoute::build({.id = c.id}));
    auto* list = dynamic_cast<DataRecoveryListPageBase*>(page.get());
    ASSERT_TRUE(list) << c.id;
    EXPECT_EQ(list->kind().id, c.kind) << c.id;
  }
}

TEST_F(StoreAdminTest, AnyOtherKindListsDeletedEmployees) {
  // Two deleted employees: 91 has the staff number 01, which is taken again below, and 90 has the
  // free number 08.
  server.on("api/employee/querylist.do", Reply::json(R"({"code":200,"result":"","items":[
      {"id":91,"name":"何丽","sn":"01","ddate":1709255100000},
      {"id":90,"name":"周敏","sn":"08","ddate":1709255000000}]})"));
  server.on("api/employee/recovery.do", Reply::json(kOk));
  // Employee 4 works under the number 01 now, so recovering 91 would give two employees the same
  // number.
  EmployeeItemEntity liu;
  liu.id = 4;
  liu.sn = u("01");
  GlobalInfo::employees = {liu};
  pushRoute(w->rootPage, DataRecoveryListRoute{.id = 9});
  auto* page = recoveryPage<EmployeeItemEntity>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));
  EXPECT_EQ(page->getTitle(), "员工数据恢复");
  EXPECT_EQ(page->dateLabel(), "今天");
  const RecordedRequest list = server.requestsTo("api/employee/querylist.do").value(0);
  // valid=false asks for the deleted records; both the filter and the order go by ddate.
  EXPECT_EQ(list.field("valid"), "false");
  EXPECT_TRUE(list.field("criteria").contains(u("ddate")));
  EXPECT_TRUE(list.field("order").contains(u("ddate")));

  // A staff number another employee has now.
  runDetached(page->recover(0), "test");
  // The question comes first. The staff number is compared only after the user has agreed.
  EXPECT_EQ(confirm(), "确定要恢复该数据吗？");
  EXPECT_EQ(toast(), "员工工号已存在，无法恢复！");
  // The clash is found in the session's employees, so the server isn't asked at all.
  EXPECT_TRUE(server.requestsTo("api/employee/recovery.do").isEmpty());

  runDetached(page->recover(1), "test");
  EXPECT_EQ(confirm(), "确定要恢复该数据吗？");
  EXPECT_EQ(toast(), "数据恢复成功");
  EXPECT_EQ(server.requestsTo("api/employee/recovery.do").value(0).field("id"), "90");
  // The server would still answer with both employees, so a single row means the recovered one was
  // taken out of the list directly.
  EXPECT_EQ(page->provider.size(), 1);
  EXPECT_EQ(page->rowAt(0)->id, 91);
  // The recovered employee joins the session behind employee 4, so his number counts as taken from
  // now on.
  ASSERT_EQ(GlobalInfo::employees.size(), 2);
  EXPECT_EQ(GlobalInfo::employees.last().id, 90);
}

TEST_F(StoreAdminTest, TheMemberSearchReadsWhatWasTyped) {
  struct Case {
    const char* typed;
    const char* criteria;
  };
  // The form of the input selects the columns. A full phone number must equal tel or be part of
  // serial, and three digits may be part of either. Chinese text searches the name alone; letters
  // search three columns, with py matched from its start only. Input without letters or digits
  // gives no criteria.
  const Case cases[] = {
      {"13800138000", "(({alias}.tel = '13800138000') or ({alias}.serial like '?13800138000?'))"},
      {"张三", "({alias}.name like '?张三?')"},
      {"zs", "(({alias}.serial like '?zs?') or ({alias}.name like '?zs?') or ({alias}.py like 'zs?'))"},
      {"138", "(({alias}.serial like '?138?') or ({alias}.tel like '?138?'))"},
      {"--", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(recoverySearchCriteria(u(c.typed)), u(c.criteria)) << c.typed;
}

// ---- export and import ----

TEST_F(StoreAdminTest, ExportingEverythingWritesTheAccountFileThenTheStoresLastToFirst) {
  // Sends the downloads to a temporary folder, so the file list below contains nothing but this
  // export.
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  // Two stores share a name, so the name alone would make the second file overwrite the first.
  GlobalInfo::stores = {store(2, "Tallora演示店"), store(3, "分店"), store(4, "分店")};
  server.on("api/export/exportaccount.do", Reply::bytes(kWorkbook + "account", "application/vnd.ms-excel"));
  server.on("api/export/exportstore.do", Reply::bytes(kWorkbook + "store", "application/vnd.ms-excel"));
  auto* page = open<ExportTlqPage>(QStringLiteral("/exportTlqData"));
  ASSERT_TRUE(page);
  // Detached, because the export ends in a question that the test has to answer.
  runDetached(page->exportAll(), "test");
  EXPECT_EQ(confirm(), "数据导出成功，是否打开？");
  // Each request becomes its last path part and its storeid. The account export carries the
  // current store 2, and the stores then follow as 4, 3, 2.
  QStringList order;
  for (const RecordedRequest& r : server.requests())
    order << r.path.section(QLatin1Char('/'), -1) + QLatin1Char(':') + r.field("storeid");
  EXPECT_EQ(order, (QStringList{"exportaccount.do:2", "exportstore.do:4", "exportstore.do:3", "exportstore.do:2"}));
  EXPECT_TRUE(server.requests().value(0).field("page").isEmpty());
  const QDir downloads(folders.downloads());
  // A name used once stays plain, while the two equal names get their store ids appended. One
  // account file and three stores make four files.
  EXPECT_EQ(downloads.entryList(QDir::Files, QDir::Name),
            (QStringList{"Tallora演示店.xls", "会员及服务相关数据.xls", "分店_3.xls", "分店_4.xls"}));
  // The files offered to open are those written.
  EXPECT_EQ(menuRows(), (QStringList{"会员及服务相关数据", "Tallora演示店", "分店_3", "分店_4"}));
  // The recorder takes the address of the chosen file, so no program is started by the test.
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("分店_4")));
  ASSERT_EQ(urls.opened.size(), 1);
  // The address may spell the Chinese name percent-encoded or plainly; either form is the right
  // file.
  EXPECT_TRUE(urls.opened[0].endsWith(u("%E5%88%86%E5%BA%97_4.xls")) || urls.opened[0].endsWith(u("分店_4.xls")));
}

TEST_F(StoreAdminTest, AnAnswerThatIsNoWorkbookIsAFailedExport) {
  ScopedTempFolders folders;
  // The answer reports success with code 200, so the export has to look at the content and not
  // only at the code.
  server.on("api/export/exportaccount.do", Reply::json(kOk));
  auto* page = open<ExportTlqPage>(QStringLiteral("/exportTlqData"));
  ASSERT_TRUE(page);
  runDetached(page->exportOne(u("api/export/exportaccount.do"), u("会员及服务相关数据")), "test");
  EXPECT_EQ(toast(), "导出失败，服务器未返回表格文件");
  // The check comes before the writing: a refused answer leaves no file behind.
  EXPECT_TRUE(QDir(folders.downloads()).entryList(QDir::Files).isEmpty());
  // The mixin's keys have nothing to do here.
  pressKey(Qt::Key_Z, Qt::ControlModifier);
  pressKey(Qt::Key_E, Qt::ControlModifier);
  drainEvents();
  EXPECT_EQ(page->pageMode, ExportTlqPage::kViewing);
  // Still the one request of exportOne, so neither key started another export.
  EXPECT_EQ(server.requestsTo("api/export/exportaccount.do").size(), 1);
}

TEST_F(StoreAdminTest, AnImportSaysDoneOnlyWhenTheServerTookTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(u("会员.xls"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kWorkbook);
  // Closed before the import, so that the bytes are on the disk when the page reads the file.
  f.close();
  // Answers the first upload only. Its text must reach the user unchanged, not a general failure
  // message.
  server.onNext("api/import/importfromaccount.do", Reply::json(R"({"code":4000,"result":"文件格式错误"})"));
  auto* page = open<ImportDataPage>(QStringLiteral("/imporData"));
  ASSERT_TRUE(page);
  runDetached(page->importFile(path, u("api/import/importfromaccount.do")), "test");
  EXPECT_EQ(toast(), "文件格式错误");
  server.on("api/import/importfromaccount.do", Reply::json(kOk));
  runDetached(page->importFile(path, u("api/import/importfromaccount.do")), "test");
  EXPECT_EQ(toast(), "导入成功");
  EXPECT_EQ(server.requestsTo("api/import/importfromaccount.do").size(), 2);
  // A missing file is reported without an upload, so the count stays at the two attempts before.
  runDetached(page->importFile(dir.filePath(u("missing.xls")), u("api/import/importfromaccount.do")), "test");
  EXPECT_EQ(toast(), "文件导入失败！");
  EXPECT_EQ(server.requestsTo("api/import/importfromaccount.do").size(), 2);
}
