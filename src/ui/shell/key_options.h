#pragma once

// The application's own keys on top of the hot keys of the page framework
// (ui/framework/hot_keys.h: registration, matching, the ESC chain): ESC, the minimise
// toggle, the quick search, Ctrl+S, the function keys of the main frames, and the window's
// start-up with its quit question.

#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/enums/setting.h"
#include "ui/framework/hot_keys.h"

namespace tallora {

class KeyOptions : public HotKeys {
 public:
  // ---- the application keys ----
  // The minimise and quick-search hot keys last registered (at first Ctrl+D and Ctrl+Q).
  static HotKey& miniHotKey();
  static HotKey& searchHotKey();
  // ESC, the minimise toggle, the quick search and Ctrl+S, in this order.
  static void initKeySetting();
  // From "hotkey_switch": 0 Ctrl+D, 1 Shift+D, 2 Ctrl+Shift+D, other values keep the
  // previous key. At release: minimised windows are restored, others minimised.
  static void initMiniKey();
  // From "hotkey_search" the same with Q; at release "/QuickSearchMain" opens.
  static void initSearchKey();
  // Ctrl+S: the current hot-key page saves when nothing covers it.
  static void initCtrlSKey();

  // One key per function key binding ("functionkey_…" preferences, the function's default
  // key when absent): while nothing is open over the main frame and the user may use the
  // function, its route opens half the window wide.
  static QList<HotKey> initOtherKey(QWidget* context);
  // The hot key of a setting key code: F1–F12 alone, Ctrl with a digit; none for NONE.
  static std::optional<HotKey> findHotKey(SettingKeyCode key);

  // ---- the window ----
  enum class Startup { primary, handedOver };
  // Window manager, single instance (a second launch hands its arguments over and gets
  // `handedOver`: the process then exits with 0), the window's look once it is ready, the
  // close listener, and the application keys.
  static Startup initWindowsManager(const QStringList& arguments);
  // Asks "确定要退出Tallora通用版吗？" and closes the client on "确定"; without a window
  // that can show the question it closes at once.
  static void quitApplicationWithConfirm();
};

}  // namespace tallora
