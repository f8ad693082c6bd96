#pragma once

// "我的服务统计" ("/myServices"): the technician's own figures for a chosen period — her
// services and clock units of each assign type, her commissions and, for a month, her
// salary — from the store's salary audit. A figure with records behind it opens them for
// the same period.

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/entity/date_entity.h"
#include "core/entity/zelto/audit_employee_entity.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/employee/employee_routes.h"

class QVBoxLayout;

namespace tallora {

class MyAppBar;

class EmpSvcPagePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  std::optional<qint64> start;
  std::optional<qint64> end;
  std::optional<qint64> month;  // sent instead of start and end when set

  // Today's business day.
  void initState() override;
  // Her total row of the period (an empty record when the answer has none); none on failure.
  QCoro::Task<std::optional<AuditEmployeeEntity>> requestEmpSvcData();
  DateEntity period() const { return DateEntity{start, end, month}; }
};

// The period of the figures shown: a span of days, or one month (which has its own rows).
enum class EmpSvcPeriod { days, month };

// One row of the page: its title, its text without a record and the figure it shows.
struct EmpSvcRow {
  QString tit;
  QString des;
  QString type;
  QString route;  // empty: no list behind it
};

class EmpSvcCountPage : public BaseUpdateChangeState<AuditEmployeeEntity> {
  Q_OBJECT
 public:
  explicit EmpSvcCountPage(EmpSvcCountRoute route = {}, QWidget* parent = nullptr);

  static const QList<EmpSvcRow>& monthRows();
  static const QList<EmpSvcRow>& dayRows();
  // The text a row shows for the record (its "des" without one).
  static QString getDesc(const EmpSvcRow& row, const std::optional<AuditEmployeeEntity>& record);

  // The rows in force: the month table while a month is in force, else the day table.
  const QList<EmpSvcRow>& rows() const { return type == EmpSvcPeriod::days ? dayRows() : monthRows(); }
  void onSearch();
  // A picked period (label and the values of the search menu).
  QCoro::Task<> searchPeriod(QString label, QList<qint64> values);
  void onTapRow(const EmpSvcRow& row);

  EmpSvcPeriod type = EmpSvcPeriod::days;
  QString label = QStringLiteral("今天");
  std::optional<AuditEmployeeEntity> record;
  EmpSvcPagePresenter* svcPresenter() const { return presenterAs<EmpSvcPagePresenter>(); }
  MyAppBar* bar() const;
  QWidget* rowsBox() const { return rowsBox_; }

 protected:
  void initState() override;
  AuditEmployeeEntity getItem() override { return AuditEmployeeEntity{}; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override {}
  QString deleteUrl() const override { return {}; }
  BasePresenter* createPresenter() override { return new EmpSvcPagePresenter(); }

 private:
  void showRows();
  QCoro::Task<> firstLoad();

  PageMode action_;
  QPointer<MyAppBar> bar_;
  QPointer<QWidget> rowsBox_;
  QVBoxLayout* rowsLayout_ = nullptr;
};

}  // namespace tallora
