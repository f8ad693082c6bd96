/*
 * Tabulates the settings for look, language, date entry and keys, and expands them into Prefs at
 * the end. Several rows store a code whose meaning is its number (textScale 1 is normal,
 * hotkeySearch 0 is Ctrl+Q), so renumbering would change what installations have already stored.
 * The two theme rows store texts instead, and the three edit-page keys are plain switches that
 * start on.
 */
#pragma once

// Part of the local preferences' table (core/utils/local_prefs.h): look, language, date entry and
// keys.
// The rows' form and their reading: core/utils/sp_util.h.

#include "core/utils/sp_util.h"

// clang-format off
#define TALLORA_LOOK_PREFS(X) \
  X(locale,                QString, "locale",                "",      "language code of the client; empty: the system's") \
  X(dateInputMode,         qint64,  "date_input_mode",       0,       "date and time entry: 0 a field per part, 1 one run of digits, 2 the wheel picker") \
  X(textScale,             qint64,  "textScale",             1,       "text size code: 0 small, 1 normal, 2 large, 3 larger, 4 the system's") \
  X(textBold,              bool,    "textBold",              false,   "bold text everywhere") \
  X(accessibleNavigation,  bool,    "accessibleNavigation",  false,   "accessible navigation while the client sets the text scale") \
  X(appTheme,              QString, "AppTheme",              "System", "theme mode: \"System\", \"Light\" or \"Dark\"") \
  X(appThemeColor,         QString, "AppThemeColor",         "normal", "key of the colour theme (Colours::themeStyleTags)") \
  X(hotkeySwitch,          qint64,  "hotkey_switch",         0,       "minimise key: 0 Ctrl+D, 1 Shift+D, 2 Ctrl+Shift+D") \
  X(hotkeySearch,          qint64,  "hotkey_search",         0,       "quick-search key: 0 Ctrl+Q, 1 Shift+Q, 2 Ctrl+Shift+Q") \
  X(hotkeySave,            bool,    "hotkey_save",           true,    "edit pages: Ctrl+S saves") \
  X(hotkeyEdit,            bool,    "hotkey_edit",           true,    "edit pages: Ctrl+E switches a viewed record to editing") \
  X(hotkeyDelete,          bool,    "hotkey_delete",         true,    "edit pages: Ctrl+Z deletes the viewed record")

// The pattern is the bare function name, with nothing to set it apart from the fixed keys above; a
// function named "locale" would share that setting's key. The 0 in the row is one value for the
// whole family, whereas the real default differs by function.
#define TALLORA_LOOK_PREF_FAMILIES(X) \
  X(functionKey,           qint64,  "%1",                    0,       "per KeyCodeFunction name: position in SettingKeyCode of the key bound to it; each function's default key is its own (keyCodeFunctionDefaultKey)")
// clang-format on

namespace tallora::Prefs {
// Plain rows become finished keys, family rows patterns.
TALLORA_LOOK_PREFS(TALLORA_PREF_CONSTANT)
TALLORA_LOOK_PREF_FAMILIES(TALLORA_PREF_FAMILY_CONSTANT)
}  // namespace tallora::Prefs
