#pragma once

// The routes of linked mode and the Bluetooth devices (typed_route.h). None carries a key:
// the Bluetooth rows keep the catalogue's names without a slash.

#include "ui/framework/routes/typed_route.h"

namespace tallora {

class BleInputSettingPage;
class BlePrinterSettingPage;
class RemoteMainPage;

struct RemoteMainRoute {
  static constexpr const char* path = "/RemoteMain";
  using Page = RemoteMainPage;
};

struct BlePrinterSettingRoute {
  static constexpr const char* path = "BlePrinterSetting";
  using Page = BlePrinterSettingPage;
};

struct BleInputSettingRoute {
  static constexpr const char* path = "BleInputSetting";
  using Page = BleInputSettingPage;
};

}  // namespace tallora
