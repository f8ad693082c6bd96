#pragma once

// The local preferences, declared once: every key the client keeps in its preferences file,
// with the type its value is read as, the value that applies while the key is absent, and
// what it means. Core and ui read and write preferences only through this table.
//
// Adding a preference: one line in TALLORA_LOCAL_PREFS below (a key composed at run time,
// such as one per store, goes in TALLORA_LOCAL_PREF_FAMILIES):
//     X(name, type, "key in the file", default, "what it means")
// The type is bool, qint64, double, QString, or Json (a JSON object kept as its text, as
// the file has always held such values). The key is the file's key letter for letter:
// stored files rely on it, so a key is never renamed. A second line with the same key
// does not compile.
//
// Reading and writing:
//     const bool on = SpUtil::get(Prefs::blindMode);        // the default when absent
//     SpUtil::set(Prefs::blindMode, false);                 // written to the file at once
//     std::optional<bool> agreed = SpUtil::find(Prefs::umengAgree);  // nothing when absent
//     SpUtil::get(Prefs::tipsStartDayMonth.at(storeId));    // a member of a family
// A stored value of another type (a text where a number belongs, a real for an integer)
// reads as the default, as an absent one does.
//
// Observing: the store does not announce changes. A preference whose change the running
// program must follow is written through its owner, which tells its listeners
// (TextSizeProvider::setTextScale, ThemeProvider::setTheme; KeyOptions::initMiniKey after
// "hotkey_switch" changed).
//
// SpUtilHelper::init opens the file; nothing reads a preference before it.

#include <QString>
#include <cstddef>
#include <iterator>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace tallora {

using Json = nlohmann::ordered_json;

// How a default is written in the table: texts (and JSON objects) as UTF-8 literals.
template <class T>
struct PrefDefaultOf {
  using type = T;
};
template <>
struct PrefDefaultOf<QString> {
  using type = const char*;
};
template <>
struct PrefDefaultOf<Json> {
  using type = const char*;
};
template <class T>
using PrefDefault = typename PrefDefaultOf<T>::type;

// One preference with a fixed key.
template <class T>
struct Pref {
  const char* key;
  PrefDefault<T> def;
  const char* meaning;  // documentation only
};

// A preference located at run time: its key and its default.
template <class T>
struct PrefKey {
  QString key;
  PrefDefault<T> def;

  PrefKey(QString k, PrefDefault<T> d) : key(std::move(k)), def(d) {}
  PrefKey(const Pref<T>& p) : key(QString::fromUtf8(p.key)), def(p.def) {}  // NOLINT: implicit on purpose
};

// A family of preferences whose keys carry a part known only at run time: "%1" in the
// pattern stands for it (a store's id in decimal, a function's name).
template <class T>
struct PrefFamily {
  const char* pattern;
  PrefDefault<T> def;
  const char* meaning;

  PrefKey<T> at(const QString& part) const { return {QString::fromUtf8(pattern).arg(part), def}; }
  PrefKey<T> at(qint64 storeId) const { return at(QString::number(storeId)); }
  // A member whose default is its own rather than the family's.
  PrefKey<T> at(const QString& part, PrefDefault<T> memberDefault) const {
    return {QString::fromUtf8(pattern).arg(part), memberDefault};
  }
};

// clang-format off
#define TALLORA_LOCAL_PREFS(X) \
  /* session and sign-in */ \
  X(token,                 QString, "token",                 "",      "the session token; held in memory only, never written to the file") \
  X(storeid,               qint64,  "storeid",               2,       "the store last worked in; a manager's or boss's next sign-in starts there") \
  X(test,                  bool,    "test",                  false,   "sign in on the account server's test environment") \
  X(username,              QString, "username",              "",      "the last account signed in with, put into the sign-in form") \
  X(password,              QString, "password",              "",      "the saved password in its protected form (GlobalInfo::saveUserPassword)") \
  X(rememberpwd,           bool,    "rememberpwd",           false,   "remember the password") \
  X(autologin,             bool,    "autologin",             false,   "sign in at start without asking") \
  X(blindMode,             bool,    "blindMode",             true,    "the blind-mode main frame and the controls that speak") \
  X(umengAgree,            bool,    "umeng_agree",           false,   "consent to the privacy policy; absent means never asked") \
  X(currentVc,             qint64,  "current_vc",            0,       "version code of the newest client the account server offered") \
  X(lastNoticeSysId,       qint64,  "last_notice_sys_id",    0,       "id of the last system notice acknowledged with \"我知道了\"") \
  X(bv,                    bool,    "bv",                    false,   "the chain edition") \
  X(editUseInstructions,   bool,    "edit_use_instructions", false,   "the help document may be edited") \
  X(locale,                QString, "locale",                "",      "language code of the client; empty: the system's") \
  X(dateInputMode,         qint64,  "date_input_mode",       0,       "date and time entry: 0 a field per part, 1 one run of digits, 2 the wheel picker") \
  X(autoStart,             bool,    "menu_function_auto_start", false, "the client starts with the system; written once the system took the change") \
  X(addItemMethod,         qint64,  "menu_function_add_item_method", 0, "adding service lines to a bill, work order or reservation: 0 one at a time, 1 several ticked at once") \
  X(addItemGuided,         qint64,  "menu_function_add_item_method_mode_1", 1, "a new service line of a bill: 1 each choice opens the next one, 0 not") \
  X(rechargeCheckoutConfirm, bool,  "menu_function_recharge_checkout_confirm", true, "a checkout or a recharge is confirmed before it is sent") \
  /* hidden command phrases of this installation; empty: the built-in phrase (HiddenCommands) */ \
  X(commandBvOn,           QString, "command_bv_on",         "",      "phrase that switches the chain edition on") \
  X(commandBvOff,          QString, "command_bv_off",        "",      "phrase that switches the chain edition off") \
  X(commandTestOn,         QString, "command_test_on",       "",      "phrase that switches the test environment on") \
  X(commandTestOff,        QString, "command_test_off",      "",      "phrase that switches the test environment off") \
  X(commandHelpEditOn,     QString, "command_help_edit_on",  "",      "phrase that lets the help document be edited") \
  X(commandHelpEditOff,    QString, "command_help_edit_off", "",      "phrase that stops the help document being edited") \
  /* look and keys */ \
  X(textScale,             qint64,  "textScale",             1,       "text size code: 0 small, 1 normal, 2 large, 3 larger, 4 the system's") \
  X(textBold,              bool,    "textBold",              false,   "bold text everywhere") \
  X(accessibleNavigation,  bool,    "accessibleNavigation",  false,   "accessible navigation while the client sets the text scale") \
  X(appTheme,              QString, "AppTheme",              "System", "theme mode: \"System\", \"Light\" or \"Dark\"") \
  X(appThemeColor,         QString, "AppThemeColor",         "normal", "key of the colour theme (Colours::themeStyleTags)") \
  X(hotkeySwitch,          qint64,  "hotkey_switch",         0,       "minimise key: 0 Ctrl+D, 1 Shift+D, 2 Ctrl+Shift+D") \
  X(hotkeySearch,          qint64,  "hotkey_search",         0,       "quick-search key: 0 Ctrl+Q, 1 Shift+Q, 2 Ctrl+Shift+Q") \
  X(hotkeySave,            bool,    "hotkey_save",           true,    "edit pages: Ctrl+S saves") \
  X(hotkeyEdit,            bool,    "hotkey_edit",           true,    "edit pages: Ctrl+E switches a viewed record to editing") \
  X(hotkeyDelete,          bool,    "hotkey_delete",         true,    "edit pages: Ctrl+Z deletes the viewed record") \
  X(pcMainDisplay,         Json,    "pc_main_display",       "{}",    "quick items of the PC main window: switch name to false hides it") \
  X(pcMainListDisplay,     Json,    "pc_main_list_display",  "{}",    "lists of the PC home page: switch name to false hides it") \
  X(pcCustomerDisplay,     Json,    "pc_customer_display",   "{}",    "member columns \"A1\" to \"A6\": false hides one") \
  X(phoneMainSearchShow,   bool,    "phone_main_search_show", true,   "the search action of the phone-size pages, read at sign-in") \
  X(linkageShow,           bool,    "menu_function_linkage_show", false, "the linked-mode tile of the phone-size main screen") \
  X(linkageEnable,         bool,    "menu_function_linkage_enable", false, "linked mode: the PC registers with the relay and serves the phone's requests") \
  X(linkageOther,          bool,    "voice_info_voice_linkage",      false, "the other-settings page's linked-mode box; nothing else reads it") \
  X(linkageOtherShow,      bool,    "voice_info_voice_linkage_show", false, "written back unchanged with the other-settings page's box") \
  /* voice announcements and the speech channel */ \
  X(voiceOpen,             bool,    "voice_argument_open_voice",        true,  "announcements on") \
  X(voiceType,             qint64,  "voice_argument_voice_type",        2,     "announcer: 0 text-to-speech, 1 recorded male voice, 2 recorded female voice") \
  X(voiceRealVolume,       qint64,  "voice_argument_voice_real_volume", 50,    "volume of the recorded clips in percent") \
  X(voiceClosingType,      qint64,  "voice_info_voice_type",            1,     "closing words: 0 none, 1 the closing text, 2 male clip, 3 female clip, 4 a sound file") \
  X(voiceClosingText,      QString, "voice_info_voice_content",         "请您带好随身物品，欢迎您的下次光临。", "the closing text spoken after a checkout") \
  X(voiceClosingFile,      QString, "voice_info_voice_file",            "",    "closing type 4: full path of a sound file on this computer") \
  X(voiceReportBalance,    bool,    "voice_info_open_balance",          true,  "say the card balance (or once-card counts left) after a bill or recharge") \
  X(voiceReportPoints,     bool,    "voice_info_open_points",           true,  "say the member's points after a bill or recharge") \
  X(voiceReportValidity,   bool,    "voice_info_open_validity",         true,  "say the card's validity date after a bill or recharge") \
  X(voiceSpeed,            qint64,  "voice_argument_voice_speed",       50,    "speech rate in percent") \
  X(voiceVolume,           qint64,  "voice_argument_voice_volume",      100,   "speech volume in percent") \
  X(voicePitch,            qint64,  "voice_argument_voice_pitch",       50,    "speech pitch in percent") \
  X(voicePerson,           qint64,  "voice_argument_voice_person",      0,     "speech voice id") \
  /* reservation, WeChat reservation and WeChat message notices */ \
  X(subscribeSound,        bool,    "customer_subscribe_notify_sound_open",        false, "reservation: play the notice sound") \
  X(subscribeVoice,        bool,    "customer_subscribe_notify_voice_open",        false, "reservation: speak the notice") \
  X(subscribePopup,        bool,    "customer_subscribe_notify_popup_open",        false, "reservation: open the reminder dialog") \
  X(wxSubscribeSoundType,  qint64,  "customer_wx_subscribe_notify_sound_type",     0,     "WeChat reservation sound: 0 none, 1 to 5 built-in, -1 the user's file") \
  X(wxSubscribeSoundPath,  QString, "customer_wx_subscribe_notify_sound_path",     "",    "WeChat reservation: the user's sound file") \
  X(wxSubscribeVoice,      bool,    "customer_subscribe_notify_wechat_voice_open", false, "WeChat reservation: speak the notice") \
  X(wxSubscribePopup,      bool,    "customer_subscribe_notify_wechat_popup_open", false, "WeChat reservation: open the reminder dialog") \
  X(wxAutoConfirmNotifyTimes, qint64, "customer_subscribe_wechat_auto_confirm_notify_times", 0, "WeChat reservation confirmed by itself: how often to remind, 0 to 5") \
  X(wxKfSound,             bool,    "wx_kf_notify_sound_open",                     false, "WeChat message: play the notice sound") \
  X(wxKfVoice,             bool,    "wx_kf_notify_voice_open",                     false, "WeChat message: speak the notice") \
  X(wxKfPopup,             bool,    "wx_kf_notify_popup_open",                     false, "WeChat message: open the message list") \
  /* the home lists and the blind-mode frame */ \
  X(subscribeShowRange,    qint64,  "CUSTOMER_SUBSCRIBE_NOTIFY_SHOW_RANGE",        0,     "reservations of the home lists: 0 today's only, any other today's and later") \
  X(pcMainResizablePart1,  QString, "pc_main_resizable_part1_percentages",         "",    "blind-mode frame: shares of the turn queue (top) and reservations (bottom), a JSON array") \
  X(pcMainResizablePart3,  QString, "pc_main_resizable_part3_percentages",         "",    "blind-mode frame: shares of rooms and beds (top) and birthdays (bottom), a JSON array") \
  X(pcMainResizableMain,   QString, "pc_main_resizable_main_percentages",          "",    "blind-mode frame: shares of the columns, a JSON array")

#define TALLORA_LOCAL_PREF_FAMILIES(X) \
  X(queueColor,            QString, "%1_color",              "",      "per state of the turn queue's technicians and rooms (emp_at_work, room_in_relax_bg …): its background colour as [r,g,b]; otherwise the built-in one") \
  X(queueTextColor,        QString, "%1_color_text",         "",      "per state as for queueColor: its text colour as [r,g,b]; otherwise the tile keeps its usual text colour") \
  X(tipsStartDayMonth,     qint64,  "%1_tips_s_day_month",   0,       "per store: the settlement month whose first-day reminder was last shown") \
  X(tipsLastDayMonth,      qint64,  "%1_tips_l_day_month",   0,       "per store: the settlement month whose last-day reminder was last shown") \
  X(functionKey,           qint64,  "%1",                    0,       "per KeyCodeFunction name: position in SettingKeyCode of the key bound to it; each function's default key is its own (keyCodeFunctionDefaultKey)")
// clang-format on

namespace Prefs {
#define TALLORA_PREF_CONSTANT(name, type, key, def, meaning) inline constexpr Pref<type> name{key, def, meaning};
#define TALLORA_PREF_FAMILY_CONSTANT(name, type, pattern, def, meaning) \
  inline constexpr PrefFamily<type> name{pattern, def, meaning};
TALLORA_LOCAL_PREFS(TALLORA_PREF_CONSTANT)
TALLORA_LOCAL_PREF_FAMILIES(TALLORA_PREF_FAMILY_CONSTANT)
#undef TALLORA_PREF_CONSTANT
#undef TALLORA_PREF_FAMILY_CONSTANT

namespace detail {
#define TALLORA_PREF_KEY(name, type, key, def, meaning) std::string_view(key),
inline constexpr std::string_view kKeys[] = {TALLORA_LOCAL_PREFS(TALLORA_PREF_KEY)
                                                 TALLORA_LOCAL_PREF_FAMILIES(TALLORA_PREF_KEY)};
#undef TALLORA_PREF_KEY
constexpr bool keysUnique() {
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    for (std::size_t j = i + 1; j < std::size(kKeys); ++j)
      if (kKeys[i] == kKeys[j]) return false;
  return true;
}
static_assert(keysUnique(), "a preference key is declared twice");
}  // namespace detail
}  // namespace Prefs

// Typed reads and writes of the program's preferences store. A table row converts to its
// `PrefKey`, so `SpUtil::get(Prefs::blindMode)` reads a row and
// `SpUtil::get(Prefs::tipsStartDayMonth.at(35))` a family member alike.
class SpUtil {
 public:
  // The stored value, or the default when the key is absent or holds another type.
  static bool get(const PrefKey<bool>& pref);
  static qint64 get(const PrefKey<qint64>& pref);
  static double get(const PrefKey<double>& pref);
  static QString get(const PrefKey<QString>& pref);
  static Json get(const PrefKey<Json>& pref);

  // The stored value when it has the preference's type; nothing otherwise.
  static std::optional<bool> find(const PrefKey<bool>& pref);
  static std::optional<qint64> find(const PrefKey<qint64>& pref);
  static std::optional<double> find(const PrefKey<double>& pref);
  static std::optional<QString> find(const PrefKey<QString>& pref);
  static std::optional<Json> find(const PrefKey<Json>& pref);

  // Stores the value; the file is rewritten at once.
  static void set(const PrefKey<bool>& pref, bool value);
  static void set(const PrefKey<qint64>& pref, qint64 value);
  static void set(const PrefKey<double>& pref, double value);
  static void set(const PrefKey<QString>& pref, const QString& value);
  static void set(const PrefKey<Json>& pref, const Json& value);

  // Forgets the value, so that the default applies again.
  template <class T>
  static void remove(const PrefKey<T>& pref) {
    removeKey(pref.key);
  }
  template <class T>
  static void remove(const Pref<T>& pref) {
    removeKey(QString::fromUtf8(pref.key));
  }

 private:
  static void removeKey(const QString& key);
};

}  // namespace tallora
