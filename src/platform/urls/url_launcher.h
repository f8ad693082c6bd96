#pragma once

// Hands a URL to the operating system, which opens it in the application registered for it.

#include <QString>

namespace tallora {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // False when no application took the URL.
  virtual bool openUrl(const QString& url) = 0;

  // The installed launcher, else the system's.
  static UrlLauncher& instance();
  // Installs a launcher (not owned); nullptr restores the system's.
  static void setInstance(UrlLauncher* launcher);
};

}  // namespace tallora
