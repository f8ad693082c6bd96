#pragma once

// "/RemoteMain" ("远程联动"): linked mode at the phone end. The shop's PC types a member's card
// number or password for this page over the relay; with the member picked, the page starts a
// checkout, a work-order checkout, a recharge, a transfer, a new member or a password change.
// The link lives as long as the page: it is opened when the page opens and closed with it.

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"

class QLabel;

namespace tallora {

class ClickMultipleItem;
class RemoteMainPage;
struct RemoteOperationResponse;

class RemoteMainPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // What the current request to the PC is for.
  enum RequestType { kCard = 0, kPassword = 1, kTransferCard = 2, kNewPassword = 3, kNewPasswordAgain = 4 };

  using BasePagePresenter::BasePagePresenter;

  int type = kCard;
  std::optional<QString> newPassword;

  // Opens the link (as the phone end), then listens to its answers.
  QCoro::Task<> beginConnect();
  void beginListener();

  // Each asks the PC for one input under a progress text that stays until the answer.
  void requestRemoteCard();
  void requestRemotePassword();
  void requestRemoteOldPassword();
  void requestTransferMoney();
  void requestRemoteNewPassword();
  void requestRemoteNewAgainPassword();

  // The PC speaks the message; the user is asked whether to ask the PC again.
  QCoro::Task<> dealError(QString message);
  // "api/customer/password.do"; true on success (a failure has been shown). `oldDigest` none:
  // no `oldpassword` is sent.
  QCoro::Task<bool> changePassword(std::optional<QString> oldDigest, QString newDigest, qint64 id);
  // The member again from the server, silently; none when it failed.
  QCoro::Task<std::optional<CustomerEntity>> refreshCustomerInfo(qint64 id);

  void dispose() override;

 private:
  void request(int requestType, const QString& progress, bool card);
  void onOperation(const RemoteOperationResponse& response);
  RemoteMainPage* remotePage() const;

  QMetaObject::Connection operationSubscription;
  QMetaObject::Connection connectionSubscription;
  // A request reached the PC and its answer has not been handled yet.
  bool waiting_ = false;
};

class RemoteMainPage : public BasePage {
  Q_OBJECT
 public:
  // The name the link's answers must carry to reach this page.
  static QString pageName();

  explicit RemoteMainPage(QWidget* parent = nullptr);
  ~RemoteMainPage() override;

  // --- state
  QList<ObjectItemEntity> menus;
  bool connected = false;
  std::optional<CustomerEntity> customer;
  bool passwordOnPc = false;
  int pendingAction = 0;  // after a correct password: 0 checkout, 1 work order, 3 transfer, 5 password

  RemoteMainPresenter* presenter() const { return presenterAs<RemoteMainPresenter>(); }
  void setConnected(bool on);
  void setCustomer(std::optional<CustomerEntity> member);
  bool hasPassword() const;

  // --- what the user and the PC's answers start
  void onTapEdit(const ObjectItemEntity& tile);
  void _selectCustomer();
  void checkCardNumber(const QString& text);
  void checkPassword(const QString& text);
  QCoro::Task<> changePassword(QString text);
  QCoro::Task<> beginRecharge();
  void beginTransfer(CustomerEntity target);
  void beginCustomerConsume(bool noPassword);
  void beginOrderConsume();
  void beginAddCustomer();

  // --- what it shows
  QString statusText() const;
  QLabel* statusLabel() const { return status_; }
  ClickMultipleItem* memberRow() const { return memberRow_; }
  QList<QWidget*> tiles() const { return tiles_; }

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;

 private:
  QCoro::Task<> refresh(qint64 id);
  QLabel* status_ = nullptr;
  ClickMultipleItem* memberRow_ = nullptr;
  QList<QWidget*> tiles_;
  // The digest of the password the PC typed for the pending transfer or password change.
  std::optional<QString> typedDigest_;
  bool linkClosed_ = false;
};

}  // namespace tallora
