#pragma once

// The employee statistics.
// "员工流量统计" ("/employeeFlow"): one row per employee for the period (a settlement month
// adds the salary columns), the rows of one employee of several stores merged into one
// "所有分店" row over every row loaded; Enter on it opens the same page with her store rows,
// Enter on a store's row her days. "员工每日流量统计" ("/employeeFlowCashier"): an employee's
// days, Enter on a day its services. "流量统计排行" ("/flowRank"): a month's days, employees or
// members ranked. "员工创收统计" ("/employeeIncome"): what each employee brought in, "总计"
// first, over every row loaded. Commission figures only where commissions may be seen.

#include <optional>

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/staff_stat_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/statistics/stat_frame.h"
#include "ui/pages/statistics/statistics_routes.h"

namespace tallora {

// ---- 员工流量统计

class EmployeeFlowPagePresenter : public StatRowsPresenter<AuditEmployeeEntity, QueryListPresenter<AuditEmployeeEntity>> {
  Q_OBJECT
 public:
  // With rows (a breakdown): they are shown as they are, nothing is asked.
  explicit EmployeeFlowPagePresenter(QueryList<AuditEmployeeEntity> list, QList<AuditEmployeeEntity> rows = {});
  bool breakdown() const { return handsRows(); }
  bool monthMode() const { return period() && period()->chosen.month.has_value(); }

  // One row per employee: a row whose `refId` (not 0) an earlier row has joins that row
  // ("所有分店", the sums, both rows kept in its `storeRows`); `currentStore` names the
  // merged row after the cached employee when a row of that store joins.
  static QList<AuditEmployeeEntity> groupStores(const QList<AuditEmployeeEntity>& rows,
                                                std::optional<qint64> currentStore);
  // The same with `rows` after those `shown` was grouped from (a further page's).
  static void addStores(QList<AuditEmployeeEntity>& shown, const QList<AuditEmployeeEntity>& rows,
                        std::optional<qint64> currentStore);
};

// A breakdown (the store rows of one employee) has no period search and no export.
class EmployeeFlowPage : public QueryListPage<AuditEmployeeEntity> {
  Q_OBJECT
 public:
  explicit EmployeeFlowPage(EmployeeFlowRoute route = {}, QWidget* parent = nullptr);

  // The columns follow the period searched (a month adds the salary parts).
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  QWidget* createBuildItem(int index) override;
  // A merged row opens its store rows, a store's row the employee's days.
  void onTapEdit(const AuditEmployeeEntity& row, int index) override;
  EmployeeFlowPagePresenter* flowPresenter() const { return presenterAs<EmployeeFlowPagePresenter>(); }
  bool breakdown() const { return !rows_.isEmpty(); }

 protected:
  BasePresenter* createPresenter() override { return new EmployeeFlowPagePresenter(declaration(), rows_); }
  void onSearched() override;

 private:
  bool monthMode() const;
  QString timeStr_;
  qint64 start_;
  qint64 end_;
  QList<AuditEmployeeEntity> rows_;
  QList<ListColumn<AuditEmployeeEntity>> cells_;
};

// ---- 员工每日流量统计

class EmployeeFlowCashierPagePresenter : public StatRowsPresenter<EmployeeAuditCashier> {
  Q_OBJECT
 public:
  // Without a day's services: the employee's days of [start, end] (today's business day
  // where a bound is not given).
  EmployeeFlowCashierPagePresenter(qint64 employeeId, qint64 start, qint64 end,
                                   std::optional<QList<EmployeeAuditCashier>> services);
  qint64 employeeId;
  qint64 start;
  qint64 end;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kQueryQueryemployeeworkauditcashier.url(); }
  std::optional<Json> getBaseRequestParams() override;
};

class EmployeeFlowCashierPage : public BaseMainPageState<EmployeeAuditCashier> {
  Q_OBJECT
 public:
  explicit EmployeeFlowCashierPage(EmployeeFlowCashierRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("员工每日流量统计"); }
  QString getSubTitle() override { return employeeName_ + QStringLiteral("，") + timeStr_; }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  // A day with services opens them.
  void onTapEdit(const EmployeeAuditCashier& row, int index) override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  bool serviceMode() const { return services_.has_value(); }
  EmployeeFlowCashierPagePresenter* cashierPresenter() const {
    return presenterAs<EmployeeFlowCashierPagePresenter>();
  }

 protected:
  BasePresenter* createPresenter() override;

 private:
  qint64 employeeId_;
  qint64 start_;
  qint64 end_;
  QString timeStr_;
  QString employeeName_;
  std::optional<QList<EmployeeAuditCashier>> services_;
  QList<ListColumn<EmployeeAuditCashier>> cells_;
};

// ---- 流量统计排行

// Its filters: the rank kind in force as "type" (0, 1 days by services or clock units, 2, 3
// employees, 4, 5 members) and its name as "name", the subtitle.
class RankDailyPagePresenter : public QueryListPresenter<RankDailyEntity> {
  Q_OBJECT
 public:
  using QueryListPresenter::QueryListPresenter;
  qint64 type() const;
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;
  // Every row takes the kind asked for.
  void loadData(const std::optional<BaseEntity<RankDailyEntity>>& envelope) override;

  static QString endpointOf(qint64 type);
  static QString orderFieldOf(qint64 type);

 protected:
  QString getBaseRequestUrl() override { return endpointOf(type()); }
};

class RankDailyPage : public QueryListPage<RankDailyEntity> {
  Q_OBJECT
 public:
  explicit RankDailyPage(QWidget* parent = nullptr);

  // The rank kind.
  QString getSubTitle() override;
  // "上月", "前月", "选择月份": the month with the kind chosen last, even one whose own
  // search failed.
  void onSearch() override;
  // "排行类型".
  void onTapAdd() override;
  void onTapEdit(const RankDailyEntity&, int) override {}
  RankDailyPagePresenter* rankPresenter() const { return presenterAs<RankDailyPagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new RankDailyPagePresenter(declaration()); }

 private:
  Json chosen_;  // the kind chosen last
};

// ---- 员工创收统计

class EmployeeIncomePage : public QueryListPage<IncomeCountEntity> {
  Q_OBJECT
 public:
  explicit EmployeeIncomePage(QWidget* parent = nullptr);
};

}  // namespace tallora
