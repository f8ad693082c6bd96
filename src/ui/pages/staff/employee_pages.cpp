/*
 * Shows a store's employees and lets the manager add, edit, delete, unlink and reorder them, set
 * the services they may do, and take over employees of another store. Pages draw rows and ask
 * questions, while their presenters build lists or send requests. GlobalInfo::employees is the
 * cache they share: after an accepted change the code updates or reloads it before the page
 * closes, so the page behind finds current data. Saves are coroutines that test whether the page
 * still exists after a request before touching its members. An editing page hands back the saved
 * record, or OperationType::REFRESH when the list has to be loaded again.
 */
#include "ui/pages/staff/employee_pages.h"

#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/entity/address_info.h"
#include "core/entity/zelto/store.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/mvp/common_service.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/account/account_routes.h"
#include "ui/pages/base/bound_rows.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/base/taken_names.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The turn queue's change bit: a changed employee changes the queue's rows.
constexpr qint64 kQueueChange = 0x100000;

// Every page here is the employee manager's.
bool mayManage() {
  // Tells the user why nothing happens, so callers just stop on false. The save coroutines call
  // this before they set saving_, so a refusal leaves no save marked as running.
  if (GlobalInfo::hasAuth(AllAuth::em)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// Gives 0 when no store is loaded. The cross-store page compares store ids with this value to
// leave the current store out of its choices.
qint64 currentStoreId() { return GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0; }

// The pointer refers into GlobalInfo::employees, so use it at once and do not keep it over a
// co_await or a change to the list. A record without an id counts as id 0, so pass a real id.
EmployeeItemEntity* cachedEmployee(qint64 id) {
  for (EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id.value_or(0) == id) return &e;
  return nullptr;
}

// A menu of entries by id in the shared dialog "操作菜单", which a click beside it does not close.
void showMenu(QWidget* page, const QList<ObjectItemEntity>& rows, std::function<void(qint64)> run) {
  DialogSelectUtils::showListSelectWithItemDialog(page, QStringLiteral("操作菜单"), rows,
                                                  [run = std::move(run)](const ObjectItemEntity& row) {
                                                    // An entry without an id arrives as -1, which
                                                    // matches no case in the runMenu methods and so does
                                                    // nothing there.
                                                    if (run) run(row.id.value_or(-1));
                                                  });
}

// The moves a row of n rows may make: "上移" unless first, "下移" unless last.
QList<ObjectItemEntity> moveEntries(int index, int n) {
  // Id 0 means up and 1 means down, as EmployeeSortPage::onTapEdit reads them. For n = 3, index 0
  // gives only the move down, index 1 gives both and index 2 only the move up. A single row gives
  // an empty list.
  QList<ObjectItemEntity> rows;
  if (n > 1 && index > 0) rows << ObjectItemEntity(0, QStringLiteral("上移"));
  if (n > 1 && index < n - 1) rows << ObjectItemEntity(1, QStringLiteral("下移"));
  return rows;
}

// An empty list becomes "[]", not an empty string. EmployeeBindServicePresenter depends on the
// difference: "[]" means no service, while an empty text means all of them.
QString idsText(const QList<qint64>& ids) {
  Json a = Json::array();
  for (qint64 id : ids) a.push_back(id);
  return toQString(dumpJson(a));
}

}  // namespace

// ---- the list ----

namespace staff {

EmployeeMainPagePresenter::EmployeeMainPagePresenter(qint64 targetStoreId, QObject* parent)
    : BaseListPagePresenter(parent), targetStoreId_(targetStoreId) {}

// A target store of 0 stands for the current store, whose rows come from the cache, so there is no
// address to ask.
QString EmployeeMainPagePresenter::getBaseRequestUrl() {
  return targetStoreId_ > 0 ? endpoints::kEmployeeQuerylistbystore.url() : QString();
}

std::optional<Json> EmployeeMainPagePresenter::getBaseRequestParams() {
  return Json{{"page", -1}, {"targetstoreid", targetStoreId_}};
}

// For another store the base class makes the request. For the current store the sorted cache is
// wrapped in an envelope with code 200 and passed to loadData, so both sources go through the same
// path.
void EmployeeMainPagePresenter::requestData(int page) {
  if (targetStoreId_ > 0) {
    BaseListPagePresenter::requestData(page);
    return;
  }
  BaseEntity<EmployeeItemEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = GlobalInfo::findEmployeeBySort();
  loadData(e);
}

// Hides employees of the other store who have already been added here. An added employee keeps the
// id of the original record in refId: a cached employee with refId 42 removes the row with id 42.
// The filter is limited to another store's list, because refIds name records there and not rows of
// the current store. An absent envelope or one without items goes on unchanged.
void EmployeeMainPagePresenter::loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) {
  std::optional<BaseEntity<EmployeeItemEntity>> kept = envelope;
  if (targetStoreId_ > 0 && kept && kept->items) {
    QSet<qint64> added;
    for (const EmployeeItemEntity& e : GlobalInfo::employees)
      if (e.refId.value_or(0) > 0) added.insert(*e.refId);
    kept->items->removeIf([&](const EmployeeItemEntity& e) { return added.contains(e.id.value_or(0)); });
  }
  BaseListPagePresenter::loadData(kept);
}

EmployeeMainPage::EmployeeMainPage(EmployeeMainRoute route, QWidget* parent)
    : BaseMainPageState(parent), select_(route.select), targetStoreId_(route.targetStoreId) {
  setObjectName(QStringLiteral("EmployeeMainPage"));
}

// In select mode for another store the title is empty, which agrees with onTapAdd doing nothing in
// that case.
QString EmployeeMainPage::getMenuTitle() {
  if (!select_) return QStringLiteral("菜单");
  return targetStoreId_ < 1 ? QStringLiteral("添加员工") : QString();
}

QWidget* EmployeeMainPage::createBuildItem(int index) {
  const EmployeeItemEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.showImg = true;
  o.icon = r->icon.value_or(QString());
  o.item = r;
  // The row is read again by index at the time of the tap, since the list may have been reloaded
  // since this item was built. onTapMenu gets a copy, so a reload during its work cannot pull the
  // record away.
  o.onTapMenu = [this, index] {
    if (const EmployeeItemEntity* row = rowAt(index)) onTapMenu(EmployeeItemEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

void EmployeeMainPage::initEventBus() {
  // Keeps an open list in step with the editor's unlinking. The new cloudId is taken from the
  // cache, so the publisher must update the cache before it sends the event, as
  // EmployeeEditPage::unbind does. An employee who is no longer cached is shown as unlinked.
  listen<EmployeeUnbindStateEvent>([this](const EmployeeUnbindStateEvent& e) {
    if (e.employeeId <= 0) return;
    for (int i = 0; i < provider.size(); ++i) {
      if (rowAt(i)->id.value_or(0) != e.employeeId) continue;
      EmployeeItemEntity row = *rowAt(i);
      if (const EmployeeItemEntity* cached = cachedEmployee(e.employeeId)) row.cloudId = cached->cloudId;
      else row.cloudId = 0;
      onTapEditCallback(i, row);
      return;
    }
  });
}

// In select mode a tap closes the page and returns the whole record, which
// EmployeeCrossAddPage::selectEmployee waits for. Otherwise it opens the normal row action.
void EmployeeMainPage::onTapEdit(const EmployeeItemEntity& item, int index) {
  if (select_) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
    return;
  }
  onTapEditWithAction(item, index);
}

// The ids are the ones runMenu branches on, so change both together. Reordering needs at least two
// rows, and adding across stores needs a second store.
QList<ObjectItemEntity> EmployeeMainPage::menuEntries() const {
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("添加员工"))};
  if (provider.size() > 1) rows << ObjectItemEntity(1, QStringLiteral("调整顺序"));
  if (GlobalInfo::hasOtherStore()) rows << ObjectItemEntity(2, QStringLiteral("跨店添加"));
  return rows;
}

void EmployeeMainPage::onTapAdd() {
  // Three cases: picking from another store allows no adding, picking from the current store goes
  // straight to the add page, and the plain list opens the menu.
  if (select_ && targetStoreId_ > 0) return;
  if (select_) {
    BaseMainPageState::onTapAdd();
    return;
  }
  showMenu(this, menuEntries(), [this](qint64 id) { runMenu(id); });
}

void EmployeeMainPage::runMenu(qint64 id) {
  if (id == 0) {
    BaseMainPageState::onTapAdd();
  } else if (id == 1) {
    pushRouteResult(this, EmployeeSortRoute{}, [this](const QVariant& r) {
      // The type is compared before the value is read, because closing the page without saving
      // returns something other than an OperationType. EmployeeSortPage returns REFRESH after a
      // successful save, and the reload then shows the new order.
      if (r.metaType() == QMetaType::fromType<OperationType>() && r.value<OperationType>() == OperationType::REFRESH)
        whileOpen(this, onBaseRefresh());
    });
  } else if (id == 2) {
    // EmployeeCrossAddPage returns either the new record or REFRESH, so onAddResult has to take
    // both.
    pushRouteResult(this, EmployeeCrossAddRoute{}, [this](const QVariant& r) { onAddResult(r); });
  }
}

}  // namespace staff

// ---- the editor ----

void EmployeeInfoPagePresenter::initState() {
  BasePagePresenter::initState();
  // Id 0 is an employee still being added, for whom there is no stored record to fetch.
  if (id_ == 0) return;
  // A zero timer puts the request off until control is back in the event loop, so the
  // initialisation under way finishes first.
  QTimer::singleShot(0, this, [this] { whileOpen(viewAs<BasePage>(), requestData()); });
}

// Fetches the full record, which can hold the login name that the link row shows. When the request
// fails or brings no record, the page keeps what it was opened with.
QCoro::Task<> EmployeeInfoPagePresenter::requestData() {
  auto asking = pageRequest<EmployeeItemEntity>(endpoints::kEmployeeQuery.url(), Json{{"id", id_}}, {.isShow = false});
  const NetResult<BaseEntity<EmployeeItemEntity>> got = co_await asking;
  if (!got || !got.value().object) co_return;
  // The view is looked up after the await and through a cast, so nothing is written when the page
  // is not an EmployeeEditPage.
  if (auto* view = dynamic_cast<EmployeeEditPage*>(page())) view->setInfo(*got.value().object);
}

// Unlinking is an ordinary update with forbidden set to 1, the same value saveOrUpdate sends for
// an employee without a cloudId.
QCoro::Task<bool> EmployeeInfoPagePresenter::onUnbindEmployee(qint64 id) {
  auto asking = pageRequest<Json>(endpoints::kEmployeeUpdate.url(), Json{{"id", id}, {"forbidden", 1}});
  const NetResult<BaseEntity<Json>> done = co_await asking;
  co_return bool(done);
}

EmployeeEditPage::EmployeeEditPage(EmployeeEditRoute route, QWidget* parent)
    : RecordEditPage(route.action, std::move(route.employee), parent) {
  setObjectName(QStringLiteral("EmployeeEditPage"));
}

// These keys cover the text fields, remark and location. Title, role and gender are objects or
// enums in the record, so initState enters their starting values in firstCompareData by hand.
QStringList EmployeeEditPage::getCompareKeys() const {
  return {QStringLiteral("sn"),     QStringLiteral("name"),    QStringLiteral("identity"), QStringLiteral("tel"),
          QStringLiteral("remark"), QStringLiteral("address"), QStringLiteral("location")};
}

void EmployeeEditPage::initState() {
  BaseUpdateChangeState<EmployeeItemEntity>::initState();
  // The keys the choices hold.
  firstCompareData["titleid"] = item.title ? item.title->id.value_or(0) : 0;
  // The starting values must have the same form as those saveOrUpdate writes, that is an enum name
  // as a string and a title id as a number. Otherwise an untouched record would compare as
  // changed.
  firstCompareData["gender"] = item.gender ? toStd(enumNameQ(*item.gender)) : std::string();
  firstCompareData["role"] = item.role ? toStd(enumNameQ(*item.role)) : std::string();
  // A new employee starts with the first title, the role EMPLOYEE and gender SECRET, so these
  // choices are filled before the user touches them. With no titles in the cache, title stays
  // unset and saveOrUpdate refuses until one is chosen.
  if (pageMode == kAdd) {
    if (!GlobalInfo::titles.isEmpty()) title = GlobalInfo::titles.first();
    role = RoleEnum::EMPLOYEE;
    gender = Gender::SECRET;
  } else {
    if (item.title) title = *item.title;
    role = item.role;
    gender = item.gender;
  }
  remark = item.remark.value_or(QString());
  location = item.location.value_or(QString());
  const auto text = [](const std::optional<QString>& v) { return v.value_or(QString()); };
  // The first argument is both the key that field() looks up and the JSON key in the request.
  // Renaming one means changing redraw and the key list in saveOrUpdate as well.
  initControllerMap({
      new TextEditController(QStringLiteral("sn"), QStringLiteral("工号"),
                             {.keyboardType = KeyboardType::number, .text = text(item.sn)}, this),
      new TextEditController(QStringLiteral("name"), QStringLiteral("员工姓名"), {.text = text(item.name)}, this),
      new TextEditController(QStringLiteral("identity"), QStringLiteral("身份证号"), {.text = text(item.identity)}, this),
      new TextEditController(QStringLiteral("tel"), QStringLiteral("电话号码"),
                             {.keyboardType = KeyboardType::number, .text = text(item.tel)}, this),
      new TextEditController(QStringLiteral("address"), QStringLiteral("家庭地址"), {.text = text(item.address)}, this),
  });
  buildRows();
  // The question about missing titles waits for the event loop, so it does not run in the middle
  // of initState.
  QTimer::singleShot(0, this, [this] { whileOpen(this, checkIntentTitle()); });
}

QString EmployeeEditPage::pageTitle() const { return modeTitle("添加员工", "编辑员工", "查看员工"); }

// The cloudId of item alone decides whether the employee counts as linked. The login name comes
// from the fetched record, so a linked employee first reads "已关联" and changes to the login once
// setInfo has run.
QString EmployeeEditPage::linkState() const {
  if (item.cloudId.value_or(0) < 1) return QStringLiteral("未关联");
  if (fetched && fetched->login && !fetched->login->isEmpty()) return *fetched->login;
  return QStringLiteral("已关联");
}

// The record is kept beside item and does not overwrite the form, so a late reply cannot wipe out
// what the user has typed.
void EmployeeEditPage::setInfo(const EmployeeItemEntity& record) {
  fetched = record;
  redraw();
}

void EmployeeEditPage::redraw() {
  // A change can arrive before the rows exist. There is nothing to draw then.
  if (!rows_) return;
  retitle();
  const bool editable = pageMode != kViewing;
  for (TextEditController* c : controllers()) c->setEnabled(editable);
  KeyedRows& rows = *rows_;
  // The choice rows are inert while viewing: they are made anew with the mode.
  const QString mode = editable ? QStringLiteral("@edit") : QStringLiteral("@view");
  // The mode is part of the row's key, so switching from "title@view" to "title@edit" creates a
  // new, enabled row. The value is also set through setContent, because a row that already exists
  // under its key does not go through the creating function again.
  const auto choice = [&](const char* key, const QString& label, const QString& value,
                          void (EmployeeEditPage::*open)()) {
    rows.row<ClickItem>(
            QString::fromLatin1(key) + mode,
            [&] { return new ClickItem(label, value, [this, open] { (this->*open)(); }, {.enabled = editable}); })
        ->setContent(value);
  };
  const auto field = [&](const char* key) {
    rows.row<TextFieldItem>(QString::fromLatin1(key), [this, key] { return new TextFieldItem(this->field(key)); });
  };
  field("sn");
  field("name");
  field("tel");
  choice("title", QStringLiteral("员工职位"), title ? title->item.value_or(QString()) : QString(),
         &EmployeeEditPage::showTitleSelectDialog);
  // The bound rows write the chosen value straight into role or gender and then call redraw, so
  // these two need no dialog method of their own.
  BoundRows bound(this, rows, [this] { redraw(); });
  QList<Choice<std::optional<RoleEnum>>> roles;
  for (RoleEnum r : {RoleEnum::EMPLOYEE, RoleEnum::CASHIER, RoleEnum::MANAGER}) roles.append({r, enumTitle(r)});
  bound.choice<std::optional<RoleEnum>>(
      QStringLiteral("role"), QStringLiteral("员工角色"), bind(*this, &EmployeeEditPage::role), QStringLiteral("员工角色"),
      roles, {.enabled = editable, .shown = [](const std::optional<RoleEnum>& r) { return r ? enumTitle(*r) : QString(); }});
  field("identity");
  choice("location", QStringLiteral("省市区"), location.isEmpty() ? QStringLiteral("点击选择") : location,
         &EmployeeEditPage::selectLocation);
  field("address");
  QList<Choice<std::optional<Gender>>> genders;
  for (Gender g : {Gender::SECRET, Gender::MALE, Gender::FEMALE}) genders.append({g, enumTitle(g)});
  bound.choice<std::optional<Gender>>(
      QStringLiteral("gender"), QStringLiteral("员工性别"), bind(*this, &EmployeeEditPage::gender),
      QStringLiteral("选择性别"), genders,
      {.enabled = editable, .shown = [](const std::optional<Gender>& g) { return g ? enumTitle(*g) : QString(); }});
  // A new employee has no account link yet, so the row is left out while adding. It is disabled in
  // the other modes because unlinking goes through the menu.
  if (pageMode != kAdd)
    rows.row<ClickItem>(QStringLiteral("link"), [&] {
          return new ClickItem(QStringLiteral("关联状态"), linkState(), {}, {.enabled = false});
        })->setContent(linkState());
  choice("remark", QStringLiteral("备注"), remark, &EmployeeEditPage::editRemark);
  rows.place();
}

void EmployeeEditPage::showTitleSelectDialog() {
  if (GlobalInfo::titles.isEmpty()) return;
  QList<ObjectItemEntity> rows;
  for (const TitleEntity& t : GlobalInfo::titles) {
    ObjectItemEntity r(t.id, t.item.value_or(QString()));
    // The entity carries the title id as a qint64, the type the dialog's callback takes.
    r.entity = t.id.value_or(0);
    rows << r;
  }
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("员工职位"), rows,
                                                  [this](std::optional<qint64> id) {
                                                    // No id means nothing was chosen, and the current
                                                    // title stays. Otherwise the title is looked up
                                                    // again in the cache, because the callback holds
                                                    // just the id. If it is gone from the list, nothing
                                                    // changes.
                                                    if (!id) return;
                                                    for (const TitleEntity& t : GlobalInfo::titles)
                                                      if (t.id.value_or(0) == *id) {
                                                        title = t;
                                                        redraw();
                                                        return;
                                                      }
                                                  });
}

void EmployeeEditPage::selectLocation() {
  pushRouteResult(this, SelectAddressPccRoute{}, [this](const QVariant& r) {
    // Leaving the address page without a choice returns another type, and the old location stays.
    if (r.metaType() != QMetaType::fromType<AddressInfo>()) return;
    location = r.value<AddressInfo>().findBasicInfo().value_or(QString());
    redraw();
  });
}

void EmployeeEditPage::editRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注"), remark,
                                  [this](const QVariant& r) {
                                    // Only a result that can be read as text replaces the remark.
                                    // An empty text is accepted and clears it.
                                    if (!r.canConvert<QString>()) return;
                                    remark = r.toString();
                                    redraw();
                                  });
}

// Without titles no new employee can be saved, so the page offers to create one first. Declining
// leaves the page open.
QCoro::Task<> EmployeeEditPage::checkIntentTitle() {
  if (!GlobalInfo::titles.isEmpty()) co_return;
  auto asking = pageAsk(this, QStringLiteral("温馨提示"),
                        QStringLiteral("检测到您还没有设置职位，请至少添加一个职位后再添加员工。是否去添加？"));
  if (!co_await asking) co_return;
  pushRouteResult(this, AddPositionRoute{}, [this](const QVariant& r) {
    // The first title is filled in only while adding. An employee being viewed or edited keeps the
    // title on record even when a new one has just been created.
    if (!r.isValid() || pageMode != kAdd || GlobalInfo::titles.isEmpty()) return;
    title = GlobalInfo::titles.first();
    redraw();
  });
}

QList<ObjectItemEntity> EmployeeEditPage::menuEntries() const {
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("编辑")), ObjectItemEntity(1, QStringLiteral("删除")),
                               ObjectItemEntity(2, QStringLiteral("设置员工可做服务"))};
  // Id 3 is offered only for a linked employee. After unbind sets cloudId to 0, the next opening
  // of the menu leaves it out.
  if (item.cloudId.value_or(0) > 0) rows << ObjectItemEntity(3, QStringLiteral("解除关联"));
  return rows;
}

void EmployeeEditPage::onTapMenu() {
  // The same button saves while adding or editing and opens the menu while viewing.
  if (pageMode != kViewing) {
    onSaveOrUpdate();
    return;
  }
  showMenu(this, menuEntries(), [this](qint64 id) { runMenu(id); });
}

void EmployeeEditPage::runMenu(qint64 id) {
  // One permission test here covers the four entries, including the delete and the page for
  // services.
  if (!mayManage()) return;
  switch (id) {
    case 0: _onTapEdit(); break;
    case 1: onTapDeleteWithCallback(entityId()); break;
    case 2: pushRoute(this, EmployeeBindServiceRoute{.employee = item}); break;
    case 3: whileOpen(this, unbind()); break;
    default: break;
  }
}

void EmployeeEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  // Whichever way the delete came (the menu, Ctrl+Z), the cache loses the employee.
  BaseUpdateChangeState<EmployeeItemEntity>::onTapDeleteWithCallback(id, [id, callback] {
    // The id and the callback are captured by value because this runs after the method has
    // returned. The cache loses the employee before the caller's callback runs, so the callback
    // sees the shortened list.
    GlobalInfo::employees.removeIf([id](const EmployeeItemEntity& e) { return e.id.value_or(0) == id; });
    ClientCacheHelper::instance().onDataChange(kQueueChange);
    if (callback) callback();
  });
}

// Asks first, then sends the request, and changes local data only after the server has accepted. A
// refused question or a failed request leaves the cache, item and the list as they were.
QCoro::Task<> EmployeeEditPage::unbind() {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("是否解除该员工的关联状态？"));
  if (!co_await asking) co_return;
  const qint64 id = entityId();
  auto unbinding = presenterAs<EmployeeInfoPagePresenter>()->onUnbindEmployee(id);
  if (!co_await unbinding) co_return;
  Toast::show(QStringLiteral("解除关联成功"));
  // The cache must be written before the event below, because the list page reads the new cloudId
  // from it.
  if (EmployeeItemEntity* cached = cachedEmployee(id)) cached->cloudId = 0;
  item.cloudId = 0;
  EventBus::instance().publish(EmployeeUnbindStateEvent{id});
  redraw();
}

void EmployeeEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> EmployeeEditPage::saveOrUpdate() {
  // Blocks a second save while a request is running. The flag is set just before the request,
  // after the checks and the question.
  if (saving_) co_return;
  if (!mayManage()) co_return;
  // Every save builds its request afresh.
  Json form = Json::object();
  for (const char* key : {"sn", "name", "identity", "tel", "address"}) {
    TextEditController* c = field(key);
    const QString text = c->getText();
    // Number, name and telephone are required; identity and address may stay empty and are sent as
    // empty strings. The first missing field stops the save and its title is put in the message.
    if (text.isEmpty() && (QLatin1String(key) == "sn" || QLatin1String(key) == "name" || QLatin1String(key) == "tel")) {
      Toast::show(QStringLiteral("请输入") + c->title());
      co_return;
    }
    form[key] = toStd(text);
  }
  // While editing, the employee's own id is passed along so that an unchanged number does not
  // clash with itself. While adding there is no id yet, so 0 is passed.
  if (takenInList(GlobalInfo::employees, &EmployeeItemEntity::sn, field("sn")->getText(),
                  pageMode == kAdd ? 0 : item.id.value_or(0)))
    co_return Toast::show(QStringLiteral("工号已存在"));
  if (!gender) co_return Toast::show(QStringLiteral("请选择性别"));
  form["gender"] = toStd(enumNameQ(*gender));
  if (!title) co_return Toast::show(QStringLiteral("请选择职位"));
  const qint64 titleId = title->id.value_or(0);
  form["location"] = toStd(location);
  form["titleid"] = titleId;
  // An employee without a role is sent as EMPLOYEE, the same role a new one starts with.
  form["role"] = toStd(role ? enumNameQ(*role) : QStringLiteral("EMPLOYEE"));
  // This follows the account link: no cloudId gives 1, a linked employee gives 0. Saving therefore
  // does not undo what onUnbindEmployee set.
  form["forbidden"] = item.cloudId.value_or(0) == 0 ? 1 : 0;
  form["remark"] = toStd(remark);
  // The comparison uses the form as it stands here. forceExit is added to form further down, so it
  // is sent without counting as a change to the record.
  compareData = form;
  compareChangeData();
  if (pageMode == kEditing && !isChanged) {
    // Past the editing mode's hold on a plain back: the page closes, with no result.
    NavigatorUtils::goBackWithParams(this, QVariant());
    co_return;
  }
  QPointer<EmployeeEditPage> self(this);  // a declined question goes on saving
  // Only a changed role on an existing employee raises this question. Yes adds forceExit to the
  // request, and no saves the role without it.
  if (pageMode == kEditing && role != item.role) {
    auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"),
                                                QStringLiteral("修改角色后是否需要让权限对应的人员立即重新登录？"));
    const bool yes = co_await asking;
    if (!self) co_return;
    if (yes) form["forceExit"] = true;
  }
  // The length is tested after the exit for unchanged data. A record with a 10-digit number can
  // thus be closed untouched, but changing its name brings this message until the number has 11
  // characters.
  if (field("tel")->getText().size() != 11) co_return Toast::show(QStringLiteral("手机号码不是11位，请重新输入！"));
  QString url;
  Json sent;
  // The two requests have different shapes. Creating sends the form as JSON text under "employee"
  // with titleid beside it, while updating sends the fields directly together with the id.
  if (pageMode == kAdd) {
    url = endpoints::kEmployeeCreate.url();
    sent = Json{{"titleid", titleId}, {"employee", dumpJson(form)}};
  } else {
    url = endpoints::kEmployeeUpdate.url();
    sent = form;
    sent["id"] = item.id.value_or(0);
  }
  saving_ = true;
  auto saving = pageRequest<EmployeeItemEntity>(url, std::move(sent));
  const NetResult<BaseEntity<EmployeeItemEntity>> done = co_await saving;
  // The page may have been closed while the request ran. This test has to come before saving_ or
  // another member is touched.
  if (!self) co_return;
  saving_ = false;
  if (!done) co_return;
  const QString message = pageMode == kAdd ? QStringLiteral("添加成功") : QStringLiteral("修改成功");
  if (!done.value().object) {
    // Accepted without the record: the cache is read again and the list reloads.
    auto tip = Utils::showTipDialogAwait(this, message);
    co_await tip;
    auto reloading = CommonService::queryEmployeeList();
    co_await reloading;
    if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(OperationType::REFRESH));
    co_return;
  }
  // The reply carries the saved record, so the cache can take it directly and no reload is needed.
  auto finishing = finish(*done.value().object, message);
  co_await finishing;
}

QCoro::Task<> EmployeeEditPage::finish(EmployeeItemEntity saved, QString message) {
  // The last argument tells an added record (0) from an edited one (1). Cache and change bit are
  // set before the tip, so they are current even if the page is closed while the tip is showing.
  Utils::updateItemInfo(saved, GlobalInfo::employees, pageMode == kAdd ? 0 : 1);
  ClientCacheHelper::instance().onDataChange(kQueueChange);
  auto tip = pageTip(this, message);
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

// ---- the services an employee may do ----

EmployeeBindServicePresenter::EmployeeBindServicePresenter(const std::optional<QString>& bindServices, QObject* parent)
    : BaseListPagePresenter(parent), all_(!bindServices || bindServices->isEmpty()) {
  // "[]" binds none; a text that is no list of ids binds none either.
  if (!all_) ids_ = StringEx::json2List<qint64>(*bindServices).value_or(QList<qint64>{});
}

// Builds the rows from the store's cached services without a request and ticks those in ids_. When
// all services are allowed, their ids are first written into ids_, so that unticking one leaves a
// complete list of the others. An id in ids_ that matches no current service gets no row but is
// still sent on saving.
void EmployeeBindServicePresenter::requestData(int page) {
  Q_UNUSED(page);
  QList<ServiceItemEntity> services = GlobalInfo::store_services;
  for (ServiceItemEntity& s : services) {
    const qint64 id = s.id.value_or(0);
    if (all_ || ids_.contains(id)) {
      if (!ids_.contains(id)) ids_.append(id);
      s.checked = true;
    } else {
      s.checked = false;
    }
  }
  // The starting state is taken once, on the first load and after the ids are filled in. Taken
  // earlier, an employee allowed everything would count as changed on opening; taken on each load,
  // a reload would hide the user's changes.
  if (!shownIds_) shownIds_ = ids_;
  BaseEntity<ServiceItemEntity> e;
  e.code = 200;
  e.result = services.isEmpty() ? QStringLiteral("操作成功") : QString();
  e.items = services;
  loadData(e);
}

bool EmployeeBindServicePresenter::changed() const {
  if (!shownIds_) return false;
  // Sorted copies are compared, so the order of ticking does not matter. Starting from [1, 2],
  // unticking 1 and ticking it again gives [2, 1], which counts as unchanged. Before the first
  // load there is nothing to compare.
  QList<qint64> now = ids_, shown = *shownIds_;
  std::sort(now.begin(), now.end());
  std::sort(shown.begin(), shown.end());
  return now != shown;
}

void EmployeeBindServicePresenter::showOrHide(bool checked, const ServiceItemEntity& service) {
  const qint64 id = service.id.value_or(0);
  if (checked) ids_.append(id);
  else ids_.removeOne(id);
}

// Returns the text that was sent, so the page can store exactly that in the cache. No value means
// the request failed.
QCoro::Task<std::optional<QString>> EmployeeBindServicePresenter::updateBindServiceId(qint64 employeeId) {
  const QString text = idsText(ids_);
  auto saving = pageRequest<Json>(endpoints::kEmployeeUpdate.url(),
                                  Json{{"bindServiceIds", toStd(text)}, {"id", employeeId}});
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!done) co_return std::nullopt;
  co_return text;
}

EmployeeBindServicePage::EmployeeBindServicePage(EmployeeBindServiceRoute route, QWidget* parent)
    : BaseMainPageState(parent), employee_(std::move(route.employee)) {
  setObjectName(QStringLiteral("EmployeeBindServicePage"));
}

QString EmployeeBindServicePage::getMenuTitle() {
  // The accounting role may look but not save. Its button has no title, and onTapAdd and leave
  // test the role too.
  return GlobalInfo::role == RoleEnum::ACCOUNTING ? QString() : QStringLiteral("保存");
}

void EmployeeBindServicePage::initState() {
  BaseMainPageState::initState();
  if (Navigator* nav = Navigator::of(this))
    nav->addPopGuard(this, [this](bool) { whileOpen(this, leave()); });
}

// Closes at once when nothing changed or the role may not save. Otherwise the answer decides
// between closing without saving and save(), which closes the page itself on success and leaves it
// open on failure.
QCoro::Task<> EmployeeBindServicePage::leave() {
  auto* p = presenterAs<EmployeeBindServicePresenter>();
  if (!p || !p->changed() || GlobalInfo::role == RoleEnum::ACCOUNTING) {
    NavigatorUtils::goBack(this);
    co_return;
  }
  // A second attempt to go back is ignored while the question is open or a save is running, so
  // neither is started twice.
  if (leaving_ || saving_) co_return;
  leaving_ = true;
  auto asking = pageAsk(this, std::nullopt, changedFormQuestion());
  const bool save = co_await asking;
  if (disposed()) co_return;
  leaving_ = false;
  if (!save) {
    NavigatorUtils::goBack(this);
    co_return;
  }
  auto saving = this->save();
  co_await saving;
}

QWidget* EmployeeBindServicePage::createBuildItem(int index) {
  const ServiceItemEntity* s = rowAt(index);
  if (!s) return nullptr;
  return new CheckBoxButton(s->item.value_or(QString()), s->checked, [this, index](bool) { toggle(index); });
}

// Two things have to change together: the id list that is sent and the tick that is drawn.
// showOrHide gets the new state, so it must be called before checked is flipped in the copy.
void EmployeeBindServicePage::toggle(int index) {
  const ServiceItemEntity* s = rowAt(index);
  if (!s) return;
  ServiceItemEntity row = *s;
  presenterAs<EmployeeBindServicePresenter>()->showOrHide(!row.checked, row);
  row.checked = !row.checked;
  provider.items->replace(index, row);
}

void EmployeeBindServicePage::onTapEdit(const ServiceItemEntity&, int index) {
  toggle(index);
  // The row is read again after the toggle, so the message describes the new state.
  if (const ServiceItemEntity* s = rowAt(index)) Toast::toast(s->findEmployeeBindDescription());
}

void EmployeeBindServicePage::onTapAdd() {
  if (GlobalInfo::role == RoleEnum::ACCOUNTING || saving_) return;
  whileOpen(this, save());
}

QCoro::Task<> EmployeeBindServicePage::save() {
  if (!mayManage()) co_return;
  QPointer<EmployeeBindServicePage> self(this);
  saving_ = true;
  auto saving = presenterAs<EmployeeBindServicePresenter>()->updateBindServiceId(employee_.id.value_or(0));
  const std::optional<QString> saved = co_await saving;
  if (!self) co_return;
  saving_ = false;
  // After a failure the page stays open with its ticks, and the user can save again.
  if (!saved) co_return;
  // The new text goes into the page's own copy and into the cache, so opening the page again from
  // the cached record shows the saved choice.
  employee_.bindServices = *saved;
  if (EmployeeItemEntity* cached = cachedEmployee(employee_.id.value_or(0))) cached->bindServices = *saved;
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

// ---- the employee order ----

EmployeeSortPresenter::EmployeeSortPresenter(QObject* parent) : BaseListPagePresenter(parent) {
  QList<qint64> stored = StoreOptionUtils::getOptionListByKey<qint64>(ZELKIOption::SORT_EMPLOYEE);
  QList<EmployeeItemEntity> rest = GlobalInfo::employees;
  // The loop runs over a copy because stored is changed inside it. With stored [5, 9, 3, 5] and
  // employees 3, 5 and 7, the unknown 9 is dropped, the second 5 finds no one left and removes the
  // first one, and 7 is appended below. The result is [3, 5, 7].
  for (qint64 id : QList<qint64>(stored)) {
    const auto it = std::find_if(rest.begin(), rest.end(), [id](const EmployeeItemEntity& e) { return e.id.value_or(0) == id; });
    if (it == rest.end()) stored.removeOne(id);
    else rest.erase(it);
  }
  for (const EmployeeItemEntity& e : rest) stored.append(e.id.value_or(0));
  // An id stored twice keeps only its later place.
  QList<qint64> unique;
  for (int i = stored.size() - 1; i >= 0; --i)
    if (!unique.contains(stored[i])) unique.prepend(stored[i]);
  order_ = unique;
}

// Lays the cached employees out in the order of order_ and numbers them from 1 in lv. Employees
// missing from order_ follow at the end, and ids without an employee are skipped. With an empty
// order the cache is shown as it is, with lv untouched.
void EmployeeSortPresenter::requestData(int page) {
  Q_UNUSED(page);
  QList<EmployeeItemEntity> rest = GlobalInfo::employees;
  QList<EmployeeItemEntity> rows;
  if (order_.isEmpty()) {
    rows = rest;
  } else {
    for (int i = 0; i < order_.size(); ++i) {
      const qint64 id = order_[i];
      const auto it = std::find_if(rest.begin(), rest.end(), [id](const EmployeeItemEntity& e) { return e.id.value_or(0) == id; });
      if (it == rest.end()) continue;
      EmployeeItemEntity e = *it;
      e.lv = i + 1;
      rows << e;
      rest.erase(it);
    }
    for (EmployeeItemEntity e : rest) {
      e.lv = rows.size() + 1;
      rows << e;
    }
  }
  BaseEntity<EmployeeItemEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = rows;
  loadData(e);
}

// Swaps the row with its neighbour and draws the list again. In [3, 5, 7], moving index 2 up gives
// [3, 7, 5]. A move past either end is ignored. The index is used directly on order_, so rows and
// order_ must correspond place by place.
void EmployeeSortPresenter::sortById(bool up, int index) {
  const int other = up ? index - 1 : index + 1;
  if (index < 0 || index >= order_.size() || other < 0 || other >= order_.size()) return;
  order_.swapItemsAt(index, other);
  requestData(1);
}

// Stores the ids as JSON text under the option key the constructor reads, so the order returns
// when the page is opened again.
QCoro::Task<bool> EmployeeSortPresenter::saveSort() {
  auto saving = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::SORT_EMPLOYEE, idsText(order_),
                                                        {.requestUrl = endpoints::kStoreSetoption.url()});
  co_return co_await saving;
}

EmployeeSortPage::EmployeeSortPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("EmployeeSortPage"));
}

QWidget* EmployeeSortPage::buildHeader() {
  auto* l = new QLabel(QStringLiteral("员工顺序调整，该顺序非排钟顺序。若您不需要排钟功能时，且排钟功能关闭的情况下，"
                                      "期望结账时员工选择顺序自定义时可在此调整"));
  l->setWordWrap(true);
  // Plain text keeps the label from interpreting the notice as markup.
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setPixelSize(12);
  l->setFont(f);
  l->setContentsMargins(8, 8, 8, 8);
  l->setAccessibleName(l->text());
  return l;
}

QWidget* EmployeeSortPage::createBuildItem(int index) {
  const EmployeeItemEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.onTapMenu = [this, index] {
    if (const EmployeeItemEntity* row = rowAt(index)) onTapMenu(EmployeeItemEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

void EmployeeSortPage::onTapEdit(const EmployeeItemEntity&, int index) {
  showMenu(this, moveEntries(index, provider.size()), [this, index](qint64 id) {
    presenterAs<EmployeeSortPresenter>()->sortById(id == 0, index);
    // The focus follows the moved employee: after moving index 2 up it goes to 1, so the same
    // person can be moved again straight away.
    if (dataSource) dataSource->requestFocusIndex(id == 0 ? index - 1 : index + 1);
  });
}

void EmployeeSortPage::onTapAdd() {
  // The accounting role cannot save the order, and a second tap is ignored while a save is
  // running.
  if (GlobalInfo::role == RoleEnum::ACCOUNTING || saving_) return;
  whileOpen(this, save());
}

QCoro::Task<> EmployeeSortPage::save() {
  if (!mayManage()) co_return;
  QPointer<EmployeeSortPage> self(this);
  saving_ = true;
  auto saving = presenterAs<EmployeeSortPresenter>()->saveSort();
  const bool saved = co_await saving;
  if (!self) co_return;
  saving_ = false;
  if (!saved) co_return;
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("保存成功"));
  co_await tip;
  // REFRESH makes the employee list reload in the new order. The page may have been closed during
  // the tip, hence the second test of self.
  if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(OperationType::REFRESH));
}

// ---- the cross-store add ----

EmployeeCrossAddPage::EmployeeCrossAddPage(QWidget* parent) : BaseUpdateChangeState<EmployeeItemEntity>(parent) {
  setObjectName(QStringLiteral("EmployeeCrossAddPage"));
}

EmployeeCrossAddPage::~EmployeeCrossAddPage() = default;

BasePresenter* EmployeeCrossAddPage::createPresenter() { return new BasePagePresenter(); }

void EmployeeCrossAddPage::initState() {
  BaseUpdateChangeState<EmployeeItemEntity>::initState();
  // Id 0 means nothing chosen yet, and selectEmployee and saveOrUpdate test for it. The first
  // store other than the current one is chosen in advance; if there is none, the id stays 0 and
  // picking an employee is refused.
  store = ObjectItemEntity(0, QString());
  for (const Store& s : GlobalInfo::stores)
    if (s.id.value_or(0) != currentStoreId()) {
      store = ObjectItemEntity(s.id.value_or(0), s.shopName.value_or(QString()));
      break;
    }
  employee = ObjectItemEntity(0, QString());
  title = ObjectItemEntity(0, QString());
  if (!GlobalInfo::titles.isEmpty())
    title = ObjectItemEntity(GlobalInfo::titles.first().id.value_or(0), GlobalInfo::titles.first().name.value_or(QString()));
  initControllerMap({new TextEditController(QStringLiteral("sn"), QStringLiteral("工号"), {}, this)});
  bar_ = makeAppBar(QStringLiteral("添加其他分店员工"));
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

// Runs after a choice has changed. Unlike in the editor, the row keys carry no mode, because this
// page has no viewing state.
void EmployeeCrossAddPage::redraw() {
  if (!rows_) return;
  KeyedRows& rows = *rows_;
  const auto choice = [&](const char* key, const QString& label, const ObjectItemEntity& value,
                          void (EmployeeCrossAddPage::*open)()) {
    rows.row<ClickItem>(QString::fromLatin1(key),
                        [&] { return new ClickItem(label, value.getItem(), [this, open] { (this->*open)(); }); })
        ->setContent(value.getItem());
  };
  choice("store", QStringLiteral("门店"), store, &EmployeeCrossAddPage::changeStore);
  choice("employee", QStringLiteral("选择技师"), employee, &EmployeeCrossAddPage::selectEmployee);
  rows.row<TextFieldItem>(QStringLiteral("sn"), [this] { return new TextFieldItem(field("sn")); });
  choice("title", QStringLiteral("职位"), title, &EmployeeCrossAddPage::selectTitle);
  rows.place();
}

void EmployeeCrossAddPage::changeStore() {
  QList<ObjectItemEntity> rows;
  // The current store is left out, as in initState, because employees are brought here from
  // elsewhere.
  for (const Store& s : GlobalInfo::stores)
    if (s.id.value_or(0) != currentStoreId()) rows << ObjectItemEntity(s.id.value_or(0), s.shopName.value_or(QString()));
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("切换门店"), rows,
                                                  [this](const ObjectItemEntity& r) {
                                                    store = ObjectItemEntity(r.id.value_or(0), r.getItem());
                                                    redraw();
                                                  });
}

void EmployeeCrossAddPage::selectEmployee() {
  if (store.id.value_or(0) <= 0) return Toast::show(QStringLiteral("请先选择门店！"));
  // Opens the employee list as a picker for the chosen store. Its presenter leaves out people who
  // have already been added here.
  pushRouteResult(this, EmployeeMainRoute{.select = true, .targetStoreId = store.id.value_or(0)},
                  [this](const QVariant& r) {
                    // Going back without picking returns another type, so the earlier choice
                    // stays.
                    if (r.metaType() != QMetaType::fromType<EmployeeItemEntity>()) return;
                    const EmployeeItemEntity e = r.value<EmployeeItemEntity>();
                    employee = ObjectItemEntity(e.id.value_or(0), e.item.value_or(QString()));
                    redraw();
                  });
}

void EmployeeCrossAddPage::selectTitle() {
  if (GlobalInfo::titles.isEmpty()) return;
  QList<ObjectItemEntity> rows;
  for (const TitleEntity& t : GlobalInfo::titles) {
    ObjectItemEntity r(t.id, t.name.value_or(QString()));
    r.entity = t.id.value_or(0);
    rows << r;
  }
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("职位"), rows, [this](std::optional<qint64> id) {
    // Cancelling keeps the current title. Otherwise the id is looked up in the cache again to get
    // the name that belongs to it.
    if (!id) return;
    for (const TitleEntity& t : GlobalInfo::titles)
      if (t.id.value_or(0) == *id) {
        title = ObjectItemEntity(*id, t.name.value_or(QString()));
        redraw();
      }
  });
}

void EmployeeCrossAddPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> EmployeeCrossAddPage::saveOrUpdate() {
  if (saving_ || !mayManage()) co_return;
  const QString sn = field("sn")->getText();
  if (sn.isEmpty()) co_return Toast::show(QStringLiteral("请填写工号！"));
  // The new record has no id yet, so 0 is passed and there is no own number to except.
  if (takenInList(GlobalInfo::employees, &EmployeeItemEntity::sn, sn, 0)) co_return Toast::show(QStringLiteral("工号已存在"));
  if (employee.id.value_or(0) <= 0) co_return Toast::show(QStringLiteral("请选择员工！"));
  if (title.id.value_or(0) <= 0) co_return Toast::show(QStringLiteral("请选择职位！"));
  QPointer<EmployeeCrossAddPage> self(this);
  saving_ = true;
  // The id is that of the employee in the other store. The reply's record is the one added to this
  // store's cache below.
  auto saving = pageRequest<EmployeeItemEntity>(
      endpoints::kEmployeeDispatch.url(),
      Json{{"titleid", title.id.value_or(0)}, {"id", employee.id.value_or(0)}, {"sn", toStd(sn)}});
  const NetResult<BaseEntity<EmployeeItemEntity>> done = co_await saving;
  // The page is tested for existence after the request and again after the tip, since the user can
  // close it during either wait.
  if (!self) co_return;
  saving_ = false;
  if (!done) co_return;
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("添加成功"));
  co_await tip;
  if (!self) co_return;
  if (!done.value().object) {
    // Accepted without the record: the cache is read again and the list reloads.
    auto reloading = CommonService::queryEmployeeList();
    co_await reloading;
    if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(OperationType::REFRESH));
    co_return;
  }
  // The record joins the cache before the page closes, so the list behind it receives an employee
  // who is already known. From then on its number counts as taken.
  GlobalInfo::employees.append(*done.value().object);
  NavigatorUtils::goBackWithParams(self, QVariant::fromValue(*done.value().object));
}

}  // namespace tallora
