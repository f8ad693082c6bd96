/*
 * Builds a WeChat deep link and has the URL launcher open it; a refused open and an exception both
 * end in the same toast.
 */
#include "core/utils/wx_mini_program_utils.h"

#include <QUrl>

#include "core/global/ui_hooks.h"
#include "platform/urls/url_launcher.h"

namespace tallora {

QString WxMiniProgramUtils::pravelAppId() {
  const QString env = qEnvironmentVariable("TALLORA_PRAVEL_APP_ID");
  // A variable that is set but empty counts as unset.
  return env.isEmpty() ? QStringLiteral("wx8c3e1f5a2d9b7046") : env;
}

QString WxMiniProgramUtils::pravelLink() {
  // Percent-encoding keeps a "&" in an app id taken from the environment from starting another
  // query parameter.
  return QStringLiteral("weixin://dl/business/?appid=") + QString::fromLatin1(QUrl::toPercentEncoding(pravelAppId())) +
         QStringLiteral("&path=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("pages/login")));
}

void WxMiniProgramUtils::launchTlqPravel() {
  bool opened = false;
  try {
    opened = UrlLauncher::instance().openUrl(pravelLink());
  } catch (...) {
    opened = false;
  }
  if (!opened) hooks::toastShow(QStringLiteral("无法打开微信，请确认已安装微信"));
}

}  // namespace tallora
