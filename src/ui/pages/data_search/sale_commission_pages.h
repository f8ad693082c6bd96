#pragma once

// The commissions earned by selling: "商品销售提成" (`SellCommisionPage`, one row per employee
// of a period, "/SellCommision"), its detail "商品销售提成查询" (`SupplySellCommissionDetailPage`,
// the goods lines one employee sold in the summary's period, "/SellCommisionDetail") and
// "推荐服务销售提成" (`BvSaleRecordPage`, "/RecommentBvSale": the store's today, or one employee's
// period or settlement month).

#include <QString>

#include "core/endpoints/checkout_endpoints.h"
#include "core/entity/date_entity.h"
#include "core/entity/zelto/commission_entity.h"
#include "core/entity/zelto/sales_stat_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class SellCommisionPage : public QueryListPage<SellCommisionEntity> {
  Q_OBJECT
 public:
  explicit SellCommisionPage(QWidget* parent = nullptr);
  // The detail's range: the bounds the rows were searched with.
  DateEntity searchedRange() const;
};

// The goods sales of the answer, flattened into their lines, each with its sale's payment.
class SupplySellCommissionDetailPresenter
    : public BaseListPagePresenter<ListIMvpView<SupplyDetailEntity>, SupplyEntity> {
  Q_OBJECT
 public:
  SupplySellCommissionDetailPresenter(qint64 employeeId, const DateEntity& range);
  static QList<SupplyDetailEntity> linesOf(const QList<SupplyEntity>& sales);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kExpenseQueryselllist.url(); }
  std::optional<Json> getBaseRequestParams() override { return Json{{"employeeId", employeeId_}}; }
  void loadData(const std::optional<BaseEntity<SupplyEntity>>& envelope) override;

 private:
  qint64 employeeId_;
};

class SupplySellCommissionDetailPage : public BaseMainPageState<SupplyDetailEntity> {
  Q_OBJECT
 public:
  explicit SupplySellCommissionDetailPage(SellCommissionDetailRoute route, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("商品销售提成查询"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<SupplyDetailEntity>> cells_ = list_columns::shown(data_search_cells::soldLines());
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override;

 private:
  qint64 employeeId_;
  DateEntity range_;
};

class BvSaleRecordPage : public QueryListPage<BvSaleEntity> {
  Q_OBJECT
 public:
  // An employee id above 0 lists that employee's sales of the range (a settlement month
  // first, else the bounds, else today) and offers no period search.
  explicit BvSaleRecordPage(RecommentBvSaleRoute route, QWidget* parent = nullptr);
  std::optional<QString> getSearchHint() override;
  bool isShowSearch() override { return employeeId_ == 0; }

 private:
  qint64 employeeId_;
};

}  // namespace tallora
