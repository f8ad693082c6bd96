#include <algorithm>

#include "lib/api/account/wx_broadcast_api.h"
#include "lib/context.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// Three broadcasts of the official account this month, the last one today: one more may be
// sent before the month's limit of four.
void seedWxBroadcasts(DemoSeed& seed) {
  const QDateTime today = seed.onDay(0, QTime(9, 30));
  const int back = today.date().day() - 1;  // days of this month before today
  const struct {
    qint64 id;
    int daysAgo;
    const char* content;
  } rows[] = {
      {9350, std::min(back, 12), "新会员首次到店护理享8折，欢迎预约体验。"},
      {9351, std::min(back, 5), "本周六、周日全天营业，技师全员在岗。"},
      {9352, 0, "充值500元送100元，活动仅限本月，详询前台。"},
  };
  for (const auto& r : rows) {
    const QDateTime at = seed.onDay(-r.daysAgo, QTime(9, 30));
    seed.ctx.records.create(wx_broadcast::kModule, 0, demo::kCloudId,
                            Json{{"id", r.id}, {"cloudId", demo::kCloudId},
                                 {"month", at.date().year() * 100 + at.date().month()}, {"content", r.content},
                                 {"cdate", DemoSeed::ms(at)}, {"vs", true}});
  }
}

}  // namespace tallora::standin
