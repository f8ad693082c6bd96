#pragma once

// "收银状况统计" ("/cashierCount"): one row per cashier with the orders handled over every row
// loaded; Enter opens "收银状况详情" ("/cashierCountDetail"), the cashier's rows per service.
// Months reach the server as [start, end].
// "收银员每日收款统计" ("/cashierStat", daily) and "收银员收款方式统计" ("/cashierAllStat"): what
// the cashiers collected per day in the server's order, or per payment type over the period,
// sorted by cashier and then by amount.

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/sales_stat_entity.h"
#include "ui/pages/statistics/stat_frame.h"
#include "ui/pages/statistics/statistics_routes.h"

namespace tallora {

class CashierPageStatePresenter : public StatRegroupPresenter<AuditCashierEntity> {
  Q_OBJECT
 public:
  // Months too reach the server as [start, end].
  CashierPageStatePresenter() : StatRegroupPresenter(QueryPeriod::Form::bounds) {}

 protected:
  QString getBaseRequestUrl() override { return endpoints::kQueryQuerycashierstat.url(); }
  QList<AuditCashierEntity> regroup(const QList<AuditCashierEntity>& received) override {
    return AuditCashierEntity::groupByCashier(received);
  }
  void regroupMore(QList<AuditCashierEntity>& shown, const QList<AuditCashierEntity>&,
                   const QList<AuditCashierEntity>& page) override {
    AuditCashierEntity::addByCashier(shown, page);
  }
};

class CashierCountPage : public StatPeriodPage<AuditCashierEntity> {
  Q_OBJECT
 public:
  explicit CashierCountPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("收银状况统计"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  // The cashier's rows per service go to the detail.
  void onTapEdit(const AuditCashierEntity& row, int index) override;
  CashierPageStatePresenter* cashierPresenter() const { return presenterAs<CashierPageStatePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new CashierPageStatePresenter(); }
  QueryPeriod* period() override;
};

class CashierCountDetailPage : public BaseMainPageState<AuditCashierEntity> {
  Q_OBJECT
 public:
  explicit CashierCountDetailPage(CashierCountDetailRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("收银状况详情"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const AuditCashierEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new StatRowsPresenter<AuditCashierEntity>(rows_); }

 private:
  QList<AuditCashierEntity> rows_;
};

class BvCashierAuditPagePresenter : public StatRegroupPresenter<BvAuditCashierEntity> {
  Q_OBJECT
 public:
  explicit BvCashierAuditPagePresenter(bool daily) : daily_(daily) {}
  bool daily() const { return daily_; }

 protected:
  QString getBaseRequestUrl() override;
  // Daily rows as the server sends them; rows by payment type dated with the period and sorted.
  QList<BvAuditCashierEntity> regroup(const QList<BvAuditCashierEntity>& received) override;
  // A further page's rows, dated and sorted alike, merged in.
  void regroupMore(QList<BvAuditCashierEntity>& shown, const QList<BvAuditCashierEntity>& received,
                   const QList<BvAuditCashierEntity>& page) override;

 private:
  // "2023年12月", or "12月13日 03时整至12月14日 03时整".
  QString periodText() const;
  bool daily_;
};

class CashierAuditPage : public StatSearchPage<BvAuditCashierEntity> {
  Q_OBJECT
 public:
  explicit CashierAuditPage(CashierStatRoute route, QWidget* parent = nullptr);

  QString getTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const BvAuditCashierEntity&, int) override {}
  // The period chosen in "cdate", even when its search failed: the workbook is what the
  // user asked for, while the rows on screen stay those of the last search that answered.
  void onExportData() override;
  BvCashierAuditPagePresenter* auditPresenter() const { return presenterAs<BvCashierAuditPagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BvCashierAuditPagePresenter(daily_); }
  QueryPeriod* period() override;
  QString exportEndpoint() const override;

 private:
  bool daily_;
};

}  // namespace tallora
