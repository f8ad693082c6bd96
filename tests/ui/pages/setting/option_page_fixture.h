#pragma once

// A signed-in boss, a window with the navigator and a scripted store server, for the
// option pages.

#include <gtest/gtest.h>

#include <QTest>

#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "support/fake_http_server.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/test_window.h"

namespace tallora::test {

inline const QByteArray kSaved = R"({"code":200,"result":"保存成功"})";
inline const QByteArray kRefused = R"({"code":500,"result":"保存失败"})";

class OptionPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::clearData();
    GlobalInfo::role = RoleEnum::BOSS;
    Store s;
    s.id = 2;
    s.cloudId = 7;
    s.shopName = QStringLiteral("演示店");
    GlobalInfo::store = s;
    pointStoreServerAt(server.baseUrl());
    server.on(QStringLiteral("api/store/setoptions.do"), Reply::json(kSaved));
    server.on(QStringLiteral("api/op/setoptions.do"), Reply::json(kSaved));
  }
  void TearDown() override {
    settleStoreRequests();
    GlobalInfo::clearData();
  }

  template <class Page>
  Page* open(std::optional<QString> searchKey = std::nullopt) {
    auto* page = new Page(std::move(searchKey));
    w.nav->pushPage(page);
    page->ensureStarted();
    drainEvents();
    return page;
  }

  // The page's "保存".
  static void save(SettingBaseMixin* page) { page->appBar()->actionButton()->click(); }

  // The message of the tip on top, closed; empty when none shows.
  QString takeTip() {
    waitFor([this] { return topContent<ToastDialog>(w) != nullptr; }, 3000);
    return takeToast(w);
  }

  // The `option` field of the requests sent to `path`, in order.
  QStringList sent(const QString& path) const {
    QStringList out;
    for (const RecordedRequest& r : server.requests())
      if (r.path.endsWith(path)) out << r.field(QStringLiteral("option"));
    return out;
  }

  // Chooses the entry with `text` in the list dialog on top.
  bool choose(const QString& text) {
    auto* d = topContent<ListSelectDialog>(w);
    if (!d) return false;
    const auto rows = d->visibleRows();
    for (int i = 0; i < rows.size(); ++i) {
      if (rows[i]->item.value_or(QString()) == text) {
        d->activate(i);
        drainEvents();
        return true;
      }
    }
    return false;
  }

  // Types `text` into the input dialog on top and confirms it.
  bool enter(const QString& text) {
    auto* d = topContent<InputDialog>(w);
    if (!d) return false;
    d->controller()->setText(text);
    d->confirm();
    drainEvents();
    return true;
  }

  static QStringList titles(const SettingBaseMixin* page) {
    QStringList out;
    for (QWidget* r : page->shownRows()) out << SettingItem::titleOf(r);
    return out;
  }

  static void tapRow(QWidget* row) {
    if (auto* m = qobject_cast<ClickMultipleItem*>(row)) m->tap();
    else if (auto* c = qobject_cast<CheckBoxButton*>(row)) c->toggle();
    else if (auto* d = qobject_cast<DrawerItem*>(row)) d->click();
    drainEvents();
  }

  // The shown row titled `title`.
  static QWidget* row(const SettingBaseMixin* page, const QString& title) {
    for (QWidget* r : page->shownRows())
      if (SettingItem::titleOf(r) == title) return r;
    return nullptr;
  }

  TestWindow w;
  FakeHttpServer server;
};

}  // namespace tallora::test
