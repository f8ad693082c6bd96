// The three entries of the chain exports show where their page opens: in the chain edition,
// for a user holding the statistics right (without it the page only says "无此权限").

#include <gtest/gtest.h>

#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util.h"
#include "support/scoped_prefs.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/main/manager_main_pages.h"
#include "ui/pages/main/phone_menus.h"

using namespace tallora;

namespace {

// Compared as a whole title, so it must equal the entry's caption in all three places.
const QString kBvxEntry = QStringLiteral("Brevik数据导出");

bool bvxListed(const QList<HomeItem>& items) {
  for (const HomeItem& i : items)
    if (i.title == kBvxEntry) return true;
  return false;
}

bool bvxInPcMenu() { return bvxListed(MainPcProvider::findConsumeManagerItems()); }
// The first section that holds the entry decides: found under any heading other than 其他统计, it
// counts as not shown.
bool bvxInStatistics() {
  for (const auto& [title, tiles] : phone_menus::statisticsSections())
    if (bvxListed(tiles)) return title == QStringLiteral("其他统计");
  return false;
}
// The page is built on each call, so its rows are made after the case has set role and switches.
bool bvxAtAccountantsHome() {
  AccountingMainPage page;
  for (const ObjectItemEntity& row : page.getItems())
    if (row.item == kBvxEntry) return true;
  return false;
}

}  // namespace

TEST(BvExportEntries, ShowOnlyInTheChainEditionForAUserHoldingTheStatisticsRight) {
  test::ScopedMemoryPrefs prefs;
  const struct {
    const char* place;
    // A function rather than a ready result, because the menu must be read after the session of
    // its case is in place.
    bool (*listed)();
    RoleEnum role;
    bool vstat;
    bool bv;
    // The accountant sees the entry without vstat being granted, while the manager and cashier
    // need it; with bv off even the boss does not see it.
    bool shown;
  } cases[] = {
      {"PC menu", bvxInPcMenu, RoleEnum::MANAGER, false, true, false},
      {"PC menu", bvxInPcMenu, RoleEnum::MANAGER, true, true, true},
      {"PC menu", bvxInPcMenu, RoleEnum::CASHIER, false, true, false},
      {"PC menu", bvxInPcMenu, RoleEnum::CASHIER, true, true, true},
      {"PC menu", bvxInPcMenu, RoleEnum::BOSS, false, false, false},
      {"statistics hub", bvxInStatistics, RoleEnum::MANAGER, false, true, false},
      {"statistics hub", bvxInStatistics, RoleEnum::MANAGER, true, true, true},
      {"statistics hub", bvxInStatistics, RoleEnum::BOSS, false, false, false},
      {"accountant's home", bvxAtAccountantsHome, RoleEnum::MANAGER, false, true, false},
      {"accountant's home", bvxAtAccountantsHome, RoleEnum::ACCOUNTING, false, true, true},
      {"accountant's home", bvxAtAccountantsHome, RoleEnum::ACCOUNTING, false, false, false},
  };
  for (const auto& c : cases) {
    // Rights are appended to myAuths below, so without this a right granted in one case would
    // still count in the next.
    GlobalInfo::clearData();
    GlobalInfo::role = c.role;
    // The name of a right depends on the role that holds it, so it is built for the role of the
    // case.
    if (c.vstat) GlobalInfo::myAuths << grantedName(c.role, AllAuth::vstat);
    SpUtil::set(Prefs::bv, c.bv);
    EXPECT_EQ(c.listed(), c.shown) << c.place << " role " << static_cast<int>(c.role) << " vstat " << c.vstat
                                   << " bv " << c.bv;
  }
  GlobalInfo::clearData();
}
