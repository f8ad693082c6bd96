#pragma once

// Enumerations of the account server's records.

#include "core/enums/enum_traits.h"

namespace tallora {

// The kinds of update package and document that the account server publishes.
enum class UpdateType {
  PC_CLIENT, MOBILE_CLIENT, PC_NOTE, MOBILE_NOTE, SEVICE_POCLICY, TRANSFER_QJ, IC_DRIVER,
  SMS_DRIVER, IM_SDK, IM_MEDIA, IM_DECODE, URL, SOUND_PAK, NEW_MOBILE_CLIENT, IOS_CLIENT,
  ANDROID_MOBILE_CLIENT, IOS_MOBILE_CLIENT, DESKTOP_WINDOWS_CLIENT,
};

template <>
struct EnumTraits<UpdateType> {
  static constexpr const char* typeName = "UpdateType";
  static constexpr EnumEntry entries[] = {
      {"PC_CLIENT", "PC客户端"},
      {"MOBILE_CLIENT", "手机端"},
      {"PC_NOTE", "PC说明文档"},
      {"MOBILE_NOTE", "手机端说明文档"},
      {"SEVICE_POCLICY", "使用协议"},
      {"TRANSFER_QJ", "导入工具"},
      {"IC_DRIVER", "读卡器驱动"},
      {"SMS_DRIVER", "短信猫驱动"},
      {"IM_SDK", "IMSDK"},
      {"IM_MEDIA", "IM 媒体播放"},
      {"IM_DECODE", "IM 解码"},
      {"URL", "域名地址"},
      {"SOUND_PAK", "语音包"},
      {"NEW_MOBILE_CLIENT", "(新)手机端"},
      {"IOS_CLIENT", "苹果手机端"},
      {"ANDROID_MOBILE_CLIENT", "安卓客户端"},
      {"IOS_MOBILE_CLIENT", "苹果客户端"},
      {"DESKTOP_WINDOWS_CLIENT", "PC通用版客户端"},
  };
};

// This client's own kind (position 17).
inline constexpr UpdateType kOwnUpdateType = UpdateType::DESKTOP_WINDOWS_CLIENT;

// The kind with that name, PC_CLIENT when none has it.
inline UpdateType updateTypeFromJson(const QString& name) {
  return enumByName<UpdateType>(name).value_or(UpdateType::PC_CLIENT);
}

}  // namespace tallora
