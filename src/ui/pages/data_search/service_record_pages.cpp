/*
 * Declares four query lists on service work and gives two of them a presenter of their own. The
 * service list stamps each row with the criteria it was found by, and the page of single works
 * combines that criteria with the row's service id, so it searches the same period. The clock list
 * merges its period with an employee filter set from a picker. The list of finished lines is built
 * from the orders cached in GlobalInfo and passes through the same loading step as an answer from
 * the server.
 */
#include "ui/pages/data_search/service_record_pages.h"

#include <QPointer>

#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/data_search/data_search_cells.h"

namespace tallora {

namespace {

QString svcNewestFirst() { return CriterionUtils::order(QStringLiteral("cdate"), false); }

// ---- 服务记录 ----

QueryList<ServiceRecordEntity> svcRecordList() {
  using R = ServiceRecordEntity;
  QueryList<R> d;
  d.title = QStringLiteral("服务记录");
  d.url = endpoints::kQueryQueryservicelist.url();
  d.order = svcNewestFirst();
  d.period = QueryPeriod{};
  d.columns = data_search_cells::serviceTotals();
  d.phoneRow = [](const R& r) { return std::pair<QString, QString>(r.getItem(), r.getDescription()); };
  d.editRoute = [](const R&) { return routeText(WorkRecordRoute{}); };
  // The totals rows carry no flag: they open nothing.
  d.onOpen = [](QueryListPage<R>& page, const R& row, int index) {
    if (row.flag) page.onTapEditWithAction(row, index, PageMode::kViewing);
  };
  return d;
}

// Sets the name both as sname and as item and leaves the flag unset, which is what keeps the row
// from opening. The sums start from the entity's defaults and are added by the caller.
ServiceRecordEntity svcTotalsRow(const char* name, const std::optional<QString>& criteria) {
  ServiceRecordEntity t;
  t.sname = QString::fromUtf8(name);
  t.item = t.sname;
  t.criteria = criteria;
  return t;
}

// Every row takes the criteria it was searched with (its detail page searches the same
// period); with the option of main and minor services, their totals follow the rows.
class ServiceRecordPresenter : public QueryListPresenter<ServiceRecordEntity> {
 public:
  using QueryListPresenter::QueryListPresenter;

 protected:
  // An answer without items goes to the base unchanged, since there is nothing to stamp or total.
  // Otherwise a copy is altered, because the envelope is const.
  void loadData(const std::optional<BaseEntity<ServiceRecordEntity>>& envelope) override {
    if (!envelope || !envelope->items) {
      QueryListPresenter::loadData(envelope);
      return;
    }
    BaseEntity<ServiceRecordEntity> shown = *envelope;
    QList<ServiceRecordEntity>& rows = *shown.items;
    for (ServiceRecordEntity& r : rows) r.criteria = criteria;
    // Totals need at least one row, so an empty period stays an empty list instead of showing two
    // zero rows.
    if (!rows.isEmpty() && StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_SERVICE_FALG).toBool()) {
      ServiceRecordEntity main = svcTotalsRow("主项总计", criteria);
      ServiceRecordEntity minor = svcTotalsRow("副项总计", criteria);
      for (const ServiceRecordEntity& r : rows) {
        // Flag 0 counts as main and everything else as minor. Service counts of 3 (flag 0), 2
        // (flag 1) and 4 (flag 0) give 7 for main and 2 for minor.
        ServiceRecordEntity& t = r.flag == 0 ? main : minor;
        t.shouldPay += r.shouldPay;
        t.realPay += r.realPay;
        t.serviceCount += r.serviceCount;
        t.hours += r.hours;
        t.assigns += r.assigns;
      }
      // Appended after the loop has ended: growing the list while it is iterated would invalidate
      // the loop's iterators.
      rows << main << minor;
    }
    QueryListPresenter::loadData(shown);
  }
};

// ---- 服务详情信息 ----

QueryList<WorkEntity> svcWorkList(const ServiceRecordEntity& row) {
  using W = WorkEntity;
  QueryList<W> d;
  d.title = QStringLiteral("服务详情信息");
  d.url = endpoints::kQueryQueryworklist.url();
  d.order = svcNewestFirst();
  // Narrows the stamped criteria of the service row to its service. A row without a service id
  // searches for id 0.
  d.startCriteria = CriterionUtils::and_(
      {row.criteria.value_or(QString()), CriterionUtils::eq(QStringLiteral("serviceid"), row.serviceId.value_or(0))});
  d.columns = data_search_cells::serviceWorks();
  d.phoneRow = [](const W& w) { return std::pair<QString, QString>(w.getItem(), w.getDescription()); };
  // An empty handler makes a tap on a row do nothing; the clock and finished lists below do the
  // same.
  d.onOpen = [](QueryListPage<W>&, const W&, int) {};
  return d;
}

// ---- 员工上钟下钟记录 ----

QueryList<WorkOrderDetailEntity> svcClockList() {
  using L = WorkOrderDetailEntity;
  QueryList<L> d;
  d.title = QStringLiteral("员工上钟下钟记录");
  d.url = endpoints::kEmployeeQueryworklist.url();
  d.period = QueryPeriod{};
  // The starting filter is 0, which the condition below reads as all employees. The key must stay
  // the same here, in the condition and in searchEmployee().
  d.filters = Json{{"employeeId", 0}};
  // Builds the whole condition from the period and the filter. Without a period it takes today's,
  // and an employee id that is missing or not an integer counts as 0. So employee 0 gives the day
  // alone, and employee 12 gives the day and employeeId equal to 12.
  d.where = [](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    const QString day = period.value_or(DateTimeExUtils::dayCriteria(0));
    const Json id = f.value("employeeId", Json(0));
    const qint64 employee = id.is_number_integer() ? id.get<qint64>() : 0;
    if (employee == 0) return day;
    return CriterionUtils::and_({day, CriterionUtils::eq(QStringLiteral("employeeId"), employee)});
  };
  d.columns = data_search_cells::clockRecords();
  d.phoneRow = [](const L& l) { return std::pair<QString, QString>(l.getWorkDetailItem(), l.getWorkDetailDescrition()); };
  d.onOpen = [](QueryListPage<L>&, const L&, int) {};
  return d;
}

// ---- 等待结账工单列表 ----

QueryList<WorkOrderDetailEntity> svcFinishedList() {
  using L = WorkOrderDetailEntity;
  QueryList<L> d;
  d.title = QStringLiteral("等待结账工单列表");
  // No url, order or period is declared, because this list's presenter overrides load() and sends
  // no request.
  d.columns = data_search_cells::finishedLines();
  d.phoneRow = [](const L& l) { return std::pair<QString, QString>(l.item.value_or(QString()), QString()); };
  d.onOpen = [](QueryListPage<L>&, const L&, int) {};
  return d;
}

// The finished lines of the cached open orders, whatever page is asked: nothing is sent.
class FinishedServicesPresenter : public QueryListPresenter<WorkOrderDetailEntity> {
 public:
  using QueryListPresenter::QueryListPresenter;

  // Both parameters are ignored, so each load collects the full set again from the cache. A line
  // counts as finished once its fdate is above 0; a missing fdate reads as 0 and leaves the line
  // out, and an order without details adds nothing.
  QCoro::Task<ListLoad> load(std::optional<Json>, int) override {
    QList<WorkOrderDetailEntity> lines;
    for (const WorkOrderEntity& order : GlobalInfo::orders)
      for (const WorkOrderDetailEntity& line : order.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
        if (line.fdate.value_or(0) > 0) {
          // The line is copied before it gets its order's id, so the cached order is not changed.
          WorkOrderDetailEntity l = line;
          l.orderId = order.id;
          lines.append(std::move(l));
        }
    BaseEntity<WorkOrderDetailEntity> e;
    // Filled in by hand so that loadData() receives the envelope of a successful answer.
    e.code = 200;
    e.items = std::move(lines);
    // Guards against the presenter being deleted while loadData() runs; the result is then taken
    // from the pointer and not from this.
    QPointer<ListPagePresenterBase> alive(this);
    loadData(e);
    co_return shownBy(alive);
  }
};

}  // namespace

ServiceRecordPage::ServiceRecordPage(QWidget* parent) : QueryListPage(svcRecordList(), parent) {}

// Builds the declaration a second time, for the presenter. Both copies come from the same
// function, so page and presenter agree on url, order and columns.
BasePresenter* ServiceRecordPage::createPresenter() { return new ServiceRecordPresenter(svcRecordList()); }

WorkPage::WorkPage(WorkRecordRoute route, QWidget* parent) : QueryListPage(svcWorkList(route.row), parent) {}

WorkOrderPage::WorkOrderPage(QWidget* parent) : QueryListPage(svcClockList(), parent) {}

// The picked row carries the employee id as a qint64 payload. A row without such a payload
// searches id 0, which means all employees.
void WorkOrderPage::onTapAdd() {
  DateSearchDialog::showEmployees(
      this,
      [this](const ObjectItemEntity& row) { searchEmployee(payloadAs<qint64>(row.entity).value_or(0), row.item.value_or(QString())); },
      true);
}

// The label changes in the callback and not before the request, so the subtitle names the employee
// whose rows are shown, not one whose search is still running.
void WorkOrderPage::searchEmployee(qint64 id, const QString& label) {
  // The list's answer is handed over only while the page is open.
  searchFilters(Json{{"employeeId", id}}, [this, label] {
    employee_ = label;
    updateMyBar();
  });
}

FinishedWorkOrderPage::FinishedWorkOrderPage(QWidget* parent) : QueryListPage(svcFinishedList(), parent) {}

BasePresenter* FinishedWorkOrderPage::createPresenter() { return new FinishedServicesPresenter(svcFinishedList()); }

}  // namespace tallora
