#pragma once

// What the member sees and gets: his finances, the WeChat binding QR code (shown, kept as a
// file, shared as a copy) and one SMS to his number.

#include <QByteArray>
#include <QLabel>
#include <QPointer>

#include "ui/framework/change_notifier.h"
#include "ui/pages/customer/card_ops/card_ops.h"

namespace tallora {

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

class CardInfoOps : public CardOps {
 public:
  explicit CardInfoOps(CustomerInfoPage& page);
  void build(CardRows& rows) override;
  void start() override;
  QCoro::Task<> save() override;

  sms::SmsForm* smsForm() const;

  // The QR code.
  CustomerInfoProvider* provider() const { return provider_; }
  QLabel* qrImage() const { return qrImage_; }
  void setCustomerWechatQrCode(const std::optional<QString>& url);
  QCoro::Task<> saveQrCode();
  QCoro::Task<> shareQrCode();
  // The kept picture: "customer_<id>_qr_code.jpg" in the store's folder of the user's cache.
  QString qrFilePath() const;

 private:
  void buildFinance(CardRows& rows);
  void buildQrCode(CardRows& rows);
  // The picture's bytes from the provider's URL (fetchQrPicture); the failure shown
  // unless `quiet`.
  QCoro::Task<std::optional<QByteArray>> fetchQr(bool quiet);
  QCoro::Task<bool> ensureQrFile();
  void showQr();
  QCoro::Task<> showQrPicture();

  CustomerInfoProvider* provider_ = nullptr;
  QByteArray qrBytes_;
  QPointer<QLabel> qrImage_;
  QPointer<sms::SmsForm> sms_;
};

}  // namespace tallora
