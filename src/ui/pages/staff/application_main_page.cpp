/*
 * Lists the join applications with the open ones on top and carries out what the user decides
 * about a row. The page owns the menu and the dialogs, while the presenter sends the requests and
 * reports success as a bool. A decision runs from onTapEdit through runMenu, where the right is
 * checked, to accept, refuse or remove. Rows are found again by id after each wait, because an
 * index taken before it may no longer fit the list.
 */
#include "ui/pages/staff/application_main_page.h"

#include <QPointer>
#include <algorithm>

#include "core/endpoints/staff_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/staff/staff_routes.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Shows the refusal itself, so a caller that gets false just returns.
bool mayDecide() {
  if (GlobalInfo::hasAuth(AllAuth::ea)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// An application without a state counts as position 0, which keeps the comparison below defined
// for such rows.
int statePosition(const ApplicationEntity& a) { return a.state ? int(*a.state) : 0; }

}  // namespace

std::optional<Json> EmployeeApplicationPresenter::getBaseRequestParams() {
  return Json{{"page", -1}, {"criteria", "state=3"}};
}

// The envelope arrives const, so a copy is sorted and handed to the base. The stable sort keeps
// the received order among equal states: positions 0, 2, 1, 2 become 2, 2, 1, 0, with the two 2s
// in their old order. An envelope without items passes through unsorted.
void EmployeeApplicationPresenter::loadData(const std::optional<BaseEntity<ApplicationEntity>>& envelope) {
  std::optional<BaseEntity<ApplicationEntity>> sorted = envelope;
  if (sorted && sorted->items)
    std::stable_sort(sorted->items->begin(), sorted->items->end(),
                     [](const ApplicationEntity& a, const ApplicationEntity& b) { return statePosition(a) > statePosition(b); });
  BaseListPagePresenter::loadData(sorted);
}

// Takes the application by value, so the coroutine keeps its own copy while the question and the
// request are pending.
QCoro::Task<bool> EmployeeApplicationPresenter::dealApplication(bool accept, ApplicationEntity application,
                                                                qint64 employeeId) {
  const QString what = accept ? QStringLiteral("同意并关联") : QStringLiteral("拒绝");
  auto asking = pageAsk(page(), QStringLiteral("温馨提示"), QStringLiteral("确定要") + what + QStringLiteral("该员工的加入申请吗？"));
  if (!co_await asking) co_return false;  // declined, or the page (and this presenter) closed
  Json form{{"id", application.id.value_or(0)}};
  // The employee id is sent for an acceptance only; the 0 that refuse passes never reaches the
  // form.
  if (accept) form["employeeid"] = employeeId;
  // The state travels as the enumerator's name, not as its number.
  form["state"] = toStd(enumNameQ(accept ? ApplicationState::ADDED : ApplicationState::REFUSED));
  auto sending = pageRequest<Json>(endpoints::kApplicantUpdatestate.url(), std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await sending;
  co_return bool(done);
}

// Asks nothing itself: remove must have its question answered before calling this.
QCoro::Task<bool> EmployeeApplicationPresenter::deleteApplication(qint64 id) {
  auto sending = pageRequest<Json>(endpoints::kApplicantDelete.url(), Json{{"id", id}});
  const NetResult<BaseEntity<Json>> done = co_await sending;
  co_return bool(done);
}

EmployeeApplicationMainPage::EmployeeApplicationMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("EmployeeApplicationMainPage"));
}

QWidget* EmployeeApplicationMainPage::createBuildItem(int index) {
  const ApplicationEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  // The row is looked up again at the tap and copied, so the callback holds no pointer into the
  // list and a tap on a row that has gone does nothing.
  o.onTapMenu = [this, index] {
    if (const ApplicationEntity* row = rowAt(index)) onTapMenu(ApplicationEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

void EmployeeApplicationMainPage::onTapEdit(const ApplicationEntity& item, int) {
  // An application without a state differs from NOT_HANDLED too, so it opens no menu either.
  if (item.state != ApplicationState::NOT_HANDLED) return;
  const QString remark = item.remark.value_or(QString());
  // The first row only displays the applicant's remark; its id 0 is what runMenu ignores.
  ObjectItemEntity verify(0, QStringLiteral("验证信息"));
  verify.description = remark.isEmpty() ? QStringLiteral("无") : remark;
  const QList<ObjectItemEntity> rows{verify, ObjectItemEntity(1, QStringLiteral("同意")),
                                     ObjectItemEntity(2, QStringLiteral("拒绝")),
                                     ObjectItemEntity(3, QStringLiteral("删除"))};
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), rows,
      [this, item](const ObjectItemEntity& row) { runMenu(row.id.value_or(0), item); });
}

void EmployeeApplicationMainPage::runMenu(qint64 id, const ApplicationEntity& item) {
  // Tested before the right, so a tap on the remark row never brings up the refusal toast.
  if (id == 0) return;
  if (!mayDecide()) return;
  if (id == 1) accept(item);
  else if (id == 2) whileOpen(this, refuse(item));
  else if (id == 3) whileOpen(this, remove(item));
}

// Rows without an id compare as 0, so looking for 0 finds the first of them.
int EmployeeApplicationMainPage::indexOf(qint64 id) const {
  for (int i = 0; i < provider.size(); ++i)
    if (rowAt(i)->id.value_or(0) == id) return i;
  return -1;
}

// Edits a copy of the row and passes it on through onTapEditCallback. If the application has left
// the list meanwhile, nothing changes.
void EmployeeApplicationMainPage::setState(qint64 id, ApplicationState state) {
  const int i = indexOf(id);
  if (i < 0) return;
  ApplicationEntity row = *rowAt(i);
  row.state = state;
  onTapEditCallback(i, row);
}

void EmployeeApplicationMainPage::accept(ApplicationEntity item) {
  // Back from the picker without an employee: nothing more happens.
  pushRouteResult(this, EmployeeMainRoute{.select = true}, [this, item](const QVariant& r) {
    // The picker's result is a QVariant; only one holding exactly an EmployeeItemEntity starts the
    // link.
    if (r.metaType() == QMetaType::fromType<EmployeeItemEntity>())
      whileOpen(this, link(item, r.value<EmployeeItemEntity>()));
  });
}

QCoro::Task<> EmployeeApplicationMainPage::link(ApplicationEntity item, EmployeeItemEntity employee) {
  const qint64 employeeId = employee.id.value_or(0);
  auto deciding = presenterAs<EmployeeApplicationPresenter>()->dealApplication(true, item, employeeId);
  if (!co_await deciding) co_return;
  // Reached only after the server accepted, so a declined question or a failed request leaves both
  // the row and the employee cache as they were.
  setState(item.id.value_or(0), ApplicationState::ADDED);
  // Linked until the cache is read again from the server.
  for (EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id.value_or(0) == employeeId) e.cloudId = employeeId;
  auto tip = pageTip(this, QStringLiteral("关联成功，此员工可登录QuorvathTallora手机客户端查看当前排钟及个人提成等数据！"));
  co_await tip;
}

QCoro::Task<> EmployeeApplicationMainPage::refuse(ApplicationEntity item) {
  auto deciding = presenterAs<EmployeeApplicationPresenter>()->dealApplication(false, item, 0);
  if (!co_await deciding) co_return;
  setState(item.id.value_or(0), ApplicationState::REFUSED);
  Toast::show(QStringLiteral("已拒绝该申请"));
}

QCoro::Task<> EmployeeApplicationMainPage::remove(ApplicationEntity item) {
  // The question is asked here, unlike for accepting and refusing, where dealApplication asks it.
  auto asking = pageAsk(this, QString(), deleteQuestion(QStringLiteral("入店申请"), item.name.value_or(QString())));
  if (!co_await asking) co_return;
  auto deleting = presenterAs<EmployeeApplicationPresenter>()->deleteApplication(item.id.value_or(0));
  if (!co_await deleting) co_return;
  const int i = indexOf(item.id.value_or(0));
  if (i >= 0) onDeleteCallback(i);
}

}  // namespace tallora
