#pragma once

// The client's start (ClientStartup::start; the order and its reasons are at its
// definition): the preferences file, the window with the single-instance guard, this
// computer's services, the hooks of the core, of the page framework and of the shell, the
// release of the session when the client ends, the application object and the home page.

#include <QApplication>
#include <QStringList>
#include <memory>
#include <optional>

namespace tallora {

class AudioPlayer;
class BleCentral;
class Connectivity;
class LifecycleEventHandler;
class MyApp;
class PasswordProtector;
class Spooler;
class ShellIntegration;
class StandardFolders;
class TextToSpeech;
class UpdateHost;
class UrlLauncher;
class WindowManager;

// The real services of this computer, installed for the client's run in place of the inert
// ones that every seam starts with; the inert ones are back once these end.
struct PlatformServices {
  PlatformServices();
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  std::unique_ptr<PasswordProtector> credentials;
  std::unique_ptr<TextToSpeech> speech;
  std::unique_ptr<AudioPlayer> sound;
  std::unique_ptr<Spooler> spooler;
  std::unique_ptr<BleCentral> ble;
  std::unique_ptr<Connectivity> connectivity;
  std::unique_ptr<UrlLauncher> urls;
  std::unique_ptr<UpdateHost> updates;
  std::unique_ptr<ShellIntegration> shell;
  std::unique_ptr<StandardFolders> folders;
};

// An application whose event handlers run inside the guarded zone: an uncaught error of
// any handler is dropped and the client carries on.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs `body` in the guarded zone; an error it throws is dropped and gives `fallback`.
template <class F, class R = std::invoke_result_t<F>>
R handleError(F&& body, R fallback = R{});
void dropUncaughtError(const char* what);

// What a running client holds; it ends before the application object does.
class ClientSession {
 public:
  ClientSession();
  ~ClientSession();
  std::unique_ptr<WindowManager> windowManager;
  std::unique_ptr<PlatformServices> services;
  std::unique_ptr<LifecycleEventHandler> lifecycle;
  std::unique_ptr<MyApp> app;
};

class ClientStartup {
 public:
  // Starts the client with its launch arguments (without the program's name). Gives the
  // running session, or none when this launch handed its arguments to the running copy
  // and the process ends with 0.
  static std::unique_ptr<ClientSession> start(const QStringList& arguments);
};

template <class F, class R>
R handleError(F&& body, R fallback) {
  try {
    return body();
  } catch (const std::exception& e) {
    dropUncaughtError(e.what());
  } catch (...) {
    dropUncaughtError(nullptr);
  }
  return fallback;
}

}  // namespace tallora
