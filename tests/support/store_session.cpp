#include "support/store_session.h"

#include <memory>

#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "support/wait.h"

namespace tallora::test {

void pointStoreServerAt(const QString& baseUrl) {
  DioConfig c;
  c.baseUrl = baseUrl;
  c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
  configDio(c);
  DioUtils::instance().refreshDio();
}

bool settleStoreRequests(int timeoutMs) {
  // Every request holds the client it was sent with until its transfer has ended.
  const std::weak_ptr<HttpClient> client = DioUtils::instance().client();
  return waitFor([&] { return client.use_count() <= 1; }, timeoutMs);
}

void setStoreOption(ZELKIOption option, const QString& value) {
  StoreOption o;
  o.key = zelkiOptionKey(option);
  o.value = value;
  GlobalInfo::storeOptions.removeIf([&](const StoreOption& s) { return s.key == o.key; });
  GlobalInfo::storeOptions << o;
}

}  // namespace tallora::test
