#include "lib/envelope.h"

namespace tallora::standin {

Json envelope(int code, const QString& result) {
  Json j = Json::object();
  j["code"] = code;
  j["result"] = toStd(result);
  j["cn"] = 0;
  return j;
}

// The client strips "查询失败:" before it shows a message.
Json emptyEnvelope() { return envelope(code::kEmpty, QStringLiteral("查询失败:暂无数据")); }

Json notLoggedInEnvelope() {
  return envelope(code::kNotLoggedIn, QStringLiteral("登录已失效，请重新登录"));
}

}  // namespace tallora::standin
