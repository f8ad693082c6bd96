#pragma once

// The operations every record module answers when no area handles the endpoint itself:
// querylist, querylistall, query (or get), create, update and delete. Areas reuse them,
// for example an update that also has to tell other sessions something.

#include <QMap>
#include <functional>

#include "lib/api/call.h"

namespace tallora::standin {

Json genericOperation(Call& c);

// The module's rows (the whole chain's with `wholeChain`) as a list answer.
Json queryRecords(Call& c, bool wholeChain);
Json queryRecord(Call& c);
Json createRecord(Call& c);
Json deleteRecord(Call& c);

// Runs after an update is merged and before it is stored: it may adjust the merged record
// and add notices for other sessions (keyed by their change bit, which the answer carries).
using UpdateHook = std::function<void(const StoredRecord& before, Json& merged, QMap<qint64, QString>& notices)>;
Json updateRecord(Call& c, const UpdateHook& hook = {});

}  // namespace tallora::standin
