#pragma once

// A charge activity's form without its widgets: what a save refuses (`check`), the
// activity's fields (`record`), what it posts (`form`) and the activity it makes of the
// server's answer (`saved`).

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "core/enums/zelto.h"

namespace tallora::wechat_activity {

struct ActivityForm {
  bool adding = true;
  std::optional<qint64> id;  // the activity edited
  // The fields' texts as typed.
  QString name, chargeValue, addValue;
  std::optional<qint64> bossId;  // the store's cloud id
  QString remark;
  QList<qint64> gradeIds;  // none: every card type
  CustomerTerm termType = CustomerTerm::NONE;
  qint64 term = 0;
};

// The first refusal of a save, or none.
std::optional<QString> check(const ActivityForm& f);
// The activity's fields, keyed as adding (`mpactivity`) or editing (flat) sends them.
Json record(const ActivityForm& f);
// What a save posts: an add wraps the record with the card types beside it, an edit sends it
// flat with the id.
Json form(const ActivityForm& f);
// The activity saved: the server's `answer` with the form's values, dated `nowMs`.
WxhActivityEntity saved(WxhActivityEntity answer, const ActivityForm& f, qint64 nowMs);

}  // namespace tallora::wechat_activity
