#include "ui/pages/recharge/recharge_activity_copy_page.h"

#include "core/enums/auth.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/recharge/recharge_activity_main_page.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

qint64 currentStoreId() { return GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0; }

bool mayManage() {
  if (GlobalInfo::hasAuth(AllAuth::cam)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

}  // namespace

// ---- presenter ----

std::optional<Json> RechargeActivityCopyPagePresenter::getBaseRequestParams() {
  return Json{{"page", -1}, {"storeid", storeId}};
}

void RechargeActivityCopyPagePresenter::requestData(int page) {
  Q_UNUSED(page);
  if (storeId == 0) return;
  requestDataWithParamCallback(std::nullopt, -1, {});
}

void RechargeActivityCopyPagePresenter::loadStore(qint64 sourceId, std::function<void()> onLoaded) {
  QPointer<RechargeActivityCopyPagePresenter> self(this);
  // The shown store changes only with its rows: a failed load keeps the last one.
  requestDataWithParamCallback(Json{{"page", -1}, {"storeid", sourceId}}, -1, [self, sourceId, onLoaded] {
    if (!self) return;
    self->storeId = sourceId;
    if (onLoaded) onLoaded();
  });
}

QCoro::Task<bool> RechargeActivityCopyPagePresenter::copyFromStore(qint64 sourceId) {
  QPointer<RechargeActivityCopyPagePresenter> self(this);
  auto merging = pageRequest<Json>(QStringLiteral("api/chargeactivity/merge.do"), Json{{"sourceid", sourceId}});
  const NetResult<BaseEntity<Json>> merged = co_await merging;
  if (!self || !merged) co_return false;
  auto loading = pageRequest<ChargeActivityEntity>(QStringLiteral("api/chargeactivity/querylist.do"), Json{{"page", -1}});
  const NetResult<BaseEntity<ChargeActivityEntity>> list = co_await loading;
  if (!self || !list) co_return false;
  // The cache is replaced only once the store's new list is in.
  GlobalInfo::chargeActivities = list.value().items.value_or(QList<ChargeActivityEntity>());
  RechargeActivityPagePresenter::sortCache();
  co_return true;
}

// ---- the page ----

RechargeActivityCopyPage::RechargeActivityCopyPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("RechargeActivityCopyPage"));
  const qint64 current = currentStoreId();
  for (const Store& s : GlobalInfo::stores)
    if (s.id.value_or(0) != current) {
      currentSelectStore = s;
      break;
    }
}

BasePresenter* RechargeActivityCopyPage::createPresenter() {
  auto* p = new RechargeActivityCopyPagePresenter();
  p->storeId = currentSelectStore ? currentSelectStore->id.value_or(0) : 0;
  return p;
}

void RechargeActivityCopyPage::updateElementFrame() {
  BaseMainPageState::updateElementFrame();
  if (opened_) return;
  opened_ = true;
  if (!mayManage()) NavigatorUtils::goBack(this);
}

QString RechargeActivityCopyPage::getSubTitle() {
  return currentSelectStore ? currentSelectStore->shopName.value_or(QString()) : QString();
}

std::optional<QList<ColumnEntity>> RechargeActivityCopyPage::findColumnEntity() {
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("名称"), QStringLiteral("name")),
                             ColumnEntity(QStringLiteral("充值金额"), QStringLiteral("chargeValue")),
                             ColumnEntity(QStringLiteral("赠送金额"), QStringLiteral("addValue")),
                             ColumnEntity(QStringLiteral("备注"), QStringLiteral("remark"))};
}

QWidget* RechargeActivityCopyPage::buildFooter() {
  auto* b = new MyButton(QStringLiteral("拷贝"));
  QPointer<RechargeActivityCopyPage> self(this);
  b->setOnPressed([self] {
    if (self && !self->copying_) runDetached(self->copy(), "copy recharge activities");
  });
  return b;
}

void RechargeActivityCopyPage::onTapAdd() {
  const qint64 current = currentStoreId();
  const qint64 shown = currentSelectStore ? currentSelectStore->id.value_or(0) : 0;
  QList<Store> others;
  for (const Store& s : GlobalInfo::stores)
    if (s.id.value_or(0) != current) others << s;
  if (others.isEmpty()) {
    Toast::show(QStringLiteral("暂无分店"));
    return;
  }
  QList<ObjectItemEntity> rows;
  for (const Store& s : others) {
    if (s.id.value_or(0) == shown) continue;
    ObjectItemEntity r(s.id, s.shopName.value_or(QString()));
    r.entity = s.id.value_or(0);
    rows << r;
  }
  if (rows.isEmpty()) {
    Toast::show(QStringLiteral("暂无其他分店"));
    return;
  }
  QPointer<RechargeActivityCopyPage> self(this);
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("店铺列表"), rows,
                                                  [self, others](std::optional<qint64> id) {
                                                    if (!self || !id) return;
                                                    for (const Store& s : others)
                                                      if (s.id.value_or(0) == *id) return self->chooseStore(s);
                                                  });
}

void RechargeActivityCopyPage::chooseStore(const Store& store) {
  auto* p = presenterAs<RechargeActivityCopyPagePresenter>();
  if (!p) return;
  QPointer<RechargeActivityCopyPage> self(this);
  p->loadStore(store.id.value_or(0), [self, store] {
    if (!self) return;
    self->currentSelectStore = store;
    self->updateSubTitle();
  });
}

QCoro::Task<> RechargeActivityCopyPage::copy() {
  if (!mayManage()) co_return;
  auto* p = presenterAs<RechargeActivityCopyPagePresenter>();
  if (!p) co_return;
  if (p->storeId == 0) {
    Toast::show(QStringLiteral("暂无分店"));
    co_return;
  }
  QPointer<RechargeActivityCopyPage> self(this);
  copying_ = true;
  auto copying = p->copyFromStore(p->storeId);
  const bool ok = co_await copying;
  if (!self) co_return;
  copying_ = false;
  if (!ok) co_return;
  auto tip = Toast::showTipDialog(QStringLiteral("拷贝成功"), {}, self);
  co_await tip;
  if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(OperationType::REFRESH));
}

}  // namespace tallora
