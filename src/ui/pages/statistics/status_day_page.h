#pragma once

// "资金流统计" ("/statusDay"): one row per business day of the period with its visits, its
// sales and the money taken per payment type, under a total row the client computes over
// every day loaded. Days and months both reach the server as [start, end].

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/audit_business_entity.h"
#include "ui/framework/query_list_page.h"

namespace tallora {

class StatusDayValuePagePresenter : public QueryListPresenter<StatusDayValueEntity> {
  Q_OBJECT
 public:
  using QueryListPresenter::QueryListPresenter;
  // The days of the answer under their total; a further page rebuilds the total over all.
  void loadData(const std::optional<BaseEntity<StatusDayValueEntity>>& envelope) override;
};

class StatusDayPage : public QueryListPage<StatusDayValueEntity> {
  Q_OBJECT
 public:
  explicit StatusDayPage(QWidget* parent = nullptr);

  // The two lines of a row in the list layout.
  static QPair<QString, QString> rowTextsOf(const StatusDayValueEntity& day);
  QPair<QString, QString> rowTexts(int index) const;
  StatusDayValuePagePresenter* dayPresenter() const { return presenterAs<StatusDayValuePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new StatusDayValuePagePresenter(declaration()); }
};

}  // namespace tallora
