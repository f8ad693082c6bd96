/*
 * Gathers the session's role, rights, ids, options and preferences into access structs and passes
 * them to the catalogue's own checks. Each call builds a new struct, so no answer outlives a
 * change in the session.
 */
#include "core/global/session_catalogue.h"

#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/prefs/home_prefs.h"

namespace tallora {

CatalogueAccess sessionCatalogueAccess() {
  CatalogueAccess a;
  a.role = GlobalInfo::role.value_or(RoleEnum::unkonw);
  a.hasWxBoss = GlobalInfo::wxBoss.has_value();
  // Rights are looked up when a check calls this, while the other fields are values taken now.
  a.hasAuth = [](AllAuth auth) { return GlobalInfo::hasAuth(auth); };
  if (GlobalInfo::employee) a.employeeId = GlobalInfo::employee->id;
  return a;
}

PhoneTileAccess sessionPhoneTileAccess() {
  PhoneTileAccess a;
  // Assigning through the base reference fills just the inherited part; the phone fields follow
  // below.
  static_cast<CatalogueAccess&>(a) = sessionCatalogueAccess();
  a.isBv = GlobalInfo::isBv();
  if (GlobalInfo::account) a.accountId = GlobalInfo::account->id;
  a.queueEverydayResetEnabled = StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_EVERYDAY_RESET_ENABLE).toBool();
  a.tokenEnabled = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_TOKEN).toBool();
  a.linkageShow = SpUtil::get(Prefs::linkageShow);
  return a;
}

bool functionOffered(Functions function) { return functionOffered(function, sessionCatalogueAccess()); }

QList<Functions> offeredFunctions() { return offeredFunctions(sessionCatalogueAccess()); }

QStringList FunctionsSettingExtension::findValues(FunctionsSetting setting) {
  return findValues(setting, sessionCatalogueAccess());
}

bool PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum tile) { return check(tile, sessionPhoneTileAccess()); }

}  // namespace tallora
