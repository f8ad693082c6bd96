#pragma once

// The consent to the privacy policy (and the push and usage-statistics services it names).

#include <optional>

namespace tallora {

class UmengHelper {
 public:
  // The preference "umeng_agree"; none when it was never stored.
  static std::optional<bool> isAgreed();
  // Stores "umeng_agree" = true.
  static void agree();
};

}  // namespace tallora
