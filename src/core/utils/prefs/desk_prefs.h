#pragma once

// Part of the local preferences' table (core/utils/local_prefs.h): the front desk's pages: bills,
// work orders, reservations, members and SMS.
// The rows' form and their reading: core/utils/sp_util.h.

#include "core/utils/sp_util.h"

// clang-format off
#define TALLORA_DESK_PREFS(X) \
  X(addItemMethod,         qint64,  "menu_function_add_item_method", 0, "adding service lines to a bill, work order or reservation: 0 one at a time, 1 several ticked at once") \
  X(addItemGuided,         qint64,  "menu_function_add_item_method_mode_1", 1, "a new service line of a bill: 1 each choice opens the next one, 0 not") \
  X(rechargeCheckoutConfirm, bool,  "menu_function_recharge_checkout_confirm", true, "a checkout or a recharge is confirmed before it is sent") \
  X(customerOrderType,     qint64,  "customer_main_order_type", -1,   "order of the member list: position in CustomerOrderType; -1 or unknown, newest first") \
  X(pcAddCustomerDisplay,  Json,    "pc_add_customer_display", "{}",  "fields of the new-member forms (PcAddCustomerDisplayEnum): switch name to false hides one, true shows one; otherwise its own default") \
  X(smsTemplates,          QStringList, "sms_template_content_key", "[]", "the texts of the SMS templates page, in their order")
// clang-format on

namespace tallora::Prefs {
TALLORA_DESK_PREFS(TALLORA_PREF_CONSTANT)
}  // namespace tallora::Prefs
