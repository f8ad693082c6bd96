#include "core/global/global_info.h"

namespace tallora {

bool GlobalInfo::hasAuth(AllAuth auth) {
  if (!role) return false;
  return roleHolds(*role, auth, [](const QString& entry) { return myAuths.contains(entry); });
}

bool GlobalInfo::hasAuths(const QList<AllAuth>& auths) {
  for (AllAuth a : auths)
    if (!hasAuth(a)) return false;
  return true;
}

}  // namespace tallora
