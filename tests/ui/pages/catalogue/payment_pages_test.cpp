// The payment types: the editor's checks and form, the fixed prices edited on copies, the
// default order and the copy from a branch, against the scripted store server.

#include "ui/pages/catalogue/payment_pages.h"
#include "catalogue_fixture.h"
#include "core/global/store_option_util.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"
#include "support/ui/grid_texts.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The name doubles as the item, the discount starts at 100, and `prices` is the JSON text of the
// fixed prices, "[]" for none. The fee is left as the entity has it.
PaymentEntity payType(qint64 id, const char* name, const char* prices = "[]") {
  PaymentEntity p;
  p.id = id;
  p.name = QString::fromUtf8(name);
  p.item = p.name;
  p.ratio = 100;
  p.prices = QString::fromUtf8(prices);
  return p;
}

Store shop(qint64 id, const char* name) {
  Store s;
  s.id = id;
  s.shopName = QString::fromUtf8(name);
  return s;
}

// Fills the session's payment types and stores directly, so pages that read them from there need
// no scripted reply. Every test starts from the same three types and two stores, whatever the one
// before it changed.
class PaymentPagesTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    // The ids follow the positions, so `payments[0]` is 美团团购 with id 1. The editor tests open that
    // one, and the order tests expect ids 1, 2 and 3 in this sequence.
    GlobalInfo::payments = {payType(1, "美团团购"), payType(2, "抖音团购"), payType(3, "代金券")};
    // Store 2 plays the session's own store and store 3 the other branch: the copy test expects
    // types to be fetched from 3 and the reload to ask for 2.
    GlobalInfo::stores = {shop(2, "Tallora演示店"), shop(3, "Tallora二店")};
  }
  // Adds a fixed price on the list: the editor for a new entry, a service and an amount.
  void addFixedPrice(PaymentPriceMainPage* list, qint64 serviceId, const char* name, const char* price) {
    // An assertion that fails in this helper ends the helper and not the test calling it, so the
    // caller checks the size of the list afterwards.
    ASSERT_TRUE(waitFor([list] { return list->loaded(); }));
    list->onTapAdd();
    auto* entry = opened<PaymentPriceEditPage>();
    ASSERT_TRUE(entry);
    entry->chooseService(serviceId, QString::fromUtf8(name));
    entry->priceField()->setText(QString::fromUtf8(price));
    // A successful save closes the entry page, so it is watched through a guarded pointer taken
    // before the save; the raw one must not be used after it.
    const QPointer<BaseHotKeyPage> alive(entry);
    entry->keyCtrlS2SaveData();
    ASSERT_TRUE(closes(alive));
  }
};

}  // namespace

TEST_F(PaymentPagesTest, ANewPaymentTypeStartsAtFullPriceWithoutFeeAndSavesItsRates) {
  // The reply carries nothing but the id. The name, the 95% and the fee of 0.6 expected further
  // down therefore have to come from the form, joined with the id the server gave.
  server.on("api/paytype/create.do", Reply::json(R"({"code":200,"result":"添加成功","object":{"id":9}})"));
  pushRoute(w->rootPage, PaymentTypeMainRoute{});
  auto* list = opened<PayTypeMainPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 3; }));
  // The copy entry is offered because the session has a second store; with a single store the menu
  // has two entries.
  EXPECT_EQ(list->menuEntries(), (QStringList{"添加支付方式", "从其他分店拷贝", "默认顺序设置"}));
  list->runMenu(QStringLiteral("添加支付方式"));
  auto* p = opened<PaymentEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "添加支付方式");
  EXPECT_EQ(p->textField(QStringLiteral("ratio"))->getText(), "100");
  EXPECT_EQ(p->textField(QStringLiteral("fee"))->getText(), "0");
  p->textField(QStringLiteral("name"))->setText(QStringLiteral("刷卡支付"));
  p->textField(QStringLiteral("ratio"))->setText(QStringLiteral("95"));
  p->textField(QStringLiteral("fee"))->setText(QStringLiteral("0.6"));
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  // A type not yet stored goes out with id 0, and without fixed prices as an empty array instead
  // of a missing field.
  EXPECT_EQ(server.last().field("id"), "0");
  EXPECT_EQ(server.last().field("prices"), "[]");
  // Rates are compared as numbers, so the test does not tie the request to one spelling such as
  // "95" or "95.0".
  EXPECT_EQ(server.last().field("ratio").toDouble(), 95.0);
  EXPECT_EQ(server.last().field("fee").toDouble(), 0.6);
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 4; }));
  // Index 3 is the fourth row: the new type is appended behind the three from the session, in the
  // list as well as in the session.
  EXPECT_EQ(gridCell(list, 3, "支付折扣(百分比)"), "95%");
  EXPECT_EQ(GlobalInfo::payments.last().name, "刷卡支付");
  EXPECT_EQ(GlobalInfo::payments.last().fee, 0.6);
}

TEST_F(PaymentPagesTest, TheEditorRefusesAMissingOrTakenNameARateOutsideOneToAHundredAndABadFee) {
  server.on("api/paytype/update.do", Reply::json(R"({"code":200,"result":"修改成功","object":{"id":1}})"));
  struct Case {
    const char* name;
    const char* ratio;
    const char* fee;
    const char* message;
  };
  // Each row is typed into the editor of 美团团购 and must give its one message. Names are compared
  // without surrounding blanks, so " 代金券 " clashes with 代金券. The discount has separate messages
  // for an empty text and for a number out of range, and the fee may be 100 but not 100.5.
  const QList<Case> cases = {
      {"", "100", "0", "请填写支付方式名称！"},
      {"抖音团购", "100", "0", "名称已存在"},  // another type's name
      {" 代金券 ", "100", "0", "名称已存在"},
      {"美团团购", "0", "0", "折扣率必须在1-100之间！"},  // filled in, and wrong
      {"美团团购", "", "0", "请填写支付方式折扣率！"},
      {"美团团购", "250", "0", "折扣率必须在1-100之间！"},
      {"美团团购", "101", "0", "折扣率必须在1-100之间！"},
      {"美团团购", "100", "100.5", "请填写正确的支付方式手续费，0到100！"},
      {"美团团购", "100", "100", "修改成功"},  // its own name stays its own
  };
  for (const Case& c : cases) {
    // A fresh editor for each case, so the texts refused in one round cannot influence the next.
    auto* p = push(new PaymentEditPage(PaymentTypeEditRoute{.action = PageMode::kEditing, .payment = GlobalInfo::payments[0]}));
    p->textField(QStringLiteral("name"))->setText(QString::fromUtf8(c.name));
    p->textField(QStringLiteral("ratio"))->setText(QString::fromUtf8(c.ratio));
    p->textField(QStringLiteral("fee"))->setText(QString::fromUtf8(c.fee));
    p->keyCtrlS2SaveData();
    const QPointer<BaseHotKeyPage> alive(p);
    EXPECT_EQ(toast(), QString::fromUtf8(c.message)) << c.ratio << " " << c.fee;
    // An accepted save closes the page itself.
    if (alive && p->mounted()) NavigatorUtils::goBack(p);
    drainEvents();
  }
  // Eight of the nine cases are refused, so a single request shows that the checks run before
  // anything is sent.
  EXPECT_EQ(server.requestsTo("api/paytype/update.do").size(), 1);
}

TEST_F(PaymentPagesTest, FixedPricesAreEditedOnCopiesAndReachTheEditorOnlyOnSave) {
  server.on("api/paytype/update.do", Reply::json(R"({"code":200,"result":"修改成功","object":{"id":1}})"));
  auto* p = push(new PaymentEditPage(PaymentTypeEditRoute{.action = PageMode::kEditing, .payment = GlobalInfo::payments[0]}));
  // Three levels of copies are at work: the entry page saves into the list, the list's save hands
  // its rows to this editor, and the editor's own save posts them.
  p->_showPriceSetting();
  auto* list = opened<PaymentPriceMainPage>();
  ASSERT_TRUE(list);
  addFixedPrice(list, 1, "足疗", "58.5");
  ASSERT_EQ(list->provider.size(), 1);
  EXPECT_EQ(gridCell(list, 0, "指定价格"), "58.5元");
  // The next entry's picker leaves 足疗 out.
  list->onTapAdd();
  auto* next = opened<PaymentPriceEditPage>();
  ASSERT_TRUE(next);
  // A service can have one fixed price per payment type, so the ids already on the list are passed
  // to the next entry and missing from its menu.
  EXPECT_EQ(next->excludedServiceIds(), (QList<qint64>{1}));
  next->serviceRow()->tap();
  EXPECT_FALSE(menuRows().contains("足疗"));
  // The service menu lies above the entry page and has to go before the test carries on with that
  // page.
  closeDialogOf(w->topDialog()->content());
  drainEvents();
  // A cleared price is refused; the entry's own 0 would stand.
  next->chooseService(2, QStringLiteral("中式推拿"));
  next->priceField()->clear();
  next->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入指定价格");
  const QPointer<BaseHotKeyPage> nextAlive(next);
  NavigatorUtils::goBack(next);
  ASSERT_TRUE(closes(nextAlive));
  const QPointer<BaseHotKeyPage> alive(list);
  list->keyCtrlS2SaveData();
  ASSERT_TRUE(closes(alive));
  // The list's save has reached the editor's `prices`, one row, while nothing has been posted for
  // it yet.
  ASSERT_EQ(p->prices.size(), 1);

  // The entry changed to 60 on a list left without "保存": the editor keeps 58.5.
  p->_showPriceSetting();
  auto* again = opened<PaymentPriceMainPage>();
  ASSERT_TRUE(again);
  ASSERT_TRUE(waitFor([&] { return again->provider.size() == 1; }));
  again->onTapEdit(*again->rowAt(0), 0);
  auto* entry = opened<PaymentPriceEditPage>();
  ASSERT_TRUE(entry);
  entry->priceField()->setText(QStringLiteral("60"));
  const QPointer<BaseHotKeyPage> entryAlive(entry);
  entry->keyCtrlS2SaveData();
  ASSERT_TRUE(closes(entryAlive));
  // The entry's save reaches the second list at once, 60 yuan being 6000 fen, but that list holds
  // its own copies of the editor's rows.
  EXPECT_EQ(again->rowAt(0)->price, Money::fromFen(6000));
  const QPointer<BaseHotKeyPage> againAlive(again);
  NavigatorUtils::goBack(again);
  ASSERT_TRUE(closes(againAlive));

  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  // The 58.5 typed first goes out as 5850 fen, which proves the 60 was dropped with the list. The
  // JSON is compared as text, so the order of its keys matters too.
  EXPECT_EQ(server.last().field("prices"), R"([{"serviceId":1,"price":5850,"serviceName":"足疗"}])");
  EXPECT_EQ(toast(), "修改成功");
}

TEST_F(PaymentPagesTest, EntriesWithoutAServiceOrOfARemovedOneAreNotSent) {
  server.on("api/paytype/update.do", Reply::json(R"({"code":200,"result":"修改成功","object":{"id":1}})"));
  // Service 1 is in the session's catalogue and 99 is not, so one of these two stored prices has
  // no service to belong to.
  const PaymentEntity stored = payType(
      1, "美团团购",
      R"([{"serviceId":1,"price":5850,"serviceName":"足疗"},{"serviceId":99,"price":100,"serviceName":"已下架"}])");
  auto* p = push(new PaymentEditPage(PaymentTypeEditRoute{.action = PageMode::kEditing, .payment = stored}));
  ASSERT_EQ(p->prices.size(), 1);  // the removed service's price is dropped at once
  // An entry with an amount but no service, put straight into the editor's list. It gets past the
  // entry page this way, so the filter in the editor's save is what has to catch it.
  ServicePriceEntity none;
  none.price = Money::fromFen(100);
  p->prices.append(none);
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("prices"), R"([{"serviceId":1,"price":5850,"serviceName":"足疗"}])");
}

TEST_F(PaymentPagesTest, TheDefaultOrderListsTheStoresTypesThenTheBuiltInOnesAndSavesTheMove) {
  server.on("api/store/setoption.do", Reply::json(R"({"code":200,"result":"保存成功"})"));
  // Stays invalid until the page closes with a result, which is how the wait below recognises the
  // end of the save.
  QVariant result;
  auto* p = push(new PaymentSortPage(), [&](const QVariant& r) { result = r; });
  // Three types of the store and three built-in ones make six rows.
  ASSERT_TRUE(waitFor([&] { return p->provider.size() == 6; }));
  QStringList rows;
  // Joining the position shown with the name checks the numbering, which starts at 1, together
  // with the order.
  for (int i = 0; i < 6; ++i)
    rows << gridCell(p, i, "排序") + p->rowAt(i)->name.value_or(QString());
  EXPECT_EQ(rows, (QStringList{"1美团团购", "2抖音团购", "3代金券", "4现金支付", "5会员卡支付", "6扫码验券"}));
  // The first row cannot go up and the last cannot go down; a row between them offers both.
  EXPECT_EQ(p->menuFor(0), (QStringList{"下移"}));
  EXPECT_EQ(p->menuFor(2), (QStringList{"上移", "下移"}));
  EXPECT_EQ(p->menuFor(5), (QStringList{"上移"}));
  // Moving row 0 down swaps it with row 1. The numbers belong to the places, so 美团团购 now carries
  // `lv` 2.
  p->runMenu(QStringLiteral("下移"), 0);
  EXPECT_EQ(p->rowAt(0)->name, "抖音团购");
  EXPECT_EQ(p->rowAt(1)->lv, 2);
  p->onTapAdd();
  ASSERT_TRUE(server.waitForRequests(1));
  // The option's value is itself a text holding the ids from top to bottom: 2 before 1 after the
  // move, then 3. The built-in types have the negative ids -1 to -3.
  EXPECT_EQ(json(server.last().field("option").toUtf8().constData())["value"], "[2,1,3,-1,-2,-3]");
  EXPECT_EQ(toast(), "保存成功");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  EXPECT_EQ(result.value<OperationType>(), OperationType::REFRESH);
  // The saved order also applies to the session, where a sorted lookup now starts with 抖音团购.
  EXPECT_EQ(GlobalInfo::findPaymentBySort(true, true).first().name, "抖音团购");
}

TEST_F(PaymentPagesTest, ARefusedOrderIsNotLeftInTheCache) {
  server.on("api/store/setoption.do", Reply::json(R"({"code":500,"result":"保存失败"})"));
  // The stored order names just one existing type. 代金券 with id 3 comes first, the types it does
  // not mention still follow, and so there are six rows again.
  setStoreOption(ZELKIOption::SORT_PAYMENT, QStringLiteral("[3,99]"));
  auto* p = push(new PaymentSortPage());
  ASSERT_TRUE(waitFor([&] { return p->provider.size() == 6; }));
  EXPECT_EQ(p->rowAt(0)->name, "代金券");  // the id of a payment that is gone is dropped
  p->runMenu(QStringLiteral("下移"), 0);
  p->onTapAdd();
  EXPECT_EQ(toast(), "保存失败");
  drainEvents();
  EXPECT_TRUE(p->mounted());
  // The cache keeps the old text exactly, even with the 99 that the page left out, so neither the
  // move nor the clean-up was written before the server agreed.
  EXPECT_EQ(StoreOptionUtils::getOptionStringByKey(QStringLiteral("order_payment_arr"), QString()), "[3,99]");
}

TEST_F(PaymentPagesTest, TheCopyMergesOnceAndAReloadThatFailedIsOnlyRetried) {
  server.on("api/paytype/merge.do", Reply::json(R"({"code":200,"result":"拷贝成功"})"));
  // The queued replies are used up in order before the standing one takes over: the first query
  // shows the branch's types, the second is the reload that fails, and the third is the retry.
  server.onNext(
      "api/paytype/querylist.do",
      Reply::json(R"({"code":200,"result":"ok","items":[{"id":4,"name":"团购券"},{"id":5,"name":"会员日券"}]})"));
  server.onNext("api/paytype/querylist.do", Reply::json(R"({"code":500,"result":"查询失败"})"));
  server.on("api/paytype/querylist.do",
            Reply::json(R"({"code":200,"result":"ok","items":[{"id":1,"name":"美团团购"},{"id":6,"name":"团购券"}]})"));
  QVariant result;
  auto* p = push(new PaymentCopyPage(), [&](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([&] { return p->provider.size() == 2; }));
  EXPECT_EQ(server.requests()[0].field("storeid"), "3");
  EXPECT_EQ(server.requests()[0].field("page"), "-1");
  EXPECT_EQ(p->getSubTitle(), "Tallora二店");
  // With one other branch there is nothing to choose between, so the page answers with a tip and
  // keeps its source.
  p->onTapAdd();
  EXPECT_EQ(toast(), "暂无其他分店");

  // The merge succeeds and the reload behind it fails, so the message shown is that of the reload.
  runDetached(p->copy(), "test copy");
  EXPECT_EQ(toast(), "查询失败");
  // The second copy may start only when the first has finished, hence the wait for the flag and
  // not just for the message.
  ASSERT_TRUE(waitFor([&] { return !p->copying(); }));
  EXPECT_EQ(GlobalInfo::payments.size(), 3);  // the cache waits for the store's list
  runDetached(p->copy(), "test copy");
  EXPECT_EQ(toast(), "拷贝成功");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // Two copies were started but one merge was sent: the page remembers the accepted merge, as a
  // second one could duplicate the types in the store.
  EXPECT_EQ(server.requestsTo("api/paytype/merge.do").size(), 1);
  EXPECT_EQ(server.requestsTo("api/paytype/merge.do")[0].field("sourceid"), "3");
  const auto lists = server.requestsTo("api/paytype/querylist.do");
  // One query for the branch's types, the failed reload and its retry. The last one asks for the
  // session's own store.
  ASSERT_EQ(lists.size(), 3);
  EXPECT_EQ(lists[2].field("storeid"), "2");
  EXPECT_EQ(lists[2].field("page"), "-1");
  // The reload replaces the session's types with the store's answer, two of them, and does not add
  // to the three from before.
  EXPECT_EQ(GlobalInfo::payments.size(), 2);
  EXPECT_EQ(GlobalInfo::payments[1].name, "团购券");
}

TEST_F(PaymentPagesTest, WithoutAnotherStoreThereIsNoCopy) {
  GlobalInfo::stores = {shop(2, "Tallora演示店")};
  auto* list = push(new PayTypeMainPage());
  EXPECT_EQ(list->menuEntries(), (QStringList{"添加支付方式", "默认顺序设置"}));
  // Pushed directly, since the menu no longer leads here. Without any source the tip differs from
  // the one shown when a single branch exists, and no query is sent.
  auto* copy = push(new PaymentCopyPage());
  copy->onTapAdd();
  EXPECT_EQ(toast(), "暂无分店");
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PaymentPagesTest, ASavedPaymentTypeReachesTheSessionEvenWhenItsPageClosesOverTheTip) {
  server.on("api/paytype/create.do", Reply::json(R"({"code":200,"result":"添加成功","object":{"id":9}})"));
  pushRoute(w->rootPage, PaymentTypeEditRoute{});
  // The page is destroyed while its save is still under way, so the test holds it by a guarded
  // pointer throughout.
  QPointer<PaymentEditPage> p = opened<PaymentEditPage>();
  ASSERT_TRUE(p);
  p->textField(QStringLiteral("name"))->setText(QStringLiteral("刷卡支付"));
  p->keyCtrlS2SaveData();
  // The tip appears after the server accepted the type, so this is the moment at which closing the
  // page could lose the new entry.
  ASSERT_TRUE(waitFor([&] { return topContent<ToastDialog>(*w) != nullptr; }));
  w->nav->close(askerOf(p));
  // Qt holds back deletions asked for with `deleteLater` until control returns to a suitable event
  // loop; this call carries them out now, so that the page is really gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(waitFor([&] { return p.isNull(); }));
  drainEvents();
  // The fourth type is there although its page is not: updating the session must not depend on the
  // page surviving the tip.
  ASSERT_EQ(GlobalInfo::payments.size(), 4);
  EXPECT_EQ(GlobalInfo::payments.last().id, 9);
  EXPECT_EQ(GlobalInfo::payments.last().name, "刷卡支付");
}
