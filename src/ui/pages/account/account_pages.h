#pragma once

// The account pages opened from the login page: registration ("/register"), deleting the
// account ("/logoff"), joining a store with a code ("/apply").

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/application_entity.h"
#include "ui/pages/account/account_form_page.h"
#include "ui/pages/account/account_routes.h"

namespace tallora {

class CheckBoxButton;

class RegisterPage : public AccountFormPage {
  Q_OBJECT
 public:
  explicit RegisterPage(QWidget* parent = nullptr);
  bool agreed() const { return agreed_; }
  CheckBoxButton* agreementBox() const { return agreeBox_; }
  LinkButton* policyLink() const { return policy_; }

 protected:
  BasePresenter* createPresenter() override;
  QString check() override;
  void start() override;

 private:
  QCoro::Task<> registerAccount();
  bool agreed_ = false;
  CheckBoxButton* agreeBox_ = nullptr;
  LinkButton* policy_ = nullptr;
};

class LogoutAccountPage : public AccountFormPage {
  Q_OBJECT
 public:
  explicit LogoutAccountPage(QWidget* parent = nullptr);

 protected:
  BasePresenter* createPresenter() override;
  QString check() override;
  void start() override;

 private:
  QCoro::Task<> logout();
};

class ApplyJoinStorePage : public AccountFormPage {
  Q_OBJECT
 public:
  explicit ApplyJoinStorePage(ApplyJoinStoreRoute route, QWidget* parent = nullptr);
  const ApplicationJoinBindData& bind() const { return bind_; }

 protected:
  BasePresenter* createPresenter() override;
  QString check() override;
  void start() override;

 private:
  QCoro::Task<> applyJoin();
  ApplicationJoinBindData bind_;
};

}  // namespace tallora
