/*
 * Pins the colours, modes and stored preferences that a theme key leads to, along with image paths
 * and bundled pictures. The theme provider is one instance shared by the tests, so a test that
 * reads or sets the theme first creates FreshPrefs to start from an empty preference store. It
 * then chooses an entry, or sets a key with a mode, and reads the result through theme helpers
 * that take no theme argument and answer for the current one. Grid colours are resolved into a
 * value instead, which has to be resolved again after a theme change.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/scoped_prefs.h"
#include "ui/widgets/data_grid/grid_theme.h"
#include "ui/widgets/image_utils.h"
#include "ui/widgets/theme.h"

using namespace tallora;

namespace {
using FreshPrefs = tallora::test::ScopedMemoryPrefs;
// Packs a colour as 0xAARRGGBB, so a comparison covers alpha too: 0xDD000000 is black at alpha 221
// of 255, not opaque black.
quint32 rgba(const QColor& c) { return c.rgba(); }
}  // namespace

TEST(Theme, NoPreferencesGiveTheNormalLightTheme) {
  FreshPrefs p;
  EXPECT_EQ(ThemeProvider::instance().getThemeMode(), ThemeMode::system);
  EXPECT_FALSE(ThemeUtils::isDark());  // the offscreen desktop is light
  EXPECT_TRUE(ThemeUtils::isNormal());
  EXPECT_EQ(ThemeUtils::colorKey(), "normal");
  EXPECT_EQ(rgba(ThemeUtils::themeMainColor()), 0xFFFFFFFFu);
  EXPECT_EQ(rgba(ThemeUtils::getAppBarThemeColor()), 0xFF324465u);
  EXPECT_EQ(rgba(ThemeUtils::getBackgroundThemeColor()), 0xFFFFFFFFu);
  EXPECT_EQ(rgba(ThemeUtils::getTextColorInThemeColor()), 0xDD000000u);
  EXPECT_EQ(rgba(ThemeUtils::getButtonThemeColor()), 0xFF3F7AE0u);
  EXPECT_EQ(rgba(ThemeUtils::getButtonThemeColor2()), 0xFF324465u);
  EXPECT_EQ(rgba(ThemeExtension::selectItemColor()), 0x8AD4E2FAu);
}

TEST(Theme, ChoosingAnEntryStoresItsKeyAndMode) {
  FreshPrefs p;
  // The spy has to exist before the first choice, as it counts just the signals sent after its
  // creation.
  QSignalSpy changed(&ThemeProvider::instance(), &ThemeProvider::changed);
  struct Case {
    const char* key;
    const char* mode;
  };
  const Case cases[] = {{"normal", "System"}, {"white", "Light"}, {"black", "Dark"}, {"teal", "Light"}};
  for (const Case& c : cases) {
    ThemeProvider::instance().chooseEntry(c.key);
    EXPECT_EQ(PreferenceStore::instance().getString("AppThemeColor"), c.key);
    EXPECT_EQ(PreferenceStore::instance().getString("AppTheme"), c.mode) << c.key;
  }
  // Four choices give four signals. "normal" counts as well, although it is the key an empty store
  // already yields.
  EXPECT_EQ(changed.count(), 4);
}

TEST(Theme, DarkModeIgnoresTheMainColour) {
  FreshPrefs p;
  ThemeProvider::instance().chooseEntry("black");
  EXPECT_TRUE(ThemeUtils::isDark());
  EXPECT_FALSE(ThemeUtils::isNormal());
  EXPECT_EQ(rgba(ThemeUtils::getAppBarThemeColor()), 0xDD000000u);
  EXPECT_EQ(rgba(ThemeUtils::getBackgroundThemeColor()), 0xFF18191Au);
  EXPECT_EQ(rgba(ThemeUtils::getButtonThemeColor()), 0xFF3F7AE0u);
  EXPECT_EQ(rgba(ThemeUtils::getTextColorInThemeColor()), 0xFFFFFFFFu);
  EXPECT_EQ(rgba(ThemeUtils::getKeyboardActionsColor()), 0xFF18191Au);
  const ThemeData t = ThemeProvider::instance().current();
  EXPECT_TRUE(t.dark);
  EXPECT_EQ(rgba(t.scaffoldBackground), 0xFF18191Au);
  EXPECT_EQ(rgba(t.canvas), 0xFF303233u);
  EXPECT_EQ(rgba(t.primary), 0xFF3F7AE0u);
}

TEST(Theme, ColourThemesAndUnknownKeys) {
  FreshPrefs p;
  ThemeProvider::instance().setTheme("deepOrange", ThemeMode::light);
  const QColor deepOrange = ThemeUtils::themeMainColor();
  ThemeProvider::instance().setTheme("orange", ThemeMode::light);
  // Two keys can share one main colour, so the colour does not tell which key is set; the
  // descriptions below do.
  EXPECT_EQ(ThemeUtils::themeMainColor(), deepOrange);
  EXPECT_NE(Colours::themeDescription("deepOrange"), Colours::themeDescription("orange"));
  EXPECT_EQ(rgba(ThemeUtils::getAppBarThemeColor()), 0xFFFF9800u);
  EXPECT_EQ(rgba(ThemeUtils::getTextColorInThemeColor()), 0xFFFFFFFFu);

  // An unknown key raises no error: the main colour falls back to white.
  ThemeProvider::instance().setTheme("nosuch", ThemeMode::light);
  EXPECT_EQ(rgba(ThemeUtils::themeMainColor()), 0xFFFFFFFFu);
  EXPECT_FALSE(ThemeUtils::isNormal());  // white, but not the normal theme
  // The normal theme has 0xFF324465 here; under the unknown key this colour is white like the main
  // one.
  EXPECT_EQ(rgba(ThemeUtils::getButtonThemeColor2()), 0xFFFFFFFFu);
  EXPECT_EQ(Colours::themeStyleTags().size(), 16);
}

TEST(Theme, ModeTexts) {
  EXPECT_EQ(ThemeModeExtension::fromValue("Dark"), ThemeMode::dark);
  EXPECT_EQ(ThemeModeExtension::fromValue("Light"), ThemeMode::light);
  EXPECT_EQ(ThemeModeExtension::fromValue("System"), ThemeMode::system);
  // The match is case-sensitive: "dark" is an unknown text, and unknown or null texts mean system.
  EXPECT_EQ(ThemeModeExtension::fromValue("dark"), ThemeMode::system);
  EXPECT_EQ(ThemeModeExtension::fromValue(QString()), ThemeMode::system);
}

TEST(ImageAssets, PathsAndBundledPictures) {
  EXPECT_EQ(ImageUtils::getImgPath("shop/txzh", ImageFormat::jpg), "assets/images/shop/txzh.jpg");
  EXPECT_EQ(ImageUtils::getImgPath("icon_close"), "assets/images/icon_close.png");
  EXPECT_EQ(enumText(ImageFormat::webp), "ImageFormat.webp");
  // One of the names holds Chinese characters, hence the UTF-8 conversion in the loop.
  for (const char* name : {"icon_close", "order/icon_search", "goods/切换分店", "none", "state/zwsp",
                           "state/zwdd", "state/zwwl", "state/zwxx", "state/zwzh", "shop/txzh"})
    EXPECT_FALSE(ImageUtils::getAssetImage(QString::fromUtf8(name)).isNull()) << name;
  EXPECT_TRUE(ImageUtils::getAssetImage("no/such").isNull());
}

TEST(Theme, TheDataGridTakesItsColoursFromTheTheme) {
  FreshPrefs p;
  GridTheme g = resolveGridTheme(nullptr);
  EXPECT_FALSE(g.dark);
  // This is the normal app bar colour 0xFF324465 with its alpha lowered to 0x80, about half.
  EXPECT_EQ(rgba(*g.gridLineColor), 0x80324465u);
  EXPECT_EQ(rgba(*g.selectionColor), 0xFFBBDEFBu);
  EXPECT_EQ(rgba(g.textColor), 0xFF000000u);
  ThemeProvider::instance().chooseEntry("black");
  // The earlier g still holds the light colours, so it is resolved anew after the choice.
  g = resolveGridTheme(nullptr);
  EXPECT_TRUE(g.dark);
  EXPECT_EQ(rgba(*g.selectionColor), 0xFF546E7Au);
  EXPECT_EQ(rgba(g.background), 0xFF18191Au);
  EXPECT_EQ(rgba(g.textColor), 0xFFFFFFFFu);
  ThemeProvider::instance().chooseEntry("green");
  EXPECT_EQ(rgba(*resolveGridTheme(nullptr).gridLineColor), 0x804CAF50u);
}
