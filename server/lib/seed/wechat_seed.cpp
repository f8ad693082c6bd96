#include "lib/context.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// The chain's WeChat official account: followers may become members, with a welcome text.
// Its keys and secrets stay with the maker's servers and are not part of the record.
void seedWechat(DemoSeed& seed) {
  seed.add(internal_module::kWxAccount, Json{{"vs", true},
                                             {"cloudId", demo::kCloudId},
                                             {"wxid", "gh_tallora_demo"},
                                             {"wxTitle", "Tallora演示店"},
                                             {"wxDesc", "预约、充值、查余额，一站搞定"},
                                             {"welcome", "欢迎关注Tallora演示店！回复“预约”即可在线预约。"},
                                             {"member", true},
                                             {"showService", false},
                                             {"cdate", seed.openedMs}});
}

}  // namespace tallora::standin
