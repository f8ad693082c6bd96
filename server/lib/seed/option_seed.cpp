#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// Store options: rooms, beds and hand tokens on work orders, goods on work orders and at
// checkout, the turn queue on, cash first among the payment types, and the receipt footer
// (address, contact, phone, note). Operator options of the chain: member points on
// (calculation style 0) and search_customer_mode off.
void seedOptions(DemoSeed& seed) {
  using Scope = OptionStore::Scope;
  seed.option(Scope::Store, "workorder_room_enabled", "true");
  seed.option(Scope::Store, "workorder_bed_enable", "true");
  seed.option(Scope::Store, "workorder_token_enabled", "true");
  seed.option(Scope::Store, "workorder_checkout_with_goods", "true");
  seed.option(Scope::Store, "workqueue.turn.on", "true");
  // The shop's payment order puts cash first, so every page offers it first.
  seed.option(Scope::Store, "order_payment_arr", "[-1]");
  seed.option(Scope::Store, "print_setting_address", "上海市徐汇区漕溪北路88号");
  seed.option(Scope::Store, "print_setting_contact", "王店长");
  seed.option(Scope::Store, "print_setting_contactphone", "021-55550000");
  seed.option(Scope::Store, "print_setting_instruction", "请妥善保管小票，凭小票七日内可补开发票");
  seed.option(Scope::Operator, "vip_points_turn_on", "true");
  seed.option(Scope::Operator, "vip_points_cal_style", "0");
  seed.option(Scope::Operator, "search_customer_mode", "false");
}

}  // namespace tallora::standin
