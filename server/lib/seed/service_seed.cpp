#include "lib/api/account/service_api.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// The help menu's data: the boss's feedback topic with the service desk's answer, and two
// announcements of the demo store.
void seedServiceDesk(DemoSeed& seed) {
  seed.add(QStringLiteral("announcement"), Json{{"title", "本周排班调整"},
                                                {"content", "本周六、周日全员到岗，周一轮休。"},
                                                {"cdate", DemoSeed::ms(seed.onDay(-2, QTime(9, 0)))}});
  seed.add(QStringLiteral("announcement"), Json{{"title", "卫生检查"},
                                                {"content", "每晚打烊前请整理好各自房间的床单和毛巾。"},
                                                {"cdate", DemoSeed::ms(seed.onDay(-1, QTime(18, 30)))}});
  const qint64 boss = 1;  // the demo boss's account (seedAccounts)
  const qint64 asked = DemoSeed::ms(seed.onDay(-3, QTime(10, 15)));
  const qint64 topic = addFeedback(seed.ctx, boss, 0, QStringLiteral("王老板"), QStringLiteral("小票打印机换了以后不出纸，怎么设置？"),
                                   false, asked);
  addFeedback(seed.ctx, boss, topic, QStringLiteral("客服"),
              QStringLiteral("您好，请在“打印设置”中重新选择打印机，并确认纸张宽度为58毫米。"), true,
              DemoSeed::ms(seed.onDay(-3, QTime(11, 0))));
}

}  // namespace tallora::standin
