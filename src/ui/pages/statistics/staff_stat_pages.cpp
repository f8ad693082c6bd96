#include "ui/pages/statistics/staff_stat_pages.h"

#include <QHash>
#include <QUrl>

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/display_mask.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/export_footer.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// Names of their own: the unity build shares a batch's anonymous namespace.
const QString kStaffStatAllStores = QStringLiteral("所有分店");


QList<ColumnEntity> staffStatColumns(std::initializer_list<std::pair<const char*, const char*>> columns) {
  QList<ColumnEntity> out;
  for (const auto& [title, key] : columns) out.append(ColumnEntity(QString::fromUtf8(title), QString::fromUtf8(key)));
  return out;
}

template <class R>
void staffStatPush(QWidget* from, const R& route) {
  PushOptions o;
  o.widthSize = 2.0;
  pushRoute(from, route, o);
}

// The merged row's name: the cached employee's display name, else the row's own.
std::optional<QString> staffStatMergedName(const AuditEmployeeEntity& row) {
  const qint64 ref = row.refId.value_or(0);
  const qint64 id = ref != 0 && ref != row.employeeId.value_or(0) ? ref : row.employeeId.value_or(0);
  for (const EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id == id) return e.item && !e.item->isEmpty() ? e.item : row.name;
  return row.name;
}

}  // namespace

// ---- 员工流量统计

EmployeeFlowPagePresenter::EmployeeFlowPagePresenter(QList<AuditEmployeeEntity> rows)
    : StatRowsPresenter(rows.isEmpty() ? std::nullopt : std::optional<QList<AuditEmployeeEntity>>(std::move(rows))) {
  order = CriterionUtils::order(QStringLiteral("cdate"), true);
}

QList<AuditEmployeeEntity> EmployeeFlowPagePresenter::groupStores(const QList<AuditEmployeeEntity>& rows,
                                                                  std::optional<qint64> currentStore) {
  QList<AuditEmployeeEntity> out;
  out.reserve(rows.size());
  addStores(out, rows, currentStore);
  return out;
}

void EmployeeFlowPagePresenter::addStores(QList<AuditEmployeeEntity>& out, const QList<AuditEmployeeEntity>& rows,
                                          std::optional<qint64> currentStore) {
  // refId → the first row of it; rows without one (or 0) never join nor are joined.
  QHash<qint64, qsizetype> first;
  for (qsizetype i = 0; i < out.size(); ++i)
    if (const qint64 key = out[i].refId.value_or(0); key != 0) first.insert(key, i);
  for (const AuditEmployeeEntity& row : rows) {
    const qint64 key = row.refId.value_or(0);
    const auto found = key != 0 ? first.constFind(key) : first.constEnd();
    if (found == first.constEnd()) {
      if (key != 0) first.insert(key, out.size());
      AuditEmployeeEntity own = row;
      own.storeRows.clear();
      out.append(std::move(own));
      continue;
    }
    AuditEmployeeEntity& merged = out[*found];
    // The first row of a group is one of its stores too.
    if (merged.storeRows.isEmpty()) {
      AuditEmployeeEntity self = merged;
      merged.storeRows.append(std::move(self));
    }
    AuditEmployeeEntity copy = row;
    copy.storeRows.clear();
    merged.storeRows.append(copy);
    if (currentStore && row.storeId == currentStore) merged.name = staffStatMergedName(row);
    merged.shopName = kStaffStatAllStores;
    merged.append(copy);
  }
}

QList<AuditEmployeeEntity> EmployeeFlowPagePresenter::regroup(const QList<AuditEmployeeEntity>& received) {
  if (breakdown()) return received;
  return groupStores(received, GlobalInfo::store ? GlobalInfo::store->id : std::nullopt);
}

void EmployeeFlowPagePresenter::regroupMore(QList<AuditEmployeeEntity>& shown, const QList<AuditEmployeeEntity>&,
                                            const QList<AuditEmployeeEntity>& page) {
  if (breakdown())
    shown.append(page);
  else
    addStores(shown, page, GlobalInfo::store ? GlobalInfo::store->id : std::nullopt);
}

EmployeeFlowPage::EmployeeFlowPage(EmployeeFlowRoute route, QWidget* parent)
    : StatSearchPage<AuditEmployeeEntity>(parent),
      timeStr_(std::move(route.timeStr)),
      start_(route.start),
      end_(route.end),
      rows_(std::move(route.rows)) {}

QueryPeriod* EmployeeFlowPage::period() {
  EmployeeFlowPagePresenter* p = flowPresenter();
  return p ? &p->period : nullptr;
}

QString EmployeeFlowPage::exportEndpoint() const {
  return breakdown() ? QString() : endpoints::kAudit2Queryemployeeaudit.url();
}

bool EmployeeFlowPage::monthMode() const {
  EmployeeFlowPagePresenter* p = flowPresenter();
  return p && p->monthMode();
}

std::optional<QString> EmployeeFlowPage::getSearchHint() {
  if (breakdown()) return std::nullopt;
  return StatSearchPage::getSearchHint();
}

void EmployeeFlowPage::onSearch() {
  if (!breakdown()) StatSearchPage::onSearch();
}

QWidget* EmployeeFlowPage::buildFooter() { return breakdown() ? nullptr : StatSearchPage::buildFooter(); }

void EmployeeFlowPage::onSearched() {
  if (const auto c = findColumnEntity()) updateColumns(*c);
  StatSearchPage::onSearched();
}

std::optional<QList<ColumnEntity>> EmployeeFlowPage::findColumnEntity() {
  const bool commission = DisplayMask::commissionVisible();
  QList<ColumnEntity> out = staffStatColumns({{"员工名称", "name"}, {"店名", "shopName"}});
  if (commission) out += staffStatColumns({{"服务提成", "deductSalary"}});
  out += staffStatColumns({{"加项总额", "addSalary"}, {"减项总额", "minusSalary"}});
  if (commission)
    out += staffStatColumns(
        {{"办卡充值提成", "cardDeductSalary"}, {"服务销售提成", "sale"}, {"商品销售提成", "sellDeductSalary"}});
  out += staffStatColumns({{"预提工资", "loan"},
                           {"轮钟数", "queueCount"},
                           {"点钟数", "appointCount"},
                           {"选钟数", "conditionCount"},
                           {"加钟数", "addCount"},
                           {"不排钟数", "tempCount"},
                           {"加班钟数", "addWorkCount"},
                           {"总钟数", "totalHour"},
                           {"总次数", "totalCount"}});
  if (monthMode())
    out += staffStatColumns({{"保底工资", "baseSalary"}, {"应发工资", "totalSalary"}, {"剩余应发", "findSupplySalary"}});
  return out;
}

QWidget* EmployeeFlowPage::createBuildItem(int index) {
  const AuditEmployeeEntity* row = rowAt(index);
  if (!row) return new QWidget();
  const QString shop = row->shopName.value_or(QString());
  const QString text =
      (shop.isEmpty() ? QString() : shop + QStringLiteral("，\n")) + row->getEmployeeFlowItem(monthMode());
  return stat_detail::textRow(row, row->name.value_or(QString()), text, [this, index] { openRow(index); });
}

void EmployeeFlowPage::onTapEdit(const AuditEmployeeEntity& row, int) {
  const ObjectItemEntity* date = searchMap.find(QStringLiteral("cdate"));
  QString text = timeStr_;
  if (text.isEmpty()) text = date && date->description ? *date->description : QStringLiteral("今天");
  // The period of the rows on screen: a breakdown's own, else the one last searched.
  qint64 start = start_, end = end_;
  if (start < 1) {
    const DateEntity shown = period() ? period()->chosen : QueryPeriod::today(QueryPeriod::Form::months).chosen;
    QList<qint64> bounds{shown.start.value_or(0), shown.end.value_or(0)};
    if (shown.month)
      bounds = DateTimeExUtils::monthCriteriaWithDateTimeStamp(DateTimeExUtils::dateTimeWithMonth(*shown.month), true);
    if (bounds.size() != 2) return;
    start = bounds[0];
    end = bounds[1];
  }
  if (row.shopName != kStaffStatAllStores) {
    const qint64 employee = row.employeeId.value_or(0);
    if (employee == 0) return;
    staffStatPush(this, EmployeeFlowCashierRoute{.employeeId = employee,
                                                 .timeStr = text,
                                                 .start = start,
                                                 .end = end,
                                                 .employeeName = row.name.value_or(QString())});
    return;
  }
  if (row.storeRows.isEmpty()) return;
  staffStatPush(this, EmployeeFlowRoute{.timeStr = text, .start = start, .end = end, .rows = row.storeRows});
}

// ---- 员工每日流量统计

EmployeeFlowCashierPagePresenter::EmployeeFlowCashierPagePresenter(qint64 employeeId_, qint64 start_, qint64 end_,
                                                                   std::optional<QList<EmployeeAuditCashier>> services)
    : StatRowsPresenter(std::move(services)), employeeId(employeeId_), start(start_), end(end_) {
  const QList<qint64> today = QueryPeriod::today(QueryPeriod::Form::bounds).bounds().value_or(QList<qint64>());
  if (start < 1 && today.size() == 2) start = today[0];
  if (end < 1 && today.size() == 2) end = today[1];
  order = CriterionUtils::order(QStringLiteral("cdate"), true);
}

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

BasePresenter* EmployeeFlowCashierPage::createPresenter() {
  return new EmployeeFlowCashierPagePresenter(employeeId_, start_, end_, services_);
}

std::optional<QList<ColumnEntity>> EmployeeFlowCashierPage::findColumnEntity() {
  const bool commission = DisplayMask::commissionVisible();
  QList<ColumnEntity> out = serviceMode() ? staffStatColumns({{"服务", "service"}}) : staffStatColumns({{"日期", "day"}});
  const std::pair<const char*, const char*> types[] = {{"轮钟", "queue"},     {"点钟", "appoint"}, {"选钟", "condition"},
                                                       {"不排钟", "temp"},    {"加钟", "add"},     {"加班", "addWork"}};
  for (const auto& [title, stem] : types) {
    const QString name = QString::fromUtf8(title), key = QString::fromLatin1(stem);
    out << ColumnEntity(name + QStringLiteral("次数"), key + QStringLiteral("Count"))
        << ColumnEntity(name + QStringLiteral("钟数"), key + QStringLiteral("Hour"));
    if (commission) out << ColumnEntity(name + QStringLiteral("提成"), key + QStringLiteral("Commission"));
  }
  out += staffStatColumns({{"总次数", "totalCount"}, {"总钟数", "totalHour"}});
  if (commission) out += staffStatColumns({{"总提成", "totalCommission"}});
  return out;
}

QWidget* EmployeeFlowCashierPage::createBuildItem(int index) {
  const EmployeeAuditCashier* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->findItem(serviceMode() ? 1 : 0), row->getDescription(),
                              [this, index] { openRow(index); });
}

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

void RankDailyPagePresenter::initState() {
  StatListPresenter::initState();
  period.take(QList<qint64>{DateTimeExUtils::toMonth(-1)});
}

QCoro::Task<ListLoad> RankDailyPagePresenter::load(std::optional<Json> params, int page) {
  order = CriterionUtils::order(orderFieldOf(type), false);
  auto loading = StatListPresenter::load(std::move(params), page);
  co_return co_await loading;
}

void RankDailyPagePresenter::loadData(const std::optional<BaseEntity<RankDailyEntity>>& envelope) {
  if (!envelope || !envelope->items) {
    StatListPresenter::loadData(envelope);
    return;
  }
  BaseEntity<RankDailyEntity> typed = *envelope;
  for (RankDailyEntity& r : *typed.items) r.type = type;
  StatListPresenter::loadData(typed);
}

void RankDailyPage::initState() {
  ObjectItemEntity kind(3, QStringLiteral("排行"), QStringLiteral("日服务次数排行"));
  kind.entity = qint64(0);
  searchMap.insert(QStringLiteral("rankType"), std::move(kind));
  StatSearchPage::initState();
}

ObjectItemEntity RankDailyPage::periodCondition() const {
  ObjectItemEntity date(0, QStringLiteral("按日期查"), QStringLiteral("上月"));
  date.entity = QList<qint64>{DateTimeExUtils::toMonth(-1)};
  return date;
}

QueryPeriod* RankDailyPage::period() {
  RankDailyPagePresenter* p = rankPresenter();
  return p ? &p->period : nullptr;
}

QString RankDailyPage::getSubTitle() {
  const ObjectItemEntity* kind = searchMap.find(QStringLiteral("rankType"));
  return kind && kind->description ? *kind->description : QStringLiteral("日服务次数排行");
}

void RankDailyPage::onTapAdd() {
  DateSearchDialog::showRanks(this, [this](const ObjectItemEntity& chosen) {
    ObjectItemEntity* kind = searchMap.find(QStringLiteral("rankType"));
    if (!kind) return;
    kind->description = chosen.item;
    kind->entity = chosen.entity;
    onConfirmSearch();
  });
}

void RankDailyPage::takeConditions() {
  RankDailyPagePresenter* p = rankPresenter();
  if (!p) return;
  typeBefore_ = p->type;
  const ObjectItemEntity* kind = searchMap.find(QStringLiteral("rankType"));
  const qint64* chosen = kind ? kind->entityAs<qint64>() : nullptr;
  p->type = chosen ? *chosen : 0;
}

void RankDailyPage::restoreConditions() {
  if (RankDailyPagePresenter* p = rankPresenter()) p->type = typeBefore_;
}

std::optional<QList<ColumnEntity>> RankDailyPage::findColumnEntity() {
  return staffStatColumns({{"名称", "name"}, {"描述", "des"}});
}

QWidget* RankDailyPage::createBuildItem(int index) {
  const RankDailyEntity* row = rowAt(index);
  if (!row) return new QWidget();
  const RankDailyPagePresenter* p = rankPresenter();
  const qint64 kind = p ? p->type : 0;
  const bool days = kind == 0 || kind == 1;
  return stat_detail::textRow(row, days ? row->date.value_or(QString()) : row->getEmployRankItem(),
                              days ? row->getRankDailyDes() : row->getEmployRankDes(), [this, index] { openRow(index); });
}

// ---- 员工创收统计

QueryPeriod* EmployeeIncomePage::period() {
  EmployeeIncomePagePresenter* p = incomePresenter();
  return p ? &p->period : nullptr;
}

std::optional<QList<ColumnEntity>> EmployeeIncomePage::findColumnEntity() {
  QList<ColumnEntity> out = staffStatColumns({{"分店", "shop"},
                                              {"工号", "id"},
                                              {"姓名", "name"},
                                              {"次数", "count"},
                                              {"钟数", "times"},
                                              {"金额", "money"},
                                              {"赠金", "bonus"},
                                              {"本金", "principal"}});
  if (DisplayMask::commissionVisible()) out += staffStatColumns({{"提成", "deduct"}});
  out += staffStatColumns({{"创收率", "percentage"}});
  return out;
}

QHash<QString, QString> EmployeeIncomePage::tableCells(const BaseItemEntity& row) const {
  const auto* income = dynamic_cast<const IncomeCountEntity*>(&row);
  if (!income) return row.getTableColumns();
  return income->cellsIn(GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString());
}

QWidget* EmployeeIncomePage::buildFooter() {
  // The footer is the page's own widget.
  return new ExportFooter([this] {
    if (EmployeeIncomePagePresenter* p = incomePresenter())
      stat_detail::exportPeriod(endpoints::kQueryQueryworksummarylist.url(), getTitle(), p->period, p);
  });
}

QWidget* EmployeeIncomePage::createBuildItem(int index) {
  const IncomeCountEntity* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->employeeItem(), row->getDescription(), [this, index] { openRow(index); });
}

}  // namespace tallora
