#include "core/global/global_info.h"

namespace tallora {

bool GlobalInfo::hasAuth(AllAuth auth) {
  switch (role.value_or(RoleEnum::unkonw)) {
    case RoleEnum::BOSS:
    case RoleEnum::ACCOUNTING:
    case RoleEnum::GOODMANAGER:
      return true;
    case RoleEnum::CASHIER:
    case RoleEnum::MANAGER:
      if (auth == AllAuth::store_options) return true;
      [[fallthrough]];
    case RoleEnum::EMPLOYEE:
      return myAuths.contains(grantedName(*role, auth));
    case RoleEnum::unkonw:
      break;
  }
  return false;
}

bool GlobalInfo::hasAuths(const QList<AllAuth>& auths) {
  for (AllAuth a : auths)
    if (!hasAuth(a)) return false;
  return true;
}

}  // namespace tallora
