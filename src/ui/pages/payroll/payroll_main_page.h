#pragma once

// "工资发放" ("/PayrollMain"): the salary figures of one settlement month, the total first,
// an employee of several stores as one "所有分店" row; from a row its payment, its detail or
// its payment records. With rows handed in it is the branch list of one combined row and
// sends nothing. Payments are followed in place (PayRollInfoEvent).

#include <qcoro/qcorotask.h>

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/audit_employee_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/list_columns.h"
#include "ui/pages/payroll/payroll_cells.h"
#include "ui/pages/payroll/payroll_routes.h"

namespace tallora {

struct PayRollInfoEvent;

class PayRollPresenter : public BaseListPagePresenter<ListIMvpView<AuditEmployeeEntity>, AuditEmployeeEntity> {
  Q_OBJECT
 public:
  // Month 0: the current settlement month.
  PayRollPresenter(qint64 month, QList<AuditEmployeeEntity> given);

  qint64 month = 0;  // yyyyMM
  // The branch list's rows; empty for the month's list.
  QList<AuditEmployeeEntity> given;
  bool branchList() const { return !given.isEmpty(); }

  void requestData(int page) override;
  // A first answer is grouped; a further page joins the rows shown (payroll::addPage). An
  // answer of more than kRowsPerSlice rows is grouped a slice at a time with the page taking
  // input in between (Esc closes it meanwhile, and its grouping ends there); the rows shown
  // change once, when all are grouped. Answers arriving meanwhile wait their turn; a first
  // answer replaces the grouping under way and those waiting.
  void loadData(const std::optional<BaseEntity<AuditEmployeeEntity>>& envelope) override;
  static constexpr qsizetype kRowsPerSlice = 20000;
  // Whether an answer is being grouped.
  bool grouping() const { return grouping_; }
  // A payment followed on the rows shown, and on the rows of an answer being grouped.
  void followPayment(const PayRollInfoEvent& e);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kAudit2Queryemployeeaudit.url(); }
  std::optional<Json> getBaseRequestParams() override;

 private:
  struct Answer {
    QList<AuditEmployeeEntity> rows;
    bool first = false;
  };
  QCoro::Task<> groupAnswers();
  QList<Answer> waiting_;
  QList<PayRollInfoEvent> paidMeanwhile_;
  quint64 firstAnswers_ = 0;
  bool grouping_ = false;
};

class PayRollMainPage : public BaseMainPageState<AuditEmployeeEntity> {
  Q_OBJECT
 public:
  explicit PayRollMainPage(PayrollMainRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("工资发放"); }
  // No page adds a payroll row.
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  QWidget* createBuildItem(int index) override;
  bool isShowSearch() override { return true; }
  std::optional<QString> getSearchHint() override { return label_; }
  bool isHeaderInBarBottom() override;
  void onSearch() override;
  void onTapMenu(const AuditEmployeeEntity& item, int index) override;
  void initEventBus() override;

  // The month chosen in the filter: the label and its [yyyyMM].
  void searchMonth(const QString& label, const QList<qint64>& values);
  // The three acts of a row's "操作菜单".
  void payRow(const AuditEmployeeEntity& row);
  void openDetail(const AuditEmployeeEntity& row, int index);
  void openRecords(const AuditEmployeeEntity& row, int index);
  void onPayment(const PayRollInfoEvent& e);

  PayRollPresenter* payPresenter() const { return presenterAs<PayRollPresenter>(); }
  QString label() const { return label_; }

 protected:
  BasePresenter* createPresenter() override;

 private:
  qint64 month_;
  QList<AuditEmployeeEntity> given_;
  QString label_ = QStringLiteral("本月");
  const QList<ListColumn<AuditEmployeeEntity>> cells_ = list_columns::shown(payroll_cells::salaries());
};

}  // namespace tallora
