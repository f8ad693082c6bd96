/*
 * Shows the store's operation logs in one list, although they come from three endpoints with three
 * entry types, and declares a list of reservation changes. The page keeps log type, action and
 * date in a search map. A search copies them into the presenter, which picks the endpoint, loads
 * entries of the matching type and wraps them into a common line type. The page switches its
 * titles and columns after the answer has arrived, and a search that does not succeed gets the
 * presenter's former criteria back.
 */
#include "ui/pages/data_search/store_log_pages.h"

#include <QPointer>

#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/entity/zelto/store_admin_records.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/entity/zelto/work_queue_log_entity.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

const QString kLogTypeKey = QStringLiteral("logType");
const QString kLogActionKey = QStringLiteral("actionType");
const QString kLogDateKey = QStringLiteral("cdate");

// The description holds the label shown for the choice and the entity holds the value searched
// with. The value must have the exact type the readers ask for.
ObjectItemEntity logSearchRow(qint64 id, const char* label, const char* start, std::any value) {
  ObjectItemEntity r(id, QString::fromUtf8(label), QString::fromUtf8(start));
  r.entity = std::move(value);
  return r;
}

// Yields the fallback for a missing key and also for a payload of another type. Numbers therefore
// have to be stored as qint64; a plain int would be read as the fallback.
qint64 logMapInt(const SearchMap& map, const QString& key, qint64 fallback) {
  const ObjectItemEntity* r = map.find(key);
  return r ? payloadAs<qint64>(r->entity).value_or(fallback) : fallback;
}

QString logMapText(const SearchMap& map, const QString& key) {
  const ObjectItemEntity* r = map.find(key);
  if (!r) return {};
  if (const auto* t = std::any_cast<QString>(&r->entity)) return *t;
  return {};
}

QString logMapLabel(const SearchMap& map, const QString& key) {
  const ObjectItemEntity* r = map.find(key);
  return r ? r->description.value_or(QString()) : QString();
}

}  // namespace

// ---- the presenter ----

StoreActionLogPresenter::StoreActionLogPresenter() { order = CriterionUtils::order(QStringLiteral("cdate"), false); }

// Maps the negative codes -2 and -3 to their own logs. Everything else is management, both -1 for
// all and the single types from 0 upwards.
StoreLogLine::Kind StoreActionLogPresenter::kindOf(int log) {
  if (log == -2) return StoreLogLine::Kind::workOrder;
  if (log == -3) return StoreLogLine::Kind::queue;
  return StoreLogLine::Kind::management;
}

// Turns the three choices into criteria, where an action of -1 adds no condition. It does not set
// logType; a caller that changes the log has to do so as well, or the criteria would go to another
// log's endpoint.
void StoreActionLogPresenter::beginSearchByValue(const QString& day, int log, int action) {
  order = CriterionUtils::order(QStringLiteral("cdate"), false);
  // Here the log code selects an endpoint and must not appear in the criteria. The action is
  // matched in a different column per log: log -2 with action 3 asks for action 3, and log -3 with
  // action 3 asks for type 3.
  if (log < 0) {
    if (action == -1)
      criteria = day;
    else
      criteria = CriterionUtils::and_(
          {day, CriterionUtils::eq(log == -2 ? QStringLiteral("action") : QStringLiteral("type"), action)});
    return;
  }
  // For a single management type the code goes into the action column and the chosen action into
  // type. Log 5 with action 2 becomes the day, action 5 and type 2; log 5 with action -1 stops
  // after action 5.
  const QString kind = CriterionUtils::and_({day, CriterionUtils::eq(QStringLiteral("action"), log)});
  criteria = action == -1 ? kind : CriterionUtils::and_({kind, CriterionUtils::eq(QStringLiteral("type"), action)});
}

// The criteria have to be set before the base runs, so that its first request is already limited
// to today.
void StoreActionLogPresenter::initState() {
  beginSearchByValue(DateTimeExUtils::dayCriteria(0), -1, -1);
  BaseListPagePresenter::initState();
}

QString StoreActionLogPresenter::getBaseRequestUrl() {
  switch (kindOf(logType)) {
    case StoreLogLine::Kind::workOrder: return endpoints::kActionlogQueryworkorderloglist.url();
    case StoreLogLine::Kind::queue: return endpoints::kQueue2Querylog.url();
    case StoreLogLine::Kind::management: break;
  }
  return endpoints::kActionlogQuerylist.url();
}

// Prepares the form once and hands it to the loader for the entry type of the current log. Url,
// kind and form are fixed before the first suspension, so a later change of logType can't mix one
// log's entries with another's kind.
QCoro::Task<ListLoad> StoreActionLogPresenter::load(std::optional<Json> params, int page) {
  Json form = findMap(std::move(params), page);
  const auto posted = form.find("page");
  // The form may name a page other than the argument, and the request is registered under the page
  // really posted. The argument is used if the form has none or holds something that is not an
  // integer.
  const qint64 postedPage = posted != form.end() && posted->is_number_integer() ? posted->get<qint64>() : page;
  const quint64 generation = beginRequest(postedPage);
  const StoreLogLine::Kind kind = kindOf(logType);
  switch (kind) {
    case StoreLogLine::Kind::workOrder: {
      auto loading = loadLog<WorkOrderLogEntity>(getBaseRequestUrl(), std::move(form), kind, page, generation);
      co_return co_await loading;
    }
    case StoreLogLine::Kind::queue: {
      auto loading = loadLog<WorkQueueLogEntity>(getBaseRequestUrl(), std::move(form), kind, page, generation);
      co_return co_await loading;
    }
    case StoreLogLine::Kind::management:
      break;
  }
  auto loading = loadLog<StoreActionLogEntity>(getBaseRequestUrl(), std::move(form), kind, page, generation);
  co_return co_await loading;
}

// The list frame's loading of a page (base_list_page_presenter.h) for entries of R.
template <class R>
QCoro::Task<ListLoad> StoreActionLogPresenter::loadLog(QString url, Json form, StoreLogLine::Kind kind, int page,
                                                       quint64 generation) {
  PageRequestOptions o;
  o.isShow = isShow;
  // The request's own error display is off because a failure is shown further down, after answers
  // that no longer matter have been dropped.
  o.showError = false;
  auto loading = pageRequest<R>(std::move(url), std::move(form), std::move(o));
  const NetResult<BaseEntity<R>> r = co_await loading;
  // A cancelled request returns without touching the presenter, which may be gone by then. For
  // that reason this test stands before isStale().
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return ListLoad::dropped;
  // A newer request has taken over, so neither the rows nor the error of this one may reach the
  // list.
  if (isStale(generation)) co_return ListLoad::dropped;
  if (!r.ok()) {
    NetError failure = r.error();
    // A failure that carries code 200 is reported as empty data instead of with its own message.
    if (failure.code == 200) failure.message = QStringLiteral("数据为空");
    DioUtils::_onError(failure, {}, isShowErrorMsg);
    co_return failed(failure.code, page, isFirstPage(page));
  }
  BaseEntity<StoreLogLine> lines;
  // Copies everything but the items through the shared base, as the two envelopes differ in their
  // entry type and can't be assigned as a whole.
  static_cast<EnvelopeHead&>(lines) = static_cast<const EnvelopeHead&>(r.value());
  QList<StoreLogLine> rows;
  // Each entry is copied into a shared pointer owned by its line, so the rows outlive the answer.
  // A missing item list gives no rows.
  for (const R& entry : r.value().items.value_or(QList<R>()))
    rows.append(StoreLogLine(kind, std::make_shared<const R>(entry)));
  lines.items = std::move(rows);
  // loadData() may lead to the presenter's deletion, so the result is worked out from the guarded
  // pointer.
  QPointer<ListPagePresenterBase> alive(this);
  loadData(lines);
  co_return shownBy(alive);
}

// ---- 店内操作日志 ----

StoreActionLogPage::StoreActionLogPage(QWidget* parent) : BaseMainPageState(parent) {
  // These starting values must agree with the presenter's initState(): all types, all actions,
  // today. The ids 0 and 1 are what onTapAdd() tells its two rows apart by.
  searchMap.insert(kLogTypeKey, logSearchRow(0, "日志类型", "全部(不包含工单,排钟状态)", qint64(-1)));
  searchMap.insert(kLogActionKey, logSearchRow(1, "操作类型", "全部", qint64(-1)));
  searchMap.insert(kLogDateKey, logSearchRow(2, "按日期查", "今天", DateTimeExUtils::dayCriteria(0)));
  showSearched();
}

// Called on construction and after a successful search, not when a choice is made, so the titles
// describe the rows on screen.
void StoreActionLogPage::showSearched() {
  shownSub_ = logMapLabel(searchMap, kLogTypeKey) + QStringLiteral("-") + logMapLabel(searchMap, kLogActionKey);
  shownHint_ = QStringLiteral("时间：") + logMapLabel(searchMap, kLogDateKey);
}

void StoreActionLogPage::onSearch() {
  DateSearchDialog::showSearchDialog(this, [this](const QString& label, const DateSearchDialog::DateValue& value) {
    const auto* criteria = std::get_if<QString>(&value);
    // The dialog's value can hold other types. Anything but criteria text is ignored and no search
    // starts.
    if (!criteria) return;
    searchMap.set(kLogDateKey, label, *criteria);
    onRequestDate();
  });
}

void StoreActionLogPage::chooseLogType(const QString& label, qint64 value) {
  searchMap.set(kLogTypeKey, label, value);
  // Work order and queue logs have action codes of their own, so an action picked for another log
  // would be matched against the wrong list.
  if (value == -2 || value == -3) searchMap.set(kLogActionKey, QStringLiteral("全部"), qint64(-1));
}

void StoreActionLogPage::chooseActionType(const QString& label, qint64 value) {
  searchMap.set(kLogActionKey, label, value);
}

// Opens a dialog with log type and action; a tap on either opens a second dialog for its value.
// Choices go straight into the search map, and the request is sent on confirming.
void StoreActionLogPage::onTapAdd() {
  const QStringList keys{kLogTypeKey, kLogActionKey};
  QList<ObjectItemEntity> rows;
  // The lookup is dereferenced unchecked, which relies on the constructor having inserted both
  // keys.
  for (const QString& k : keys) rows.append(*searchMap.find(k));
  // The callbacks are made before the dialog exists, so they share this key and look the dialog up
  // through it when they run.
  auto dialogKey = std::make_shared<ListSelectDialogKey>();
  // Shows the map's current choices in the open dialog. Every callback here is handed to the
  // dialog layer with the page, which drops it once the page is gone.
  auto refresh = [dialogKey, keys, this] {
    if (!dialogKey->dialog) return;
    const QList<ObjectItemEntity*> shown = dialogKey->dialog->items();
    // The dialog's items are matched to the keys by position, so the order of keys must be that of
    // the rows passed in. The second limit covers a dialog with more items than keys.
    for (int i = 0; i < shown.size() && i < keys.size(); ++i)
      if (const ObjectItemEntity* r = searchMap.find(keys[i])) *shown[i] = *r;
    dialogKey->dialog->rebuild();
  };
  ListSelectWithItemOptions o;
  o.search = false;
  o.needBack = false;
  o.key = dialogKey;
  o.confirmPressed = [dialogKey, this] {
    // The dialog is closed before the search starts.
    if (dialogKey->dialog) closeDialogOf(dialogKey->dialog);
    onRequestDate();
  };
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("更多条件"), rows,
      [this, refresh](const ObjectItemEntity& row) {
        if (row.id == 0) {
          DateSearchDialog::showActionTypeDialog(this, [this, refresh](const QString& text, qint64 code) {
            chooseLogType(text, code);
            refresh();
          });
          return;
        }
        auto write = [this, refresh](const QString& text, qint64 code) {
          chooseActionType(text, code);
          refresh();
        };
        // Read at the moment of the tap, so the list of actions fits a log type chosen just before
        // in the same dialog.
        const qint64 log = logMapInt(searchMap, kLogTypeKey, -1);
        if (log == -2)
          DateSearchDialog::showWorkOrderManageTypeDialog(this, write);
        else if (log == -3)
          DateSearchDialog::showWorkQueueTypeDialog(this, write);
        else
          DateSearchDialog::showManageTypeDialog(this, write);
      },
      std::move(o));
}

// Copies the search map into the presenter and searches. Criteria and log type are changed
// together and restored together, since the type decides the endpoint the criteria are meant for.
void StoreActionLogPage::onRequestDate() {
  StoreActionLogPresenter* p = logPresenter();
  if (!p) return;
  const std::optional<QString> keptCriteria = p->criteria;
  const int keptLog = p->logType;
  QString day = logMapText(searchMap, kLogDateKey);
  if (day.isEmpty()) day = DateTimeExUtils::dayCriteria(0);
  const int log = int(logMapInt(searchMap, kLogTypeKey, -1));
  const int action = int(logMapInt(searchMap, kLogActionKey, -1));
  p->beginSearchByValue(day, log, action);
  // Has to be set before searchOrRestore(), because load() takes url and entry type from it.
  p->logType = log;
  searchThen(p->searchOrRestore([p, keptCriteria, keptLog] {
    p->criteria = keptCriteria;
    p->logType = keptLog;
  }),
             [this, log] {
               // Set from the captured code once the search has succeeded. The columns depend on
               // it, so they change together with the rows and not while the old ones are still
               // shown.
               shownLog_ = log;
               showSearched();
               updateMyBar();
               if (auto columns = findColumnEntity()) updateColumns(*columns);
             });
}

// Uses the log of the shown rows and not the presenter's logType, which already names the new log
// while a search is running. tableCells() must use the same source, or cells and headers would not
// match.
std::optional<QList<ColumnEntity>> StoreActionLogPage::findColumnEntity() {
  return list_columns::entities(data_search_cells::storeLog(StoreActionLogPresenter::kindOf(shownLog_)));
}

QHash<QString, QString> StoreActionLogPage::tableCells(const BaseItemEntity& row) const {
  return list_columns::cellsOf(data_search_cells::storeLog(StoreActionLogPresenter::kindOf(shownLog_)), row);
}

QWidget* StoreActionLogPage::createBuildItem(int index) {
  const StoreLogLine* row = rowAt(index);
  if (!row) return new QWidget();
  BaseListItem::Options o;
  o.item = row;
  o.title = row->rowTitle();
  o.description = row->getDescription();
  o.iconData = ListItemIcon::accessTime;
  // Captures the index and not the row pointer, so the row is looked up again on the tap.
  o.onTapMenu = [this, index] { this->openRow(index); };
  return new BaseListItem(std::move(o));
}

void StoreActionLogPage::onTapEdit(const StoreLogLine& row, int) {
  const QString text = row.detailText();
  // Entries without detail text open nothing.
  if (!text.isEmpty()) NavigatorUtils::goContentPage(this, QStringLiteral("日志详情"), text, 2.0);
}

// ---- 预约变更日志 ----

namespace {

QueryList<ReservationLogEntity> reservationLogList() {
  using L = ReservationLogEntity;
  QueryList<L> d;
  d.title = QStringLiteral("预约变更日志");
  d.url = endpoints::kReservationQueryrecordlist.url();
  d.period = QueryPeriod{};
  d.columns = data_search_cells::reservationLogs();
  d.phoneRow = [](const L& l) { return std::pair<QString, QString>(l.getItem(), l.getDescription()); };
  // Every entry opens, also one without texts.
  d.onOpen = [](QueryListPage<L>& page, const L& l, int) {
    // Heading and description form one text with a full stop and a blank line between them: "A"
    // and "B" are shown as "A.", an empty line and "B".
    NavigatorUtils::goContentPage(&page, QStringLiteral("修改内容"),
                                  l.getItem() + QStringLiteral(".\n\n") + l.getDescription(), 2.0);
  };
  return d;
}

}  // namespace

ReservationLogPage::ReservationLogPage(QWidget* parent) : QueryListPage(reservationLogList(), parent) {}

}  // namespace tallora
