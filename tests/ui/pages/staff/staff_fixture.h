#pragma once

// The job-title pages against the scripted store server: a boss of store 2 ("Tallora演示店")
// whose account also has store 3 ("Tallora二店"), the store's services 足疗 (1) and 推拿 (2),
// and the window's navigator.

#include <gtest/gtest.h>

#include <QApplication>

#include "core/entity/record_test_util.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/store.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "support/fake_http_server.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "ui/pages/base/menu_rows.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

namespace tallora::test {

inline Store store(qint64 id, const char* name) {
  Store s;
  s.id = id;
  s.cloudId = 1;
  s.shopName = QString::fromUtf8(name);
  return s;
}

inline ServiceItemEntity service(qint64 id, const char* name) {
  ServiceItemEntity s;
  s.id = id;
  s.item = QString::fromUtf8(name);
  s.name = QString::fromUtf8(name);
  return s;
}

// The open page of that class, in whichever window it shows (a box on a large window).
template <class P>
P* openPage() {
  for (QWidget* top : QApplication::topLevelWidgets())
    for (P* p : top->findChildren<P*>())
      if (p->mounted()) return p;
  return nullptr;
}

// The row of the page under that name (a key's part before "@"), as it shows.
template <class W = QWidget>
W* shownRow(QWidget* page, const QString& name) {
  for (W* w : page->findChildren<W*>())
    if (w->objectName().section(QLatin1Char('@'), 0, 0) == name && !w->isHidden()) return w;
  return nullptr;
}

class StaffPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<TestWindow>();
    pointStoreServerAt(server.baseUrl("/store/"));
    GlobalInfo::role = RoleEnum::BOSS;
    GlobalInfo::store = store(2, "Tallora演示店");
    GlobalInfo::stores = {store(2, "Tallora演示店"), store(3, "Tallora二店")};
    GlobalInfo::store_services = {service(1, "足疗"), service(2, "推拿")};
    Routes::initRoutes();
  }
  void TearDown() override {
    settleStoreRequests();
    w.reset();
    GlobalInfo::clearData();
  }

  // Opens the route over the root page; the page once it is open.
  template <class P>
  P* open(const QString& route, const QVariant& args = {}) {
    PushOptions o;
    o.arguments = args;
    NavigatorUtils::push(w->rootPage, route, o);
    return opened<P>();
  }
  template <class P>
  P* opened() {
    P* p = nullptr;
    EXPECT_TRUE(waitFor([&] { return (p = openPage<P>()) != nullptr; }));
    drainEvents();  // its rows show
    return p;
  }
  template <class P>
  bool closed() {
    return waitFor([] { return openPage<P>() == nullptr; });
  }
  // The question on top, answered; its text ("" when none opened).
  QString confirm(bool yes = true) {
    ConfirmDialog* c = nullptr;
    if (!waitFor([&] { return (c = topContent<ConfirmDialog>(*w)) != nullptr; })) return QString();
    const QString asked = c->contentText()->text();
    if (yes) c->frame()->confirmButton()->click();
    else c->frame()->cancelButton()->click();
    drainEvents();
    return asked;
  }
  // The message on top, closed ("" when none shows).
  QString toast() {
    waitFor([&] { return topContent<ToastDialog>(*w) != nullptr; });
    return takeToast(*w);
  }
  // Picks the row of the menu on top.
  bool pick(const QString& text) {
    if (!waitFor([&] { return topMenu(*w) != nullptr; })) return false;
    const bool found = pickRow(*w, text);
    drainEvents();
    return found;
  }
  QStringList menuRows() {
    QStringList out;
    if (!waitFor([&] { return topMenu(*w) != nullptr; })) return out;
    for (const ObjectItemEntity* r : topMenu(*w)->visibleRows()) out << r->item.value_or(QString());
    return out;
  }

  FakeHttpServer server;
  std::unique_ptr<TestWindow> w;
};

}  // namespace tallora::test
