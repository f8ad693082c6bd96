/*
 * Prepares the main window at start, registers the application's hot keys and runs what they
 * trigger. initWindowsManager ends early when another copy is already running; otherwise it sets
 * up the window, empties the hot-key registry and registers the application keys. The minimise and
 * search keys live in function-local statics holding the combination last registered, because
 * changing a key means unregistering the old one first. The minimise, search and quit actions look
 * up the window manager or root navigator when they run instead of capturing them.
 */
#include "ui/shell/key_options.h"

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "core/enums/key_code_function.h"
#include "core/global/ui_hooks.h"
#include "core/utils/prefs/look_prefs.h"
#include "platform/single_instance/single_instance.h"
#include "ui/framework/app_keys.h"
#include "ui/pages/main/main_routes.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/base_hot_key_page.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcAppKeys, "tallora.ui.keys")
}  // namespace

HotKey& KeyOptions::miniHotKey() {
  static HotKey hk = HotKey::make(Qt::Key_D, Qt::ControlModifier);
  return hk;
}

HotKey& KeyOptions::searchHotKey() {
  static HotKey hk = HotKey::make(Qt::Key_Q, Qt::ControlModifier);
  return hk;
}

void KeyOptions::initCtrlSKey() {
  static const HotKey ctrlS = HotKey::make(Qt::Key_S, Qt::ControlModifier);
  unregisterHotKey(ctrlS);
  registerHotKey(ctrlS, [](const HotKey&) { BaseHotKeyPage::deliverSaveKey(); });
}

std::optional<HotKey> KeyOptions::findHotKey(SettingKeyCode key) {
  if (key == SettingKeyCode::NONE) return std::nullopt;
  return HotKey::make(settingKeyCodeQtKey(key),
                      static_cast<Qt::KeyboardModifiers>(settingKeyCodeQtModifiers(key)));
}

namespace {

// Turns null by itself when the dialog is destroyed, so a finished question leaves no dangling
// pointer.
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

// The old key must be unregistered while current still holds it, as the overwrite loses the only
// record of it. With letter D, going from choice 0 to 2 removes Ctrl+D, then stores and registers
// Ctrl+Shift+D; a choice of 7 registers the previous key again.
void reRegisterChoice(HotKey& current, const Pref<qint64>& pref, int letter, KeyOptions::KeyAction onRelease) {
  const qint64 choice = SpUtil::get(pref);
  KeyOptions::unregisterHotKey(current);
  if (const auto hk = choiceKey(choice, letter)) current = *hk;
  KeyOptions::registerHotKey(current, {}, std::move(onRelease));
}

// Ends the event loop directly when there is no window manager, so a quit takes effect either way.
void destroyWindow() {
  if (WindowManager* wm = WindowManager::current())
    wm->destroy();
  else
    QCoreApplication::quit();
}

}  // namespace

void KeyOptions::initKeySetting() {
  // Stored as callbacks so that code knowing only AppKeys can have a key registered anew from its
  // preference.
  AppKeys::reloadMiniKey() = &KeyOptions::initMiniKey;
  AppKeys::reloadSearchKey() = &KeyOptions::initSearchKey;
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
    if (nav && nav->window()) pushRoute(nav->window(), QuickSearchMainRoute{});
  });
}

// Returns just the keys it registered: a function whose position matches no SettingKeyCode, or
// whose code is NONE, is left out, so the list can be shorter than the enum.
QList<HotKey> KeyOptions::initOtherKey(QWidget* context) {
  QList<HotKey> out;
  for (KeyCodeFunction f : enumValues<KeyCodeFunction>()) {
    const int position = KeyCodeFunctionExtension::boundKeyIndex(f);
    const auto bound = enumAt<SettingKeyCode>(position);
    if (!bound) {
      qCDebug(lcAppKeys).noquote() << enumNameQ(f) << "has no key at position" << position;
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
          // A refused key says so, as a refused tile or route does.
          if (!KeyCodeFunctionExtension::check(f, functionKeyAccess())) {
            hooks::toastShow(QStringLiteral("无此权限"));
            return;
          }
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
    // Made here only if the caller has created none; this one has no other owner, so its deletion
    // is tied to the application's quitting.
    wm = new WindowManager();
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, wm, &QObject::deleteLater);
  }

  auto* instance = new SingleInstance(QStringLiteral("zeldeskclient"), wm);
  if (!instance->tryBecomePrimary()) {
    // A failed hand-over is only logged: this launch still returns handedOver and sets up no
    // window of its own.
    if (!instance->sendToPrimary(arguments)) qCWarning(lcAppKeys) << "the running copy could not be reached";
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
    // Centred after sizing, since the position depends on the size, and before showing, so that
    // the window does not visibly jump.
    wm->center();
    wm->show();
    wm->setSkipTaskbar(false);
  });

  new MyWindowListener(wm);
  // Closing asks first; the login page turns this off while it shows.
  wm->setPreventClose(true);
  setQuitHandler(&KeyOptions::quitApplicationWithConfirm);

  // The registry is emptied before the application keys go in; the other way round would drop them
  // again.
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
  // Asking again while the question is open brings that dialog forward instead of stacking a
  // second one.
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
