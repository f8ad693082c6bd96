#pragma once

// Part of the local preferences' table (core/utils/local_prefs.h): session and sign-in, the
// edition, the hidden command phrases and the store's reminders.
// The rows' form and their reading: core/utils/sp_util.h.

#include "core/utils/sp_util.h"

// clang-format off
#define TALLORA_SESSION_PREFS(X) \
  X(token,                 QString, "token",                 "",      "the session token; held in memory only, never written to the file") \
  X(storeid,               qint64,  "storeid",               2,       "the store last worked in; a manager's or boss's next sign-in starts there") \
  X(test,                  bool,    "test",                  false,   "sign in on the account server's test environment") \
  X(username,              QString, "username",              "",      "the last account signed in with, put into the sign-in form") \
  X(password,              QString, "password",              "",      "the saved password in its protected form (GlobalInfo::saveUserPassword)") \
  X(rememberpwd,           bool,    "rememberpwd",           false,   "remember the password") \
  X(autologin,             bool,    "autologin",             false,   "sign in at start without asking") \
  X(blindMode,             bool,    "blindMode",             true,    "the blind-mode main frame and the controls that speak") \
  X(umengAgree,            bool,    "umeng_agree",           false,   "consent to the privacy policy; absent means never asked") \
  X(agreePrivacyPolicy,    bool,    "is_agree_privacy_policy", false, "the box \"我已阅读并同意\" of the account pages, ticked once agreed") \
  X(currentVc,             qint64,  "current_vc",            0,       "version code of the newest client the account server offered") \
  X(lastNoticeSysId,       qint64,  "last_notice_sys_id",    0,       "id of the last system notice acknowledged with \"我知道了\"") \
  X(bv,                    bool,    "bv",                    false,   "the chain edition") \
  X(editUseInstructions,   bool,    "edit_use_instructions", false,   "the help document may be edited") \
  X(autoStart,             bool,    "menu_function_auto_start", false, "the client starts with the system; written once the system took the change") \
  /* hidden command phrases of this installation; empty: the built-in phrase (HiddenCommands) */ \
  X(commandBvOn,           QString, "command_bv_on",         "",      "phrase that switches the chain edition on") \
  X(commandBvOff,          QString, "command_bv_off",        "",      "phrase that switches the chain edition off") \
  X(commandTestOn,         QString, "command_test_on",       "",      "phrase that switches the test environment on") \
  X(commandTestOff,        QString, "command_test_off",      "",      "phrase that switches the test environment off") \
  X(commandHelpEditOn,     QString, "command_help_edit_on",  "",      "phrase that lets the help document be edited") \
  X(commandHelpEditOff,    QString, "command_help_edit_off", "",      "phrase that stops the help document being edited")

// Each store has its own pair of keys: with 2 in place of %1 they are 2_tips_s_day_month and
// 2_tips_l_day_month. Storing the month last shown, and not a yes or no, lets a reminder fall due
// again in the next month without a reset. The default 0 is no month, so it matches none.
#define TALLORA_SESSION_PREF_FAMILIES(X) \
  X(tipsStartDayMonth,     qint64,  "%1_tips_s_day_month",   0,       "per store: the settlement month whose first-day reminder was last shown") \
  X(tipsLastDayMonth,      qint64,  "%1_tips_l_day_month",   0,       "per store: the settlement month whose last-day reminder was last shown")
// clang-format on

namespace tallora::Prefs {
// Family rows need their own macro because their keys are incomplete until %1 is filled in.
TALLORA_SESSION_PREFS(TALLORA_PREF_CONSTANT)
TALLORA_SESSION_PREF_FAMILIES(TALLORA_PREF_FAMILY_CONSTANT)
}  // namespace tallora::Prefs
