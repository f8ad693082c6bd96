#pragma once

// "收银状况统计" ("/cashierCount"): one row per cashier with the orders handled over every row
// loaded; Enter opens "收银状况详情" ("/cashierCountDetail"), the cashier's rows per service.
// Months reach the server as [start, end].
// "收银员每日收款统计" ("/cashierStat", daily) and "收银员收款方式统计" ("/cashierAllStat"): what
// the cashiers collected per day in the server's order, or per payment type over the period,
// sorted by cashier and then by amount.

#include "core/entity/zelto/sales_stat_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/statistics/stat_frame.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "ui/pages/statistics/statistics_routes.h"

namespace tallora {

class CashierCountPage : public QueryListPage<AuditCashierEntity> {
  Q_OBJECT
 public:
  explicit CashierCountPage(QWidget* parent = nullptr);
};

class CashierCountDetailPage : public BaseMainPageState<AuditCashierEntity> {
  Q_OBJECT
 public:
  explicit CashierCountDetailPage(CashierCountDetailRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("收银状况详情"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const AuditCashierEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new StatRowsPresenter<AuditCashierEntity>(rows_); }

 private:
  const QList<ListColumn<AuditCashierEntity>> cells_ = list_columns::shown(stat_cells::cashierOrders(true));
  QList<AuditCashierEntity> rows_;
};

class CashierAuditPage : public QueryListPage<BvAuditCashierEntity> {
  Q_OBJECT
 public:
  explicit CashierAuditPage(CashierStatRoute route, QWidget* parent = nullptr);
};

}  // namespace tallora
