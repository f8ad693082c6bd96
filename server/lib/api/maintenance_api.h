#pragma once

// The boss's data maintenance: deleted records listed and restored ("api/<module>/recovery",
// and the lists asked with `valid` false), the spreadsheet exports ("api/export/*") and
// imports ("api/import/*").

#include "core/entity/json.h"

namespace tallora::standin {

struct Call;
class StoreRoutes;

void registerMaintenanceApi(StoreRoutes& routes);

// Whether a list call asks for deleted rows (`valid` false), and those rows as its answer
// (the data-restore right needed).
bool asksDeleted(const Call& c);
Json deletedRecords(Call& c);

}  // namespace tallora::standin
