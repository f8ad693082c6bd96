#include "ui/shell/client_startup.h"

#include <QLoggingCategory>

#include "core/global/global_info.h"
#include "core/utils/sp_util_helper.h"
#include "ui/shell/key_options.h"
#include "ui/shell/my_app.h"
#include "ui/shell/window_manager.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcZone, "tallora.app.error")
}

void dropUncaughtError(const char* what) {
  // Developers see it with debug lines switched on; the user sees nothing.
  qCDebug(lcZone) << "uncaught error:" << (what ? what : "unknown");
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("tallora"));
  setApplicationDisplayName(QStringLiteral("Tallora通用版"));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    dropUncaughtError(e.what());
  } catch (...) {
    dropUncaughtError(nullptr);
  }
  return false;
}

ClientSession::ClientSession() = default;
ClientSession::~ClientSession() {
  // The pages go before the session objects they may still refer to.
  windowManager.reset();
  app.reset();
  lifecycle.reset();
}

std::unique_ptr<ClientSession> ClientStartup::start(const QStringList& arguments) {
  auto session = std::make_unique<ClientSession>();
  SpUtilHelper::init();
  session->windowManager = std::make_unique<WindowManager>();
  if (KeyOptions::initWindowsManager(arguments) == KeyOptions::Startup::handedOver) return nullptr;
  session->lifecycle = std::make_unique<LifecycleEventHandler>([] { GlobalInfo::release(); });
  session->app = std::make_unique<MyApp>();
  session->app->build(*session->windowManager);
  return session;
}

}  // namespace tallora
