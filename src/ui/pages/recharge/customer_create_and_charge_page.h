#pragma once

// The page "/CustomerCreateAndCharge" ("新增并充值"): one form that creates a member and,
// when the chosen card type can be charged, charges the new card in the same save. The
// charge section works like the recharge page, through a ChargeForm with the create page's
// rules (`createPage`).

#include <QMap>
#include <QPointer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "ui/framework/base_page.h"
#include "ui/pages/recharge/charge_form.h"
#include "ui/pages/recharge/customer_charge_add_page.h"

class QLabel;

namespace tallora {

class CheckBoxButton;
class ClickItem;
class MyButton;
class TextEditController;
class TextFieldItem;

// Making a member, as this page and the member form ("/CustomerEdit") both do, through the
// presenter of the page that asks.
namespace member_create {
// Members with that phone; none when the query failed (not shown).
QCoro::Task<std::optional<int>> countByTel(BasePagePresenter* presenter, QString tel);
// The created member, or none (the failure shown).
QCoro::Task<std::optional<CustomerEntity>> create(BasePagePresenter* presenter, Json form);
// The card number the store's generator gives next (the last one given, plus one); empty
// when the store does not generate them or has given none yet.
QString nextCardNumber();
// Keeps `serial` as the last card number given, when the store generates them. The save
// runs on by itself: the number is the store's, not the page's.
void rememberCardNumber(const QString& serial);
}  // namespace member_create

class CustomerCreateAndChargePresenter : public CustomerChargeAddPresenter {
  Q_OBJECT
 public:
  using CustomerChargeAddPresenter::CustomerChargeAddPresenter;
  // The member by id without showing a failure.
  QCoro::Task<std::optional<CustomerEntity>> reload(qint64 id);
};

class CustomerCreateAndChargePage : public BasePage {
  Q_OBJECT
 public:
  explicit CustomerCreateAndChargePage(QWidget* parent = nullptr);

  ChargeForm& form() { return form_; }
  CustomerEntity& record() { return record_; }
  bool saving() const { return saving_; }
  // Sets the card type and applies it to the charge section.
  void setGrade(const CustomerGradeEntity& grade);
  // The form of "api/customer/create.do".
  Json buildCreateParams() const;
  void keyCtrlS2SaveData() override;
  QCoro::Task<> onSaveOrUpdate();
  void redraw();

 protected:
  BasePresenter* createPresenter() override { return new CustomerCreateAndChargePresenter(); }
  void initState() override;

 private:
  void build();
  bool shown(const char* key, bool byDefault) const;
  void updatePreview();
  QString text(const char* key) const;
  bool needGrade();
  void selectChargeActivity();
  void selectPayment();
  void selectPaymentWithOther(int kind);
  void showChargeTermTypeDialog();
  void updateSaler();
  void settingOnceCardInfoDialog();
  void showGradeSelectDialog();
  QCoro::Task<> chargeCustomer(CustomerEntity member);
  QCoro::Task<> handleChargeFailed(CustomerEntity member, bool unknown);
  QCoro::Task<> goBackWithTips(CustomerEntity member);

  CustomerEntity record_;
  ChargeForm form_;
  QString birthday_;
  Json display_ = Json::object();
  bool saving_ = false;
  QMap<QString, TextEditController*> fields_;

  ChargeFields charge_{&form_};

  QPointer<ClickItem> gradeRow_, genderRow_, lunarRow_, birthdayRow_, addressRow_, memberRemarkRow_;
  QPointer<QWidget> chargeSection_;
  QPointer<MyButton> saveButton_;
};

}  // namespace tallora
