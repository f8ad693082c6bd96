#pragma once

// The application's text size and weight, applied by the shell: a page that changes the
// stored choice has the whole client follow at once through these, without reaching above
// the framework.

#include <functional>

namespace tallora {

class AppText {
 public:
  // Set by the shell; none until then (a test without the shell changes no font).
  static std::function<void(int code)>& setTextScale();
  static std::function<void(bool bold)>& setTextBold();
};

}  // namespace tallora
