#pragma once

#include <QString>

namespace tallora {

// A failure as (code, message).
struct NetError {
  int code = 9999;
  QString message;
  // The request went out and its answer never came (a deadline or receive timeout, the
  // connection lost after sending): the server may have carried it out. A request that
  // moves money is not simply sent again after it (ui/framework/money_request.h).
  bool outcomeUnknown = false;
  bool operator==(const NetError&) const = default;
};

// A failure of the HTTP layer: its kind, and for the kinds that leave the decision to the
// error inside, what that error is.
struct TransferError {
  // answerTooLarge: the answer passed the client's size limit and was not read on.
  enum class Kind { connectTimeout, sendTimeout, receiveTimeout, badCertificate, badResponse,
                    cancel, connectionError, answerTooLarge, unknown };
  enum class Inner { none, format, http, socket, other };
  Kind kind = Kind::unknown;
  Inner inner = Inner::none;
  QString text;  // for the console; never holds the request's query
  // The request, its head at least, had gone out when it failed.
  bool sent = false;
};

// The fixed error table.
class ExceptionHandle {
 public:
  enum Code {
    kNetwork = 1000,
    kParse = 1001,
    kSocket = 1002,
    kHttp = 1003,
    kConnectTimeout = 1004,
    kSendTimeout = 1005,
    kReceiveTimeout = 1006,
    kCancel = 1007,
    kEmptyDownload = 9002,
    kUnknown = 9999,
  };

  // The table's row for a code; an unknown code gives 9999 "未知异常".
  static NetError error(int code);
  static bool contains(int code);

  // The table's row for a failure of the HTTP layer; prints the failure to the console. A
  // request that had gone out fails with its outcome unknown, unless the server answered
  // with a status or the client cancelled it.
  static NetError handleException(const TransferError& error);
  // The code of a failure kind; 0 lets the error inside decide.
  static int errorCode(TransferError::Kind kind);
};

}  // namespace tallora
