// The theme list and the colour picker: what a row stores or announces, which row is
// checked, and what the screen reader hears of a row.

#include <gtest/gtest.h>

#include <QAccessible>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/utils/prefs/look_prefs.h"
#include "support/test_util.h"
#include "support/wait.h"
#include "ui/pages/setting/theme_pages.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/theme.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class ThemePagesTest : public ::testing::Test {
 protected:
  // The palette is the application's: back to the default look for the tests after.
  void TearDown() override { ThemeProvider::instance().setTheme(u("normal"), ThemeMode::system); }

  template <class Page>
  Page* open() {
    auto* page = new Page();
    w.nav->pushPage(page);
    drainEvents();
    return page;
  }

  static QStringList checked(const ThemeListPage* page) {
    QStringList out;
    for (ThemeColorRow* r : page->rows())
      if (r->isChecked()) out << r->tag();
    return out;
  }

  TestWindow w;
};

TEST_F(ThemePagesTest, ARowStoresItsThemeAndModeThenThePageCloses) {
  const struct {
    const char* tag;
    const char* description;
    const char* mode;
  } cases[] = {{"black", "暗黑模式", "Dark"},
               {"white", "日间模式", "Light"},
               {"blueAccent", "蓝色主题", "Light"},
               {"normal", "跟随系统", "System"}};
  for (const auto& c : cases) {
    auto* page = open<ThemePage>();
    ThemeColorRow* row = page->rowOf(u(c.tag));
    ASSERT_TRUE(row) << c.tag;
    EXPECT_EQ(row->description(), u(c.description));
    row->click();
    drainEvents();
    EXPECT_EQ(SpUtil::get(Prefs::appTheme), u(c.mode)) << c.tag;
    EXPECT_EQ(SpUtil::get(Prefs::appThemeColor), u(c.tag));
    EXPECT_EQ(w.top(), w.rootPage) << c.tag;
  }
  // Opened again, the stored choice is the one row checked.
  SpUtil::set(Prefs::appThemeColor, u("teal"));
  EXPECT_EQ(checked(open<ThemePage>()), QStringList{u("teal")});
}

TEST_F(ThemePagesTest, NothingStoredChecksFollowTheSystemAndTheListIsTheTable) {
  auto* page = open<ThemePage>();
  EXPECT_EQ(checked(page), QStringList{u("normal")});
  QStringList tags;
  int purple = 0;
  for (ThemeColorRow* r : page->rows()) {
    tags << r->tag();
    if (r->description() == u("紫色主题")) ++purple;
  }
  EXPECT_EQ(tags, Colours::themeStyleTags());
  // "deepPurple" and "purple" share their description and colour.
  EXPECT_EQ(purple, 2);
  EXPECT_EQ(ThemeColorRow::colorOf(u("deepPurple")), ThemeColorRow::colorOf(u("purple")));
  // A tag the table does not know draws blue.
  EXPECT_EQ(ThemeColorRow::colorOf(u("nope")), QColor(0xFF2196F3u));
}

TEST_F(ThemePagesTest, EachColourTapIsAnnouncedAndThePickerStaysOpen) {
  QObject owner;
  QList<quint32> colours;
  EventBus::instance().subscribe<ColorEvent>(&owner, [&](const ColorEvent& e) { colours << e.color; });
  auto* page = open<BgColorPage>();
  EXPECT_TRUE(checked(page).isEmpty());
  for (const char* tag : {"red", "blueAccent", "green"}) page->rowOf(u(tag))->click();
  waitFor([&] { return colours.size() == 3; });
  EXPECT_EQ(colours, (QList<quint32>{0xFFF44336u, 0xFF448AFFu, 0xFF4CAF50u}));
  EXPECT_EQ(checked(page), QStringList{u("green")});
  EXPECT_EQ(w.top(), page);
  // The picker stores nothing itself.
  EXPECT_EQ(SpUtil::get(Prefs::appThemeColor), u("normal"));
}

TEST_F(ThemePagesTest, TheReaderHearsTheRowAloneWithItsDescriptionAndState) {
  auto* page = open<ThemePage>();
  ThemeColorRow* row = page->rowOf(u("normal"));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(row);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text(QAccessible::Name), u("跟随系统"));
  EXPECT_EQ(row->toolTip(), u("跟随系统"));
  EXPECT_TRUE(a->state().checkable);
  EXPECT_TRUE(a->state().checked);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(page->rowOf(u("red")))->state().checked);
  for (QWidget* part : row->findChildren<QWidget*>()) EXPECT_EQ(part->focusPolicy(), Qt::NoFocus);
}

}  // namespace
