#include "ui/framework/routes/route_rights.h"

#include "core/global/global_info.h"
#include "ui/widgets/toast.h"

namespace tallora {

RouteAdjust needsRight(AllAuth right) {
  return [right](const RouteContext&, RouteValues&) {
    if (GlobalInfo::hasAuth(right)) return;
    Toast::show(QStringLiteral("无此权限"));
    throw RouteDenied();
  };
}

}  // namespace tallora
