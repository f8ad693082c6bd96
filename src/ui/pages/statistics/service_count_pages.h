#pragma once

// "服务次数统计" ("/serviceCountLog"): one row per service with its times and clocks by assign
// type over every row of the period (all asked at once); Enter opens "服务次数统计明细"
// ("/serviceCountDetail"), the same service per employee, from the rows already held.
// "销售提成明细" ("/saleLog"): the service lines sold with their seller; the commission
// columns only where commissions may be seen.

#include "core/entity/zelto/sales_stat_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/statistics/stat_frame.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "ui/pages/statistics/statistics_routes.h"

namespace tallora {

class BvServiceCountPage : public QueryListPage<BvServiceCountEntity> {
  Q_OBJECT
 public:
  explicit BvServiceCountPage(QWidget* parent = nullptr);
};

class BvServiceCountDetailPage : public BaseMainPageState<BvServiceCountEntity> {
  Q_OBJECT
 public:
  // The server rows of one service, summed here per employee.
  explicit BvServiceCountDetailPage(ServiceCountDetailRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("服务次数统计明细"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const BvServiceCountEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override;

 private:
  const QList<ListColumn<BvServiceCountEntity>> cells_ = list_columns::shown(stat_cells::serviceCounts(true));
  QList<BvServiceCountEntity> rows_;
};

class BvSellPage : public QueryListPage<BvSellEntity> {
  Q_OBJECT
 public:
  explicit BvSellPage(QWidget* parent = nullptr);
};

}  // namespace tallora
