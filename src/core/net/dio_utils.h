#pragma once

// The request helper: the client's only road to the account server and the store server.
// Every request is a multipart POST; the answer becomes a response envelope, and failures
// go to the caller's callbacks and to the tip dialogs.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/global/ui_hooks.h"
#include "core/net/base_entity.h"
#include "core/net/cancel_token.h"
#include "core/net/form_data.h"
#include "core/net/http_client.h"
#include "core/net/net_log.h"
#include "core/net/net_result.h"

namespace tallora {

// The request methods; the helper's form requests use `post`.
enum class Method { get, post, put, patch, delete_, head };

template <>
struct EnumTraits<Method> {
  static constexpr const char* typeName = "Method";
  static constexpr EnumEntry entries[] = {{"get", "GET"},     {"post", "POST"},     {"put", "PUT"},
                                          {"patch", "PATCH"}, {"delete", "DELETE"}, {"head", "HEAD"}};
};

// The method text of a value, as the request line carries it.
QByteArray methodValue(Method m);

// Replaces the store base URL, the account base URL and the interceptors by the values
// given (an omitted value keeps its previous one) and resets the timeouts to 30 s, 30 s
// and 20 s. Rebuilds nothing: call refreshDio or refreshZELRA afterwards. A store base URL
// that is not an absolute https URL (http only for a loopback host) is refused: nothing
// changes and the result is false.
struct DioConfig {
  std::optional<QString> baseUrl{};
  std::optional<QString> baseZelraUrl{};
  std::optional<InterceptorList> interceptors{};
};
bool configDio(const DioConfig& config);

// Replaces the timeouts of the clients built afterwards (the stand-in and tests).
void setDioTimeouts(const Timeouts& t);
Timeouts dioTimeouts();
QString storeBaseUrl();
QString accountBaseUrl();

// Whether a server address from an answer may be used: absolute https, or http to a
// loopback host.
bool isAcceptableServerUrl(const QString& url);

// The account server's base URL of production (false) or test (true): the environment
// variables TALLORA_ACCOUNT_URL and TALLORA_ACCOUNT_TEST_URL, else the built-in values. A test
// server that is not an https address is not used: the production server stands in.
QString accountServerSetting(bool test);

// `MyApp::initDio`: one `AuthInterceptor` and the account server chosen by the preference `test`.
void initDio();

using ErrorCallback = std::function<void(int code, const QString& message)>;

struct StreamResult {
  std::optional<qint64> code;
  QString msg;
  std::optional<QByteArray> data;
};

struct RequestArgs {
  Json params{};                   // form fields (null: none)
  std::optional<FormData> data{};  // a form the caller built (uploads); takes the place of params
  CancelToken* cancelToken = nullptr;
};

template <class T>
struct NetworkCall {
  Json params{};
  std::optional<FormData> data{};
  CancelToken* cancelToken = nullptr;
  std::function<void(const std::optional<T>& object)> onSuccess{};
  std::function<void(const std::optional<QList<T>>& items)> onSuccessList{};
  std::function<void(const BaseEntity<T>& envelope)> onSuccessData{};
  ErrorCallback onError{};
  bool showError = true;
};

struct AsyncCall {
  Json params{};
  CancelToken* cancelToken = nullptr;
  bool isShowErrorMsg = true;
  ErrorCallback onError{};
};

namespace net_detail {
// Decodes an answer text into a JSON object, on a worker when it is longer than 10,240
// characters; nothing when it is not a JSON object.
QCoro::Task<std::optional<Json>> parseAnswer(QString text, QByteArray utf8);
inline constexpr qsizetype kWorkerThreshold = 10240;
// Tests learn where each answer was decoded.
void setDecodeObserver(std::function<void(bool onWorker)> observer);
}  // namespace net_detail

class DioUtils {
 public:
  // The store-server instance.
  static DioUtils& instance();
  // The account-server instance.
  static DioUtils& zelraDio();

  // Build a new client with the current store / account base URL, timeouts and interceptors.
  void refreshDio();
  void refreshZELRA();
  std::shared_ptr<HttpClient> client() const { return _dio; }

  // Posts a form and decodes the envelope. A transfer failure (timeout, connection,
  // cancel) gives its NetError; an answer that is no envelope gives the 1001 envelope.
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> request(Method method, QString url, RequestArgs args = {});

  // Posts and hands the outcome to the callbacks. Completes once the outcome has been
  // handled; carries a NetError only when a transfer failed with showError false.
  template <class T>
  QCoro::Task<std::optional<NetError>> requestNetwork(QString url, NetworkCall<T> call);

  // Returns at once; the outcome arrives later.
  template <class T>
  void asyncRequestNetwork(QString url, std::function<void(const BaseEntity<T>&)> onSuccess,
                           AsyncCall call = {});

  // Like request, without the request log line; the caller judges the envelope.
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> singleRequest(Method method, QString url, CancelToken* cancelToken,
                                                      Json params);

  // The store login "api/auth/login.do": the answer as a JSON object, no envelope; an
  // answer without a body gives no object.
  QCoro::Task<NetResult<std::optional<Json>>> post(CancelToken* cancelToken, FormData data);

  // Exports: the bytes of a binary spreadsheet reach onSuccess; an envelope 200 reaches
  // it without bytes; anything else takes the failure path.
  void asyncRequestNetworkWithStream(QString url, CancelToken* cancelToken, ErrorCallback onError,
                                     std::function<void(const std::optional<QByteArray>&)> onSuccess,
                                     Json params);
  void asyncRequestNetworkWithStreamBackWhole(CancelToken* cancelToken, ErrorCallback onError,
                                              std::function<void(const StreamResult&)> onSuccess,
                                              Json params);
  QCoro::Task<NetResult<StreamResult>> _requestWithStream(Method method, QString url,
                                                          CancelToken* cancelToken, Json params);

  // A GET of an absolute URL on a plain client (no base URL, interceptors or timeouts;
  // only 2xx succeeds). The answer is a JSON object / raw bytes.
  static QCoro::Task<std::optional<NetError>> normalRequest(QString url, std::function<void(const Json&)> onSuccess,
                                                            CancelToken* cancelToken = nullptr,
                                                            ErrorCallback onError = {});
  static QCoro::Task<std::optional<NetError>> normalRequestWithResponse(
      QString url, ErrorCallback onError, std::function<void(const QByteArray&)> onSuccess);

  // Shows a failed envelope; one without code gets 9999 "未知异常" written into it.
  template <class T>
  static void onError(BaseEntity<T>& envelope) {
    if (!envelope.code) {
      envelope.code = ExceptionHandle::kUnknown;
      envelope.result = ExceptionHandle::error(ExceptionHandle::kUnknown).message;
    }
    showEnvelopeMessage(envelope.result);
  }

  // The failure path of the callback operations.
  static void _onError(std::optional<qint64> code, QString message, const ErrorCallback& onError,
                       bool showError);

 private:
  explicit DioUtils(bool zelra);
  static void showEnvelopeMessage(const QString& result);
  // Sends a form on this instance's client; the failure is already mapped to a NetError.
  QCoro::Task<NetResult<HttpAnswer>> transfer(Method method, QString url, FormData form,
                                              QPointer<CancelToken> cancelToken, bool stream);
  template <class T>
  static QCoro::Task<BaseEntity<T>> decodeEnvelope(QByteArray body);
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> fetchEnvelope(Method method, QString url, FormData form,
                                                      QPointer<CancelToken> token);
  template <class T>
  static std::optional<NetError> runSuccess(const NetworkCall<T>& call, const BaseEntity<T>& e);
  template <class T>
  static QCoro::Task<> runAsync(DioUtils* self, QString url, std::function<void(const BaseEntity<T>&)> onSuccess,
                                AsyncCall call, QPointer<CancelToken> token);
  static QCoro::Task<> runStream(DioUtils* self, QString url, QPointer<CancelToken> token, ErrorCallback onError,
                                 std::function<void(const StreamResult&)> onResult, Json params);

  std::shared_ptr<HttpClient> _dio;
  bool zelra_;
};

// --- templates ---
//
// Every awaited task is named before the co_await: g++ 12 mishandles temporaries inside a
// co_await expression (a by-value argument's copy leaks, a lambda's captures are destroyed
// twice), which corrupts implicitly shared Qt data.

template <class T>
QCoro::Task<BaseEntity<T>> DioUtils::decodeEnvelope(QByteArray body) {
  const QString text = QString::fromUtf8(body);
  NetLog::logAnswer(text);
  auto parsing = net_detail::parseAnswer(text, body);
  const std::optional<Json> json = co_await parsing;
  if (!json) {
    NetLog::logLine(QStringLiteral("answer is not a JSON object"));
    co_return BaseEntity<T>::parseError();
  }
  try {
    co_return BaseEntity<T>::fromJson(*json);
  } catch (const std::exception& e) {
    NetLog::logLine(QStringLiteral("answer is not an envelope: ") + QString::fromUtf8(e.what()));
    co_return BaseEntity<T>::parseError();
  }
}

template <class T>
QCoro::Task<NetResult<BaseEntity<T>>> DioUtils::fetchEnvelope(Method method, QString url, FormData form,
                                                              QPointer<CancelToken> token) {
  auto sending = transfer(method, url, std::move(form), token, false);
  NetResult<HttpAnswer> answer = co_await sending;
  if (!answer.ok()) co_return NetResult<BaseEntity<T>>(answer.error());
  auto decoding = decodeEnvelope<T>(std::move(answer.value().body));
  BaseEntity<T> envelope = co_await decoding;
  co_return NetResult<BaseEntity<T>>(std::move(envelope));
}

template <class T>
QCoro::Task<NetResult<BaseEntity<T>>> DioUtils::request(Method method, QString url, RequestArgs args) {
  QPointer<CancelToken> token(args.cancelToken);
  FormData form = args.data ? *args.data : FormData::fromParams(args.params);
  NetLog::logRequest(url, args.params);
  auto fetching = fetchEnvelope<T>(method, url, std::move(form), token);
  NetResult<BaseEntity<T>> r = co_await fetching;
  co_return r;
}

template <class T>
QCoro::Task<NetResult<BaseEntity<T>>> DioUtils::singleRequest(Method method, QString url,
                                                              CancelToken* cancelToken, Json params) {
  QPointer<CancelToken> token(cancelToken);
  auto fetching = fetchEnvelope<T>(method, url, FormData::fromParams(params), token);
  NetResult<BaseEntity<T>> r = co_await fetching;
  co_return r;
}

template <class T>
std::optional<NetError> DioUtils::runSuccess(const NetworkCall<T>& call, const BaseEntity<T>& e) {
  try {
    if (call.onSuccessData) call.onSuccessData(e);
    else if (call.onSuccessList) call.onSuccessList(e.items);
    else if (call.onSuccess) call.onSuccess(e.object);
  } catch (const std::exception& ex) {
    NetLog::logLine(QStringLiteral("success callback failed: ") + QString::fromUtf8(ex.what()));
    return ExceptionHandle::error(ExceptionHandle::kUnknown);
  }
  return std::nullopt;
}

template <class T>
QCoro::Task<std::optional<NetError>> DioUtils::requestNetwork(QString url, NetworkCall<T> call) {
  RequestArgs args{call.params, call.data, call.cancelToken};
  auto requesting = request<T>(Method::post, url, std::move(args));
  NetResult<BaseEntity<T>> r = co_await requesting;
  std::optional<NetError> failed;
  if (!r.ok()) {
    failed = r.error();
  } else {
    const BaseEntity<T>& e = r.value();
    if (e.isEmptyAnswer()) {
      _onError(200, e.result, call.onError, call.showError);
    } else if (e.isSuccess()) {
      failed = runSuccess(call, e);
    } else {
      _onError(e.code, e.result, call.onError, call.showError);
    }
  }
  if (failed) {
    if (!call.showError) co_return failed;
    _onError(failed->code, failed->message, call.onError, true);
  }
  co_return std::nullopt;
}

template <class T>
QCoro::Task<> DioUtils::runAsync(DioUtils* self, QString url, std::function<void(const BaseEntity<T>&)> onSuccess,
                                 AsyncCall call, QPointer<CancelToken> token) {
  RequestArgs args{call.params, std::nullopt, token.data()};
  auto requesting = self->request<T>(Method::post, url, std::move(args));
  NetResult<BaseEntity<T>> r = co_await requesting;
  if (!r.ok()) {
    _onError(r.error().code, r.error().message, call.onError, call.isShowErrorMsg);
    co_return;
  }
  const BaseEntity<T>& e = r.value();
  if (e.isEmptyAnswer()) {
    _onError(200, QStringLiteral("数据为空"), call.onError, call.isShowErrorMsg);
  } else if (e.isSuccess()) {
    if (onSuccess) {
      try {
        onSuccess(e);
      } catch (const std::exception& ex) {
        NetLog::logLine(QStringLiteral("success callback failed: ") + QString::fromUtf8(ex.what()));
        const NetError n = ExceptionHandle::error(ExceptionHandle::kUnknown);
        _onError(n.code, n.message, call.onError, call.isShowErrorMsg);
      }
    }
  } else {
    _onError(e.code, e.result, call.onError, call.isShowErrorMsg);
  }
}

template <class T>
void DioUtils::asyncRequestNetwork(QString url, std::function<void(const BaseEntity<T>&)> onSuccess,
                                   AsyncCall call) {
  QPointer<CancelToken> token(call.cancelToken);
  runAsync<T>(this, std::move(url), std::move(onSuccess), std::move(call), token);
}

}  // namespace tallora
