#pragma once

// The requests of the card operations (card_ops.h) and the view the QR code's answer goes to.

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/enums/zelto.h"
#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/money_request.h"

class QWidget;

namespace tallora {

class CustomerInfoIView {
 public:
  virtual ~CustomerInfoIView() = default;
  virtual void setCustomerWechatQrCode(const std::optional<QString>& url) = 0;
};

// The card operations' requests; each shows its success tip (a dialog the user closes)
// before it completes, and a failure has been shown when it gives nothing.
class CustomerInfoPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;

  // `oldPassword` none: the member had none, no `oldpassword` is sent.
  QCoro::Task<bool> updatePassword(bool wx, qint64 id, std::optional<QString> oldPassword, QString newPassword);
  QCoro::Task<bool> lossCard(bool unloss, qint64 id, QString remark);
  QCoro::Task<bool> changeCard(qint64 id, QString serial, QString remark, QString fee);
  // Transfers and repayments carry no serial (see MoneyRequest): before one goes again after
  // an unknown outcome, checkLast… asks the member's log what became of it.
  QCoro::Task<std::optional<CustomerEntity>> transfer(qint64 id, qint64 targetId, QString money, QString bonus,
                                                      QString passwordDigest, QString remark, bool sendWx);
  QCoro::Task<MoneyRequest::Last> checkLastTransfer(qint64 id);
  // Completes also after a failure (shown in a tip dialog), so that the voucher follows.
  QCoro::Task<> transfersms(qint64 id, qint64 targetId, QString money, QString bonus);
  // The card-type change with its validity follow-up; the member to hand on, none when the
  // change itself failed.
  QCoro::Task<std::optional<CustomerEntity>> changeGrade(CustomerEntity member, qint64 gradeId);
  QCoro::Task<bool> repayment(Json form, qint64 kind);
  QCoro::Task<MoneyRequest::Last> checkLastRepayment(qint64 id);
  // With `needToast` false: no progress, no tip, no error shown.
  QCoro::Task<std::optional<CustomerEntity>> updateVdate(qint64 id, CustomerTerm kind, qint64 term,
                                                         bool needToast = true);
  QCoro::Task<bool> givePoints(qint64 id, qint64 total, QString remark, bool deduct);
  QCoro::Task<bool> clearPoints(qint64 id, QString remark);
  // Delete or refund; the answered log id (0 when none).
  QCoro::Task<std::optional<qint64>> deleteMember(Json form);
  QCoro::Task<std::optional<CustomerEntity>> queryMember(qint64 id);
  // The member's QR code URL from the account server; handed to the view.
  QCoro::Task<> getCustomerWechatQrCode(qint64 id);
  // One cloud SMS to the member's number (the checks and count of the mass SMS).
  QCoro::Task<> sendSms(QWidget* context, QString tel, SmsStyle style, QString content, std::function<void()> onSent,
                        std::function<void()> onGoToSignature);

 private:
  QCoro::Task<bool> post(QString url, Json form, QString tip);
  static MoneyLedger transferLedger(qint64 id);
  static MoneyLedger repaymentLedger(qint64 id);

  MoneyRequest transfer_{QStringLiteral("转账")};
  MoneyRequest repayment_{QStringLiteral("还款")};
};

}  // namespace tallora
