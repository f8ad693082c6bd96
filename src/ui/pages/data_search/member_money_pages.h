#pragma once

// Money members moved: "会员转账记录" ("/TranslateMoney", the transfers between cards in the
// session's store) and the WeChat shop's payments, "会员微信充值记录" ("/WxhRecharge", kind
// "Activity") and "会员微信消费记录" ("/WxhConsume", kind "Order"), whose first page starts with
// the period's total.

#include <QString>

#include "core/entity/zelto/secure_log_entity.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class TranslateMoneyPage : public QueryListPage<SecureLogEntity> {
  Q_OBJECT
 public:
  explicit TranslateMoneyPage(QWidget* parent = nullptr);
};

class WXHRechargePage : public QueryListPage<WxhOrderPayEntity> {
  Q_OBJECT
 public:
  // `kind`: "Activity" (recharges) or "Order" (consumption).
  explicit WXHRechargePage(WxhRechargeRoute route, QWidget* parent = nullptr);

  QString kind() const { return kind_; }

 protected:
  BasePresenter* createPresenter() override;

 private:
  QString kind_;
};

}  // namespace tallora
