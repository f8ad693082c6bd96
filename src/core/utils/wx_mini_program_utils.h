#pragma once

#include <QString>

namespace tallora {

class WxMiniProgramUtils {
 public:
  WxMiniProgramUtils() = delete;

  // Opens the mini program Pravel in WeChat; when the system cannot, the toast
  // "无法打开微信，请确认已安装微信".
  static void launchTlqPravel();

  // The deep link: weixin://dl/business/?appid=<app id>&path=pages%2Flogin.
  static QString pravelLink();
  // The mini program's app id: TALLORA_PRAVEL_APP_ID when set, else the built-in one.
  static QString pravelAppId();
};

}  // namespace tallora
