/*
 * Tabulates the stored settings of the main windows as an X macro: a row hands its constant's
 * name, value type, storage key, default and description to X. The namespace block at the end
 * expands both tables, so a new row needs no second edit here. Names and keys may differ
 * (subscribeShowRange is stored under CUSTOMER_SUBSCRIBE_NOTIFY_SHOW_RANGE), and changing a key
 * cuts the setting off from values already stored under the old one. The Json rows start as an
 * empty object, which hides nothing.
 */
#pragma once

// Part of the local preferences' table (core/utils/local_prefs.h): the main windows: home items
// and lists, the phone-size main screen, linked mode, the blind-mode frame and the turn queue's
// colours.
// The rows' form and their reading: core/utils/sp_util.h.

#include "core/utils/sp_util.h"

// clang-format off
#define TALLORA_HOME_PREFS(X) \
  X(pcMainDisplay,         Json,    "pc_main_display",       "{}",    "quick items of the PC main window: switch name to false hides it") \
  X(pcMainListDisplay,     Json,    "pc_main_list_display",  "{}",    "lists of the PC home page: switch name to false hides it") \
  X(pcCustomerDisplay,     Json,    "pc_customer_display",   "{}",    "member columns \"A1\" to \"A6\": false hides one") \
  X(phoneMainSearchShow,   bool,    "phone_main_search_show", true,   "the search action of the phone-size pages, read at sign-in") \
  X(phoneMainDisplayOrder, QString, "phone_main_display_order", "",    "tiles of the phone-size main screen: their order as stored by the tile settings") \
  X(phoneMainDisplay,      Json,    "phone_main_display",     "{}",    "tiles of the phone-size main screen: switch name to false hides it") \
  X(linkageShow,           bool,    "menu_function_linkage_show", false, "the linked-mode tile of the phone-size main screen") \
  X(linkageEnable,         bool,    "menu_function_linkage_enable", false, "linked mode: the PC registers with the relay and serves the phone's requests") \
  X(linkageOther,          bool,    "voice_info_voice_linkage",      false, "the other-settings page's linked-mode box; nothing else reads it") \
  X(linkageOtherShow,      bool,    "voice_info_voice_linkage_show", false, "written back unchanged with the other-settings page's box") \
  X(subscribeShowRange,    qint64,  "CUSTOMER_SUBSCRIBE_NOTIFY_SHOW_RANGE",        0,     "reservations of the home lists: 0 today's only, any other today's and later") \
  X(pcMainResizablePart1,  QString, "pc_main_resizable_part1_percentages",         "",    "blind-mode frame: shares of the turn queue (top) and reservations (bottom), a JSON array") \
  X(pcMainResizablePart3,  QString, "pc_main_resizable_part3_percentages",         "",    "blind-mode frame: shares of rooms and beds (top) and birthdays (bottom), a JSON array") \
  X(pcMainResizableMain,   QString, "pc_main_resizable_main_percentages",          "",    "blind-mode frame: shares of the columns, a JSON array")

// Families are key patterns: %1 takes the name of the state, so emp_at_work has its background
// under emp_at_work_color and its text colour under emp_at_work_color_text. The empty default
// means that no colour has been chosen.
#define TALLORA_HOME_PREF_FAMILIES(X) \
  X(queueColor,            QString, "%1_color",              "",      "per state of the turn queue's technicians and rooms (emp_at_work, room_in_relax_bg …): its background colour as [r,g,b]; otherwise the built-in one") \
  X(queueTextColor,        QString, "%1_color_text",         "",      "per state as for queueColor: its text colour as [r,g,b]; otherwise the tile keeps its usual text colour")
// clang-format on

namespace tallora::Prefs {
// The two tables go through different macros because a plain row holds a finished key and a family
// row a pattern that still needs its %1.
TALLORA_HOME_PREFS(TALLORA_PREF_CONSTANT)
TALLORA_HOME_PREF_FAMILIES(TALLORA_PREF_FAMILY_CONSTANT)
}  // namespace tallora::Prefs
