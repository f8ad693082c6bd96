#pragma once

// Hands a URL to the operating system, which opens it in the application registered for it.

#include <QString>
#include <memory>

namespace tallora {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // False when no application took the URL.
  virtual bool openUrl(const QString& url) = 0;

  // The installed launcher, else one that opens nothing.
  static UrlLauncher& instance();
  // Installs a launcher (not owned); nullptr restores the one that opens nothing.
  static void setInstance(UrlLauncher* launcher);
  // The system's (the desktop services).
  static std::unique_ptr<UrlLauncher> makeSystem();
};

}  // namespace tallora
