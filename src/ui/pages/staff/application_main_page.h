#pragma once

// The join applications of the store (ApplicationMainRoute, "员工加入申请"): people of the phone
// client who asked to work here. An open one is accepted with an employee of the store
// (whose login it then is), refused or deleted; a handled one opens no menu. Each decision
// changes its row once the server accepted it; the list is not asked again.

#include <qcoro/qcorotask.h>

#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelto/application_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/staff/staff_cells.h"

namespace tallora {

class EmployeeApplicationPresenter
    : public BaseListPagePresenter<ListIMvpView<ApplicationEntity>, ApplicationEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  // Open ones first: by state, the highest position first.
  void loadData(const std::optional<BaseEntity<ApplicationEntity>>& envelope) override;
  // "api/applicant/updatestate.do" after the question; true once the server accepted.
  QCoro::Task<bool> dealApplication(bool accept, ApplicationEntity application, qint64 employeeId);
  QCoro::Task<bool> deleteApplication(qint64 id);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kApplicantQuerylist.url(); }
  std::optional<Json> getBaseRequestParams() override;
};

class EmployeeApplicationMainPage : public BaseMainPageState<ApplicationEntity> {
  Q_OBJECT
 public:
  explicit EmployeeApplicationMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("员工加入申请"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ApplicationEntity>> cells_ = list_columns::shown(staff_cells::applications());
  QWidget* createBuildItem(int index) override;
  // The menu of an open application.
  void onTapEdit(const ApplicationEntity& item, int index) override;
  void runMenu(qint64 id, const ApplicationEntity& item);
  // The picker of the store's employees, then the question and the link.
  void accept(ApplicationEntity item);
  QCoro::Task<> link(ApplicationEntity item, EmployeeItemEntity employee);
  QCoro::Task<> refuse(ApplicationEntity item);
  QCoro::Task<> remove(ApplicationEntity item);

 protected:
  BasePresenter* createPresenter() override { return new EmployeeApplicationPresenter(); }

 private:
  // The row of the application, or -1.
  int indexOf(qint64 id) const;
  void setState(qint64 id, ApplicationState state);
};

}  // namespace tallora
