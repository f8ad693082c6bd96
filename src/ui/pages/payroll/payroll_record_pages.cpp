/*
 * Shows the payments of one employee for a month, and the detail of one payroll row. The presenter
 * fetches payments page by page or in a single answer and hands them to the list. The add action
 * or a tap on a payment opens the edit route, filled from the payroll row the page was given, and
 * the result that comes back updates the list. The detail page builds its lines from its own copy
 * of a row and the signed-in user's rights, and redraws when a payment event changes that copy.
 */
#include "ui/pages/payroll/payroll_record_pages.h"

#include <QPointer>

#include "core/endpoints/payroll_endpoints.h"
#include "core/global/global_info.h"
#include "core/net/dio_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

// ---- the payment records ----

PayRollRecordPresenter::PayRollRecordPresenter(qint64 m, qint64 id, PayRollListing l)
    : month(m == 0 ? DateTimeExUtils::toMonth(0) : m), employeeId(id), listing(l) {}

// This test and the one in load() must agree, because the whole listing is read from the answer's
// `object`. A third listing kind would get the second URL here but loadWhole() there.
QString PayRollRecordPresenter::getBaseRequestUrl() {
  return listing == PayRollListing::whole ? endpoints::kEmployeePayRollQuerylist.url()
                                          : endpoints::kEmployeePayRollQuerylist2.url();
}

// An employeeId of 0 or less is left out of the form: month 202401 with id 0 sends the month
// alone.
std::optional<Json> PayRollRecordPresenter::getBaseRequestParams() {
  Json form{{"month", month}};
  if (employeeId > 0) form["employeeId"] = employeeId;
  return form;
}

QCoro::Task<ListLoad> PayRollRecordPresenter::load(std::optional<Json> params, int page) {
  auto loading = listing == PayRollListing::paged ? BaseListPagePresenter::load(std::move(params), page)
                                                  : loadWhole(std::move(params), page);
  co_return co_await loading;
}

QCoro::Task<ListLoad> PayRollRecordPresenter::loadWhole(std::optional<Json> params, int page) {
  Json form = findMap(std::move(params), page);
  // The number is taken before the await and checked after it, so an answer overtaken by a newer
  // request is dropped and doesn't replace newer rows.
  const quint64 generation = beginRequest(page);
  PageRequestOptions o;
  o.isShow = isShow;
  // Errors are reported further down instead, once it is known whether the code merely means an
  // empty list.
  o.showError = false;
  auto loading = pageRequest<Json>(getBaseRequestUrl(), std::move(form), std::move(o));
  const NetResult<BaseEntity<Json>> r = co_await loading;
  // A cancelled request returns before any member of the presenter is read.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return ListLoad::dropped;
  if (isStale(generation)) co_return ListLoad::dropped;
  if (!r.ok()) {
    // No payments yet is an empty list.
    const bool empty = isFirstPage(page) && (r.error().code == 9004 || r.error().code == 200);
    // On a later page the same two codes do raise a message. Both cases go on to failed() with
    // their code.
    if (!empty) DioUtils::_onError(r.error(), {}, isShowErrorMsg);
    co_return failed(r.error().code, page, isFirstPage(page));
  }
  BaseEntity<EmployeePayRollEntity> e;
  e.code = 200;
  QList<EmployeePayRollEntity> rows;
  // An `object` that is absent or not an array leaves `rows` empty, and loadData() then gets an
  // empty list with code 200.
  if (r.value().object && r.value().object->is_array())
    for (const Json& j : *r.value().object) rows << EmployeePayRollEntity::fromJson(j);
  e.items = std::move(rows);
  // Must be made before loadData(): the view's reaction may delete this presenter, and the
  // QPointer then turns null, where `this` would dangle.
  QPointer<ListPagePresenterBase> alive(this);
  loadData(e);
  co_return shownBy(alive);
}

PayRollRecordPage::PayRollRecordPage(PayrollRecordRoute route, QWidget* parent)
    : BaseMainPageState(parent),
      month_(route.month),
      listing_(route.type != 0 ? PayRollListing::whole : PayRollListing::paged),
      data_(std::move(route.data)) {
  setObjectName(QStringLiteral("PayRollRecordPage"));
}

BasePresenter* PayRollRecordPage::createPresenter() {
  // month_ may still be 0; the presenter's constructor resolves it. That is why the tap handlers
  // read the month from the presenter and not from month_.
  return new PayRollRecordPresenter(month_, data_.item.employeeId.value_or(0), listing_);
}

QWidget* PayRollRecordPage::createBuildItem(int index) {
  const EmployeePayRollEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  // The row is looked up again at the tap, since the list may have changed since the item was
  // built; an index without a row does nothing. The handler gets a copy, so a later change to the
  // list can't alter it.
  o.onTapMenu = [this, index] {
    if (const EmployeePayRollEntity* row = rowAt(index)) onTapMenu(EmployeePayRollEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

// The first store row with the payment's id wins. Ids are compared as optionals, so a payment
// without an id matches a store row without one. The result refers into data_ and lasts only as
// long as data_ is unchanged.
const AuditEmployeeEntity& PayRollRecordPage::rowOf(const EmployeePayRollEntity& payment) const {
  for (const AuditEmployeeEntity& b : data_.childItems)
    if (b.employeeId == payment.employeeId) return b;
  return data_.item;
}

void PayRollRecordPage::onTapAdd() {
  PayRollRecordPresenter* p = recordPresenter();
  if (!p) return;
  const AuditEmployeeEntity& row = data_.item;
  PayRollRecordEditData d;
  // payeeOf() prefers a refId that is set, not 0 and different from the row's own id: employeeId
  // 12 with refId 7 pays 7, with refId 0 it pays 12.
  d.employeeId = payroll::payeeOf(row);
  d.month = p->month;
  d.supplySalary = row.findSupplySalary();
  d.paidSalary = row.paidSalary.value_or(Money());
  d.employeeInfo = payroll::rowInfo(row);
  pushRouteResult(this, PayrollRecordEditRoute{.data = d}, [this](const QVariant& result) {
    if (mounted()) onAddResult(result);
  });
}

void PayRollRecordPage::onTapMenu(const EmployeePayRollEntity& item, int index) {
  PayRollRecordPresenter* p = recordPresenter();
  if (!p) return;
  // The amounts come from the store row that was paid, so a payment at one branch opens with that
  // branch's figures and not the combined ones.
  const AuditEmployeeEntity& row = rowOf(item);
  PayRollRecordEditData d;
  d.employeeId = item.employeeId.value_or(0);
  d.month = p->month;
  d.supplySalary = row.findSupplySalary();
  d.paidSalary = row.paidSalary.value_or(Money());
  d.employeeInfo = payroll::rowInfo(row);
  d.record = item;
  // The type of the result tells the outcome: an entity replaces the payment at `index`,
  // OperationType::DELETE removes it, and anything else, such as an empty QVariant, leaves the
  // list alone.
  pushRouteResult(this, PayrollRecordEditRoute{.action = PageMode::kViewing, .data = d}, [this, index](const QVariant& result) {
    if (!mounted()) return;
    if (result.metaType() == QMetaType::fromType<EmployeePayRollEntity>())
      onTapEditCallback(index, result.value<EmployeePayRollEntity>());
    else if (result.metaType() == QMetaType::fromType<OperationType>() &&
             result.value<OperationType>() == OperationType::DELETE)
      onDeleteCallback(index);
  });
}

// ---- the detail ----

PayRollLookPage::PayRollLookPage(PayrollDetailRoute route, QWidget* parent)
    : BasePage(parent), total_(route.total), month_(route.month), index_(route.index), row_(std::move(route.row)) {
  setObjectName(QStringLiteral("PayRollLookPage"));
}

// Defined here because the header only forward-declares KeyedRows, and the unique_ptr needs the
// complete type to delete it.
PayRollLookPage::~PayRollLookPage() = default;

QList<PayRollLookPage::Line> PayRollLookPage::linesOf(const AuditEmployeeEntity& r, bool total) {
  // A missing amount is shown as zero, so no line drops out for lack of data.
  const auto money = [](const std::optional<Money>& m) { return doubleEx::toMoney(m.value_or(Money())); };
  const auto number = [](const std::optional<double>& v) { return doubleEx::toStr(v.value_or(0.0)); };
  QList<Line> out;
  if (!total) {
    out << Line{QStringLiteral("员工名称"), r.name.value_or(QString())}
        << Line{QStringLiteral("店名"), r.shopName.value_or(QString())};
  }
  // With this right the user sees the commission section and its total. A BOSS without it sees the
  // total alone, with no section title, and other users see neither.
  const bool commission = GlobalInfo::hasAuth(AllAuth::lued);
  if (commission) {
    out << Line{QStringLiteral("提成明细"), std::nullopt} << Line{QStringLiteral("服务提成"), money(r.deductSalary)}
        << Line{QStringLiteral("办卡充值提成"), money(r.cardDeductSalary)}
        << Line{QStringLiteral("商品销售提成"), money(r.sellDeductSalary)};
  }
  if (commission || GlobalInfo::role == RoleEnum::BOSS)
    out << Line{QStringLiteral("总提成"), money(r.findRealDeductSalary())};
  // The deductions are shown without their sign: a minusSalary of -50 reads as 50.
  out << Line{QStringLiteral("工资明细"), std::nullopt} << Line{QStringLiteral("保底工资"), money(r.baseSalary)}
      << Line{QStringLiteral("预提工资"), money(r.loan)} << Line{QStringLiteral("加项总额"), money(r.addSalary)}
      << Line{QStringLiteral("减项总额"), money(r.minusSalary.value_or(Money()).abs())}
      << Line{QStringLiteral("已发工资"), money(r.paidSalary)}
      << Line{QStringLiteral("剩余应发"), money(r.findSupplySalary())};
  out << Line{QStringLiteral("钟数明细"), std::nullopt} << Line{QStringLiteral("轮钟数"), number(r.queueHour)}
      << Line{QStringLiteral("点钟数"), number(r.appointHour)} << Line{QStringLiteral("选钟数"), number(r.conditionHour)}
      << Line{QStringLiteral("加钟数"), number(r.addHour)} << Line{QStringLiteral("不排钟数"), number(r.tempHour)}
      << Line{QStringLiteral("加班钟数"), number(r.addWorkHour)}
      << Line{QStringLiteral("总钟数"), doubleEx::toStr(r.findTotalHour())}
      << Line{QStringLiteral("总次数"), doubleEx::toStr(r.findTotalCount())};
  return out;
}

void PayRollLookPage::initState() {
  BasePage::initState();
  MyAppBar::Options bar;
  bar.title = title();
  // Has to come before redraw(), which returns at once while rows_ is null.
  rows_ = KeyedRows::inScaffold(this, new MyAppBar(std::move(bar)));
  listen<PayRollInfoEvent>([this](const PayRollInfoEvent& e) { onPayment(e); });
  redraw();
}

BasePresenter* PayRollLookPage::createPresenter() { return new BasePagePresenter(); }

void PayRollLookPage::redraw() {
  if (!rows_) return;
  // Labels double as row keys, so two lines must not share one. The "section:" prefix keeps a
  // title's key apart from those of the value lines.
  for (const Line& l : lines()) {
    if (!l.value) {
      rows_->row<DrawerItem>(QStringLiteral("section:") + l.label, [&] {
        return new DrawerItem(l.label, {}, DrawerItem::Options{.clickable = false});
      });
      continue;
    }
    // setContent() runs for new and kept rows alike; without it a row kept from an earlier draw
    // would still show the old amount.
    rows_->row<ClickItem>(l.label, [&] { return new ClickItem(l.label, *l.value, {}, {.enabled = false}); })
        ->setContent(*l.value);
  }
  rows_->place();
}

void PayRollLookPage::onPayment(const PayRollInfoEvent& e) {
  // The total row takes the change of every event; another row reacts only when the event's id is
  // its employeeId or refId. With 200 paid, an event with money 500 and change 300 sets the paid
  // amount to 500 and takes 300 off totalSalary.
  if (payroll::applyPaymentToDetail(row_, total_, e)) redraw();
}

}  // namespace tallora
