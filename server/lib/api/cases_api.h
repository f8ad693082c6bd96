#pragma once

// The customers' case records ("api/cases/*"): list (a workbook with "xls"), create,
// update, delete and import (an Excel 97–2003 workbook headed by the list's labels), each
// write and export kept in the records' change log ("queryloglist", by record, kind and
// employee).

namespace tallora::standin {

class StoreRoutes;
void registerCasesApi(StoreRoutes& routes);

}  // namespace tallora::standin
