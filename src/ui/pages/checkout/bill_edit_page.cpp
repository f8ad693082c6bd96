/*
 * Holds what the bill pages share: the presenter's requests for a bill and its customer, small
 * layout helpers, and the BillEditPage template, whose methods read and write the page's state_.
 * The presenter turns network results into optionals, where an empty one tells the page to stop. A
 * deletion runs from the menu tap through the question for a reason and deleteFirst() to the
 * presenter, which removes the bill, notifies the member, leaves the page and then refreshes the
 * work queue.
 */
#include "ui/pages/checkout/bill_edit_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/entity/zelto/record_context.h"
#include "core/eventbus/events.h"
#include "core/mvp/common_service.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

// --------------------------------------------------------------------------------- presenter

QCoro::Task<std::optional<CustomerEntity>> ConsumeEditPresenter::requestCustomerInfo(qint64 id) {
  // A failure is not shown to the user. The caller gets none both for a failed request and for an
  // answer without a customer.
  auto loading = pageRequest<CustomerEntity>(endpoints::kCustomerQuery.url(), Json{{"id", id}},
                                             {.showError = false});
  NetResult<BaseEntity<CustomerEntity>> r = co_await loading;
  if (!r) co_return std::nullopt;
  co_return r.value().object;
}

// None means only that the page closed. Any other failure, or an answer that is not a number,
// counts as 0, so a number 3 gives 3 but the text "3" gives 0.
QCoro::Task<std::optional<qint64>> ConsumeEditPresenter::requestCustomerConsumeCount(qint64 customerId, qint64 date) {
  auto loading = pageRequest<Json>(endpoints::kCustomerQueryconsumecount.url(),
                                   Json{{"customerId", customerId}, {"date", date}},
                                   {.isShow = false, .showError = false});
  NetResult<BaseEntity<Json>> r = co_await loading;
  // Tested before the general failure below, which would turn a closed page into a count of 0.
  if (!r && r.error().code == ExceptionHandle::kCancel) co_return std::nullopt;  // the page closed
  if (!r || !r.value().object) co_return 0;
  const Json& v = *r.value().object;
  if (v.is_number()) co_return v.get<qint64>();
  co_return 0;
}

// None means the save failed; 0 means it succeeded but the answer carried no numeric id. Callers
// must therefore test whether there is a value, not whether it is above 0.
QCoro::Task<std::optional<qint64>> ConsumeEditPresenter::requestSave(QString url, Json form) {
  auto saving = pageRequest<Json>(std::move(url), std::move(form));
  NetResult<BaseEntity<Json>> r = co_await saving;
  if (!r) co_return std::nullopt;
  const std::optional<Json>& o = r.value().object;
  // The key is checked before it is read, because reading a missing key from a const Json is
  // undefined.
  if (o && o->is_object() && o->contains("id") && (*o)["id"].is_number()) co_return (*o)["id"].get<qint64>();
  co_return qint64(0);
}

QCoro::Task<std::optional<ConsumeEntity>> ConsumeEditPresenter::requestRecord(qint64 id) {
  auto reading = pageRequest<ConsumeEntity>(endpoints::kConsumeQuery.url(), Json{{"id", id}});
  NetResult<BaseEntity<ConsumeEntity>> r = co_await reading;
  if (!r || !r.value().object) co_return std::nullopt;
  co_return r.value().object;
}

QCoro::Task<> ConsumeEditPresenter::updateReservationState(qint64 reservationId, qint64 consumeId) {
  // A bill without a reservation carries no positive id and needs no request or event.
  if (reservationId <= 0) co_return;
  // Listeners hear of the finished reservation at once, before the server answers; RecordContext
  // changes only after it accepted.
  EventBus::instance().publish(UpdateReservationStateEvent{reservationId, ReservState::FINISHED, consumeId});
  auto marking = pageRequest<Json>(endpoints::kReservationStatus.url(),
                                   Json{{"force", 1}, {"id", reservationId}, {"status", "FINISHED"}},
                                   {.showError = false});
  NetResult<BaseEntity<Json>> r = co_await marking;
  if (r) RecordContext::instance().updateReservationById(reservationId, ReservState::FINISHED);
}

// Every await may outlive the page, so the QPointer is tested after each one before the page is
// used again. The reason and member are taken by value to last through the whole run.
QCoro::Task<> ConsumeEditPresenter::deleteBill(QWidget* page, qint64 id, QString reason,
                                               std::optional<CustomerEntity> member) {
  QPointer<QWidget> self(page);
  auto deleting = pageRequest<Json>(endpoints::kConsumeDelete.url(),
                                    Json{{"id", id}, {"remark", reason.toStdString()}, {"sendWx", false}});
  const NetResult<BaseEntity<Json>> done = co_await deleting;
  if (!self || !done) co_return;
  auto tip = Utils::showTipDialogAwait(page, QStringLiteral("账单删除成功"));
  co_await tip;
  if (!self) co_return;
  // The member hears of the deleted bill while the page can still ask the questions.
  NoticeKind deleted;
  deleted.create = false;
  deleted.del = true;
  auto noticing = sendSmsOrWx(page, 0, id, std::move(member), deleted);
  co_await noticing;
  if (!self) co_return;
  // Nothing below uses the page or the presenter's members, so leaving comes first. The queue
  // event follows the reload, so its listeners find the reloaded queue.
  NavigatorUtils::goBackWithParams(page, QVariant::fromValue(OperationType::DELETE));
  auto reloading = CommonService::getCurrentQueue();
  co_await reloading;
  EventBus::instance().publish(WorkQueueEvent{true, false});
}

// ------------------------------------------------------------------------- screen pieces

namespace bill_edit {

QLabel* label(const QString& text, int px, bool bold) {
  auto* l = new QLabel(text);
  // Keeps names and remarks literal: a text such as "<b>" is shown as typed instead of being read
  // as markup.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setPixelSize(px);
  f.setBold(bold);
  l->setFont(f);
  return l;
}

QVBoxLayout* column(QWidget* body) {
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  return col;
}

// Gives a group of lines its own box inside the column, so that clearLines() can empty the group
// without touching its neighbours. The returned layout belongs to the box.
QVBoxLayout* addLinesBox(QVBoxLayout* col) {
  auto* box = new QWidget();
  auto* lines = new QVBoxLayout(box);
  lines->setContentsMargins(0, 0, 0, 0);
  col->addWidget(box);
  return lines;
}

// takeAt() hands over the item, so it is deleted here. The widget goes through deleteLater(),
// since the click that causes the redraw may come from that very widget. Lines must be added as
// widgets: those inside a nested layout would stay behind.
void clearLines(QVBoxLayout* lines) {
  while (QLayoutItem* it = lines->takeAt(0)) {
    if (QWidget* w = it->widget()) w->deleteLater();
    delete it;
  }
}

QHBoxLayout* buttonBar(QWidget* bottom) {
  auto* bar = new QHBoxLayout(bottom);
  bar->setContentsMargins(16, 8, 16, 8);
  return bar;
}

// Drops the spoken result, for callers that need a Task<>. The task is taken by value so that this
// frame keeps it alive until it ends.
QCoro::Task<> announce(QCoro::Task<std::optional<QString>> speaking) { co_await speaking; }

// Accepts one line or a list of lines and compares the exact type, without conversion. Anything
// else, including the empty answer of a page left without a choice, gives an empty list.
QList<ConsumeDetailEntity> addedLines(const QVariant& answer) {
  if (answer.metaType() == QMetaType::fromType<ConsumeDetailEntity>()) return {answer.value<ConsumeDetailEntity>()};
  if (answer.metaType() == QMetaType::fromType<QList<ConsumeDetailEntity>>())
    return answer.value<QList<ConsumeDetailEntity>>();
  return {};
}

}  // namespace bill_edit

// ------------------------------------------------------------------------------ the page

template <class State>
BillEditPage<State>::BillEditPage(ConsumeEntity bill, QWidget* parent)
    : BaseUpdateChangeState<ConsumeEntity>(parent), bill_(std::move(bill)) {}

// True on the first call only, so that work tied to the first frame is not repeated on later ones.
template <class State>
bool BillEditPage<State>::firstFrame() {
  if (firstFrameDone_) return false;
  firstFrameDone_ = true;
  return true;
}

template <class State>
QCoro::Task<std::optional<CustomerEntity>> BillEditPage<State>::presetMember() {
  auto waiting = pagePause(this, 500);
  // A false pause ends the coroutine before bill_ or the presenter is touched, as the page may be
  // gone.
  if (!co_await waiting) co_return std::nullopt;
  auto loading = billPresenter()->requestCustomerInfo(bill_.customerId);
  co_return co_await loading;  // none for a page closed meanwhile
}

// Collects the once-card counts for the service and the employees already on the bill, each once
// in order of first appearance: lines by employees 7, 3, 7 give 7, 3.
template <class State>
AddServiceBindData BillEditPage<State>::serviceBindData(qint64 serviceId, qint64 ownTenths) const {
  AddServiceBindData data;
  data.onceCardCounts = state_.findOnceCardCount(serviceId, ownTenths);
  for (const auto& l : state_.consumeDetail)
    if (!data.selectedEmployeeIds.contains(l.employeeId)) data.selectedEmployeeIds.append(l.employeeId);
  return data;
}

template <class State>
void BillEditPage<State>::changeCdate() {
  if (!editable()) return;
  bill_parts::pickBillTime(this, state_.cdate.value, [this](bill_parts::BillTime t) {
    // Text and value are replaced together so that the date shown and the date kept stay the same.
    state_.cdate = {t.text, t.value};
    redraw();
  });
}

template <class State>
void BillEditPage<State>::openRemark() {
  if (!editable()) return;
  bill_parts::editRemark(this, QStringLiteral("请填写备注…"), state_.remark, [this](QString text) {
    state_.remark = std::move(text);
    redraw();
  });
}

// To be called once per page, after the state's title is settled: the title is read here, and Qt
// refuses a second layout on the same widget.
template <class State>
void BillEditPage<State>::setScaffold(QWidget* body, QWidget* bottom) {
  auto* page = new MyScrollView({body}, QMargins(), Qt::AlignLeft, bottom);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(state_.title());
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(page, so));
}

// Ignores both arguments: the bill to delete comes from state_, and the presenter itself leaves
// the page afterwards.
template <class State>
void BillEditPage<State>::onTapDeleteWithCallback(qint64, std::function<void()>) {
  if (!menuHasDeleteAuth()) return;
  whileOpen(this, deleteBill());
}

// The step between the reason and the request. True lets the deletion go on; a false would end
// deleteBill() before anything is sent.
template <class State>
QCoro::Task<bool> BillEditPage<State>::deleteFirst(QString) {
  co_return true;
}

template <class State>
QCoro::Task<> BillEditPage<State>::deleteBill() {
  auto asking = pageInput(this, {.max = 30, .min = 1, .title = QStringLiteral("删除原因")});
  const std::optional<QString> reason = co_await asking;  // none for a page closed meanwhile
  if (!reason) co_return;
  auto before = deleteFirst(*reason);
  if (!co_await before) co_return;
  // The reason becomes the remark of the delete request, and the customer now in the state is the
  // one notified.
  auto deleting = billPresenter()->deleteBill(this, state_.bill.id.value_or(0), *reason, state_.customer);
  co_await deleting;
}

// The template's bodies are in this source file, so each state must be instantiated here; a page
// with another state would compile but fail to link.
template class BillEditPage<ConsumeEditState>;
template class BillEditPage<ConsumeOnceCardState>;

}  // namespace tallora
