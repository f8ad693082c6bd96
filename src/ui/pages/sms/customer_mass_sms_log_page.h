#pragma once

// "/CustomerMassSmsLog" ("群发短信记录"): the store's past broadcasts with their review state,
// paged from the account server. A refused broadcast ("审核未通过", "审核失败") opens
// "/CustomerMassSms" with its numbers and text; a send from there reloads the log.

#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/query_list_page.h"

namespace tallora {

class CustomerMassSmsLogPage : public QueryListPage<SMSExamineLogEntity> {
  Q_OBJECT
 public:
  explicit CustomerMassSmsLogPage(QWidget* parent = nullptr);
  // Whether a row opens the mass SMS page again.
  static bool canResend(const SMSExamineLogEntity& item);
};

}  // namespace tallora
