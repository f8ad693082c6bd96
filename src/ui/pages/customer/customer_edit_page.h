#pragma once

// The member form "/CustomerEdit": adds a member (0), edits (1) or shows (2) one member's
// profile, and opens a new card from an existing member's data ("原资料办新卡", add mode
// with `oldNew`). Built on the edit-page mixin: Ctrl+E edits, Ctrl+Z deletes (right `dc`),
// Ctrl+S saves unless viewing.
//
// Passwords are sent only as the MD5 digest of what was typed; the confirmation fields are
// compared here and never sent. In new-card mode the password fields start empty, and an
// empty pair keeps the copied record's stored digests as they are.

#include <QList>
#include <QMap>
#include <QPointer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/endpoints/customer_endpoints.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/enums/zelto.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/money_request.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/customer/customer_routes.h"

class QLabel;

namespace tallora {

class CheckBoxButton;
class ClickItem;
class ClickMultipleItem;
class TextFieldItem;

class CustomerEditPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
  // Whether the update was accepted (a failure shown).
  QCoro::Task<bool> update(Json form);
  // The once-card purchase's log id; 0 when it failed (shown) or the answer has none.
  QCoro::Task<qint64> chargeOnceCard(Json form);

 private:
  // The package charge carries no serial: see MoneyRequest.
  MoneyRequest charge_{QStringLiteral("充值")};
};

class CustomerEditPage : public BaseUpdateChangeState<CustomerEntity> {
  Q_OBJECT
 public:
  explicit CustomerEditPage(CustomerEditRoute route, QWidget* parent = nullptr);

  QString titleText() const;
  bool newCardMode() const { return route_.oldNew; }
  TextEditController* field(const QString& key) const { return controller(key); }
  // The rows' spoken labels in their order, visible rows only.
  QStringList rowLabels() const;
  ClickItem* row(const QString& label) const;

  // The form's state.
  std::optional<CustomerTerm> termType() const { return termType_; }
  qint64 term() const { return term_; }
  qint64 shownVdate() const { return shownVdate_; }
  const std::optional<PaymentEntity>& payment() const { return payment_; }
  const QString& birthday() const { return birthday_; }
  bool canSeePhone() const { return canSeePhone_; }
  void setBirthday(const QString& monthDay);
  void setReferrers(const QList<qint64>& ids, const QStringList& names);
  void setTransferPoints(bool on) { transferPoints_ = on; }
  void setGrade(const CustomerGradeEntity& grade);
  void setPayment(const PaymentEntity& payment);
  // A validity choice: the period choices count from `vdateBase`; see the mixin's mode.
  void chooseVdate(GradeVdateType choice, qint64 count = 0, qint64 dateMs = 0);

  // The member record of a create, as JSON (passwords not yet digested, see buildCreateForm).
  Json buildCustomerJson() const;
  // The form of "api/customer/create.do"; none with the refusal shown when the passwords differ.
  std::optional<Json> buildCreateForm() const;
  Json buildUpdateForm() const;
  // The fee field as an amount, 0 for a once card without any service count.
  Money cardAmount() const;

  void onSaveOrUpdate() override;
  // Viewing: "编辑", which edits (deleting is Ctrl+Z); otherwise the save.
  QString getActionName() const override;
  void onTapMenu() override;
  bool saving() const { return saving_; }
  bool menuHasDeleteAuth() const override;

 protected:
  BasePresenter* createPresenter() override { return new CustomerEditPresenter(); }
  CustomerEntity getItem() override;
  PageMode getPageMode() override { return route_.action; }
  AuthMap getAllAuth() const override { return {{1, AllAuth::dc}}; }
  QString deleteUrl() const override { return endpoints::kCustomerDelete.url(); }
  QString recordKind() const override { return QStringLiteral("会员"); }
  QString recordName() const override { return item.name; }
  void onPageModeChanged() override;
  void initState() override;

 private:
  QCoro::Task<> save();
  QCoro::Task<> afterCreate(CustomerEntity created);
  void build();
  void redraw();
  bool shown(const char* key, bool byDefault) const;
  QString text(const char* key) const;
  bool feeCard() const;
  CardType cardType() const;
  void initVdateState(CustomerTerm kind, qint64 n);
  void updateVtime();
  void updateDeduct();
  void showGradeSelectDialog();
  void showGradeVdateSelectDialog();
  void showPaymentSelectDialog();
  void updateSaler();
  void showBirthdaySelectDialog();
  void showGenderSelectDialog();
  void editText(bool address);

  CustomerEditRoute route_;
  std::optional<CustomerTerm> termType_;
  qint64 term_ = 0;
  qint64 shownVdate_ = 0;
  std::optional<PaymentEntity> payment_;
  QString birthday_;
  QList<qint64> referrerIds_;
  std::optional<QString> referrerNames_;
  bool canSeePhone_ = true;
  Json display_ = Json::object();
  bool transferPoints_ = false;
  qint64 oldId_ = 0;
  bool cardCommission_ = false;
  bool saving_ = false;

  QMap<QString, QPointer<QWidget>> rows_;  // by spoken label
  QList<QPair<QString, QPointer<QWidget>>> order_;
  QPointer<QLabel> heading_;
  MyAppBar* bar_ = nullptr;
};

}  // namespace tallora
