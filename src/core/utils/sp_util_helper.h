#pragma once

// The local preferences as the session code reads them.

#include <QString>

namespace tallora {

namespace PrefKeys {
inline const QString token = QStringLiteral("token");
inline const QString storeid = QStringLiteral("storeid");
inline const QString test = QStringLiteral("test");
inline const QString password = QStringLiteral("password");
inline const QString blindMode = QStringLiteral("blindMode");
inline const QString bv = QStringLiteral("bv");
// The id of the last system notice the user acknowledged ("我知道了").
inline const QString lastNoticeSysId = QStringLiteral("last_notice_sys_id");

// The voice announcer and the speech channel.
inline const QString voiceOpen = QStringLiteral("voice_argument_open_voice");
inline const QString voiceType = QStringLiteral("voice_argument_voice_type");
inline const QString voiceRealVolume = QStringLiteral("voice_argument_voice_real_volume");
inline const QString voiceClosingType = QStringLiteral("voice_info_voice_type");
inline const QString voiceClosingText = QStringLiteral("voice_info_voice_content");
inline const QString voiceSpeed = QStringLiteral("voice_argument_voice_speed");
inline const QString voiceVolume = QStringLiteral("voice_argument_voice_volume");
inline const QString voicePitch = QStringLiteral("voice_argument_voice_pitch");
inline const QString voicePerson = QStringLiteral("voice_argument_voice_person");

// The reservation, WeChat reservation and WeChat message notices (all default false, the
// sound type 0 and the sound path empty).
inline const QString subscribeSound = QStringLiteral("customer_subscribe_notify_sound_open");
inline const QString subscribeVoice = QStringLiteral("customer_subscribe_notify_voice_open");
inline const QString subscribePopup = QStringLiteral("customer_subscribe_notify_popup_open");
inline const QString wxSubscribeSoundType = QStringLiteral("customer_wx_subscribe_notify_sound_type");
inline const QString wxSubscribeSoundPath = QStringLiteral("customer_wx_subscribe_notify_sound_path");
inline const QString wxSubscribeVoice = QStringLiteral("customer_subscribe_notify_wechat_voice_open");
inline const QString wxSubscribePopup = QStringLiteral("customer_subscribe_notify_wechat_popup_open");
inline const QString wxKfSound = QStringLiteral("wx_kf_notify_sound_open");
inline const QString wxKfVoice = QStringLiteral("wx_kf_notify_voice_open");
inline const QString wxKfPopup = QStringLiteral("wx_kf_notify_popup_open");

// The phone-size main screen's linked-mode tile (default false).
inline const QString linkageShow = QStringLiteral("menu_function_linkage_show");

// The settlement months in which a store's first-day and last-day reminders were last shown:
// the store's id, "_" and the name ("35_tips_s_day_month").
QString tipsStartDayMonth(qint64 storeId);
QString tipsLastDayMonth(qint64 storeId);
}  // namespace PrefKeys

class SpUtilHelper {
 public:
  // Opens the preferences file of the application-data folder (or `path`) and installs it
  // as the program's store. A file that cannot be read, or is no JSON (not UTF-8 text, a
  // lone "{"), is deleted first, so that start-up goes on with every preference at its
  // default; any JSON value is kept. Nothing may read a preference before this. The session token is kept in memory only: never written to
  // the file, and a token found in the file is removed.
  static void init(const QString& path = QString());

  // The session token (empty when none).
  static QString token();
  static void setToken(const QString& token);
  static void clearToken();
  // The store id of requests: 2 when never written.
  static qint64 storeId();
  static void setStoreId(qint64 id);
  // Whether the test account server is chosen.
  static bool isTest();
  // "blindMode": the blind-mode main page and speaking controls; true when never written.
  static bool isBlindMode();
};

}  // namespace tallora
