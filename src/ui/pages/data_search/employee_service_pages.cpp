#include "ui/pages/data_search/employee_service_pages.h"

#include <QDateTime>
#include <algorithm>
#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QUrl>

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/global/global_info.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "core/global/store_option_util.h"
#include "core/utils/criteria_utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

QList<AuditEmployeeEntity> foldEmployeeRows(const QList<AuditEmployeeEntity>& rows, const QString& currentShop) {
  QList<AuditEmployeeEntity> out;
  out.reserve(rows.size());
  QHash<qint64, qsizetype> firstOf;  // refId → its folded row in `out`
  for (const AuditEmployeeEntity& r : rows) {
    const qint64 ref = r.refId.value_or(0);
    if (ref == 0) {
      out.append(r);
      continue;
    }
    const auto at = firstOf.constFind(ref);
    if (at == firstOf.constEnd()) {
      firstOf.insert(ref, out.size());
      out.append(r);
      continue;
    }
    AuditEmployeeEntity& folded = out[*at];
    if (folded.storeRows.isEmpty()) {
      AuditEmployeeEntity copy = folded;  // what the row was before anything joined it
      copy.storeRows.clear();
      folded.storeRows.append(std::move(copy));
    }
    folded.storeRows.append(r);
    if (r.shopName.value_or(QString()) == currentShop) folded.name = r.name;
    folded.shopName = folded.shopName.value_or(QString()) + QStringLiteral("、") + r.shopName.value_or(QString());
    folded.append(r);
  }
  return out;
}

namespace {

using Employees = QueryListPage<AuditEmployeeEntity>;

QString empSvcCurrentShop() {
  return GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
}

QueryList<AuditEmployeeEntity> empSvcList(bool drillDown) {
  using A = AuditEmployeeEntity;
  QueryList<A> d;
  d.title = QStringLiteral("员工服务记录");
  d.url = endpoints::kQueryQueryallemployeelist.url();
  if (!drillDown) d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.columns = data_search_cells::employeeServices();
  d.phoneRow = [](const A& r) {
    QString description = r.getEmployeeServiceDescription();
    if (!r.shopName.value_or(QString()).isEmpty()) description += QLatin1Char('\n') + *r.shopName;
    return std::pair<QString, QString>(r.getEmployeeServiceTitle(), description);
  };
  d.onOpen = [](Employees& base, const A& row, int index) {
    auto& page = static_cast<EmployeeServiceRecordPage&>(base);
    if (row.storeRows.isEmpty()) {
      page.onTapEditWithAction(row, index, PageMode::kViewing);
      return;
    }
    PushOptions o;
    o.widthSize = 2.0;
    pushRoute(&page, EmployeeServiceRoute{.start = page.start(), .end = page.end(), .rows = row.storeRows}, o);
  };
  return d;
}

// Folds the answer's rows; rows handed over are shown as they are, without a request.
class EmployeeServicePresenter : public QueryListPresenter<AuditEmployeeEntity> {
 public:
  EmployeeServicePresenter(QueryList<AuditEmployeeEntity> list, QList<AuditEmployeeEntity> handed)
      : QueryListPresenter(std::move(list)), handed_(std::move(handed)) {}

  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override {
    if (handed_.isEmpty()) {
      auto loading = QueryListPresenter::load(std::move(params), page);
      co_return co_await loading;
    }
    BaseEntity<AuditEmployeeEntity> e;
    e.code = 200;
    e.items = handed_;
    QPointer<ListPagePresenterBase> alive(this);
    loadData(e);
    co_return shownBy(alive);
  }

 protected:
  void loadData(const std::optional<BaseEntity<AuditEmployeeEntity>>& envelope) override {
    if (!handed_.isEmpty() || !envelope || !envelope->items) {
      QueryListPresenter::loadData(envelope);
      return;
    }
    BaseEntity<AuditEmployeeEntity> folded = *envelope;
    folded.items = foldEmployeeRows(*envelope->items, empSvcCurrentShop());
    QueryListPresenter::loadData(folded);
  }

 private:
  QList<AuditEmployeeEntity> handed_;
};

// ---- 服务记录详情 ----

bool empSvcMinorService(qint64 serviceId) {
  for (const ServiceItemEntity& s : GlobalInfo::services)
    if (s.id == serviceId) return s.flag.value_or(0) != 0;
  return false;  // not cached: a main item
}

// Adds a further row of a kind into its total; the row's own assignments stay as they are.
void empSvcAddInto(ConsumeDetailEntity& total, const ConsumeDetailEntity& row) {
  total.serviceCount += row.serviceCount;
  total.hours = total.hours.value_or(0) + row.hours.value_or(0);
  total.fixDeduct = total.fixDeduct.value_or(Money()) + row.fixDeduct.value_or(Money());
  if (!row.assigns) return;
  QList<ServiceRecordAssigns> sum = total.assigns.value_or(QList<ServiceRecordAssigns>());
  for (const ServiceRecordAssigns& a : *row.assigns) {
    auto same = std::find_if(sum.begin(), sum.end(),
                             [&a](const ServiceRecordAssigns& s) { return s.assignType == a.assignType; });
    if (same == sum.end()) {
      sum.append(a);
    } else {
      same->count = same->count.value_or(0) + a.count.value_or(0);
      same->hour = same->hour.value_or(0) + a.hour.value_or(0);
    }
  }
  total.assigns = std::move(sum);
}

// The main and minor totals after the rows, with the option of main and minor services.
void empSvcTotals(BaseEntity<ConsumeDetailEntity>& answer) {
  if (!StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_SERVICE_FALG).toBool()) return;
  QList<ConsumeDetailEntity> rows = answer.items.value_or(QList<ConsumeDetailEntity>());
  std::optional<ConsumeDetailEntity> totals[2];
  for (const ConsumeDetailEntity& r : rows) {
    std::optional<ConsumeDetailEntity>& t = totals[empSvcMinorService(r.id.value_or(0)) ? 1 : 0];
    if (!t) {
      t = ConsumeDetailEntity::fromJson(r.toJson());
      t->id = 0;
    } else {
      empSvcAddInto(*t, r);
    }
  }
  const char* names[2] = {"主项总计", "副项总计"};
  for (int k = 0; k < 2; ++k) {
    ConsumeDetailEntity t = totals[k].value_or(ConsumeDetailEntity{});
    t.item = QString::fromUtf8(names[k]);
    if (!totals[k]) t.id = 0;
    rows.append(std::move(t));
  }
  answer.items = std::move(rows);
}

// A totals row has no service: id 0 or none.
bool empSvcIsTotal(const ConsumeDetailEntity& row) { return row.id.value_or(0) == 0; }

QueryList<ConsumeDetailEntity> empSvcSummaryList(const QString& start, const QString& end, const QString& employeeId) {
  using L = ConsumeDetailEntity;
  QueryList<L> d;
  d.title = QStringLiteral("服务记录详情");
  d.url = endpoints::kQueryQueryworksummarylist.url();
  d.fields = [start, end, employeeId](const Json&) {
    return Json{{"start", start.toStdString()}, {"end", end.toStdString()}, {"employeeid", employeeId.toStdString()}};
  };
  d.arrived = empSvcTotals;
  d.columns = data_search_cells::workSummaries();
  d.phoneRow = [](const L& r) { return std::pair<QString, QString>(r.item.value_or(QString()), r.getDescription()); };
  d.onOpen = [](QueryListPage<L>& base, const L& row, int) {
    auto& page = static_cast<WorkSummaryPage&>(base);
    const QString route = page.detailRoute(row);
    if (!route.isEmpty()) NavigatorUtils::push(&page, route);
  };
  return d;
}

QueryList<WorkEntity> empSvcDetailList(const QString& criteria) {
  using W = WorkEntity;
  QueryList<W> d;
  d.title = QStringLiteral("服务记录明细");
  d.url = endpoints::kQueryQueryworklist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.startCriteria = criteria;
  d.columns = data_search_cells::workDetails();
  d.phoneRow = [](const W& w) { return std::pair<QString, QString>(w.getItem(), w.getServiceDetailDescription()); };
  d.onOpen = [](QueryListPage<W>&, const W&, int) {};
  return d;
}

}  // namespace

// ---- 员工服务记录 ----

EmployeeServiceRecordPage::EmployeeServiceRecordPage(EmployeeServiceRoute route, QWidget* parent)
    : QueryListPage(empSvcList(!route.rows.isEmpty()), parent),
      start_(route.start),
      end_(route.end),
      rows_(std::move(route.rows)) {}

qint64 EmployeeServiceRecordPage::start() const {
  if (drillDown()) return start_;
  const auto* p = queryPresenter();
  const auto bounds = p && p->period() ? p->period()->bounds() : std::nullopt;
  return bounds && bounds->size() == 2 ? bounds->at(0) : start_;
}

qint64 EmployeeServiceRecordPage::end() const {
  if (drillDown()) return end_;
  const auto* p = queryPresenter();
  const auto bounds = p && p->period() ? p->period()->bounds() : std::nullopt;
  return bounds && bounds->size() == 2 ? bounds->at(1) : end_;
}

QString EmployeeServiceRecordPage::getEditRoutePage() {
  return routeText(EmployeeWorkSumaryRoute{.start = QString::number(start()), .end = QString::number(end())});
}

BasePresenter* EmployeeServiceRecordPage::createPresenter() {
  return new EmployeeServicePresenter(empSvcList(drillDown()), rows_);
}

// ---- 服务记录详情 ----

WorkSummaryPage::WorkSummaryPage(EmployeeWorkSumaryRoute route, QWidget* parent)
    : QueryListPage(empSvcSummaryList(route.start, route.end, QString::number(route.row.employeeId.value_or(0))), parent),
      start_(route.start),
      end_(route.end),
      employeeId_(QString::number(route.row.employeeId.value_or(0))) {}

QString WorkSummaryPage::detailRoute(const ConsumeDetailEntity& row) const {
  if (empSvcIsTotal(row)) return {};
  const auto timeOf = [](const QString& ms) {
    return CriterionUtils::timeText(QDateTime::fromMSecsSinceEpoch(ms.toLongLong()));
  };
  const QString period = CriterionUtils::and_({CriterionUtils::gt(QStringLiteral("cdate"), timeOf(start_)),
                                               CriterionUtils::le(QStringLiteral("cdate"), timeOf(end_))});
  const QString service = CriterionUtils::and_({period, CriterionUtils::eq(QStringLiteral("serviceid"), *row.id)});
  const QString criteria =
      CriterionUtils::and_({service, CriterionUtils::eq(QStringLiteral("employeeid"), employeeId_.toLongLong())});
  return routeText(EmployeeConsumeDetailRoute{.criteria = criteria});
}

void WorkSummaryPage::openBills() {
  pushRoute(this, EmployeeConsumeRecordRoute{.start = start_, .end = end_, .employeeid = employeeId_});
}

QWidget* WorkSummaryPage::buildFooter() {
  auto* footer = new QWidget();
  auto* lay = new QHBoxLayout(footer);
  lay->setContentsMargins(8, 1, 8, 1);
  auto* button = new MyButton(QStringLiteral("该员工参与的消费记录明细"));
  button->setAccessibleName(QStringLiteral("该员工参与的消费记录明细"));
  button->setMinWidth(MyButton::kFullWidth);
  button->setOnPressed([this] { openBills(); });
  lay->addWidget(button);
  return footer;
}

BasePresenter* WorkSummaryPage::createPresenter() {
  auto* p = new QueryListPresenter<ConsumeDetailEntity>(empSvcSummaryList(start_, end_, employeeId_));
  p->isShowErrorMsg = false;  // a summary that fails shows nothing
  return p;
}

// ---- 服务记录明细 ----

EmployeeServiceDetailPage::EmployeeServiceDetailPage(EmployeeConsumeDetailRoute route, QWidget* parent)
    : QueryListPage(empSvcDetailList(route.criteria), parent) {}

}  // namespace tallora
