#pragma once

// The base of every presenter: it runs the page's requests through the request helper
// under the page's one progress dialog, with one cancel token that the page's closing
// cancels, so that no callback of a closed page runs.

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/net/cancel_token.h"
#include "core/net/dio_utils.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/mvp_views.h"

namespace tallora {

// The named arguments of BasePagePresenter::requestNetwork.
template <class T>
struct PageRequest {
  CancelToken* cancelToken = nullptr;  // none: the presenter's own
  bool isShow = true;                  // the progress dialog covers the request
  std::function<void(const std::optional<T>& object)> onSuccess{};
  std::function<void(const BaseEntity<T>& envelope)> onSuccessData{};
  std::function<void(const std::optional<QList<T>>& items)> onSuccessList{};
  ErrorCallback onError{};
  bool showError = true;
};

struct PageAsyncRequest {
  CancelToken* cancelToken = nullptr;
  bool isShow = true;
  bool isShowErrorMsg = true;
  ErrorCallback onError{};
};

namespace upload_detail {
// The multipart form of an upload: `file` (the file's bytes under the name) and `name`.
// The name is `name` when given, else the file name alone (after the last "/" or "\"),
// so that no local folder reaches the server. None when the file cannot be read.
std::optional<FormData> uploadForm(const QString& filePath, const std::optional<QString>& name);
QString uploadFileName(const QString& filePath);
}  // namespace upload_detail

class BasePagePresenter : public BasePresenter {
  Q_OBJECT
 public:
  explicit BasePagePresenter(QObject* parent = nullptr);

  CancelToken* cancelToken() const { return cancelToken_; }

  // Posts `params` to `url` on the store server. Completes when the outcome has been
  // handled; carries the failure only when a transfer failed with showError false.
  template <class T>
  QCoro::Task<std::optional<NetError>> requestNetwork(Json params, QString url, PageRequest<T> r = {});

  // Started and not awaited; an answer without a record or rows fails with "数据为空".
  template <class T>
  void asyncRequestNetwork(std::function<void(const BaseEntity<T>&)> onSuccess, Json params,
                           QString url, PageAsyncRequest r = {});

  // An export: the spreadsheet's bytes reach onSuccess (none for a plain success).
  void asyncRequestNetworkWithStream(std::function<void(const std::optional<QByteArray>&)> onSuccess,
                                     Json params, QString url);

  // Uploads a picture to the account server; the answer's reference text, empty when none.
  QCoro::Task<QString> uploadImg(QString filePath, std::optional<QString> name = std::nullopt);
  // Uploads a data file to an import endpoint of the store server; the answer's text.
  QCoro::Task<QString> importDate(QString filePath, QString url,
                                  std::function<void(const BaseEntity<Json>&)> onSuccess);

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
  QPointer<CancelToken> cancelToken_;
};

template <class T>
QCoro::Task<std::optional<NetError>> BasePagePresenter::requestNetwork(Json params, QString url,
                                                                        PageRequest<T> r) {
  QPointer<BasePagePresenter> self(this);
  const bool isShow = r.isShow;
  if (isShow) showViewProgress();
  NetworkCall<T> call;
  call.params = std::move(params);
  call.cancelToken = r.cancelToken ? r.cancelToken : cancelToken_.data();
  call.showError = r.showError;
  // Each wrapper closes the progress first; none runs once the presenter is gone.
  if (r.onSuccess)
    call.onSuccess = [self, isShow, cb = r.onSuccess](const std::optional<T>& o) {
      if (!self) return;
      if (isShow) self->closeViewProgress();
      cb(o);
    };
  if (r.onSuccessList)
    call.onSuccessList = [self, isShow, cb = r.onSuccessList](const std::optional<QList<T>>& items) {
      if (!self) return;
      if (isShow) self->closeViewProgress();
      cb(items);
    };
  if (r.onSuccessData)
    call.onSuccessData = [self, isShow, cb = r.onSuccessData](const BaseEntity<T>& e) {
      if (!self) return;
      if (isShow) self->closeViewProgress();
      cb(e);
    };
  call.onError = [self, cb = r.onError](int code, const QString& message) {
    if (self) self->doError(code, message, cb);
  };
  auto requesting = DioUtils::instance().requestNetwork<T>(std::move(url), std::move(call));
  std::optional<NetError> failed = co_await requesting;
  // With showError off a transfer failure comes back here instead: the box still closes.
  if (failed && self && failed->code != ExceptionHandle::kCancel) self->closeViewProgress();
  co_return failed;
}

template <class T>
void BasePagePresenter::asyncRequestNetwork(std::function<void(const BaseEntity<T>&)> onSuccess,
                                            Json params, QString url, PageAsyncRequest r) {
  QPointer<BasePagePresenter> self(this);
  const bool isShow = r.isShow;
  if (isShow) showViewProgress();
  AsyncCall call;
  call.params = std::move(params);
  call.cancelToken = r.cancelToken ? r.cancelToken : cancelToken_.data();
  call.isShowErrorMsg = r.isShowErrorMsg;
  call.onError = [self, cb = r.onError](int code, const QString& message) {
    if (self) self->doError(code, message, cb);
  };
  DioUtils::instance().asyncRequestNetwork<T>(
      std::move(url),
      [self, isShow, cb = std::move(onSuccess)](const BaseEntity<T>& e) {
        if (!self) return;
        if (isShow) self->closeViewProgress();
        if (cb) cb(e);
      },
      std::move(call));
}

}  // namespace tallora
