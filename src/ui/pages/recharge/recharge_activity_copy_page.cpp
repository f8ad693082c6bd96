/*
 * Lists another store's recharge activities and has the server merge them into the current
 * store's. The inherited page runs listing and copying; the overrides supply the endpoints, the
 * rights check and the place where reloaded rows go.
 */
#include "ui/pages/recharge/recharge_activity_copy_page.h"

#include "core/endpoints/offer_endpoints.h"
#include "core/enums/auth.h"
#include "ui/pages/recharge/recharge_activity_main_page.h"

namespace tallora {

RechargeActivityCopyPage::RechargeActivityCopyPage(QWidget* parent) : StoreCopyPage(parent) {
  setObjectName(QStringLiteral("RechargeActivityCopyPage"));
}

BasePresenter* RechargeActivityCopyPage::createPresenter() {
  auto* p = new StoreCopyPresenter<ChargeActivityEntity>(endpoints::kChargeactivityQuerylist.url(),
                                                         endpoints::kChargeactivityMerge.url());
  p->storeId = currentSelectStore ? currentSelectStore->id.value_or(0) : 0;
  return p;
}

bool RechargeActivityCopyPage::mayCopy() {
  if (GlobalInfo::hasAuth(AllAuth::cam)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

void RechargeActivityCopyPage::updateElementFrame() {
  StoreCopyPage::updateElementFrame();
  // opened_ is set before the check, so a later call cannot repeat the toast or go back twice.
  if (opened_) return;
  opened_ = true;
  if (!mayCopy()) NavigatorUtils::goBack(this);
}

void RechargeActivityCopyPage::takeList(QList<ChargeActivityEntity> rows) {
  // Replaces the session's whole list, so it has to be sorted again.
  GlobalInfo::chargeActivities = std::move(rows);
  RechargeActivityPagePresenter::sortCache();
}

}  // namespace tallora
