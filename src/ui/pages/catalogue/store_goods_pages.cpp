/*
 * Shows the goods catalogue merged with this store's stock, lets a row join or leave the store,
 * and books purchases. The list presenter merges each loaded stock list with the session's
 * catalogue, and the checked flags of the merged rows are what the store's list is saved from. A
 * purchase opens its own page, which first settles an earlier unanswered request, then sends the
 * new one, updates the session's stock and returns the purchase, which the list adds to its row.
 * Saves run as coroutines, so code after a wait must allow for a closed page or a changed list.
 */
#include "ui/pages/catalogue/store_goods_pages.h"

#include <QHash>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/catalogue/price_fields_page.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace catalogue_rows;

namespace {

// Tells the user when the right is missing, so callers just stop on false.
bool storeGoodsRightOrTell() {
  if (GlobalInfo::hasAuth(AllAuth::sgm)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// Copies over what the catalogue decides and leaves the stock figures (price, goodCount,
// totalCount) alone.
void refreshFromCatalogue(SupplyExpenseEntity& row, const SupplyGoodEntity& g, bool checked) {
  row.checked = checked;
  row.remark = g.remark;
  row.commission = g.commission;
  row.commType = g.commType;
  row.gname = g.name;
}

}  // namespace

namespace store_goods {

// Example: catalogue 1, 2, 3, store goods 3, and unchecked stock rows for goods 2, 2 and 9. Row 9
// is dropped as unknown to the catalogue, the first row of 2 is refreshed, and 1 and 3 are added
// without stock. The result is 3, 2, 2, 1: checked rows first, otherwise in the order they had.
// Missing ids count as 0 throughout.
QList<SupplyExpenseEntity> mergeRows(QList<SupplyExpenseEntity> stock, const QList<SupplyGoodEntity>& catalogue,
                                     const QList<SupplyGoodEntity>& goods) {
  QSet<qint64> known, own;
  known.reserve(catalogue.size());
  own.reserve(goods.size());
  for (const SupplyGoodEntity& g : catalogue) known.insert(g.id.value_or(0));
  for (const SupplyGoodEntity& g : goods) own.insert(g.id.value_or(0));
  stock.removeIf([&known](const SupplyExpenseEntity& r) { return !known.contains(r.goodId.value_or(0)); });
  // The first stock row of each goods item is the one the catalogue refreshes.
  QHash<qint64, qsizetype> rowOf;
  rowOf.reserve(stock.size());
  for (qsizetype i = 0; i < stock.size(); ++i) rowOf.insert(stock[i].goodId.value_or(0), i);
  // Walking backwards makes the lowest index the last one written, so the first row of a goods
  // item wins.
  for (qsizetype i = stock.size() - 1; i >= 0; --i) rowOf[stock[i].goodId.value_or(0)] = i;
  QList<SupplyExpenseEntity> added;
  for (const SupplyGoodEntity& g : catalogue) {
    const qint64 id = g.id.value_or(0);
    const bool checked = own.contains(id);
    if (const auto it = rowOf.constFind(id); it != rowOf.constEnd()) {
      refreshFromCatalogue(stock[*it], g, checked);
      continue;
    }
    // Catalogue goods with no stock row still need one, or they could not be joined or purchased
    // from the list.
    SupplyExpenseEntity row =
        SupplyExpenseEntity::withItem(g.name.value_or(QString()), g.commission, g.remark, g.commType);
    row.goodId = id;
    row.checked = checked;
    added.append(std::move(row));
  }
  // Appending waits until the loop is done, so the indexes in rowOf stay valid while it runs.
  stock.append(added);
  // The stable partition keeps the order inside both groups; a plain partition could shuffle the
  // rows.
  std::stable_partition(stock.begin(), stock.end(), [](const SupplyExpenseEntity& r) { return r.checked; });
  return stock;
}

// Missing values count as zero. A row with price 100, totalCount 10 and goodCount 3 plus a
// purchase of 5 for 50 gives 150, 15 and 8. Both the list and the session's stock add purchases
// through here.
SupplyExpenseEntity withPurchase(SupplyExpenseEntity row, const SupplyExpenseEntity& purchase) {
  row.price = row.price.value_or(Money()) + purchase.price.value_or(Money());
  row.totalCount = row.totalCount.value_or(0) + purchase.totalCount.value_or(0);
  row.goodCount = row.goodCount.value_or(0) + purchase.goodCount.value_or(0);
  return row;
}

// Describes how to find a purchase among the booked expenses: the criteria narrow the query to BUY
// records of the goods, and isOurs then compares goods, count, total and payment. The remark is
// not compared. The values are captured by copy, since the check runs after this call has
// returned.
MoneyLedger purchaseLedger(qint64 goodId, qint64 count, Money total, qint64 paymentId) {
  MoneyLedger l;
  l.url = endpoints::kExpenseQuerylist.url();
  l.criteria = CriterionUtils::and_({CriterionUtils::eq(QStringLiteral("type"), QStringLiteral("BUY")),
                                     CriterionUtils::eq(QStringLiteral("goodId"), goodId)});
  l.isOurs = [goodId, count, total, paymentId](const Json& record) {
    const SupplyExpenseEntity e = SupplyExpenseEntity::fromJson(record);
    return e.goodId.value_or(0) == goodId && e.goodCount.value_or(0) == count &&
           e.price.value_or(Money()) == total && e.paymentId.value_or(0) == paymentId;
  };
  return l;
}

}  // namespace store_goods

// ---- the list ----

StoreGoodsMainPagePresenter::StoreGoodsMainPagePresenter() { isShowErrorMsg = false; }

void StoreGoodsMainPagePresenter::loadData(const std::optional<BaseEntity<SupplyExpenseEntity>>& envelope) {
  BaseEntity<SupplyExpenseEntity> merged = envelope.value_or(BaseEntity<SupplyExpenseEntity>());
  // Without an envelope the list still loads as a success, and merging with an empty stock shows
  // one row per catalogue item.
  if (!envelope) merged.code = 200;
  merged.items = store_goods::mergeRows(merged.items.value_or(QList<SupplyExpenseEntity>()), GlobalInfo::allGoods,
                                        GlobalInfo::goods);
  BaseListPagePresenter::loadData(merged);
}

// Sends the whole list of checked ids, not a single change, so the caller must set the row's flag
// before calling. Returns none when the request was cancelled, and false on any other error.
QCoro::Task<std::optional<bool>> StoreGoodsMainPagePresenter::updateServiceList() {
  Json ids = Json::array();
  for (const SupplyExpenseEntity& r : items.list())
    if (r.checked && r.goodId) ids.push_back(*r.goodId);
  Json form = Json::object();
  form["goods"] = dumpJson(ids);
  auto saving = pageRequest<Json>(endpoints::kStoreUpdategoodlist.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await saving;
  if (!r.ok()) co_return r.error().code == ExceptionHandle::kCancel ? std::nullopt : std::optional<bool>(false);
  // Reloads the session's goods only after the server has accepted the list, and the caller does
  // not wait for it.
  CommonService::refreshLater(CommonService::queryGoodsList(), "store goods after the list");
  co_return true;
}

StoreGoodsMainPage::StoreGoodsMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("StoreGoodsMainPage"));
}

QWidget* StoreGoodsMainPage::createBuildItem(int index) {
  const SupplyExpenseEntity* row = rowAt(index);
  if (!row) return nullptr;
  return listRow(this, index, row->findStoreGoodsDescription(), row->findStoreGoodsTitle());
}

QList<ObjectItemEntity> StoreGoodsMainPage::menuFor(const SupplyExpenseEntity& row) const {
  QList<ObjectItemEntity> rows;
  if (!row.checked) rows << ObjectItemEntity(2, QStringLiteral("加入本店"));
  // Goods still in stock stay in the store.
  else if (row.goodCount.value_or(0) < 1) rows << ObjectItemEntity(3, QStringLiteral("移出本店"));
  rows << ObjectItemEntity(1, QStringLiteral("采购"));
  return rows;
}

void StoreGoodsMainPage::onTapEdit(const SupplyExpenseEntity& row, int index) {
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), menuFor(row),
                                                  [this, index](const ObjectItemEntity& r) {
                                                    if (mounted()) runMenu(r.id.value_or(0), index);
                                                  });
}

// Finds the first row of the goods, or -1. A row without a goodId never matches.
int StoreGoodsMainPage::indexOfGood(qint64 goodId) const {
  for (int i = 0; i < provider.size(); ++i)
    if (provider.at(i)->goodId == goodId) return i;
  return -1;
}

void StoreGoodsMainPage::runMenu(qint64 entry, int index) {
  const SupplyExpenseEntity* row = rowAt(index);
  if (!row) return;
  if (entry == 1) return purchase(index);
  // Checks the menu's conditions again, since the row may have changed while the menu was open.
  if ((entry == 2 && !row->checked) || (entry == 3 && row->checked && row->goodCount.value_or(0) < 1))
    whileOpen(this, joinOrLeave(row->goodId.value_or(0), entry == 2));
}

QCoro::Task<> StoreGoodsMainPage::joinOrLeave(qint64 goodId, bool join) {
  StoreGoodsMainPagePresenter* p = storePresenter();
  // One save at a time: each request carries the full list, so overlapping ones could overwrite
  // each other.
  if (!p || saving_ || !provider.items || !storeGoodsRightOrTell()) co_return;
  const int at = indexOfGood(goodId);
  if (at < 0) co_return;
  SupplyExpenseEntity row = *provider.at(at);
  // The flag changes before the request because updateServiceList collects the ids from the rows.
  // The user also sees the new state at once.
  row.checked = join;
  provider.items->replace(at, row);
  saving_ = true;
  auto saving = p->updateServiceList();
  const std::optional<bool> ok = co_await saving;
  if (!ok) co_return;  // the page closed
  saving_ = false;
  if (*ok) {
    Toast::show((join ? QStringLiteral("加入本店") : QStringLiteral("移出本店")) + QStringLiteral("成功"));
    co_return;
  }
  // The server kept its list: the row shows what it holds.
  if (const int now = indexOfGood(goodId); now >= 0 && provider.items) {
    SupplyExpenseEntity back = *provider.at(now);
    back.checked = !join;
    provider.items->replace(now, back);
  }
}

void StoreGoodsMainPage::purchase(int index) {
  const SupplyExpenseEntity* row = rowAt(index);
  if (!row) return;
  // Keeps the id and not the index, because the list may be reordered or reloaded while the
  // purchase page is open.
  const qint64 goodId = row->goodId.value_or(0);
  pushRouteResult(
      this, StoreGoodsPurchaseRoute{.row = *row},
      [this, goodId](const QVariant& r) {
        // Leaving the page without a purchase gives no SupplyExpenseEntity, so the row stays as it
        // is.
        if (!mounted() || r.metaType() != QMetaType::fromType<SupplyExpenseEntity>()) return;
        const int at = indexOfGood(goodId);
        if (at < 0 || !provider.items) return;
        provider.items->replace(at, store_goods::withPurchase(*provider.at(at), r.value<SupplyExpenseEntity>()));
      });
}

// ---- the purchase ----

StoreGoodsPurchasePage::StoreGoodsPurchasePage(StoreGoodsPurchaseRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), row_(std::move(route.row)) {
  setObjectName(QStringLiteral("StoreGoodsPurchasePage"));
}

BasePresenter* StoreGoodsPurchasePage::createPresenter() { return new BasePagePresenter(); }

void StoreGoodsPurchasePage::initState() {
  BaseUpdateChangeState::initState();
  // The first payment in sort order is preselected. One without an id leaves paymentId at 0, which
  // saveOrUpdate refuses.
  const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
  if (!payments.isEmpty()) {
    paymentId = payments.first().id.value_or(0);
    paymentName = payments.first().name.value_or(QString());
  }
  // The names "count" and "price" are the keys saveOrUpdate uses to fetch these controllers.
  auto* count = new TextEditController(QStringLiteral("count"), QStringLiteral("采购数量"),
                                       {.keyboardType = KeyboardType::number, .maxLength = 10}, this);
  auto* price = new TextEditController(QStringLiteral("price"), QStringLiteral("采购总价"),
                                       {.keyboardType = KeyboardType::decimal, .maxLength = 10}, this);
  initControllerMap({count, price});
  payment_ = new ClickItem(QStringLiteral("支付方式"), paymentName, [this] {
    _selectPayType();
  });
  remark_ = new ClickMultipleItem(QStringLiteral("采购备注"), QStringLiteral("请填写采购备注"), [this] {
    inputRemark();
  });
  auto* save = new MyButton(showSaveBtn());
  save->setMinWidth(MyButton::kFullWidth);
  save->setOnPressed([this] {
    onSaveOrUpdate();
  });
  auto* scroll = new MyScrollView({new TextItem(QStringLiteral("商品名称"), item.findGname()),
                                   new TextFieldItem(count, {.focusSelectAll = true}),
                                   new TextFieldItem(price, {.focusSelectAll = true}), payment_, remark_},
                                  QMargins(), Qt::AlignLeft, save);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("商品采购"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

void StoreGoodsPurchasePage::choosePayment(qint64 id, const QString& name) {
  paymentId = id;
  paymentName = name;
  if (payment_) payment_->setContent(name);
}

void StoreGoodsPurchasePage::_selectPayType() {
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    // Closing the dialog without a choice keeps the current payment.
    if (p && p->id) choosePayment(*p->id, p->name.value_or(QString()));
  });
}

void StoreGoodsPurchasePage::inputRemark() {
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("采购备注"), QStringLiteral("请填写采购备注"), remark, [this](const QVariant& r) {
        // An empty string is a valid result and clears the remark, which brings the hint back; any
        // other type leaves it unchanged.
        if (r.metaType() != QMetaType::fromType<QString>()) return;
        remark = r.toString();
        remark_->setSubTitle(remark.isEmpty() ? QStringLiteral("请填写采购备注") : remark);
      });
}

void StoreGoodsPurchasePage::onSaveOrUpdate() {
  if (saving_) return;
  whileOpen(this, saveOrUpdate());
}

// Checks the input, then settles the previous request, then sends. The input checks return before
// saving_ is set, so the user can correct a field and press again.
QCoro::Task<> StoreGoodsPurchasePage::saveOrUpdate() {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (saving_ || !presenter) co_return;
  const qint64 count = PriceFieldsPage::wholeOf(controller(QStringLiteral("count")));
  if (count <= 0) {
    Toast::show(QStringLiteral("采购数量输入有误！"));
    co_return;
  }
  const QString totalText = controller(QStringLiteral("price"))->getText().trimmed();
  // An empty total means a purchase at zero cost, while text that is not an amount gives none.
  const std::optional<Money> total = totalText.isEmpty() ? std::optional<Money>(Money()) : Money::fromText(totalText);
  if (!total || *total < Money::fromFen(-1)) {
    Toast::show(QStringLiteral("采购总价输入有误！"));
    co_return;
  }
  if (paymentId == 0) {
    Toast::show(QStringLiteral("请选择支付方式！"));
    co_return;
  }
  if (!storeGoodsRightOrTell()) co_return;
  // The page can be destroyed during either wait, so self is tested after each one before a member
  // is touched.
  QPointer<StoreGoodsPurchasePage> self(this);
  // Set before the first wait, so a second press cannot start another purchase meanwhile.
  saving_ = true;
  const qint64 goodId = item.goodId.value_or(0);
  const MoneyLedger ledger = store_goods::purchaseLedger(goodId, count, *total, paymentId);
  SupplyExpenseEntity done;
  done.goodId = goodId;
  done.goodCount = count;
  done.totalCount = count;
  done.price = *total;
  // A purchase whose answer never came is looked for first: stock is booked once.
  auto checking = purchase_.checkLast(*presenter, ledger);
  const MoneyRequest::Last last = co_await checking;
  if (!self) co_return;
  // The fate of the earlier purchase is still open, so nothing new is sent; releasing saving_ lets
  // the user try again.
  if (last.state == MoneyRequest::Last::unknown) {
    saving_ = false;
    co_return;
  }
  // If the earlier request is booked, nothing is sent now. When it is ours, the page finishes as
  // though this press had booked it; otherwise it stays open for another save.
  if (last.state == MoneyRequest::Last::booked) {
    if (last.mine) finish(done);
    else saving_ = false;
    co_return;
  }
  Json expense = Json::object();
  expense["goodCount"] = count;
  expense["price"] = total->toYuan();
  expense["paymentId"] = paymentId;
  expense["remark"] = remark.toStdString();
  Json form = Json::object();
  form["goodid"] = goodId;
  form["cash"] = 0;
  // The expense travels as JSON text inside the form, with its price in yuan.
  form["expense"] = dumpJson(expense);
  auto sending = purchase_.send(*presenter, endpoints::kExpenseCreate.url(), std::move(form), ledger);
  const MoneyRequest::Sent sent = co_await sending;
  if (!self) co_return;
  if (!sent.booked) {
    saving_ = false;
    co_return;
  }
  // saving_ stays true here, so the button does nothing while the success tip is shown and the
  // page closes.
  finish(done);
}

void StoreGoodsPurchasePage::finish(const SupplyExpenseEntity& purchase) {
  // The session's stock follows what the server booked, so the counter sells it at once.
  const qint64 goodId = purchase.goodId.value_or(0);
  bool found = false;
  // Only the first stock row of the goods takes the purchase; the break keeps it from being
  // counted twice.
  for (SupplyExpenseEntity& s : GlobalInfo::allGoodsStatus)
    if (s.goodId == goodId) {
      s = store_goods::withPurchase(s, purchase);
      found = true;
      break;
    }
  if (!found) {
    // The counter finds a stock row by the goods' id.
    SupplyExpenseEntity s = item;
    s.id = goodId;
    s.goodCount = 0;
    s.totalCount = 0;
    s.price = Money();
    GlobalInfo::allGoodsStatus.append(store_goods::withPurchase(s, purchase));
  }
  whileOpen(this, leaveWith(purchase));
}

// Takes the purchase by value, because the coroutine can outlive the caller's variable while the
// tip is shown. The opening list adds the returned purchase to its own row, separately from the
// session's stock.
QCoro::Task<> StoreGoodsPurchasePage::leaveWith(SupplyExpenseEntity purchase) {
  auto tip = pageTip(this, QStringLiteral("商品采购成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(purchase));
}

}  // namespace tallora
