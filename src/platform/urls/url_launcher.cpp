/*
 * Passes URLs to the desktop services through one replaceable launcher. Until setInstance()
 * installs one, instance() answers with an object that refuses each URL, so callers need no null
 * check.
 */
#include "platform/urls/url_launcher.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace tallora {

namespace {

class SystemUrlLauncher : public UrlLauncher {
 public:
  bool openUrl(const QString& url) override {
    // The desktop services need the GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    // Strict parsing makes malformed text invalid instead of correcting it, so it ends as false
    // before the desktop services are called.
    const QUrl u(url, QUrl::StrictMode);
    return u.isValid() && QDesktopServices::openUrl(u);
  }
};

class NoUrlLauncher : public UrlLauncher {
 public:
  bool openUrl(const QString&) override { return false; }
};

UrlLauncher* g_launcher = nullptr;

}  // namespace

UrlLauncher& UrlLauncher::instance() {
  static NoUrlLauncher none;
  return g_launcher ? *g_launcher : none;
}

std::unique_ptr<UrlLauncher> UrlLauncher::makeSystem() { return std::make_unique<SystemUrlLauncher>(); }

void UrlLauncher::setInstance(UrlLauncher* launcher) { g_launcher = launcher; }

}  // namespace tallora
