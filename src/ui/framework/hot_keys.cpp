/*
 * Turns key presses anywhere in the application into registered actions. The filter passes a press
 * to matchPress(), runs the key-down action of the registration found and parks its key-up action
 * until a key is released. Escape is one more registration, whose action walks the interceptors,
 * then the root navigator, then the quit handler. Registrations, interceptors and the parked
 * action are process-wide and have no lock, so all of this belongs on the GUI thread.
 */
#include "ui/framework/hot_keys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/global/session_catalogue.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/navigator.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcKeys, "tallora.ui.keys")

const QString kEscId = QStringLiteral("ESC");
constexpr Qt::KeyboardModifiers kModifierMask =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

std::function<void()> g_quit;

struct EscInterceptor {
  quint64 id;
  std::function<bool()> fn;
};
QList<EscInterceptor>& interceptors() {
  static QList<EscInterceptor> list;
  return list;
}
quint64 g_nextId = 1;

struct Registration {
  HotKey hotKey;
  HotKeys::KeyAction keyDown;
  HotKeys::KeyAction keyUp;
  QPointer<QWidget> owner;
  // Tells "registered without an owner" from "owner destroyed"; the QPointer is null in both
  // cases.
  bool owned = false;
};
QList<Registration>& registrations() {
  static QList<Registration> list;
  return list;
}

// The key-up action waiting for the next release.
struct KeyUpPending {
  HotKeys::KeyAction action;
  HotKey hotKey;
};
// There is one slot: a later hot key with a key-up action replaces one still waiting.
KeyUpPending& pending() {
  static KeyUpPending p;
  return p;
}

std::function<CatalogueAccess()>& accessProvider() {
  static std::function<CatalogueAccess()> f;
  return f;
}

// Exceptions end here, because the caller is an event filter and they must not travel through Qt's
// event delivery.
void runAction(const HotKeys::KeyAction& action, const HotKey& hk) {
  if (!action) return;
  try {
    action(hk);
  } catch (const std::exception& e) {
    qCWarning(lcKeys).noquote() << "hot key" << hk.label() << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcKeys).noquote() << "hot key" << hk.label() << "failed";
  }
}

// The earliest registration that the press matches and that may act now.
std::optional<Registration> matchPress(const QKeyEvent* key) {
  // The mask drops flags such as KeypadModifier, which would otherwise spoil the exact comparison
  // below.
  const Qt::KeyboardModifiers held = key->modifiers() & kModifierMask;
  // Digits of the number pad are other keys than those of the main keyboard.
  if ((key->modifiers() & Qt::KeypadModifier) && key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9)
    return std::nullopt;
  auto& regs = registrations();
  regs.removeIf([](const Registration& r) { return r.owned && !r.owner; });
  for (const Registration& r : regs) {
    if (r.hotKey.key != key->key() || r.hotKey.modifiers != held) continue;
    if (r.owned) {
      Navigator* nav = Navigator::of(r.owner);
      // A registration whose page is covered is passed over, not treated as the match, so a later
      // one with the same keys can still act.
      if (!nav || !nav->isTopMostAndVisible(r.owner)) continue;
    }
    // Returned as a copy, since the action may unregister hot keys and change the list while it
    // runs.
    return r;
  }
  return std::nullopt;
}

// A letter with Shift alone typed into a field is its capital, not a hot key (Shift+D,
// Shift+Q as the minimise and search keys): the field keeps it.
bool typesIntoField(const QKeyEvent* key) {
  // Ctrl+Shift+D fails the first test and stays a hot key; Shift with a function key gives no text
  // and stays one too.
  if ((key->modifiers() & kModifierMask) != Qt::ShiftModifier || key->text().isEmpty()) return false;
  const QWidget* focus = QApplication::focusWidget();
  return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
}

class AppKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    // sendEvent() below passes through this filter again; without the flag, Escape would recurse
    // without end.
    if (redelivering_) return false;
    if (ev->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(ev);
      if (!key->isAutoRepeat() && pending().action) {
        // The slot is emptied before the action runs, so one release runs it once and anything the
        // action parks itself is kept. The release may be of any key, not just the hot key's.
        KeyUpPending p = std::exchange(pending(), KeyUpPending{});
        runAction(p.action, p.hotKey);
      }
      return false;
    }
    // Qt sends a key press to the window object before the focused widget; waiting for the widget
    // keeps one press from acting twice.
    if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(ev);
    if (typesIntoField(key)) return false;
    const auto r = matchPress(key);
    if (!r) return false;
    key->accept();
    // Holding the key acts once, yet the repeats are still swallowed so that the focused control
    // doesn't receive them.
    if (key->isAutoRepeat()) return true;
    if (r->hotKey.identifier == kEscId) {
      // The focused control sees Escape first (a dialog's key wrapper acts on it), then
      // the chain runs, unless the guard was up when the key was pressed.
      const bool guarded = ConfirmDialog::escGuard();
      redelivering_ = true;
      QCoreApplication::sendEvent(obj, ev);
      redelivering_ = false;
      if (!guarded) runAction(r->keyDown, r->hotKey);
      // The control may have left the event ignored, and Qt offers an ignored key press to the
      // parent widget even when a filter returned true.
      key->accept();
      return true;
    }
    runAction(r->keyDown, r->hotKey);
    if (r->keyUp) pending() = KeyUpPending{r->keyUp, r->hotKey};
    return true;
  }

 private:
  bool redelivering_ = false;
};

void ensureFilter() {
  static QPointer<AppKeyFilter> filter;
  // Without an application object nothing is installed, and a later call tries again. The
  // application owns the filter, and the QPointer turns null when it is destroyed.
  if (filter || !QCoreApplication::instance()) return;
  filter = new AppKeyFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

HotKey HotKey::make(int key, Qt::KeyboardModifiers modifiers) {
  // matchPress() compares masked modifiers, so an unmasked extra flag here would make a hot key
  // that can't match. The fresh identifier lets two hot keys on the same keys be unregistered
  // separately.
  return HotKey{key, modifiers & kModifierMask, QUuid::createUuid().toString(QUuid::WithoutBraces)};
}

HotKey HotKey::esc() { return HotKey{Qt::Key_Escape, Qt::NoModifier, kEscId}; }

QString HotKey::label() const {
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))).toString(QKeySequence::PortableText);
}

void HotKeys::installKeyFilter() {
  ensureFilter();
  const auto& regs = registrations();
  const bool hasEsc =
      std::any_of(regs.cbegin(), regs.cend(), [](const Registration& r) { return r.hotKey.identifier == kEscId; });
  if (!hasEsc) registerEscKey();
}

// Duplicates are accepted and the order of calls is kept: with two registrations of Alt+E that may
// both act, the first one added gets the press.
void HotKeys::registerHotKey(const HotKey& hotKey, KeyAction keyDown, KeyAction keyUp, QWidget* owner) {
  ensureFilter();
  Registration r;
  r.hotKey = hotKey;
  r.keyDown = std::move(keyDown);
  r.keyUp = std::move(keyUp);
  r.owner = owner;
  r.owned = owner != nullptr;
  registrations().append(std::move(r));
}

void HotKeys::unregisterHotKey(const HotKey& hotKey) {
  registrations().removeIf([&](const Registration& r) { return r.hotKey.identifier == hotKey.identifier; });
}

void HotKeys::unregisterHotKeys(const QList<HotKey>& hotKeys) {
  for (const HotKey& hk : hotKeys) unregisterHotKey(hk);
}

// This takes Escape away as well, until installKeyFilter() or registerEscKey() is called again.
// Interceptors and the quit handler stay.
void HotKeys::unregisterAll() {
  registrations().clear();
  pending() = KeyUpPending{};
}

QList<HotKey> HotKeys::registeredHotKeys() {
  QList<HotKey> out;
  for (const Registration& r : registrations()) out.append(r.hotKey);
  return out;
}

std::function<void()> HotKeys::registerEscInterceptor(std::function<bool()> interceptor) {
  // Ids are not reused, so calling a remover twice or late can't take out another interceptor.
  const quint64 id = g_nextId++;
  interceptors().append({id, std::move(interceptor)});
  return [id] { interceptors().removeIf([id](const EscInterceptor& i) { return i.id == id; }); };
}

void HotKeys::setQuitHandler(std::function<void()> handler) { g_quit = std::move(handler); }

void HotKeys::dispatchEscKeyDown() {
  // The guard was tested again above because the redelivered press may have raised it, and because
  // this method can be called directly.
  if (ConfirmDialog::escGuard()) return;
  // A copy: an interceptor may remove itself while it runs.
  const QList<EscInterceptor> list = interceptors();
  for (auto it = list.crbegin(); it != list.crend(); ++it) {
    try {
      // With A, then B registered, B is asked first and A only if B answers false. An interceptor
      // that throws counts as false.
      if (it->fn && it->fn()) return;
    } catch (const std::exception& e) {
      qCWarning(lcKeys).noquote() << QStringLiteral("ESC interceptor error: ") + QString::fromUtf8(e.what());
    } catch (...) {
      qCWarning(lcKeys).noquote() << QStringLiteral("ESC interceptor error: unknown");
    }
  }
  Navigator* nav = Navigator::root();
  if (nav && nav->canPop()) {
    // The chain ends here whatever maybePop() does, so a page that stays open doesn't lead to the
    // quit handler.
    nav->maybePop();
    return;
  }
  if (g_quit) g_quit();
}

void HotKeys::registerEscKey() {
  // Removing first keeps a single Escape entry however often this is called.
  unregisterHotKey(HotKey::esc());
  registerHotKey(HotKey::esc(), [](const HotKey&) { dispatchEscKeyDown(); });
}

namespace {
// Each letter gets its own generated identifier, so the returned list is what the caller needs to
// unregister exactly these keys.
QList<HotKey> registerAltLetters(const QList<int>& letters, std::function<void(int)> action, QWidget* owner) {
  QList<HotKey> out;
  for (int letter : letters) {
    const HotKey hk = HotKey::make(letter, Qt::AltModifier);
    HotKeys::registerHotKey(
        hk,
        [action](const HotKey& k) {
          if (action) action(k.key);
        },
        {}, owner);
    out.append(hk);
  }
  return out;
}
}  // namespace

QList<HotKey> HotKeys::initHomeKey(std::function<void(int)> action, bool ball, QWidget* owner) {
  QList<int> letters{Qt::Key_E, Qt::Key_D, Qt::Key_Y, Qt::Key_L, Qt::Key_S, Qt::Key_H};
  // These five letters are also the ones initHomeWorkQueueKey() registers; if both sets may act,
  // the one registered earlier does.
  if (ball) letters << Qt::Key_Q << Qt::Key_W << Qt::Key_U << Qt::Key_B << Qt::Key_R;
  return registerAltLetters(letters, std::move(action), owner);
}

QList<HotKey> HotKeys::initHomeWorkQueueKey(std::function<void(int)> action, QWidget* owner) {
  return registerAltLetters({Qt::Key_Q, Qt::Key_W, Qt::Key_U, Qt::Key_B, Qt::Key_R}, std::move(action), owner);
}

void HotKeys::setFunctionKeyAccess(std::function<CatalogueAccess()> access) { accessProvider() = std::move(access); }

CatalogueAccess HotKeys::functionKeyAccess() {
  // The provider is asked on each call, so a change of user shows at once if the provider reports
  // it.
  if (accessProvider()) return accessProvider()();
  return sessionCatalogueAccess();
}

}  // namespace tallora
