#include "support/recording_hooks.h"

#include "core/utils/when_called.h"

namespace tallora::test {

RecordingUiHooks::RecordingUiHooks() : saved_(uiHooks()) {
  UiHooks& h = uiHooks();
  h.toastShow = [this](const QString& t) {
    toasts << t;
    calls << QStringLiteral("toast:") + t;
  };
  h.toastSpeak = [this](const QString& t) { calls << QStringLiteral("speak:") + t; };
  h.toastShowTipDialog = [this](QString t) { return tipDialog(std::move(t)); };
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
  h.hasOverlay = [this] { return overlay; };
  h.showForcedTipDialog = [this](QString t) { return forcedTip(std::move(t)); };
  h.showConfirmDialog = [this](QString title, QString message) {
    return confirm(std::move(title), std::move(message));
  };
  h.push = [this](const QString& r, std::function<void()> onClosed) {
    pushes << r;
    calls << QStringLiteral("push:") + r;
    pushClosers << std::move(onClosed);
    return pushOpens;
  };
  h.pushResult = [this](const QString& r, std::any args, std::function<void(const std::any&)> onResult) {
    pushes << r;
    calls << QStringLiteral("pushResult:") + r;
    pushArguments << std::move(args);
    pushResults << std::move(onResult);
  };
  h.showReservationDialog = [this](std::shared_ptr<ReservationPageKey> key, const ReservationEvent& event) {
    auto d = std::make_shared<ReservationDialog>();
    d->key = key;
    d->event = event;
    std::weak_ptr<ReservationDialog> weak = d;
    key->updateMessage = [weak](const QList<ReservationEntity>& list) {
      if (auto p = weak.lock()) p->updates << list;
    };
    key->closeDialog = [weak] {
      if (auto p = weak.lock()) {
        p->closed = true;
        p->key->unbind();
      }
    };
    key->mounted = [] { return true; };
    reservationDialogs << d;
    calls << QStringLiteral("reservationDialog:") + event.title.value_or(QString());
  };
}

QCoro::Task<> RecordingUiHooks::tipDialog(QString t) {
  tipDialogs << t;
  calls << QStringLiteral("tip:") + t;
  if (confirmTipDialogs) co_return;
  // An unconfirmed tip stays open for good.
  auto never = whenCalled([](std::function<void()>) {});
  co_await never;
}

QCoro::Task<> RecordingUiHooks::forcedTip(QString t) {
  forcedTips << t;
  calls << QStringLiteral("forcedTip:") + t;
  if (!holdForcedTips) co_return;
  auto held = whenCalled([this](std::function<void()> done) { heldForcedTips << std::move(done); });
  co_await held;
}

QCoro::Task<bool> RecordingUiHooks::confirm(QString title, QString message) {
  confirms << title + QLatin1Char('|') + message;
  calls << QStringLiteral("confirm:") + title + QLatin1Char('|') + message;
  co_return confirmAnswers.isEmpty() ? defaultConfirmAnswer : confirmAnswers.takeFirst();
}

void RecordingUiHooks::closeForcedTip() {
  if (heldForcedTips.isEmpty()) return;
  std::function<void()> f = heldForcedTips.takeFirst();
  if (f) f();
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
  h.openOrCloseRemote = rec("openOrCloseRemote");
  h.initStore = [this]() -> QCoro::Task<std::optional<NetError>> {
    calls << QStringLiteral("initStore");
    if (duringInitStore) duringInitStore();
    co_return initStoreFailure;
  };
}

RecordingSessionHooks::~RecordingSessionHooks() { sessionHooks() = saved_; }

}  // namespace tallora::test
