#include "core/global/ui_hooks.h"

#include "core/utils/when_called.h"

namespace tallora {

UiHooks& uiHooks() {
  static UiHooks h;
  return h;
}

SessionHooks& sessionHooks() {
  static SessionHooks h;
  return h;
}

LoaderHooks& loaderHooks() {
  static LoaderHooks h;
  return h;
}

namespace hooks {

void toastShow(const QString& text) {
  if (uiHooks().toastShow) uiHooks().toastShow(text);
}

void toastSpeak(const QString& text) {
  if (uiHooks().toastSpeak) uiHooks().toastSpeak(text);
}

void toastShowTipDialog(const QString& text) {
  if (uiHooks().toastShowTipDialog) runDetached(uiHooks().toastShowTipDialog(text), "tip dialog");
}

void run(const std::function<void()>& f) {
  if (f) f();
}

bool hasOverlay() { return uiHooks().hasOverlay && uiHooks().hasOverlay(); }

QCoro::Task<> load(LoaderHooks::Loader loader) {
  if (!loader) co_return;
  QCoro::Task<> loading = loader();
  co_await loading;
}

QCoro::Task<> showForcedTipDialog(QString text) {
  if (!uiHooks().showForcedTipDialog) co_return;
  auto closing = uiHooks().showForcedTipDialog(std::move(text));
  co_await closing;
}

QCoro::Task<> showTipDialog(QString text) {
  if (!uiHooks().toastShowTipDialog) co_return;
  auto closing = uiHooks().toastShowTipDialog(std::move(text));
  co_await closing;
}

QCoro::Task<bool> showConfirmDialog(QString title, QString message) {
  if (!uiHooks().showConfirmDialog) co_return false;
  auto asking = uiHooks().showConfirmDialog(std::move(title), std::move(message));
  const bool yes = co_await asking;
  co_return yes;
}

bool push(const QString& route, std::function<void()> onClosed) {
  return uiHooks().push && uiHooks().push(route, std::move(onClosed));
}

void pushResult(const QString& route, std::any arguments, std::function<void(const std::any&)> onResult) {
  if (uiHooks().pushResult) uiHooks().pushResult(route, std::move(arguments), std::move(onResult));
}

}  // namespace hooks

}  // namespace tallora
