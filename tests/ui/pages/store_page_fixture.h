#pragma once

// Pages against the scripted store server, signed in as the boss of store 2: the window,
// the routes, and the steps a test takes on the dialogs the pages open.

#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "core/global/global_info.h"
#include "support/fake_http_server.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/base_hot_key_page.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast_dialog.h"

namespace tallora::test {

class StorePageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<TestWindow>();
    pointStoreServerAt(server.baseUrl("/store/"));
    GlobalInfo::role = RoleEnum::BOSS;
    Store s;
    s.id = 2;
    s.cloudId = cloudId;
    GlobalInfo::store = s;
    Routes::initRoutes();
  }
  void TearDown() override {
    settleStoreRequests();
    w.reset();
    GlobalInfo::clearData();
  }

  template <class P>
  P* push(P* p, Navigator::ResultCallback onResult = {}) {
    w->nav->pushPage(p, std::move(onResult));
    EXPECT_TRUE(waitFor([p] { return p->mounted(); }));
    return p;
  }
  // The page of that class once it has opened (by route, maybe in a box of its own).
  template <class P>
  P* opened() {
    // A closed page of the class may linger until its deferred delete: it is skipped.
    P* p = nullptr;
    EXPECT_TRUE(waitFor([&] {
      p = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        for (P* c : top->findChildren<P*>())
          if (c->mounted() && !c->disposed()) p = c;
      return p != nullptr;
    }));
    return p;
  }
  // Whether the page closes; `page` is held from before the act that closes it.
  static bool closes(const QPointer<BaseHotKeyPage>& page) {
    return waitFor([page] { return !page || page->disposed(); });
  }
  // Answers the confirmation on top; its question.
  QString confirm(bool yes = true) {
    ConfirmDialog* c = nullptr;
    if (!waitFor([&] { return (c = topContent<ConfirmDialog>(*w)) != nullptr; })) return QString();
    const QString asked = c->contentText()->text();
    (yes ? c->frame()->confirmButton() : c->frame()->cancelButton())->click();
    drainEvents();
    return asked;
  }
  // The toast or tip on top, closed after reading.
  QString toast() {
    waitFor([&] { return topContent<ToastDialog>(*w) != nullptr; });
    return takeToast(*w);
  }
  // The rows of the list dialog on top, once it shows.
  QStringList menuRows() {
    waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; });
    return listDialogRows(*w);
  }
  void chooseFromMenu(const QString& text) {
    ASSERT_TRUE(chooseListRow(*w, text)) << "no menu row " << text.toStdString();
  }

  qint64 cloudId = 1;
  FakeHttpServer server;
  std::unique_ptr<TestWindow> w;
};

}  // namespace tallora::test
