#pragma once

// The technician's own record lists: service commissions ("/empSvcDeduct"), add and minus
// items ("/empAddMinus"), recommendation commissions ("/empCommision"), goods-sale
// commissions ("/goodsSellingDeduct"), salary payments ("/salaryPayRecord") and her
// handled reservations ("/myAppointMent"). Every request names the signed-in employee.

#include <QPair>
#include <qcoro/qcorotask.h>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/date_entity.h"
#include "core/entity/zelto/commission_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/employee/employee_routes.h"

namespace tallora {

namespace employee {
// The span of a handed-over period: a month (above 0) from the settlement day of that month
// to that of the next, else its start and end; missing ones are today's business day when
// `todayWhenMissing`, else none.
QPair<std::optional<qint64>, std::optional<qint64>> periodOf(const DateEntity& date, bool todayWhenMissing);
// The head line of the service commissions: per service (first appearance first) its count,
// hours and commission, then the total commission.
QString serviceDeductTotal(const QList<WorkEntity>& rows);
// The head line of the goods-sale commissions.
QString sellingDeductTotal(const QList<SupplyDetailEntity>& rows);
// The reservations whose arrival lies in [start, end].
QList<ReservationEntity> reservationsBetween(const QList<ReservationEntity>& rows, qint64 start, qint64 end);
}  // namespace employee

// ---- service commissions ----

class EmpSvcDeductPresenter : public BaseListPagePresenter<ListIMvpView<WorkEntity>, WorkEntity> {
  Q_OBJECT
 public:
  EmpSvcDeductPresenter(std::optional<qint64> assignType, DateEntity period);
  void initState() override;
  void requestData(int page) override;

 private:
  QCoro::Task<> load();
  std::optional<qint64> assignType_;
  DateEntity period_;
};

class EmplyeeSvcDeductPage : public BaseMainPageState<WorkEntity> {
  Q_OBJECT
 public:
  explicit EmplyeeSvcDeductPage(EmpSvcDeductRoute route, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("我的服务提成"); }
  QString getMenuTitle() override { return {}; }
  bool hasLeadingRow() override { return true; }
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const WorkEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new EmpSvcDeductPresenter(assignType_, period_); }

 private:
  std::optional<qint64> assignType_;
  DateEntity period_;
};

// ---- add and minus items ----

// The signed-in employee's add items (`add`) or minus items of the period; a row opens
// nothing.
class EmpAddMinusPage : public QueryListPage<AddMinusItemEntity> {
  Q_OBJECT
 public:
  explicit EmpAddMinusPage(EmpAddMinusRoute route, QWidget* parent = nullptr);
};

// ---- recommendation commissions ----

// The commissions of the members she recommended, of one `type`, over the period (today when
// it names none), the latest first; a row opens nothing.
class EmpCommissionPage : public QueryListPage<CommissionEntity> {
  Q_OBJECT
 public:
  explicit EmpCommissionPage(EmpCommissionRoute route, QWidget* parent = nullptr);
};

// ---- goods-sale commissions ----

class EmpSellingDeductPresenter : public BaseListPagePresenter<ListIMvpView<SupplyDetailEntity>, SupplyDetailEntity> {
  Q_OBJECT
 public:
  std::optional<qint64> start;
  std::optional<qint64> end;
  void initState() override;
  void loadData(const std::optional<BaseEntity<SupplyDetailEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kQueryQueryemployeeselllist.url(); }
  std::optional<Json> getBaseRequestParams() override;
};

class EmpSellingDeductPage : public BaseMainPageState<SupplyDetailEntity> {
  Q_OBJECT
 public:
  explicit EmpSellingDeductPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("商品销售提成统计"); }
  QString getMenuTitle() override { return {}; }
  bool isShowSearch() override { return true; }
  std::optional<QString> getSearchHint() override { return QStringLiteral("时间：") + label; }
  void onSearch() override;
  // A picked period: [start, end].
  void searchPeriod(const QString& picked, const QList<qint64>& values);
  bool hasLeadingRow() override { return true; }
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const SupplyDetailEntity&, int) override {}
  EmpSellingDeductPresenter* sellPresenter() const { return presenterAs<EmpSellingDeductPresenter>(); }

  QString label = QStringLiteral("今天");

 protected:
  BasePresenter* createPresenter() override { return new EmpSellingDeductPresenter(); }
};

// ---- salary payments ----

class EmpPayRollPresenter : public BaseListPagePresenter<ListIMvpView<LoanEntity>, LoanEntity> {
  Q_OBJECT
 public:
  qint64 month = 0;  // yyyyMM
  void initState() override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kEmployeePayRollQuerylist2.url(); }
  std::optional<Json> getBaseRequestParams() override;
};

class EmpPayRollPage : public BaseMainPageState<LoanEntity> {
  Q_OBJECT
 public:
  explicit EmpPayRollPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("工资发放记录"); }
  QString getMenuTitle() override { return {}; }
  bool isShowSearch() override { return true; }
  std::optional<QString> getSearchHint() override { return QStringLiteral("时间：") + label; }
  void onSearch() override;
  void searchMonth(const QString& picked, const QList<qint64>& values);
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const LoanEntity&, int) override {}
  EmpPayRollPresenter* payPresenter() const { return presenterAs<EmpPayRollPresenter>(); }

  QString label = QStringLiteral("本月");

 protected:
  BasePresenter* createPresenter() override { return new EmpPayRollPresenter(); }
};

// ---- reservations ----

class EmpRsvPresenter : public BaseListPagePresenter<ListIMvpView<ReservationEntity>, ReservationEntity> {
  Q_OBJECT
 public:
  qint64 start = 0;
  qint64 end = 0;
  void requestData(int page) override;

 private:
  QCoro::Task<> load(int page);
};

class EmplyeeReservePage : public BaseMainPageState<ReservationEntity> {
  Q_OBJECT
 public:
  explicit EmplyeeReservePage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("我的预约信息"); }
  QString getMenuTitle() override { return {}; }
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const ReservationEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new EmpRsvPresenter(); }
};

}  // namespace tallora
