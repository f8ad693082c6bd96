#include "support/store_session.h"

#include <memory>

#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"

namespace tallora::test {

void pointStoreServerAt(const QString& baseUrl) {
  DioConfig c;
  c.baseUrl = baseUrl;
  c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
  configDio(c);
  DioUtils::instance().refreshDio();
}

void setStoreOption(ZELKIOption option, const QString& value) {
  StoreOption o;
  o.key = zelkiOptionKey(option);
  o.value = value;
  GlobalInfo::storeOptions.removeIf([&](const StoreOption& s) { return s.key == o.key; });
  GlobalInfo::storeOptions << o;
}

}  // namespace tallora::test
