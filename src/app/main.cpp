#include "ui/shell/client_startup.h"

int main(int argc, char** argv) {
  tallora::GuardedApplication app(argc, argv);
  // Preferences (SpUtilHelper::init), the window and its single-instance guard, the hot
  // keys, then the application object (initDio, the routes) and the login page.
  std::unique_ptr<tallora::ClientSession> session;
  const bool started = tallora::handleError([&] {
    session = tallora::ClientStartup::start(app.arguments().mid(1));
    return true;
  }, false);
  if (!started) return 1;
  // A second launch handed its arguments to the running copy.
  if (!session) return 0;
  const int code = app.exec();
  session.reset();
  return code;
}
