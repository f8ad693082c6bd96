/*
 * Wraps one right as a route step, asked at each navigation.
 */
#include "ui/framework/routes/route_rights.h"

#include "core/global/global_info.h"

namespace tallora {

RouteAdjust needsRight(AllAuth right) {
  return onlyWhen([right] { return GlobalInfo::hasAuth(right); });
}

}  // namespace tallora
