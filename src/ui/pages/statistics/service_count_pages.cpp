#include "ui/pages/statistics/service_count_pages.h"

#include "core/entity/zelto/display_mask.h"
#include "core/global/global_info.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// The first column, then 总计 and the six assign types.
QList<ColumnEntity> countColumns(const QString& title, const QString& key) {
  QList<ColumnEntity> out{ColumnEntity(title, key), ColumnEntity(QStringLiteral("总计"), QStringLiteral("total"))};
  for (const auto& [type, name] : BvServiceCountEntity::assignTypes()) out.append(ColumnEntity(name, type));
  return out;
}

}  // namespace

// ---- service counts ----

QCoro::Task<ListLoad> BvServiceCountPagePresenter::load(std::optional<Json> params, int) {
  auto loading = StatRegroupPresenter::load(std::move(params), -1);
  co_return co_await loading;
}

BvServiceCountPage::BvServiceCountPage(QWidget* parent) : StatSearchPage<BvServiceCountEntity>(parent) {}

QueryPeriod* BvServiceCountPage::period() {
  BvServiceCountPagePresenter* p = countPresenter();
  return p ? &p->period : nullptr;
}

std::optional<QList<ColumnEntity>> BvServiceCountPage::findColumnEntity() {
  return countColumns(QStringLiteral("服务项目"), QStringLiteral("sname"));
}

QWidget* BvServiceCountPage::createBuildItem(int index) {
  const BvServiceCountEntity* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->getItem(), row->getDescription(), [this, index] { openRow(index); });
}

void BvServiceCountPage::onTapEdit(const BvServiceCountEntity& row, int) {
  pushRoute(this, ServiceCountDetailRoute{.rows = row.employeeRows});
}

BvServiceCountDetailPage::BvServiceCountDetailPage(ServiceCountDetailRoute route, QWidget* parent)
    : BaseMainPageState<BvServiceCountEntity>(parent), rows_(std::move(route.rows)) {}

BasePresenter* BvServiceCountDetailPage::createPresenter() {
  return new StatRowsPresenter<BvServiceCountEntity>(BvServiceCountEntity::groupByEmployee(
      rows_, [](qint64 id) { return GlobalInfo::findEmployeeNameById(id); }));
}

std::optional<QList<ColumnEntity>> BvServiceCountDetailPage::findColumnEntity() {
  return countColumns(QStringLiteral("员工"), QStringLiteral("ename"));
}

QWidget* BvServiceCountDetailPage::createBuildItem(int index) {
  const BvServiceCountEntity* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->findItem(), row->getDescription(), [this, index] { openRow(index); });
}

// ---- sold service lines ----

BvSellPage::BvSellPage(QWidget* parent) : StatSearchPage<BvSellEntity>(parent) {}

QueryPeriod* BvSellPage::period() {
  BvSellPagePresenter* p = sellPresenter();
  return p ? &p->period : nullptr;
}

std::optional<QList<ColumnEntity>> BvSellPage::findColumnEntity() {
  QList<ColumnEntity> out{ColumnEntity(QStringLiteral("服务ID"), QStringLiteral("consumeId")),
                          ColumnEntity(QStringLiteral("服务名称"), QStringLiteral("serviceName")),
                          ColumnEntity(QStringLiteral("服务次数"), QStringLiteral("serviceCount")),
                          ColumnEntity(QStringLiteral("单价"), QStringLiteral("servicePrice")),
                          ColumnEntity(QStringLiteral("应收"), QStringLiteral("shouldPay")),
                          ColumnEntity(QStringLiteral("实收"), QStringLiteral("realPay"))};
  if (DisplayMask::commissionVisible())
    out << ColumnEntity(QStringLiteral("每单提成"), QStringLiteral("deduct"))
        << ColumnEntity(QStringLiteral("提成金额"), QStringLiteral("money"));
  out << ColumnEntity(QStringLiteral("销售员工号"), QStringLiteral("sn"))
      << ColumnEntity(QStringLiteral("销售人员"), QStringLiteral("seller"))
      << ColumnEntity(QStringLiteral("结账时间"), QStringLiteral("date"))
      << ColumnEntity(QStringLiteral("消费编号"), QStringLiteral("sell_sn"));
  return out;
}

QWidget* BvSellPage::createBuildItem(int index) {
  const BvSellEntity* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->getItem(), row->getDescription(), [this, index] { openRow(index); });
}

}  // namespace tallora
