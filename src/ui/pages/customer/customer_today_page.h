#pragma once

// "/customerToday" ("今日生日会员"): the members whose birthday is today, by the solar or the
// lunar calendar as each member's record keeps it. A row offers a greeting SMS to that
// member or to every member loaded so far ("/sendSmsToCustomer").

#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/query_list_page.h"

namespace tallora {

class CustomerTodayPage : public QueryListPage<CustomerEntity> {
  Q_OBJECT
 public:
  explicit CustomerTodayPage(QWidget* parent = nullptr);
  // A row's second line: "电话：…，\n生日：M月D日".
  static QString birthdayLine(const CustomerEntity& member);
};

}  // namespace tallora
