#include "lib/api/sms_api.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// The chain's approved SMS signature "Tallora", and two broadcasts of the demo store: one
// refused by the reviewer with a note (it can be sent again) and one not yet reviewed.
void seedSms(DemoSeed& seed) {
  seed.add(sms_module::kSignature, Json{{"signature", "Tallora"}, {"status", 1}, {"cdate", seed.openedMs}});
  seed.add(sms_module::kBroadcast,
           Json{{"mobile", "13900139001,13900139002"},
                {"content", "【周年店庆】本周六全场护理八折，欢迎新老会员预约到店体验。"},
                {"cdate", DemoSeed::ms(seed.onDay(-3, QTime(10, 0)))},
                {"examineStatus", "status_2"},
                {"examineTime", DemoSeed::ms(seed.onDay(-3, QTime(11, 30)))},
                {"remark", "内容含有未经核实的优惠承诺，请修改后重新提交"},
                {"status", "未发送"},
                {"smsCount", 2},
                {"backSmsCount", 2},
                {"opName", "王老板"}});
  seed.add(sms_module::kBroadcast, Json{{"mobile", "13900139003"},
                                        {"content", "尊敬的会员您好，本店元旦期间正常营业，欢迎预约到店。"},
                                        {"cdate", DemoSeed::ms(seed.onDay(-1, QTime(16, 20)))},
                                        {"examineStatus", "status_0"},
                                        {"smsCount", 1},
                                        {"backSmsCount", 0},
                                        {"opName", "王老板"}});
}

}  // namespace tallora::standin
