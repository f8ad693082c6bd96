#pragma once

// The record page of one recharge or renewal ("/CustomerRechargeEdit"): it shows the record
// and lets a user with the right to change recharges correct its figures or delete it. A
// correction changes the member's balances on the server, so each press posts once.

#include <QPointer>
#include <memory>

#include "core/endpoints/payroll_endpoints.h"
#include "core/entity/json.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/utils/money.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;

// What a correction of a recharge or renewal record posts, without widgets.
struct RechargeCorrection {
  qint64 id = 0;
  Money amount, bonus, debt;
  qint64 paymentId = 0;
  qint64 cdate = 0;
  qint64 points = 0;
  std::optional<QString> remark;
  // The member's card counts visits: only the time, the payment and the remark change.
  bool onceCard = false;
};

// "api/cashier/updateoncecard.do" for a once card, else "api/cashier/update.do".
QString correctionUrl(const RechargeCorrection& c);
Json form(const RechargeCorrection& c);

class CustomerRechargeEditPage : public BaseUpdateChangeState<SecureLogEntity> {
  Q_OBJECT
 public:
  // Where the page was opened: from the recharge list it offers the delete while correcting.
  enum class Opener { Record, List };

  // `model` 1: opened from the recharge list; `renew` 1: a renewal, never deleted from here.
  explicit CustomerRechargeEditPage(CustomerRechargeEditRoute route, QWidget* parent = nullptr);
  ~CustomerRechargeEditPage() override;

  Money amount;
  Money bonus;
  Money debt;
  QString paymentName;
  qint64 paymentId = 0;
  qint64 cdate = 0;
  qint64 points = 0;
  std::optional<QString> remark;
  bool renewal = false;

  QString pageTitle() const;
  // "续费" for a renewal, else "充值".
  QString kind() const;
  // The member's card counts visits: only the time, the payment and the remark change.
  bool onceCard() const;
  bool saving() const { return saving_; }
  // The correction as the rows stand.
  RechargeCorrection correction() const;

  // The editors of the rows (nothing in view mode).
  void editAmount();
  void editBonus();
  void editDebt();
  void editPoints();
  void choosePayment();
  void editRemark();
  void chooseTime();

  QString getActionName() const override;
  void onTapMenu() override;
  bool menuHasDeleteAuth() const override;
  bool isExit() const override;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;
  // Posts the correction; one at a time, none once the server took it.
  void onSaveOrUpdate() override;

 protected:
  void initState() override;
  SecureLogEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  QString deleteUrl() const override { return endpoints::kCashierDelete.url(); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  // An amount typed into the dialog titled `title`; a wrong one is refused, `target` kept.
  QCoro::Task<> askMoney(QString title, Money* target);
  QCoro::Task<> askPoints();
  QCoro::Task<> save();
  QCoro::Task<> backNotify(SecureLogEntity record);
  QCoro::Task<> remove(qint64 id);

  Opener opener_;
  PageMode action_;
  int renew_;
  SecureLogEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
  bool done_ = false;  // saved or deleted: the page is on its way out
};

}  // namespace tallora
