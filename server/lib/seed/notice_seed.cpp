#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// The customer notices: SMS sent by the store server (channel 1), every notice after a
// bill or a recharge asked first (policy 1), and SMS to members bound to WeChat too. Member
// 1 is bound to WeChat; member 5 accepts no SMS.
void seedNotices(DemoSeed& seed) {
  using Scope = OptionStore::Scope;
  seed.option(Scope::Store, "sendbycloud_sms", "1");
  seed.option(Scope::Store, "sms_ignore_binded_wechat", "false");
  for (const char* key : {"sms_after_consume", "sms_consume_modify", "sms_after_recharge", "sms_after_recharge_modify",
                          "wechat_after_consume", "wechat_after_consume_modify_delete", "wechat_after_recharge",
                          "wechat_after_recharge_modify_delete"})
    seed.option(Scope::Store, key, "1");
  Json bound = seed.record(QStringLiteral("customer"), 1);
  bound["wx"] = true;
  seed.ctx.records.replace(QStringLiteral("customer"), 1, bound);
  Json noSms = seed.record(QStringLiteral("customer"), 5);
  noSms["smsPolicy"] = 0;
  seed.ctx.records.replace(QStringLiteral("customer"), 5, noSms);
}

}  // namespace tallora::standin
