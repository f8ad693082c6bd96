/*
 * Turns two stored preferences, a brightness mode and a colour key, into the colours that widgets
 * draw with. A change goes through setTheme(), which stores both values; rebuild() then applies
 * the new palette and emits changed(). Colours that depend on mode or key are worked out again
 * from the preferences when asked for, so a listener reading them after the signal gets the new
 * look. The exception is themeMainColor(), which returns a shared global as it stands:
 * initThemeColor() or colorKey() must have run first.
 */
#include "ui/widgets/theme.h"

#include <QApplication>
#include <QSettings>

#include "core/utils/prefs/look_prefs.h"
#include "ui/widgets/data_grid/grid_theme.h"

namespace tallora {
namespace {

// Both keys carry plain white as their colour, so isNormal(), getTextColorInThemeColor() and
// getAppBarThemeColor() test for them and lead to fixed colours instead of the main colour.
const QString kNormal = QStringLiteral("normal");
const QString kWhite = QStringLiteral("white");

struct ThemeRow {
  const char* key;
  const char* label;
  quint32 colour;
};

// Row order matters: modeForEntry() goes by position, so "normal" has to stay at index 0 and
// "black" at 2. A row put in ahead of "black" would move the dark mode to another entry.
constexpr ThemeRow kThemes[] = {
    {"normal", "跟随系统", 0xFFFFFFFF},
    {"white", "日间模式", 0xFFFFFFFF},
    {"black", "暗黑模式", 0xFF000000},
    {"blueAccent", "蓝色主题", 0xFF448AFF},
    {"cyan", "青色主题", 0xFF00BCD4},
    {"deepPurple", "紫色主题", 0xFF9C27B0},
    {"deepPurpleAccent", "深紫色主题", 0xFF7C4DFF},
    {"deepOrange", "深橙色主题", 0xFFFF9800},
    {"green", "绿色主题", 0xFF4CAF50},
    {"indigo", "靛蓝色主题", 0xFF3F51B5},
    {"indigoAccent", "深靛蓝色主题", 0xFF536DFE},
    {"orange", "橙色主题", 0xFFFF9800},
    {"purple", "紫色主题", 0xFF9C27B0},
    {"pink", "粉色主题", 0xFFE91E63},
    {"red", "红色主题", 0xFFF44336},
    {"teal", "深青色主题", 0xFF009688},
};

// Exact, case-sensitive match. Null means an unknown key, so callers have to test the result.
const ThemeRow* findRow(const QString& key) {
  for (const auto& r : kThemes)
    if (key == QLatin1String(r.key)) return &r;
  return nullptr;
}

// Shared state of the colour operations, set each time the theme is built.
QString g_colorKey = kNormal;
QColor g_mainColor = Qt::white;

// The data grid's colours: lines in the app bar's colour at half opacity, the selected row
// blue-grey 600 when dark and blue 100 otherwise.
GridTheme gridThemeNow(const QWidget*) {
  // Taken anew on each call, so a grid asking after a theme change gets the new colours.
  const ThemeData t = ThemeProvider::instance().current();
  GridTheme g = defaultGridTheme(t.dark);
  g.primary = t.primary;
  g.background = t.scaffoldBackground;
  g.textColor = ThemeUtils::getTextColor();
  g.gridLineColor = colorWithOpacity(ThemeUtils::getAppBarThemeColor(), 0.5);
  g.selectionColor = t.dark ? argb(0xFF546E7A) : argb(0xFFBBDEFB);
  return g;
}

// Exists for its initialiser, which registers the resolver during static initialisation; the value
// itself is not read.
[[maybe_unused]] const bool g_gridThemeInstalled = [] {
  setGridThemeResolver(gridThemeNow);
  return true;
}();

}  // namespace

QString ThemeModeExtension::value(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::dark: return QStringLiteral("Dark");
    case ThemeMode::light: return QStringLiteral("Light");
    // Leaves the switch so that the return below serves system and also a value outside the enum.
    case ThemeMode::system: break;
  }
  return QStringLiteral("System");
}

ThemeMode ThemeModeExtension::fromValue(const QString& text) {
  if (text == QLatin1String("Dark")) return ThemeMode::dark;
  if (text == QLatin1String("Light")) return ThemeMode::light;
  return ThemeMode::system;
}

const QStringList& Colours::themeStyleTags() {
  static const QStringList tags = [] {
    QStringList t;
    for (const auto& r : kThemes) t << QString::fromLatin1(r.key);
    return t;
  }();
  return tags;
}

QString Colours::themeDescription(const QString& key) {
  const ThemeRow* r = findRow(key);
  return r ? QString::fromUtf8(r->label) : QString();
}

std::optional<QColor> Colours::themeColor(const QString& key) {
  const ThemeRow* r = findRow(key);
  if (!r) return std::nullopt;
  return argb(r->colour);
}

ThemeMode Colours::modeForEntry(int index) {
  if (index == 0) return ThemeMode::system;
  if (index == 2) return ThemeMode::dark;
  return ThemeMode::light;
}

QPalette ThemeData::toPalette() const {
  QPalette p;
  p.setColor(QPalette::Window, scaffoldBackground);
  p.setColor(QPalette::WindowText, bodyText.color);
  p.setColor(QPalette::Base, canvas);
  p.setColor(QPalette::AlternateBase, canvas);
  p.setColor(QPalette::Text, bodyText.color);
  p.setColor(QPalette::Button, canvas);
  p.setColor(QPalette::ButtonText, bodyText.color);
  p.setColor(QPalette::ToolTipBase, canvas);
  p.setColor(QPalette::ToolTipText, bodyText.color);
  p.setColor(QPalette::PlaceholderText, inputLabel.color);
  p.setColor(QPalette::Highlight, selection);
  p.setColor(QPalette::HighlightedText, bodyText.color);
  p.setColor(QPalette::Link, primary);
  p.setColor(QPalette::Mid, divider);
  // Has to come after the calls above: setColor() without a group writes all groups and would
  // overwrite the disabled colours. Alpha 0x61 is 97 of 255, about 38% black.
  const QColor disabled = dark ? argb(0xFF808080) : argb(0x61000000);
  p.setColor(QPalette::Disabled, QPalette::Text, disabled);
  p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
  return p;
}

// Created on first use and never deleted, so code running late at exit can still reach it.
ThemeProvider& ThemeProvider::instance() {
  static ThemeProvider* p = new ThemeProvider();
  return *p;
}

// The first answer is kept, so a later switch of the desktop's mode shows only after a restart.
bool ThemeProvider::systemIsDark() {
  static const bool dark = [] {
#ifdef Q_OS_WIN
    QSettings s(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                               "Themes\\Personalize"),
                QSettings::NativeFormat);
    // A missing value counts as 1, which means light.
    return s.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    // Before our palette is applied the application's palette is the desktop's own.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
#endif
  }();
  return dark;
}

ThemeData ThemeProvider::getTheme(bool isDarkMode) {
  // Comes first because the light branch takes the app bar's colour from the main colour: "green"
  // gives 0xFF4CAF50. The dark branch ignores the key.
  ThemeUtils::initThemeColor();
  ThemeData t;
  t.dark = isDarkMode;
  if (!isDarkMode) {
    t.primary = argb(0xFF4688FA);
    t.error = argb(0xFFFF4759);
    t.scaffoldBackground = argb(0xFFFFFFFF);
    t.canvas = argb(0xFFFFFFFF);
    t.appBarBackground = ThemeUtils::themeMainColor();
    t.divider = argb(0xFFEEEEEE);
    t.bodyText = {argb(0xFF333333), 14, false};
    t.smallTitle = {argb(0x8A000000), 12, false};
    t.inputLabel = {argb(0x8A000000), 14, false};
  } else {
    t.primary = argb(0xFF3F7AE0);
    t.error = argb(0xFFE03E4E);
    t.scaffoldBackground = argb(0xFF18191A);
    t.canvas = argb(0xFF303233);
    t.appBarBackground = argb(0xFF18191A);
    t.divider = argb(0xFF3A3C3D);
    t.bodyText = {Qt::white, 14, false};
    t.smallTitle = {Qt::white, 12, false};
    t.inputLabel = {Qt::white, 14, false};
  }
  t.appBarTitle = Qt::white;
  t.appBarTitleSize = 14;
  t.cursor = argb(0xFF4688FA);
  t.selection = argb(0x464688FA);
  return t;
}

ThemeMode ThemeProvider::getThemeMode() const {
  return ThemeModeExtension::fromValue(SpUtil::get(Prefs::appTheme));
}

void ThemeProvider::setTheme(const QString& colourKey, ThemeMode mode) {
  SpUtil::set(Prefs::appTheme, ThemeModeExtension::value(mode));
  SpUtil::set(Prefs::appThemeColor, colourKey);
  // Both preferences must be written by now, since rebuild() reads them back instead of taking
  // arguments.
  rebuild();
}

void ThemeProvider::chooseEntry(const QString& colourKey) {
  // "black" is at index 2 and gives dark, "red" at 14 gives light. A key not in the list gives -1,
  // hence light, and is stored all the same.
  const int index = static_cast<int>(Colours::themeStyleTags().indexOf(colourKey));
  setTheme(colourKey, Colours::modeForEntry(index));
}

bool ThemeProvider::isDark() const {
  switch (getThemeMode()) {
    case ThemeMode::dark: return true;
    case ThemeMode::light: return false;
    case ThemeMode::system: break;
  }
  return systemIsDark();
}

ThemeData ThemeProvider::current() { return getTheme(isDark()); }

// With a fixed mode stored, isDark() does not ask for the desktop's brightness. Without the first
// call, a later switch to system mode could then read our own palette as the desktop's.
void ThemeProvider::rebuild() {
  systemIsDark();  // read the desktop's brightness before our palette replaces it
  const ThemeData t = current();
  // The cast is null without a widgets application; the palette is then skipped, but the signal
  // still goes out.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QApplication::setPalette(t.toPalette());
  Q_EMIT changed();
}

void ThemeUtils::initThemeColor() {
  g_colorKey = SpUtil::get(Prefs::appThemeColor);
  // An unknown key stays in g_colorKey while its colour falls back to white.
  g_mainColor = Colours::themeColor(g_colorKey).value_or(QColor(Qt::white));
}

// More than a getter: it reloads both globals, and other getters count on that before they call
// themeMainColor().
QString ThemeUtils::colorKey() {
  initThemeColor();
  return g_colorKey;
}

QColor ThemeUtils::themeMainColor() { return g_mainColor; }

bool ThemeUtils::isDark() { return ThemeProvider::instance().isDark(); }

bool ThemeUtils::isNormal() {
  const QString key = colorKey();
  return !isDark() && (key == kNormal || key == kWhite);
}

QColor ThemeUtils::getTextColor() { return isDark() ? QColor(Qt::white) : QColor(Qt::black); }

QColor ThemeUtils::getTextLightColor() { return isDark() ? QColor(Qt::white) : argb(0x8A000000); }

QColor ThemeUtils::getTextColorInThemeColor() {
  if (isDark()) return Qt::white;
  const QString key = colorKey();
  if (key == kNormal || key == kWhite) return argb(0xDD000000);
  return Qt::white;
}

// When a coloured key is used in light mode, isNormal() has just reloaded the main colour, so the
// last line is up to date: "teal" gives 0xFF009688.
QColor ThemeUtils::getButtonThemeColor() {
  if (isDark() || isNormal()) return argb(0xFF3F7AE0);
  return themeMainColor();
}

QColor ThemeUtils::getButtonThemeColor2() {
  if (isDark() || isNormal()) return argb(0xFF324465);
  return themeMainColor();
}

QColor ThemeUtils::getAppBarThemeColor() {
  if (isDark()) return argb(0xDD000000);
  const QString key = colorKey();
  if (key == kNormal || key == kWhite) return argb(0xFF324465);
  return themeMainColor();
}

QColor ThemeUtils::getBackgroundThemeColor() {
  if (isDark()) return argb(0xFF18191A);
  // Called only for its side effect, reloading the main colour returned below.
  colorKey();
  return themeMainColor();
}

QColor ThemeUtils::getKeyboardActionsColor() {
  return isDark() ? argb(0xFF18191A) : argb(0xFFEEEEEE);
}

// Builds a whole ThemeData to take one field from it; a caller needing several colours does better
// to keep one copy of current().
QColor ThemeExtension::backgroundColor() { return ThemeProvider::instance().current().scaffoldBackground; }
QColor ThemeExtension::dialogBackgroundColor() { return ThemeProvider::instance().current().canvas; }
QColor ThemeExtension::selectItemColor() { return argb(0x8AD4E2FA); }
QColor ThemeExtension::primaryColor() { return ThemeProvider::instance().current().primary; }
QColor ThemeExtension::dividerColor() { return ThemeProvider::instance().current().divider; }

}  // namespace tallora
