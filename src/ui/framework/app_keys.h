#pragma once

// The application's two chosen hot keys (minimise, quick search), registered by the shell:
// a page that changes the stored choice asks for the key to be registered again through
// these, without reaching above the framework.

#include <functional>

namespace tallora {

class AppKeys {
 public:
  // Set by the shell; none until then (a test without the shell registers nothing).
  static std::function<void()>& reloadMiniKey();
  static std::function<void()>& reloadSearchKey();
};

}  // namespace tallora
