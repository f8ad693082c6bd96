#pragma once

// What the pre-assigned token pages share: the texts of a pre-assignment, the work order
// made from its booked services, and opening that order once per act.

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/entity/zelto/room_entity.h"

namespace tallora {

class BasePagePresenter;
class MoneyRequest;
struct MoneyLedger;

namespace appoint_token {

// The label of an assign type written by its name ("QUEUE" 轮钟); empty for another value.
QString assignLabel(const Json& name);
// The booked services as the list shows them: "足疗(8张三，点钟，1.0次)，推拿(…)" with each
// value as the JSON holds it; "无预约内容" when there is none.
QString bookedText(const Json& details);
// Local time "yyyy-MM-dd HH:mm:ss".
QString timeText(qint64 ms);
// The decoded pre-assignment record of a token's `data`; an empty object when it is not one.
Json recordOf(const std::optional<QString>& data);
// The minutes of the service in the cache of all services; 0 when it is not there.
qint64 serviceDuration(qint64 projectId);
// The booked services as work order rows, in order; `withRowId` writes "id" 0 after the
// employee (the pre-assignment page's form).
Json orderRows(const QList<AppointProEntity>& details, bool withRowId);

// The store's work orders, newest first; ours is a new one on the token.
MoneyLedger ordersOn(qint64 tokenId);
// Posts "api/order/create.do" with `form` once per act: after an unknown outcome the next
// act asks the order list first, and an order found there stands. The opened order's id
// (0 when the answer names none); none when nothing was opened (refused or unknown, said).
QCoro::Task<std::optional<qint64>> openOnce(MoneyRequest& request, BasePagePresenter& presenter, Json form,
                                            qint64 tokenId);

}  // namespace appoint_token

}  // namespace tallora
