#pragma once

// One HTTP client: a network access manager with a base URL, timeouts and interceptors.
// Rebuilding a client makes a new one; a request under way keeps the one it started on.

#include <QByteArray>
#include <QPointer>
#include <memory>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/net/cancel_token.h"
#include "core/net/net_error.h"
#include "core/net/request_options.h"

class QNetworkAccessManager;

namespace tallora {

struct HttpAnswer {
  int status = 0;
  QByteArray statusText;
  QByteArray body;
};

using TransferOutcome = std::variant<HttpAnswer, TransferError>;

class HttpClient {
 public:
  // `timeouts` empty: no timeouts at all (the plain clients of absolute GETs).
  HttpClient(QString baseUrl, std::optional<Timeouts> timeouts, InterceptorList interceptors);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const QString& baseUrl() const { return baseUrl_; }
  const std::optional<Timeouts>& timeouts() const { return timeouts_; }

  // Options for a request on this client: base URL and timeouts filled in.
  RequestOptions options(QByteArray method, QString path) const;

  // Runs the interceptors, then sends. The connect, send and receive phases each have
  // their own timeout, the whole request a deadline (0 switches one off); a cancelled token
  // aborts the transfer.
  static QCoro::Task<TransferOutcome> send(std::shared_ptr<HttpClient> client, RequestOptions options,
                                           QPointer<CancelToken> cancelToken);

 private:
  QString baseUrl_;
  std::optional<Timeouts> timeouts_;
  InterceptorList interceptors_;
  std::unique_ptr<QNetworkAccessManager> nam_;
};

}  // namespace tallora
