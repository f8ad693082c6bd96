#pragma once

// "资金流统计" ("/statusDay"): one row per business day of the period with its visits, its
// sales and the money taken per payment type, under a total row the client computes over
// every day loaded. Days and months both reach the server as [start, end].

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/audit_business_entity.h"
#include "ui/pages/statistics/stat_frame.h"

namespace tallora {

class StatusDayValuePagePresenter : public StatListPresenter<StatusDayValueEntity> {
  Q_OBJECT
 public:
  StatusDayValuePagePresenter() : StatListPresenter(QueryPeriod::Form::bounds) {}
  // The days of the answer under their total; a further page rebuilds the total over all.
  void loadData(const std::optional<BaseEntity<StatusDayValueEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kAudit2Auditbusinessbyday.url(); }
};

class StatusDayPage : public StatPeriodPage<StatusDayValueEntity> {
  Q_OBJECT
 public:
  explicit StatusDayPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("资金流统计"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  // The two lines of the row at `index` in the list layout.
  QPair<QString, QString> rowTexts(int index) const;
  StatusDayValuePagePresenter* dayPresenter() const { return presenterAs<StatusDayValuePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new StatusDayValuePagePresenter(); }
  QueryPeriod* period() override;
};

}  // namespace tallora
