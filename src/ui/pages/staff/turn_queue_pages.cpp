/*
 * Two jobs share these pages: editing the queue's store options, and arranging the reference order
 * of employees. The options are read from the cache into plain fields, bound to rows by pointer,
 * and gathered into one set of changes on save. The order page works on its presenter's list in
 * memory, where moves, deletions and additions stay until the save button sends the ids in list
 * order. Its picker runs on the employees already held in GlobalInfo and returns the ticked rows
 * as a route result, which the order page appends. Editing the queue is checked against one
 * permission, and a coroutine tests that its page still exists before touching it again.
 */
#include "ui/pages/staff/turn_queue_pages.h"

#include <QDateTime>
#include <QPointer>

#include "core/endpoints/work_queue_endpoints.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/mvp/common_service.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using O = ZELKIOption;

// The assign types the setting offers: every one but 加钟, which never takes part.
const QList<AssignType>& offeredTypes() {
  // Built once and returned by reference. The order here is also the order of the entries in the
  // type dialog.
  static const QList<AssignType> t{AssignType::QUEUE, AssignType::APPOINT, AssignType::CONDITION, AssignType::TEMP,
                                   AssignType::ADDWORK};
  return t;
}

bool option(O o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }
qint64 number(O o) { return StoreOptionUtils::getOptionByKey(o).toLongLong(); }

// Shows the refusal itself, so a caller only has to return on false.
bool mayEditQueue() {
  if (GlobalInfo::hasAuth(AllAuth::wqm)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

}  // namespace

// ---- the settings ----

TurnQueueEditPage::TurnQueueEditPage(QWidget* parent) : SettingBaseMixin(std::nullopt, parent) {
  setObjectName(QStringLiteral("TurnQueueEditPage"));
}

// Both parts are padded to two digits: 485 gives 485 / 60 = 8 and 485 % 60 = 5, so "08:05". The
// hours are not wrapped, so 1440 would read "24:00".
QString TurnQueueEditPage::timeText(qint64 minutes) {
  return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString TurnQueueEditPage::typesText() const {
  QStringList titles;
  for (AssignType t : types) titles << enumTitle(t);
  return titles.join(QStringLiteral("、"));
}

// Writes the enum names that initValues looks up again with enumByName, not the titles shown to
// the user. An empty selection becomes an empty string rather than an empty JSON array.
QString TurnQueueEditPage::typesValue() const {
  if (types.isEmpty()) return QString();
  Json names = Json::array();
  for (AssignType t : types) names.push_back(toStd(enumNameQ(t)));
  return toQString(dumpJson(names));
}

// Fills the edited fields from the cached options. saveOrUpdate has to reverse each mapping made
// here, so a change to one needs the same change in the other.
void TurnQueueEditPage::initValues() {
  queueEnable = option(O::QUEUE_ENABLE);
  method = number(O::QUEUE_EVERYDAY_RESET_METHOD);
  // Two stored flags fold into one choice. The create-order flag is tested first, so if both are
  // set the mode is 2; with neither set it is 0.
  mode = option(O::QUEUE_TURN_WITH_CRATE_ORDER) ? 2 : option(O::QUEUE_TURN_WITH_OFF) ? 1 : 0;
  appoint = option(O::QUEUE_TURN_APPOINT);
  byCount = option(O::QUEUE_SORT_BY_COUNT);
  // A number in the store but a check box here: any positive value ticks it, and ticking it saves
  // 1.
  onceMethod = number(O::QUEUE_TURN_ONCE_METHOD) > 0;
  dispatch = option(O::DISPATCH_EMPLOYEE_WORK_QUEUE);
  attendance = option(O::QUEUE_WITH_ATTENDANCE);
  autoStart = option(O::QUEUE_EVERYDAY_RESET_ENABLE);
  autoTime = number(O::QUEUE_EVERYDAY_RESET_TIME);
  // The enabled types: all when none are stored or the text is unreadable; never 加钟.
  const QString stored = StoreOptionUtils::getOptionStringByKey(zelkiOptionKey(O::QUEUE_TURN_TYPE), QString());
  // Cleared first, so a second call does not add the stored types to those from the first.
  types.clear();
  bool readable = false;
  if (!stored.isEmpty()) {
    // An array counts as readable even when it is empty or none of its names is known. In that
    // case the list stays empty instead of falling back to all types. Entries that are not strings
    // and unknown names are skipped one by one.
    if (const Json list = parseJsonLenient(stored.toStdString()); !list.is_discarded() && list.is_array()) {
      readable = true;
      for (const Json& n : list)
        if (n.is_string())
          if (const auto t = enumByName<AssignType>(toQString(n.get<std::string>())); t && *t != AssignType::ADD)
            types << *t;
    }
  }
  if (!readable) types = offeredTypes();
}

// The rows receive the addresses of this page's fields, so an edit lands directly in the value
// that saveOrUpdate reads. The fields must therefore outlive the rows.
void TurnQueueEditPage::initRows() {
  QStringList methods;
  // The titles follow the order of enumValues, because the chosen position itself is what `method`
  // holds.
  for (TurnMethod m : enumValues<TurnMethod>()) methods << enumTitle(m);
  rows_ << addCheckRow(QStringLiteral("启用排钟"), &queueEnable);
  rows_ << addChoiceRow({.title = QStringLiteral("排钟方式"),
                         .choices = methods,
                         .dialogTitle = QStringLiteral("排钟方式"),
                         .value = &method});
  // The position in this list is the mode number that initValues computes and saveOrUpdate splits
  // into flags, so the three entries cannot be reordered alone.
  rows_ << addChoiceRow({.title = QStringLiteral("动排模式"),
                         .choices = {QStringLiteral("上钟动排"), QStringLiteral("下钟动排"), QStringLiteral("开单动排")},
                         .dialogTitle = QStringLiteral("动排模式"),
                         .value = &mode});
  rows_ << addCheckRow(QStringLiteral("点钟动排"), &appoint);
  rows_ << addCheckRow(QStringLiteral("按圈数优先排序"), &byCount);
  rows_ << addCheckRow(QStringLiteral("同一单内只算一轮"), &onceMethod);
  rows_ << addCheckRow(QStringLiteral("跨店员工上钟后在其所在店面自动轮排"), &dispatch);
  rows_ << addCheckRow(QStringLiteral("考勤排钟"), &attendance);
  rows_ << addCheckRow(QStringLiteral("每日自动开始排钟"), &autoStart);
  // The text comes from a function rather than a fixed string, so it can be worked out again from
  // autoTime after the time changes.
  rows_ << addValueRow(
      QStringLiteral("每日自动开始排钟时间"), [this] { return timeText(autoTime); }, [this] { settingQueueAutoTime(); });
  rows_ << addValueRow(
      QStringLiteral("基准排钟设置"), [] { return QStringLiteral("点击设置"); },
      [this] { pushRoute(this, TurnRefEmployeeMainRoute{}); });
  rows_ << addValueRow(
      QStringLiteral("排钟类型设置"), [this] { return typesText(); }, [this] { showAssignTypeSelectDialog(); });
}

// Wraps the widgets that initRows made instead of making new ones, so initRows has to run first.
SettingItems TurnQueueEditPage::buildItems() {
  SettingItems out;
  for (QWidget* r : rows_) out.append(SettingItem(r));
  return out;
}

void TurnQueueEditPage::setAutoTime(qint64 minutes) {
  autoTime = minutes;
  build();
}

void TurnQueueEditPage::settingQueueAutoTime() {
  // The hour is taken modulo 24 because QTime accepts only 0 to 23: 1440 minutes opens the dialog
  // at 00:00 instead of with an invalid time. Today's date is only a carrier; the callback keeps
  // hour and minute, so 23:30 comes back as 23 * 60 + 30 = 1410.
  const QDateTime start(QDate::currentDate(), QTime(int(autoTime / 60) % 24, int(autoTime % 60)));
  Utils::showTimeInputDialog(this, 1, start,
                             [this](const QDateTime& t) { setAutoTime(t.time().hour() * 60 + t.time().minute()); });
}

void TurnQueueEditPage::showAssignTypeSelectDialog() {
  QList<ObjectItemEntity> items;
  QList<ObjectItemEntity> chosen;
  // An empty list opens with all offered types ticked.
  const QList<AssignType> current = types.isEmpty() ? offeredTypes() : types;
  for (AssignType t : offeredTypes()) items << ObjectItemEntity(qint64(t), enumTitle(t));
  for (AssignType t : current) chosen << ObjectItemEntity(qint64(t), enumTitle(t));
  DialogSelectUtils::showMultipleSelectDialog(this, QStringLiteral("排钟类型设置"), items, chosen,
                                              [this](const QList<ObjectItemEntity>& rows) {
                                                // An empty choice is refused by returning false,
                                                // before `types` is touched, so the previous
                                                // selection survives.
                                                if (rows.isEmpty()) {
                                                  Toast::show(QStringLiteral("排钟类型至少选择一项，不能全部取消！"));
                                                  return false;
                                                }
                                                types.clear();
                                                for (const ObjectItemEntity& r : rows) {
                                                  // The item ids are the enum values cast in the loops
                                                  // above, so the cast back gives the same type.
                                                  const auto t = AssignType(r.id.value_or(0));
                                                  if (t != AssignType::ADD) types << t;
                                                }
                                                build();
                                                return true;
                                              });
}

// Returns true only after the changes were saved. A missing permission, nothing to send, a failed
// save and a page that has gone all give false.
QCoro::Task<bool> TurnQueueEditPage::saveOrUpdate(bool check) {
  // Leaving drops what was not saved: there is nothing to ask.
  if (check) co_return false;
  if (!mayEditQueue()) co_return false;
  OptionChanges c;
  c.storeBool(O::QUEUE_ENABLE, queueEnable);
  c.storeInt(O::QUEUE_EVERYDAY_RESET_METHOD, method);
  // The one mode becomes two flags, of which at most one is true: mode 2 sets the first, mode 1
  // the second, mode 0 clears both. Both are handed over so that switching modes also clears the
  // old flag.
  c.storeBool(O::QUEUE_TURN_WITH_CRATE_ORDER, mode == 2);
  c.storeBool(O::QUEUE_TURN_WITH_OFF, mode == 1);
  c.storeBool(O::QUEUE_TURN_APPOINT, appoint);
  c.storeBool(O::QUEUE_SORT_BY_COUNT, byCount);
  c.storeInt(O::QUEUE_TURN_ONCE_METHOD, onceMethod ? 1 : 0);
  c.storeBool(O::DISPATCH_EMPLOYEE_WORK_QUEUE, dispatch);
  c.storeBool(O::QUEUE_WITH_ATTENDANCE, attendance);
  c.storeBool(O::QUEUE_EVERYDAY_RESET_ENABLE, autoStart);
  c.storeInt(O::QUEUE_EVERYDAY_RESET_TIME, autoTime);
  c.storeIfChanged(O::QUEUE_TURN_TYPE, typesValue(),
                   StoreOptionUtils::getOptionStringByKey(zelkiOptionKey(O::QUEUE_TURN_TYPE), QString()));
  // With no difference to send, the page closes without a request.
  if (c.isEmpty()) {
    NavigatorUtils::goBack(this);
    co_return false;
  }
  // Must be read before sending, since the same option is read again afterwards to see whether the
  // save really flipped it. Only then is the main page told to refresh.
  const bool autoBefore = option(O::QUEUE_EVERYDAY_RESET_ENABLE);
  QPointer<TurnQueueEditPage> self(this);  // the option saves are no requests of the page
  auto sending = sendChanges(std::move(c));
  const bool saved = co_await sending;
  // The pointer is tested first: after the wait the page may have been destroyed.
  if (!self || !saved) co_return false;
  if (option(O::QUEUE_EVERYDAY_RESET_ENABLE) != autoBefore)
    EventBus::instance().publish(OperationType::REFRESH_MAIN_BOSS_BODY);
  Toast::show(QStringLiteral("保存成功"));
  co_return true;
}

// ---- the reference order ----

void TurnRefEmployeeSortPresenter::loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) {
  // The envelope arrives const, so its paging is removed on a copy. Without paging information the
  // base presenter gets the list as one complete answer.
  std::optional<BaseEntity<EmployeeItemEntity>> whole = envelope;
  if (whole) whole->page.reset();  // the order comes whole (page -1)
  BaseListPagePresenter::loadData(whole);
}

// Swaps a row with its neighbour: moving index 2 up exchanges rows 2 and 1. Moving the first row
// up gives neighbour -1, and moving the last one down gives the list size; both are ignored. The
// change stays in memory until saveSort.
void TurnRefEmployeeSortPresenter::sortById(bool up, int index) {
  const int other = up ? index - 1 : index + 1;
  if (index < 0 || other < 0 || index >= items.size() || other >= items.size()) return;
  // Both rows are copied first, because the first replace overwrites one of them.
  const EmployeeItemEntity a = items.at(index);
  const EmployeeItemEntity b = items.at(other);
  items.replace(index, b);
  items.replace(other, a);
}

QCoro::Task<std::optional<bool>> TurnRefEmployeeSortPresenter::saveSort() {
  Json ids = Json::array();
  // The position in this array is the order being saved. A row without an id is sent as 0.
  for (const EmployeeItemEntity& e : items.list()) ids.push_back(e.id.value_or(0));
  // The ids travel as JSON text inside one field: rows 5 and 3 give `queue` the string "[5,3]",
  // not a nested array.
  auto sending = pageRequest<Json>(endpoints::kQueue2Setrefqueue.url(), Json{{"queue", dumpJson(ids)}});
  const NetResult<BaseEntity<Json>> done = co_await sending;
  // The queue is read again once the server has answered, whatever it said: read beside the
  // save, it could come back in the order from before.
  runDetached(
      [] () -> QCoro::Task<> {
        // The lambda captures nothing, so this coroutine does not depend on the presenter or the
        // page and can finish after both have gone.
        auto loading = CommonService::getCurrentQueue();
        co_await loading;
        EventBus::instance().publish(WorkQueueEvent{false, std::nullopt});
      }(),
      "queue reload");
  // A cancel is kept apart from a failure: none tells the caller not to touch the page, false lets
  // it offer the save again.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return std::nullopt;
  co_return bool(done);
}

TurnRefEmployeeSortPage::TurnRefEmployeeSortPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("TurnRefEmployeeSortPage"));
}

QWidget* TurnRefEmployeeSortPage::createBuildItem(int index) {
  const EmployeeItemEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.description = QString();
  o.tag = QString();
  // The row is looked up again when tapped, since the list may have changed since this widget was
  // built. A copy is passed on, so the handler does not hold a reference into a list it may alter.
  o.onTapMenu = [this, index] {
    if (const EmployeeItemEntity* row = rowAt(index)) onTapMenu(EmployeeItemEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

QWidget* TurnRefEmployeeSortPage::buildFooter() {
  auto* b = new MyButton(QStringLiteral("保存"));
  b->setMinWidth(MyButton::kFullWidth);
  b->setMinHeight(48);
  b->setOnPressed([this] {
    // Ignores further presses while a save is running, so the order is not sent twice at once.
    if (!saving_) whileOpen(this, save());
  });
  return b;
}

// The ids 0, 1 and 2 are what runMenu acts on. With three rows, index 0 gets down and delete,
// index 1 all three entries, index 2 up and delete; a single row can only be deleted.
QList<ObjectItemEntity> TurnRefEmployeeSortPage::menuEntries(int index) const {
  QList<ObjectItemEntity> rows;
  const int n = provider.size();
  if (n > 1 && index > 0) rows << ObjectItemEntity(0, QStringLiteral("上移"));
  if (n > 1 && index < n - 1) rows << ObjectItemEntity(1, QStringLiteral("下移"));
  rows << ObjectItemEntity(2, QStringLiteral("删除"));
  return rows;
}

void TurnRefEmployeeSortPage::onTapEdit(const EmployeeItemEntity&, int index) {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), menuEntries(index),
      [this, index](const ObjectItemEntity& row) { runMenu(row.id.value_or(-1), index); });
}

void TurnRefEmployeeSortPage::runMenu(qint64 id, int index) {
  if (id == 2) {
    onDeleteCallback(index);
    return;
  }
  // Stops the -1 that onTapEdit passes for an entry without an id, as well as other unknown ids.
  if (id != 0 && id != 1) return;
  presenterAs<TurnRefEmployeeSortPresenter>()->sortById(id == 0, index);
  // The focus follows the moved row to its new index, so it can be moved again at once.
  if (dataSource) dataSource->requestFocusIndex(id == 0 ? index - 1 : index + 1);
}

void TurnRefEmployeeSortPage::onTapAdd() {
  if (!mayEditQueue()) return;
  QList<qint64> ids;
  // The ids of the rows already in the order go to the picker, which leaves those employees out
  // and so prevents duplicates.
  for (int i = 0; i < provider.size(); ++i) ids << rowAt(i)->id.value_or(0);
  pushRouteResult(
      this, TurnRefEmployeeSelectRoute{.excluded = ids},
      [this](const QVariant& r) {
        // The type of the result is checked because the picker can also close without handing over
        // a list.
        if (r.metaType() != QMetaType::fromType<QList<EmployeeItemEntity>>() || !provider.items) return;
        // With further pages of the order still to come, the picked ones would land amid it.
        if (pageHasNext()) return;
        const QList<EmployeeItemEntity> picked = r.value<QList<EmployeeItemEntity>>();
        if (picked.isEmpty()) return;
        // Has to be read before the append, which changes the size. The focus is set only when the
        // list was empty before.
        const bool hadRows = provider.size() > 0;
        provider.items->append(picked);
        if (!hadRows && dataSource) dataSource->requestFocusIndex(0);
      });
}

QCoro::Task<> TurnRefEmployeeSortPage::save() {
  if (!mayEditQueue()) co_return;
  // Set after the permission check, so a refusal does not leave the button blocked.
  saving_ = true;
  auto saving = presenterAs<TurnRefEmployeeSortPresenter>()->saveSort();
  const std::optional<bool> saved = co_await saving;
  if (!saved) co_return;  // the page closed
  // Released after a failure too, so the user can press save again with the order still on screen.
  saving_ = false;
  if (!*saved) co_return;
  auto tip = pageTip(this, QStringLiteral("设置成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

// ---- the picker of further employees ----

void TurnRefEmployeeAddMainPresenter::requestData(int page) {
  Q_UNUSED(page);
  QList<EmployeeItemEntity> rows = GlobalInfo::findEmployeeBySort();
  rows.removeIf([this](const EmployeeItemEntity& e) { return excluded_.contains(e.id.value_or(0)); });
  for (EmployeeItemEntity& e : rows) e.checked = false;
  BaseEntity<EmployeeItemEntity> e;
  // The rows are wrapped like a successful server answer so that they pass through the usual
  // loadData.
  e.code = 200;
  e.result = QString();
  e.items = rows;
  loadData(e);
}

void TurnRefEmployeeAddMainPresenter::selectAll(bool on) {
  for (int i = 0; i < items.size(); ++i) {
    // Each row is copied, changed and put back through replace, the same way single ticks are
    // applied.
    EmployeeItemEntity e = items.at(i);
    e.checked = on;
    items.replace(i, e);
  }
}

TurnRefEmployeeAddMainPage::TurnRefEmployeeAddMainPage(TurnRefEmployeeSelectRoute route, QWidget* parent)
    : BaseMainPageState(parent), excluded_(std::move(route.excluded)) {
  setObjectName(QStringLiteral("TurnRefEmployeeAddMainPage"));
}

QWidget* TurnRefEmployeeAddMainPage::createBuildItem(int index) {
  const EmployeeItemEntity* r = rowAt(index);
  if (!r) return nullptr;
  CheckBoxButton::Options o;
  auto* b = new CheckBoxButton(
      r->getItem(), r->checked,
      [this, index](bool) {
        if (const EmployeeItemEntity* row = rowAt(index)) onTapEdit(*row, index);
      },
      o);
  b->setSubTitle(r->remark.value_or(QString()));
  return b;
}

QWidget* TurnRefEmployeeAddMainPage::buildFooter() {
  auto* b = new MyButton(QStringLiteral("确定"));
  b->setMinWidth(MyButton::kFullWidth);
  b->setMinHeight(48);
  b->setOnPressed([this] { confirmSelect(); });
  return b;
}

void TurnRefEmployeeAddMainPage::onTapEdit(const EmployeeItemEntity& item, int index) {
  if (!provider.items || !rowAt(index)) return;
  // `item` may refer to the very row being replaced, so the change is made on a copy.
  EmployeeItemEntity row = item;
  row.checked = !row.checked;
  provider.items->replace(index, row);
}

void TurnRefEmployeeAddMainPage::onTapAdd() {
  // Remembers the last use of the menu, not the state of the rows: ticking every row by hand
  // leaves it false, and the next use still selects all.
  allSelected_ = !allSelected_;
  presenterAs<TurnRefEmployeeAddMainPresenter>()->selectAll(allSelected_);
  updateMyBar();
}

void TurnRefEmployeeAddMainPage::confirmSelect() {
  QList<EmployeeItemEntity> picked;
  for (int i = 0; i < provider.size(); ++i)
    if (rowAt(i)->checked) picked << *rowAt(i);
  // The variant must hold exactly QList<EmployeeItemEntity>, the type the order page tests for. An
  // empty list is sent as well, and ignored there.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(picked));
}

}  // namespace tallora
