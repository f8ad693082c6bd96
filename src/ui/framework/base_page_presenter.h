#pragma once

// The base of every presenter: it runs the page's requests through the page-level request
// (ui/framework/page_request.h) under the page's one progress dialog, with one cancel token
// that the page's closing cancels, so that nothing of a closed page runs.
//
// An operation its page waits on returns its outcome (Task<bool>, Task<std::optional<T>>)
// and is built on pageRequest.

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/net/cancel_token.h"
#include "core/net/dio_utils.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/mvp_views.h"
#include "ui/framework/page_request.h"

namespace tallora {

// The named arguments of the single SMS sends (sendConsumeSms, sendGoodsSms, sendChargeSms).
struct SmsSend {
  bool fixSend = false;                  // a re-send: the form gets fixSend = true
  ErrorCallback onError{};
  bool showError = true;
  bool showPresenterProgress = true;     // sendChargeSms only
};

// What a bill, goods sale or recharge did, for its notices.
struct NoticeKind {
  bool create = true;
  bool del = false;
  bool modify = false;
  bool showPresenterProgress = true;     // recharge
};

namespace upload_detail {
// The multipart form of an upload: `file` (the file's bytes under the name) and `name`.
// The name is `name` when given, else the file name alone (after the last "/" or "\"),
// so that no local folder reaches the server. None when the file cannot be read.
std::optional<FormData> uploadForm(const QString& filePath, const std::optional<QString>& name);
QString uploadFileName(const QString& filePath);
}  // namespace upload_detail

struct CustomerEntity;

class BasePagePresenter : public BasePresenter {
  Q_OBJECT
 public:
  explicit BasePagePresenter(QObject* parent = nullptr);

  CancelToken* cancelToken() const { return cancelToken_; }
  // The page this presenter serves; none before the page set itself as the view.
  BasePage* page() const;

  // The page-level request (page_request.h) with the presenter's cancel token unless the
  // options give another or ask it to finish when the page closes.
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> pageRequest(QString url, Json params = Json::object(),
                                                    PageRequestOptions options = {}) {
    if (!options.cancelToken && !options.finishOnClose) options.cancelToken = cancelToken_.data();
    return tallora::pageRequest<T>(page(), this, std::move(url), std::move(params), std::move(options));
  }

  // An export: the answer (the workbook's bytes, none for a plain success), or none when it
  // failed (the failure shown) or the page closed.
  QCoro::Task<std::optional<std::optional<QByteArray>>> streamRequest(Json params, QString url);

  // Uploads a picture to the account server; the answer's reference text, empty when none.
  QCoro::Task<QString> uploadImg(QString filePath, std::optional<QString> name = std::nullopt);
  // Uploads a data file to an import endpoint of the store server; the answer's text.
  QCoro::Task<QString> importDate(QString filePath, QString url,
                                  std::function<void(const BaseEntity<Json>&)> onSuccess);

  // --- customer notices (customer_notices.cpp) ---
  // The store's send policy of a notice option: 0 send without asking, 1 ask first, any
  // other value do not send. A flow stops silently where it finds `context` gone; its
  // requests run to their end.

  // One SMS through the store server. True when it was sent.
  QCoro::Task<bool> sendConsumeSms(std::function<void(const BaseEntity<Json>&)> onSuccess, Json params,
                                   SmsSend o = {});
  QCoro::Task<bool> sendGoodsSms(std::function<void(const BaseEntity<Json>&)> onSuccess, Json params,
                                 SmsSend o = {});
  QCoro::Task<bool> sendChargeSms(std::function<void(const BaseEntity<Json>&)> onSuccess, Json params,
                                  SmsSend o = {});
  // Asks and sends the notices of a bill (type other than 1) or goods sale (type 1).
  QCoro::Task<> sendSmsOrWx(QWidget* context, int type, qint64 id, std::optional<CustomerEntity> customer,
                            NoticeKind kind);
  // Asks and sends the notices of a recharge; every question starts with `prefix`.
  QCoro::Task<> sendChargeSmsOrWx(QString prefix, QWidget* context, qint64 logId,
                                  std::optional<CustomerEntity> customer, NoticeKind kind);
  // Re-sends (补发) a bill's, a recharge's or a transfer's SMS or WeChat message.
  QCoro::Task<> fixSendSmsOrWx(QWidget* context, qint64 id, bool isWx);
  QCoro::Task<> fixChargeSendSmsOrWx(QWidget* context, std::optional<CustomerEntity> customer, qint64 logId,
                                     bool isWx);
  QCoro::Task<> fixTransferSendSmsOrWx(QWidget* context, std::optional<CustomerEntity> customer, qint64 logId,
                                       bool isWx);
  // Sends (isFix false) or re-sends the SMS of a points gift or of a refund.
  QCoro::Task<> fixGivePointsSendSmsOrWx(QWidget* context, std::optional<CustomerEntity> customer, qint64 logId,
                                         double points, bool isFix);
  QCoro::Task<> fixBackMoneySendSmsOrWx(QWidget* context, std::optional<CustomerEntity> customer, qint64 logId,
                                        bool isFix);

  // A failure: the progress dialog closes, then onError runs.
  void doError(int code, const QString& message, const ErrorCallback& onError);

  // Cancels the presenter's requests.
  void dispose() override;

 protected:
  void showViewProgress();
  void closeViewProgress();

 private:
  QCoro::Task<QString> upload(DioUtils& dio, QString filePath, std::optional<QString> name, QString url,
                              QString failure, std::function<void(const BaseEntity<Json>&)> onSuccess);
  QCoro::Task<bool> sendSms(QString url, std::function<void(const BaseEntity<Json>&)> onSuccess, Json params,
                            SmsSend o, bool progress);
  QCoro::Task<> fixCharge(QWidget* context, std::optional<CustomerEntity> customer, qint64 logId, bool isWx);
  QCoro::Task<> smsOfLog(QWidget* context, std::optional<CustomerEntity> customer, qint64 logId,
                         std::optional<double> points, bool isFix);
  QPointer<CancelToken> cancelToken_;
};

}  // namespace tallora
