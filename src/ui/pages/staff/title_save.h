#pragma once

// What the job-title editor's save sends: the commission rules as the title's `data` text,
// written key by key in the order each scheme and action has on the wire (not the rules'
// own JSON), and the title description the save writes. No widgets here.

#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>

#include "core/entity/json.h"
#include "core/entity/zelto/title_entity.h"

namespace tallora {

// The editor's working rules: one object that the editor and every commission page it opens
// share and change in place, until the title's own save sends them.
using DeductRules = std::shared_ptr<DeductEntity>;

namespace title_save {

// What the save reads besides the rules.
struct RulesInput {
  DeductType scheme = DeductType::FIXED_DEDUCT_PER_SERVICE;
  bool create = true;
  int basis = 0;                  // 0 on the receivable amount, 1 on the amount received, 2 on the card principal
  int debtRule = 0;               // 0 commission at once, 1 pro rata while the customer owes
  QList<qint64> storeServiceIds;  // the services every per-service default lists, in order
};

struct RulesText {
  QString refusal;  // why nothing may be sent; empty when `text` is good
  Json map;         // the keys as written
  QString text;     // the `data` text
};

// The `data` of the rules under `in`: the keys of the scheme and action in their order,
// amounts as reals (an unset whole-store amount as the integer 0), the per-service defaults
// of every store service, and for the schemes with per-service keys the digit-only keys
// without quotes. The one refusal: updating a ladder-per-service title without ladders.
RulesText rulesText(const DeductEntity& rules, const RulesInput& in);

// The text the save writes into the title's description.
QString description(DeductType scheme, bool create);

// The flags the saved rules take for every scheme but the all-hour one.
bool ratioOnRealPayEx(const RulesInput& in);
bool ratioOnRealPay(const RulesInput& in);
qint64 ratioOnRealMoney(const RulesInput& in);

}  // namespace title_save
}  // namespace tallora

Q_DECLARE_METATYPE(tallora::DeductRules)
