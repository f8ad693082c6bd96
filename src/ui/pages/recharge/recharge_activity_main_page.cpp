/*
 * Serves the recharge activity list from GlobalInfo::chargeActivities and changes its order.
 * requestData sorts that shared cache and feeds it to the rows, move swaps priorities in both rows
 * and cache, and saveOrder posts the ids through the presenter's sort. Sort mode is a second
 * instance of the same page pushed from the menu; when its order is saved it closes with REFRESH,
 * which makes the list below reload. Managing needs AllAuth::cam, asked on opening and on each tap
 * of the menu button.
 */
#include "ui/pages/recharge/recharge_activity_main_page.h"

#include <QPointer>
#include <algorithm>

#include "core/endpoints/offer_endpoints.h"
#include "core/enums/auth.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Shows the refusal itself, so callers only have to stop on false.
bool mayManage() {
  if (GlobalInfo::hasAuth(AllAuth::cam)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// The id is also stored as the entity, a qint64 like the type the select dialogs here are
// instantiated with; their callbacks branch on it.
ObjectItemEntity choice(qint64 id, const QString& text) {
  ObjectItemEntity r(id, text);
  r.entity = id;
  return r;
}

}  // namespace

// ---- presenter ----

void RechargeActivityPagePresenter::sortCache() {
  // Stability matters where activities share a priority or have none: priorities 2, none, 0 come
  // out as none, 0, 2.
  std::stable_sort(GlobalInfo::chargeActivities.begin(), GlobalInfo::chargeActivities.end(),
                   [](const ChargeActivityEntity& a, const ChargeActivityEntity& b) {
                     return a.priority.value_or(0) < b.priority.value_or(0);
                   });
}

// Wraps the cache as a successful reply, so it takes the same loadData path as fetched rows. An
// empty cache gives an empty list, not an error.
void RechargeActivityPagePresenter::requestData(int page) {
  Q_UNUSED(page);
  sortCache();
  BaseEntity<ChargeActivityEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = GlobalInfo::chargeActivities;
  loadData(e);
}

QCoro::Task<bool> RechargeActivityPagePresenter::sort(QList<qint64> ids) {
  Json list = Json::array();
  for (qint64 id : ids) list.push_back(id);
  // The ids travel as JSON text inside the body: ids 7 and 3 are sent as the string "[7,3]", not
  // as an array.
  auto saving = pageRequest<Json>(endpoints::kChargeactivitySort.url(), Json{{"ids", list.dump()}});
  const NetResult<BaseEntity<Json>> r = co_await saving;
  if (!r) co_return false;
  // Priorities change only once the server took the order.
  for (int i = 0; i < ids.size(); ++i)
    for (ChargeActivityEntity& a : GlobalInfo::chargeActivities)
      if (a.id.value_or(0) == ids[i]) {
        // The position becomes the priority, from 0: for ids 7, 3 activity 7 gets 0 and activity 3
        // gets 1. An id the cache lacks is passed over.
        a.priority = i;
        break;
      }
  sortCache();
  co_return true;
}

// ---- the page ----

RechargeActivityMainPage::RechargeActivityMainPage(RechargeActivityMainRoute route, QWidget* parent)
    : BaseMainPageState(parent), sort_(route.sort) {
  setObjectName(QStringLiteral("RechargeActivityMainPage"));
}

void RechargeActivityMainPage::updateElementFrame() {
  BaseMainPageState::updateElementFrame();
  // The check runs on the first call only; later frame updates must not repeat the toast or close
  // the page again.
  if (opened_) return;
  opened_ = true;
  if (!mayManage()) NavigatorUtils::goBack(this);
}

QString RechargeActivityMainPage::getTitle() { return QStringLiteral("充值活动"); }

QString RechargeActivityMainPage::getMenuTitle() {
  return sort_ ? QStringLiteral("保存位置") : QStringLiteral("菜单");
}

EditRoute RechargeActivityMainPage::getEditRoute() { return RechargeActivityEditRoute{}; }

void RechargeActivityMainPage::onTapAdd() {
  if (!mayManage()) return;
  if (sort_) {
    // A second tap while the order is being posted is dropped.
    if (!saving_) whileOpen(this, saveOrder());
    return;
  }
  QList<ObjectItemEntity> rows{choice(0, QStringLiteral("添加"))};
  if (GlobalInfo::hasOtherStore()) rows << choice(1, QStringLiteral("从其他分店拷贝"));
  rows << choice(2, QStringLiteral("调整顺序"));
  ListSelectOptions o;
  o.search = false;
  // The type is tested before the value because value() on another type can return a default one,
  // and a page closed without a result must not trigger a reload.
  const auto refreshOn = [this](const QVariant& result) {
    if (result.metaType() == QMetaType::fromType<OperationType>() &&
        result.value<OperationType>() == OperationType::REFRESH)
      whileOpen(this, onBaseRefresh());
  };
  DialogSelectUtils::showListSelectDialog<qint64>(
      this, QStringLiteral("操作菜单"), rows,
      [this, refreshOn](std::optional<qint64> v) {
        if (!v) return;
        if (*v == 0) BaseMainPageState::onTapAdd();
        else if (*v == 1) pushRouteResult(this, RechargeActivityCopyRoute{}, refreshOn);
        else pushRouteResult(this, RechargeActivityMainRoute{.sort = true}, refreshOn);
      },
      std::move(o));
}

void RechargeActivityMainPage::onTapEdit(const ChargeActivityEntity& item, int index) {
  if (!sort_) {
    BaseMainPageState::onTapEdit(item, index);
    return;
  }
  const int count = provider.items ? provider.items->size() : 0;
  QList<ObjectItemEntity> rows;
  // The first row cannot go up nor the last down; a single row has neither choice, so no dialog
  // opens. The choice ids -1 and 1 are the directions move expects.
  if (index > 0) rows << choice(-1, QStringLiteral("上移"));
  if (index < count - 1) rows << choice(1, QStringLiteral("下移"));
  if (rows.isEmpty()) return;
  ListSelectOptions o;
  o.search = false;
  DialogSelectUtils::showListSelectDialog<qint64>(
      this, QStringLiteral("调整顺序"), rows,
      [this, index](std::optional<qint64> d) {
        if (d) move(int(*d), index);
      },
      std::move(o));
}

void RechargeActivityMainPage::move(int direction, int index) {
  if (!provider.items) return;
  ListRows<ChargeActivityEntity>& rows = *provider.items;
  const int other = index + direction;
  if (index < 0 || other < 0 || index >= rows.size() || other >= rows.size()) return;
  ChargeActivityEntity a = rows[index], b = rows[other];
  // Swapping the priorities along with the places keeps the rows ascending: A(1), B(2) becomes
  // B(1), A(2). With equal priorities only the places change, and saveOrder goes by places.
  std::swap(a.priority, b.priority);
  // The cache follows at once; the server learns the order from "保存位置".
  for (ChargeActivityEntity& c : GlobalInfo::chargeActivities) {
    // Two missing ids would compare equal, so an activity without an id must be kept out
    // explicitly.
    if (c.id && c.id == a.id) c.priority = a.priority;
    else if (c.id && c.id == b.id) c.priority = b.priority;
  }
  rows.replace(index, b);
  rows.replace(other, a);
}

QCoro::Task<> RechargeActivityMainPage::saveOrder() {
  // The page may be destroyed during either wait, so members are touched only after self is
  // checked.
  QPointer<RechargeActivityMainPage> self(this);
  QList<qint64> ids;
  if (provider.items)
    for (int i = 0; i < provider.items->size(); ++i) ids << (*provider.items)[i].id.value_or(0);
  saving_ = true;
  auto saving = presenterAs<RechargeActivityPagePresenter>()->sort(ids);
  const bool ok = co_await saving;
  if (!self) co_return;
  saving_ = false;
  // After a failure the page stays open with its order, and saving_ is already cleared, so the
  // user can try again.
  if (!ok) co_return;
  auto tip = Toast::showTipDialog(QStringLiteral("位置保存成功"), {}, self);
  co_await tip;
  if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(OperationType::REFRESH));
}

}  // namespace tallora
