/*
 * Binds six JSON keys to the record's optional members, so a missing or null value stays absent.
 */
#include "core/entity/pagination.h"

namespace tallora {

TALLORA_RECORD_CODEC(Pagination,
  c.field("page", &Pagination::page)
   .field("pageSize", &Pagination::pageSize)
   .field("hasNext", &Pagination::hasNext)
   .field("hasPrev", &Pagination::hasPrev)
   .field("total", &Pagination::total)
   .field("pages", &Pagination::pages);
)

}  // namespace tallora
