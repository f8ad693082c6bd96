#pragma once

// "营业状况统计" ("/AuditBusiness"): the store's business status of a period as text lines,
// one focusable row each (title and second line), built from the server's audit of the
// period. A day or a settlement month is chosen in "查询菜单".

#include "core/entity/object_item.h"
#include "core/entity/zelto/audit_business_entity.h"
#include "ui/pages/statistics/stat_frame.h"

namespace tallora {

class AuditBusinessMainPagePresenter
    : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  QueryPeriod period;

  void initState() override;
  // Every load asks for the audit of the period in force, whatever the page number.
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;
  // The boss, or a manager or cashier allowed to see members' finances.
  static bool showsNewMembers();
};

class AuditBusinessMainPage : public StatPeriodPage<ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit AuditBusinessMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("营业状况统计"); }
  QWidget* createBuildItem(int index) override;
  AuditBusinessMainPagePresenter* auditPresenter() const { return presenterAs<AuditBusinessMainPagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new AuditBusinessMainPagePresenter(); }
  QueryPeriod* period() override;
};

}  // namespace tallora
