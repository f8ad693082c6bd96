#pragma once

// Under the payroll list: "工资发放记录" ("/PayrollRecord"), the payments of one employee for
// one settlement month, where payments are added and opened in the payment editor; and the
// detail of one payroll row ("/PayrollDetail", "查看明细", or "总计明细" for the total) in
// three sections, commissions, salary and clock units, following each payment in place.

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/employee_pay_roll_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/payroll/payroll_rows.h"
#include "ui/pages/payroll/payroll_routes.h"

namespace tallora {

class KeyedRows;

// How the payments come: paged, or the whole list at once (a row without store rows).
enum class PayRollListing { paged, whole };

class PayRollRecordPresenter
    : public BaseListPagePresenter<ListIMvpView<EmployeePayRollEntity>, EmployeePayRollEntity> {
  Q_OBJECT
 public:
  // Month 0: the current settlement month.
  PayRollRecordPresenter(qint64 month, qint64 employeeId, PayRollListing listing);

  qint64 month = 0;
  qint64 employeeId = 0;
  PayRollListing listing = PayRollListing::paged;  // paged in `items`, or whole in `object`

  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;

 protected:
  QString getBaseRequestUrl() override;
  std::optional<Json> getBaseRequestParams() override;

 private:
  QCoro::Task<ListLoad> loadWhole(std::optional<Json> params, int page);
};

class PayRollRecordPage : public BaseMainPageState<EmployeePayRollEntity> {
  Q_OBJECT
 public:
  explicit PayRollRecordPage(PayrollRecordRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("工资发放记录"); }
  QWidget* createBuildItem(int index) override;
  void onTapAdd() override;
  void onTapMenu(const EmployeePayRollEntity& item, int index) override;

  PayRollRecordPresenter* recordPresenter() const { return presenterAs<PayRollRecordPresenter>(); }

 protected:
  BasePresenter* createPresenter() override;

 private:
  // The payroll row a payment belongs to: the store row of its employee, else the row.
  const AuditEmployeeEntity& rowOf(const EmployeePayRollEntity& payment) const;

  qint64 month_;
  PayRollListing listing_;
  PayRollItemData data_;
};

class PayRollLookPage : public BasePage {
  Q_OBJECT
 public:
  explicit PayRollLookPage(PayrollDetailRoute route, QWidget* parent = nullptr);
  ~PayRollLookPage() override;

  // One line of the detail: a section title has no value.
  struct Line {
    QString label;
    std::optional<QString> value;
    bool operator==(const Line&) const = default;
  };
  // What the detail shows of `row`, by the signed-in user's rights.
  static QList<Line> linesOf(const AuditEmployeeEntity& row, bool total);

  QString title() const { return total_ ? QStringLiteral("总计明细") : QStringLiteral("查看明细"); }
  const AuditEmployeeEntity& row() const { return row_; }
  QList<Line> lines() const { return linesOf(row_, total_); }
  void onPayment(const PayRollInfoEvent& e);

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  bool total_;
  qint64 month_;
  qint64 index_;
  AuditEmployeeEntity row_;
  std::unique_ptr<KeyedRows> rows_;
};

}  // namespace tallora
