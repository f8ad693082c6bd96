/*
 * Tabulates the settings for announcements, speech and the paired Bluetooth devices, and expands
 * them into Prefs at the end. Recorded clips and synthesised speech have separate volumes,
 * voiceRealVolume and voiceVolume, starting at 50 and 100 percent. The closing words have a type
 * of their own beside the announcer's: with the defaults the announcer is the recorded female
 * voice (2), while the closing is the stored text (1). The closing text matters for type 1 and the
 * closing file for type 4, so either may hold a value that is not in use.
 */
#pragma once

// Part of the local preferences' table (core/utils/local_prefs.h): voice announcements, the
// speech channel and the Bluetooth devices.
// The rows' form and their reading: core/utils/sp_util.h.

#include "core/utils/sp_util.h"

// clang-format off
#define TALLORA_VOICE_PREFS(X) \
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
  X(voiceDevice,           qint64,  "voice_argument_voice_device",      0,     "output device of the announcements; no page shows it, the voice page writes it back as stored") \
  X(inputerAddress,        QString, "inputerAddress",                   "",    "address of the paired Bluetooth input device") \
  X(printerAddress,        QString, "printerAddress",                   "",    "address of the paired Bluetooth receipt printer; removed when it is unpaired")
// clang-format on

namespace tallora::Prefs {
// All rows here have fixed keys. The order of the rows carries no meaning for the stored values,
// which are found by key.
TALLORA_VOICE_PREFS(TALLORA_PREF_CONSTANT)
}  // namespace tallora::Prefs
