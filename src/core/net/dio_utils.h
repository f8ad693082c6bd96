#pragma once

// The request helper: the client's only road to the account server and the store server.
// Every request is a multipart POST; the answer becomes a response envelope.
//
// One coroutine does the work of every request (`exchange`: send, decode, hand the change
// bits over), compiled once over an untyped answer; the typed operations are thin layers
// over it that only decode their record type and hand the typed envelope back. Code that
// waits on an answer awaits `fetch`:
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
#include <algorithm>
#include <exception>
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

// The method text of a value, as the request line carries it.
QByteArray methodValue(Method m);

// Replaces the store base URL, the account base URL and the interceptors by the values
// given (an omitted value keeps its previous one) and resets the timeouts to 30 s, 30 s
// and 20 s, with the overall deadline of requestDeadlineSetting. Rebuilds nothing: call refreshDio or refreshZELRA afterwards. A store base URL
// that is not an absolute https URL (http only for a loopback host) is refused: nothing
// changes and the result is false.
struct DioConfig {
  std::optional<QString> baseUrl{};
  std::optional<QString> baseZelraUrl{};
  std::optional<InterceptorList> interceptors{};
};
bool configDio(const DioConfig& config);

// The overall deadline of a request in ms: TALLORA_REQUEST_DEADLINE (whole seconds, 0 for
// none), else 120 s. Update downloads use the plain clients, which have no deadline.
int requestDeadlineSetting();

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
// Answers longer than this many characters are parsed and decoded on a worker thread.
inline constexpr qsizetype kWorkerThreshold = 10240;
// Whether an answer of these UTF-8 bytes is longer than kWorkerThreshold characters
// (UTF-16 units), without converting it.
bool isLongAnswer(const QByteArray& utf8);
// Tests learn where each answer was decoded.
void setDecodeObserver(std::function<void(bool onWorker)> observer);

// Parses an answer into a JSON object (on a worker when it is long); none when it is not a
// JSON object. Logs the answer.
QCoro::Task<std::optional<Json>> parseAnswer(QByteArray utf8);

// The typed side of one request: where its answer's records are decoded. The request core
// sees only this. Its decoding runs on a worker thread for a long answer, so it touches
// nothing but the sink (no session, no hook).
class AnswerSink {
 public:
  virtual ~AnswerSink() = default;
  // The items list of the answer, one element at a time while the answer is parsed, so
  // that the list's tree never exists whole: `beginItems` as the list opens (again for a
  // repeated key, whose list replaces the first), then `decodeItem` per element. A
  // malformed element is kept and thrown by decode.
  virtual void beginItems() = 0;
  virtual void decodeItem(JsonView element) = 0;
  // Fills the envelope from a parsed answer (an items list that came element by element is
  // empty in it); throws on a malformed envelope.
  virtual void decode(const Json& json) = 0;
  virtual EnvelopeHead& head() = 0;
  virtual bool isEmptyAnswer() const = 0;
  // Before the list's first element: its length and the text's length from its start on.
  virtual void expectItems(size_t /*first*/, size_t /*left*/) {}
};
using AnswerSinkPtr = std::shared_ptr<AnswerSink>;

// Room for the records of a list whose first element took `first` of the `left` bytes from
// its start on, so that the list is made at its size rather than grown (a growth moves
// every record made so far and holds both copies at once). Half as many again as the
// first element's length says, as later elements may be shorter: room never written to
// costs no memory. Held to room for four times the text, so that a short first element
// before long ones reserves no great room.
inline size_t itemsGuess(size_t first, size_t left, size_t recordSize) {
  return std::min(left / (first + 1) * 3 / 2 + 1, 4 * left / recordSize + 1);
}

template <class T>
class EnvelopeSink final : public AnswerSink {
 public:
  BaseEntity<T> envelope;
  void beginItems() override {
    streamed_.emplace();
    failure_ = nullptr;
    shares_.clear();
  }
  void decodeItem(JsonView element) override {
    if (failure_) return;
    try {
      // Equal nested records of the list's elements share one value.
      const BoxShares::Scope sharing(shares_);
      BaseEntity<T>::appendItem(*streamed_, element);
    } catch (...) {
      failure_ = std::current_exception();
    }
  }
  void decode(const Json& json) override {
    shares_.clear();
    BaseEntity<T> e = BaseEntity<T>::fromJson(json);
    if (streamed_) {
      if (failure_) std::rethrow_exception(failure_);
      e.items = std::move(*streamed_);
      streamed_.reset();
    }
    envelope = std::move(e);
  }
  EnvelopeHead& head() override { return envelope; }
  bool isEmptyAnswer() const override { return envelope.isEmptyAnswer(); }
  void expectItems(size_t first, size_t left) override {
    // Before the first record: a list reserving room copies the records it holds.
    if (streamed_ && streamed_->isEmpty()) streamed_->reserve(static_cast<qsizetype>(itemsGuess(first, left, sizeof(T))));
  }

 private:
  std::optional<QList<T>> streamed_;
  std::exception_ptr failure_;
  BoxShares shares_;
};

// Decodes an answer text into `sink` where it runs; what went wrong (the envelope is the 1001
// one then), or nothing.
std::optional<QString> decodeAnswerText(std::string_view text, AnswerSink& sink);

// Decodes an answer into `sink`: parsed and decoded on a worker thread when it is long, so
// that only the finished records reach the UI thread; an answer that is no envelope leaves
// the 1001 envelope (and gives false). Logs the answer. Hands nothing on: the caller does,
// on the UI thread.
QCoro::Task<bool> decodeAnswer(QByteArray body, AnswerSinkPtr sink);

// How the callback operations hand an outcome to their callbacks, whatever the record type.
struct Delivery {
  std::function<void()> onSuccess{};  // the typed success callback, reading the sink
  ErrorCallback onError{};
  bool showError = true;
  // asyncRequestNetwork's way: the empty answer says "数据为空", and a transfer failure takes
  // the failure path like any other instead of coming back.
  bool async = false;
};

// The success callback of a NetworkCall: the first given of onSuccessData, onSuccessList,
// onSuccess, over the sink's envelope.
template <class T>
std::function<void()> successOf(const std::shared_ptr<EnvelopeSink<T>>& sink,
                                std::function<void(const std::optional<T>&)> onSuccess,
                                std::function<void(const std::optional<QList<T>>&)> onSuccessList,
                                std::function<void(const BaseEntity<T>&)> onSuccessData) {
  if (onSuccessData) return [sink, f = std::move(onSuccessData)] { f(sink->envelope); };
  if (onSuccessList) return [sink, f = std::move(onSuccessList)] { f(sink->envelope.items); };
  if (onSuccess) return [sink, f = std::move(onSuccess)] { f(sink->envelope.object); };
  return {};
}

// A request whose caller waits for its end but not for its outcome.
QCoro::Task<> withoutOutcome(QCoro::Task<std::optional<NetError>> task);
// Lets a request run on without anyone waiting for it (see tallora::runDetached).
void runDetached(QCoro::Task<std::optional<NetError>> task, const char* what);

// The typed end of a request: its outcome as the envelope of T. The one coroutine per
// record type; everything before it is compiled once.
template <class T>
QCoro::Task<NetResult<BaseEntity<T>>> typedAnswer(QCoro::Task<std::optional<NetError>> running,
                                                  std::shared_ptr<EnvelopeSink<T>> sink) {
  const std::optional<NetError> failed = co_await running;
  if (failed) co_return NetResult<BaseEntity<T>>(*failed);
  co_return NetResult<BaseEntity<T>>(std::move(sink->envelope));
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

  // The request core, for every typed operation: logs the request (unless `logRequest` is
  // false), posts the form (args.data, else the fields), decodes the answer into `sink` (see
  // decodeAnswer) and hands its change bits over on the UI thread before it completes.
  // Completes with the transfer's failure (timeout, connection, cancel), none when the sink
  // holds the answer (a refused envelope and the 1001 envelope are answers too).
  QCoro::Task<std::optional<NetError>> exchange(Method method, QString url, RequestArgs args,
                                                net_detail::AnswerSinkPtr sink, bool logRequest = true);

  // Posts a form and decodes the envelope; hands the answer's change bits over before it
  // completes. A transfer failure (timeout, connection, cancel) gives its NetError; an answer
  // that is no envelope gives the 1001 envelope; a refused envelope is an answer too.
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> request(Method method, QString url, RequestArgs args = {}) {
    auto sink = std::make_shared<net_detail::EnvelopeSink<T>>();
    return net_detail::typedAnswer<T>(exchange(method, std::move(url), std::move(args), sink), sink);
  }

  // Posts a form (POST) and judges the answer: ok() is a success, anything else the failure
  // of failureOf, shown first unless `showError` is false (a cancel never is).
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> fetch(QString url, RequestArgs args = {}, bool showError = true) {
    auto sink = std::make_shared<net_detail::EnvelopeSink<T>>();
    return net_detail::typedAnswer<T>(fetchInto(std::move(url), std::move(args), showError, sink), sink);
  }

  // Posts and hands the outcome to the callbacks: a success to the first given of
  // onSuccessData, onSuccessList, onSuccess (one that throws counts as 9999); a failure to
  // _onError. Completes once the outcome has been handled; carries a NetError only when a
  // transfer failed with showError false (then nothing else ran).
  template <class T>
  QCoro::Task<std::optional<NetError>> requestNetwork(QString url, NetworkCall<T> call) {
    auto sink = std::make_shared<net_detail::EnvelopeSink<T>>();
    net_detail::Delivery d{net_detail::successOf(sink, std::move(call.onSuccess), std::move(call.onSuccessList),
                                                 std::move(call.onSuccessData)),
                           std::move(call.onError), call.showError, false};
    return requestInto(std::move(url), RequestArgs{std::move(call.params), std::move(call.data), call.cancelToken},
                       sink, std::move(d));
  }

  // Returns at once; the outcome arrives later: the same as requestNetwork, with "数据为空"
  // for the empty answer and every failure through _onError.
  template <class T>
  void asyncRequestNetwork(QString url, std::function<void(const BaseEntity<T>&)> onSuccess,
                           AsyncCall call = {}) {
    auto sink = std::make_shared<net_detail::EnvelopeSink<T>>();
    net_detail::Delivery d{net_detail::successOf<T>(sink, {}, {}, std::move(onSuccess)), std::move(call.onError),
                           call.isShowErrorMsg, true};
    net_detail::runDetached(
        requestInto(std::move(url), RequestArgs{std::move(call.params), std::nullopt, call.cancelToken}, sink,
                    std::move(d)),
        "request");
  }

  // Like request, without the request log line; the caller judges the envelope.
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> singleRequest(Method method, QString url, CancelToken* cancelToken,
                                                      Json params) {
    auto sink = std::make_shared<net_detail::EnvelopeSink<T>>();
    return net_detail::typedAnswer<T>(
        exchange(method, std::move(url), RequestArgs{std::move(params), std::nullopt, cancelToken}, sink, false),
        sink);
  }

  // The failure an answer stands for, none for a success: the transfer's own failure; for
  // an envelope whose code is not 200 its code and message ("查询失败:" removed; no code:
  // 9999 "未知异常"); for a success without record and with an empty item list, 200 and
  // the envelope's message.
  static std::optional<NetError> failureOf(const std::optional<NetError>& transfer, net_detail::AnswerSink& sink);

  // How the callback operations hand an outcome over (see requestNetwork and
  // asyncRequestNetwork); returns the failure that comes back to the caller.
  static std::optional<NetError> deliver(const std::optional<NetError>& transfer, net_detail::AnswerSink& sink,
                                         const net_detail::Delivery& d);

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
  static void onError(EnvelopeHead& envelope);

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
  // fetch and requestNetwork without their type: the answer lands in `sink`.
  QCoro::Task<std::optional<NetError>> fetchInto(QString url, RequestArgs args, bool showError,
                                                 net_detail::AnswerSinkPtr sink);
  QCoro::Task<std::optional<NetError>> requestInto(QString url, RequestArgs args, net_detail::AnswerSinkPtr sink,
                                                   net_detail::Delivery d);
  static QCoro::Task<> runStream(DioUtils* self, QString url, QPointer<CancelToken> token, ErrorCallback onError,
                                 std::function<void(const StreamResult&)> onResult, Json params);

  std::shared_ptr<HttpClient> _dio;
  bool zelra_;
};

}  // namespace tallora
