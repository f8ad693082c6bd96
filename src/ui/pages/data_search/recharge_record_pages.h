#pragma once

// "会员充值记录" and "会员续费记录" ("/CustomerRecharge", `isRenew`): the store's recharges or
// renewals of a period, by card type and remark, with their row menu and the export.

#include "core/entity/zelto/secure_log_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class CustomerRechargePage : public QueryListPage<SecureLogEntity> {
  Q_OBJECT
 public:
  explicit CustomerRechargePage(CustomerRechargeRoute route = {}, QWidget* parent = nullptr);

  // "按会员卡查" and "按备注查"; a failed search keeps the choices, the list its last search.
  SearchMap searchMap;

  QString getSubTitle() override;
  // "查询条件" over the card type and the remark.
  void onTapAdd() override;
  QWidget* buildFooter() override;
  // "数据导出": the list as a workbook named after the store.
  void exportRecords();

 private:
  bool isRenew_;
  std::unique_ptr<SearchConditions> conditions_;
};

}  // namespace tallora
