#pragma once

// The reservation form's save without widgets: what the form holds when it is saved, the
// checks before anything is sent and the request of a new or a changed reservation. The
// page gathers this from its rows and runs the awaited steps (the member by number, the
// request, the forced clash); tests drive these directly.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/reservation_entity.h"

namespace tallora {

struct ReservationForm {
  bool update = false;  // a stored reservation is changed (else a new one is taken)
  std::optional<CustomerEntity> member;  // the member found or picked
  QString tel, name, people;             // as typed
  QList<ReservationDataEntity> entries;
  std::optional<qint64> day, time;  // none: not chosen
  QString remark;
  ReservationEntity stored;  // the reservation as opened (its id and state)
};

// The number a chosen member stands for: the telephone, else the card.
QString memberNumber(const CustomerEntity& c);
Json entriesJson(const QList<ReservationDataEntity>& entries);

// Who the reservation is for: a new one with a member takes the member's number and name,
// anything else the typed ones.
QString callerNumber(const ReservationForm& f);
QString callerName(const ReservationForm& f);

// The refusal of the save, in the form's order; none when it may be sent. The time counts to
// the minute, as it is shown: a pre-filled "now" stays valid while its minute lasts.
std::optional<QString> check(const ReservationForm& f, qint64 nowMs);

// The request of the save: "api/reservation/createbyjson.do" for a new one, for the member
// `memberId` (found, picked or created by number); "api/reservation/update.do" for a change.
// `force` sends a clash through where the store allows it.
Json form(const ReservationForm& f, qint64 memberId, bool force);

}  // namespace tallora
