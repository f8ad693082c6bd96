#pragma once

// The request helper: the client's only road to the account server and the store server.
// Every request is a multipart POST; the answer becomes a response envelope.
//
// One coroutine does the work of every request (`request`: send, decode, hand the change
// bits over); the other operations are layers over it. Code that waits on an answer awaits
// `fetch`:
//
//   auto loading = DioUtils::instance().fetch<Store>(QStringLiteral("api/store/query.do"),
//                                                    {.params = Json{{"id", id}}});
//   NetResult<BaseEntity<Store>> r = co_await loading;
//   if (!r) co_return;            // the failure, already shown (r.error() says which)
//   use(r.value().object);
//
// The callback operations the screens know (`requestNetwork`, `asyncRequestNetwork`, the
// exports) run the same request and hand its outcome to their callbacks. Pages use the page
// framework's request (ui/framework/page_request.h), which adds the progress dialog and the
// page's lifetime.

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
#include "core/utils/when_called.h"

namespace tallora {

// The request methods; the helper's form requests use `post`.
enum class Method { get, post, put, patch, delete_, head };

template <>
struct EnumTraits<Method> {
  static constexpr const char* typeName = "Method";
  static constexpr EnumEntry entries[] = {{"get", "GET"},     {"post", "POST"},     {"put", "PUT"},
                                          {"patch", "PATCH"}, {"delete", "DELETE"}, {"head", "HEAD"}};
};

// MethodExtension.value: the method text of a value.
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

// MyApp.initDio: one AuthInterceptor and the account server chosen by the preference `test`.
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
// Answers longer than this many characters are parsed and decoded on a worker thread.
inline constexpr qsizetype kWorkerThreshold = 10240;
// Whether an answer of these UTF-8 bytes is longer than kWorkerThreshold characters
// (UTF-16 units), without converting it.
bool isLongAnswer(const QByteArray& utf8);
// Tests learn where each answer was decoded.
void setDecodeObserver(std::function<void(bool onWorker)> observer);
void observeDecode(bool onWorker);

// Parses an answer into a JSON object (on a worker when it is long); none when it is not a
// JSON object. Logs the answer.
QCoro::Task<std::optional<Json>> parseAnswer(QByteArray utf8);

// An answer as an envelope of T, on any thread: none when it is no envelope.
template <class T>
std::optional<BaseEntity<T>> envelopeOf(const QByteArray& utf8) {
  const Json json = parseJsonLenient(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
  if (json.is_discarded() || !json.is_object()) {
    NetLog::logLine(QStringLiteral("answer is not a JSON object"));
    return std::nullopt;
  }
  try {
    return BaseEntity<T>::fromJson(json);
  } catch (const std::exception& e) {
    NetLog::logLine(QStringLiteral("answer is not an envelope: ") + QString::fromUtf8(e.what()));
    return std::nullopt;
  }
}

// Logs an answer and runs `decode` over it: on a worker thread when the answer is long,
// else at once. `decode` must not touch the session.
QCoro::Task<> decodeOff(QByteArray body, std::function<void()> decode);

// Decodes an answer into an envelope of T and logs it. A long answer is parsed and decoded
// on a worker thread, so that only the finished records reach the UI thread. None when the
// answer is no envelope. Hands nothing on: the caller does, on the UI thread.
template <class T>
QCoro::Task<std::optional<BaseEntity<T>>> decodeAnswer(QByteArray body) {
  std::optional<BaseEntity<T>> envelope;
  auto decoding = decodeOff(body, [&envelope, &body] { envelope = envelopeOf<T>(body); });
  co_await decoding;
  co_return envelope;
}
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

  // Posts a form and decodes the envelope; hands the answer's change bits over before it
  // completes. A transfer failure (timeout, connection, cancel) gives its NetError; an answer
  // that is no envelope gives the 1001 envelope; a refused envelope is an answer too.
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> request(Method method, QString url, RequestArgs args = {});

  // Posts a form (POST) and judges the answer: ok() is a success, anything else the failure
  // of failureOf, shown first unless `showError` is false (a cancel never is).
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> fetch(QString url, RequestArgs args = {}, bool showError = true);

  // Posts and hands the outcome to the callbacks (see deliver). Completes once the outcome
  // has been handled; carries a NetError only when a transfer failed with showError false.
  template <class T>
  QCoro::Task<std::optional<NetError>> requestNetwork(QString url, NetworkCall<T> call);

  // Returns at once; the outcome arrives later (see deliverAsync).
  template <class T>
  void asyncRequestNetwork(QString url, std::function<void(const BaseEntity<T>&)> onSuccess,
                           AsyncCall call = {});

  // Like request, without the request log line; the caller judges the envelope.
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> singleRequest(Method method, QString url, CancelToken* cancelToken,
                                                      Json params);

  // The failure an answer stands for, none for a success: the transfer's own failure; for
  // an envelope whose code is not 200 its code and message ("查询失败:" removed; no code:
  // 9999 "未知异常"); for a success without record and with an empty item list, 200 and
  // the envelope's message.
  template <class T>
  static std::optional<NetError> failureOf(const NetResult<BaseEntity<T>>& answer);

  // How requestNetwork hands an answer to its callbacks: a success to the first given of
  // onSuccessData, onSuccessList, onSuccess (one that throws counts as 9999); a failure to
  // _onError, except a transfer failure with showError false, which is returned instead.
  template <class T>
  static std::optional<NetError> deliver(const NetResult<BaseEntity<T>>& answer, const NetworkCall<T>& call);
  // How asyncRequestNetwork does it: the same, with "数据为空" for the empty answer and every
  // failure through _onError.
  template <class T>
  static void deliverAsync(const NetResult<BaseEntity<T>>& answer,
                           const std::function<void(const BaseEntity<T>&)>& onSuccess, const AsyncCall& call);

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
  // How the exports hand a stream result over: code 200 to onResult, anything else (a
  // transfer failure included) to _onError, always shown.
  static void deliverStream(const NetResult<StreamResult>& result, const ErrorCallback& onError,
                            const std::function<void(const StreamResult&)>& onResult);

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

  // The failure path of the callback operations: nothing for a cancel; else onError, then
  // the message when showError.
  static void _onError(std::optional<qint64> code, QString message, const ErrorCallback& onError,
                       bool showError);
  static void _onError(const NetError& failure, const ErrorCallback& onError, bool showError) {
    _onError(failure.code, failure.message, onError, showError);
  }

 private:
  explicit DioUtils(bool zelra);
  static void showEnvelopeMessage(const QString& result);
  static NetError refusal(std::optional<qint64> code, const QString& message);
  // Sends a form on this instance's client; the failure is already mapped to a NetError.
  QCoro::Task<NetResult<HttpAnswer>> transfer(Method method, QString url, FormData form,
                                              QPointer<CancelToken> cancelToken, bool stream);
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
QCoro::Task<NetResult<BaseEntity<T>>> DioUtils::fetchEnvelope(Method method, QString url, FormData form,
                                                              QPointer<CancelToken> token) {
  auto sending = transfer(method, url, std::move(form), token, false);
  NetResult<HttpAnswer> answer = co_await sending;
  if (!answer.ok()) co_return NetResult<BaseEntity<T>>(answer.error());
  auto decoding = net_detail::decodeAnswer<T>(std::move(answer.value().body));
  std::optional<BaseEntity<T>> envelope = co_await decoding;
  if (!envelope) co_return NetResult<BaseEntity<T>>(BaseEntity<T>::parseError());
  // Back on the UI thread: the change notifications start before the caller sees the answer.
  handOverChanges(*envelope);
  co_return NetResult<BaseEntity<T>>(std::move(*envelope));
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
std::optional<NetError> DioUtils::failureOf(const NetResult<BaseEntity<T>>& answer) {
  if (!answer.ok()) return answer.error();
  const BaseEntity<T>& e = answer.value();
  if (e.isEmptyAnswer()) return refusal(200, e.result);
  if (!e.isSuccess()) return refusal(e.code, e.result);
  return std::nullopt;
}

template <class T>
QCoro::Task<NetResult<BaseEntity<T>>> DioUtils::fetch(QString url, RequestArgs args, bool showError) {
  auto requesting = request<T>(Method::post, url, std::move(args));
  NetResult<BaseEntity<T>> r = co_await requesting;
  if (const std::optional<NetError> failed = failureOf(r)) {
    _onError(*failed, {}, showError);
    co_return NetResult<BaseEntity<T>>(*failed);
  }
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
std::optional<NetError> DioUtils::deliver(const NetResult<BaseEntity<T>>& answer, const NetworkCall<T>& call) {
  std::optional<NetError> failed;
  if (!answer.ok()) {
    failed = answer.error();
  } else if (const std::optional<NetError> refused = failureOf(answer)) {
    _onError(*refused, call.onError, call.showError);
  } else {
    failed = runSuccess(call, answer.value());
  }
  if (failed) {
    if (!call.showError) return failed;
    _onError(*failed, call.onError, true);
  }
  return std::nullopt;
}

template <class T>
void DioUtils::deliverAsync(const NetResult<BaseEntity<T>>& answer,
                            const std::function<void(const BaseEntity<T>&)>& onSuccess, const AsyncCall& call) {
  if (std::optional<NetError> failed = failureOf(answer)) {
    if (answer.ok() && answer.value().isEmptyAnswer()) failed->message = QStringLiteral("数据为空");
    _onError(*failed, call.onError, call.isShowErrorMsg);
    return;
  }
  if (!onSuccess) return;
  try {
    onSuccess(answer.value());
  } catch (const std::exception& ex) {
    NetLog::logLine(QStringLiteral("success callback failed: ") + QString::fromUtf8(ex.what()));
    _onError(ExceptionHandle::error(ExceptionHandle::kUnknown), call.onError, call.isShowErrorMsg);
  }
}

template <class T>
QCoro::Task<std::optional<NetError>> DioUtils::requestNetwork(QString url, NetworkCall<T> call) {
  RequestArgs args{call.params, call.data, call.cancelToken};
  auto requesting = request<T>(Method::post, url, std::move(args));
  NetResult<BaseEntity<T>> r = co_await requesting;
  co_return deliver(r, call);
}

template <class T>
QCoro::Task<> DioUtils::runAsync(DioUtils* self, QString url, std::function<void(const BaseEntity<T>&)> onSuccess,
                                 AsyncCall call, QPointer<CancelToken> token) {
  RequestArgs args{call.params, std::nullopt, token.data()};
  auto requesting = self->request<T>(Method::post, url, std::move(args));
  NetResult<BaseEntity<T>> r = co_await requesting;
  deliverAsync(r, onSuccess, call);
}

template <class T>
void DioUtils::asyncRequestNetwork(QString url, std::function<void(const BaseEntity<T>&)> onSuccess,
                                   AsyncCall call) {
  QPointer<CancelToken> token(call.cancelToken);
  runAsync<T>(this, std::move(url), std::move(onSuccess), std::move(call), token);
}

}  // namespace tallora
