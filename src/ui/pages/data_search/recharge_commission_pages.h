#pragma once

// The referral commissions of card openings and recharges: those of one recharge
// ("查看员工提成", "/RechargeRefer") with their editor ("/AddRechargeRefer"), which saves the
// recharge's whole list at once; per employee over a period ("充值办卡提成",
// "/RechargeCreateCard"), one employee's records ("充值办卡提成详情", "/RechargeDetail") and
// the page that views, corrects or deletes one of them ("/EditRechargeDetail").

#include <QPointer>
#include <memory>

#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelto/audit_recommend_card_employee_entity.h"
#include "core/entity/zelto/commission_entity.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class MyButton;
class TextEditController;

class RechargeCommisionPage : public QueryListPage<CommissionEntity> {
  Q_OBJECT
 public:
  explicit RechargeCommisionPage(RechargeReferRoute route, QWidget* parent = nullptr);

  QString secureId() const { return secureId_; }
  // "添加": a new commission of this recharge.
  QString getMenuTitle() override;
  void onTapAdd() override;
  QString getEditRoutePageByItemAndIndex(const CommissionEntity& row, int index) override;
  std::optional<QVariant> getEditRoutePageArguments(const CommissionEntity& row) override;

 private:
  QList<CommissionEntity> rows() const;
  QString secureId_;
};

// Adds (action 0) or edits (action 1) one commission of a recharge; the save sends the
// recharge's commissions with this one, the list it was opened with changing only once the
// server took it.
class AddRechargeReferPage : public RequestingPage {
  Q_OBJECT
 public:
  explicit AddRechargeReferPage(AddRechargeReferRoute route, QWidget* parent = nullptr);
  ~AddRechargeReferPage() override;

  std::optional<EmployeeItemEntity> refer;
  CommissionType type = CommissionType::CHARGE;

  TextEditController* moneyField() const { return money_; }
  QString pageTitle() const;
  void chooseEmployee();
  void chooseType();
  // The commissions the save sends, as "data".
  Json dataOf(const QList<CommissionEntity>& list) const;
  void save();
  void remove();
  void keyCtrlS2SaveData() override { save(); }

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  QCoro::Task<> saveTask();
  QCoro::Task<> removeTask();

  PageMode action_;
  int index_;
  qint64 secureId_;
  QList<CommissionEntity> list_;
  CommissionEntity commission_;
  TextEditController* money_ = nullptr;  // a child of the page
  std::unique_ptr<KeyedRows> rows_;
  bool busy_ = false;
};

class RechargeCreatePage : public QueryListPage<AuditRecommendCardEmployeeEntity> {
  Q_OBJECT
 public:
  explicit RechargeCreatePage(QWidget* parent = nullptr);
  // The period searched: start and end, epoch milliseconds.
  std::pair<qint64, qint64> span() const;
};

class RechargeCreateDetailPage : public QueryListPage<CommissionEntity> {
  Q_OBJECT
 public:
  explicit RechargeCreateDetailPage(RechargeDetailRoute route,
                           QWidget* parent = nullptr);
  qint64 referId() const { return referId_; }

 private:
  qint64 referId_;
};

class RechargeCreateCardEditPage : public BaseUpdateChangeState<CommissionEntity> {
  Q_OBJECT
 public:
  explicit RechargeCreateCardEditPage(EditRechargeDetailRoute route, QWidget* parent = nullptr);
  ~RechargeCreateCardEditPage() override;

  QString employeeName;
  qint64 employeeId = 0;
  qint64 time = 0;
  bool picked = false;  // another employee was chosen

  TextEditController* moneyField() const { return controller(QStringLiteral("recharge_money")); }
  QString pageTitle() const;
  void chooseEmployee();
  void chooseTime();
  bool saving() const { return saving_; }
  void onSaveOrUpdate() override;

 protected:
  void initState() override;
  CommissionEntity getItem() override { return record_; }
  PageMode getPageMode() override { return kViewing; }
  AuthMap getAllAuth() const override;
  QString deleteUrl() const override { return endpoints::kCommissionDelete.url(); }
  QString recordKind() const override { return QStringLiteral("充值办卡提成"); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  QCoro::Task<> save();

  QString referId_;
  CommissionEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

}  // namespace tallora
