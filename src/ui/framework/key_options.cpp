/*
 * Delivers Escape to the focused control and then to a chain of interceptors, the root navigator
 * and the quit handler. The application-wide filter handles plain Escape and leaves other keys
 * alone. Guard, interceptors and quit handler are unlocked process-wide state for the GUI thread.
 */
#include "ui/framework/key_options.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include "ui/framework/navigator.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcKeys, "tallora.ui.keys")

bool g_escGuard = false;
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

// The focused control sees Escape first (a dialog's key wrapper acts on it), then the
// chain runs, unless the guard was up when the key was pressed.
class AppKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    // The flag lets the press sent again below reach the control instead of re-entering this
    // branch.
    if (ev->type() != QEvent::KeyPress || redelivering_) return false;
    auto* key = static_cast<QKeyEvent*>(ev);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    if (!obj->isWidgetType()) return false;
    // Repeats are swallowed, so holding Escape closes one thing, not a whole stack of pages.
    if (key->isAutoRepeat()) {
      key->accept();
      return true;
    }
    // Read before the control sees the press: handling it may lower the guard, and the same press
    // would then also close the page underneath.
    const bool guarded = g_escGuard;
    redelivering_ = true;
    QCoreApplication::sendEvent(obj, ev);
    redelivering_ = false;
    if (!guarded) KeyOptions::dispatchEscKeyDown();
    // Handled: the parents must not see this press again.
    key->accept();
    return true;
  }

 private:
  bool redelivering_ = false;
};

}  // namespace

void KeyOptions::installKeyFilter() {
  static QPointer<AppKeyFilter> filter;
  if (filter || !QCoreApplication::instance()) return;
  filter = new AppKeyFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

bool KeyOptions::escGuard() { return g_escGuard; }
void KeyOptions::setEscGuard(bool on) { g_escGuard = on; }

std::function<void()> KeyOptions::registerEscInterceptor(std::function<bool()> interceptor) {
  // Ids only grow, so a remover called twice finds nothing to remove.
  const quint64 id = g_nextId++;
  interceptors().append({id, std::move(interceptor)});
  return [id] { interceptors().removeIf([id](const Interceptor& i) { return i.id == id; }); };
}

void KeyOptions::setQuitHandler(std::function<void()> handler) { g_quit = std::move(handler); }

void KeyOptions::dispatchEscKeyDown() {
  if (g_escGuard) return;
  // A copy: an interceptor may remove itself while it runs.
  const QList<Interceptor> list = interceptors();
  for (auto it = list.crbegin(); it != list.crend(); ++it) {
    try {
      // An empty or throwing interceptor counts as "not handled", and the one registered before it
      // is asked next.
      if (it->fn && it->fn()) return;
    } catch (const std::exception& e) {
      qCWarning(lcKeys).noquote() << QStringLiteral("ESC interceptor error: ") + QString::fromUtf8(e.what());
    } catch (...) {
      qCWarning(lcKeys).noquote() << QStringLiteral("ESC interceptor error: unknown");
    }
  }
  Navigator* nav = Navigator::root();
  // Once the navigator can pop, the quit handler is not reached, whatever maybePop() decides.
  if (nav && nav->canPop()) {
    nav->maybePop();
    return;
  }
  if (g_quit) g_quit();
}

}  // namespace tallora
