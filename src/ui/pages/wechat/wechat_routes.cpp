// WeChat: the reservation shop, the official account and customer service: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/wechat/wechat_activity_pages.h"
#include "ui/pages/wechat/wechat_agreement_page.h"
#include "ui/pages/wechat/wechat_appoint_main_page.h"
#include "ui/pages/wechat/wechat_comment_page.h"
#include "ui/pages/wechat/wechat_coupon_pages.h"
#include "ui/pages/wechat/wechat_grade_term_pages.h"
#include "ui/pages/wechat/wechat_option_pages.h"
#include "ui/pages/wechat/wechat_profile_pages.h"
#include "ui/pages/wechat/wechat_remark_page.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/wechat/wechat_share_page.h"
#include "ui/pages/wechat/wechat_subscribe_pages.h"
#include "ui/pages/wechat/wechat_wheel_page.h"
#include "ui/pages/wechat/wx_kf_pages.h"
#include "ui/pages/wechat/wx_marketing_pages.h"
#include "ui/pages/wechat/wx_menu_pages.h"
#include "ui/pages/wechat/wx_reply_pages.h"

namespace tallora {

void registerWechatRoutes(RouteTable& t) {
  addRoute<WxKfUserMainRoute>(t);
  // A conversation opens only where its follower list would.
  addRoute<WxKfMessageMainRoute>(
      t, onlyWhen([] { return RouteTable::mayOpen(QString::fromUtf8(WxKfUserMainRoute::path)); }));
  // The list is the compose page's function's (the boss's), however it is reached.
  addRoute<WxMarketingListRoute>(
      t, onlyWhen([] { return RouteTable::mayOpen(QString::fromUtf8(WxMarketingEditRoute::path)); }));
  addRoute<WxMarketingEditRoute>(t);
  // The WeChat reservation shop: its pages open only where the hub would (its role and the
  // chain's official account), however they are reached.
  addRoute<WechatAppointmentRoute>(t);
  const RouteAdjust shop = onlyWhen([] { return wechatShopOpens(); });
  addRoute<WechatEmployeeSubscribeRoute>(t, shop);
  addRoute<WechatEmployeeSettingRoute>(t, shop);
  addRoute<WechatEmployeeServiceSubscribeRoute>(t, shop);
  addRoute<WechatEmployeeTagsRoute>(t, shop);
  addRoute<WechatStoreSettingRoute>(t, shop);
  addRoute<WechatMpWheelRoute>(t, shop);
  addRoute<WechatShareSettingRoute>(t, shop);
  addRoute<WechatChargeActivityMainRoute>(t, shop);
  addRoute<WechatChargeActivityEditRoute>(t, shop);
  addRoute<WechatCouponMainRoute>(t, shop);
  addRoute<WechatCouponEditRoute>(t, shop);
  addRoute<WechatPayTypeEditRoute>(t, shop);
  addRoute<WechatReservationRemarkMainRoute>(t, shop);
  addRoute<WechatCommentMainRoute>(t, shop);
  addRoute<WechatReservationMainRoute>(t, shop);
  addRoute<WechatGradeCardTermMainRoute>(t, shop);
  addRoute<WechatGradeCardTermEditRoute>(t, shop);
  addRoute<WechatUserAgreementMainRoute>(t, shop);
  addRoute<WechatServiceSubscribeMainRoute>(t, shop);
  addRoute<SettingWxAutoReplyRoute>(t);
  addRoute<SettingWxAutoReplyEditRoute>(t);
  addRoute<SettingWxMenuMainRoute>(t);
  addRoute<SettingCustomWxMenuRoute>(t);
}

}  // namespace tallora
