// WeChat: the factories of the reservation shop's pages.

#include "ui/pages/areas.h"

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/wechat/wechat_appoint_main_page.h"
#include "ui/pages/wechat/wechat_grade_term_pages.h"
#include "ui/pages/wechat/wechat_option_pages.h"
#include "ui/pages/wechat/wechat_profile_pages.h"
#include "ui/pages/wechat/wechat_subscribe_pages.h"

namespace tallora {

void registerWechatPages(PageFactories& f) {
  f.add(QStringLiteral("WechatAppointMainPage"), [](const RouteValues&) -> QWidget* { return new WechatAppointMainPage(); });
  f.add(QStringLiteral("WeChatReservationEditPage"),
        [](const RouteValues&) -> QWidget* { return new WeChatReservationEditPage(); });
  f.add(QStringLiteral("WeChatPayTypeEditPage"), [](const RouteValues&) -> QWidget* { return new WeChatPayTypeEditPage(); });
  f.add(QStringLiteral("WeChatStoreSettingEditPage"),
        [](const RouteValues&) -> QWidget* { return new WeChatStoreSettingEditPage(); });
  f.add(QStringLiteral("WeChatEmployeeSettingEditPage"),
        [](const RouteValues&) -> QWidget* { return new WeChatEmployeeSettingEditPage(); });
  f.add(QStringLiteral("WeChatEmployeeSubscribePage"),
        [](const RouteValues&) -> QWidget* { return new WeChatEmployeeSubscribePage(); });
  f.add(QStringLiteral("WeChatServiceSubscribePage"),
        [](const RouteValues&) -> QWidget* { return new WeChatServiceSubscribePage(); });
  f.add(QStringLiteral("WeChatEmployeeSettingServiceSubscribePage"), [](const RouteValues& v) -> QWidget* {
    return new WeChatEmployeeSettingServiceSubscribePage(v.args<QList<qint64>>());
  });
  f.add(QStringLiteral("WeChatEmployeeSettingTagsPage"),
        [](const RouteValues& v) -> QWidget* { return new WeChatEmployeeSettingTagsPage(v.args<QList<QString>>()); });
  f.add(QStringLiteral("WechatGradeCardTermMainPage"),
        [](const RouteValues&) -> QWidget* { return new WechatGradeCardTermMainPage(); });
  f.add(QStringLiteral("WechatGradeCardTermEditPage"), [](const RouteValues& v) -> QWidget* {
    return new WechatGradeCardTermEditPage(static_cast<int>(v.integer(QStringLiteral("action"))),
                                           v.args<CustomerGradeEntity>());
  });
}

}  // namespace tallora
