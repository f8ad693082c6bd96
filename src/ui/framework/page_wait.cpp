#include "ui/framework/page_wait.h"

#include <QPointer>
#include <QTimer>
#include <memory>
#include <qcoro/qcorosignal.h>

#include "core/utils/clock.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

bool pageWaitStillOpen(const QPointer<BasePage>& page) { return page && !page->disposed(); }

}  // namespace

QCoro::Task<bool> pageAsk(BasePage* page, std::optional<QString> title, std::optional<QString> content,
                          ConfirmAwaitOptions options) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return false;
  auto asking = Utils::showConfirmDialogAwait(page, std::move(title), std::move(content), std::move(options));
  const bool yes = co_await asking;
  co_return yes && pageWaitStillOpen(alive);
}

QCoro::Task<bool> pageTip(BasePage* page, QString message, bool forced) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return false;
  auto shown = Utils::showTipDialogAwait(page, std::move(message), forced);
  co_await shown;
  co_return pageWaitStillOpen(alive);
}

QCoro::Task<bool> pagePause(BasePage* page, qint64 ms) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return false;
  auto pause = delay(ms);
  co_await pause;
  co_return pageWaitStillOpen(alive);
}

QCoro::Task<bool> pageYield(BasePage* page) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return false;
  auto next = whenCalled([](std::function<void()> done) { QTimer::singleShot(0, std::move(done)); });
  co_await next;
  co_return pageWaitStillOpen(alive);
}

QCoro::Task<std::optional<QVariant>> pagePushAndWait(BasePage* page, QString route, QVariant arguments) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return std::nullopt;
  Navigator* nav = Navigator::of(page);
  if (!nav) co_return QVariant();
  auto result = std::make_shared<QVariant>();
  QWidget* before = nav->top();
  NavigatorUtils::pushResult(page, route, [result](const QVariant& v) { *result = v; }, arguments);
  QWidget* entry = nav->top();  // compared only: it may be gone when it leaves the stack
  if (!entry || entry == before) co_return QVariant();  // the route opened nothing
  // The relay lives until the waiter resumes. The entry's result is handed over just after it
  // left the stack: the waiter resumes after both.
  auto relay = std::make_unique<DialogResultRelay>();
  DialogResultRelay* r = relay.get();
  QObject::connect(nav, &Navigator::entryRemoved, r, [r, entry](QWidget* removed, QWidget*) {
    if (removed != entry) return;
    QMetaObject::invokeMethod(r, [r] { Q_EMIT r->done(QVariant()); }, Qt::QueuedConnection);
  });
  auto closing = qCoro(r, &DialogResultRelay::done);
  co_await closing;
  if (!pageWaitStillOpen(alive)) co_return std::nullopt;
  co_return *result;
}

void whileOpen(BasePage* page, QCoro::Task<> task) {
  // The class name is the meta-object's own text: it outlives the page.
  runDetached(std::move(task), page ? page->metaObject()->className() : "page task");
}

}  // namespace tallora
