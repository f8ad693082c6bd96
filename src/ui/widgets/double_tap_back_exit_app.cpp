/*
 * Intercepts back presses for the widget it wraps and turns two quick ones into a move to the
 * background. The first show that finds a navigator registers a guard leading to onBackPressed(),
 * and the destructor removes it. The background action is one function shared by all instances.
 */
#include "ui/widgets/double_tap_back_exit_app.h"

#include <QVBoxLayout>

#include "core/utils/clock.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {
constexpr qint64 kWindowMs = 2500;

std::function<void(QWidget*)>& moveToBackground() {
  static std::function<void(QWidget*)> fn = [](QWidget* w) {
    if (w && w->window()) w->window()->showMinimized();
  };
  return fn;
}
}  // namespace

DoubleTapBackExitApp::DoubleTapBackExitApp(QWidget* child, QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  if (child) lay->addWidget(child);
}

DoubleTapBackExitApp::~DoubleTapBackExitApp() {
  if (guarded_) guarded_->removePopGuard(this);
}

void DoubleTapBackExitApp::setMoveToBackground(std::function<void(QWidget*)> fn) {
  moveToBackground() = fn ? std::move(fn) : [](QWidget* w) {
    if (w && w->window()) w->window()->showMinimized();
  };
}

void DoubleTapBackExitApp::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A widget can be shown many times; this keeps it to one guard.
  if (guarded_) return;
  if (Navigator* nav = Navigator::of(this)) {
    nav->addPopGuard(this, [this](bool) { onBackPressed(); });
    guarded_ = nav;
  }
}

bool DoubleTapBackExitApp::onBackPressed() {
  const qint64 now = Clock::currentMs();
  // Presses at 1000 and 3500 ms still pair up, as the limit is inclusive; one at 3501 counts as a
  // new first press.
  if (last_ && now - *last_ <= kWindowMs) {
    moveToBackground()(this);
    Q_EMIT movedToBackground();
    return false;
  }
  last_ = now;
  Toast::show(QStringLiteral("再次点击回到桌面"));
  return false;
}

}  // namespace tallora
