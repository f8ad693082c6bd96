/*
 * Lists the purchases and shows one of them on a page that can be edited. The page fills its
 * fields from the record once, in initState(), and from then on redraw() brings title, fields and
 * rows in line with the page mode and the saving flag. Payment and remark live in plain members
 * until save() checks the input, posts it and, after success, writes it back to the record. The
 * changed line is then returned to the page that opened this one.
 */
#include "ui/pages/data_search/stock_in_pages.h"

#include <QPointer>

#include "core/endpoints/checkout_endpoints.h"
#include "core/global/ex_global_finder.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using StockIns = QueryListPage<SupplyExpenseEntity>;

// Fixed condition joined to the period of every request. The braces are part of the text that is
// sent on, as no argument is filled in here.
const QString kStockInBuy = QStringLiteral("({alias}.type = 'BUY')");

QueryList<SupplyExpenseEntity> stockIns() {
  using L = SupplyExpenseEntity;
  QueryList<L> d;
  d.title = QStringLiteral("商品入库查询");
  d.url = endpoints::kExpenseQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  // Every request keeps to the purchases, whatever the period.
  d.where = [](const std::optional<QString>& period, const Json&) -> std::optional<QString> {
    return CriterionUtils::and_({period.value_or(QString()), kStockInBuy});
  };
  d.columns = data_search_cells::stockIns();
  // The route is made from an empty line because just its text is needed here.
  d.editRoute = [](const L&) { return routeText(SupplyExpenseDetailRoute{}); };
  d.onOpen = [](StockIns& page, const L& row, int index) { page.onTapEditWithAction(row, index, PageMode::kViewing); };
  return d;
}

}  // namespace

ExpenseStorePage::ExpenseStorePage(QWidget* parent) : QueryListPage(stockIns(), parent) {
  setObjectName(QStringLiteral("ExpenseStorePage"));
}

// ---- the line ----

ExpenseStoreDetailPage::ExpenseStoreDetailPage(SupplyExpenseDetailRoute route, QWidget* parent)
    : BaseUpdateChangeState<SupplyExpenseEntity>(parent), record_(std::move(route.line)) {
  setObjectName(QStringLiteral("ExpenseStoreDetailPage"));
}

ExpenseStoreDetailPage::~ExpenseStoreDetailPage() = default;

BasePresenter* ExpenseStoreDetailPage::createPresenter() { return new BasePagePresenter(); }

// The names passed to controller() must match those given to the controllers in initState(); the
// callers use the result without a null check.
TextEditController* ExpenseStoreDetailPage::countField() const { return controller(QStringLiteral("num_int")); }
TextEditController* ExpenseStoreDetailPage::priceField() const { return controller(QStringLiteral("num_double")); }

// The title follows the page mode, so redraw() sets it again after each change of mode.
QString ExpenseStoreDetailPage::pageTitle() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加商品");
    case kEditing: return QStringLiteral("编辑商品");
    default: return QStringLiteral("商品详情");
  }
}

// Runs once the base has set up item. Controllers come before the bar and the rows, because
// redraw() at the end uses all of them.
void ExpenseStoreDetailPage::initState() {
  BaseUpdateChangeState<SupplyExpenseEntity>::initState();
  const qint64 stored = item.paymentId.value_or(0);
  std::optional<PaymentEntity> payment = GlobalFinder::findPayment(stored);
  // The first payment type is a default just for a line that has none stored. A stored id that is
  // no longer found must not be replaced, or saving an unrelated change would move the line to
  // another payment.
  if (!payment && stored == 0) {
    const QList<PaymentEntity> all = GlobalInfo::findPaymentBySort();
    if (!all.isEmpty()) payment = all.first();
  }
  if (payment) {
    // The label takes the payment's item, else its name, and adds the suffix: an item "现金" shows
    // as "现金支付".
    paymentText = payment->item.value_or(payment->name.value_or(QString())) + QStringLiteral("支付");
    paymentId = payment->id.value_or(0);
  } else {
    // A payment type deleted since: the line keeps it unless another is chosen.
    paymentText = QStringLiteral("已删除的支付");
    paymentId = stored;
  }
  remark = item.remark.value_or(QString());
  // A missing price starts as "0", so the field holds a valid amount from the start.
  const QString price = item.price ? doubleEx::toStrWithSuffix(item.price) : QStringLiteral("0");
  initControllerMap(
      {new TextEditController(QStringLiteral("str"), QStringLiteral("商品名称"),
                              {.enabled = false, .text = item.findGname()}, this),
       new TextEditController(QStringLiteral("num_int"), QStringLiteral("采购数量"),
                              {.endSuffix = QStringLiteral("件"), .keyboardType = KeyboardType::number,
                               .text = QString::number(item.goodCount.value_or(0))},
                              this),
       new TextEditController(QStringLiteral("num_double"), QStringLiteral("采购总价"),
                              {.endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal, .text = price},
                              this)});
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void ExpenseStoreDetailPage::redraw() {
  // Until initState() has made the rows there is nothing to draw, and the controllers used below
  // may not exist either.
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  // The page is locked while viewing and also during a save, so the input can't drift from what
  // was posted.
  const bool editable = pageMode != kViewing && !saving_;
  countField()->setEnabled(editable);
  priceField()->setEnabled(editable);
  KeyedRows& rows = *rows_;
  // Builds a row that opens a chooser. The lambda handed to the row captures the member pointer by
  // value, since it is called long after this helper has gone out of scope.
  const auto tapRow = [&](const QString& key, const QString& title, const QString& value,
                          void (ExpenseStoreDetailPage::*open)()) {
    rows.tapRow(key, title, value, editable, [this, open] { (this->*open)(); });
  };
  rows.row<TextFieldItem>(QStringLiteral("str"), [this] { return new TextFieldItem(controller(QStringLiteral("str"))); });
  rows.row<TextFieldItem>(QStringLiteral("num_int"), [this] { return new TextFieldItem(countField()); });
  rows.row<TextFieldItem>(QStringLiteral("num_double"), [this] { return new TextFieldItem(priceField()); });
  tapRow(QStringLiteral("payType"), QStringLiteral("支付方式"), paymentText, &ExpenseStoreDetailPage::choosePayment);
  tapRow(QStringLiteral("remark"), QStringLiteral("备注"), remark, &ExpenseStoreDetailPage::editRemark);
  const QString op = item.operator_ ? item.operator_->item.value_or(QString()) : QString();
  rows.row<TextItem>(QStringLiteral("operator"), [op] { return new TextItem(QStringLiteral("操作员"), op); });
  rows.row<TextItem>(QStringLiteral("console"), [this] {
        return new TextItem(QStringLiteral("操作设备"), item.console.value_or(QString()));
      });
  // Comes last, after every row of this pass has been named.
  rows.place();
}

// The mode and the saving flag are tested again here, because the method is public and can be
// called without the row. Closing the dialog without a choice gives no payment and changes
// nothing.
void ExpenseStoreDetailPage::choosePayment() {
  if (pageMode == kViewing || saving_) return;
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    if (!p) return;
    paymentText = p->name.value_or(QString());
    paymentId = p->id.value_or(0);
    redraw();
  });
}

void ExpenseStoreDetailPage::editRemark() {
  if (pageMode == kViewing || saving_) return;
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注…"), remark,
                                  [this](const QVariant& r) {
                                    // A result that can't be read as text leaves the remark as it
                                    // was. An empty text is accepted and clears it.
                                    if (!r.canConvert<QString>()) return;
                                    remark = r.toString();
                                    redraw();
                                  });
}

void ExpenseStoreDetailPage::onSaveOrUpdate() { whileOpen(this, save()); }

// Posts the edited line and returns it to the previous page. A second call while one is running
// ends at once, as does a call in viewing mode. Record and item change after a successful answer,
// so a failed save leaves them as they were and keeps the typed input for another try.
QCoro::Task<> ExpenseStoreDetailPage::save() {
  if (saving_ || pageMode == kViewing) co_return;
  const QString countText = countField()->getText().trimmed();
  const QString priceText = priceField()->getText().trimmed();
  // The count a whole number above 0, the price an amount: else nothing is sent.
  bool countOk = false;
  // Text such as "1.5", "12a" or an empty field fails the conversion and clears countOk.
  const qint64 count = countText.toLongLong(&countOk);
  const std::optional<Money> price = Money::fromText(priceText);
  // The limits differ: a count of 0 is refused, while a price of 0 passes and just a negative one
  // is refused.
  if (!countOk || count <= 0 || !price || *price < Money()) {
    Toast::show(QStringLiteral("请输入正确的金额"));
    co_return;
  }
  // Count and price are sent as the trimmed text that was typed, not as the parsed numbers. The
  // parsed values serve the check above and the local copy below.
  const Json expense{{"id", item.id.value_or(0)},
                     {"employeeId", item.employeeId.value_or(0)},
                     {"gname", toStd(item.findGname())},
                     {"goodCount", toStd(countText)},
                     {"price", toStd(priceText)},
                     {"paymentId", paymentId},
                     {"remark", toStd(remark)},
                     {"goodId", item.goodId.value_or(0)}};
  Json form = Json::object();
  form["id"] = item.id.value_or(0);
  // The line travels as JSON text inside the form, not as a nested object.
  form["expense"] = dumpJson(expense);
  // Set before the request starts, so that redraw() locks the fields and a further save() is
  // turned away while this one waits.
  saving_ = true;
  redraw();
  auto saving = pageRequest<Json>(endpoints::kExpenseUpdate.url(), std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  // Leaves before any member is touched, since the page may no longer exist at this point.
  if (!done.ok() && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Must be cleared before the redraw of the failure branch, or the fields would stay locked and
  // no further save could start.
  saving_ = false;
  if (!done.ok()) {
    redraw();
    co_return;
  }
  SupplyExpenseEntity changed = item;
  changed.goodCount = count;
  changed.price = *price;
  changed.remark = remark;
  changed.paymentId = paymentId;
  // Both copies are replaced: item is what the page shows and edits, and record_ is what getItem()
  // hands out.
  record_ = item = changed;
  auto tip = pageTip(this, QStringLiteral("更新成功"));
  // Goes back once the tip has finished, and just if it reports true.
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(changed));
}

}  // namespace tallora
