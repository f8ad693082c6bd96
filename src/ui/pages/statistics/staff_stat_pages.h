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
#include "ui/pages/statistics/stat_frame.h"
#include "ui/pages/statistics/statistics_routes.h"

namespace tallora {

// ---- 员工流量统计

class EmployeeFlowPagePresenter
    : public StatRowsPresenter<AuditEmployeeEntity, StatRegroupPresenter<AuditEmployeeEntity>> {
  Q_OBJECT
 public:
  // With rows (a breakdown): they are shown as they are, nothing is asked.
  explicit EmployeeFlowPagePresenter(QList<AuditEmployeeEntity> rows = {});
  bool breakdown() const { return handsRows(); }
  bool monthMode() const { return period.chosen.month.has_value(); }

  // One row per employee: a row whose `refId` (not 0) an earlier row has joins that row
  // ("所有分店", the sums, both rows kept in its `storeRows`); `currentStore` names the
  // merged row after the cached employee when a row of that store joins.
  static QList<AuditEmployeeEntity> groupStores(const QList<AuditEmployeeEntity>& rows,
                                                std::optional<qint64> currentStore);
  // The same with `rows` after those `shown` was grouped from (a further page's).
  static void addStores(QList<AuditEmployeeEntity>& shown, const QList<AuditEmployeeEntity>& rows,
                        std::optional<qint64> currentStore);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kAudit2Queryemployeeaudit.url(); }
  QList<AuditEmployeeEntity> regroup(const QList<AuditEmployeeEntity>& received) override;
  void regroupMore(QList<AuditEmployeeEntity>& shown, const QList<AuditEmployeeEntity>& received,
                   const QList<AuditEmployeeEntity>& page) override;
};

class EmployeeFlowPage : public StatSearchPage<AuditEmployeeEntity> {
  Q_OBJECT
 public:
  explicit EmployeeFlowPage(EmployeeFlowRoute route = {}, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("员工流量统计"); }
  std::optional<QString> getSearchHint() override;
  bool isHeaderInBarBottom() override { return !breakdown(); }
  void onSearch() override;
  QWidget* buildFooter() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  // A merged row opens its store rows, a store's row the employee's days.
  void onTapEdit(const AuditEmployeeEntity& row, int index) override;
  EmployeeFlowPagePresenter* flowPresenter() const { return presenterAs<EmployeeFlowPagePresenter>(); }
  bool breakdown() const { return !rows_.isEmpty(); }

 protected:
  BasePresenter* createPresenter() override { return new EmployeeFlowPagePresenter(rows_); }
  QueryPeriod* period() override;
  QString exportEndpoint() const override;
  // The columns follow the period searched (a month adds the salary parts).
  void onSearched() override;

 private:
  bool monthMode() const;
  QString timeStr_;
  qint64 start_;
  qint64 end_;
  QList<AuditEmployeeEntity> rows_;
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
};

// ---- 流量统计排行

class RankDailyPagePresenter : public StatListPresenter<RankDailyEntity> {
  Q_OBJECT
 public:
  // The rank kind: 0, 1 days by services or clock units, 2, 3 employees, 4, 5 members.
  qint64 type = 0;
  // The previous settlement month.
  void initState() override;
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;
  // Every row takes the kind asked for.
  void loadData(const std::optional<BaseEntity<RankDailyEntity>>& envelope) override;

  static QString endpointOf(qint64 type);
  static QString orderFieldOf(qint64 type);

 protected:
  QString getBaseRequestUrl() override { return endpointOf(type); }
};

class RankDailyPage : public StatSearchPage<RankDailyEntity> {
  Q_OBJECT
 public:
  using StatSearchPage<RankDailyEntity>::StatSearchPage;

  QString getTitle() override { return QStringLiteral("流量统计排行"); }
  // The rank kind.
  QString getSubTitle() override;
  // "上月", "前月", "选择月份".
  void onSearch() override { onSearchTime(2, 1); }
  // "排行类型".
  void onTapAdd() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const RankDailyEntity&, int) override {}
  RankDailyPagePresenter* rankPresenter() const { return presenterAs<RankDailyPagePresenter>(); }

 protected:
  void initState() override;
  BasePresenter* createPresenter() override { return new RankDailyPagePresenter(); }
  QueryPeriod* period() override;
  ObjectItemEntity periodCondition() const override;
  void takeConditions() override;
  // A failed search puts the presenter's kind back; "rankType" keeps the kind chosen, so
  // that the next search asks for it again.
  void restoreConditions() override;

 private:
  qint64 typeBefore_ = 0;
};

// ---- 员工创收统计

class EmployeeIncomePagePresenter : public StatRegroupPresenter<IncomeCountEntity> {
  Q_OBJECT
 public:
  EmployeeIncomePagePresenter() : StatRegroupPresenter(QueryPeriod::Form::bounds) {}

 protected:
  QString getBaseRequestUrl() override { return endpoints::kQueryQueryworksummarylist.url(); }
  // `page` without a number: the server answers every row at once.
  Json ownFields() override { return Json{{"page", ""}}; }
  QList<IncomeCountEntity> regroup(const QList<IncomeCountEntity>& received) override {
    return IncomeCountEntity::foldByEmployee(received);
  }
};

class EmployeeIncomePage : public StatPeriodPage<IncomeCountEntity> {
  Q_OBJECT
 public:
  using StatPeriodPage<IncomeCountEntity>::StatPeriodPage;

  QString getTitle() override { return QStringLiteral("员工创收统计"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  QWidget* buildFooter() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const IncomeCountEntity&, int) override {}
  EmployeeIncomePagePresenter* incomePresenter() const { return presenterAs<EmployeeIncomePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new EmployeeIncomePagePresenter(); }
  QueryPeriod* period() override;
};

}  // namespace tallora
