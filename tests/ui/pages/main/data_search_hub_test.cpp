// The data-search hub "数据查询": its cards follow the session, again after a store change,
// and a tile opens its search.

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/pages/data_search/data_search_routes.h"
#include "ui/pages/main/main_routes.h"
#include "ui/pages/main/phone_main_page.h"

using namespace tallora;
using namespace tallora::test;

namespace {
class DataSearchHubTest : public PageTest {};
using Sections = QList<QPair<QString, QStringList>>;
}  // namespace

TEST_F(DataSearchHubTest, ShowsWhatTheRightsAllowAndRebuildsOnAStoreChange) {
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::el_cd)});
  auto* hub = open(DataSearchTabRoute{});
  EXPECT_EQ(hub->sections(), (Sections{{"服务相关查询", {"消费详单"}}}));

  // The next store grants other rights: the menu follows without reopening the page.
  GlobalInfo::myAuths = {grantedName(RoleEnum::MANAGER, AllAuth::el_vr)};
  EventBus::instance().publish(ChangeShopEvent{});
  ASSERT_TRUE(waitFor([&] { return hub->sections().value(0).first == "会员操作相关查询"; }));
  EXPECT_EQ(hub->sections(), (Sections{{"会员操作相关查询", {"会员充值记录", "会员续费记录"}}}));

  PageRecorder recharge({"CustomerRechargePage"});
  hub->grids().at(0)->tiles().at(1)->click();
  ASSERT_TRUE(waitFor([&] { return recharge.opened.size() == 1; }));
  ASSERT_EQ(recharge.opened.size(), 1);
  EXPECT_TRUE(routeFrom<CustomerRechargeRoute>(recharge.opened[0].values).isRenew);
}
