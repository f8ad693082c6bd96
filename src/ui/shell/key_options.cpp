#include "ui/shell/key_options.h"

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
#include <utility>

#include "core/enums/key_code_function.h"
#include "core/global/global_info.h"
#include "core/global/session_catalogue.h"
#include "core/utils/sp_util.h"
#include "platform/single_instance/single_instance.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/base_hot_key_page.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcKeys, "tallora.ui.keys")

const QString kEscId = QStringLiteral("ESC");
constexpr Qt::KeyboardModifiers kModifierMask =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

std::function<void()> g_quit;

struct Interceptor {
  quint64 id;
  std::function<bool()> fn;
};
QList<Interceptor>& interceptors() {
  static QList<Interceptor> list;
  return list;
}
quint64 g_nextId = 1;

struct Registration {
  HotKey hotKey;
  KeyOptions::KeyAction keyDown;
  KeyOptions::KeyAction keyUp;
  QPointer<QWidget> owner;
  bool owned = false;
};
QList<Registration>& registrations() {
  static QList<Registration> list;
  return list;
}

// The key-up action waiting for the next release.
struct Pending {
  KeyOptions::KeyAction action;
  HotKey hotKey;
};
Pending& pending() {
  static Pending p;
  return p;
}

std::function<CatalogueAccess()>& accessProvider() {
  static std::function<CatalogueAccess()> f;
  return f;
}

void runAction(const KeyOptions::KeyAction& action, const HotKey& hk) {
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
      if (!nav || !nav->isTopMostAndVisible(r.owner)) continue;
    }
    return r;
  }
  return std::nullopt;
}

class AppKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (redelivering_) return false;
    if (ev->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(ev);
      if (!key->isAutoRepeat() && pending().action) {
        Pending p = std::exchange(pending(), Pending{});
        runAction(p.action, p.hotKey);
      }
      return false;
    }
    if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(ev);
    const auto r = matchPress(key);
    if (!r) return false;
    key->accept();
    if (key->isAutoRepeat()) return true;
    if (r->hotKey.identifier == kEscId) {
      // The focused control sees Escape first (a dialog's key wrapper acts on it), then
      // the chain runs, unless the guard was up when the key was pressed.
      const bool guarded = ConfirmDialog::escGuard();
      redelivering_ = true;
      QCoreApplication::sendEvent(obj, ev);
      redelivering_ = false;
      if (!guarded) runAction(r->keyDown, r->hotKey);
      key->accept();
      return true;
    }
    runAction(r->keyDown, r->hotKey);
    if (r->keyUp) pending() = Pending{r->keyUp, r->hotKey};
    return true;
  }

 private:
  bool redelivering_ = false;
};

void ensureFilter() {
  static QPointer<AppKeyFilter> filter;
  if (filter || !QCoreApplication::instance()) return;
  filter = new AppKeyFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

HotKey HotKey::make(int key, Qt::KeyboardModifiers modifiers) {
  return HotKey{key, modifiers & kModifierMask, QUuid::createUuid().toString(QUuid::WithoutBraces)};
}

HotKey HotKey::esc() { return HotKey{Qt::Key_Escape, Qt::NoModifier, kEscId}; }

QString HotKey::label() const {
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))).toString(QKeySequence::PortableText);
}

void KeyOptions::installKeyFilter() {
  ensureFilter();
  const auto& regs = registrations();
  const bool hasEsc = std::any_of(regs.cbegin(), regs.cend(),
                                  [](const Registration& r) { return r.hotKey.identifier == kEscId; });
  if (!hasEsc) registerEscKey();
}

void KeyOptions::registerHotKey(const HotKey& hotKey, KeyAction keyDown, KeyAction keyUp, QWidget* owner) {
  ensureFilter();
  Registration r;
  r.hotKey = hotKey;
  r.keyDown = std::move(keyDown);
  r.keyUp = std::move(keyUp);
  r.owner = owner;
  r.owned = owner != nullptr;
  registrations().append(std::move(r));
}

void KeyOptions::unregisterHotKey(const HotKey& hotKey) {
  registrations().removeIf(
      [&](const Registration& r) { return r.hotKey.identifier == hotKey.identifier; });
}

void KeyOptions::unregisterHotKeys(const QList<HotKey>& hotKeys) {
  for (const HotKey& hk : hotKeys) unregisterHotKey(hk);
}

void KeyOptions::unregisterAll() {
  registrations().clear();
  pending() = Pending{};
}

QList<HotKey> KeyOptions::registeredHotKeys() {
  QList<HotKey> out;
  for (const Registration& r : registrations()) out.append(r.hotKey);
  return out;
}

std::function<void()> KeyOptions::registerEscInterceptor(std::function<bool()> interceptor) {
  const quint64 id = g_nextId++;
  interceptors().append({id, std::move(interceptor)});
  return [id] { interceptors().removeIf([id](const Interceptor& i) { return i.id == id; }); };
}

void KeyOptions::setQuitHandler(std::function<void()> handler) { g_quit = std::move(handler); }

void KeyOptions::dispatchEscKeyDown() {
  if (ConfirmDialog::escGuard()) return;
  // A copy: an interceptor may remove itself while it runs.
  const QList<Interceptor> list = interceptors();
  for (auto it = list.crbegin(); it != list.crend(); ++it) {
    try {
      if (it->fn && it->fn()) return;
    } catch (const std::exception& e) {
      qCWarning(lcKeys).noquote() << QStringLiteral("ESC interceptor error: ") + QString::fromUtf8(e.what());
    } catch (...) {
      qCWarning(lcKeys).noquote() << QStringLiteral("ESC interceptor error: unknown");
    }
  }
  Navigator* nav = Navigator::root();
  if (nav && nav->canPop()) {
    nav->maybePop();
    return;
  }
  if (g_quit) g_quit();
}

HotKey& KeyOptions::miniHotKey() {
  static HotKey hk = HotKey::make(Qt::Key_D, Qt::ControlModifier);
  return hk;
}

HotKey& KeyOptions::searchHotKey() {
  static HotKey hk = HotKey::make(Qt::Key_Q, Qt::ControlModifier);
  return hk;
}

void KeyOptions::registerEscKey() {
  unregisterHotKey(HotKey::esc());
  registerHotKey(HotKey::esc(), [](const HotKey&) { dispatchEscKeyDown(); });
}

void KeyOptions::initCtrlSKey() {
  static const HotKey ctrlS = HotKey::make(Qt::Key_S, Qt::ControlModifier);
  unregisterHotKey(ctrlS);
  registerHotKey(ctrlS, [](const HotKey&) { BaseHotKeyPage::deliverSaveKey(); });
}

namespace {
QList<HotKey> registerAltLetters(const QList<int>& letters, std::function<void(int)> action,
                                 QWidget* owner) {
  QList<HotKey> out;
  for (int letter : letters) {
    const HotKey hk = HotKey::make(letter, Qt::AltModifier);
    KeyOptions::registerHotKey(
        hk, [action](const HotKey& k) {
          if (action) action(k.key);
        },
        {}, owner);
    out.append(hk);
  }
  return out;
}
}  // namespace

QList<HotKey> KeyOptions::initHomeKey(std::function<void(int)> action, bool ball, QWidget* owner) {
  QList<int> letters{Qt::Key_E, Qt::Key_D, Qt::Key_Y, Qt::Key_L, Qt::Key_S, Qt::Key_H};
  if (ball) letters << Qt::Key_Q << Qt::Key_W << Qt::Key_U << Qt::Key_B << Qt::Key_R;
  return registerAltLetters(letters, std::move(action), owner);
}

QList<HotKey> KeyOptions::initHomeWorkQueueKey(std::function<void(int)> action, QWidget* owner) {
  return registerAltLetters({Qt::Key_Q, Qt::Key_W, Qt::Key_U, Qt::Key_B, Qt::Key_R}, std::move(action), owner);
}

std::optional<HotKey> KeyOptions::findHotKey(SettingKeyCode key) {
  if (key == SettingKeyCode::NONE) return std::nullopt;
  return HotKey::make(settingKeyCodeQtKey(key),
                      static_cast<Qt::KeyboardModifiers>(settingKeyCodeQtModifiers(key)));
}

void KeyOptions::setFunctionKeyAccess(std::function<CatalogueAccess()> access) {
  accessProvider() = std::move(access);
}

CatalogueAccess KeyOptions::functionKeyAccess() {
  if (accessProvider()) return accessProvider()();
  return sessionCatalogueAccess();
}

namespace {

QPointer<ElasticDialogRoute> g_quitQuestion;

// 0: Ctrl+letter, 1: Shift+letter, 2: Ctrl+Shift+letter; none for other values.
std::optional<HotKey> choiceKey(qint64 choice, int letter) {
  switch (choice) {
    case 0: return HotKey::make(letter, Qt::ControlModifier);
    case 1: return HotKey::make(letter, Qt::ShiftModifier);
    case 2: return HotKey::make(letter, Qt::ControlModifier | Qt::ShiftModifier);
    default: return std::nullopt;
  }
}

void reRegisterChoice(HotKey& current, const Pref<qint64>& pref, int letter, KeyOptions::KeyAction onRelease) {
  const qint64 choice = SpUtil::get(pref);
  KeyOptions::unregisterHotKey(current);
  if (const auto hk = choiceKey(choice, letter)) current = *hk;
  KeyOptions::registerHotKey(current, {}, std::move(onRelease));
}

void destroyWindow() {
  if (WindowManager* wm = WindowManager::current())
    wm->destroy();
  else
    QCoreApplication::quit();
}

}  // namespace

void KeyOptions::initKeySetting() {
  registerEscKey();
  initMiniKey();
  initSearchKey();
  initCtrlSKey();
}

void KeyOptions::initMiniKey() {
  reRegisterChoice(miniHotKey(), Prefs::hotkeySwitch, Qt::Key_D, [](const HotKey&) {
    WindowManager* wm = WindowManager::current();
    if (!wm) return;
    if (wm->isMinimized())
      wm->restore();
    else
      wm->minimize();
  });
}

void KeyOptions::initSearchKey() {
  reRegisterChoice(searchHotKey(), Prefs::hotkeySearch, Qt::Key_Q, [](const HotKey&) {
    Navigator* nav = Navigator::root();
    if (nav && nav->window()) NavigatorUtils::push(nav->window(), QStringLiteral("/QuickSearchMain"));
  });
}

QList<HotKey> KeyOptions::initOtherKey(QWidget* context) {
  QList<HotKey> out;
  for (KeyCodeFunction f : enumValues<KeyCodeFunction>()) {
    const int position = KeyCodeFunctionExtension::boundKeyIndex(f);
    const auto bound = enumAt<SettingKeyCode>(position);
    if (!bound) {
      qCDebug(lcKeys).noquote() << enumNameQ(f) << "has no key at position" << position;
      continue;
    }
    const auto hk = findHotKey(*bound);
    if (!hk) continue;
    QPointer<QWidget> ctx(context);
    registerHotKey(
        *hk,
        [f, ctx](const HotKey&) {
          Navigator* nav = Navigator::root();
          if (nav && nav->canPop()) return;  // a page or dialog is open over the frame
          if (!KeyCodeFunctionExtension::check(f, functionKeyAccess())) return;
          PushOptions o;
          o.widthSize = 2.0;
          NavigatorUtils::push(ctx, keyCodeFunctionRoute(f), o);
        },
        {}, context);
    out.append(*hk);
  }
  return out;
}

KeyOptions::Startup KeyOptions::initWindowsManager(const QStringList& arguments) {
  WindowManager* wm = WindowManager::current();
  if (!wm) {
    wm = new WindowManager();
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, wm, &QObject::deleteLater);
  }

  auto* instance = new SingleInstance(QStringLiteral("zeldeskclient"), wm);
  if (!instance->tryBecomePrimary()) {
    if (!instance->sendToPrimary(arguments))
      qCWarning(lcKeys) << "the running copy could not be reached";
    delete instance;
    return Startup::handedOver;
  }
  instance->listen();
  QObject::connect(instance, &SingleInstance::argumentsReceived, wm, [wm](const QStringList& args) {
    // The arguments change nothing: the running window comes to the front.
    if (wm->isMinimized()) wm->restore();
    wm->focus();
    Q_EMIT wm->secondLaunch(args);
  });

  wm->waitUntilReadyToShow([wm] {
    wm->setTitle(QStringLiteral("Tallora通用版"));
    wm->setIcon(WindowManager::appIcon());
    wm->setSize(QSize(1600, 900));
    wm->setMinimumSize(QSize(400, 500));
    wm->center();
    wm->show();
    wm->setSkipTaskbar(false);
  });

  new MyWindowListener(wm);
  // Closing asks first; the login page turns this off while it shows.
  wm->setPreventClose(true);
  setQuitHandler(&KeyOptions::quitApplicationWithConfirm);

  unregisterAll();
  initKeySetting();
  return Startup::primary;
}

void KeyOptions::quitApplicationWithConfirm() {
  Navigator* nav = Navigator::root();
  QWidget* overlay = nav ? nav->window() : nullptr;
  if (!overlay || !overlay->isVisible()) {
    destroyWindow();
    return;
  }
  if (g_quitQuestion && !g_quitQuestion->isClosed()) {
    g_quitQuestion->activateWindow();
    return;
  }
  ConfirmDialog::Options o;
  o.title = QStringLiteral("温馨提示");
  o.content = QStringLiteral("确定要退出Tallora通用版吗？");
  g_quitQuestion = ConfirmDialog::open(overlay, &destroyWindow, std::move(o));
}

}  // namespace tallora
