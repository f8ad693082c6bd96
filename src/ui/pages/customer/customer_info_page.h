#pragma once

// CustomerInfoRoute{.action = N}: one card operation on one member — finances, the WeChat binding
// QR code, passwords, loss and unloss, opening or changing the card, transfer, card type,
// repayment, validity, delete or refund, giving and clearing points, one SMS to the member. The route's `action`
// chooses the title, the rows and what "确定" does; `type` says how a card-type change,
// repayment or validity change ends (1: the member goes back to the opener as the page's
// result; 2: the event, then this page closes; else the event, then this page and the one
// beneath it close).
//
// The member (the route's argument) changes only after the server's success; a failure
// keeps the page and what was typed. Passwords are compared and sent as digests only.

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/eventbus/events.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/change_notifier.h"
#include "ui/framework/money_request.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

namespace tallora {

class SemanticsTextField;
class TextFieldItem;
namespace sms {
class SmsForm;
}

// The URL of the member's QR code picture; empty until the answer came.
class CustomerInfoProvider : public ChangeNotifier {
  Q_OBJECT
 public:
  using ChangeNotifier::ChangeNotifier;
  QString url;
};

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

class CustomerInfoPage : public RequestingPage, public CustomerInfoIView {
  Q_OBJECT
 public:
  explicit CustomerInfoPage(CustomerInfoRoute route, QWidget* parent = nullptr);
  ~CustomerInfoPage() override;

  QString getTitle() const;
  bool showSaveButton() const;

  const CustomerInfoRoute& route() const { return route_; }
  const CustomerEntity& member() const { return route_.member; }
  // The input field, remark box or row under a key; none when the action has none.
  TextEditController* field(const QString& key) const { return fields_.value(key); }
  TextEditingController* remarkBox(const QString& key) const { return remarks_.value(key); }
  std::optional<ObjectItemEntity> row(const QString& key) const;
  ClickItem* tapRow(const QString& key) const { return tapRows_.value(key); }
  // The label texts of the rows shown, in order (values, fields and tap rows).
  QStringList rowLabels() const;
  MyButton* saveButton() const { return saveButton_; }
  CheckBoxButton* clearBox() const { return clear_; }
  // The SMS rows of action 8.
  sms::SmsForm* smsForm() const;
  bool refused() const { return refused_; }
  CustomerInfoProvider* provider() const { return provider_; }
  CustomerInfoPresenter* presenter() const { return presenterAs<CustomerInfoPresenter>(); }

  // "确定".
  void saveOrUpdate();
  QCoro::Task<> save();

  // The pickers behind the tap rows.
  void _showGradeVdateSelectDialog();
  void updateVtime(qint64 end, qint64 term, CustomerTerm kind);
  void _selectGradeType();
  void _selectPaymentType();
  void _selectRepaymentType();
  void _selectCustomer();
  void editRemark(const QString& key);
  // A picker's or input page's result written into a row.
  void setRow(const QString& key, const QString& text, std::any value);

  // Vouchers. `needBack`: the page and the one beneath it close afterwards.
  QCoro::Task<> backMoneyPrint(CustomerEntity member, Money amount, QString method, QString remark,
                               bool fix = false, bool needBack = false, std::optional<qint64> time = std::nullopt);
  QCoro::Task<> transferPrint(CustomerEntity answer);

  // The QR code.
  void setCustomerWechatQrCode(const std::optional<QString>& url) override;
  QCoro::Task<> saveQrCode();
  QCoro::Task<> shareQrCode();
  QLabel* qrImage() const { return qrImage_; }
  // The kept picture: "customer_<id>_qr_code.jpg" in the store's folder of the user's cache.
  QString qrFilePath() const;

  // The common message to the linked phone (linked mode fills it at start-up); false when
  // it could not be sent.
  static std::function<bool(const Json& message)>& linkedModeMessage();

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;

 private:
  void fillTables();
  void buildPage();
  QWidget* buildRows();
  TextEditController* addField(const QString& key, const QString& label, TextEditOptions o);
  qint64 rowId(const QString& key) const;
  QString rowText(const QString& key) const;
  QString fieldText(const QString& key) const;
  // Ends a card-type change, repayment or validity change as `type` says.
  void finishByType(const CustomerInfoEvent& event);
  void fire(const CustomerInfoEvent& event);
  bool hasStoredDigest() const;
  std::optional<QString> storedDigest() const;
  // The picture's bytes from the provider's URL (fetchQrPicture); the failure shown
  // unless `quiet`.
  QCoro::Task<std::optional<QByteArray>> fetchQr(bool quiet);
  QCoro::Task<bool> ensureQrFile();
  void showQr();
  QCoro::Task<> showQrPicture();
  QByteArray qrBytes_;

  QCoro::Task<> savePassword();
  QCoro::Task<> saveLoss();
  QCoro::Task<> saveCard();
  QCoro::Task<> saveTransfer();
  // What follows a booked transfer; `answer` carries the vouchers' lines.
  struct SentTransfer {
    qint64 target = 0;
    QString money, bonus;
    qint64 notify = 0;
  };
  QCoro::Task<> afterTransfer(SentTransfer sent, CustomerEntity answer);
  QCoro::Task<> saveGrade();
  QCoro::Task<> saveRepay();
  QCoro::Task<> saveVdate();
  QCoro::Task<> saveDelete();
  QCoro::Task<> saveGivePoints();
  QCoro::Task<> saveClearPoints();
  QCoro::Task<> saveSms();

  CustomerInfoRoute route_;
  CustomerInfoProvider* provider_ = nullptr;
  QMap<QString, TextEditController*> fields_;
  QMap<QString, TextEditingController*> remarks_;
  QMap<QString, ObjectItemEntity> rows_;
  QMap<QString, QPointer<ClickItem>> tapRows_;
  // The shown rows in order: the label and the widget.
  QList<QPair<QString, QWidget*>> shown_;
  QPointer<MyButton> saveButton_;
  QPointer<CheckBoxButton> clear_;
  QPointer<QLabel> qrImage_;
  QPointer<sms::SmsForm> sms_;
  bool saving_ = false;
  bool refused_ = false;
  // The last transfer or repayment sent, to finish it when the server shows it booked.
  std::optional<SentTransfer> sentTransfer_;
  std::optional<Json> sentRepayment_;
};

}  // namespace tallora
