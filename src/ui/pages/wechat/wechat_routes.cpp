// WeChat: the reservation shop, the official account and customer service: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelra/wx_broadcast_entity.h"
#include "core/entity/zelra/wx_kf_entity.h"
#include "core/entity/zelra/wx_menu_entity.h"
#include "core/entity/zelra/wx_reply_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerWechatRoutes(RouteTable& t) {
  t.add("/WxKfUserMain", "WxKfMainPage");
  t.add("/WxKfMessageMain", "WxKfMessagePage", {textKey("openId")}, objectArgs<WxKfUserEntity>());
  t.add("/WxMarketingList", "WxKfMarketingListPage");
  t.add("/WxMaketingEdit", "WxKfMarketingEditPage", {intKey("action")}, objectArgs<WxBroadcastEntity>());
  // The WeChat reservation shop.
  t.add("WechatAppointment", "WechatAppointMainPage");
  t.add("WechatEmployeeSubscribe", "WeChatEmployeeSubscribePage");
  t.add("WechatEmployeeSetting", "WeChatEmployeeSettingEditPage");
  t.add("WehchatEmployeeServiceSubscribe", "WeChatEmployeeSettingServiceSubscribePage", {}, listArgs<qint64>());
  t.add("WehchatEmployeeTags", "WeChatEmployeeSettingTagsPage", {}, listArgs<QString>());
  t.add("WechatStoreSetting", "WeChatStoreSettingEditPage");
  t.add("WechatMpWheel", "WechatMpWheelMainPage");
  t.add("WechatShareSetting", "WeChatShareEditPage");
  t.add("WechatChargeActivityMain", "WechatChargeActivityMainPage");
  t.add("WechatChargeActivityEdit", "WechatChargeActivityEditPage", {intKey("action")},
        namedObject("WxhActivityEntity"));
  t.add("WechatCouponMain", "WechatCouponMainPage");
  t.add("WechatCouponEdit", "WechatCouponEditPage", {intKey("action")}, namedObject("WxhCouponEntity"));
  t.add("WechatPayTypeEdit", "WeChatPayTypeEditPage");
  t.add("WechatReservationRemarkMain", "WechatReservationRemarkPage");
  t.add("WechatCommentMain", "WechatCommentPage");
  t.add("WechatReservationMain", "WeChatReservationEditPage");
  t.add("WechatGradeCardTermMain", "WechatGradeCardTermMainPage");
  t.add("WechatGradeCardTermEdit", "WechatGradeCardTermEditPage", {intKey("action")},
        objectArgs<CustomerGradeEntity>());
  t.add("WechatUserAgreementMain", "WeChatChargeAgreementEditPage");
  t.add("WechatServiceSubscribeMain", "WeChatServiceSubscribePage");
  t.add("SettingWxAutoReply", "WxAutoReplyMainPage");
  t.add("SettingWxAutoReplyEdit", "WxAutoReplyEditPage", {intKey("action")}, objectArgs<WxReplyEntity>());
  t.add("SettingWxMenuMain", "WxMenuEditPage");
  t.add("SettingCustomWxMenu", "WxCustomMenuEditPage", {intKey("action")}, objectArgs<WxMenuMenuButton>());
}

}  // namespace tallora
