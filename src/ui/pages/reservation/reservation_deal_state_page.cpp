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

ReservationDealStatePage::ReservationDealStatePage(std::optional<ReservationEntity> reservation, QWidget* parent)
    : BasePage(parent), reservation_(reservation.value_or(ReservationEntity{})),
      current_(reservation::stateOf(reservation_)) {}

BasePresenter* ReservationDealStatePage::createPresenter() { return new BasePagePresenter(); }

void ReservationDealStatePage::initState() {
  BasePage::initState();
  allowed_ = GlobalInfo::hasAuth(AllAuth::reservation_update);
  QPointer<ReservationDealStatePage> self(this);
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
    save_->setOnPressed([self] { if (self) runDetached(self->save(), "reservation handling"); });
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
  if (!allowed_) return;
  stateRow_->setContent(reservation::stateTitle(next_));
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
  QPointer<ReservationDealStatePage> self(this);
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("预约状态"), reservation::stateChoices(GlobalInfo::hasAuth(AllAuth::store_reservation_finish)),
      [self](const ObjectItemEntity& row) {
        if (self && row.id) self->setNewState(static_cast<ReservState>(*row.id));
      });
}

void ReservationDealStatePage::_onTapSelectRefuseReason() {
  QPointer<ReservationDealStatePage> self(this);
  NavigatorUtils::pushResult(this, QStringLiteral("/ReservationRefuseMain?action=1"), [self](const QVariant& result) {
    if (!self || result.metaType() != QMetaType::fromType<ReservationRefuse>()) return;
    self->setReason(result.value<ReservationRefuse>().item.value_or(QString()));
  });
}

void ReservationDealStatePage::onTapInputReason() {
  QPointer<ReservationDealStatePage> self(this);
  NavigatorUtils::goInputTextPage(this, QStringLiteral("拒绝原因"), QStringLiteral("请填写拒绝原因"), reason_,
                                  [self](const QVariant& r) {
                                    if (self && r.isValid()) self->setReason(r.toString());
                                  });
}

void ReservationDealStatePage::keyCtrlS2SaveData() {
  if (allowed_) whileOpen(this, save());
}

QCoro::Task<std::optional<ReservState>> ReservationDealStatePage::updateState(ReservationEntity r, ReservState state) {
  auto* p = presenterAs<BasePagePresenter>();
  if (!p) co_return std::nullopt;
  QPointer<BasePagePresenter> guard(p);
  auto sending = p->pageRequest<Json>(
      endpoints::kReservationStatus.url(),
      reservation::statusForm(reservation::StatusCaller::handlingPage, r.id.value_or(0), state, reason_));
  const auto sent = co_await sending;
  if (!sent || !guard) co_return std::nullopt;
  if (state == ReservState::REFUSE && reservation::isPaid(r)) {
    Json form = Json::object();
    form["id"] = r.id.value_or(0);
    auto refunding = guard->pageRequest<Json>(endpoints::kReservationExamineRefund.url(), std::move(form));
    const auto refunded = co_await refunding;
    // Refused on the server but not refunded yet: the page stays for another try.
    if (!refunded) co_return std::nullopt;
    co_return ReservState::REFUNDED;
  }
  co_return state;
}

QCoro::Task<> ReservationDealStatePage::save() {
  if (!allowed_ || saving_) co_return;
  if (next_ == ReservState::REFUSE && reason_.trimmed().isEmpty()) {
    Toast::show(QStringLiteral("请选择拒绝原因"));
    co_return;
  }
  QPointer<ReservationDealStatePage> self(this);
  saving_ = true;
  auto updating = updateState(reservation_, next_);
  const std::optional<ReservState> result = co_await updating;
  if (!self) co_return;
  saving_ = false;
  if (!result) co_return;
  auto tip = Toast::showTipDialog(QStringLiteral("处理成功"), {}, this);
  co_await tip;
  if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(*result));
}

}  // namespace tallora
