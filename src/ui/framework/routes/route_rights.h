#pragma once

// The route row's step that opens its page only with a right (`onlyWhen` over
// GlobalInfo::hasAuth), however the route was reached: else "无此权限" and nothing opens.

#include "core/enums/auth.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

RouteAdjust needsRight(AllAuth right);

}  // namespace tallora
