/*
 * Builds the technician's home menu and runs the quick actions on her current line. Each refresh
 * goes through requestData to load(), which replaces GlobalInfo::orders, picks the current line
 * from it and hands the finished menu rows to loadData. Change notices and successful actions take
 * this same path, so the row and its actions follow the server's state. The page only asks or lets
 * her choose; the presenter sends the request and reports success as a bool.
 */
#include "ui/pages/employee/employee_main_page.h"

#include "core/endpoints/work_order_endpoints.h"
#include "core/enums/zelki_option.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/setting_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/common_view/web_view_windows_page.h"
#include "ui/pages/employee/employee_rules.h"
#include "ui/widgets/double_tap_back_exit_app.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

// ---- presenter ----

void EmployeeMainPagePresenter::requestData(int page) {
  Q_UNUSED(page);
  // Starts the load and returns at once, so the rows are not yet renewed when requestData returns.
  whileOpen(viewAs<BasePage>(), load());
}

QCoro::Task<> EmployeeMainPagePresenter::load() {
  Json form = Json::object();
  form["page"] = -1;
  form["order"] = toStd(CriterionUtils::order(QStringLiteral("cdate"), false));
  PageRequestOptions o;
  o.isShow = false;
  o.showError = false;
  auto loading = pageRequest<WorkOrderEntity>(endpoints::kOrderQuerylist.url(), std::move(form), o);
  const auto r = co_await loading;
  // Only a cancelled request stops here; other failures go on and still build the menu.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  std::optional<ObjectItemEntity> current;
  // After a failure the shared orders keep their last content and current stays empty, so the menu
  // is built without a current line.
  if (r.ok()) {
    GlobalInfo::orders = r.value().items.value_or(QList<WorkOrderEntity>());
    current = employee::currentServiceRow(GlobalInfo::orders, employee::signedInEmployeeId());
  }
  // The rows are made locally, but loadData takes an answer envelope, so they are wrapped in one
  // that reads as a success.
  BaseEntity<ObjectItemEntity> e;
  e.code = 200;
  e.result = QStringLiteral("success");
  e.items = employee::menuRows(current, GlobalInfo::hasAuth(AllAuth::wq), GlobalInfo::hasAuth(AllAuth::an));
  loadData(e);
}

QCoro::Task<bool> EmployeeMainPagePresenter::pauseOrContinueService(qint64 lineId, bool pause, qint64 minutes) {
  Json form = Json::object();
  form["detailId"] = lineId;
  form["pause"] = pause;
  // Minutes count for a pause only: pausing for 10 sends 10, continuing sends 0 whatever was
  // passed.
  form["duration"] = pause ? minutes : 0;
  auto sending = pageRequest<Json>(endpoints::kOrderPauseorresume.url(), std::move(form));
  const auto r = co_await sending;
  // Cancel and failure both end here, before the message and the reload.
  if (!r.ok()) co_return false;
  Toast::show(pause ? QStringLiteral("服务已暂停") : QStringLiteral("服务已继续"));
  // Not awaited: the caller gets true while the reload is still running.
  requestData(1);
  co_return true;
}

// Sends the line id alone, with no count or duration, unlike the added time of the orders page.
QCoro::Task<bool> EmployeeMainPagePresenter::addService(qint64 lineId) {
  Json form = Json::object();
  form["detailId"] = lineId;
  auto sending = pageRequest<Json>(endpoints::kOrderQuickadd.url(), std::move(form));
  const auto r = co_await sending;
  if (!r.ok()) co_return false;
  Toast::show(QStringLiteral("加钟成功"));
  requestData(1);
  co_return true;
}

// ---- page ----

EmployeeMainPage::EmployeeMainPage(QWidget* parent) : BaseManagerMainPageState(parent) {
}

void EmployeeMainPage::initState() {
  // The root of her session: no way back, a second back within 2.5 s leaves for the desktop.
  isShowBack = false;
  BaseManagerMainPageState::initState();
  // Made a child of the page, so it lives as long as the page does.
  auto* guard = new DoubleTapBackExitApp(nullptr, this);
  // Takes no room: it is there for the back handling, not to be seen.
  guard->setFixedSize(0, 0);
}

void EmployeeMainPage::initEventBus() {
  // Fetches the orders anew instead of rebuilding from the shared list, which is how that list
  // gets the change.
  listen<WorkOrderNotifyEvent>([this](const WorkOrderNotifyEvent&) {
    if (!homePresenter()) return;
    homePresenter()->isShow = true;
    homePresenter()->requestData(1);
  });
}

void EmployeeMainPage::onTapMenuCallback(const ObjectItemEntity& item) {
  // The ids are those of the rows menuRows built; 3 is the current line, the row that carries an
  // entity for doAction. Other ids do nothing here.
  switch (item.id.value_or(-1)) {
    case 2: whileOpen(this, logOff()); break;
    case 3: doAction(item); break;
    case 4: goWebViewPage(this, QStringLiteral("隐私政策")); break;
    default: break;
  }
}

QCoro::Task<> EmployeeMainPage::logOff() {
  auto asking = SettingUtils::logoff(this);
  co_await asking;
}

void EmployeeMainPage::doAction(const ObjectItemEntity& row) {
  const auto* line = row.entityAs<WorkOrderDetailEntity>();
  // A row that carries no line has no actions.
  if (!line) return;
  // The choices depend on the line, the store's quick-add option, her right to pause and the
  // present time, so they are worked out at each tap.
  const QList<ObjectItemEntity> menu = employee::currentLineActions(
      *line, StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_EMPLOYEE_QUICK_ADD_SERVICE).toBool(),
      GlobalInfo::hasAuth(AllAuth::c_pause_workorder), Clock::currentMs());
  if (menu.isEmpty()) return;
  // Only the id goes into the callback, because line points into the row, which a reload may
  // replace while the menu is open.
  const qint64 lineId = line->id.value_or(0);
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), menu,
                                                  [this, lineId](const ObjectItemEntity& choice) {
                                                    // 0 adds time and 2 continues, each after a
                                                    // question; 1 opens the choice of pause length.
                                                    switch (choice.id.value_or(-1)) {
                                                      case 0: whileOpen(this, quickAdd(lineId)); break;
                                                      case 1: choosePause(lineId); break;
                                                      case 2: whileOpen(this, resume(lineId)); break;
                                                      default: break;
                                                    }
                                                  });
}

QCoro::Task<> EmployeeMainPage::quickAdd(qint64 lineId) {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要加钟吗？"));
  // The presenter is looked up after the answer, not before the wait, so a page that lost it
  // meanwhile sends nothing.
  if (!co_await asking || !homePresenter()) co_return;
  auto adding = homePresenter()->addService(lineId);
  co_await adding;
}

void EmployeeMainPage::choosePause(qint64 lineId) {
  QList<ObjectItemEntity> choices;
  for (qint64 minutes : {5, 10, 15}) {
    ObjectItemEntity e(minutes, QString::number(minutes) + QStringLiteral("分钟"));
    // The minutes travel as the payload, and the callback reads this and not the id: the "10分钟"
    // row sends a duration of 10.
    e.entity = minutes;
    choices << e;
  }
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("暂停时长选择"), choices, [this, lineId](const ObjectItemEntity& e) {
        auto* p = homePresenter();
        if (!p) return;
        auto pausing = p->pauseOrContinueService(lineId, true, payloadAs<qint64>(e.entity).value_or(0));
        // whileOpen is given a task without a result, so the bool task is wrapped. It is passed as
        // a parameter because parameters live in the coroutine's frame; a capture would die with
        // the temporary lambda at the end of this statement.
        whileOpen(this, [](QCoro::Task<bool> pausing) -> QCoro::Task<> { co_await pausing; }(std::move(pausing)));
      });
}

QCoro::Task<> EmployeeMainPage::resume(qint64 lineId) {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要继续服务吗？"));
  if (!co_await asking || !homePresenter()) co_return;
  // The 0 is a filler, as continuing sends no pause length of its own.
  auto resuming = homePresenter()->pauseOrContinueService(lineId, false, 0);
  co_await resuming;
}

}  // namespace tallora
