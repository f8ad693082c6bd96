#pragma once

// Waiting inside a page's coroutine without guarding the page by hand. Each helper completes
// with "nothing" (false, std::nullopt) when its page closed while it waited, as pageRequest
// gives a closed page 1007, so the code after the await runs only for a page still open and
// a page writes no `QPointer self` guard:
//
//   QCoro::Task<> RoomPage::remove() {
//     auto asking = pageAsk(this, std::nullopt, QStringLiteral("确定要删除吗？"));
//     if (!co_await asking) co_return;           // declined, or the page closed
//     auto removing = pageRequest<Json>(QStringLiteral("api/room/delete.do"), Json{{"id", id_}});
//     if (!co_await removing) co_return;         // shown already, or the page closed
//     auto shown = pageTip(this, QStringLiteral("删除成功"));
//     if (co_await shown) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
//   }
//
//   void RoomPage::onDeleteKey() { whileOpen(this, remove()); }
//
// Name every awaited task first (g++ 12 mishandles temporaries in co_await).

#include <QString>
#include <QVariant>
#include <optional>
#include <qcoro/qcorotask.h>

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

// Starts `task`, a coroutine of `page`, without anyone awaiting it: the page's own task in place
// of runDetached. Waiting through pageRequest and the helpers above, it ends at its next wait
// once the page has closed; a failure that escapes it is logged under the page's class.
void whileOpen(BasePage* page, QCoro::Task<> task);

}  // namespace tallora
