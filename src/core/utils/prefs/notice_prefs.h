/*
 * Tabulates which notices are given for reservations, WeChat reservations and WeChat messages, and
 * expands the rows into Prefs at the end. Every switch starts off and the sound type starts at 0,
 * so an installation with nothing stored plays, speaks and opens nothing. The sound type and the
 * sound path belong together: the path matters for type -1, the user's own file.
 */
#pragma once

// Part of the local preferences' table (core/utils/local_prefs.h): notices of reservations,
// WeChat reservations and WeChat messages.
// The rows' form and their reading: core/utils/sp_util.h.

#include "core/utils/sp_util.h"

// clang-format off
#define TALLORA_NOTICE_PREFS(X) \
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
  X(wxKfPopup,             bool,    "wx_kf_notify_popup_open",                     false, "WeChat message: open the message list")
// clang-format on

namespace tallora::Prefs {
// The stored keys mix "wx" and "wechat" where the constants have "wx" throughout. Code should use
// the constants, since a key spelled by analogy would miss the stored value.
TALLORA_NOTICE_PREFS(TALLORA_PREF_CONSTANT)
}  // namespace tallora::Prefs
