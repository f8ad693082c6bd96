#pragma once

// A window with the root navigator and a signed-in boss, as the client has them, for the
// benchmarks that open a page.

#include <QApplication>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

#include "core/global/global_info.h"
#include "support/scoped_prefs.h"
#include "ui/widgets/navigator.h"

namespace tallora::bench {

struct SignedInWindow {
  SignedInWindow() {
    GlobalInfo::role = RoleEnum::BOSS;
    Store s;
    s.id = 2;
    GlobalInfo::store = s;
    window = std::make_unique<QWidget>();
    window->resize(1600, 900);
    auto* lay = new QVBoxLayout(window.get());
    lay->setContentsMargins(0, 0, 0, 0);
    auto* host = new QStackedWidget(window.get());
    lay->addWidget(host);
    nav = new Navigator(window.get(), host);
    Navigator::setRoot(nav);
    nav->setRootPage(new QWidget());
    window->show();
    QApplication::processEvents();
  }
  ~SignedInWindow() {
    window.reset();
    GlobalInfo::clearData();
  }
  test::ScopedMemoryPrefs prefs;
  std::unique_ptr<QWidget> window;
  Navigator* nav = nullptr;
};

}  // namespace tallora::bench
