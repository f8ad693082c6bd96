/*
 * Declares the three commission lists and turns a period or an employee into the criteria each one
 * is requested with. The summary list opens its detail through a route carrying the employee and
 * the bounds of its own search form, so both cover the same period. The detail presenter receives
 * sales and shows their expense lines as rows. The service commission list either lets the user
 * search a period or is fixed to one employee's range. Both employee-bound queries take their
 * bounds from one shared helper, which fills a missing start or end.
 */
#include "ui/pages/data_search/sale_commission_pages.h"

#include <QPointer>

#include "core/endpoints/statistics_endpoints.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/number_ex.h"
#include "ui/framework/base_list_item.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

using SellGroups = QueryListPage<SellCommisionEntity>;

// The range's missing bounds are today's business day's.
std::pair<qint64, qint64> commissionRange(const DateEntity& range) {
  // The list holds the day's start and end stamps in that order. Each bound falls back on its own,
  // so a range with just a start runs from that start to the end of today.
  const QList<qint64> today = DateTimeExUtils::dayCriteriaWithStamp(0);
  return {range.start.value_or(today.value(0)), range.end.value_or(today.value(1))};
}

QString commissionBetween(qint64 start, qint64 end) {
  return CriterionUtils::betweenEq(QStringLiteral("cdate"), QDateTime::fromMSecsSinceEpoch(start),
                                   QDateTime::fromMSecsSinceEpoch(end));
}

QueryList<SellCommisionEntity> sellGroups() {
  using L = SellCommisionEntity;
  QueryList<L> d;
  d.title = QStringLiteral("商品销售提成");
  d.url = endpoints::kQueryQueryemployeesellgroup.url();
  // Oldest first, unlike the other record searches.
  d.order = CriterionUtils::order(QStringLiteral("cdate"), true);
  // The bounds form puts the period into the request as separate start and end values, which
  // searchedRange() reads back for the detail. Another form would leave the detail on its fallback
  // of today.
  d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.columns = data_search_cells::sellers();
  // The cast to SellCommisionPage holds because that class alone builds its list from this
  // declaration. Reusing the declaration for another page would make the cast invalid.
  d.onOpen = [](SellGroups& page, const L& row, int) {
    pushRoute(&page, SellCommissionDetailRoute{.employeeid = row.employeeId.value_or(0),
                                              .range = static_cast<SellCommisionPage&>(page).searchedRange()});
  };
  return d;
}

QueryList<BvSaleEntity> bvSales(qint64 employeeId, const DateEntity& range) {
  using L = BvSaleEntity;
  QueryList<L> d;
  d.title = QStringLiteral("推荐服务销售提成");
  d.url = endpoints::kBvsaleQuerylist.url();
  d.columns = data_search_cells::recommendedSales();
  // Without an employee the route's range is ignored and the page offers its own period search
  // instead.
  if (employeeId == 0) {
    d.period = QueryPeriod{};
    return d;
  }
  DateEntity bounds = range;
  // A settlement month replaces both bounds, even when the range also has a start and an end. A
  // month of 0 or none leaves the bounds as given.
  if (range.month.value_or(0) > 0) {
    const QList<qint64> month =
        DateTimeExUtils::monthCriteriaWithDateTimeStamp(DateTimeExUtils::dateTimeWithMonth(*range.month), true);
    bounds.start = month.value(0);
    bounds.end = month.value(1);
  }
  const auto [start, end] = commissionRange(bounds);
  d.startCriteria = CriterionUtils::and_(
      {CriterionUtils::eq(QStringLiteral("employeeId"), employeeId), commissionBetween(start, end)});
  return d;
}

}  // namespace

// ---- 商品销售提成 ----

SellCommisionPage::SellCommisionPage(QWidget* parent) : QueryListPage(sellGroups(), parent) {
  setObjectName(QStringLiteral("SellCommisionPage"));
}

// Rebuilds the request form for page 1 and picks the bounds out of it. A bound that is absent or
// not an integer stays empty, and the receiver then fills it with today's.
DateEntity SellCommisionPage::searchedRange() const {
  DateEntity range;
  if (auto* p = queryPresenter()) {
    const Json form = p->findMap(std::nullopt, 1);
    if (form.contains("start") && form["start"].is_number_integer()) range.start = form["start"].get<qint64>();
    if (form.contains("end") && form["end"].is_number_integer()) range.end = form["end"].get<qint64>();
  }
  return range;
}

// ---- 商品销售提成查询 ----

SupplySellCommissionDetailPresenter::SupplySellCommissionDetailPresenter(qint64 employeeId, const DateEntity& range)
    : employeeId_(employeeId) {
  order = CriterionUtils::order(QStringLiteral("cdate"), false);
  const auto [start, end] = commissionRange(range);
  criteria = commissionBetween(start, end);
}

// One sale yields as many rows as it has expenses, in the order received, and a sale without
// expenses yields none. The loop takes each line by value, so it can be given the sale's payment
// and then moved.
QList<SupplyDetailEntity> SupplySellCommissionDetailPresenter::linesOf(const QList<SupplyEntity>& sales) {
  QList<SupplyDetailEntity> lines;
  for (const SupplyEntity& sale : sales)
    for (SupplyDetailEntity line : sale.supplyExpenses) {
      line.paymentId = sale.majorPaymentId;
      lines.append(std::move(line));
    }
  return lines;
}

// The page information is passed on as received and is not recounted for the lines: three sales of
// two lines each show six rows under the paging of the answer. A missing envelope or item list
// gives an empty list.
void SupplySellCommissionDetailPresenter::loadData(const std::optional<BaseEntity<SupplyEntity>>& envelope) {
  const QList<SupplyEntity> sales = envelope && envelope->items ? *envelope->items : QList<SupplyEntity>();
  loadDataWithOther(linesOf(sales), envelope ? envelope->page : std::nullopt);
}

SupplySellCommissionDetailPage::SupplySellCommissionDetailPage(SellCommissionDetailRoute route, QWidget* parent)
    : BaseMainPageState(parent), employeeId_(route.employeeid), range_(std::move(route.range)) {
  setObjectName(QStringLiteral("SupplySellCommissionDetailPage"));
}

QWidget* SupplySellCommissionDetailPage::createBuildItem(int index) {
  const SupplyDetailEntity* row = rowAt(index);
  // An index without a row still has to return a widget, so an empty one stands in.
  if (!row) return new QWidget();
  BaseListItem::Options o;
  o.item = row;
  o.iconData = ListItemIcon::accessTime;
  return new BaseListItem(std::move(o));
}

BasePresenter* SupplySellCommissionDetailPage::createPresenter() {
  return new SupplySellCommissionDetailPresenter(employeeId_, range_);
}

// ---- 推荐服务销售提成 ----

BvSaleRecordPage::BvSaleRecordPage(RecommentBvSaleRoute route, QWidget* parent)
    : QueryListPage(bvSales(route.employeeId, route.range), parent), employeeId_(route.employeeId) {
  setObjectName(QStringLiteral("BvSaleRecordPage"));
}

// An employee's list has no period to search, so its hint is empty text; otherwise the base list's
// hint is kept.
std::optional<QString> BvSaleRecordPage::getSearchHint() {
  if (employeeId_ != 0) return QString();
  return QueryListPage::getSearchHint();
}

}  // namespace tallora
