/*
 * Turns a failed transfer into a numbered error with a message for the user. The kind of failure
 * picks the table row first; kinds without a code of their own are decided by the inner cause.
 * handleException() also logs the failure's text and marks whether the request may already have
 * taken effect.
 */
#include "core/net/net_error.h"

#include <QHash>

#include "core/net/answer_limit.h"
#include "core/net/net_log.h"

namespace tallora {

namespace {

const QHash<int, QString>& table() {
  static const QHash<int, QString> t = {
      {1000, QStringLiteral("网络异常，请检查你的网络！")},
      {1001, QStringLiteral("数据解析错误！")},
      {1002, QStringLiteral("网络异常，请检查你的网络！")},
      {1003, QStringLiteral("服务器异常，请稍后重试！")},
      {1004, QStringLiteral("连接超时！")},
      {1005, QStringLiteral("请求超时！")},
      {1006, QStringLiteral("响应超时！")},
      {1007, QStringLiteral("取消请求")},
      {9002, QStringLiteral("数据为空！")},
      {9999, QStringLiteral("未知异常")},
  };
  return t;
}

}  // namespace

NetError ExceptionHandle::error(int code) {
  const auto& t = table();
  auto it = t.find(code);
  // A code without a row comes back as 9999, not as the code asked for.
  if (it == t.end()) return NetError{9999, t.value(9999)};
  return NetError{code, *it};
}

bool ExceptionHandle::contains(int code) { return table().contains(code); }

int ExceptionHandle::errorCode(TransferError::Kind kind) {
  using K = TransferError::Kind;
  switch (kind) {
    case K::connectTimeout: return kConnectTimeout;
    case K::sendTimeout: return kSendTimeout;
    case K::receiveTimeout: return kReceiveTimeout;
    case K::cancel: return kCancel;
    case K::answerTooLarge: return kHttp;
    case K::unknown: return kUnknown;
    // Zero is no table code: it tells tableRow() to look at the inner cause instead.
    case K::badCertificate:
    case K::badResponse:
    case K::connectionError: return 0;
  }
  return kUnknown;
}

namespace {

NetError tableRow(const TransferError& e) {
  // Must come before the lookup by kind, which would give kHttp's general text instead of the
  // message naming the size limit.
  if (isAnswerTooLarge(e)) return answerTooLargeError();
  if (const int code = ExceptionHandle::errorCode(e.kind); code != 0) return ExceptionHandle::error(code);
  // A refused connection arrives as connectionError with inner socket and gets the kSocket row.
  // HttpClient's badResponse carries no inner cause, so it ends in the default.
  switch (e.inner) {
    case TransferError::Inner::format: return ExceptionHandle::error(ExceptionHandle::kParse);
    case TransferError::Inner::http: return ExceptionHandle::error(ExceptionHandle::kHttp);
    case TransferError::Inner::socket: return ExceptionHandle::error(ExceptionHandle::kSocket);
    default: return ExceptionHandle::error(ExceptionHandle::kUnknown);
  }
}

}  // namespace

NetError ExceptionHandle::handleException(const TransferError& e) {
  NetLog::logLine(e.text);
  // The row knows nothing of the transfer, so the flag is set afterwards from e.sent: a receive
  // timeout after sending sets it, a connect timeout with nothing sent does not.
  NetError n = tableRow(e);
  // A status answer is the server's own word; a cancel is the client's.
  n.outcomeUnknown = e.sent && e.kind != TransferError::Kind::cancel && e.kind != TransferError::Kind::badResponse;
  return n;
}

}  // namespace tallora
