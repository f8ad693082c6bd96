#include "platform/webview/web_engine.h"
#include "ui/shell/client_startup.h"

int main(int argc, char** argv) {
  tallora::prepareWebEngine();
  tallora::GuardedApplication app(argc, argv);
  // The web pages' view: the program's web engine module, loaded with the first web page
  // (tests install a fake instead).
  tallora::WebView::setFactory(&tallora::makeWebEngineView);
  // Everything the client installs, and in which order, is listed at ClientStartup::start
  // (src/ui/shell/client_startup.cpp): the preferences file, the window and its
  // single-instance guard, this computer's services (credential store, speech, sound,
  // receipt printer, card reader, connectivity, URL launcher, update host, shell
  // integration), the hooks of the core, of the page framework and of the shell, then the
  // application object (initDio, the routes) and the login page.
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
