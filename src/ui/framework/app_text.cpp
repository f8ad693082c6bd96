/*
 * Shares two callbacks by reference: assigning replaces one for all, calling an empty one throws.
 */
#include "ui/framework/app_text.h"

namespace tallora {

std::function<void(int)>& AppText::setTextScale() {
  static std::function<void(int)> f;
  return f;
}

std::function<void(bool)>& AppText::setTextBold() {
  static std::function<void(bool)> f;
  return f;
}

}  // namespace tallora
