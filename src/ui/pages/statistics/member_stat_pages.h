#pragma once

// The member reports and the period summaries: "会员统计" ("/customerCount", the members as
// they stand, grade by grade under "总计"), "会员充值消费统计" ("/customerStat"), "服务综合统计"
// ("/serviceStat", a "总计" row first), "商品综合统计" ("/goodLog"), "会员充值消费明细"
// ("/customerLog", one operated store or all of them) and "分店会员数据综合统计"
// ("/consumeRechargeGroupStore", registration store by store of business).

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/member_stat_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "ui/framework/export_footer.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/statistics/stat_frame.h"
#include "ui/pages/statistics/statistics_cells.h"

namespace tallora {

// ---- 会员统计

class CustomerCountPagePresenter : public BaseListPagePresenter<ListIMvpView<AuditGradeEntity>, AuditGradeEntity> {
  Q_OBJECT
 public:
  // One request for the whole summary: `page` 1 whatever page is asked.
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kQueryQuerycustomeraudit.url(); }

 private:
  QCoro::Task<ListLoad> loadAudit(int page, quint64 generation);
};

class CustomerCountPage : public BaseMainPageState<AuditGradeEntity> {
  Q_OBJECT
 public:
  using BaseMainPageState<AuditGradeEntity>::BaseMainPageState;
  QString getTitle() override { return QStringLiteral("会员统计"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<AuditGradeEntity>> cells_ = list_columns::shown(stat_cells::cardTypeMembers());
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override { return new CustomerCountPagePresenter(); }
};

// ---- 会员充值消费统计

class BvAuditCustomerPage : public QueryListPage<BvAuditCustomerEntity> {
  Q_OBJECT
 public:
  explicit BvAuditCustomerPage(QWidget* parent = nullptr);
};

// ---- 服务综合统计 and 商品综合统计

class BvAuditServicePagePresenter : public StatListPresenter<BvAuditServiceEntity> {
  Q_OBJECT
 public:
  // Each page's rows with their texts, under a total row of their own.
  void loadData(const std::optional<BaseEntity<BvAuditServiceEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kExcelServicestat.url(); }
};

class BvAuditSupplyPagePresenter : public StatListPresenter<BvAuditSupplyEntity> {
  Q_OBJECT
 protected:
  QString getBaseRequestUrl() override { return endpoints::kExcelGoodstat.url(); }
};

// A summary whose period is its "cdate" condition, with the "数据导出" footer.
template <class T, class P>
class StatSummaryPage : public StatSearchPage<T> {
 public:
  using StatSearchPage<T>::StatSearchPage;
  P* statPresenter() const { return this->template presenterAs<P>(); }
  ExportFooter* footer() const { return footer_; }
  QWidget* buildFooter() override {
    footer_ = new ExportFooter([this] { onExportData(); });
    return footer_;
  }
  void onExportData() override {
    if (P* p = statPresenter()) stat_detail::exportPeriod(exportUrl(), this->getTitle(), p->period, p, exportFields());
  }

 protected:
  BasePresenter* createPresenter() override { return new P(); }
  QueryPeriod* period() override {
    P* p = statPresenter();
    return p ? &p->period : nullptr;
  }
  virtual QString exportUrl() const = 0;
  // What the export sends beside "xls" and the period.
  virtual Json exportFields() { return Json::object(); }

 private:
  QPointer<ExportFooter> footer_;
};

class BvAuditServicePage : public StatSummaryPage<BvAuditServiceEntity, BvAuditServicePagePresenter> {
  Q_OBJECT
 public:
  using StatSummaryPage::StatSummaryPage;
  QString getTitle() override { return QStringLiteral("服务综合统计"); }
  // The commission column follows the session when the grid is built.
  std::optional<QList<ColumnEntity>> findColumnEntity() override {
    cells_ = list_columns::shown(stat_cells::serviceTakings());
    return list_columns::entities(cells_);
  }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  QWidget* createBuildItem(int index) override;

 protected:
  QString exportUrl() const override { return endpoints::kExcelServicestat.url(); }

 private:
  QList<ListColumn<BvAuditServiceEntity>> cells_;
};

class BvAuditSupplyPage : public StatSummaryPage<BvAuditSupplyEntity, BvAuditSupplyPagePresenter> {
  Q_OBJECT
 public:
  using StatSummaryPage::StatSummaryPage;
  QString getTitle() override { return QStringLiteral("商品综合统计"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<BvAuditSupplyEntity>> cells_ = list_columns::shown(stat_cells::goodsTakings());
  QWidget* createBuildItem(int index) override;

 protected:
  QString exportUrl() const override { return endpoints::kExcelGoodstat.url(); }
};

// ---- 会员充值消费明细

class CustomerLogPagePresenter : public StatListPresenter<SecureLogEntity> {
  Q_OBJECT
 public:
  CustomerLogPagePresenter();
  // The operated store; 0: every store of the account.
  std::optional<qint64> storeType;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kExcelCustomerlog.url(); }
  Json ownFields() override { return Json{{"storeType", storeType.value_or(0)}}; }
};

class CustomerLogPage : public StatSummaryPage<SecureLogEntity, CustomerLogPagePresenter> {
  Q_OBJECT
 public:
  using StatSummaryPage::StatSummaryPage;
  QString getTitle() override { return QStringLiteral("会员充值消费明细"); }
  QString getSubTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  // Every row in its recharge-and-consumption detail form.
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  QWidget* createBuildItem(int index) override;
  // "操作店铺": the session's stores, then "全部".
  void onTapAdd() override;

 protected:
  void initState() override;
  QString exportUrl() const override { return endpoints::kExcelCustomerlog.url(); }
  // The store choice of the rows shown, as the list sends it.
  Json exportFields() override;
  void takeConditions() override;
  void restoreConditions() override;

 private:
  std::optional<qint64> storeBefore_;
};

// ---- 分店会员数据综合统计

class ConsumeRechargeGroupStorePage : public QueryListPage<ConsumeRechargeGroupStoreEntity> {
  Q_OBJECT
 public:
  explicit ConsumeRechargeGroupStorePage(QWidget* parent = nullptr);
};

}  // namespace tallora
