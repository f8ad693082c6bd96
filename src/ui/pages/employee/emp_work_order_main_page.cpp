/*
 * Lists the technician's own lines out of the store's orders and clocks them on or off or adds
 * time to them. The presenter puts each answer into GlobalInfo::orders and has the employee rules
 * turn it into rows; a tapped row then finds its order in that same shared list by id. The actions
 * are coroutines that ask or scan first and send afterwards. Clock and update requests share
 * busy_, so one is dropped while another is out, and a successful one ends in reload(), which runs
 * the load path again.
 */
#include "ui/pages/employee/emp_work_order_main_page.h"

#include "core/endpoints/work_order_endpoints.h"
#include "core/enums/zelki_option.h"
#include "ui/pages/employee/employee_routes.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/employee/code_scanner.h"
#include "ui/pages/employee/employee_rules.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

bool option(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }

// Looks the duration up in the store's service list by the id of the row's service. No service on
// the row, or an id the list lacks, gives nothing, which addService passes on as 0.
std::optional<qint64> serviceMinutesOf(const WorkOrderDetailEntity& row) {
  std::optional<qint64> id;
  if (row.service) id = row.service->id;
  for (const ServiceItemEntity& s : GlobalInfo::store_services)
    if (id && s.id == id) return s.duration;
  return std::nullopt;
}

}  // namespace

// ---- presenter ----

std::optional<Json> EmpWorkOrderMainPagePresenter::getBaseRequestParams() {
  // Raised while the request is being put together and lowered once rows are built or the request
  // fails; until then change events are ignored.
  loading_ = true;
  return Json{{"page", -1}};
}

// An answer without items counts as an empty list, so the shared orders are emptied too instead of
// keeping old ones.
void EmpWorkOrderMainPagePresenter::loadData(const std::optional<BaseEntity<WorkOrderEntity>>& envelope) {
  const QList<WorkOrderEntity> orders =
      envelope && envelope->items ? *envelope->items : QList<WorkOrderEntity>();
  // Must hold the same orders as the rows, because doAction searches this list for the order of a
  // tapped row.
  GlobalInfo::orders = orders;
  loadDataAndRefresh(orders);
}

void EmpWorkOrderMainPagePresenter::loadDataAndRefresh(const QList<WorkOrderEntity>& orders) {
  employee::WorkOrderRows built = employee::workOrderRows(orders, employee::signedInEmployeeId());
  // The merged lines are kept apart from the rows shown because isServing() judges by them later.
  merged_ = std::move(built.merged);
  loadDataWithOther(built.rows, std::nullopt);
  loading_ = false;
}

// Answers from the last build, so before the first load it judges an empty list.
bool EmpWorkOrderMainPagePresenter::isServing() const {
  return employee::isServing(merged_, employee::signedInEmployeeId());
}

// ---- page ----

EmpWorkOrderMainPage::EmpWorkOrderMainPage(QWidget* parent) : BaseMainPageState<WorkOrderDetailEntity>(parent) {
}

QWidget* EmpWorkOrderMainPage::createBuildItem(int index) {
  const WorkOrderDetailEntity* row = rowAt(index);
  if (!row) return new QWidget();
  BaseListItem::Options o;
  o.item = row;
  o.title = row->item.value_or(QString());
  o.description = row->description.value_or(QString());
  o.iconData = ListItemIcon::circle;
  // Captures the index and not the row pointer, which a rebuild of the list could leave dangling.
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void EmpWorkOrderMainPage::onTapMenu(const WorkOrderDetailEntity& item, int index) {
  Q_UNUSED(index);
  doAction(item);
}

void EmpWorkOrderMainPage::initEventBus() {
  listen<WorkOrderNotifyEvent>([this](const WorkOrderNotifyEvent&) {
    EmpWorkOrderMainPagePresenter* p = ordersPresenter();
    // A load that is out builds the rows from its own answer, so the event is dropped; otherwise
    // the rows are rebuilt from the shared list without a request.
    if (!p || p->loading()) return;
    p->isShow = false;
    p->loadDataAndRefresh(GlobalInfo::orders);
  });
}

void EmpWorkOrderMainPage::reload() {
  if (auto* p = ordersPresenter()) p->requestData(-1);
}

void EmpWorkOrderMainPage::doAction(const WorkOrderDetailEntity& row) {
  const WorkOrderEntity* order = nullptr;
  for (const WorkOrderEntity& o : GlobalInfo::orders)
    if (o.id && o.id == row.orderId) order = &o;
  if (!order) return;
  // Copied because the menu's callback runs later, when a reload may have replaced the list this
  // pointer leads into.
  const WorkOrderEntity found = *order;
  // A missing or zero cdate means not clocked on yet. It picks the menu variant and, later, the
  // direction of the clock.
  const bool notStarted = row.cdate.value_or(0) < 1;
  DateSearchDialog::showServiceAction(
      this,
      [this, row, found, notStarted](const ObjectItemEntity& choice) {
        // Choice 1 clocks, 3 adds time, 0 and 2 open the editor to add or to view; a choice
        // without an id becomes -1 and does nothing.
        const qint64 id = choice.id.value_or(-1);
        if (id == 1) {
          whileOpen(this, scanOrManual(row, notStarted, found.id.value_or(0)));
        } else if (id == 3) {
          whileOpen(this, addService(row, found));
        } else if (id == 0 || id == 2) {
          pushRoute(this, EmpOrderEditRoute{.id = row.id.value_or(0), .action = id == 0 ? PageMode::kAdd : PageMode::kViewing, .order = found}, {},
                    [this] { reload(); });
        }
      },
      notStarted);
}

// Takes the row by value, since the coroutine still needs it after the menu callback has returned.
QCoro::Task<> EmpWorkOrderMainPage::scanOrManual(WorkOrderDetailEntity row, bool notStarted, qint64 orderId) {
  QPointer<EmpWorkOrderMainPage> self(this);
  const qint64 lineId = row.id.value_or(0);
  if (option(ZELKIOption::EMPLOYEE_ASSIGN_WITH_QRCODE)) {
    auto scanning = CodeScanner::scan(this);
    const std::optional<QString> text = co_await scanning;
    // The page may be deleted during the wait, so self is tested before any member is used again.
    if (!self) co_return;
    const qint64 storeId = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
    const qint64 serverId =
        GlobalInfo::account && GlobalInfo::account->server ? GlobalInfo::account->server->id.value_or(0) : 0;
    const std::optional<qint64> roomId = row.room ? row.room->id : std::nullopt;
    // Only Accept goes on to the clock request; Nothing ends without a word, Mismatch with a
    // message.
    switch (employee::scanOutcome(text, roomId, storeId, serverId)) {
      case employee::ScanOutcome::Nothing: co_return;
      case employee::ScanOutcome::Mismatch: Toast::show(QStringLiteral("房间不匹配")); co_return;
      case employee::ScanOutcome::Accept: break;
    }
  } else {
    QString question = QStringLiteral("是否现在下钟？");
    if (notStarted) {
      auto* p = ordersPresenter();
      // Clocking on while another line runs would clock that one off, so the question says so;
      // without a presenter the plain question is asked.
      question = p && p->isServing()
                     ? QStringLiteral("当前您正处于上钟状态，如果对此工单上钟会将当前正在上钟的工单下钟，是否仍然上钟？")
                     : QStringLiteral("是否现在上钟？");
    }
    auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("请确认"), question);
    const bool yes = co_await asking;
    if (!self || !yes) co_return;
  }
  // Scan and question meet here: a row with cdate 0 is clocked on, one with a positive cdate is
  // clocked off.
  if (notStarted) {
    auto on = orderAssign(lineId, orderId);
    co_await on;
  } else {
    auto off = orderOff(lineId, orderId);
    co_await off;
  }
}

QCoro::Task<> EmpWorkOrderMainPage::orderAssign(qint64 lineId, qint64 orderId) {
  Json form = Json::object();
  // "detailid" is the line and "id" the order that holds it; orderOff uses the same pair.
  form["detailid"] = lineId;
  form["id"] = orderId;
  form["employeeid"] = employee::signedInEmployeeId();
  form["append"] = 1;
  auto sending = clock(endpoints::kOrderAssign.url(), std::move(form), QStringLiteral("您已成功打卡上钟"));
  co_await sending;
}

QCoro::Task<> EmpWorkOrderMainPage::orderOff(qint64 lineId, qint64 orderId) {
  Json form = Json::object();
  form["detailid"] = lineId;
  form["id"] = orderId;
  form["miniprogram"] = GlobalInfo::isBv();
  auto sending = clock(endpoints::kOrderOff.url(), std::move(form), QStringLiteral("您已下钟"));
  co_await sending;
}

QCoro::Task<> EmpWorkOrderMainPage::clock(QString url, Json form, QString done) {
  auto* p = ordersPresenter();
  // Test and set have no wait between them, so a second tap cannot slip in a second request.
  if (!p || busy_) co_return;
  busy_ = true;
  auto sending = p->pageRequest<Json>(std::move(url), std::move(form));
  const auto r = co_await sending;
  // Has to come before busy_ is written, as that member belongs to the closed page.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  // The flag is already free again, so she can retry after a failure.
  if (!r.ok()) co_return;
  Toast::show(done);
  reload();
}

QCoro::Task<> EmpWorkOrderMainPage::addService(WorkOrderDetailEntity row, WorkOrderEntity order) {
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("请输入加钟次数，输入内容不能为空");
  o.hintText = QStringLiteral("请输入加钟次数");
  o.keyboardType = KeyboardType::decimal;
  auto asking = pageInput(this, std::move(o));
  const std::optional<QString> text = co_await asking;
  if (!text) co_return;
  const std::optional<double> count = employee::extensionCount(*text);
  // Text that yields no usable count stops here, before anything is sent.
  if (!count) {
    Toast::show(QStringLiteral("服务次数不能小于0.5次"));
    co_return;
  }
  // Tested after the input dialog, since another request may have started while it was open.
  auto* p = ordersPresenter();
  if (!p || busy_) co_return;
  // The whole order goes back with the extension worked in, as JSON text inside the "workorder"
  // field, not as a separate line request.
  const Json sent = employee::orderWithExtension(order, row, *count, serviceMinutesOf(row).value_or(0));
  Json form = Json::object();
  form["id"] = order.id.value_or(0);
  form["workorder"] = dumpJson(sent);
  busy_ = true;
  auto sending = p->pageRequest<Json>(endpoints::kOrderUpdate.url(), std::move(form));
  const auto r = co_await sending;
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  if (!r.ok()) co_return;
  auto tip = pageTip(this, QStringLiteral("加钟成功"));
  // The list reloads only once the tip reports true.
  if (co_await tip) reload();
}

}  // namespace tallora
