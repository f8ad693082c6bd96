#pragma once

// The application's hot keys: one application-wide key filter that matches every key
// press against the registered hot keys, the ESC chain with its guard and interceptors, the
// application keys (ESC, the minimise toggle, the quick search, Ctrl+S) and the keys of the
// main frames. Every hot key acts only while one of the client's windows has the focus;
// none is registered with the operating system.
//
// Matching: a press matches a hot key when it is not an auto-repeat, its key is the hot
// key's and the held modifiers (Ctrl, Shift, Alt, Meta) are exactly the hot key's, so
// Ctrl+Shift+D does not match Ctrl+D. Of several matching registrations only the earliest
// acts. A key-down action runs on the press; a key-up action at the next key release.
// A matched press goes no further (Escape excepted: the focused control sees it first).

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/enums/functions.h"
#include "core/enums/setting.h"

namespace tallora {

struct HotKey {
  int key = 0;  // a Qt::Key
  Qt::KeyboardModifiers modifiers;
  QString identifier;  // "ESC" for Escape, else made new for each hot key

  // A hot key with a new identifier.
  static HotKey make(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  static HotKey esc();
  // "Ctrl+Shift+D".
  QString label() const;
  bool sameKeys(const HotKey& other) const { return key == other.key && modifiers == other.modifiers; }
};

class KeyOptions {
 public:
  using KeyAction = std::function<void(const HotKey&)>;

  // Installs the application-wide key filter (once) and registers ESC when it is not.
  static void installKeyFilter();

  // ---- registration ----
  // Registers a hot key with a key-down or a key-up action (or both). With an `owner` the
  // hot key acts only while the owner's page is the top of its navigator, and it goes
  // when the owner goes.
  static void registerHotKey(const HotKey& hotKey, KeyAction keyDown, KeyAction keyUp = {},
                             QWidget* owner = nullptr);
  // Removes the registrations with the hot key's identifier.
  static void unregisterHotKey(const HotKey& hotKey);
  static void unregisterHotKeys(const QList<HotKey>& hotKeys);
  static void unregisterAll();
  static QList<HotKey> registeredHotKeys();

  // ---- the ESC chain ----
  // It does nothing while ConfirmDialog::escGuard() is up.
  // Pages put interceptors in front of the default close; the last registered is asked
  // first, and the first answering true ends the chain. Returns the remover.
  static std::function<void()> registerEscInterceptor(std::function<bool()> interceptor);
  // The ESC chain: guard, interceptors, then the root navigator's top entry (back
  // semantics), or the quit question when nothing can be closed.
  static void dispatchEscKeyDown();
  // What "quit with confirmation" does; start-up installs quitApplicationWithConfirm.
  static void setQuitHandler(std::function<void()> handler);

  // ---- the application keys ----
  // The minimise and quick-search hot keys last registered (at first Ctrl+D and Ctrl+Q).
  static HotKey& miniHotKey();
  static HotKey& searchHotKey();
  // ESC, the minimise toggle, the quick search and Ctrl+S, in this order.
  static void initKeySetting();
  static void registerEscKey();
  // From "hotkey_switch": 0 Ctrl+D, 1 Shift+D, 2 Ctrl+Shift+D, other values keep the
  // previous key. At release: minimised windows are restored, others minimised.
  static void initMiniKey();
  // From "hotkey_search" the same with Q; at release "/QuickSearchMain" opens.
  static void initSearchKey();
  // Ctrl+S: the current hot-key page saves when nothing covers it.
  static void initCtrlSKey();

  // ---- the keys of the main frames; the caller owns and unregisters the lists ----
  // Alt+E, D, Y, L, S, H and with `ball` also Alt+Q, W, U, B, R; `action` gets the letter key.
  static QList<HotKey> initHomeKey(std::function<void(int key)> action, bool ball = false,
                                   QWidget* owner = nullptr);
  // Alt+Q, W, U, B, R.
  static QList<HotKey> initHomeWorkQueueKey(std::function<void(int key)> action,
                                            QWidget* owner = nullptr);
  // One key per function key binding ("functionkey_…" preferences, the function's default
  // key when absent): while nothing is open over the main frame and the user may use the
  // function, its route opens half the window wide.
  static QList<HotKey> initOtherKey(QWidget* context);
  // Who the signed-in user is, for the function keys' availability check (the session's
  // role and rights unless another is installed).
  static void setFunctionKeyAccess(std::function<CatalogueAccess()> access);
  static CatalogueAccess functionKeyAccess();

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
