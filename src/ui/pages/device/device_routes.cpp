// Linked mode with a phone and the Bluetooth devices: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/device/ble_device_pages.h"
#include "ui/pages/device/device_routes.h"
#include "ui/pages/device/remote_main_page.h"

namespace tallora {

void registerDeviceRoutes(RouteTable& t) {
  addRoute<RemoteMainRoute>(t);
  addRoute<BlePrinterSettingRoute>(t);
  addRoute<BleInputSettingRoute>(t);
}

}  // namespace tallora
