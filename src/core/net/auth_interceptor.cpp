#include "core/net/auth_interceptor.h"

#include "core/utils/sp_util_helper.h"

namespace tallora {

void AuthInterceptor::onRequest(RequestOptions& options) {
  const QString token = SpUtilHelper::token();
  if (!token.isEmpty()) {
    // In the body only: an address is kept in logs and proxies, a body is not.
    options.data.add(QStringLiteral("token"), token);
  }
  const qint64 storeId = SpUtilHelper::storeId();
  if (storeId != 0 && !options.data.has(QStringLiteral("nan_storeid")) &&
      !options.data.has(QStringLiteral("storeid"))) {
    options.data.add(QStringLiteral("storeid"), QString::number(storeId));
    options.setQueryParameter(QStringLiteral("storeid"), QString::number(storeId));
  }
  options.setHeader("User-Agent", "Mozilla/5.0");
  options.setHeader("storeid", QByteArray::number(storeId));
}

}  // namespace tallora
