/*
 * Defines constants for the login, store, option, announcement, log and transfer calls from one
 * row table. Two modules offer option calls under the same operation words, and the constants are
 * not interchangeable: kOpGetoptions gives "api/op/getoptions.do" and kStoreGetoptions gives
 * "api/store/getoptions.do". Singular and plural forms are separate endpoints too, as with
 * kStoreSetoption and kStoreSetoptions.
 */
#pragma once

// The store server's endpoints for the store login, the stores and their options,
// announcements, the operation log, data export and import.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_STORE_ENDPOINTS(X) \
  X(kActionlogQuerylist,             "actionlog/querylist") \
  X(kActionlogQueryworkorderloglist, "actionlog/queryworkorderloglist") \
  X(kAnnouncementCreate,             "announcement/create") \
  X(kAnnouncementDelete,             "announcement/delete") \
  X(kAnnouncementDeleteall,          "announcement/deleteall") \
  X(kAnnouncementQuerylist,          "announcement/querylist") \
  X(kAnnouncementUpdate,             "announcement/update") \
  X(kAuthLogin,                      "auth/login") \
  X(kExportExportaccount,            "export/exportaccount") \
  X(kExportExportlocalaccount,       "export/exportlocalaccount") \
  X(kExportExportstore,              "export/exportstore") \
  X(kImportImportfromaccount,        "import/importfromaccount") \
  X(kImportImportlocalaccount,       "import/importlocalaccount") \
  X(kOpGetoptions,                   "op/getoptions") \
  X(kOpQuerylist,                    "op/querylist") \
  X(kOpSetoption,                    "op/setoption") \
  X(kOpSetoptions,                   "op/setoptions") \
  X(kStoreChangereplystate,          "store/changereplystate") \
  X(kStoreCreate,                    "store/create") \
  X(kStoreDelete,                    "store/delete") \
  X(kStoreGetoption,                 "store/getoption") \
  X(kStoreGetoptions,                "store/getoptions") \
  X(kStoreHeartbeat,                 "store/heartbeat") \
  X(kStoreQueryaliaslist,            "store/queryaliaslist") \
  X(kStoreQuerylist,                 "store/querylist") \
  X(kStoreQuerylistbycloudid,        "store/querylistbycloudid") \
  X(kStoreQuerywxhreplylist,         "store/querywxhreplylist") \
  X(kStoreSetoption,                 "store/setoption") \
  X(kStoreSetoptions,                "store/setoptions") \
  X(kStoreUpdate,                    "store/update") \
  X(kStoreUpdategoodlist,            "store/updategoodlist") \
  X(kStoreUpdateservicelist,         "store/updateservicelist")
// clang-format on

namespace tallora::endpoints {
// The two macro names look alike but play different parts. TALLORA_STORE_ENDPOINTS is this
// header's table, while TALLORA_STORE_ENDPOINT_CONSTANT is the row macro that the other
// store-server tables also use; it sets the server field to EndpointServer::store.
TALLORA_STORE_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
