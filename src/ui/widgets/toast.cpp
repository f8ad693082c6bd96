/*
 * Opens message dialogs over a window, forwards speech to an installed function and places focus
 * after a delay. The message calls all end in showElasticDialog, and showTipDialog also waits for
 * the route's result. Focus requests all end in focusLater, with FirstFrameWaiter covering widgets
 * that are not visible yet.
 */
#include "ui/widgets/toast.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/toast_dialog.h"

namespace tallora {
namespace {

std::function<void(const QString&)>& speaker() {
  static std::function<void(const QString&)> s;
  return s;
}

void focusLater(QPointer<QWidget> w, int ms) {
  QTimer::singleShot(ms, [w] {
    if (w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
  });
}

// Waits for the widget's first show, then for the frame after it.
class FirstFrameWaiter : public QObject {
 public:
  // The widget is the waiter's parent, so a widget that is deleted before it is ever shown takes
  // the waiter with it.
  FirstFrameWaiter(QWidget* w, int ms) : QObject(w), w_(w), ms_(ms) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (obj == w_ && ev->type() == QEvent::Show) {
      w_->removeEventFilter(this);
      QPointer<QWidget> w(w_);
      const int ms = ms_;
      // The lambda captures copies, not the waiter, which may already be deleted when the timer
      // fires. The zero delay gives the event loop a turn before ms starts to count.
      QTimer::singleShot(0, [w, ms] { focusLater(w, ms); });
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* w_;
  int ms_;
};

}  // namespace

void Toast::show(const QString& message) {
  if (message.isEmpty()) return;
  Navigator* nav = Navigator::root();
  if (!nav || !nav->window()) return;
  // The returned task is dropped: a QCoro task starts at once and keeps running without its
  // handle.
  showTipDialog(message, {}, nav->window());
}

QCoro::Task<void> Toast::showTipDialog(const QString& message, std::function<void()> callback,
                                       QWidget* context) {
  QWidget* ctx = context;
  if (!ctx) {
    Navigator* nav = Navigator::root();
    ctx = nav ? nav->window() : nullptr;
  }
  if (!ctx) co_return;
  QPointer<ElasticDialogRoute> route = showDialog(ctx, message, [] {});
  if (!route) co_return;
  auto closing = route->result();
  // The message is a reference to the caller's string, so it is read only before this suspension;
  // the callback was taken by value and lives on in the coroutine frame.
  co_await closing;
  if (callback) callback();
}

ElasticDialogRoute* Toast::showDialog(QWidget* context, const QString& message,
                                      std::function<void()> action, bool barrier) {
  return showElasticDialog(new ToastDialog(std::move(action), message), context, barrier);
}

void Toast::toast(const QString& text) {
  if (text.isEmpty()) return;
  if (speaker()) speaker()(text);
}

void Toast::setSpeaker(std::function<void(const QString&)> s) { speaker() = std::move(s); }

void Toast::focus(QWidget* w, bool afterFirstFrame, int firstMilliseconds) {
  if (!w) return;
  if (!afterFirstFrame) {
    focusLater(w, firstMilliseconds);
    return;
  }
  if (w->isVisible()) {
    QPointer<QWidget> p(w);
    QTimer::singleShot(0, [p, firstMilliseconds] { focusLater(p, firstMilliseconds); });
  } else {
    new FirstFrameWaiter(w, firstMilliseconds);
  }
}

}  // namespace tallora
