#pragma once

#include <QString>

namespace tallora {

// A failure as (code, message).
struct NetError {
  int code = 9999;
  QString message;
  bool operator==(const NetError&) const = default;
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
};

}  // namespace tallora
