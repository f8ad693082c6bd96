#pragma once

// The card type editor's state and its rules, without widgets: what the save checks and
// what it sends ("api/grade/create.do" or "update.do").

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "core/enums/card_type.h"
#include "core/entity/json.h"
#include "core/enums/zelto.h"
#include "core/utils/money.h"

namespace tallora {

// What the editor's price page sets for every service of the card type.
enum class GradePriceKind { prices, points, onceCardServices };

struct GradeForm {
  bool adding = true;
  qint64 id = 0;  // the stored card type's, when editing
  QString name;
  CardType kind = CardType::NORMAL;
  CustomerTerm termType = CustomerTerm::FOREVER;
  qint64 term = 0;
  QString termText;
  bool rechargeable = true;
  bool pointable = true;
  bool repeatBuy = true;
  QString remark;
  QString timeCardServices;  // the service ids, comma-separated
  // The typed amounts: the points card's fee, the counted cards' price and commission.
  Money fee;
  Money money;
  Money commission;
  qint64 discountRate = 0;
  qint64 oncePerDay = 0;
  QList<ServiceCountEntity> prices;
  QList<OnceCardInfoEntity> onceCards;
};

namespace grade_form {

// Card types with a price and a commission, bought as a whole.
bool counted(CardType k);
// Card types with a daily limit.
bool daily(CardType k);
bool rechargeableKind(CardType k);
bool pointableKind(CardType k);

// The message of the first rule the form breaks (the name against the session's card
// types); none when it may be sent.
std::optional<QString> check(const GradeForm& f);
// The request's fields (the once card's price table over the session's services).
Json form(const GradeForm& f);
// The card type as the session keeps it after the server accepted `sent` (the form of `f`):
// `answered` (the server's record, or the stored one) with the form's values.
CustomerGradeEntity saved(const GradeForm& f, const Json& sent, CustomerGradeEntity answered);

}  // namespace grade_form

}  // namespace tallora
