/*
 * Edits the map of switched-off rights for one role or one employee of a store, and saves it or
 * copies it to other stores. The page owns the map; the list model reads it through a function and
 * reports each switched box back, and rebuild brings the widgets in line with the state. Choosing
 * a store, role or employee changes the state first and then loads again. Two generation counters
 * drop answers that a later request has overtaken, saving_ keeps saves and copies from
 * overlapping, and loaded blocks both until the map came from the server.
 */
#include "ui/pages/staff/auth_manage_page.h"

#include <QFrame>
#include <QListView>
#include <QVBoxLayout>

#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelto/store.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/net/net_error.h"
#include "core/utils/when_called.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

const QString kNotLoaded = QStringLiteral("权限加载失败，请重试");

// Gives 0 without a session store. The page's storeId is then 0 as well, so the two still match
// and the cached employees are used.
qint64 sessionStoreId() { return GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0; }

// The map inside an answer's object: absent is empty; a text that is no object of whole
// numbers is none.
std::optional<Json> rightsMap(const std::optional<Json>& object) {
  // No object means that no right is switched off, which is a valid empty map and not a failure.
  if (!object || object->is_null()) return Json::object();
  const std::optional<Json> map = CommonService::authorityMap(object);
  if (!map) return std::nullopt;
  // One unfit value rejects the whole map: with the values 0 and "0", the text "0" makes the
  // result none, so a partly understood map is never edited and saved back.
  for (const auto& [code, value] : map->items())
    if (!value.is_number_integer()) return std::nullopt;
  return map;
}

}  // namespace

// ---- presenter ----

QCoro::Task<AuthManagePagePresenter::Load> AuthManagePagePresenter::requestData(qint64 storeId, qint64 employeeId,
                                                                                 RoleEnum role) {
  // The id alone can't decide, because the page keeps its employeeId while a role is shown.
  // MANAGER with id 12 asks for the role's map; `unkonw` with id 12 asks for that employee's.
  const bool byEmployee = role == RoleEnum::unkonw && employeeId > 0;
  Json form = Json::object();
  form["storeid"] = storeId;
  if (byEmployee)
    form["id"] = employeeId;
  else
    form["role"] = enumName(role);
  auto loading = pageRequest<Json>(
      byEmployee ? endpoints::kEmployeeGetauthority.url() : endpoints::kEmployeeGetroleauthority.url(),
      std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await loading;
  Load out;
  if (!r) co_return out;
  // Set before the map is read, so the caller can tell three results apart: no successful answer,
  // an answer with an unusable map, and a usable map.
  out.answered = true;
  out.map = rightsMap(r.value().object);
  // The request itself succeeded here, so the unreadable map has to be reported separately.
  if (!out.map) DioUtils::_onError(ExceptionHandle::error(ExceptionHandle::kParse), {}, true);
  co_return out;
}

QCoro::Task<QList<EmployeeItemEntity>> AuthManagePagePresenter::queryEmployeeList(qint64 storeId) {
  auto loading = pageRequest<EmployeeItemEntity>(endpoints::kEmployeeQuerylist.url(), Json{{"storeid", storeId}},
                                                 {.showError = false});
  const NetResult<BaseEntity<EmployeeItemEntity>> r = co_await loading;
  // A failure and an answer without items both end as an empty list, which chooseFirstEmployee
  // turns into "no employee".
  if (!r) co_return QList<EmployeeItemEntity>();
  co_return r.value().items.value_or(QList<EmployeeItemEntity>());
}

QCoro::Task<bool> AuthManagePagePresenter::saveRights(RoleEnum role, qint64 employeeId, Json authority,
                                                      qint64 storeId, std::optional<bool> forceExit,
                                                      bool showError) {
  const bool byEmployee = role == RoleEnum::unkonw;
  Json form = Json::object();
  if (byEmployee)
    form["id"] = employeeId;
  else
    form["role"] = enumName(role);
  // The map is sent as JSON text in one form field, not as a nested object.
  form["authority"] = dumpJson(authority);
  form["storeid"] = storeId;
  // Tests whether a value was given, not whether it is true: an explicit false is still sent.
  if (forceExit) form["forceExit"] = *forceExit;
  auto saving = pageRequest<Json>(
      byEmployee ? endpoints::kEmployeeSetauthority.url() : endpoints::kEmployeeSetroleauthority.url(),
      std::move(form), {.showError = showError});
  const NetResult<BaseEntity<Json>> r = co_await saving;
  co_return r.ok();
}

// ---- the boxes ----

AuthRightsModel::AuthRightsModel(std::function<const Json&()> map, QObject* parent)
    : QAbstractListModel(parent), map_(std::move(map)) {}

void AuthRightsModel::show(QList<EnumEntry> rights) {
  // The reset makes attached views drop their current row, which is why rebuild sets one again
  // after calling this.
  beginResetModel();
  shown_ = std::move(rights);
  endResetModel();
}

void AuthRightsModel::refresh() {
  // With no rows the last index would be row -1, so an empty list emits nothing. Only the check
  // state is announced, since the titles stay the same.
  if (!shown_.isEmpty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(shown_.size()) - 1), {Qt::CheckStateRole});
}

int AuthRightsModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is itself a row and has no children.
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant AuthRightsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_.size()) return {};
  const EnumEntry& e = shown_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
      return QString::fromUtf8(e.title);
    case Qt::CheckStateRole:
      // Any value under the code switches the right off.
      return map_().contains(e.name) ? Qt::Unchecked : Qt::Checked;
    default:
      return {};
  }
}

// Stores nothing itself. The page's slot on switched changes the map first, and dataChanged
// follows, so a view that reads again finds the new state. With the two signals swapped it could
// still read the old one.
bool AuthRightsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= shown_.size()) return false;
  Q_EMIT switched(index.row(), value.toInt() == Qt::Checked);
  Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags AuthRightsModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= shown_.size()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

// ---- the page ----

AuthManageMainPage::AuthManageMainPage(QWidget* parent) : BaseUpdateChangeDateState(parent) {
  setObjectName(QStringLiteral("AuthManageMainPage"));
  if (GlobalInfo::store) {
    storeName = GlobalInfo::store->shopName.value_or(QString());
    storeId = GlobalInfo::store->id.value_or(0);
  }
}

AuthManageMainPage::~AuthManageMainPage() = default;

std::span<const EnumEntry> AuthManageMainPage::rights() const { return authFamily(effectiveRole()); }

// An empty searchResult means no filter, so a search text that matches no title shows every right,
// not an empty list.
QList<EnumEntry> AuthManageMainPage::shownRights() const {
  QList<EnumEntry> out;
  for (const EnumEntry& e : rights())
    if (searchResult.isEmpty() || searchResult.contains(QLatin1String(e.name))) out.append(e);
  return out;
}

QString AuthManageMainPage::roleText() const {
  return individual() ? QStringLiteral("个别员工") : enumTitle(role);
}

void AuthManageMainPage::initState() {
  BaseUpdateChangeDateState::initState();
  search_ = new TextEditController(QStringLiteral("search"), QStringLiteral("快捷搜索"),
                                   {.hintText = QStringLiteral("请输入权限名称")}, this);
  initControllerMap({search_});
  // The widgets must exist before the loads start, since each finished load ends in rebuild.
  build();
  // The page goes in as a parameter, which the coroutine frame copies. A capture would live in the
  // lambda object, which is gone once this statement ends while the coroutine is still waiting.
  QPointer<AuthManageMainPage> self(this);
  whileOpen(this,
      [](QPointer<AuthManageMainPage> page) -> QCoro::Task<> {
        auto listing = page->loadEmployees();
        co_await listing;
        if (!page) co_return;
        auto loading = page->loadData();
        co_await loading;
      }(self));
}

void AuthManageMainPage::build() {
  MyAppBar::Options bo;
  bo.title = QStringLiteral("权限管理");
  bo.actionName = QStringLiteral("全选");
  bo.onPressed = [this] { checkAll(); };
  bo.actionName2 = QStringLiteral("保存");
  bo.onPressed2 = [this] { whileOpen(this, save()); };
  bar_ = new MyAppBar(std::move(bo));

  TextFieldItem::Options so;
  so.onChanged = [this](const QString& text) { _search(text); };
  auto* searchRow = new TextFieldItem(search_, so);
  storeRow_ = new ClickItem(QStringLiteral("店名"), storeName, [this] { selectStore(); });
  roleRow_ = new ClickItem(QStringLiteral("角色"), roleText(), [this] { selectRole(); });
  sync_ = new BoxShadowState(QStringLiteral("同步权限"), QVariant(), [this] { whileOpen(this, syncAuth()); });
  auto* divider = new QFrame();
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Plain);
  divider_ = divider;
  employeeRow_ = new ClickItem(QStringLiteral("员工"), employeeText, [this] { selectEmployee(); });

  // The explicit return type matters: without it the lambda would return a copy of the map, and
  // the model would hold a reference to a destroyed temporary.
  model_ = new AuthRightsModel([this]() -> const Json& { return authority; }, this);
  // The position counts within the shown rights, so the model's list and shownRights have to
  // agree; rebuild keeps them so.
  connect(model_, &AuthRightsModel::switched, this, [this](int position, bool on) { changeValue(position, on); });
  list_ = new QListView();
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setSpacing(2);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAccessibleName(QStringLiteral("权限列表"));

  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (QWidget* w : {static_cast<QWidget*>(searchRow), static_cast<QWidget*>(storeRow_),
                     static_cast<QWidget*>(roleRow_), static_cast<QWidget*>(sync_), static_cast<QWidget*>(divider),
                     static_cast<QWidget*>(employeeRow_)})
    column->addWidget(w);
  // The stretch gives the list all the height that the rows above leave.
  column->addWidget(list_, 1);
  BaseScaffold::Options sco;
  sco.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, sco));
  rebuild();
}

void AuthManageMainPage::rebuild() {
  // Nothing to update until build has created the widgets.
  if (!bar_) return;
  // The button names what the next press does, not the present state.
  if (MyButton* b = bar_->actionButton()) b->setText(allChecked ? QStringLiteral("全不选") : QStringLiteral("全选"));
  storeRow_->setContent(storeName);
  roleRow_->setContent(roleText());
  // Only a role's map can be copied to other stores, so the button is hidden for a single
  // employee.
  sync_->setVisible(!individual());
  employeeRow_->setContent(employeeText);
  employeeRow_->setVisible(individual());
  // The same rights keep the reader's place; other rights start at the first.
  const QList<EnumEntry> shown = shownRights();
  // Compares the codes in order. Going from MANAGER to an individual employee who is a manager
  // gives the same rights, so only the check marks are read again and the list stays where it was.
  const auto sameRights = [&] {
    if (shown.size() != model_->shown().size()) return false;
    for (int i = 0; i < shown.size(); ++i)
      if (qstrcmp(shown[i].name, model_->shown()[i].name) != 0) return false;
    return true;
  };
  if (sameRights()) {
    model_->refresh();
    return;
  }
  model_->show(shown);
  if (!shown.isEmpty()) list_->setCurrentIndex(model_->index(0));
}

bool AuthManageMainPage::refuseUnloaded() const {
  if (loaded) return false;
  Toast::show(kNotLoaded);
  return true;
}

// With an empty list the id becomes 0, and requestData then asks by role even for an individual. A
// missing role counts as EMPLOYEE, so there is a catalogue to show.
void AuthManageMainPage::chooseFirstEmployee() {
  const EmployeeItemEntity* first = employees.isEmpty() ? nullptr : &employees.first();
  employeeText = first ? first->getItem() : QString();
  employeeId = first ? first->id.value_or(0) : 0;
  employeeRole = first && first->role ? *first->role : RoleEnum::EMPLOYEE;
}

QCoro::Task<> AuthManageMainPage::loadEmployees() {
  QPointer<AuthManageMainPage> self(this);
  // Raised even when the cached list is used, so a list still under way for another store is
  // dropped. If store B is chosen while A's list is pending, A returns with 1 against a counter of
  // 2 and is ignored.
  const quint64 generation = ++storeGeneration_;
  // The session's own store needs no request; its employees are already cached.
  if (storeId == sessionStoreId()) {
    employees = GlobalInfo::employees;
  } else {
    auto listing = rightsPresenter()->queryEmployeeList(storeId);
    QList<EmployeeItemEntity> found = co_await listing;
    // Another store was chosen meanwhile: its own list is on its way.
    if (!self || generation != storeGeneration_) co_return;
    employees = std::move(found);
  }
  chooseFirstEmployee();
}

QCoro::Task<> AuthManageMainPage::loadData() {
  QPointer<AuthManageMainPage> self(this);
  // Only the answer to the latest question counts: a slower earlier one is dropped.
  const quint64 generation = ++loadGeneration_;
  auto loading = rightsPresenter()->requestData(storeId, employeeId, role);
  const AuthManagePagePresenter::Load answer = co_await loading;
  if (!self || generation != loadGeneration_) co_return;
  // The old matches may belong to another role's rights. They are worked out again below from the
  // text still in the search field.
  searchResult.clear();
  // True only for a usable map. After a failed request the map is emptied and after an unreadable
  // one the previous map stays; in both cases refuseUnloaded blocks saving and copying.
  loaded = answer.answered && answer.map;
  if (answer.map)
    authority = *answer.map;
  else if (!answer.answered)
    authority = Json::object();
  if (search_ && !search_->getText().isEmpty()) _search(search_->getText());
  rebuild();
}

// Collects codes, not positions, from all rights of the effective role, so a narrower earlier
// search doesn't limit the next one.
void AuthManageMainPage::_search(const QString& text) {
  searchResult.clear();
  if (!text.isEmpty())
    for (const EnumEntry& e : rights())
      if (QString::fromUtf8(e.title).contains(text, Qt::CaseSensitive)) searchResult.append(QLatin1String(e.name));
  rebuild();
}

void AuthManageMainPage::changeValue(int position, bool value) {
  // The position refers to the filtered list: if a search shows only the third and fifth right,
  // position 1 is the fifth. The right is therefore looked up in shownRights and not in the
  // catalogue.
  const QList<EnumEntry> shown = shownRights();
  if (position < 0 || position >= shown.size()) return;
  const char* code = shown[position].name;
  if (value)
    authority.erase(std::string(code));
  else
    authority[code] = 0;
}

void AuthManageMainPage::checkAll() {
  if (refuseUnloaded()) return;
  // The flag starts false, so the first press switches everything on.
  allChecked = !allChecked;
  if (allChecked) {
    // Emptying the map also drops any codes outside this role's catalogue.
    authority = Json::object();
  } else {
    if (rights().empty()) return;
    Json off = Json::object();
    // Writes a 0 for every right of the role, hidden by a search or not: three rights give a map
    // of three keys.
    for (const EnumEntry& e : rights()) off[e.name] = 0;
    authority = std::move(off);
  }
  rebuild();
  Toast::toast(allChecked ? QStringLiteral("已切换为全部选中") : QStringLiteral("已切换为全部不选中"));
}

void AuthManageMainPage::onSaveOrUpdate() { whileOpen(this, save()); }

// Leaves the session alone unless the saved set applies to it: the store must match, and then
// either the signed-in employee or her role.
void AuthManageMainPage::refreshOwnRights(qint64 storeId, RoleEnum role, qint64 employeeId, const Json& map) {
  if (storeId != sessionStoreId()) return;
  if (role == RoleEnum::unkonw) {
    // Stays 0 when no employee is signed in, and 0 must never match, or a save with employee id 0
    // would count as the session's own.
    const qint64 mine = GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0;
    if (mine == 0 || employeeId != mine) return;
    // Without a map of her own the role's rights hold again: asked as at sign-in.
    if (map.empty())
      runDetached(
          []() -> QCoro::Task<> {
            auto asking = CommonService::getMyAuths();
            co_await asking;
          }(),
          "rights reload");
    else
      CommonService::formatAuths(true, map);
    return;
  }
  if (GlobalInfo::role != role) return;
  // A personal map stays in force over the role's.
  CommonService::formatAuths(false, map, map.empty(), true);
}

QCoro::Task<> AuthManageMainPage::save() {
  if (saving_ || refuseUnloaded()) co_return;
  QPointer<AuthManageMainPage> self(this);
  // Set before the question, so a second press does nothing while the dialog is open or the
  // request is running.
  saving_ = true;
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"),
                                              QStringLiteral("修改权限后是否需要让权限对应的人员立即重新登录？"));
  // The answer only decides whether the people concerned must sign in again; with false the map is
  // saved all the same.
  const bool forceExit = co_await asking;
  if (!self) co_return;
  // Copies of the map, role, employee and store keep the request and refreshOwnRights on the same
  // set, even if the user switches boxes or picks something else while the save is pending.
  const Json map = authority;
  const RoleEnum savedRole = role;
  const qint64 savedEmployee = employeeId;
  const qint64 savedStore = storeId;
  auto saving = rightsPresenter()->saveRights(savedRole, savedEmployee, map, savedStore, forceExit);
  const bool done = co_await saving;
  if (!self) co_return;
  // Cleared before the result is looked at; otherwise one failed save would block all later ones.
  saving_ = false;
  if (!done) co_return;
  refreshOwnRights(savedStore, savedRole, savedEmployee, map);
  Toast::show(QStringLiteral("设置成功"));
  // Shows the map as the server now holds it, in place of the edited one.
  auto reloading = loadData();
  co_await reloading;
}

QCoro::Task<> AuthManageMainPage::syncAuth() {
  if (refuseUnloaded()) co_return;
  QList<ObjectItemEntity> rows;
  for (const Store& s : GlobalInfo::stores) {
    // The store being shown is the source of the copy, so it isn't offered as a target.
    if (s.id.value_or(0) == storeId) continue;
    ObjectItemEntity r(s.id, s.shopName.value_or(QString()));
    r.entity = s.id.value_or(0);
    rows.append(r);
  }
  DialogSelectUtils::showMultipleSelectDialog(this, QStringLiteral("同步店铺选择"), rows, {},
                                              [this](const QList<ObjectItemEntity>& chosen) {
                                                if (!chosen.isEmpty()) whileOpen(this, syncTo(chosen));
                                                return true;
                                              });
  co_return;
}

QCoro::Task<> AuthManageMainPage::syncTo(QList<ObjectItemEntity> stores) {
  // Checked again although syncAuth did so: while the store dialog was open a save may have begun
  // or a load may have failed.
  if (saving_ || refuseUnloaded()) co_return;
  QPointer<AuthManageMainPage> self(this);
  QStringList names;
  for (const ObjectItemEntity& s : stores) names << s.item.value_or(QString());
  const QString question = QStringLiteral("确定要将") + storeName + QStringLiteral("的") + enumTitle(role) +
                           QStringLiteral("权限同步到") + names.join(QLatin1Char(',')) + QStringLiteral("吗？");
  auto asking = Utils::showConfirmDialogAwait(this, QString(), question);
  const bool yes = co_await asking;
  if (!self || !yes) co_return;
  // Set only after the confirmation, so a declined question leaves nothing to reset.
  saving_ = true;
  // The map as it stands now, saved or not, the same for every store.
  const Json map = authority;
  const RoleEnum copied = role;
  QStringList failed;
  for (const ObjectItemEntity& s : stores) {
    const qint64 id = s.id.value_or(0);
    // Sent without forceExit and with the error display off. The failures are collected and named
    // in one message at the end.
    auto copying = rightsPresenter()->saveRights(copied, 0, map, id, std::nullopt, false);
    const bool done = co_await copying;
    // The page may close between two stores; the remaining ones are then not copied.
    if (!self) co_return;
    if (done)
      refreshOwnRights(id, copied, 0, map);
    else
      failed << s.item.value_or(QString());
  }
  saving_ = false;
  // One failure doesn't stop the rest: if the second of three stores fails, the other two are
  // still copied and the message names only the second.
  Toast::show(failed.isEmpty() ? QStringLiteral("同步成功")
                               : QStringLiteral("以下店铺同步失败：") + failed.join(QStringLiteral("，")));
}

void AuthManageMainPage::selectStore() {
  DateSearchDialog::showStores(this, [this](const ObjectItemEntity& row) {
    const qint64 id = payloadAs<qint64>(row.entity).value_or(0);
    whileOpen(this, changeStore(id, row.item.value_or(QString())));
  });
}

QCoro::Task<> AuthManageMainPage::changeStore(qint64 id, QString name) {
  // Choosing the same store again keeps unsaved edits, since nothing is emptied or loaded.
  if (id == storeId) co_return;
  QPointer<AuthManageMainPage> self(this);
  storeName = name;
  storeId = id;
  // The old store's map is emptied and marked as not loaded before the first wait, so it can't be
  // saved under the new store's id.
  authority = Json::object();
  searchResult.clear();
  loaded = false;
  ++loadGeneration_;  // an answer for the previous store no longer counts
  rebuild();
  // The employee asked about is one of the new store's.
  auto listing = loadEmployees();
  co_await listing;
  // Another store may have been chosen during the wait. That choice runs its own load, so this one
  // stops.
  if (!self || storeId != id) co_return;
  auto loading = loadData();
  co_await loading;
}

void AuthManageMainPage::selectRole() {
  const QList<RoleEnum> roles{RoleEnum::MANAGER, RoleEnum::CASHIER, RoleEnum::EMPLOYEE, RoleEnum::unkonw};
  QList<ObjectItemEntity> rows;
  // Each row carries the role's enum index as its id, and the callback finds the role again by
  // that index; a row that matches none changes nothing.
  for (RoleEnum r : roles)
    rows.append(ObjectItemEntity(enumIndex(r), r == RoleEnum::unkonw ? QStringLiteral("个别员工") : enumTitle(r)));
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("选择角色"), rows,
                                                  [this, roles](const ObjectItemEntity& row) {
                                                    for (RoleEnum r : roles)
                                                      if (row.id == enumIndex(r)) return whileOpen(this, changeRole(r));
                                                  });
}

QCoro::Task<> AuthManageMainPage::changeRole(RoleEnum chosen) {
  // Picking the current role again asks the server nothing, so unsaved switches survive.
  if (chosen == role) co_return;
  role = chosen;
  rebuild();
  auto loading = loadData();
  co_await loading;
}

void AuthManageMainPage::selectEmployee() {
  QList<ObjectItemEntity> rows;
  for (int i = 0; i < employees.size(); ++i) {
    ObjectItemEntity r(employees[i].id, employees[i].getItem());
    // The payload is the position in employees, not the employee's id.
    r.entity = qint64(i);
    rows.append(r);
  }
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("选择员工"), rows,
                                                  [this](const ObjectItemEntity& row) {
                                                    const qint64 i = payloadAs<qint64>(row.entity).value_or(-1);
                                                    // The list may have been replaced by a shorter one
                                                    // while the dialog was open, so the position is
                                                    // checked before use.
                                                    if (i < 0 || i >= employees.size()) return;
                                                    whileOpen(this, changeEmployee(employees[i]));
                                                  });
}

// Works on its own copy of the employee, so a later change of the list doesn't affect it.
QCoro::Task<> AuthManageMainPage::changeEmployee(EmployeeItemEntity chosen) {
  if (chosen.id.value_or(0) == employeeId) co_return;
  employeeText = chosen.getItem();
  employeeId = chosen.id.value_or(0);
  employeeRole = chosen.role.value_or(RoleEnum::unkonw);
  // Shows the new name and that employee's catalogue at once; the check marks follow when the load
  // has finished.
  rebuild();
  auto loading = loadData();
  co_await loading;
}

}  // namespace tallora
