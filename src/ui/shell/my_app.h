#pragma once

// The root of the client's interface: the route table, the account server's client, the
// theme, the text scale and the home page in the window.

#include <QObject>
#include <functional>

namespace tallora {

class Navigator;
class WindowManager;

// Runs its callback once, when the application is detached (the client is ending).
class LifecycleEventHandler : public QObject {
  Q_OBJECT
 public:
  enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

  explicit LifecycleEventHandler(std::function<void()> detachedCallback, QObject* parent = nullptr);
  // Detached: runs the callback, any failure swallowed; other states do nothing.
  void didChangeAppLifecycleState(AppLifecycleState state);

 private:
  std::function<void()> detached_;
  bool done_ = false;
};

class MyApp {
 public:
  // Logging, the account server's client, then the route table.
  MyApp();

  // The root navigator (none before the window exists); non-page code reaches the pages
  // through it. Its signals report every push and pop, as the route observer.
  static Navigator* navigatorKey();
  static Navigator* routeObserver();

  // The account server's client: one AuthInterceptor and the production or test server.
  static void initDio();
  // Console logging without debug lines (unless QT_LOGGING_RULES says otherwise); warning
  // and error lines in pieces of at most 512 characters.
  static void configureLogging();
  // Fills the hooks through which the session and the shared controls reach the routes
  // (start-up).
  static void installShellHooks();

  // Theme, locale, text scale and the home page (the login page) in the window; then the
  // window is ready to show.
  void build(WindowManager& windowManager);
};

}  // namespace tallora
