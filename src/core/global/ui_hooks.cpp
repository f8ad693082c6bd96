#include "core/global/ui_hooks.h"

namespace tallora {

UiHooks& uiHooks() {
  static UiHooks h;
  return h;
}

SessionHooks& sessionHooks() {
  static SessionHooks h;
  return h;
}

namespace hooks {

void toastShow(const QString& text) {
  if (uiHooks().toastShow) uiHooks().toastShow(text);
}

void toastShowTipDialog(const QString& text, std::function<void()> onClosed) {
  if (uiHooks().toastShowTipDialog) uiHooks().toastShowTipDialog(text, std::move(onClosed));
}

void run(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace hooks

}  // namespace tallora
