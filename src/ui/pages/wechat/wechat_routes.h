/*
 * Ties each page to a path and to the arguments it is opened with. Every struct gives a path and a
 * Page type, which registerWechatRoutes hands to the route table through addRoute. Routes with
 * arguments are also plain values: a caller fills in the fields, keys() binds field names to
 * members, and object() names the one member that travels as a typed object. Conditions on opening
 * a page are not stated here but where the route is registered.
 */
#pragma once

// The routes of WeChat (typed_route.h): customer service, the broadcasts, the reservation
// shop and the official account's replies and menu. `action` is the page's mode: 0 add,
// 1 edit, 2 view.

#include <QList>
#include <QString>

#include "core/entity/zelra/wx_broadcast_entity.h"
#include "core/entity/zelra/wx_kf_entity.h"
#include "core/entity/zelra/wx_menu_entity.h"
#include "core/entity/zelra/wx_reply_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

// Forward declarations are enough because the Page aliases only name these classes. Code that
// builds a page needs its full header, as wechat_routes.cpp includes them; this header stays light
// for callers that only navigate.
class WeChatChargeAgreementEditPage;
class WeChatEmployeeSettingEditPage;
class WeChatEmployeeSettingServiceSubscribePage;
class WeChatEmployeeSettingTagsPage;
class WeChatEmployeeSubscribePage;
class WeChatPayTypeEditPage;
class WeChatReservationEditPage;
class WeChatServiceSubscribePage;
class WeChatShareEditPage;
class WeChatStoreSettingEditPage;
class WechatAppointMainPage;
class WechatChargeActivityEditPage;
class WechatChargeActivityMainPage;
class WechatCommentPage;
class WechatCouponEditPage;
class WechatCouponMainPage;
class WechatGradeCardTermEditPage;
class WechatGradeCardTermMainPage;
class WechatMpWheelMainPage;
class WechatReservationRemarkPage;
class WxAutoReplyEditPage;
class WxAutoReplyMainPage;
class WxCustomMenuEditPage;
class WxKfMainPage;
class WxKfMarketingEditPage;
class WxKfMarketingListPage;
class WxKfMessagePage;
class WxMenuEditPage;

// The official account's followers who wrote to customer service.
struct WxKfUserMainRoute {
  // The leading slash is part of the path, here and in the next three routes; the later ones have
  // none. The conversation route is registered to open only where this path may be opened.
  static constexpr const char* path = "/WxKfUserMain";
  using Page = WxKfMainPage;
};

// One follower's conversation: the follower's open id and the follower.
struct WxKfMessageMainRoute {
  static constexpr const char* path = "/WxKfMessageMain";
  using Page = WxKfMessagePage;
  // The order of the fields matters to callers that use designated initializers: openId has to
  // come before follower. A field left out keeps its empty default.
  QString openId{};
  WxKfUserEntity follower{};
  // The string is the argument's outward name, so renaming the member alone doesn't change the
  // key.
  static QList<RouteField<WxKfMessageMainRoute>> keys() { return {routeKey("openId", &WxKfMessageMainRoute::openId)}; }
  static RouteObject<WxKfMessageMainRoute> object() { return routeObject(&WxKfMessageMainRoute::follower); }
};

// Takes no arguments. Its registration asks whether the path of WxMarketingEditRoute may be
// opened, so a changed permission there also changes who reaches this list.
struct WxMarketingListRoute {
  static constexpr const char* path = "/WxMarketingList";
  using Page = WxKfMarketingListPage;
};

// A broadcast: 0 compose, 2 view a past one.
struct WxMarketingEditRoute {
  // The string is not the same as the struct's name. Take the path from this constant, as the
  // registration of the list does, instead of typing it again.
  static constexpr const char* path = "/WxMaketingEdit";
  using Page = WxKfMarketingEditPage;
  // With no arguments given the page composes a new broadcast; viewing a past one needs both the
  // mode and the broadcast.
  PageMode action = PageMode::kAdd;
  WxBroadcastEntity broadcast{};
  static QList<RouteField<WxMarketingEditRoute>> keys() { return {routeKey("action", &WxMarketingEditRoute::action)}; }
  static RouteObject<WxMarketingEditRoute> object() { return routeObject(&WxMarketingEditRoute::broadcast); }
};

// The hub of the reservation shop and its setting pages.
struct WechatAppointmentRoute {
  // Registered without the extra condition that the shop's setting pages get. The routes from the
  // next one down to WechatServiceSubscribeMainRoute are registered with wechatShopOpens(), and a
  // new shop page needs the same to follow that rule.
  static constexpr const char* path = "WechatAppointment";
  using Page = WechatAppointMainPage;
};

struct WechatEmployeeSubscribeRoute {
  static constexpr const char* path = "WechatEmployeeSubscribe";
  using Page = WeChatEmployeeSubscribePage;
};

// Carries no technician: the page starts with employee id 0 and has its own selection, which sets
// the technician being edited.
struct WechatEmployeeSettingRoute {
  static constexpr const char* path = "WechatEmployeeSetting";
  using Page = WeChatEmployeeSettingEditPage;
};

// One technician's bookable services: their ids, handed back when chosen.
struct WechatEmployeeServiceSubscribeRoute {
  // The spelling of this path differs from the struct's name, as does that of the tags route
  // below; lookups by text must match it exactly.
  static constexpr const char* path = "WehchatEmployeeServiceSubscribe";
  using Page = WeChatEmployeeSettingServiceSubscribePage;
  // The ids already chosen go in here, and an empty list means that none were passed.
  QList<qint64> services{};
  static RouteObject<WechatEmployeeServiceSubscribeRoute> object() {
    // The object is a bare list and not an entity, so listArgs is given as well; its element type
    // has to stay that of the field.
    return routeObject(&WechatEmployeeServiceSubscribeRoute::services, listArgs<qint64>());
  }
};

// One technician's tags, handed back when edited.
struct WechatEmployeeTagsRoute {
  static constexpr const char* path = "WehchatEmployeeTags";
  using Page = WeChatEmployeeSettingTagsPage;
  // Works like the services route, with texts in place of ids.
  QList<QString> tags{};
  static RouteObject<WechatEmployeeTagsRoute> object() {
    return routeObject(&WechatEmployeeTagsRoute::tags, listArgs<QString>());
  }
};

// No argument, because the page edits the current store and not one chosen by the caller.
struct WechatStoreSettingRoute {
  static constexpr const char* path = "WechatStoreSetting";
  using Page = WeChatStoreSettingEditPage;
};

struct WechatMpWheelRoute {
  static constexpr const char* path = "WechatMpWheel";
  using Page = WechatMpWheelMainPage;
};

struct WechatShareSettingRoute {
  static constexpr const char* path = "WechatShareSetting";
  using Page = WeChatShareEditPage;
};

struct WechatChargeActivityMainRoute {
  static constexpr const char* path = "WechatChargeActivityMain";
  using Page = WechatChargeActivityMainPage;
};

struct WechatChargeActivityEditRoute {
  static constexpr const char* path = "WechatChargeActivityEdit";
  using Page = WechatChargeActivityEditPage;
  // Adding is the default, so a caller that edits must set the mode together with the record.
  // Passing only the activity would still open the page in add mode.
  PageMode action = PageMode::kAdd;
  WxhActivityEntity activity{};
  static QList<RouteField<WechatChargeActivityEditRoute>> keys() {
    return {routeKey("action", &WechatChargeActivityEditRoute::action)};
  }
  static RouteObject<WechatChargeActivityEditRoute> object() {
    return routeObject(&WechatChargeActivityEditRoute::activity);
  }
};

struct WechatCouponMainRoute {
  static constexpr const char* path = "WechatCouponMain";
  using Page = WechatCouponMainPage;
};

struct WechatCouponEditRoute {
  static constexpr const char* path = "WechatCouponEdit";
  using Page = WechatCouponEditPage;
  // The mode comes first here too, so designated initializers name action before coupon.
  PageMode action = PageMode::kAdd;
  WxhCouponEntity coupon{};
  static QList<RouteField<WechatCouponEditRoute>> keys() {
    return {routeKey("action", &WechatCouponEditRoute::action)};
  }
  static RouteObject<WechatCouponEditRoute> object() { return routeObject(&WechatCouponEditRoute::coupon); }
};

struct WechatPayTypeEditRoute {
  static constexpr const char* path = "WechatPayTypeEdit";
  using Page = WeChatPayTypeEditPage;
};

// Needs no argument since the page builds its rows from the cached store option.
struct WechatReservationRemarkMainRoute {
  static constexpr const char* path = "WechatReservationRemarkMain";
  using Page = WechatReservationRemarkPage;
};

struct WechatCommentMainRoute {
  static constexpr const char* path = "WechatCommentMain";
  using Page = WechatCommentPage;
};

struct WechatReservationMainRoute {
  static constexpr const char* path = "WechatReservationMain";
  using Page = WeChatReservationEditPage;
};

struct WechatGradeCardTermMainRoute {
  static constexpr const char* path = "WechatGradeCardTermMain";
  using Page = WechatGradeCardTermMainPage;
};

struct WechatGradeCardTermEditRoute {
  static constexpr const char* path = "WechatGradeCardTermEdit";
  using Page = WechatGradeCardTermEditPage;
  // Same pattern as the other edit routes, but the record is the general customer grade entity.
  PageMode action = PageMode::kAdd;
  CustomerGradeEntity grade{};
  static QList<RouteField<WechatGradeCardTermEditRoute>> keys() {
    return {routeKey("action", &WechatGradeCardTermEditRoute::action)};
  }
  static RouteObject<WechatGradeCardTermEditRoute> object() {
    return routeObject(&WechatGradeCardTermEditRoute::grade);
  }
};

struct WechatUserAgreementMainRoute {
  static constexpr const char* path = "WechatUserAgreementMain";
  using Page = WeChatChargeAgreementEditPage;
};

// Unlike WechatEmployeeServiceSubscribeRoute, this one takes no list of service ids.
struct WechatServiceSubscribeMainRoute {
  static constexpr const char* path = "WechatServiceSubscribeMain";
  using Page = WeChatServiceSubscribePage;
};

// The official account's automatic replies and its menu.
struct SettingWxAutoReplyRoute {
  // From here on the routes belong to the official account and are registered without the shop's
  // condition.
  static constexpr const char* path = "SettingWxAutoReply";
  using Page = WxAutoReplyMainPage;
};

struct SettingWxAutoReplyEditRoute {
  static constexpr const char* path = "SettingWxAutoReplyEdit";
  using Page = WxAutoReplyEditPage;
  // Without arguments this opens for a new reply, with an empty entity in place of an existing
  // one.
  PageMode action = PageMode::kAdd;
  WxReplyEntity reply{};
  static QList<RouteField<SettingWxAutoReplyEditRoute>> keys() {
    return {routeKey("action", &SettingWxAutoReplyEditRoute::action)};
  }
  static RouteObject<SettingWxAutoReplyEditRoute> object() { return routeObject(&SettingWxAutoReplyEditRoute::reply); }
};

struct SettingWxMenuMainRoute {
  static constexpr const char* path = "SettingWxMenuMain";
  using Page = WxMenuEditPage;
};

// A web-link button of the menu, handed back when filled in.
struct SettingCustomWxMenuRoute {
  static constexpr const char* path = "SettingCustomWxMenu";
  using Page = WxCustomMenuEditPage;
  PageMode action = PageMode::kAdd;
  // The button is a value inside the route, so the page's edits reach the menu only through the
  // result it hands back.
  WxMenuMenuButton button{};
  static QList<RouteField<SettingCustomWxMenuRoute>> keys() {
    return {routeKey("action", &SettingCustomWxMenuRoute::action)};
  }
  static RouteObject<SettingCustomWxMenuRoute> object() { return routeObject(&SettingCustomWxMenuRoute::button); }
};

}  // namespace tallora
