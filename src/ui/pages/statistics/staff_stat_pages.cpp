/*
 * Declares the queries of the employee reports and implements the pages and presenters that show
 * them. A search runs through a presenter: the flow report merges the loaded rows by `refId`, the
 * ranking stamps each row with the rank kind, the income report folds its rows per employee. From
 * the flow report, `onTapEdit` leads on to a breakdown or to an employee's days and then a day's
 * services, handing the period and any rows already held to the next page through its route. The
 * column lists are kept in `cells_`, so headings and cells have to be rebuilt together.
 */
#include "ui/pages/statistics/staff_stat_pages.h"

#include <QHash>
#include <QUrl>

#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// Names of their own: the unity build shares a batch's anonymous namespace.
const QString kStaffStatAllStores = QStringLiteral("所有分店");


// The row actions of both flow pages open their next page through this, so the width option is the
// same for a breakdown, the days and the services.
template <class R>
void staffStatPush(QWidget* from, const R& route) {
  PushOptions o;
  o.widthSize = 2.0;
  pushRoute(from, route, o);
}

// The merged row's name: the cached employee's display name, else the row's own.
std::optional<QString> staffStatMergedName(const AuditEmployeeEntity& row) {
  // A `refId` that is set wins over the employee's own id: refId 7 with employeeId 12 looks up 7,
  // refId 0 looks up 12.
  const qint64 ref = row.refId.value_or(0);
  const qint64 id = ref != 0 && ref != row.employeeId.value_or(0) ? ref : row.employeeId.value_or(0);
  // The search ends at the first employee with this id; when that one has no display name the
  // row's own name is used.
  for (const EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id == id) return e.item && !e.item->isEmpty() ? e.item : row.name;
  return row.name;
}

// The report of one employee per row, or a breakdown of one employee's store rows.
QueryList<AuditEmployeeEntity> employeeFlowReport(bool breakdown) {
  QueryList<AuditEmployeeEntity> d;
  d.title = QStringLiteral("员工流量统计");
  d.url = endpoints::kAudit2Queryemployeeaudit.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), true);
  d.rowTag = false;
  // The store rows of one employee share a `refId`, so a breakdown has to leave before the
  // regrouping is declared, or they would be folded into one row again.
  if (breakdown) return d;
  d.period = QueryPeriod{.form = QueryPeriod::Form::months};
  // The rows of one employee of several stores merged over every row loaded.
  d.regroup = [](const QList<AuditEmployeeEntity>& received, const std::optional<QueryPeriod>&) {
    // The current store is read when the rows arrive, not when the list is declared; without a
    // store no merged row is renamed.
    return EmployeeFlowPagePresenter::groupStores(received, GlobalInfo::store ? GlobalInfo::store->id : std::nullopt);
  };
  // Takes a further page into the rows already grouped, so an employee whose stores fall on
  // different pages still ends up as one row.
  d.regroupMore = [](QList<AuditEmployeeEntity>& shown, const QList<AuditEmployeeEntity>& page,
                     const std::optional<QueryPeriod>&) {
    EmployeeFlowPagePresenter::addStores(shown, page, GlobalInfo::store ? GlobalInfo::store->id : std::nullopt);
  };
  d.exportUrl = endpoints::kAudit2Queryemployeeaudit.url();
  d.exportFooter = true;
  return d;
}

// The shape that `type()` and `getSubTitle()` of the ranking read back: "type" picks the endpoint
// and order, "name" is only shown.
Json staffStatRankKind(qint64 type, const QString& name) { return Json{{"type", type}, {"name", toStd(name)}}; }

// A settlement month, the previous one at start; the kind at start the days by services.
QueryList<RankDailyEntity> rankReport() {
  using R = RankDailyEntity;
  QueryList<R> d;
  d.title = QStringLiteral("流量统计排行");
  // Only the declared address; the presenter's `getBaseRequestUrl()` picks the one asked from the
  // rank kind.
  d.url = endpoints::kAudit2Rankdaily.url();
  d.columns = stat_cells::ranks();
  QueryPeriod month{.form = QueryPeriod::Form::months, .fromToday = false, .startLabel = QStringLiteral("上月")};
  month.chosen.month = DateTimeExUtils::toMonth(-1);
  d.period = month;
  d.filters = staffStatRankKind(0, QStringLiteral("日服务次数排行"));
  // Relies on the `type` that `RankDailyPagePresenter::loadData` writes into each row: 0 and 1
  // show the date, other kinds the ranked name.
  d.phoneRow = [](const R& r) {
    const bool days = r.type == 0 || r.type == 1;
    return std::pair<QString, QString>(days ? r.date.value_or(QString()) : r.getEmployRankItem(),
                                       days ? r.getRankDailyDes() : r.getEmployRankDes());
  };
  d.rowTag = false;
  return d;
}

// What each employee brought in, "总计" first, folded over every row loaded; `page` without a
// number has the server answer every row at once. The export sends the period of the rows
// shown.
QueryList<IncomeCountEntity> incomeReport() {
  using I = IncomeCountEntity;
  QueryList<I> d;
  d.title = QStringLiteral("员工创收统计");
  d.url = endpoints::kQueryQueryworksummarylist.url();
  d.columns = stat_cells::employeeIncome();
  d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.fields = [](const Json&) { return Json{{"page", ""}}; };
  // The fold sees all rows received together, which the total in front needs.
  d.regroup = [](const QList<I>& received, const std::optional<QueryPeriod>&) {
    return IncomeCountEntity::foldByEmployee(received);
  };
  d.exportUrl = endpoints::kQueryQueryworksummarylist.url();
  d.exportFooter = true;
  d.phoneRow = [](const I& r) { return std::pair<QString, QString>(r.employeeItem(), r.getDescription()); };
  d.rowTag = false;
  return d;
}

}  // namespace

// ---- 员工流量统计

EmployeeFlowPagePresenter::EmployeeFlowPagePresenter(QueryList<AuditEmployeeEntity> list, QList<AuditEmployeeEntity> rows)
    : StatRowsPresenter(rows.isEmpty() ? std::nullopt : std::optional<QList<AuditEmployeeEntity>>(std::move(rows)),
                        std::move(list)) {}

// Starts `addStores` on an empty list, so the first page and further pages are merged by the same
// rules. The result can't be longer than `rows`, hence the reserve.
QList<AuditEmployeeEntity> EmployeeFlowPagePresenter::groupStores(const QList<AuditEmployeeEntity>& rows,
                                                                  std::optional<qint64> currentStore) {
  QList<AuditEmployeeEntity> out;
  out.reserve(rows.size());
  addStores(out, rows, currentStore);
  return out;
}

// Rows with refIds 5, 0, 5 give two rows: the first stands for both 5s and holds two `storeRows`,
// the second stays alone. A row keeps the position of its group's first row.
void EmployeeFlowPagePresenter::addStores(QList<AuditEmployeeEntity>& out, const QList<AuditEmployeeEntity>& rows,
                                          std::optional<qint64> currentStore) {
  // refId → the first row of it; rows without one (or 0) never join nor are joined.
  QHash<qint64, qsizetype> first;
  // Indexed anew at each call from the rows already in `out`, which is what lets a later page join
  // them.
  for (qsizetype i = 0; i < out.size(); ++i)
    if (const qint64 key = out[i].refId.value_or(0); key != 0) first.insert(key, i);
  for (const AuditEmployeeEntity& row : rows) {
    const qint64 key = row.refId.value_or(0);
    const auto found = key != 0 ? first.constFind(key) : first.constEnd();
    if (found == first.constEnd()) {
      // Taken before the append, so the size is the index the new row is about to get.
      if (key != 0) first.insert(key, out.size());
      AuditEmployeeEntity own = row;
      // Empty `storeRows` mark a row that nothing has joined yet; the test in the merging branch
      // below depends on it.
      own.storeRows.clear();
      out.append(std::move(own));
      continue;
    }
    // The reference stays valid because this branch appends nothing to `out` itself.
    AuditEmployeeEntity& merged = out[*found];
    // The first row of a group is one of its stores too.
    if (merged.storeRows.isEmpty()) {
      // Copied while the row still has its own name, shop and figures; after `merged.append` below
      // it would carry the sums.
      AuditEmployeeEntity self = merged;
      merged.storeRows.append(std::move(self));
    }
    AuditEmployeeEntity copy = row;
    copy.storeRows.clear();
    merged.storeRows.append(copy);
    // Only joining rows are tested, so a group whose first row belongs to the current store keeps
    // that row's name until another row of that store joins. A row without a store id doesn't
    // match.
    if (currentStore && row.storeId == currentStore) merged.name = staffStatMergedName(row);
    // `onTapEdit` recognises a merged row by this very text.
    merged.shopName = kStaffStatAllStores;
    merged.append(copy);
  }
}

// The base is built first, so `route.rows` is tested for a breakdown before it is moved into
// `rows_`.
EmployeeFlowPage::EmployeeFlowPage(EmployeeFlowRoute route, QWidget* parent)
    : QueryListPage(employeeFlowReport(!route.rows.isEmpty()), parent),
      timeStr_(std::move(route.timeStr)),
      start_(route.start),
      end_(route.end),
      rows_(std::move(route.rows)) {}

// False as long as there is no presenter, which gives the columns without the salary parts.
bool EmployeeFlowPage::monthMode() const {
  EmployeeFlowPagePresenter* p = flowPresenter();
  return p && p->monthMode();
}

// A search can switch between a month and other bounds, so the columns are replaced before the
// base goes on.
void EmployeeFlowPage::onSearched() {
  if (const auto c = findColumnEntity()) updateColumns(*c);
  QueryListPage::onSearched();
}

// Keeps the list in `cells_` because `tableCells` fills the rows from it; headings from another
// list would not match the cells.
std::optional<QList<ColumnEntity>> EmployeeFlowPage::findColumnEntity() {
  cells_ = list_columns::shown(stat_cells::employeeFlow(monthMode()));
  return list_columns::entities(cells_);
}

QHash<QString, QString> EmployeeFlowPage::tableCells(const BaseItemEntity& row) const {
  return list_columns::cellsOf(cells_, row);
}

QWidget* EmployeeFlowPage::createBuildItem(int index) {
  const AuditEmployeeEntity* row = rowAt(index);
  if (!row) return new QWidget();
  const QString shop = row->shopName.value_or(QString());
  const QString text =
      (shop.isEmpty() ? QString() : shop + QStringLiteral("，\n")) + row->getEmployeeFlowItem(monthMode());
  return stat_detail::textRow(row, row->name.value_or(QString()), text, [this, index] { openRow(index); });
}

// Settles the period first, then opens the days of a store's row or the store rows of a merged
// one. Both routes carry the same text and bounds.
void EmployeeFlowPage::onTapEdit(const AuditEmployeeEntity& row, int) {
  const EmployeeFlowPagePresenter* p = flowPresenter();
  const QueryPeriod* held = p && p->period() ? &*p->period() : nullptr;
  const QString text = timeStr_.isEmpty() ? period() : timeStr_;
  // The period of the rows on screen: a breakdown's own, else the one last searched.
  qint64 start = start_, end = end_;
  // A start below 1 means the route brought no period, so it is taken from the last search, or
  // from the current default if none is held.
  if (start < 1) {
    const DateEntity shown = held ? held->chosen : QueryPeriod::today(QueryPeriod::Form::months).chosen;
    QList<qint64> bounds{shown.start.value_or(0), shown.end.value_or(0)};
    if (shown.month)
      bounds = DateTimeExUtils::monthCriteriaWithDateTimeStamp(DateTimeExUtils::dateTimeWithMonth(*shown.month), true);
    // Only the month conversion can yield something other than two bounds; nothing is opened then.
    if (bounds.size() != 2) return;
    start = bounds[0];
    end = bounds[1];
  }
  if (row.shopName != kStaffStatAllStores) {
    const qint64 employee = row.employeeId.value_or(0);
    // Without an employee id there are no days to ask for.
    if (employee == 0) return;
    staffStatPush(this, EmployeeFlowCashierRoute{.employeeId = employee,
                                                 .timeStr = text,
                                                 .start = start,
                                                 .end = end,
                                                 .employeeName = row.name.value_or(QString())});
    return;
  }
  // A route without rows would open the full report instead of a breakdown.
  if (row.storeRows.isEmpty()) return;
  staffStatPush(this, EmployeeFlowRoute{.timeStr = text, .start = start, .end = end, .rows = row.storeRows});
}

// ---- 员工每日流量统计

EmployeeFlowCashierPagePresenter::EmployeeFlowCashierPagePresenter(qint64 employeeId_, qint64 start_, qint64 end_,
                                                                   std::optional<QList<EmployeeAuditCashier>> services)
    : StatRowsPresenter(std::move(services)), employeeId(employeeId_), start(start_), end(end_) {
  // Each bound is filled in by itself: a start of 0 with a given end takes today's start and keeps
  // the end.
  const QList<qint64> today = QueryPeriod::today(QueryPeriod::Form::bounds).bounds().value_or(QList<qint64>());
  if (start < 1 && today.size() == 2) start = today[0];
  if (end < 1 && today.size() == 2) end = today[1];
  order = CriterionUtils::order(QStringLiteral("cdate"), true);
}

// The bounds and the id go out as decimal strings, not as JSON numbers.
std::optional<Json> EmployeeFlowCashierPagePresenter::getBaseRequestParams() {
  return Json{{"start", QString::number(start).toStdString()},
              {"end", QString::number(end).toStdString()},
              {"employeeid", QString::number(employeeId).toStdString()}};
}

EmployeeFlowCashierPage::EmployeeFlowCashierPage(EmployeeFlowCashierRoute route, QWidget* parent)
    : BaseMainPageState<EmployeeAuditCashier>(parent),
      employeeId_(route.employeeId),
      start_(route.start),
      end_(route.end),
      timeStr_(std::move(route.timeStr)),
      employeeName_(std::move(route.employeeName)),
      services_(std::move(route.services)) {}

// With services the presenter answers from them without a request. Being set is what counts, so
// even an empty list is shown and not asked for.
BasePresenter* EmployeeFlowCashierPage::createPresenter() {
  return new EmployeeFlowCashierPagePresenter(employeeId_, start_, end_, services_);
}

std::optional<QList<ColumnEntity>> EmployeeFlowCashierPage::findColumnEntity() {
  cells_ = list_columns::shown(stat_cells::employeeDays(serviceMode()));
  return list_columns::entities(cells_);
}

QWidget* EmployeeFlowCashierPage::createBuildItem(int index) {
  const EmployeeAuditCashier* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->findItem(serviceMode() ? 1 : 0), row->getDescription(),
                              [this, index] { openRow(index); });
}

// A service row has no further services, so the drill-down ends there. The day's text becomes the
// subtitle of the page opened, and its rows come from the services held.
void EmployeeFlowCashierPage::onTapEdit(const EmployeeAuditCashier& row, int) {
  if (!row.services || row.services->isEmpty()) return;
  staffStatPush(this, EmployeeFlowCashierRoute{.employeeId = employeeId_,
                                               .timeStr = row.dayText(),
                                               .employeeName = employeeName_,
                                               .services = *row.services});
}

// ---- 流量统计排行

QString RankDailyPagePresenter::endpointOf(qint64 type) {
  if (type == 0 || type == 1) return endpoints::kAudit2Rankdaily.url();
  if (type == 2 || type == 3) return endpoints::kAudit2Rankemployee.url();
  return endpoints::kAudit2Rankcustomer.url();
}

// Together with `endpointOf` this defines a kind: 3 asks the employee ranking by "hours", 5 the
// member ranking by "cost". An unknown kind is treated like 5.
QString RankDailyPagePresenter::orderFieldOf(qint64 type) {
  switch (type) {
    case 0:
    case 2:
    case 4:
      return QStringLiteral("times");
    case 1:
    case 3:
      return QStringLiteral("hours");
    default:
      return QStringLiteral("cost");
  }
}

qint64 RankDailyPagePresenter::type() const { return filters().value("type", qint64(0)); }

QCoro::Task<ListLoad> RankDailyPagePresenter::load(std::optional<Json> params, int page) {
  // Set before the base load runs, so a change of kind takes effect in the same request.
  order = CriterionUtils::order(orderFieldOf(type()), false);
  auto loading = QueryListPresenter::load(std::move(params), page);
  co_return co_await loading;
}

void RankDailyPagePresenter::loadData(const std::optional<BaseEntity<RankDailyEntity>>& envelope) {
  if (!envelope || !envelope->items) {
    QueryListPresenter::loadData(envelope);
    return;
  }
  // The envelope is const, so the kind is written into a copy. The phone rows and
  // `stat_cells::ranks` choose their texts by it.
  BaseEntity<RankDailyEntity> typed = *envelope;
  for (RankDailyEntity& r : *typed.items) r.type = type();
  QueryListPresenter::loadData(typed);
}

RankDailyPage::RankDailyPage(QWidget* parent) : QueryListPage(rankReport(), parent), chosen_(declaration().filters) {}

// Before the presenter exists the subtitle comes from the declared filters, afterwards from those
// in force.
QString RankDailyPage::getSubTitle() {
  const RankDailyPagePresenter* p = rankPresenter();
  const Json& kind = p ? p->filters() : declaration().filters;
  return toQString(kind.value("name", std::string()));
}

void RankDailyPage::onSearch() {
  DateSearchDialog::showOnlyMonth(
      this, [this](const QString& label, const DateSearchDialog::DateValue& value) { searchPeriod(label, value, chosen_); },
      true);
}

void RankDailyPage::onTapAdd() {
  DateSearchDialog::showRanks(this, [this](const ObjectItemEntity& chosen) {
    // A choice that carries no number counts as kind 0.
    const qint64* type = chosen.entityAs<qint64>();
    chosen_ = staffStatRankKind(type ? *type : 0, chosen.item.value_or(QString()));
    searchFilters(chosen_);
  });
}

// ---- 员工创收统计

EmployeeIncomePage::EmployeeIncomePage(QWidget* parent) : QueryListPage(incomeReport(), parent) {}

}  // namespace tallora
