#include "support/recording_hooks.h"

namespace tallora::test {

RecordingUiHooks::RecordingUiHooks() : saved_(uiHooks()) {
  UiHooks& h = uiHooks();
  h.toastShow = [this](const QString& t) {
    toasts << t;
    calls << QStringLiteral("toast:") + t;
  };
  h.toastShowTipDialog = [this](const QString& t, std::function<void()> onClosed) {
    tipDialogs << t;
    calls << QStringLiteral("tip:") + t;
    if (confirmTipDialogs && onClosed) onClosed();
  };
  h.toastCancel = [this] {
    ++toastCancels;
    calls << QStringLiteral("toastCancel");
  };
  h.pushAndClear = [this](const QString& r) {
    routes << r;
    calls << QStringLiteral("route:") + r;
  };
  h.showProgress = [this] { calls << QStringLiteral("progress"); };
  h.closeProgress = [this] { calls << QStringLiteral("progressClosed"); };
}

RecordingUiHooks::~RecordingUiHooks() { uiHooks() = saved_; }

RecordingSessionHooks::RecordingSessionHooks() : saved_(sessionHooks()) {
  SessionHooks& h = sessionHooks();
  auto rec = [this](const char* name) { return [this, name] { calls << QString::fromLatin1(name); }; };
  h.releaseCacheHelper = rec("releaseCacheHelper");
  h.disposeRemote = rec("disposeRemote");
  h.reservationNotify = rec("reservationNotify");
  h.disposeTts = rec("disposeTts");
  h.releaseAudio = rec("releaseAudio");
  h.releasePrinter = rec("releasePrinter");
  h.releaseBle = rec("releaseBle");
  h.initStore = [this]() -> QCoro::Task<> {
    calls << QStringLiteral("initStore");
    if (duringInitStore) duringInitStore();
    co_return;
  };
}

RecordingSessionHooks::~RecordingSessionHooks() { sessionHooks() = saved_; }

}  // namespace tallora::test
