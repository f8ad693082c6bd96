#pragma once

// A request that moves money and carries no serial by which the server could know it again
// (quick checkout, recharge, repayment, transfer, goods sale): sent twice, it is booked twice.
// So an outcome the client cannot know (the request went out and its answer never came,
// NetError::outcomeUnknown) is said as such, and before the same request goes again the
// server is asked what became of it. Every sending first notes the newest records of the
// ledger the request writes to (the member's bills or account log); after an unknown
// outcome the next save on that ledger, on this page or another, reads it again: a record
// that has appeared since and is the request's means it was booked, and the page shows it
// as done; none means it was not, and the save goes on as new.
//
//   MoneyRequest checkout_{QStringLiteral("结账")};
//
//   // at the start of the save, before any question is asked:
//   auto checking = checkout_.checkLast(*presenter, form_.ledger());
//   const MoneyRequest::Last last = co_await checking;
//   if (!self || last.state == MoneyRequest::Last::unknown) co_return;  // said; nothing sent
//   if (last.state == MoneyRequest::Last::booked) {                     // said: it stands
//     if (last.mine) finish(sent_, last.record);  // what the page kept of that sending
//     co_return;
//   }
//   ... the page's checks and questions ...
//   sent_ = what the page needs afterwards (its form, its receipt);
//   auto sending = checkout_.send(*presenter, url, form, form_.ledger());
//   const MoneyRequest::Sent sent = co_await sending;
//   if (!self || !sent.booked) co_return;  // refused (shown) or unknown (said)
//   finish(sent_, sent.answer.object);
//
// The page's progress dialog covers the ledger's reading and the request.
// Build cost: compiled once over JSON records; a page decodes what it needs in `isOurs`.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/enums/zelto.h"
#include "core/net/base_entity.h"

namespace tallora {

class BasePagePresenter;

// Where the records of a money request are listed, and which of them is its own.
struct MoneyLedger {
  QString url;       // a list endpoint, read newest first (endpoints::kConsumeQuerylist)
  QString criteria;  // narrows the list to the member or the kind of record
  Json fields = Json::object();  // the list's own form fields (an employee and a month)
  // Whether a record that appeared in the list since the sending is the one it books.
  std::function<bool(const Json& record)> isOurs;

  // The member's account log (endpoints::kQueryQuerylist); ours is a new entry of one of
  // `actions`.
  static MoneyLedger memberLog(qint64 customerId, QList<CustomerActionType> actions);
};

class MoneyRequest {
 public:
  // `act` names the act in what is said ("结账": "结账结果未知，请核对后再试").
  explicit MoneyRequest(QString act);

  // What became of the last sending on a ledger whose outcome was unknown.
  struct Last {
    enum State {
      none,     // nothing was pending, or it was not booked: the save goes on
      booked,   // it was booked (said): `record` is what the ledger holds of it
      unknown,  // the server could not be asked (said); nothing may be sent
    } state = none;
    Json record;
    bool mine = false;  // booked by this MoneyRequest (this page), not an earlier page
  };

  // The outcome of one sending.
  struct Sent {
    bool booked = false;   // the server answered success: `answer`
    bool unknown = false;  // the outcome is unknown (said); the next save asks first
    BaseEntity<Json> answer;
  };

  // Whether a sending on this ledger (same endpoint and criteria, in the session's store)
  // waits for its outcome.
  static bool pending(const MoneyLedger& ledger);
  // Forgets every pending outcome (a test's fresh start).
  static void forgetPending();

  // Asks the ledger about its pending sending, when there is one; says that it was booked
  // ("上次结账已成功，不再重复结账", completing once the message is closed), or that it still
  // cannot be known.
  QCoro::Task<Last> checkLast(BasePagePresenter& presenter, MoneyLedger ledger);

  // Notes the ledger's newest records, then posts `form` to `url` with the presenter's
  // progress and cancel token. A refusal or a failure before the request went out is shown;
  // an unknown outcome is said and stays pending on the ledger for checkLast, as does a
  // sending whose page closed while it ran. A sending on a ledger that has one pending is
  // refused: checkLast first.
  QCoro::Task<Sent> send(BasePagePresenter& presenter, QString url, Json form, MoneyLedger ledger);

  // What is said when the outcome is unknown.
  QString unknownText() const;

 private:
  QString act_;
  quint64 id_;  // tells this page's sendings from others'
};

}  // namespace tallora
