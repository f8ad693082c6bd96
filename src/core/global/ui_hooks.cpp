#include "core/global/ui_hooks.h"

#include <memory>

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

void toastShowTipDialog(const QString& text, std::function<void()> onClosed) {
  if (uiHooks().toastShowTipDialog) uiHooks().toastShowTipDialog(text, std::move(onClosed));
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
  auto closing = whenCalled([text](std::function<void()> done) {
    uiHooks().showForcedTipDialog(text, std::move(done));
  });
  co_await closing;
}

QCoro::Task<> showTipDialog(QString text) {
  if (!uiHooks().toastShowTipDialog) co_return;
  auto closing = whenCalled([text](std::function<void()> done) {
    uiHooks().toastShowTipDialog(text, std::move(done));
  });
  co_await closing;
}

QCoro::Task<bool> showConfirmDialog(QString title, QString message) {
  if (!uiHooks().showConfirmDialog) co_return false;
  auto answer = std::make_shared<bool>(false);
  auto asking = whenCalled([title, message, answer](std::function<void()> done) {
    uiHooks().showConfirmDialog(title, message, [answer, done = std::move(done)](bool yes) {
      *answer = yes;
      done();
    });
  });
  co_await asking;
  co_return *answer;
}

void push(const QString& route) {
  if (uiHooks().push) uiHooks().push(route);
}

void pushResult(const QString& route, std::any arguments, std::function<void(const std::any&)> onResult) {
  if (uiHooks().pushResult) uiHooks().pushResult(route, std::move(arguments), std::move(onResult));
}

}  // namespace hooks

}  // namespace tallora
