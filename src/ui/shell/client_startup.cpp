#include "ui/shell/client_startup.h"

#include <QLoggingCategory>

#include "core/global/core_hooks.h"
#include "core/global/global_info.h"
#include "core/utils/sp_util_helper.h"
#include "platform/audio/audio_player.h"
#include "platform/ble/ble_central.h"
#include "platform/connectivity/connectivity.h"
#include "platform/folders/standard_folders.h"
#include "platform/printer/spooler.h"
#include "platform/secure/password_protector.h"
#include "platform/shell_integration/shell_integration.h"
#include "platform/tts/text_to_speech.h"
#include "platform/update/update_host.h"
#include "platform/urls/url_launcher.h"
#include "ui/shell/key_options.h"
#include "ui/shell/linked_mode_hooks.h"
#include "ui/shell/my_app.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/ui_hooks_install.h"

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

// Each service is made here and installed at once; none touches its device before its
// first use (the speech engine connects on the first text, the sound player looks for its
// media elements on the first sound), so the window is not kept waiting.
PlatformServices::PlatformServices() {
  credentials = PasswordProtector::makeSystem();  // the saved login password: the user's credential store
  PasswordProtector::setInstance(credentials.get());
  speech = TextToSpeech::makeSystem();  // speech: the system's engine
  TextToSpeech::setInstance(speech.get());
  sound = AudioPlayer::makeSystem();  // sound files: QtMultimedia, silent without its backend
  AudioPlayer::setInstance(sound.get());
  spooler = Spooler::makeSystem();  // receipts: raw jobs on the system's print spooler
  Spooler::setInstance(spooler.get());
  ble = BleCentral::makeSystem();  // Bluetooth LE: the card reader and the printer page
  BleCentral::setInstance(ble.get());
  connectivity = Connectivity::makeSystem();  // whether any network is reachable
  Connectivity::setInstance(connectivity.get());
  urls = UrlLauncher::makeSystem();  // links: the desktop's browser
  UrlLauncher::setInstance(urls.get());
  updates = UpdateHost::makeSystem();  // update packages: Downloads folder, https, update script
  UpdateHost::setInstance(updates.get());
  shell = ShellIntegration::makeSystem();  // autostart and the desktop shortcut
  ShellIntegration::setInstance(shell.get());
  folders = StandardFolders::makeSystem();  // Downloads, temporary and documents folders
  StandardFolders::setInstance(folders.get());
}

PlatformServices::~PlatformServices() {
  StandardFolders::setInstance(nullptr);
  ShellIntegration::setInstance(nullptr);
  UpdateHost::setInstance(nullptr);
  UrlLauncher::setInstance(nullptr);
  Connectivity::setInstance(nullptr);
  BleCentral::setInstance(nullptr);
  Spooler::setInstance(nullptr);
  AudioPlayer::setInstance(nullptr);
  TextToSpeech::setInstance(nullptr);
  PasswordProtector::setInstance(nullptr);
}

ClientSession::ClientSession() = default;
ClientSession::~ClientSession() {
  // The pages go before the session objects they may still refer to, the services last.
  windowManager.reset();
  app.reset();
  lifecycle.reset();
  services.reset();
}

// The one place that wires the client, in this order:
// 1. The preferences file: every later step may read a preference.
// 2. The window with the single-instance guard: a second launch hands its arguments to the
//    running copy and ends here, before it has touched any device.
// 3. This computer's services (PlatformServices): credential store, speech, sound, receipt
//    printer, card reader, connectivity, URL launcher, update host, shell integration. Until
//    now every seam held its inert stand-in.
// 4. The core's hooks (installCoreHooks): the records' session context, the settlement day,
//    the change bits to the cache helper, the loaders, the shutdown of speech, sound and
//    devices; all before the first request, which the login page sends.
// 5. The page framework's hooks (toasts, progress), the shell's (routes, dialogs, the
//    toast speaker, the help pages) and linked mode's (its input dialog, the data-search
//    reprints): the core reaches the screens through them.
// 6. The release of the session when the client ends, then the application object (logging,
//    the account server's client, the routes) and the login page.
std::unique_ptr<ClientSession> ClientStartup::start(const QStringList& arguments) {
  auto session = std::make_unique<ClientSession>();
  SpUtilHelper::init();
  session->windowManager = std::make_unique<WindowManager>();
  if (KeyOptions::initWindowsManager(arguments) == KeyOptions::Startup::handedOver) return nullptr;
  session->services = std::make_unique<PlatformServices>();
  installCoreHooks();
  installUiHooks();
  MyApp::installShellHooks();
  installLinkedModeHooks();
  session->lifecycle = std::make_unique<LifecycleEventHandler>([] { GlobalInfo::release(); });
  session->app = std::make_unique<MyApp>();
  session->app->build(*session->windowManager);
  return session;
}

}  // namespace tallora
