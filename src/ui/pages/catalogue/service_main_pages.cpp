/*
 * Lists services out of the session's caches, for the whole catalogue and for one store, and lets
 * the store's selection and order be edited. Typing a search hands the text to the presenter,
 * which filters a cached list and loads the outcome as if it were a server's first page. The store
 * presenter works on its own list of ids: menu actions change that list, the rows are rebuilt from
 * it, and GlobalInfo::store_services changes only once the server has accepted a save. Leaving
 * without saving therefore drops the changes.
 */
#include "ui/pages/catalogue/service_main_pages.h"

#include <QHBoxLayout>
#include <QTimer>
#include <algorithm>

#include "core/endpoints/store_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace service_search {

// Only the typed text is lowered, and only for the py comparison: "XJ" finds a service whose py
// contains "xj", while name and remark have to match in the case typed.
bool matches(const ServiceItemEntity& s, const QString& text) {
  if (text.isEmpty()) return true;
  return s.name.value_or(QString()).contains(text) || s.remark.value_or(QString()).contains(text) ||
         s.py.value_or(QString()).contains(text.toLower());
}

QList<ServiceItemEntity> filter(const QList<ServiceItemEntity>& rows, const QString& text) {
  // Every row kept (no text, or a first letter they all share): the cache's own list, shared
  // rather than copied row by row.
  if (std::all_of(rows.begin(), rows.end(), [&text](const ServiceItemEntity& s) { return matches(s, text); }))
    return rows;
  QList<ServiceItemEntity> out;
  // Reached only when at least one row falls out, so here a new list is really needed; the rows
  // keep their order.
  for (const ServiceItemEntity& s : rows)
    if (matches(s, text)) out.append(s);
  return out;
}

}  // namespace service_search

namespace {

// The rows as a loaded first page, without taking the focus from the search field.
void listRows(ServiceListPresenterBase& p, QList<ServiceItemEntity> rows, bool takeFocus) {
  BaseEntity<ServiceItemEntity> e;
  // The code and items imitate a successful reply, so loadData() can treat cached rows like
  // fetched ones.
  e.code = 200;
  e.items = std::move(rows);
  const bool shown = p.isShow;
  p.isShow = takeFocus;
  p.loadData(e);
  // The flag is changed for this one load only; later loads find it as it was.
  p.isShow = shown;
}

}  // namespace

// ---- presenters ----

void ServiceMainPagePresenter::requestData(int page) {
  // The cache holds all rows at once, so each request yields the complete filtered list whatever
  // page is asked for.
  Q_UNUSED(page);
  listRows(*this, service_search::filter(GlobalInfo::services, searchText), searchText.isEmpty());
}

void ServiceMainPagePresenter::onSearch(const QString& text) {
  // Kept so that a later requestData() applies the same search instead of bringing the full list
  // back.
  searchText = text;
  listRows(*this, service_search::filter(GlobalInfo::services, searchText), false);
}

StoreServiceMainPagePresenter::StoreServiceMainPagePresenter() {
  // Takes a snapshot of the store's ids when the presenter is created. Services without an id are
  // left out, as the moves and the save work by id.
  for (const ServiceItemEntity& s : GlobalInfo::store_services)
    if (s.id) order.append(*s.id);
}

// Puts the store's services first, checked and in their chosen order, followed by the others in
// catalogue order. With a catalogue of 1, 2, 3 and an order of 3, 1 the rows are 3, 1, 2, the last
// one unchecked. An id that the catalogue lacks gives no row.
QList<ServiceItemEntity> StoreServiceMainPagePresenter::findBasicService() const {
  QList<ServiceItemEntity> rest = GlobalInfo::services;
  for (ServiceItemEntity& s : rest) s.checked = false;
  if (order.isEmpty()) return rest;
  QList<ServiceItemEntity> out;
  for (qint64 id : order)
    for (qsizetype i = 0; i < rest.size(); ++i)
      if (rest[i].id == id) {
        // Taking the row out leaves only the unchosen ones in `rest`. The loop must end right
        // after, because the removal shifts the indexes.
        ServiceItemEntity s = rest.takeAt(i);
        s.checked = true;
        out.append(s);
        break;
      }
  return out + rest;
}

void StoreServiceMainPagePresenter::requestData(int page) {
  Q_UNUSED(page);
  listRows(*this, service_search::filter(findBasicService(), searchText), searchText.isEmpty());
}

void StoreServiceMainPagePresenter::onSearch(const QString& text) {
  searchText = text;
  listRows(*this, service_search::filter(findBasicService(), searchText), false);
}

void StoreServiceMainPagePresenter::showOrHide(bool show, qint64 serviceId) {
  // Removing first rules out duplicates: a service added again moves to the end instead of
  // appearing twice.
  order.removeAll(serviceId);
  if (show) order.append(serviceId);
}

bool StoreServiceMainPagePresenter::canMoveUp(qint64 serviceId) const { return order.indexOf(serviceId) > 0; }

bool StoreServiceMainPagePresenter::canMoveDown(qint64 serviceId) const {
  const qsizetype at = order.indexOf(serviceId);
  // The first test is needed for a service outside the store: its position is -1, and -1 + 1 would
  // pass the second test in any list that is not empty.
  return at >= 0 && at + 1 < order.size();
}

// Swaps neighbours in the store's order, not in the rows on screen: moving 9 up in 5, 7, 9 gives
// 5, 9, 7. An unknown id or a move past either end changes nothing.
void StoreServiceMainPagePresenter::sortById(bool up, qint64 serviceId) {
  const qsizetype at = order.indexOf(serviceId);
  if (at < 0) return;
  const qsizetype to = up ? at - 1 : at + 1;
  if (to < 0 || to >= order.size()) return;
  order.swapItemsAt(at, to);
}

// Leaves out ids that the catalogue does not have, such as those of services deleted since the
// snapshot, so they are not sent to the server.
QList<qint64> StoreServiceMainPagePresenter::savedIds() const {
  QList<qint64> ids;
  for (qint64 id : order)
    for (const ServiceItemEntity& s : GlobalInfo::services)
      if (s.id == id) {
        ids.append(id);
        break;
      }
  return ids;
}

QCoro::Task<std::optional<bool>> StoreServiceMainPagePresenter::updateServiceList() {
  // Fixed before the wait, so that the cache is filled with the same ids that were sent, even if
  // the order is changed while the request runs.
  const QList<qint64> ids = savedIds();
  Json list = Json::array();
  for (qint64 id : ids) list.push_back(id);
  Json form = Json::object();
  // The ids travel as JSON text in one field; 3 and 1 are sent as "[3,1]".
  form["services"] = dumpJson(list);
  auto saving = pageRequest<Json>(endpoints::kStoreUpdateservicelist.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await saving;
  if (!r.ok()) co_return r.error().code == ExceptionHandle::kCancel ? std::nullopt : std::optional<bool>(false);
  // The records are looked up after the reply, so the store's cache gets them as the catalogue
  // holds them now.
  QList<ServiceItemEntity> stored;
  for (qint64 id : ids)
    for (const ServiceItemEntity& s : GlobalInfo::services)
      if (s.id == id) {
        stored.append(s);
        break;
      }
  GlobalInfo::store_services = stored;
  co_return true;
}

void ServicePresenter::requestData(int page) {
  Q_UNUSED(page);
  QList<ServiceItemEntity> rows = GlobalInfo::store_services;
  // Set on a copy, so the type does not end up in the session's cache.
  for (ServiceItemEntity& s : rows) s.type = type_;
  listRows(*this, std::move(rows), true);
}

// ---- the shared list ----

ServiceListPage::ServiceListPage(QWidget* parent) : BaseMainPageState(parent) {}

QList<ColumnEntity> ServiceListPage::serviceColumns(bool withInStore) {
  // The cells stay in the member and the returned columns are derived from that same list, which
  // keeps the two in step.
  cells_ = list_columns::shown(catalogue_cells::services(
      withInStore, StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_SERVICE_FALG).toBool()));
  return list_columns::entities(cells_);
}

QWidget* ServiceListPage::buildHeader() {
  search_ = new TextEditController(
      QStringLiteral("search"), QStringLiteral("搜索"),
      {.hintText = QStringLiteral("搜索：请输入名称/备注/编码(拼音)"), .maxLength = 30, .textAlign = Qt::AlignLeft},
      this);
  auto* bar = new QWidget();
  auto* lay = new QHBoxLayout(bar);
  lay->setContentsMargins(8, 0, 8, 0);
  searchRow_ =
      new TextFieldItem(search_, {.autoNumberZero = false, .height = 50, .onChanged = [this](const QString& text) {
                                    search(text);
                                    refocusSearch();
                                  }});
  lay->addWidget(searchRow_);
  return bar;
}

void ServiceListPage::refocusSearch() {
  // Loading the rows can move the focus, so it is returned to the field a little later, once the
  // reload has run its course. The timer is dropped with the page, and the row is checked because
  // the page may be on its way out.
  QTimer::singleShot(50, this, [this] {
    if (mounted() && searchRow_ && searchRow_->field())
      searchRow_->field()->editor()->setFocus(Qt::OtherFocusReason);
  });
}

QWidget* ServiceListPage::createBuildItem(int index) {
  const ServiceItemEntity* row = rowAt(index);
  if (!row) return nullptr;
  BaseListItem::Options o;
  o.item = row;
  o.title = row->name.value_or(QString());
  o.description = rowDescription(*row);
  // The menu handler runs later, when the list may have been reloaded and the row pointer no
  // longer be valid, so it holds its own copy.
  const ServiceItemEntity copy = *row;
  o.onTapMenu = [this, copy, index] {
    if (mounted()) onTapMenu(copy, index);
  };
  return new BaseListItem(std::move(o));
}

// ---- the catalogue ----

ServiceMainPage::ServiceMainPage(QWidget* parent) : ServiceListPage(parent) {
  setObjectName(QStringLiteral("ServiceMainPage"));
}

QString ServiceMainPage::getMenuTitle() {
  return GlobalInfo::hasAuth(AllAuth::as) ? QStringLiteral("添加") : QString();
}

void ServiceMainPage::onTapAdd() {
  // The permission is tested again here, so that adding does not depend on the empty menu title
  // alone.
  if (!GlobalInfo::hasAuth(AllAuth::as)) return;
  ServiceListPage::onTapAdd();
}

void ServiceMainPage::search(const QString& text) {
  if (auto* p = presenterAs<ServiceMainPagePresenter>()) p->onSearch(text);
}

// ---- this store's services ----

StoreServiceMainPage::StoreServiceMainPage(QWidget* parent) : ServiceListPage(parent) {
  setObjectName(QStringLiteral("StoreServiceMainPage"));
}

void StoreServiceMainPage::search(const QString& text) {
  if (auto* p = storePresenter()) p->onSearch(text);
}

// Goes by the presenter's unsaved order, so the menu reflects changes made since the page opened.
// With an order of 3, 1 the first service can only move down and the second only up; a single
// service gets neither move.
QStringList StoreServiceMainPage::menuFor(const ServiceItemEntity& item) const {
  QStringList entries;
  const StoreServiceMainPagePresenter* p = storePresenter();
  const qint64 id = item.id.value_or(0);
  if (p && p->order.contains(id)) {
    if (p->canMoveUp(id)) entries << QStringLiteral("上移");
    if (p->canMoveDown(id)) entries << QStringLiteral("下移");
    entries << QStringLiteral("移出本店");
  } else {
    entries << QStringLiteral("加入本店");
  }
  entries << QStringLiteral("查看详情");
  return entries;
}

void StoreServiceMainPage::onTapEdit(const ServiceItemEntity& item, int index) {
  QList<ObjectItemEntity> rows;
  const QStringList entries = menuFor(item);
  for (int i = 0; i < entries.size(); ++i) rows.append(ObjectItemEntity(i, entries[i]));
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), rows,
                                                  [this, item, index](const ObjectItemEntity& row) {
                                                    runMenu(row.getItem(), item, index);
                                                  });
}

// The action is recognised by the text of the entry, so these strings must stay identical to those
// in menuFor().
void StoreServiceMainPage::runMenu(const QString& entry, const ServiceItemEntity& item, int index) {
  StoreServiceMainPagePresenter* p = storePresenter();
  if (!p) return;
  const qint64 id = item.id.value_or(0);
  if (entry == QStringLiteral("查看详情")) {
    openEditRoute(getEditRoute(), PageMode::kViewing, QVariant::fromValue(item), [this, id](const QVariant&) {
      // The editor keeps the catalogue in step; the rows follow it.
      if (mounted()) relist(id);
    });
    Q_UNUSED(index);
    return;
  }
  if (entry == QStringLiteral("上移") || entry == QStringLiteral("下移"))
    p->sortById(entry == QStringLiteral("上移"), id);
  else if (entry == QStringLiteral("加入本店") || entry == QStringLiteral("移出本店"))
    p->showOrHide(entry == QStringLiteral("加入本店"), id);
  else return;
  relist(id);
}

void StoreServiceMainPage::relist(qint64 focusId) {
  StoreServiceMainPagePresenter* p = storePresenter();
  if (!p) return;
  // A move shows its result in the whole list: the search is left.
  if (searchField() && !searchField()->getText().isEmpty()) searchField()->clear();
  // Called even if the field was already empty, because the order may have changed and the rows
  // have to be built again from it.
  p->onSearch(QString());
  if (!provider.items || !dataSource) return;
  // The service may now stand at another position, so its row is searched by id instead of reusing
  // the old index. A service that is no longer listed leaves the focus alone.
  for (int i = 0; i < provider.size(); ++i)
    if (provider.at(i)->id == focusId) {
      dataSource->requestFocusIndex(i);
      break;
    }
}

// On this page the add action saves the store's list; the accounting role cannot do so, and a
// running save blocks a second one.
void StoreServiceMainPage::onTapAdd() {
  if (GlobalInfo::role == RoleEnum::ACCOUNTING || saving_) return;
  whileOpen(this, save());
}

QCoro::Task<> StoreServiceMainPage::save() {
  StoreServiceMainPagePresenter* p = storePresenter();
  if (!p) co_return;
  saving_ = true;
  auto saving = p->updateServiceList();
  const std::optional<bool> ok = co_await saving;
  if (!ok) co_return;  // the page closed
  saving_ = false;
  // After a refusal the page stays open with its order intact, and since saving_ is already
  // cleared the user can try again.
  if (!*ok) co_return;
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

}  // namespace tallora
