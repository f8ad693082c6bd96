#pragma once

// The option pages on the page-test kit: the boss of store 2 (cloud 7), the store's two
// option endpoints answering "保存成功".

#include <gtest/gtest.h>

#include <QTest>

#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/forms_support.h"

namespace tallora::test {

inline const QByteArray kSaved = R"({"code":200,"result":"保存成功"})";
inline const QByteArray kRefused = failAnswer(500, QStringLiteral("保存失败"));

class OptionPageTest : public PageTest {
 protected:
  OptionPageTest() { cloudId = 7; }
  void SetUp() override {
    PageTest::SetUp();
    server.on(QStringLiteral("api/store/setoptions.do"), Reply::json(kSaved));
    server.on(QStringLiteral("api/op/setoptions.do"), Reply::json(kSaved));
  }

  template <class Page>
  Page* open(std::optional<QString> searchKey = std::nullopt) {
    auto* page = new Page(SettingOptionRoute<Page>{.search = {std::move(searchKey)}});
    w->nav->pushPage(page);
    page->ensureStarted();
    drainEvents();
    return page;
  }

  // The page's "保存".
  static void save(SettingBaseMixin* page) { page->appBar()->actionButton()->click(); }

  // Saves while the server refuses: once `requests` went out, the one "保存失败" (no
  // "保存成功" after it) and the page stays open.
  template <class Page>
  void saveRefused(Page* page, int requests) {
    save(page);
    ASSERT_TRUE(server.waitForRequests(requests));
    EXPECT_EQ(toast(), QStringLiteral("保存失败"));
    drainEvents();
    EXPECT_FALSE(topContent<ToastDialog>(*w));
    EXPECT_TRUE(w->nav->contains(page));
  }

  // The `option` field of the requests sent to `path`, in order.
  QStringList sent(const QString& path) const {
    QStringList out;
    for (const RecordedRequest& r : server.requests())
      if (r.path.endsWith(path)) out << r.field(QStringLiteral("option"));
    return out;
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
};

}  // namespace tallora::test
