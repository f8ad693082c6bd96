#pragma once

// The application's hot keys as pages and frames register them: one application-wide key
// filter that matches every key press against the registered hot keys, and the ESC chain
// with its guard and interceptors. Every hot key acts only while one of the client's windows
// has the focus; none is registered with the operating system. The shell adds the
// application's own keys and the window on top (ui/shell/key_options.h).
//
// Matching: a press matches a hot key when it is not an auto-repeat, its key is the hot
// key's and the held modifiers (Ctrl, Shift, Alt, Meta) are exactly the hot key's, so
// Ctrl+Shift+D does not match Ctrl+D. Of several matching registrations only the earliest
// acts. A key-down action runs on the press; a key-up action at the next key release.
// A matched press goes no further (Escape excepted: the focused control sees it first).

#include <QList>
#include <QString>
#include <Qt>
#include <functional>

#include "core/enums/functions.h"

class QWidget;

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

class HotKeys {
 public:
  using KeyAction = std::function<void(const HotKey&)>;

  // Installs the application-wide key filter (once) and registers ESC when it is not.
  static void installKeyFilter();

  // ---- registration ----
  // Registers a hot key with a key-down or a key-up action (or both). With an `owner` the
  // hot key acts only while the owner's page is the top of its navigator, and it goes
  // when the owner goes.
  static void registerHotKey(const HotKey& hotKey, KeyAction keyDown, KeyAction keyUp = {}, QWidget* owner = nullptr);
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
  // What "quit with confirmation" does; start-up installs the shell's question.
  static void setQuitHandler(std::function<void()> handler);
  static void registerEscKey();

  // ---- the keys of the main frames and home lists; the caller owns and unregisters the lists ----
  // Alt+E, D, Y, L, S, H and with `ball` also Alt+Q, W, U, B, R; `action` gets the letter key.
  static QList<HotKey> initHomeKey(std::function<void(int key)> action, bool ball = false, QWidget* owner = nullptr);
  // Alt+Q, W, U, B, R.
  static QList<HotKey> initHomeWorkQueueKey(std::function<void(int key)> action, QWidget* owner = nullptr);

  // Who the signed-in user is, for the function keys' availability and the routes' rights
  // checks (the session's role and rights unless another is installed).
  static void setFunctionKeyAccess(std::function<CatalogueAccess()> access);
  static CatalogueAccess functionKeyAccess();
};

}  // namespace tallora
