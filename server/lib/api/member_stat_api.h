#pragma once

// The member reports and the period summaries ("api/query/querycustomeraudit",
// "api/excel/customerstat|servicestat|goodstat|customerlog",
// "api/query/querycustomerdatabystore"), computed from the stored members, bills and
// member logs. Asked with "xls" true, a list answers as a workbook (standin_server.cpp).

namespace tallora::standin {

class StoreRoutes;
void registerMemberStatApi(StoreRoutes& routes);

}  // namespace tallora::standin
