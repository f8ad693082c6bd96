/*
 * Turns the callback answers of ShellIntegration into coroutines and tells the user how the
 * operation ended. Autostart and the shortcut both go through runShell, which suspends until the
 * answer is in; startup and createDesktopShortcut then map it to a message, and to true for done
 * and false for the rest.
 */
#include "ui/widgets/windows_auto_start_utils.h"

#include <QObject>
#include <memory>
#include <qcoro/qcorosignal.h>

#include "platform/shell_integration/shell_integration.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// The signal only wakes the waiting coroutine; its int is always 0, and the result travels in the
// shared answer.
class ShellRelay : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void done(int result);
};

// Runs one operation of the layer and waits for its answer.
QCoro::Task<ShellResult> runShell(std::function<void(ShellIntegration::Done)> start) {
  // The relay lives in the coroutine's frame, which keeps it alive across the wait; as the context
  // of the queued call it also brings the emission to its own thread.
  auto relay = std::make_unique<ShellRelay>();
  ShellRelay* r = relay.get();
  auto answer = std::make_shared<ShellResult>(ShellResult::failed);
  auto waiting = qCoro(r, &ShellRelay::done);
  start([r, answer](ShellResult result) {
    *answer = result;
    // Queued: the layer may answer before `start` returns.
    QMetaObject::invokeMethod(r, [r] { Q_EMIT r->done(0); }, Qt::QueuedConnection);
  });
  co_await waiting;
  co_return *answer;
}

QCoro::Task<bool> startup(bool on) {
  auto t = runShell([on](ShellIntegration::Done d) { ShellIntegration::instance().setAutostart(on, std::move(d)); });
  const ShellResult r = co_await t;
  if (r == ShellResult::unsupported)
    Toast::show(QStringLiteral("当前系统不支持开机自启动"));
  else if (r == ShellResult::failed)
    Toast::show(on ? QStringLiteral("开机自启动设置失败") : QStringLiteral("开机自启动取消失败"));
  co_return r == ShellResult::done;
}

}  // namespace

QCoro::Task<bool> WindowsAutoStartUtils::changeStartUp(bool on) {
  auto t = startup(on);
  co_return co_await t;
}

QCoro::Task<bool> WindowsAutoStartUtils::addStartup() {
  auto t = startup(true);
  co_return co_await t;
}

QCoro::Task<bool> WindowsAutoStartUtils::removeStartup() {
  auto t = startup(false);
  co_return co_await t;
}

QCoro::Task<bool> WindowsAutoStartUtils::createDesktopShortcut() {
  auto t = runShell([](ShellIntegration::Done d) { ShellIntegration::instance().createDesktopShortcut(std::move(d)); });
  const ShellResult r = co_await t;
  switch (r) {
    case ShellResult::done: {
      // Success waits for the tip dialog's task before completing, while the two failure messages
      // are shown without a wait.
      auto tip = Toast::showTipDialog(QStringLiteral("桌面快捷方式创建成功"));
      co_await tip;
      break;
    }
    case ShellResult::unsupported:
      Toast::show(QStringLiteral("当前系统不支持创建桌面快捷方式"));
      break;
    case ShellResult::failed:
      Toast::show(QStringLiteral("桌面快捷方式创建失败"));
      break;
  }
  co_return r == ShellResult::done;
}

}  // namespace tallora

#include "windows_auto_start_utils.moc"
