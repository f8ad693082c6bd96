// WeChat: the factories of the reservation shop's pages.

#include "ui/pages/areas.h"

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/wechat/wechat_activity_pages.h"
#include "ui/pages/wechat/wechat_agreement_page.h"
#include "ui/pages/wechat/wechat_appoint_main_page.h"
#include "ui/pages/wechat/wechat_comment_page.h"
#include "ui/pages/wechat/wechat_coupon_pages.h"
#include "ui/pages/wechat/wechat_grade_term_pages.h"
#include "ui/pages/wechat/wechat_option_pages.h"
#include "ui/pages/wechat/wechat_profile_pages.h"
#include "ui/pages/wechat/wechat_remark_page.h"
#include "ui/pages/wechat/wechat_share_page.h"
#include "ui/pages/wechat/wechat_subscribe_pages.h"
#include "ui/pages/wechat/wechat_wheel_page.h"
#include "ui/pages/wechat/wx_kf_pages.h"
#include "ui/pages/wechat/wx_marketing_pages.h"
#include "ui/pages/wechat/wx_menu_pages.h"
#include "ui/pages/wechat/wx_reply_pages.h"

namespace tallora {

// Fills the table that turns a page name into a new page. The lambdas capture nothing and run only
// when a page is asked for, so registering builds no widget. The names are plain strings: a
// misspelt one still compiles and shows up only when that page is opened.
void registerWechatPages(PageFactories& f) {
  // The written return type gives the factories one common signature; left out, each lambda would
  // return a pointer to its own page class. The page is created without a parent, so the caller
  // has to take ownership of it.
  f.add(QStringLiteral("WechatAppointMainPage"), [](const RouteValues&) -> QWidget* { return new WechatAppointMainPage(); });
  f.add(QStringLiteral("WeChatReservationEditPage"),
        [](const RouteValues&) -> QWidget* { return new WeChatReservationEditPage(); });
  // Like the reservation page above, this one needs no route values, because it reads the saved
  // options and GlobalInfo::store in its initState.
  f.add(QStringLiteral("WeChatPayTypeEditPage"), [](const RouteValues&) -> QWidget* { return new WeChatPayTypeEditPage(); });
  // No record is passed in: the page copies GlobalInfo::store itself.
  f.add(QStringLiteral("WeChatStoreSettingEditPage"),
        [](const RouteValues&) -> QWidget* { return new WeChatStoreSettingEditPage(); });
  // The page opens on the first cached technician and lets the user switch there, so no id comes
  // with the route.
  f.add(QStringLiteral("WeChatEmployeeSettingEditPage"),
        [](const RouteValues&) -> QWidget* { return new WeChatEmployeeSettingEditPage(); });
  f.add(QStringLiteral("WeChatEmployeeSubscribePage"),
        [](const RouteValues&) -> QWidget* { return new WeChatEmployeeSubscribePage(); });
  // This name and the longer one ending in "ServiceSubscribePage" below stand for different pages;
  // mixing them up would still compile.
  f.add(QStringLiteral("WeChatServiceSubscribePage"),
        [](const RouteValues&) -> QWidget* { return new WeChatServiceSubscribePage(); });
  // The list type is named in the call, so whoever opens this page has to pass a QList<qint64>.
  // The technician page keeps its bindServices in that type and takes only that type back as a
  // result.
  f.add(QStringLiteral("WeChatEmployeeSettingServiceSubscribePage"), [](const RouteValues& v) -> QWidget* {
    return new WeChatEmployeeSettingServiceSubscribePage(v.args<QList<qint64>>());
  });
  // In Qt 6 QStringList is the same type as QList<QString>, so a QStringList passed as the
  // argument matches here.
  f.add(QStringLiteral("WeChatEmployeeSettingTagsPage"),
        [](const RouteValues& v) -> QWidget* { return new WeChatEmployeeSettingTagsPage(v.args<QList<QString>>()); });
  f.add(QStringLiteral("WechatGradeCardTermMainPage"),
        [](const RouteValues&) -> QWidget* { return new WechatGradeCardTermMainPage(); });
  f.add(QStringLiteral("WechatGradeCardTermEditPage"), [](const RouteValues& v) -> QWidget* {
    return new WechatGradeCardTermEditPage(static_cast<int>(v.integer(QStringLiteral("action"))),
                                           v.args<CustomerGradeEntity>());
  });
  f.add(QStringLiteral("WechatChargeActivityMainPage"),
        [](const RouteValues&) -> QWidget* { return new WechatChargeActivityMainPage(); });
  // Two sources are joined here: "action" is looked up by name and cast to int, while the record
  // comes as one typed object through args. The two must be supplied together by whoever opens the
  // page.
  f.add(QStringLiteral("WechatChargeActivityEditPage"), [](const RouteValues& v) -> QWidget* {
    return new WechatChargeActivityEditPage(static_cast<int>(v.integer(QStringLiteral("action"))),
                                            v.args<WxhActivityEntity>());
  });
  f.add(QStringLiteral("WechatCommentPage"), [](const RouteValues&) -> QWidget* { return new WechatCommentPage(); });
  f.add(QStringLiteral("WechatReservationRemarkPage"),
        [](const RouteValues&) -> QWidget* { return new WechatReservationRemarkPage(); });
  f.add(QStringLiteral("WeChatChargeAgreementEditPage"),
        [](const RouteValues&) -> QWidget* { return new WeChatChargeAgreementEditPage(); });
  f.add(QStringLiteral("WechatMpWheelMainPage"), [](const RouteValues&) -> QWidget* { return new WechatMpWheelMainPage(); });
  f.add(QStringLiteral("WeChatShareEditPage"), [](const RouteValues&) -> QWidget* { return new WeChatShareEditPage(); });
  f.add(QStringLiteral("WechatCouponMainPage"), [](const RouteValues&) -> QWidget* { return new WechatCouponMainPage(); });
  f.add(QStringLiteral("WechatCouponEditPage"), [](const RouteValues& v) -> QWidget* {
    return new WechatCouponEditPage(static_cast<int>(v.integer(QStringLiteral("action"))), v.args<WxhCouponEntity>());
  });
  f.add(QStringLiteral("WxAutoReplyMainPage"), [](const RouteValues&) -> QWidget* { return new WxAutoReplyMainPage(); });
  f.add(QStringLiteral("WxAutoReplyEditPage"), [](const RouteValues& v) -> QWidget* {
    return new WxAutoReplyEditPage(static_cast<int>(v.integer(QStringLiteral("action"))), v.args<WxReplyEntity>());
  });
  f.add(QStringLiteral("WxKfMarketingListPage"), [](const RouteValues&) -> QWidget* { return new WxKfMarketingListPage(); });
  f.add(QStringLiteral("WxKfMarketingEditPage"), [](const RouteValues& v) -> QWidget* {
    return new WxKfMarketingEditPage(static_cast<int>(v.integer(QStringLiteral("action"))), v.args<WxBroadcastEntity>());
  });
  f.add(QStringLiteral("WxKfMainPage"), [](const RouteValues&) -> QWidget* { return new WxKfMainPage(); });
  // The user's "openId" is read as text by its name, next to the entity passed as the argument, so
  // the page gets both and neither is derived from the other here.
  f.add(QStringLiteral("WxKfMessagePage"), [](const RouteValues& v) -> QWidget* {
    return new WxKfMessagePage(v.text(QStringLiteral("openId")), v.args<WxKfUserEntity>());
  });
  f.add(QStringLiteral("WxMenuEditPage"), [](const RouteValues&) -> QWidget* { return new WxMenuEditPage(); });
  // The argument is a single WxMenuMenuButton, so this page is given one button, whereas the menu
  // page above is built without any argument.
  f.add(QStringLiteral("WxCustomMenuEditPage"), [](const RouteValues& v) -> QWidget* {
    return new WxCustomMenuEditPage(static_cast<int>(v.integer(QStringLiteral("action"))), v.args<WxMenuMenuButton>());
  });
}

}  // namespace tallora
