#pragma once

// What a store keeps once: one service, card type, payment type or job title of a name, and
// one employee of a work number. A create or change that would make a second is refused.

#include <QString>

#include "lib/api/call.h"

namespace tallora::standin {

// Whether a record of `module` that the call sees, other than `exceptId`, holds `value` under
// `key` (blanks around either ignored). An empty value is never taken.
bool valueTaken(const Call& c, const QString& module, const char* key, const QString& value, qint64 exceptId = 0);
// The answer to such a value: 4000 "名称已存在", or what is named ("工号已存在").
Failure alreadyTaken(const QString& what = QStringLiteral("名称"));

}  // namespace tallora::standin
