#pragma once

// Waiting inside a page's coroutine without guarding the page by hand. Each helper completes
// with "nothing" (false, std::nullopt) when its page closed while it waited, as pageRequest
// gives a closed page 1007, so the code after the await runs only for a page still open and
// a page writes no `QPointer self` guard:
//
//   QCoro::Task<> AddRechargeReferPage::removeTask() {
//     auto asking = pageAsk(this, std::nullopt, QStringLiteral("确定要删除此充值记录的提成吗？"));
//     if (!co_await asking) co_return;           // declined, or the page closed
//     auto deleting = pageRequest<Json>(endpoints::kCommissionDelete.url(), Json{{"id", id}});
//     if (!co_await deleting) co_return;         // shown already, or the page closed
//     auto shown = pageTip(this, QStringLiteral("删除成功"));
//     if (co_await shown) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
//   }
//
//   void AddRechargeReferPage::remove() { whileOpen(this, removeTask()); }
//
// Name every awaited task first (g++ 12 mishandles temporaries in co_await).

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/utils/money.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"

namespace tallora {

class BasePage;

// The confirmation of Utils::showConfirmDialogAwait over `page`: true when it was confirmed
// and the page is still open.
QCoro::Task<bool> pageAsk(BasePage* page, std::optional<QString> title = std::nullopt,
                          std::optional<QString> content = std::nullopt, ConfirmAwaitOptions options = {});
// The message box of Utils::showTipDialogAwait over `page`: true once it has closed while the
// page is still open.
QCoro::Task<bool> pageTip(BasePage* page, QString message, bool forced = false);
// A pause of `ms` (the clock's timers): true when the page is still open after it.
QCoro::Task<bool> pagePause(BasePage* page, qint64 ms);
// Lets the event loop run once (input, painting, the page's Esc) before going on: true when
// the page is still open after it. Long work on the UI thread goes in slices between these.
QCoro::Task<bool> pageYield(BasePage* page);
// Opens `route` over `page` with `arguments` (a box on a large window, as
// NavigatorUtils::pushResult) and waits until it has closed: the result it closed with (an
// invalid QVariant when none, or when the route opened nothing), or none when `page` closed
// meanwhile.
QCoro::Task<std::optional<QVariant>> pagePushAndWait(BasePage* page, QString route, QVariant arguments = {});

// The pickers, awaited: each opens its dialog over `page` and completes once it has closed,
// with what was picked, or none when it closed without a pick or `page` closed meanwhile.
//
//   auto asking = pageMoney(this, QStringLiteral("赠送金额"), bonus_);
//   if (const std::optional<Money> typed = co_await asking) setBonus(*typed);

// A row of `rows` from the list dialog titled `title`, with a search field when `search`.
QCoro::Task<std::optional<ObjectItemEntity>> pagePick(BasePage* page, QString title, QList<ObjectItemEntity> rows,
                                                      bool search = false);
// An amount typed into the input dialog titled `title`, which starts from `value`. A text
// that is no amount, or one below zero, is refused with the toast `refusal` and gives none.
QCoro::Task<std::optional<Money>> pageMoney(BasePage* page, QString title, std::optional<Money> value = std::nullopt,
                                            QString refusal = QStringLiteral("请输入正确的金额"));
// A whole count of 0 or more, likewise.
QCoro::Task<std::optional<qint64>> pageCount(BasePage* page, QString title, std::optional<qint64> value = std::nullopt,
                                             QString refusal = QStringLiteral("请输入正确的数量"));
// A date or time of the action code of Utils::showDateInputDialog, from `initial`.
QCoro::Task<std::optional<QDateTime>> pageDate(BasePage* page, int action, QDateTime initial,
                                               DateInputOptions options = {});
// The text of the remark page "备注", which starts from `text`.
QCoro::Task<std::optional<QString>> pageRemark(BasePage* page, QString text = {});
// The text typed into the input dialog of Utils::showInputDialogAwait; none when it closed
// without one, or `page` closed meanwhile.
QCoro::Task<std::optional<QString>> pageInput(BasePage* page, InputDialogAwaitOptions options = {});
// A payment type (DialogSelectUtils::showPaymentSelectDialog); none for the row without one.
QCoro::Task<std::optional<PaymentEntity>> pagePayment(BasePage* page, PaymentSelectOptions options = {});

// `task`, a wait that knows nothing of pages (a file search, a save, a sound, a presenter's
// coroutine whose false means both "failed" and "closed"), awaited over `page`: its result, or
// none when `page` closed meanwhile.
//
//   auto saving = pageAwait(this, OutputUtil::save(folder, name, bytes, suffix));
//   const std::optional<SavedFile> saved = co_await saving;
//   if (!saved) co_return;                     // the page closed
template <class T>
QCoro::Task<std::optional<T>> pageAwait(BasePage* page, QCoro::Task<T> task);

// Starts `task`, a coroutine of `page`, without anyone awaiting it: the page's own task in place
// of runDetached. Waiting through pageRequest and the helpers above, it ends at its next wait
// once the page has closed; a failure that escapes it is logged under the page's class.
void whileOpen(BasePage* page, QCoro::Task<> task);

namespace page_detail {
// Whether a page is still open after a wait that may outlive it.
class OpenWatch {
 public:
  explicit OpenWatch(BasePage* page);
  bool open() const;

 private:
  QPointer<QObject> page_;
};
}  // namespace page_detail

template <class T>
QCoro::Task<std::optional<T>> pageAwait(BasePage* page, QCoro::Task<T> task) {
  const page_detail::OpenWatch watch(page);
  T value = co_await task;
  if (!watch.open()) co_return std::nullopt;
  co_return std::optional<T>(std::move(value));
}

}  // namespace tallora
