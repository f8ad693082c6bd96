// Linked mode with a phone and the Bluetooth devices: the route table.

#include "ui/pages/areas.h"

#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerDeviceRoutes(RouteTable& t) {
  t.add("/RemoteMain", "RemoteMainPage");
  t.add("BlePrinterSetting", "BlePrinterSettingPage");
  t.add("BleInputSetting", "BleInputSettingPage");
}

}  // namespace tallora
