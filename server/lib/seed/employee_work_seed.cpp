#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// What the demo technician's own pages need: employees may clock their own lines on and off
// and add time quickly; clocking by the room's code is off (set the store option
// "employee_qrcode_assign" to "true" to switch it on).
void seedEmployeeWork(DemoSeed& seed) {
  using Scope = OptionStore::Scope;
  seed.option(Scope::Store, "workorder_employee_grant", "true");
  seed.option(Scope::Store, "enable_employee_quick_add_service", "true");
  seed.option(Scope::Store, "employee_qrcode_assign", "false");
}

}  // namespace tallora::standin
