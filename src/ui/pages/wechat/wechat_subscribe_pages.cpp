/*
 * Fills four lists from data already in memory and handles their results in two ways. The
 * technician and service pages post their ticks through `saveTicks` and update the session's cache
 * after success. The pages for one technician's services and tags send no request: they close with
 * the edited list as the page's result. In each case `requestData` builds fresh rows, the user
 * changes those rows, and the save reads them back from the list.
 */
#include "ui/pages/wechat/wechat_subscribe_pages.h"

#include <QPointer>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Writes ids as JSON text: 3 and 7 give [3,7], and an empty list gives [], not an empty string.
QString idListJson(const QList<qint64>& ids) {
  Json list = Json::array();
  for (qint64 id : ids) list.push_back(id);
  return QString::fromStdString(list.dump());
}

// Wraps rows in the shape of a successful server answer, so that `loadData` can take cached rows
// the way it takes requested ones.
template <class T>
BaseEntity<T> cachedAnswer(QList<T> rows) {
  BaseEntity<T> e;
  e.code = 200;
  e.result = QString();
  e.items = std::move(rows);
  return e;
}

}  // namespace

// ---- bookable technicians ----

void WeChatEmployeeSubscribePresenter::requestData(int) {
  // A copy of the cached list, so the ticks set here and later by the user stay off the session's
  // records. An unset `subscribable` counts as not bookable.
  QList<EmployeeItemEntity> rows = GlobalInfo::employees;
  for (EmployeeItemEntity& e : rows) e.checked = e.subscribable.value_or(false);
  loadData(cachedAnswer(rows));
}

QCoro::Task<std::optional<bool>> WeChatEmployeeSubscribePresenter::updateSubscribeList() {
  // Only differences from the cache are posted. With 1 and 3 bookable in the cache and 1 and 2
  // ticked, `on` holds 2 and `off` holds 3, while 1 appears in neither.
  QList<qint64> on, off;
  for (int i = 0; i < items.size(); ++i) {
    const EmployeeItemEntity& row = items.at(i);
    const qint64 id = row.id.value_or(0);
    // Looked up by id, not by position, so the comparison does not rely on rows and cache having
    // the same order. An id absent from the cache counts as not bookable.
    const auto cached = std::find_if(GlobalInfo::employees.cbegin(), GlobalInfo::employees.cend(),
                                     [id](const EmployeeItemEntity& e) { return e.id.value_or(0) == id; });
    const bool bookable = cached != GlobalInfo::employees.cend() && cached->subscribable.value_or(false);
    if (row.checked && !bookable) on << id;
    if (!row.checked && bookable) off << id;
  }
  auto posting = pageRequest<Json>(endpoints::kEmployeeUpdatesubscribes.url(),
                                   Json{{"subscribes", toStd(idListJson(on))}, {"unsubscribe", toStd(idListJson(off))}});
  const NetResult<BaseEntity<Json>> r = co_await posting;
  // Three outcomes for `saveTicks`: none on cancellation makes it stop without touching the page,
  // false lets the user try again, and true leads to the tip and the closing.
  if (!r) co_return r.error().code == ExceptionHandle::kCancel ? std::nullopt : std::optional<bool>(false);
  // Applies the same two lists that were posted. A technician in neither keeps the present value,
  // including an unset one.
  for (EmployeeItemEntity& e : GlobalInfo::employees) {
    const qint64 id = e.id.value_or(0);
    if (on.contains(id)) e.subscribable = true;
    else if (off.contains(id)) e.subscribable = false;
  }
  co_return true;
}

WeChatEmployeeSubscribePage::WeChatEmployeeSubscribePage(QWidget* parent) : WechatTickListPage(parent) {
  setObjectName(QStringLiteral("WeChatEmployeeSubscribePage"));
}

void WeChatEmployeeSubscribePage::onTapAdd() {
  // A press during a running save is dropped here; `saveTicks` holds the flag until the answer is
  // in.
  if (!saving()) whileOpen(this, saveTicks(QStringLiteral("保存成功！")));
}

// ---- services shown in the shop ----

void WeChatServiceSubscribePresenter::requestData(int) {
  QList<ServiceItemEntity> rows = GlobalInfo::services;
  // The tick is the reverse of the cached flag: ticked means shown. An unset flag counts as shown,
  // so such a service starts ticked.
  for (ServiceItemEntity& s : rows) s.checked = !s.hideInWechat.value_or(false);
  loadData(cachedAnswer(rows));
}

QCoro::Task<std::optional<bool>> WeChatServiceSubscribePresenter::updateSubscribeList() {
  // Unlike the technicians' save, this collects the full set of hidden services, not the changes.
  // With all rows ticked it posts [], which is how the last hidden service becomes visible again.
  QList<qint64> hidden;
  for (int i = 0; i < items.size(); ++i)
    if (!items.at(i).checked) hidden << items.at(i).id.value_or(0);
  auto posting = pageRequest<Json>(endpoints::kServiceHideInWhat.url(), Json{{"ids", toStd(idListJson(hidden))}});
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r) co_return r.error().code == ExceptionHandle::kCancel ? std::nullopt : std::optional<bool>(false);
  // Since the posted set is complete, each cached service gets a definite value: hidden if its id
  // is in the set, shown otherwise.
  for (ServiceItemEntity& s : GlobalInfo::services) s.hideInWechat = hidden.contains(s.id.value_or(0));
  co_return true;
}

WeChatServiceSubscribePage::WeChatServiceSubscribePage(QWidget* parent) : WechatTickListPage(parent) {
  setObjectName(QStringLiteral("WeChatServiceSubscribePage"));
}

void WeChatServiceSubscribePage::onTapAdd() {
  if (!saving()) whileOpen(this, saveTicks(QStringLiteral("保存成功")));
}

// ---- one technician's bookable services ----

void WeChatEmployeeSettingServiceSubscribePresenter::requestData(int) {
  // The rows come from `store_services`, not from the `services` list used by the page above. The
  // ticks come from the ids the page was opened with.
  QList<ServiceItemEntity> rows = GlobalInfo::store_services;
  for (ServiceItemEntity& s : rows) s.checked = ids_.contains(s.id.value_or(0));
  loadData(cachedAnswer(rows));
}

// Built from the rows alone: an id handed in that matches no cached service has no row and is
// therefore not in the result.
QList<qint64> WeChatEmployeeSettingServiceSubscribePresenter::tickedIds() const {
  QList<qint64> out;
  for (int i = 0; i < items.size(); ++i)
    if (items.at(i).checked) out << items.at(i).id.value_or(0);
  return out;
}

WeChatEmployeeSettingServiceSubscribePage::WeChatEmployeeSettingServiceSubscribePage(
    WechatEmployeeServiceSubscribeRoute route, QWidget* parent)
    : WechatTickListPage(parent), ids_(std::move(route.services)) {
  setObjectName(QStringLiteral("WeChatEmployeeSettingServiceSubscribePage"));
}

void WeChatEmployeeSettingServiceSubscribePage::onTapAdd() {
  auto* p = presenterAs<WeChatEmployeeSettingServiceSubscribePresenter>();
  // The result is a QVariant holding QList<qint64>, so the page that receives it has to read that
  // exact type.
  if (p) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(p->tickedIds()));
}

// ---- one technician's tags ----

void WeChatEmployeeSettingTagsPresenter::requestData(int) {
  // Empty tags are skipped and the rest numbered without gaps: "a", "", "b" give rows 0 "a" and 1
  // "b".
  QList<ObjectItemEntity> rows;
  for (const QString& t : tags_)
    if (!t.isEmpty()) rows << ObjectItemEntity(rows.size(), t);
  loadData(cachedAnswer(rows));
}

// Takes texts by list position. The numbers given to the rows play no part, so they need not be
// renewed after a removal.
QStringList WeChatEmployeeSettingTagsPresenter::updateTags() const {
  QStringList out;
  for (int i = 0; i < items.size(); ++i) out << items.at(i).item.value_or(QString());
  return out;
}

WeChatEmployeeSettingTagsPage::WeChatEmployeeSettingTagsPage(WechatEmployeeTagsRoute route, QWidget* parent)
    : BaseMainPageState(parent), tags_(std::move(route.tags)) {
  setObjectName(QStringLiteral("WeChatEmployeeSettingTagsPage"));
}

QWidget* WeChatEmployeeSettingTagsPage::createBuildItem(int index) {
  const ObjectItemEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.title = r->item.value_or(QString());
  o.description = QString();
  o.tag = QString();
  o.iconData = ListItemIcon::circle;
  o.onTapMenu = [this, index] {
    // The row is looked up again at the tap, since an edit may have replaced it after this widget
    // was built. `onTapEdit` receives a copy.
    if (const ObjectItemEntity* row = rowAt(index)) onTapEdit(ObjectItemEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

// Adding a tag occupies `onTapAdd`, so closing with the result gets its own button here.
QWidget* WeChatEmployeeSettingTagsPage::buildFooter() {
  auto* save = new MyButton(QStringLiteral("保存"));
  save->setObjectName(QStringLiteral("saveTags"));
  save->setOnPressed([this] { this->save(); });
  return save;
}

void WeChatEmployeeSettingTagsPage::onTapAdd() {
  InputDialogOptions o;
  o.min = 1;
  o.max = 8;
  Utils::showInputDialog(
      this,
      [this](const QString& text) {
        if (!provider.items) return;
        // The size is read before the row is added: with three rows present the new one gets
        // number 3.
        provider.items->append(ObjectItemEntity(provider.size(), text));
      },
      QStringLiteral("标签"), o);
}

void WeChatEmployeeSettingTagsPage::onTapEdit(const ObjectItemEntity& item, int index) {
  ObjectItemEntity edit(1, QStringLiteral("编辑"));
  // The entity is the value handed to the callback: 1 for editing, 2 for removal.
  edit.entity = qint64(1);
  ObjectItemEntity remove(2, QStringLiteral("删除"));
  remove.entity = qint64(2);
  // Copied because the dialogs answer after this call has returned, when the referenced item may
  // be gone.
  const QString current = item.item.value_or(QString());
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("操作菜单"), {edit, remove},
                                                  [this, index, current](std::optional<qint64> choice) {
                                                    if (!choice || !provider.items) return;
                                                    if (*choice == 2) {
                                                      provider.items->removeAt(index);
                                                      return;
                                                    }
                                                    InputDialogOptions o;
                                                    o.min = 1;
                                                    o.max = 8;
                                                    o.value = current;
                                                    Utils::showInputDialog(
                                                        this,
                                                        [this, index](const QString& text) {
                                                          // The second dialog answers later still, so the row
                                                          // is checked once more before it is read and
                                                          // replaced.
                                                          if (!rowAt(index)) return;
                                                          ObjectItemEntity row = *rowAt(index);
                                                          row.item = text;
                                                          provider.items->replace(index, row);
                                                        },
                                                        QStringLiteral("标签"), o);
                                                  });
}

// Nothing is sent from here; the result is a QVariant holding a QStringList.
void WeChatEmployeeSettingTagsPage::save() {
  auto* p = presenterAs<WeChatEmployeeSettingTagsPresenter>();
  if (p) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(p->updateTags()));
}

}  // namespace tallora
