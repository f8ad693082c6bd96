#pragma once

// The base of detail and edit pages that make some requests from the page itself: a
// request on the store server, one on the account server, and a picture upload. These
// requests carry no cancel token: a save reaches the server even when the page closes
// first; their callbacks run only while the page still exists.

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/net/dio_utils.h"
#include "ui/framework/base_page.h"

namespace tallora {

template <class T>
struct InfoRequest {
  std::function<void(const std::optional<T>& object)> onSuccess{};
  std::function<void(const BaseEntity<T>& envelope)> onSuccessData{};
  ErrorCallback onError{};
  bool showError = true;
};

class BaseInfoPageMixin : public BasePage {
  Q_OBJECT
 public:
  using BasePage::BasePage;

  // Store server, under the page's progress dialog. Completes when the request and its
  // callback have run.
  template <class T>
  QCoro::Task<std::optional<NetError>> requestNetwork(QString url, Json params, InfoRequest<T> r = {});

  // Account server, under the progress dialog; a failure is only shown.
  template <class T>
  QCoro::Task<> requestZELRANetwork(QString url, std::function<void(const std::optional<T>&)> onSuccess,
                                    Json params);

  // Uploads a picture to the account server; opens no progress dialog of its own. The
  // answer's reference text, empty when there is none.
  QCoro::Task<QString> uploadImg(QString filePath, std::optional<QString> name = std::nullopt);
};

template <class T>
QCoro::Task<std::optional<NetError>> BaseInfoPageMixin::requestNetwork(QString url, Json params,
                                                                        InfoRequest<T> r) {
  QPointer<BaseInfoPageMixin> self(this);
  showProgress();
  NetworkCall<T> call;
  call.params = std::move(params);
  call.showError = r.showError;
  if (r.onSuccess)
    call.onSuccess = [self, cb = r.onSuccess](const std::optional<T>& o) {
      if (!self) return;
      self->closeProgress();
      cb(o);
    };
  if (r.onSuccessData)
    call.onSuccessData = [self, cb = r.onSuccessData](const BaseEntity<T>& e) {
      if (!self) return;
      self->closeProgress();
      cb(e);
    };
  call.onError = [self, cb = r.onError](int code, const QString& message) {
    if (!self) return;
    self->closeProgress();
    if (cb) cb(code, message);
  };
  auto requesting = DioUtils::instance().requestNetwork<T>(std::move(url), std::move(call));
  std::optional<NetError> failed = co_await requesting;
  if (failed && self) self->closeProgress();
  co_return failed;
}

template <class T>
QCoro::Task<> BaseInfoPageMixin::requestZELRANetwork(QString url,
                                                     std::function<void(const std::optional<T>&)> onSuccess,
                                                     Json params) {
  QPointer<BaseInfoPageMixin> self(this);
  showProgress();
  NetworkCall<T> call;
  call.params = std::move(params);
  call.onSuccess = [self, cb = std::move(onSuccess)](const std::optional<T>& o) {
    if (!self) return;
    self->closeProgress();
    if (cb) cb(o);
  };
  call.onError = [self](int, const QString&) {
    if (self) self->closeProgress();
  };
  auto requesting = DioUtils::zelraDio().requestNetwork<T>(std::move(url), std::move(call));
  co_await requesting;
}

}  // namespace tallora
