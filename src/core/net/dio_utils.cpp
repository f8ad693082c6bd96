/*
 * Sends form requests to the store server and the account server and turns each answer into a
 * typed envelope, a JSON object or raw bytes. For envelope requests, exchange sends through
 * transfer, has decodeAnswer fill the caller's sink and hands the change bits over; fetchInto or
 * requestInto then judges the sink through failureOf and reports failures through _onError. Base
 * URLs, timeouts and interceptors sit in one shared state that reaches a client only when that
 * client is built, so configuration comes before the first use of an instance or is followed by a
 * refresh. Long answers are decoded on a worker thread, while session, hooks and callbacks are
 * left to the code after the await.
 */
#include "core/net/dio_utils.h"

#include <QHostAddress>
#include <QUrl>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/endpoints/account/wx_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/entity/json_stream.h"
#include "core/net/auth_interceptor.h"
#include "core/net/report_download.h"
#include "core/utils/workbook.h"
#include "core/utils/sp_util_helper.h"

namespace tallora {

namespace {

// Built-in account server addresses: the local stand-in. Real deployments set them through
// the environment.
const char* const kBuiltInAccountUrl = "http://127.0.0.1:18080/zelra/";
// Being plain http, this value does not pass the https check in accountServerSetting, so without
// TALLORA_ACCOUNT_TEST_URL test mode ends on the production setting.
const char* const kBuiltInAccountTestUrl = "http://127.0.0.1:18080/zelra/";

// Server messages longer than this are cut to it before they are shown; the log keeps
// the first kLoggedMessage characters.
constexpr qsizetype kLongMessage = 500;
constexpr qsizetype kLoggedMessage = 4000;
// Set by requestReportStream for the one stream it starts: transfer reads it while it builds
// the request, before its first suspension.
bool gReportStreamWaitsWhole = false;

// The settings shared by both DioUtils instances. They are read when a client is built, so a
// change here leaves existing clients as they are until refreshDio or refreshZELRA runs.
struct DioState {
  QString storeBaseUrl;
  QString accountBaseUrl;
  Timeouts timeouts;
  InterceptorList interceptors;
};

DioState& state() {
  static DioState s;
  return s;
}

std::function<void(bool)>& decodeObserver() {
  static std::function<void(bool)> f;
  return f;
}

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress a;
  return a.setAddress(host) && a.isLoopback();
}

// Renders at most the first ten bytes as unsigned decimals: the bytes D0 CF give "[208, 207]", and
// an empty body gives "[]". Without the cast, a byte above 127 would print as negative where char
// is signed.
QString firstBytesText(const QByteArray& bytes) {
  QStringList parts;
  for (qsizetype i = 0; i < qMin<qsizetype>(10, bytes.size()); ++i)
    parts << QString::number(static_cast<quint8>(bytes[i]));
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

QByteArray methodValue(Method m) {
  return enumTitle(m).toLatin1();
}

bool isAcceptableServerUrl(const QString& url) {
  const QUrl u(url, QUrl::StrictMode);
  // Text without a scheme counts as relative and is refused here, as is a file address, which has
  // no host.
  if (!u.isValid() || u.isRelative() || u.host().isEmpty()) return false;
  const QString scheme = u.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && isLoopbackHost(u.host());
}

bool configDio(const DioConfig& c) {
  // This check stays ahead of the first assignment, so that a refusal cannot leave the state half
  // replaced.
  if (c.baseUrl && !isAcceptableServerUrl(*c.baseUrl)) {
    NetLog::logLine(QStringLiteral("store server address refused: not an https address"));
    return false;
  }
  DioState& s = state();
  // Values given earlier to setDioTimeouts are lost here, so custom timeouts have to be set after
  // configDio or initDio.
  s.timeouts = Timeouts{};
  s.timeouts.totalMs = requestDeadlineSetting();
  if (c.baseUrl) s.storeBaseUrl = *c.baseUrl;
  if (c.baseZelraUrl) s.accountBaseUrl = *c.baseZelraUrl;
  if (c.interceptors) s.interceptors = *c.interceptors;
  return true;
}

// Read afresh at every configDio. "45" gives 45000 ms and "0" gives 0; "1.5", "-1" and "90000" are
// logged and give the default, while an unset or blank variable gives the default without a log
// line.
int requestDeadlineSetting() {
  const QByteArray env = qgetenv("TALLORA_REQUEST_DEADLINE").trimmed();
  if (env.isEmpty()) return Timeouts::kDefaultTotalMs;
  bool ok = false;
  const int seconds = env.toInt(&ok);
  if (!ok || seconds < 0 || seconds > 86400) {
    NetLog::logLine(QStringLiteral("TALLORA_REQUEST_DEADLINE ignored: not a number of seconds"));
    return Timeouts::kDefaultTotalMs;
  }
  // The upper bound of 86400 seconds gives 86,400,000 ms, which fits an int, so the product cannot
  // overflow.
  return seconds * 1000;
}

void setDioTimeouts(const Timeouts& t) { state().timeouts = t; }
Timeouts dioTimeouts() { return state().timeouts; }
QString storeBaseUrl() { return state().storeBaseUrl; }
QString accountBaseUrl() { return state().accountBaseUrl; }

QString accountServerSetting(bool test) {
  const QByteArray env = qgetenv(test ? "TALLORA_ACCOUNT_TEST_URL" : "TALLORA_ACCOUNT_URL");
  const QString url = !env.trimmed().isEmpty() ? QString::fromUtf8(env.trimmed())
                                               : QString::fromLatin1(test ? kBuiltInAccountTestUrl : kBuiltInAccountUrl);
  // The test server is reached over https only; without one, test mode stays on production.
  if (test && QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
    NetLog::logLine(QStringLiteral("test account server refused: not an https address"));
    // The recursion ends after one step, because the refusal above applies only when test is true.
    return accountServerSetting(false);
  }
  return url;
}

// Leaves the store base URL as it was, and so cannot be refused by configDio. Run it before the
// first call of instance() or zelraDio(), whose clients are built from the state at that moment.
void initDio() {
  DioConfig c;
  c.baseZelraUrl = accountServerSetting(SpUtilHelper::isTest());
  c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
  configDio(c);
}

namespace net_detail {

void setDecodeObserver(std::function<void(bool onWorker)> observer) {
  decodeObserver() = std::move(observer);
}

// With the threshold of 10240, 12000 bytes of ASCII are 12000 units and long, while 12000 bytes of
// three-byte characters are only 4000 units and short.
bool isLongAnswer(const QByteArray& utf8) {
  // A UTF-16 unit takes one to three bytes (a pair takes four), so only answers between
  // the threshold and three times it need counting.
  if (utf8.size() <= kWorkerThreshold) return false;
  // Exactly 30720 bytes may still be 10240 three-byte characters, which is not over the threshold,
  // so equality goes on to the count.
  if (utf8.size() > 3 * kWorkerThreshold) return true;
  qsizetype units = 0;
  for (const char c : utf8) {
    const auto b = static_cast<quint8>(c);
    if ((b & 0xC0) != 0x80) ++units;  // not a continuation byte
    if (b >= 0xF0) ++units;           // a surrogate pair
  }
  return units > kWorkerThreshold;
}

namespace {

// Logs an answer and runs `decode` over it: on a worker thread when the answer is long,
// else at once. What only the UI thread may read (the log switch, the token to mask) is
// taken first; the log line, as long as the answer, is written with the decode.
// `decode` may empty the text once it no longer needs it.
QCoro::Task<> decodeOff(std::shared_ptr<QByteArray> body, std::function<void()> decode) {
  // Measured before the work runs, since decode may empty the body and the observer is told the
  // result afterwards.
  const bool onWorker = isLongAnswer(*body);
  const NetLog::AnswerLog log = NetLog::AnswerLog::capture();
  // The log line is written before decode, which may empty the text that both share.
  auto work = [log, body, decode = std::move(decode)] {
    log.write(*body);
    decode();
  };
  if (onWorker) {
    auto working = runOnWorker(std::move(work));
    co_await working;
  } else {
    // A short answer is decoded without a suspension, so the task is already finished when
    // decodeOff returns.
    work();
  }
  if (decodeObserver()) decodeObserver()(onWorker);
}

}  // namespace

QCoro::Task<std::optional<Json>> parseAnswer(QByteArray utf8) {
  // Result and text sit behind shared pointers that the closure copies, so the worker and this
  // coroutine use the same two objects. The coroutine reads the result only after the await.
  auto j = std::make_shared<Json>();
  auto text = std::make_shared<QByteArray>(std::move(utf8));
  auto parsing = decodeOff(text, [j, text] {
    *j = parseJsonLenient(std::string_view(text->constData(), static_cast<size_t>(text->size())));
    *text = QByteArray();
  });
  co_await parsing;
  // Text that does not parse is discarded; a valid array or bare number parses but is no answer
  // either, so both give none.
  if (j->is_discarded() || !j->is_object()) co_return std::nullopt;
  co_return std::move(*j);
}

namespace {

// Hands the pages of a text already read back to the system as the list is decoded, so that
// a long answer's text and its records are not both held whole. Only for a text that nothing
// else holds (it reads as zeros afterwards), and only on Linux.
class TextGiveBack {
 public:
  explicit TextGiveBack(QByteArray& text) {
#ifdef __linux__
    // The detached check also means that data() returns the existing buffer instead of making a
    // copy, so base_ points at the very bytes the parser reads. If base_ stays null, passed does
    // nothing.
    if (text.isDetached() && text.size() >= kStep) base_ = text.data();
#else
    Q_UNUSED(text);
#endif
  }
  bool active() const { return base_ != nullptr; }
  // `upTo` counts bytes from the start of the text, and the parser must not return to anything
  // before it. Pages are released only once another full kStep has been read, which keeps the
  // number of system calls low.
  void passed(size_t upTo) {
#ifdef __linux__
    if (!base_ || upTo < given_ + kStep) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down, because the edge pages may also hold foreign heap
    // data or unread text. With 4096-byte pages and a buffer starting 16 bytes into a page, the
    // first 1,048,600 bytes read release 255 whole pages.
    const auto from = (reinterpret_cast<std::uintptr_t>(base_) + given_ + page - 1) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(base_) + upTo) / page * page;
    // The result is not checked: if the call fails, the pages merely stay in memory and decoding
    // is unaffected.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    given_ = upTo;
#else
    Q_UNUSED(upTo);
#endif
  }

 private:
  static constexpr qsizetype kStep = 1 << 20;
  char* base_ = nullptr;
  size_t given_ = 0;
};

std::optional<QString> decodeText(std::string_view text, AnswerSink& sink, TextGiveBack* giveBack) {
  // The records of the items list are made while the text is parsed, each straight from
  // the text: the list, most of an answer, never becomes a tree.
  JsonListReader reader{[&sink] { sink.beginItems(); }, [&sink](JsonView element) { sink.decodeItem(element); }};
  // Lets the sink reserve room before its first record. With a first element of 99 bytes and
  // 100,000 bytes left, itemsGuess gives 100000 / 100 * 3 / 2 + 1 = 1501 records, provided the cap
  // by record size is not lower.
  reader.firstSized = [&sink](size_t first, size_t left) { sink.expectItems(first, left); };
  if (giveBack && giveBack->active()) reader.passed = [giveBack](size_t upTo) { giveBack->passed(upTo); };
  const Json json = parseJsonListing(text, "items", reader);
  if (json.is_discarded() || !json.is_object()) {
    // Records already streamed do not show up in the envelope, because EnvelopeSink moves them
    // there only in decode, which is not reached.
    sink.head().setParseError();
    return QStringLiteral("answer is not a JSON object");
  }
  try {
    // An exception from a malformed list element surfaces here too. EnvelopeSink assigns its
    // envelope as the last step, so a throw leaves no half-filled envelope under the parse error.
    sink.decode(json);
  } catch (const std::exception& e) {
    sink.head().setParseError();
    return QStringLiteral("answer is not an envelope: ") + QString::fromUtf8(e.what());
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> decodeAnswerText(std::string_view text, AnswerSink& sink) {
  // No pages are given back on this route: the view does not own its text, which must stay
  // readable for the caller.
  return decodeText(text, sink, nullptr);
}

QCoro::Task<bool> decodeAnswer(QByteArray body, AnswerSinkPtr sink) {
  // What went wrong is logged back on the UI thread: the log line masks the session's token.
  auto problem = std::make_shared<std::optional<QString>>();
  // The body is moved, not copied, so that the text has a single holder; a second one would keep
  // TextGiveBack inactive.
  auto text = std::make_shared<QByteArray>(std::move(body));
  auto decoding = decodeOff(text, [sink, text, problem] {
    TextGiveBack giveBack(*text);
    *problem = decodeText(std::string_view(text->constData(), static_cast<size_t>(text->size())), *sink, &giveBack);
    // The text has served. The pages of it already read went back as the list was read, so
    // the records and a stretch of the text are what is held at once.
    *text = QByteArray();
  });
  co_await decoding;
  if (*problem) NetLog::logLine(**problem);
  co_return !*problem;
}

QCoro::Task<> withoutOutcome(QCoro::Task<std::optional<NetError>> task) { co_await task; }

void runDetached(QCoro::Task<std::optional<NetError>> task, const char* what) {
  // The qualification is needed: an unqualified name would find this function first, and its
  // parameter type does not fit the task without outcome.
  tallora::runDetached(withoutOutcome(std::move(task)), what);
}

}  // namespace net_detail

DioUtils::DioUtils(bool zelra) : zelra_(zelra) {
  if (zelra_) refreshZELRA();
  else refreshDio();
}

DioUtils& DioUtils::instance() {
  static DioUtils d(false);
  return d;
}

DioUtils& DioUtils::zelraDio() {
  static DioUtils d(true);
  return d;
}

// Neither refresh method looks at zelra_: refreshDio belongs to instance() and refreshZELRA to
// zelraDio(), and calling the other one would point the instance at the other server.
void DioUtils::refreshDio() {
  _dio = std::make_shared<HttpClient>(state().storeBaseUrl, state().timeouts, state().interceptors);
}

void DioUtils::refreshZELRA() {
  _dio = std::make_shared<HttpClient>(state().accountBaseUrl, state().timeouts, state().interceptors);
}

QCoro::Task<NetResult<HttpAnswer>> DioUtils::transfer(Method method, QString url, FormData form,
                                                      QPointer<CancelToken> cancelToken, bool stream) {
  // The request holds its own reference to the client, so a refresh during the wait replaces _dio
  // without pulling the client away from a running request.
  std::shared_ptr<HttpClient> client = _dio;
  RequestOptions o = client->options(methodValue(method), url);
  o.data = std::move(form);
  // Streams override the client's receive and send timeouts. The report flag must be read here,
  // before the first co_await, because requestReportStream clears it as soon as this call first
  // suspends.
  if (stream) {
    // A report being built sends nothing until it is done: only the deadline bounds its wait.
    o.timeouts.receiveMs = gReportStreamWaitsWhole ? o.timeouts.totalMs : 10000;
    o.timeouts.sendMs = 10000;
  }
  auto sending = HttpClient::send(client, std::move(o), cancelToken);
  TransferOutcome out = co_await sending;
  if (auto* e = std::get_if<TransferError>(&out))
    co_return NetResult<HttpAnswer>(ExceptionHandle::handleException(*e));
  co_return NetResult<HttpAnswer>(std::move(std::get<HttpAnswer>(out)));
}

QCoro::Task<std::optional<NetError>> DioUtils::exchange(Method method, QString url, RequestArgs args,
                                                       net_detail::AnswerSinkPtr sink, bool logRequest) {
  // The raw token is wrapped before the first suspension; if its owner deletes it during the wait,
  // the pointer reads null instead of dangling.
  QPointer<CancelToken> token(args.cancelToken);
  FormData form = args.data ? std::move(*args.data) : FormData::fromParams(args.params);
  // Only the params are logged; a form that the caller built itself does not appear in this line.
  if (logRequest) NetLog::logRequest(url, args.params);
  auto sending = transfer(method, url, std::move(form), token, false);
  NetResult<HttpAnswer> answer = co_await sending;
  // The sink is still untouched at this point, so callers have to look at the returned failure
  // before they read the sink.
  if (!answer.ok()) co_return answer.error();
  auto decoding = net_detail::decodeAnswer(std::move(answer.value().body), sink);
  const bool decoded = co_await decoding;
  // Back on the UI thread: the change notifications start before the caller sees the answer.
  if (decoded) handOverChanges(sink->head());
  co_return std::nullopt;
}

QCoro::Task<std::optional<NetError>> DioUtils::fetchInto(QString url, RequestArgs args, bool showError,
                                                        net_detail::AnswerSinkPtr sink) {
  auto requesting = exchange(Method::post, std::move(url), std::move(args), sink);
  const std::optional<NetError> transferFailed = co_await requesting;
  std::optional<NetError> failed = failureOf(transferFailed, *sink);
  // No callback is passed, so this only shows the message; the failure itself goes back to the
  // awaiting caller.
  if (failed) _onError(*failed, {}, showError);
  co_return failed;
}

QCoro::Task<std::optional<NetError>> DioUtils::requestInto(QString url, RequestArgs args,
                                                          net_detail::AnswerSinkPtr sink, net_detail::Delivery d) {
  auto requesting = exchange(Method::post, std::move(url), std::move(args), sink);
  const std::optional<NetError> transferFailed = co_await requesting;
  co_return deliver(transferFailed, *sink, d);
}

std::optional<NetError> DioUtils::failureOf(const std::optional<NetError>& transfer, net_detail::AnswerSink& sink) {
  // The transfer comes first because the sink holds no answer when it failed.
  if (transfer) return transfer;
  const EnvelopeHead& e = sink.head();
  // An empty success is reported as a failure with code 200, so an error callback must not take
  // 200 to mean that a record arrived.
  if (sink.isEmptyAnswer()) return refusal(200, e.result);
  if (!e.isSuccess()) return refusal(e.code, e.result);
  return std::nullopt;
}

std::optional<NetError> DioUtils::deliver(const std::optional<NetError>& transfer, net_detail::AnswerSink& sink,
                                          const net_detail::Delivery& d) {
  if (d.async) {
    if (std::optional<NetError> failed = failureOf(transfer, sink)) {
      // The transfer has to be tested as well: after a failed one the sink was never filled, and
      // the connection's own message must stay.
      if (!transfer && sink.isEmptyAnswer()) failed->message = QStringLiteral("数据为空");
      _onError(*failed, d.onError, d.showError);
      return std::nullopt;
    }
  } else if (transfer) {
    // With showError false a failed transfer goes back to the caller and no callback runs. A
    // refused envelope differs: it goes to onError whatever showError says.
    if (!d.showError) return transfer;
    _onError(*transfer, d.onError, true);
    return std::nullopt;
  } else if (const std::optional<NetError> refused = failureOf(std::nullopt, sink)) {
    _onError(*refused, d.onError, d.showError);
    return std::nullopt;
  }
  if (!d.onSuccess) return std::nullopt;
  try {
    d.onSuccess();
  } catch (const std::exception& ex) {
    NetLog::logLine(QStringLiteral("success callback failed: ") + QString::fromUtf8(ex.what()));
    const NetError unknown = ExceptionHandle::error(ExceptionHandle::kUnknown);
    // An exception from the success callback takes the same route as a failed transfer, so onError
    // can run after onSuccess has already done part of its work.
    if (!d.async && !d.showError) return unknown;
    _onError(unknown, d.onError, d.showError);
  }
  return std::nullopt;
}

QCoro::Task<NetResult<std::optional<Json>>> DioUtils::post(CancelToken* cancelToken, FormData data) {
  QPointer<CancelToken> token(cancelToken);
  auto sending = transfer(Method::post, endpoints::kAuthLogin.url(), std::move(data), token, false);
  NetResult<HttpAnswer> answer = co_await sending;
  if (!answer.ok()) co_return NetResult<std::optional<Json>>(answer.error());
  const QByteArray body = answer.value().body;
  // An empty body is a success without an object, whereas a body that is not a JSON object is a
  // parse failure; callers have to tell the two apart.
  if (body.isEmpty()) co_return NetResult<std::optional<Json>>(std::optional<Json>());
  auto parsing = net_detail::parseAnswer(body);
  std::optional<Json> json = co_await parsing;
  if (!json) co_return NetResult<std::optional<Json>>(ExceptionHandle::error(ExceptionHandle::kParse));
  co_return NetResult<std::optional<Json>>(std::move(json));
}

QCoro::Task<NetResult<StreamResult>> DioUtils::_requestWithStream(Method method, QString url,
                                                                  CancelToken* cancelToken, Json params) {
  QPointer<CancelToken> token(cancelToken);
  auto sending = transfer(method, url, FormData::fromParams(params), token, true);
  NetResult<HttpAnswer> answer = co_await sending;
  if (!answer.ok()) co_return NetResult<StreamResult>(answer.error());
  const HttpAnswer& a = answer.value();
  NetLog::logLine(QStringLiteral("Received data: ") + firstBytesText(a.body));
  // The code is the HTTP status here; if the body turns out to be an envelope, the envelope's own
  // code and message take its place and no bytes are passed on.
  StreamResult raw{a.status, QString::fromUtf8(a.statusText), a.body};
  // Tested before the JSON parse, so a spreadsheet's bytes never go through the parser.
  if (workbook_check::isWorkbook(a.body)) co_return NetResult<StreamResult>(std::move(raw));
  const Json j = parseJsonLenient(std::string_view(a.body.constData(), static_cast<size_t>(a.body.size())));
  if (j.is_discarded() || !j.is_object()) co_return NetResult<StreamResult>(std::move(raw));
  try {
    const BaseEntity<Json> e = BaseEntity<Json>::fromJson(j);
    handOverChanges(e);
    co_return NetResult<StreamResult>(StreamResult{e.code, e.result, std::nullopt});
  } catch (const std::exception&) {
    co_return NetResult<StreamResult>(std::move(raw));
  }
}

QCoro::Task<NetResult<StreamResult>> requestReportStream(QString url, CancelToken* cancelToken, Json params) {
  // Tasks start eagerly: the request's timeouts are set before this call returns.
  gReportStreamWaitsWhole = true;
  auto requesting = DioUtils::instance()._requestWithStream(Method::post, std::move(url), cancelToken, std::move(params));
  // Cleared before the await rather than after it, so another stream started while the report is
  // being built gets the usual 10 seconds.
  gReportStreamWaitsWhole = false;
  NetResult<StreamResult> r = co_await requesting;
  co_return r;
}

void DioUtils::deliverStream(const NetResult<StreamResult>& r, const ErrorCallback& onError,
                             const std::function<void(const StreamResult&)>& onResult) {
  if (!r.ok()) {
    _onError(r.error(), onError, true);
    return;
  }
  const StreamResult& s = r.value();
  // An envelope without a code fails this test too, and _onError then reports it as unknown.
  if (s.code && *s.code == 200) {
    if (onResult) onResult(s);
  } else {
    _onError(s.code, s.msg, onError, true);
  }
}

// The parameters are taken by value because they must live in the coroutine across the wait.
// `self` is a plain pointer, so the instance has to outlive the request, as the static ones do.
QCoro::Task<> DioUtils::runStream(DioUtils* self, QString url, QPointer<CancelToken> token,
                                  ErrorCallback onError, std::function<void(const StreamResult&)> onResult,
                                  Json params) {
  auto requesting = self->_requestWithStream(Method::post, url, token.data(), params);
  NetResult<StreamResult> r = co_await requesting;
  deliverStream(r, onError, onResult);
}

void DioUtils::asyncRequestNetworkWithStream(QString url, CancelToken* cancelToken, ErrorCallback onError,
                                             std::function<void(const std::optional<QByteArray>&)> onSuccess,
                                             Json params) {
  // Reduces the result to its bytes; the callback gets none when the server answered with an
  // envelope of code 200.
  auto forward = [onSuccess = std::move(onSuccess)](const StreamResult& s) {
    if (onSuccess) onSuccess(s.data);
  };
  runStream(this, std::move(url), QPointer<CancelToken>(cancelToken), std::move(onError), std::move(forward),
            std::move(params));
}

void DioUtils::asyncRequestNetworkWithStreamBackWhole(CancelToken* cancelToken, ErrorCallback onError,
                                                      std::function<void(const StreamResult&)> onSuccess,
                                                      Json params) {
  runStream(this, endpoints::account::kWxMedia.url(), QPointer<CancelToken>(cancelToken), std::move(onError),
            std::move(onSuccess), std::move(params));
}

QCoro::Task<std::optional<NetError>> DioUtils::normalRequest(QString url, std::function<void(const Json&)> onSuccess,
                                                             CancelToken* cancelToken, ErrorCallback onError) {
  QPointer<CancelToken> token(cancelToken);
  // A client of its own, with an empty interceptor list, keeps the interceptors configured for the
  // app's servers away from this URL.
  auto client = std::make_shared<HttpClient>(QString(), std::nullopt, InterceptorList{});
  RequestOptions o = client->options("GET", url);
  o.acceptAnyStatus = false;
  auto sending = HttpClient::send(client, std::move(o), token);
  TransferOutcome out = co_await sending;
  // A transfer failure is returned without calling onError, while a parse failure goes to onError
  // and completes with none. A caller that wants every failure has to handle both.
  if (auto* e = std::get_if<TransferError>(&out)) co_return ExceptionHandle::handleException(*e);
  const QByteArray& body = std::get<HttpAnswer>(out).body;
  const Json j = parseJsonLenient(std::string_view(body.constData(), static_cast<size_t>(body.size())));
  bool failed = j.is_discarded() || !j.is_object();
  if (!failed && onSuccess) {
    try {
      onSuccess(j);
    } catch (const std::exception&) {
      // An exception thrown by onSuccess is reported in the same way as an unreadable answer.
      failed = true;
    }
  }
  if (failed && onError) onError(-1, QStringLiteral("数据解析错误！"));
  co_return std::nullopt;
}

QCoro::Task<std::optional<NetError>> DioUtils::normalRequestWithResponse(
    QString url, ErrorCallback onError, std::function<void(const QByteArray&)> onSuccess) {
  auto client = std::make_shared<HttpClient>(QString(), std::nullopt, InterceptorList{});
  RequestOptions o = client->options("GET", url);
  o.acceptAnyStatus = false;
  // No token is passed, so the caller cannot cancel this request.
  auto sending = HttpClient::send(client, std::move(o), {});
  TransferOutcome out = co_await sending;
  if (auto* e = std::get_if<TransferError>(&out)) co_return ExceptionHandle::handleException(*e);
  const QByteArray& body = std::get<HttpAnswer>(out).body;
  if (body.isEmpty()) {
    const NetError n = ExceptionHandle::error(ExceptionHandle::kEmptyDownload);
    if (onError) onError(n.code, n.message);
    co_return std::nullopt;
  }
  try {
    if (onSuccess) onSuccess(body);
  } catch (const std::exception&) {
    if (onError) onError(-1, QStringLiteral("数据解析错误！"));
  }
  co_return std::nullopt;
}

NetError DioUtils::refusal(std::optional<qint64> code, const QString& message) {
  if (!code) return ExceptionHandle::error(ExceptionHandle::kUnknown);
  QString text = message;
  // Removes the prefix wherever it occurs: "查询失败:库存不足" becomes "库存不足".
  text.remove(QStringLiteral("查询失败:"));
  return NetError{static_cast<int>(*code), text};
}

void DioUtils::onError(EnvelopeHead& envelope) {
  if (!envelope.code) {
    // Written into the caller's envelope, so code that reads it afterwards sees the same failure
    // that was shown.
    envelope.code = ExceptionHandle::kUnknown;
    envelope.result = ExceptionHandle::error(ExceptionHandle::kUnknown).message;
  }
  showEnvelopeMessage(envelope.result);
}

void DioUtils::showEnvelopeMessage(const QString& result) {
  // A message of exactly 500 characters is still shown as it is; from 501 on the general text
  // replaces it.
  hooks::toastShow(result.size() <= kLongMessage ? result : QStringLiteral("服务器异常"));
}

void DioUtils::_onError(std::optional<qint64> code, QString message, const ErrorCallback& onError,
                        bool showError) {
  // Stands before everything else, so that a cancelled request causes no log line, callback or
  // toast.
  if (code && *code == ExceptionHandle::kCancel) return;
  if (!code) {
    code = ExceptionHandle::kUnknown;
    message = ExceptionHandle::error(ExceptionHandle::kUnknown).message;
  }
  message.remove(QStringLiteral("查询失败:"));
  // A long message opens the tip dialog, cut to what a person reads: a dialog laid out
  // over a megabyte of text costs hundreds of megabytes. The log keeps its start.
  const bool longMessage = message.size() > kLongMessage;
  // Measured after the prefix is removed. A message of 600 characters is logged whole and then
  // becomes 500 characters plus the ellipsis, and onError receives this cut text too.
  if (longMessage) {
    NetLog::logLine(QStringLiteral("server message of %1 characters: ").arg(message.size()) +
                    message.left(kLoggedMessage));
    message = message.left(kLongMessage) + QStringLiteral("…");
  }
  // The callback runs before the message is shown, and also when showError is false.
  if (onError) onError(static_cast<int>(*code), message);
  if (!showError) return;
  if (longMessage) hooks::toastShowTipDialog(message);
  else if (message.isEmpty()) hooks::toastShow(QStringLiteral("数据解析异常：") + QString::number(*code));
  else hooks::toastShow(message);
}

}  // namespace tallora
