// WeChat: the reservation shop, the official account and customer service: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelra/wx_broadcast_entity.h"
#include "core/entity/zelra/wx_kf_entity.h"
#include "core/entity/zelra/wx_menu_entity.h"
#include "core/entity/zelra/wx_reply_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerWechatRoutes(RouteTable& t) {
  t.add("/WxKfUserMain", "WxKfMainPage");
  // A conversation opens only where its follower list would.
  t.add("/WxKfMessageMain", "WxKfMessagePage", {textKey("openId")}, objectArgs<WxKfUserEntity>(),
        onlyWhen([] { return RouteTable::mayOpen(QStringLiteral("/WxKfUserMain")); }));
  // The list is the compose page's function's (the boss's), however it is reached.
  t.add("/WxMarketingList", "WxKfMarketingListPage", {}, {},
        onlyWhen([] { return RouteTable::mayOpen(QStringLiteral("/WxMaketingEdit")); }));
  t.add("/WxMaketingEdit", "WxKfMarketingEditPage", {intKey("action")}, objectArgs<WxBroadcastEntity>());
  // The WeChat reservation shop: its pages open only where the hub would (its role and the
  // chain's official account), however they are reached.
  t.add("WechatAppointment", "WechatAppointMainPage");
  const RouteAdjust shop = onlyWhen([] { return RouteTable::mayOpen(QStringLiteral("WechatAppointment")); });
  t.add("WechatEmployeeSubscribe", "WeChatEmployeeSubscribePage", {}, {}, shop);
  t.add("WechatEmployeeSetting", "WeChatEmployeeSettingEditPage", {}, {}, shop);
  t.add("WehchatEmployeeServiceSubscribe", "WeChatEmployeeSettingServiceSubscribePage", {}, listArgs<qint64>(), shop);
  t.add("WehchatEmployeeTags", "WeChatEmployeeSettingTagsPage", {}, listArgs<QString>(), shop);
  t.add("WechatStoreSetting", "WeChatStoreSettingEditPage", {}, {}, shop);
  t.add("WechatMpWheel", "WechatMpWheelMainPage", {}, {}, shop);
  t.add("WechatShareSetting", "WeChatShareEditPage", {}, {}, shop);
  t.add("WechatChargeActivityMain", "WechatChargeActivityMainPage", {}, {}, shop);
  t.add("WechatChargeActivityEdit", "WechatChargeActivityEditPage", {intKey("action")},
        objectArgs<WxhActivityEntity>(), shop);
  t.add("WechatCouponMain", "WechatCouponMainPage", {}, {}, shop);
  t.add("WechatCouponEdit", "WechatCouponEditPage", {intKey("action")}, objectArgs<WxhCouponEntity>(), shop);
  t.add("WechatPayTypeEdit", "WeChatPayTypeEditPage", {}, {}, shop);
  t.add("WechatReservationRemarkMain", "WechatReservationRemarkPage", {}, {}, shop);
  t.add("WechatCommentMain", "WechatCommentPage", {}, {}, shop);
  t.add("WechatReservationMain", "WeChatReservationEditPage", {}, {}, shop);
  t.add("WechatGradeCardTermMain", "WechatGradeCardTermMainPage", {}, {}, shop);
  t.add("WechatGradeCardTermEdit", "WechatGradeCardTermEditPage", {intKey("action")},
        objectArgs<CustomerGradeEntity>(), shop);
  t.add("WechatUserAgreementMain", "WeChatChargeAgreementEditPage", {}, {}, shop);
  t.add("WechatServiceSubscribeMain", "WeChatServiceSubscribePage", {}, {}, shop);
  t.add("SettingWxAutoReply", "WxAutoReplyMainPage");
  t.add("SettingWxAutoReplyEdit", "WxAutoReplyEditPage", {intKey("action")}, objectArgs<WxReplyEntity>());
  t.add("SettingWxMenuMain", "WxMenuEditPage");
  t.add("SettingCustomWxMenu", "WxCustomMenuEditPage", {intKey("action")}, objectArgs<WxMenuMenuButton>());
}

}  // namespace tallora
