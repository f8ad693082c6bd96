/*
 * Checks one right of the current user and says so in a toast when it's lacking.
 */
#include "ui/pages/catalogue/catalogue_rows.h"

#include "core/global/global_info.h"
#include "ui/widgets/toast.h"

namespace tallora::catalogue_rows {

bool rightOrTell(AllAuth right) {
  if (GlobalInfo::hasAuth(right)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

}  // namespace tallora::catalogue_rows
