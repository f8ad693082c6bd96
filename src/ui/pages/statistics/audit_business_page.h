#pragma once

// "营业状况统计" ("/AuditBusiness"): the store's business status of a period as text lines,
// one focusable row each (title and second line), built from the server's audit of the
// period. A day or a settlement month is chosen in "查询菜单".

#include "core/entity/object_item.h"
#include "core/entity/zelto/audit_business_entity.h"
#include "ui/framework/query_list_page.h"

namespace tallora {

class AuditBusinessMainPagePresenter : public QueryListPresenter<ObjectItemEntity> {
  Q_OBJECT
 public:
  using QueryListPresenter::QueryListPresenter;

  // Every load asks for the audit of the period in force, whatever the page number.
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;
  // The boss, or a manager or cashier allowed to see members' finances.
  static bool showsNewMembers();
};

class AuditBusinessMainPage : public QueryListPage<ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit AuditBusinessMainPage(QWidget* parent = nullptr);

  AuditBusinessMainPagePresenter* auditPresenter() const { return presenterAs<AuditBusinessMainPagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new AuditBusinessMainPagePresenter(declaration()); }
};

}  // namespace tallora
