/*
 * Holds two process-wide callbacks, handed out by reference; test for empty before calling.
 */
#include "ui/framework/app_keys.h"

namespace tallora {

std::function<void()>& AppKeys::reloadMiniKey() {
  static std::function<void()> f;
  return f;
}

std::function<void()>& AppKeys::reloadSearchKey() {
  static std::function<void()> f;
  return f;
}

}  // namespace tallora
