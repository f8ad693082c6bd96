/*
 * Defines the reporting constants from one row table that spans several modules. The modules share
 * operation words, so the prefix matters: kBvsaleQuerylist gives "api/bvsale/querylist.do" and
 * kQueryQuerylist gives "api/query/querylist.do". Where the module and the operation are the same
 * word the name doubles it, as in kQueryQuery for "query/query". An Endpoint holds only a key, a
 * server and a form; nothing in it tells a spreadsheet row from a plain query, so the caller has
 * to know what kind of reply to handle.
 */
#pragma once

// The store server's endpoints for the reports, the record searches, the spreadsheets and the
// chain exports.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_STATISTICS_ENDPOINTS(X) \
  X(kAudit2Auditbusinessbyday,              "audit2/auditbusinessbyday") \
  X(kAudit2Querybusinessaudit,              "audit2/querybusinessaudit") \
  X(kAudit2Queryemployeeaudit,              "audit2/queryemployeeaudit") \
  X(kAudit2Queryemployeerecommendcardaudit, "audit2/queryemployeerecommendcardaudit") \
  X(kAudit2Queryemployeesalary,             "audit2/queryemployeesalary") \
  X(kAudit2Rankcustomer,                    "audit2/rankcustomer") \
  X(kAudit2Rankdaily,                       "audit2/rankdaily") \
  X(kAudit2Rankemployee,                    "audit2/rankemployee") \
  X(kBvexportAnalysisstore,                 "bvexport/analysisstore") \
  X(kBvexportBusinesstracking,              "bvexport/businesstracking") \
  X(kBvexportCrossstoresettlement,          "bvexport/crossstoresettlement") \
  X(kBvexportGoodsell,                      "bvexport/goodsell") \
  X(kBvexportSummarystatistics,             "bvexport/summarystatistics") \
  X(kBvsaleQuerylist,                       "bvsale/querylist") \
  X(kExcelCashierallstat,                   "excel/cashierallstat") \
  X(kExcelCashierstat,                      "excel/cashierstat") \
  X(kExcelCustomerlog,                      "excel/customerlog") \
  X(kExcelCustomerstat,                     "excel/customerstat") \
  X(kExcelGoodstat,                         "excel/goodstat") \
  X(kExcelQueryconsumedetaillog,            "excel/queryconsumedetaillog") \
  X(kExcelQueryconsumelog,                  "excel/queryconsumelog") \
  X(kExcelQueryrechargelog,                 "excel/queryrechargelog") \
  X(kExcelQueryselllog,                     "excel/queryselllog") \
  X(kExcelSalelog,                          "excel/salelog") \
  X(kExcelServicecountstat,                 "excel/servicecountstat") \
  X(kExcelServicestat,                      "excel/servicestat") \
  X(kQueryQuery,                            "query/query") \
  X(kQueryQueryallemployeelist,             "query/queryallemployeelist") \
  X(kQueryQuerycashierstat,                 "query/querycashierstat") \
  X(kQueryQuerycustomeraudit,               "query/querycustomeraudit") \
  X(kQueryQuerycustomerdatabystore,         "query/querycustomerdatabystore") \
  X(kQueryQueryemployeesellgroup,           "query/queryemployeesellgroup") \
  X(kQueryQueryemployeeselllist,            "query/queryemployeeselllist") \
  X(kQueryQueryemployeeworkauditcashier,    "query/queryemployeeworkauditcashier") \
  X(kQueryQueryemployeeworklist,            "query/queryemployeeworklist") \
  X(kQueryQuerylist,                        "query/querylist") \
  X(kQueryQueryoncecardloglist,             "query/queryoncecardloglist") \
  X(kQueryQueryservicelist,                 "query/queryservicelist") \
  X(kQueryQuerystorecustomerlist,           "query/querystorecustomerlist") \
  X(kQueryQueryworklist,                    "query/queryworklist") \
  X(kQueryQueryworksummarylist,             "query/queryworksummarylist")
// clang-format on

namespace tallora::endpoints {
// The row macro is variadic: whatever follows the name is passed on to storeEndpoint(). With the
// key alone, the form parameter takes its default, so kExcelGoodstat gives
// "api/excel/goodstat.do". A row with EndpointForm::bare as a third column would drop the "api/"
// prefix, and one with EndpointForm::path would use the key as the whole path, without ".do". No
// change to this expansion would be needed in either case.
TALLORA_STATISTICS_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
