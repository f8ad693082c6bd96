#pragma once

namespace tallora {

// The text-to-speech defaults, in percent.
struct Constant {
  static constexpr int VOICE_ARGUMENT_VOICE_SPEED_DEFAULT = 50;
  static constexpr int VOICE_ARGUMENT_VOICE_PITCH_DEFAULT = 50;
};

}  // namespace tallora
