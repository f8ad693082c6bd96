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

class BvAuditServicePagePresenter : public QueryListPresenter<BvAuditServiceEntity> {
  Q_OBJECT
 public:
  using QueryListPresenter::QueryListPresenter;
  // Each page's rows with their texts, under a total row of their own.
  void loadData(const std::optional<BaseEntity<BvAuditServiceEntity>>& envelope) override;
};

class BvAuditServicePage : public QueryListPage<BvAuditServiceEntity> {
  Q_OBJECT
 public:
  explicit BvAuditServicePage(QWidget* parent = nullptr);
  BvAuditServicePagePresenter* statPresenter() const { return presenterAs<BvAuditServicePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BvAuditServicePagePresenter(declaration()); }
};

class BvAuditSupplyPage : public QueryListPage<BvAuditSupplyEntity> {
  Q_OBJECT
 public:
  explicit BvAuditSupplyPage(QWidget* parent = nullptr);
};

// ---- 会员充值消费明细

// Its filters: the operated store as "storeType" (0: every store of the account) and its name
// as "store", the subtitle.
class CustomerLogPage : public QueryListPage<SecureLogEntity> {
  Q_OBJECT
 public:
  explicit CustomerLogPage(QWidget* parent = nullptr);
  QString getSubTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  // Every row in its recharge-and-consumption detail form.
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  // "操作店铺": the session's stores, then "全部".
  void onTapAdd() override;
};

// ---- 分店会员数据综合统计

class ConsumeRechargeGroupStorePage : public QueryListPage<ConsumeRechargeGroupStoreEntity> {
  Q_OBJECT
 public:
  explicit ConsumeRechargeGroupStorePage(QWidget* parent = nullptr);
};

}  // namespace tallora
