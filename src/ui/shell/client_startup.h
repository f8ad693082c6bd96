#pragma once

// The client's start, in order: the preferences store (a corrupt file is deleted), the
// window manager with the single-instance guard (a second launch hands its arguments over
// and ends here), the window's look once it is ready, the close listener and the hot keys;
// the release of the session when the client ends; the application object; the home page.

#include <QApplication>
#include <QStringList>
#include <memory>
#include <optional>

namespace tallora {

class LifecycleEventHandler;
class MyApp;
class WindowManager;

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
