#pragma once

// The client's window as start-up builds it: the window manager's window with the root
// navigator, the route table, the hot-key filter and in-memory preferences.

#include <QApplication>
#include <QTest>
#include <memory>

#include "support/scoped_prefs.h"
#include "support/wait.h"
#include "ui/shell/key_options.h"
#include "ui/shell/routers/routes.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/test_window.h"

namespace tallora::test {

class ShellWindow {
 public:
  explicit ShellWindow(QSize size = QSize(1600, 900)) {
    KeyOptions::unregisterAll();
    KeyOptions::installKeyFilter();
    ConfirmDialog::setEscGuard(false);
    KeyOptions::setQuitHandler(&KeyOptions::quitApplicationWithConfirm);
    Routes::initRoutes();
    wm = std::make_unique<WindowManager>();
    wm->setExitAction([this] { ++exits; });
    wm->window()->resize(size);
    rootPage = new QWidget();
    nav()->setRootPage(rootPage);
    wm->show();
    wm->focus();
    waitFor([this] { return wm->window()->isVisible(); });
  }
  ~ShellWindow() {
    deleteOpenDialogs(nav());
    wm.reset();
    KeyOptions::unregisterAll();
    KeyOptions::setQuitHandler({});
    drainEvents();
  }

  Navigator* nav() const { return wm->window()->navigator(); }
  QWidget* window() const { return wm->window(); }
  ElasticDialogRoute* topDialog() const { return qobject_cast<ElasticDialogRoute*>(nav()->top()); }

  ScopedMemoryPrefs prefs;  // first: it outlives the widgets
  std::unique_ptr<WindowManager> wm;
  QWidget* rootPage = nullptr;
  int exits = 0;
};

}  // namespace tallora::test
