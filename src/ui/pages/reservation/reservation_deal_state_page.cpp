/*
 * Moves one reservation to a new state. initState checks the right and builds either a notice or
 * the form, and the pickers feed setNewState and setReason, which both end in refresh. save
 * validates the choice and awaits updateState, which sends the status request and, for a refused
 * paid reservation, the refund request after it. The page closes with the resulting state only
 * once the requests it needs have succeeded; after a failure the choices remain for another try.
 */
#include "ui/pages/reservation/reservation_deal_state_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/reservation_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/reservation/reservation_rules.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

// A route without a reservation yields an empty entity. current_ is computed from reservation_, so
// reservation_ must stay declared before it in the class.
ReservationDealStatePage::ReservationDealStatePage(ReservationDealStateRoute route, QWidget* parent)
    : BasePage(parent), reservation_(route.reservation.value_or(ReservationEntity{})),
      current_(reservation::stateOf(reservation_)) {}

// updateState fetches the presenter as this type, so the two must change together.
BasePresenter* ReservationDealStatePage::createPresenter() { return new BasePagePresenter(); }

void ReservationDealStatePage::initState() {
  BasePage::initState();
  allowed_ = GlobalInfo::hasAuth(AllAuth::reservation_update);
  auto* form = new QWidget();
  auto* fl = new QVBoxLayout(form);
  fl->setContentsMargins(0, 8, 0, 8);
  fl->setSpacing(0);
  if (!allowed_) {
    Toast::show(QStringLiteral("无此权限"));
    auto* label = new QLabel(QStringLiteral("无此权限"));
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(label->text());
    label->setFocusPolicy(Qt::TabFocus);
    fl->addWidget(label, 1);
  } else {
    currentRow_ = new ClickItem(QStringLiteral("当前预约状态"), reservation::stateTitle(current_), {});
    fl->addWidget(currentRow_);
    stateRow_ = new ClickItem(QStringLiteral("变更状态"), QString(), [this] { _onChangeState(); });
    fl->addWidget(stateRow_);
    const QString sname = reservation_.sname.value_or(QString());
    pickRow_ = new ClickItem(QStringLiteral("选择拒绝原因"), sname.isEmpty() ? QStringLiteral("点击选择") : sname,
                             [this] { _onTapSelectRefuseReason(); });
    fl->addWidget(pickRow_);
    reasonRow_ = new ClickMultipleItem(QStringLiteral("拒绝原因"), QString(), [this] { onTapInputReason(); });
    fl->addWidget(reasonRow_);
    fl->addStretch(1);
    save_ = new MyButton(QStringLiteral("保存"));
    save_->setMinHeight(48);
    save_->setMinWidth(MyButton::kFullWidth);
    save_->setOnPressed([this] { whileOpen(this, save()); });
    fl->addWidget(save_);
  }
  MyAppBar::Options bar;
  bar.title = QStringLiteral("处理预约");
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(form, so));
  refresh();
}

void ReservationDealStatePage::refresh() {
  // Without the right the rows were never created and their pointers are null. The public setters
  // also end here, so the check cannot be left to initState.
  if (!allowed_) return;
  stateRow_->setContent(reservation::stateTitle(next_));
  // Hiding the rows does not clear reason_, so a reason already entered reappears when refusal is
  // chosen again.
  const bool refusing = next_ == ReservState::REFUSE;
  pickRow_->setVisible(refusing);
  reasonRow_->setVisible(refusing);
  reasonRow_->setSubTitle(reason_.isEmpty() ? QStringLiteral("点击输入") : reason_);
}

void ReservationDealStatePage::setNewState(ReservState s) {
  next_ = s;
  refresh();
}

void ReservationDealStatePage::setReason(const QString& text) {
  reason_ = text;
  refresh();
}

void ReservationDealStatePage::_onChangeState() {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("预约状态"), reservation::stateChoices(GlobalInfo::hasAuth(AllAuth::store_reservation_finish)),
      [this](const ObjectItemEntity& row) {
        // The row id is cast straight to the enum, so the choices must carry the numeric values of
        // ReservState as their ids.
        if (row.id) setNewState(static_cast<ReservState>(*row.id));
      });
}

void ReservationDealStatePage::_onTapSelectRefuseReason() {
  pushRouteResult(this, ReservationRefuseMainRoute{.action = 1}, [this](const QVariant& result) {
    // Leaving the list without a pick gives no ReservationRefuse. Without this check value() would
    // return a default-constructed one, and its missing item would wipe the reason already
    // entered.
    if (result.metaType() != QMetaType::fromType<ReservationRefuse>()) return;
    setReason(result.value<ReservationRefuse>().item.value_or(QString()));
  });
}

void ReservationDealStatePage::onTapInputReason() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("拒绝原因"), QStringLiteral("请填写拒绝原因"), reason_,
                                  [this](const QVariant& r) {
                                    // An invalid variant keeps the old reason, while a valid empty
                                    // text clears it.
                                    if (r.isValid()) setReason(r.toString());
                                  });
}

void ReservationDealStatePage::keyCtrlS2SaveData() {
  if (allowed_) whileOpen(this, save());
}

// The reservation is taken by value so that the coroutine frame owns a copy, which is still read
// after the first request has suspended.
QCoro::Task<NetResult<ReservState>> ReservationDealStatePage::updateState(ReservationEntity r, ReservState state) {
  auto* p = presenterAs<BasePagePresenter>();
  if (!p) co_return NetError{};
  auto sending = p->pageRequest<Json>(
      endpoints::kReservationStatus.url(),
      reservation::statusForm(reservation::StatusCaller::handlingPage, r.id.value_or(0), state, reason_));
  const auto sent = co_await sending;
  if (!sent) co_return sent.error();  // shown already, or the page (and its presenter) closed
  // The refund follows only after the refusal is accepted. A refused paid reservation thus ends as
  // REFUNDED, a refused unpaid one as REFUSE, and any other state is returned unchanged. If the
  // refund fails, the next save sends the status request again before it.
  if (state == ReservState::REFUSE && reservation::isPaid(r)) {
    Json form = Json::object();
    form["id"] = r.id.value_or(0);
    auto refunding = p->pageRequest<Json>(endpoints::kReservationExamineRefund.url(), std::move(form));
    const auto refunded = co_await refunding;
    // Refused on the server but not refunded yet: the page stays for another try.
    if (!refunded) co_return refunded.error();
    co_return ReservState::REFUNDED;
  }
  co_return state;
}

QCoro::Task<> ReservationDealStatePage::save() {
  // The button and the save shortcut both lead here; saving_ drops a second call while the first
  // waits for the server.
  if (!allowed_ || saving_) co_return;
  // A reason made of blanks alone counts as missing.
  if (next_ == ReservState::REFUSE && reason_.trimmed().isEmpty()) {
    Toast::show(QStringLiteral("请选择拒绝原因"));
    co_return;
  }
  saving_ = true;
  auto updating = updateState(reservation_, next_);
  const NetResult<ReservState> result = co_await updating;
  // After a cancel the page may already be destroyed, so this test must come before any member is
  // touched, saving_ included. The result itself is a local of the coroutine.
  if (!result && result.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Cleared before the failure return, since otherwise a failed save would block every later one.
  saving_ = false;
  if (!result) co_return;
  auto tip = pageTip(this, QStringLiteral("处理成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(result.value()));
}

}  // namespace tallora
