#pragma once

// The salary payment editor ("/PayrollRecordEdit"): adds a payment, shows one, edits or
// deletes it; on a combined payroll row it pays every store row at once. Each change reloads
// the till cash and announces the new paid amount (PayRollInfoEvent). An addition that may
// have been booked (its answer never came) is asked of the server before it is sent again.

#include <QDateTime>
#include <QSet>
#include <qcoro/qcorotask.h>

#include "core/endpoints/payroll_endpoints.h"
#include "ui/framework/money_request.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/payroll/payroll_rows.h"
#include "ui/pages/payroll/payroll_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

class PayRollRecordEditPage : public BaseUpdateChangeState<EmployeePayRollEntity> {
  Q_OBJECT
 public:
  explicit PayRollRecordEditPage(PayrollRecordEditRoute route, QWidget* parent = nullptr);
  ~PayRollRecordEditPage() override;

  qint64 paymentId = 0;
  qint64 payTime = 0;  // the chosen day, epoch ms
  QString remark;

  // The stamp sent for a chosen day: now to the minute on today, else 12:00 of that day.
  static qint64 sentPayTime(qint64 chosen, const QDateTime& now);
  // Where an addition to `employeeId` for `month` is listed.
  static MoneyLedger ledgerOf(qint64 employeeId, qint64 month, Money amount);

  bool branchMode() const { return data_.branchRows.size() > 1; }
  const PayRollRecordEditData& data() const { return data_; }
  TextEditController* amountField() const;
  QString pageTitle() const;
  void choosePayment();
  void editRemark();
  void setPayment(qint64 id);
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  void initState() override;
  EmployeePayRollEntity getItem() override { return data_.record; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kEmployeePayRollDelete.url(); }
  QString recordKind() const override { return QStringLiteral("工资发放记录"); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  QCoro::Task<> save();
  QCoro::Task<> payBranches(Json form);
  QCoro::Task<> remove(qint64 id);
  // The paid amount changed by `change` (none: every store row paid).
  static void announce(qint64 employeeId, std::optional<Money> paid, Money change, bool all = false);

  PageMode action_;
  PayRollRecordEditData data_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  MoneyRequest sending_{QStringLiteral("工资发放")};
  QSet<qint64> paidRows_;  // store rows paid by an earlier save of this page
  bool saving_ = false;
};

}  // namespace tallora
