/*
 * Turns dialogs, pickers, pushed pages and timers into tasks that a page can await in
 * straight-line code. Every wait tests that the page is open before it starts and again once it
 * resumes, and gives an empty optional or false if the page has closed, so the caller must test
 * the result before touching the page. Callback pickers go through awaitPicker, which watches the
 * navigator stacks for the entry that was opened; number input adds parsing on top of it through
 * awaitTyped. The confirm, tip and input dialogs already come as tasks and only get the page tests
 * around them.
 */
#include "ui/framework/page_wait.h"

#include <QPointer>
#include <QTimer>
#include <memory>
#include <qcoro/qcorosignal.h>

#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// Two ways of being closed: the QPointer is null once the page is destroyed, and disposed() covers
// a page whose object still exists.
bool pageWaitStillOpen(const QPointer<BasePage>& page) { return page && !page->disposed(); }

// Opens a picker through `open`, handing it the setter of the answer, and waits until what
// it opened has closed (a dialog on the root navigator, or a page pushed on the page's own).
// The pickers hand their answer right after their dialog left the stack: the waiter resumes
// after both.
template <class T>
QCoro::Task<std::optional<T>> awaitPicker(BasePage* page,
                                          std::function<void(std::function<void(T)> answer)> open) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return std::nullopt;
  // Shared with the setter given to the picker, so a call after this coroutine has ended still
  // writes to live memory. It stays empty when the picker closes without an answer, and that
  // becomes the result.
  auto answer = std::make_shared<std::optional<T>>();
  QList<QPointer<Navigator>> navs{Navigator::root(), Navigator::of(page)};
  QList<QWidget*> before;
  // What `open` shows is recognised by comparing tops: if the root's top was A and is D
  // afterwards, D is the entry to wait for. The root is compared first, and a missing navigator is
  // skipped.
  for (const auto& nav : navs) before.append(nav ? nav->top() : nullptr);
  open([answer](T v) { *answer = std::move(v); });
  Navigator* nav = nullptr;
  QWidget* entry = nullptr;  // compared only: it may be gone when it leaves the stack
  for (int i = 0; i < navs.size() && !entry; ++i) {
    if (navs[i] && navs[i]->top() != before[i]) {
      nav = navs[i];
      entry = nav->top();
    }
  }
  // If no top changed, nothing was opened and there is no removal to wait for; whatever `open`
  // answered synchronously, or nothing, is returned at once.
  if (entry) {
    auto relay = std::make_unique<DialogResultRelay>();
    DialogResultRelay* r = relay.get();
    QObject::connect(nav, &Navigator::entryRemoved, r, [r, entry](QWidget* removed, QWidget*) {
      // Other entries may come and go on the same stack meanwhile; only the removal of this one
      // ends the wait.
      if (removed != entry) return;
      // Queued, because the removal is signalled before the picker hands over its answer: emitting
      // here directly could resume the waiter while `answer` is still empty, and a choice would
      // read as a dismissal.
      QMetaObject::invokeMethod(r, [r] { Q_EMIT r->done(QVariant()); }, Qt::QueuedConnection);
    });
    // A navigator that is destroyed first may never report the removal; without this the coroutine
    // would stay suspended for good.
    QObject::connect(nav, &QObject::destroyed, r, [r] { Q_EMIT r->done(QVariant()); });
    auto closing = qCoro(r, &DialogResultRelay::done);
    co_await closing;
  }
  if (!pageWaitStillOpen(alive)) co_return std::nullopt;
  co_return std::move(*answer);
}

// The input dialog over `page`, its accepted text read by `read`: none refused with `refusal`.
template <class T>
QCoro::Task<std::optional<T>> awaitTyped(BasePage* page, QString title, InputDialogOptions options,
                                         QString refusal, std::function<std::optional<T>(const QString&)> read) {
  auto typing = awaitPicker<QString>(page, [page, title, options](std::function<void(QString)> answer) {
    Utils::showInputDialog(page, [answer](const QString& t) { answer(t); }, title, options);
  });
  const std::optional<QString> text = co_await typing;
  // Dismissing the dialog or closing the page ends quietly; the refusal is only for text that was
  // accepted but cannot be read.
  if (!text) co_return std::nullopt;
  std::optional<T> value = read(text->trimmed());
  if (!value) Toast::show(refusal);
  co_return value;
}

}  // namespace

QCoro::Task<std::optional<ObjectItemEntity>> pagePick(BasePage* page, QString title, QList<ObjectItemEntity> rows,
                                                      bool search) {
  // Capturing by reference holds here because the parameters live in this coroutine's frame, which
  // is suspended until the picker is done.
  auto picking = awaitPicker<ObjectItemEntity>(page, [&](std::function<void(ObjectItemEntity)> answer) {
    DialogSelectUtils::showListSelectWithItemDialog(
        page, title, rows, [answer](const ObjectItemEntity& row) { answer(row); }, {.search = search});
  });
  co_return co_await picking;
}

QCoro::Task<std::optional<Money>> pageMoney(BasePage* page, QString title, std::optional<Money> value,
                                            QString refusal) {
  InputDialogOptions o;
  o.keyboardType = KeyboardType::decimal;
  if (value) o.value = doubleEx::toStrWithSuffix(value);
  auto typing = awaitTyped<Money>(page, std::move(title), std::move(o), std::move(refusal),
                                  [](const QString& t) -> std::optional<Money> {
                                    const std::optional<Money> m = Money::fromText(t);
                                    // Only amounts below Money() are refused along with unreadable
                                    // text, so an amount equal to it is a valid answer.
                                    if (!m || *m < Money()) return std::nullopt;
                                    return m;
                                  });
  co_return co_await typing;
}

QCoro::Task<std::optional<qint64>> pageCount(BasePage* page, QString title, std::optional<qint64> value,
                                             QString refusal) {
  InputDialogOptions o;
  o.keyboardType = KeyboardType::number;
  if (value) o.value = QString::number(*value);
  auto typing = awaitTyped<qint64>(page, std::move(title), std::move(o), std::move(refusal),
                                   [](const QString& t) -> std::optional<qint64> {
                                     bool ok = false;
                                     const qint64 n = t.toLongLong(&ok);
                                     // "0" gives 0 and " 12 " arrives trimmed as 12, while "-1",
                                     // "12.5", an empty text and a number beyond qint64 are
                                     // refused.
                                     if (!ok || n < 0) return std::nullopt;
                                     return n;
                                   });
  co_return co_await typing;
}

QCoro::Task<std::optional<QDateTime>> pageDate(BasePage* page, int action, QDateTime initial,
                                               DateInputOptions options) {
  auto picking = awaitPicker<QDateTime>(page, [&](std::function<void(QDateTime)> answer) {
    Utils::showDateInputDialog(page, action, initial, [answer](const QDateTime& d) { answer(d); }, options);
  });
  co_return co_await picking;
}

QCoro::Task<std::optional<QString>> pageRemark(BasePage* page, QString text) {
  auto typing = awaitPicker<QString>(page, [&](std::function<void(QString)> answer) {
    DialogSelectUtils::showRemarkInputDialog(page, text, [answer](const QString& t) { answer(t); });
  });
  co_return co_await typing;
}

QCoro::Task<std::optional<PaymentEntity>> pagePayment(BasePage* page, PaymentSelectOptions options) {
  auto picking = awaitPicker<std::optional<PaymentEntity>>(
      page, [&](std::function<void(std::optional<PaymentEntity>)> answer) {
        DialogSelectUtils::showPaymentSelectDialog(page, [answer](std::optional<PaymentEntity> p) { answer(p); },
                                                   options);
      });
  // Two layers: the outer optional is empty when the dialog was dismissed or the page closed, the
  // inner one when the dialog itself answered with no payment. Both come out as nullopt, so the
  // caller cannot tell them apart.
  const std::optional<std::optional<PaymentEntity>> picked = co_await picking;
  if (!picked) co_return std::nullopt;
  co_return *picked;
}

QCoro::Task<bool> pageAsk(BasePage* page, std::optional<QString> title, std::optional<QString> content,
                          ConfirmAwaitOptions options) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return false;
  auto asking = Utils::showConfirmDialogAwait(page, std::move(title), std::move(content), std::move(options));
  const bool yes = co_await asking;
  // A yes counts only while the page is open; false therefore means either a refusal or a closed
  // page.
  co_return yes && pageWaitStillOpen(alive);
}

// The result says nothing of the message, only whether the page is still open after it.
QCoro::Task<bool> pageTip(BasePage* page, QString message, bool forced) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return false;
  auto shown = Utils::showTipDialogAwait(page, std::move(message), forced);
  co_await shown;
  co_return pageWaitStillOpen(alive);
}

QCoro::Task<std::optional<QString>> pageInput(BasePage* page, InputDialogAwaitOptions options) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return std::nullopt;
  auto typing = Utils::showInputDialogAwait(page, std::move(options));
  std::optional<QString> typed = co_await typing;
  if (!pageWaitStillOpen(alive)) co_return std::nullopt;
  // The text is returned as the dialog gave it, without the trimming that awaitTyped does.
  co_return typed;
}

QCoro::Task<bool> pagePause(BasePage* page, qint64 ms) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return false;
  // Closing the page does not shorten the pause: it runs its full time and then yields false.
  auto pause = delay(ms);
  co_await pause;
  co_return pageWaitStillOpen(alive);
}

QCoro::Task<bool> pageYield(BasePage* page) {
  QPointer<BasePage> alive(page);
  if (!pageWaitStillOpen(alive)) co_return false;
  // A zero timer fires from the event loop, so the caller goes on only after control has returned
  // there.
  auto next = whenCalled([](std::function<void()> done) { QTimer::singleShot(0, std::move(done)); });
  co_await next;
  co_return pageWaitStillOpen(alive);
}

// An empty optional means this page closed; an invalid QVariant means it is open but there was no
// navigator, nothing was opened, or the entry left without a result.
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

page_detail::OpenWatch::OpenWatch(BasePage* page) : page_(page) {}

bool page_detail::OpenWatch::open() const {
  // The cast holds because the constructor takes nothing but a BasePage.
  const auto* page = static_cast<const BasePage*>(page_.data());
  return page && !page->disposed();
}

// Nothing here stops the task when the page closes: it has to leave by itself when one of its
// waits returns false or empty. A null page only changes the name passed along.
void whileOpen(BasePage* page, QCoro::Task<> task) {
  // The class name is the meta-object's own text: it outlives the page.
  runDetached(std::move(task), page ? page->metaObject()->className() : "page task");
}

}  // namespace tallora
