#pragma once

// Salary advances: this month's list ("/LoanMain", "本月工资预提列表", the month fixed when the
// page opens, newest first) and the advance form ("/LoanEdit"), which records a new advance,
// shows a stored one and deletes it (a stored advance is never changed); the same form,
// read only, is the advance detail of the data search ("/SalaryLoanDetail", "工资预提详情").

#include <qcoro/qcorotask.h>

#include <QDateTime>

#include "core/endpoints/payroll_endpoints.h"
#include "core/entity/zelto/loan_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/framework/money_request.h"
#include "ui/pages/base/record_edit_page.h"
#include "ui/pages/payroll/payroll_routes.h"

namespace tallora {

class TextEditController;

class LoanMainPage : public QueryListPage<LoanEntity> {
  Q_OBJECT
 public:
  explicit LoanMainPage(QWidget* parent = nullptr);
};

// The row's detail line: the payment (LoanEntity::paymentText), the month
// and when it was recorded.
QString loanRowText(const LoanEntity& loan);

class LoanEditPage : public RecordEditPage<LoanEntity> {
  Q_OBJECT
 public:
  // `detail`: the data search's read-only detail, which only deletes.
  explicit LoanEditPage(LoanEditRoute route, QWidget* parent = nullptr);
  // The data search's advance detail: read only.
  explicit LoanEditPage(SalaryLoanDetailRoute route, QWidget* parent = nullptr);

  QString employeeText;
  qint64 employeeId = 0;
  QDateTime month;  // a day of the settlement month
  QString paymentName;
  qint64 paymentId = 0;
  QString remark;

  TextEditController* moneyField() const { return controller(QStringLiteral("money")); }
  QString pageTitle() const override;
  void chooseEmployee();
  void setEmployee(const EmployeeItemEntity& e);
  void chooseMonth();
  void choosePayment();
  void editRemark();
  QCoro::Task<> save();
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

  // Where advances are listed, and which one an advance of these values is.
  static MoneyLedger ledgerOf(qint64 employeeId, qint64 month, Money amount, qint64 paymentId);

 protected:
  void initState() override;
  AuthMap getAllAuth() const override;
  // No edit: a stored advance is only looked at and deleted.
  bool menuHasUpdateAuth() const override { return false; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kLoanDelete.url(); }
  QString recordKind() const override { return QStringLiteral("工资预提记录"); }

 private:
  LoanEditPage(PageMode action, LoanEntity loan, bool detail, QWidget* parent);

  void redraw() override;
  QCoro::Task<> finish(LoanEntity saved);

  bool detail_;
  bool saved_ = false;  // the server took the advance: no second one from this page
  // An advance carries no serial the server could know it again by: see MoneyRequest.
  MoneyRequest sending_{QStringLiteral("工资预提")};
};

}  // namespace tallora
