#pragma once

// The light and dark looks, the colour themes and the colours that depend on them.
// The choice is kept in the preferences "AppTheme" (brightness mode) and "AppThemeColor"
// (key of the colour theme); every change rebuilds the palette at once for all pages.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <optional>

namespace tallora {

enum class ThemeMode { system, light, dark };

struct ThemeModeExtension {
  // "System", "Light" or "Dark".
  static QString value(ThemeMode mode);
  // "Dark" → dark, "Light" → light, anything else (also none) → system.
  static ThemeMode fromValue(const QString& text);
};

// The table of colour themes, in the order of the theme list.
class Colours {
 public:
  static const QStringList& themeStyleTags();
  // The label of a key ("蓝色主题"); empty for an unknown key.
  static QString themeDescription(const QString& key);
  // The opaque main colour of a key; none for an unknown key.
  static std::optional<QColor> themeColor(const QString& key);
  // The mode an entry of the theme list stands for: the first entry follows the system,
  // the third is dark, every other entry is light.
  static ThemeMode modeForEntry(int index);
};

struct ThemeTextStyle {
  QColor color;
  qreal pixelSize = 14;
  bool bold = false;
};

// One of the two palettes.
struct ThemeData {
  bool dark = false;
  QColor primary;             // also the indicator and the scheme's secondary colour
  QColor error;
  QColor scaffoldBackground;  // page background
  QColor canvas;              // dialogs, menus
  QColor appBarBackground;
  QColor appBarTitle;
  qreal appBarTitleSize = 14;
  QColor divider;
  qreal dividerThickness = 0.6;
  ThemeTextStyle bodyText;    // body and medium titles
  ThemeTextStyle smallTitle;
  ThemeTextStyle inputLabel;  // labels, hints, counters
  QColor cursor;
  QColor selection;           // selected text background

  // The palette stock widgets draw with.
  QPalette toPalette() const;
};

class ThemeProvider : public QObject {
  Q_OBJECT
 public:
  static ThemeProvider& instance();

  // Re-reads the colour key and main colour, then gives the light or the dark palette.
  ThemeData getTheme(bool isDarkMode = false);
  ThemeMode getThemeMode() const;
  // Stores both preferences, then rebuilds and notifies.
  void setTheme(const QString& colourKey, ThemeMode mode);
  // The theme page's choice of one entry: the key and the mode of its position.
  void chooseEntry(const QString& colourKey);

  // The palette in use, by the stored mode (system: the desktop's own brightness).
  ThemeData current();
  bool isDark() const;
  // Re-reads the preferences, applies the palette to the application and notifies.
  void rebuild();

  // Whether the desktop itself is in dark mode (read once, before our palette is applied).
  static bool systemIsDark();

 Q_SIGNALS:
  void changed();

 private:
  ThemeProvider() = default;
};

// Colours that depend on the current theme. "Dark" is the brightness in use now.
class ThemeUtils {
 public:
  // Reads "AppThemeColor" (default "normal") and its main colour (white when unknown).
  static void initThemeColor();
  static QString colorKey();
  static QColor themeMainColor();

  static bool isDark();
  static bool isNormal();
  static QColor getTextColor();
  static QColor getTextLightColor();
  static QColor getTextColorInThemeColor();
  static QColor getButtonThemeColor();
  static QColor getButtonThemeColor2();
  static QColor getAppBarThemeColor();
  static QColor getBackgroundThemeColor();
  static QColor getKeyboardActionsColor();
};

// The theme's colours as pages read them.
class ThemeExtension {
 public:
  static QColor backgroundColor();
  static QColor dialogBackgroundColor();
  static QColor selectItemColor();
  static QColor primaryColor();
  static QColor dividerColor();
};

// The locale holder of the application's frame; it keeps no state (zh_CN is the only locale).
class LocaleProvider : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
};

// Colour from 0xAARRGGBB.
inline QColor argb(quint32 v) { return QColor::fromRgba(v); }

}  // namespace tallora
