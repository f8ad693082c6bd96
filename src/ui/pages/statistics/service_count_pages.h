#pragma once

// "服务次数统计" ("/serviceCountLog"): one row per service with its times and clocks by assign
// type over every row of the period (all asked at once); Enter opens "服务次数统计明细"
// ("/serviceCountDetail"), the same service per employee, from the rows already held.
// "销售提成明细" ("/saleLog"): the service lines sold with their seller; the commission
// columns only where commissions may be seen.

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/sales_stat_entity.h"
#include "ui/pages/statistics/stat_frame.h"
#include "ui/pages/statistics/statistics_routes.h"

namespace tallora {

class BvServiceCountPagePresenter : public StatRegroupPresenter<BvServiceCountEntity> {
  Q_OBJECT
 public:
  // Whatever page is asked: every row of the period (page −1).
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kExcelServicecountstat.url(); }
  QList<BvServiceCountEntity> regroup(const QList<BvServiceCountEntity>& received) override {
    return BvServiceCountEntity::groupByService(received);
  }
};

class BvServiceCountPage : public StatSearchPage<BvServiceCountEntity> {
  Q_OBJECT
 public:
  explicit BvServiceCountPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("服务次数统计"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  // The service's server rows go to its detail.
  void onTapEdit(const BvServiceCountEntity& row, int index) override;
  BvServiceCountPagePresenter* countPresenter() const { return presenterAs<BvServiceCountPagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BvServiceCountPagePresenter(); }
  QueryPeriod* period() override;
  QString exportEndpoint() const override { return endpoints::kExcelServicecountstat.url(); }
};

class BvServiceCountDetailPage : public BaseMainPageState<BvServiceCountEntity> {
  Q_OBJECT
 public:
  // The server rows of one service, summed here per employee.
  explicit BvServiceCountDetailPage(ServiceCountDetailRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("服务次数统计明细"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const BvServiceCountEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override;

 private:
  QList<BvServiceCountEntity> rows_;
};

class BvSellPagePresenter : public StatListPresenter<BvSellEntity> {
  Q_OBJECT
 protected:
  QString getBaseRequestUrl() override { return endpoints::kExcelSalelog.url(); }
};

class BvSellPage : public StatSearchPage<BvSellEntity> {
  Q_OBJECT
 public:
  explicit BvSellPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("销售提成明细"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const BvSellEntity&, int) override {}
  BvSellPagePresenter* sellPresenter() const { return presenterAs<BvSellPagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BvSellPagePresenter(); }
  QueryPeriod* period() override;
  QString exportEndpoint() const override { return endpoints::kExcelSalelog.url(); }
};

}  // namespace tallora
