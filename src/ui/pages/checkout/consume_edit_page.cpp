#include "ui/pages/checkout/consume_edit_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <QScopeGuard>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/entity/zelto/record_context.h"
#include "core/enums/auth.h"
#include "core/enums/others.h"
#include "core/eventbus/events.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/mvp/common_service.h"
#include "core/net/dio_utils.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "platform/uuid/uuid_source.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/data/add_service_bind_data.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// The change bit of the work orders (the session reloads its open orders on it).
constexpr qint64 kCheckoutOrdersChangeBit = 0x200;

}  // namespace

using bill_edit::label;

// ---------------------------------------------------------------------------------- the page

ConsumeEditPage::ConsumeEditPage(ConsumeEditRoute route, QWidget* parent)
    : BillEditPage<ConsumeEditState>(std::move(route.bill), parent),
      args_{.action = route.action,
            .type = route.type,
            .opener = route.model == 1 ? BillOpener::RecordList : BillOpener::Other,
            // A boss checkout is the signed-in boss's only.
            .boss = route.boss && GlobalInfo::role == RoleEnum::BOSS,
            .hideDelete = route.hideDelete,
            .noPassword = route.noPassword,
            .fromCustomerManager = route.fromCustomerManager,
            .orderId = route.orderId,
            .orderItemId = route.orderItemId,
            .orderTime = route.orderTime,
            .reservationId = route.reservationId} {
  setObjectName(QStringLiteral("ConsumeEditPage"));
}

bool ConsumeEditPage::menuHasUpdateAuth() const { return GlobalInfo::hasAuth(AllAuth::udcr); }

bool ConsumeEditPage::menuHasDeleteAuth() const {
  return GlobalInfo::hasAuth(AllAuth::udcr) && !state_.args.hideDelete;
}

QString ConsumeEditPage::getActionName() const {
  const PageMode mode = pageMode;
  if (mode == kViewing && fromRecordList()) return {};
  if (GlobalInfo::role == RoleEnum::ACCOUNTING || GlobalInfo::role == RoleEnum::EMPLOYEE) return {};
  const bool update = menuHasUpdateAuth(), del = menuHasDeleteAuth();
  if (mode != kViewing)
    return fromRecordList() && mode == kEditing && del ? QStringLiteral("删除") : QString();
  if (update && del) return QStringLiteral("菜单");
  if (del) return QStringLiteral("删除");
  if (update) return QStringLiteral("编辑");
  return {};
}

void ConsumeEditPage::initState() {
  BaseUpdateChangeState<ConsumeEntity>::initState();
  state_.open(args_, bill_, ConsumeEditOptions::load());
  auto money = [this](const char* key, const QString& title, const QString& text) {
    auto* c = new TextEditController(QString::fromUtf8(key), title,
                                     {.keyboardType = KeyboardType::decimal, .maxLength = 9, .text = text}, this);
    return c;
  };
  const bool member = state_.type == 1;
  shouldPayCtl_ = money("shouldPay", state_.isAdd ? QStringLiteral("应收") : QStringLiteral("账单总应收"),
                        state_.shouldPayText);
  realPayCtl_ = money("realPay", state_.isAdd ? QStringLiteral("实收") : QStringLiteral("账单总实收"),
                      state_.realPayText);
  majorCtl_ = money("majorPaymentValue", member ? QStringLiteral("会员卡支付") : QStringLiteral("主支付金额"),
                    state_.majorText);
  secondaryCtl_ = money("secondaryPaymentValue", member ? QStringLiteral("补差价金额") : QStringLiteral("次支付金额"),
                        state_.secondaryText);
  pointsCtl_ = new TextEditController(QStringLiteral("points"), QStringLiteral("获得积分"),
                                      {.keyboardType = KeyboardType::number, .maxLength = 6, .text = state_.pointsText},
                                      this);
  initControllerMap({shouldPayCtl_, realPayCtl_, majorCtl_, secondaryCtl_, pointsCtl_});
  build();
  redraw();
}

void ConsumeEditPage::updateElementFrame() {
  BaseUpdateChangeState<ConsumeEntity>::updateElementFrame();
  if (!firstFrame()) return;
  // A bill that names its member loads that member's current record, in every mode.
  if (bill_.customerId >= 1) whileOpen(this, loadPresetMember());
  if (state_.args.action != PageMode::kAdd || !state_.isAdd || bill_.customerId >= 1) return;
  if (state_.type == 1)
    selectCustomer();
  else if (state_.args.orderId < 1 && state_.consumeDetail.isEmpty())
    selectService();
}

QCoro::Task<> ConsumeEditPage::loadPresetMember() {
  auto loading = presetMember();
  const std::optional<CustomerEntity> member = co_await loading;
  if (!member) co_return;
  auto setting = setCustomerInfo(*member);
  co_await setting;
}

QCoro::Task<> ConsumeEditPage::setCustomerInfo(CustomerEntity member) {
  const auto kind = member.grade ? member.grade->cardType.value_or(CardType::NORMAL) : CardType::NORMAL;
  qint64 count = 0;
  if (kind == CardType::TIME_CARD || kind == CardType::EQUITY_CARD) {
    auto counting = billPresenter()->requestCustomerConsumeCount(member.id.value_or(0),
                                                                                   state_.bill.cdate.value_or(0));
    const std::optional<qint64> counted = co_await counting;
    if (!counted) co_return;  // the page closed
    count = *counted;
  }
  state_.setCustomerInfo(std::move(member), count);
  redraw();
  if (state_.addServiceAfterMember()) {
    auto waiting = pagePause(this, 100);
    if (co_await waiting) selectService();
  }
}

// ------------------------------------------------------------------------------ the screen

void ConsumeEditPage::build() {
  auto* body = new QWidget();
  QVBoxLayout* col = bill_edit::column(body);

  reservationRow_ = label(QString());
  col->addWidget(reservationRow_);

  member_ = MemberLine::build(this, pageMode == kAdd ? QStringLiteral("选择会员") : QStringLiteral("会员信息"),
                              [this] { selectCustomer(); }, [this]() -> const auto& { return state_.customer; });
  QWidget* memberLine = member_.line;
  col->addWidget(memberLine);
  memberLine->setVisible(state_.type != 0);
  memberLine->setObjectName(QStringLiteral("memberLine"));

  col->addWidget(label(QStringLiteral("服务详单"), 15, true));
  addService_ = new MyButton(QStringLiteral("添加服务项"));
  addService_->setOnPressed([this] { selectService(); });
  col->addWidget(addService_);
  lines_ = bill_edit::addLinesBox(col);

  goodsHeading_ = label(QStringLiteral("商品详单"), 15, true);
  col->addWidget(goodsHeading_);
  addGoods_ = new MyButton(QStringLiteral("添加商品"));
  addGoods_->setOnPressed([this] { selectGoods(); });
  col->addWidget(addGoods_);
  goodsLines_ = bill_edit::addLinesBox(col);

  mergeRow_ = new ClickItem(QStringLiteral("添加其他工单一起结账"), QString(), [this] { makeWithOtherOrder(); });
  col->addWidget(mergeRow_);

  shouldDetail_ = label(QString());
  realDetail_ = label(QString());
  shouldDetail_->setAccessibleName(QStringLiteral("应收明细"));
  realDetail_->setAccessibleName(QStringLiteral("实收明细"));
  col->addWidget(shouldDetail_);
  col->addWidget(realDetail_);
  prepaymentRow_ = label(QString());
  prepaymentRow_->setAccessibleName(QStringLiteral("预约支付信息"));
  col->addWidget(prepaymentRow_);

  cdateRow_ = new ClickItem(QStringLiteral("消费时间"), state_.cdate.text, [this] { changeCdate(); });
  col->addWidget(cdateRow_);

  majorBox_ = new QWidget();
  auto* mbl = new QHBoxLayout(majorBox_);
  mbl->setContentsMargins(0, 0, 0, 0);
  majorChoice_ = new ClickItem(QStringLiteral("主支付方式"), QString(), [this] { choosePayment(true); });
  mbl->addWidget(majorChoice_, 1);
  majorField_ = new TextFieldItem(majorCtl_, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                if (syncing_) return;
                                                state_.majorText = t;
                                                state_.updateRealPay(t, true);
                                                syncFields();
                                              }});
  mbl->addWidget(majorField_, 1);
  col->addWidget(majorBox_);

  secondaryBox_ = new QWidget();
  auto* sbl = new QHBoxLayout(secondaryBox_);
  sbl->setContentsMargins(0, 0, 0, 0);
  // The walk-in title and the member's make-up title: a plain bill can become a member bill.
  walkInSecondary_ = new ClickItem(QStringLiteral("次支付方式"), QString(), [this] { choosePayment(false); });
  memberSecondary_ = new ClickItem(QStringLiteral("补差价支付"), QString(), [this] { choosePayment(false); });
  sbl->addWidget(walkInSecondary_, 1);
  sbl->addWidget(memberSecondary_, 1);
  secondaryField_ = new TextFieldItem(secondaryCtl_, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                        if (syncing_) return;
                                                        state_.secondaryText = t;
                                                        state_.updateRealPay(t, false);
                                                        syncFields();
                                                      }});
  sbl->addWidget(secondaryField_, 1);
  col->addWidget(secondaryBox_);

  pointsPaidRow_ = new ClickItem(QStringLiteral("消耗积分"), QString::number(state_.pointsPaid), {}, {.enabled = false});
  col->addWidget(pointsPaidRow_);
  pointsField_ = new TextFieldItem(pointsCtl_, {.onChanged = [this](const QString& t) {
                                     if (!syncing_) state_.pointsText = t;
                                   }});
  col->addWidget(pointsField_);

  remarkRow_ = new ClickItem(QStringLiteral("备注"), QString(), [this] { openRemark(); });
  col->addWidget(remarkRow_);
  operatorRow_ = new ClickItem(QStringLiteral("操作员"), bill_.oname.value_or(QString()), {}, {.enabled = false});
  consoleRow_ = new ClickItem(QStringLiteral("操作终端"), bill_.console.value_or(QString()), {}, {.enabled = false});
  col->addWidget(operatorRow_);
  col->addWidget(consoleRow_);
  col->addStretch(1);

  bottom_ = new QWidget();
  QHBoxLayout* bl = bill_edit::buttonBar(bottom_);
  confirm_ = new MyButton(StringEx::withCtrlS(QStringLiteral("确认结账")));
  confirm_->setOnPressed([this] { keyCtrlS2SaveData(); });
  second_ = new MyButton();
  second_->setOnPressed([this] {
    if (state_.type == 1) {
      if (save_.open()) whileOpen(this, saveOrUpdate(CheckoutMode::Points));
      return;
    }
    selectCustomer(true);
  });
  saveButton_ = new MyButton(StringEx::withCtrlS(QStringLiteral("保存")));
  saveButton_->setOnPressed([this] { keyCtrlS2SaveData(); });
  bl->addWidget(confirm_);
  bl->addWidget(second_);
  bl->addWidget(saveButton_);
  setScaffold(body, bottom_);
}

void ConsumeEditPage::rebuildLines() {
  bill_edit::clearLines(lines_);
  bill_edit::clearLines(goodsLines_);
  const bool tappable = editable() && state_.args.orderId < 1;
  for (int i = 0; i < state_.consumeDetail.size(); ++i) {
    const ConsumeDetailEntity& l = state_.consumeDetail.at(i);
    auto* row = new ClickItem(l.findConsumeItem(), l.findConsumeDescriptionWithPayRemark(state_.type),
                              [this, i] { editServiceLine(i); }, {.enabled = tappable});
    row->setAccessibleDescription(QStringLiteral("服务"));
    lines_->addWidget(row);
  }
  for (int i = 0; i < state_.supplyDetail.size(); ++i) {
    const SupplyDetailEntity& l = state_.supplyDetail.at(i);
    const QString name = l.gname.value_or(QString());
    const QString title = (name.isEmpty() ? QString() : name + QStringLiteral("，")) + QString::number(l.goodCount) +
                          QStringLiteral("件");
    auto* row = new ClickItem(title, l.findConsumeWithPayRemarkDescription(state_.type),
                              [this, i] { editGoodsLine(i); }, {.enabled = tappable});
    row->setAccessibleDescription(QStringLiteral("商品"));
    goodsLines_->addWidget(row);
  }
}

void ConsumeEditPage::syncFields() {
  syncing_ = true;
  auto set = [](TextEditController* c, const QString& t) {
    if (c && c->getText() != t) c->setText(t);
  };
  set(shouldPayCtl_, state_.shouldPayText);
  set(realPayCtl_, state_.realPayText);
  set(majorCtl_, state_.majorText);
  set(secondaryCtl_, state_.secondaryText);
  set(pointsCtl_, state_.pointsText);
  syncing_ = false;
  const bool onceRes = state_.reservationLinesUseOnceCard();
  const bool showTotals = state_.shouldPayAmount() > Money() && !onceRes;
  shouldDetail_->setVisible(showTotals);
  realDetail_->setVisible(showTotals);
  shouldDetail_->setText(QStringLiteral("应收明细：") + state_.shouldPayDetail());
  realDetail_->setText(QStringLiteral("实收明细：") + state_.realPayDetail());
  secondaryBox_->setVisible(!state_.secondaryPaymentHidden() && !onceRes);
  secondaryField_->setVisible(state_.secondaryPayment.value != 0);
  for (ClickItem* row : {walkInSecondary_.data(), memberSecondary_.data()}) row->setContent(state_.secondaryPayment.text);
  walkInSecondary_->setVisible(state_.type != 1);
  memberSecondary_->setVisible(state_.type == 1);
  prepaymentRow_->setText(QStringLiteral("预约支付信息：") + state_.prepaymentText());
}

void ConsumeEditPage::redraw() {
  const bool viewing = pageMode == kViewing;
  const bool onceRes = state_.reservationLinesUseOnceCard();
  const bool hasMember = state_.bill.customerId >= 1 || state_.customer;
  reservationRow_->setVisible(hasMember && (state_.args.reservationId >= 1 || state_.bill.rid.value_or(0) >= 1));
  reservationRow_->setText(QStringLiteral("预约信息：") + state_.reservationInfo.value_or(QString()));
  if (QWidget* line = findChild<QWidget*>(QStringLiteral("memberLine"))) line->setVisible(state_.type != 0);
  member_.show(state_.customerRow.text, state_.customer);
  addService_->setVisible(state_.addServiceShown());
  goodsHeading_->setVisible(state_.showGoods && state_.options.enableGoods && !onceRes);
  addGoods_->setVisible(state_.addGoodsShown());
  mergeRow_->setVisible(state_.args.orderId != 0 && !onceRes);
  prepaymentRow_->setVisible(state_.args.reservationId >= 1);
  cdateRow_->setVisible(!state_.isAdd);
  cdateRow_->setContent(state_.cdate.text);

  majorBox_->setVisible(!state_.majorPaymentHidden() && !onceRes);
  majorChoice_->setVisible(state_.type != 1);
  majorChoice_->setContent(state_.majorPayment.text);
  majorChoice_->setEnabled(!viewing);
  const auto kind = state_.memberCardType().value_or(CardType::NORMAL);
  majorCtl_->setEnabled(!viewing && !(state_.type == 1 && (kind == CardType::EQUITY_CARD || kind == CardType::TIME_CARD)));
  walkInSecondary_->setEnabled(!viewing);
  memberSecondary_->setEnabled(!viewing);
  secondaryCtl_->setEnabled(!viewing);

  pointsPaidRow_->setVisible(!state_.isAdd && state_.pointsPaid >= 1);
  pointsField_->setVisible(state_.type == 1 && state_.options.pointsOn && state_.gradePointable &&
                           state_.options.showPoints);
  pointsCtl_->setEnabled(pageMode == kEditing);
  remarkRow_->setContent(state_.remark.isEmpty() ? QStringLiteral("请填写备注") : state_.remark);
  operatorRow_->setVisible(pageMode != kAdd);
  consoleRow_->setVisible(pageMode != kAdd);

  bottom_->setVisible(!viewing);
  const bool newBill = state_.isAdd;
  confirm_->setVisible(newBill);
  for (MyButton* b : {confirm_.data(), second_.data(), saveButton_.data()}) b->setEnabled(save_.open());
  saveButton_->setVisible(!newBill && pageMode == kEditing);
  const bool pointsButton = state_.type == 1 && state_.options.pointsOn;
  second_->setVisible(newBill && (state_.type != 1 || state_.options.pointsOn) &&
                      !(state_.type == 1 && state_.args.reservationId != 0 && !pointsButton));
  second_->setText(pointsButton ? QStringLiteral("积分兑换") : QStringLiteral("会员结账"));
  rebuildLines();
  syncFields();
}

void ConsumeEditPage::onPageModeChanged() {
  if (!bottom_) return;
  member_.row->setContent(state_.customerRow.text);
  redraw();
}

// --------------------------------------------------------------------------------- lines

void ConsumeEditPage::selectService() {
  if (state_.checkCustomerEmpty()) return;
  state_.repriceEnabled = true;
  pushRouteResult(
      this, ConsumeAddServiceRoute{.data = lineData()},
      [this](const QVariant& result) {
        QList<ConsumeDetailEntity> added = bill_edit::addedLines(result);
        if (added.isEmpty()) return;
        for (auto& l : added) state_.takeReservationPrices(l);
        state_.consumeDetail.append(ConsumeEditState::splitOnceCardLines(added));
        state_.updatePrice();
        redraw();
      });
}

void ConsumeEditPage::editServiceLine(int index) {
  if (!editable() || state_.args.orderId >= 1 || index < 0 || index >= state_.consumeDetail.size()) return;
  ConsumeDetailEntity line = state_.consumeDetail.at(index);
  AddServiceBindData data = lineData(line.serviceId, line.onceCardCount.value_or(0));
  line.lastServiceId = line.serviceId;
  data.item = line;
  const ConsumeAddServiceRoute route{.action = state_.pointsPaid > 0 ? 2 : 1,
                                     .deletable = state_.lineDeletable(),
                                     .onceCard = state_.reservationLinesUseOnceCard(),
                                     .data = data};
  pushRouteResult(
      this, route,
      [this, index](const QVariant& result) {
        auto& s = state_;
        if (index >= s.consumeDetail.size()) return;
        s.repriceEnabled = true;
        if (!bill_edit::takeLineAnswer(s.consumeDetail, index, result)) return;
        s.consumeDetail = ConsumeEditState::splitOnceCardLines(s.consumeDetail);
        s.updatePrice();
        redraw();
      });
}

void ConsumeEditPage::selectGoods() {
  if (state_.checkCustomerEmpty()) return;
  pushRouteResult(this, ConsumeAddGoodsRoute{}, [this](const QVariant& result) {
    if (result.metaType() != QMetaType::fromType<SupplyDetailEntity>()) return;
    state_.repriceEnabled = true;
    state_.supplyDetail.append(result.value<SupplyDetailEntity>());
    state_.updatePrice();
    redraw();
  });
}

void ConsumeEditPage::editGoodsLine(int index) {
  if (!editable() || state_.args.orderId >= 1 || index < 0 || index >= state_.supplyDetail.size()) return;
  pushRouteResult(
      this, ConsumeAddGoodsRoute{.action = state_.pointsPaid > 0 ? PageMode::kViewing : PageMode::kEditing, .line = state_.supplyDetail.at(index)},
      [this, index](const QVariant& result) {
        auto& s = state_;
        if (!bill_edit::takeLineAnswer(s.supplyDetail, index, result)) return;
        s.repriceEnabled = true;
        s.updatePrice();
        redraw();
      });
}

AddServiceBindData ConsumeEditPage::lineData(qint64 serviceId, qint64 ownTenths) const {
  AddServiceBindData data = serviceBindData(serviceId, ownTenths);
  if (state_.cardType == CardType::TIME_CARD && state_.customer && state_.customer->grade)
    data.timeCardServiceIds = state_.customer->grade->findTimeCardSupportServiceIds();
  return data;
}

// ------------------------------------------------------------------------ member, payments

void ConsumeEditPage::selectCustomer(bool toMemberPayment) {
  if (state_.args.reservationId > 0 && state_.bill.wxhPayMoney.value_or(Money()) > Money()) return;
  if (pageMode != kAdd) return;
  if (toMemberPayment) state_.bill.consumeDetail = state_.consumeDetail;
  const CustomerMainRoute route{.selectType = 1,
                                 .notOnceCard = true,
                                 .consume = true,
                                 .boss = state_.args.boss,
                                 .orderId = state_.args.orderId,
                                 .orderItemId = state_.args.orderItemId,
                                 .bill = state_.bill};
  pushRouteResult(
      this, route,
      [this](const QVariant& result) {
        if (result.metaType() == QMetaType::fromType<NavigatorBackAndGoEvent>()) {
          const auto go = result.value<NavigatorBackAndGoEvent>();
          QWidget* ctx = parentWidget();
          NavigatorUtils::goBack(this);
          QVariant args;
          if (const auto* bill = std::any_cast<ConsumeEntity>(&go.arguments)) args = QVariant::fromValue(*bill);
          if (ctx) NavigatorUtils::push(ctx, go.route, {.arguments = args});
          return;
        }
        if (result.metaType() != QMetaType::fromType<CustomerEntity>()) return;
        auto& s = state_;
        s.nonMemberPriceMakeUp = false;
        s.type = 1;
        s.repriceEnabled = true;
        // Runs up to its first wait at once; the page is still here after it.
        whileOpen(this, setCustomerInfo(result.value<CustomerEntity>()));
        if (!state_.splitForChosenMember()) Toast::show(QStringLiteral("请选择补差价支付方式"));
        redraw();
      });
}

void ConsumeEditPage::choosePayment(bool isMajor, bool report) {
  if (!editable() || !state_.paymentChoiceOpens()) return;
  bool offersNone = false;
  const QList<PaymentEntity> choices = state_.paymentChoices(isMajor, offersNone);
  QList<ObjectItemEntity> items;
  if (offersNone) {
    ObjectItemEntity none(std::nullopt, QStringLiteral("无"));
    none.entity = qint64(0);
    items << none;
  }
  for (const auto& p : choices) {
    ObjectItemEntity it(p.id, GlobalInfo::findPaymentName(p.id).value_or(p.name.value_or(QString())));
    it.entity = p.id.value_or(0);
    items << it;
  }
  DialogSelectUtils::showListSelectDialog<qint64>(
      this, QStringLiteral("支付方式"), items,
      [this, isMajor, choices, report](std::optional<qint64> id) {
        if (!id) return;
        std::optional<PaymentEntity> chosen;
        for (const auto& p : choices)
          if (p.id.value_or(0) == *id) chosen = p;
        if (*id != 0 && !chosen) return;
        state_.applyPayment(isMajor, chosen);
        redraw();
        if (report) whileOpen(this, saveOrUpdate(CheckoutMode::Pay));
      });
}

// --------------------------------------------------------------------- orders, time, remark

void ConsumeEditPage::makeWithOtherOrder() {
  const QList<WorkOrderEntity> candidates = state_.mergeCandidates(GlobalInfo::orders);
  if (candidates.isEmpty()) {
    Toast::show(QStringLiteral("您没有可以添加的工单"));
    return;
  }
  QList<ObjectItemEntity> items;
  for (const auto& o : candidates) {
    ObjectItemEntity it(o.id, o.getTitle());
    it.entity = o.id.value_or(0);
    items << it;
  }
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      this, QStringLiteral("合并工单"), items, [this](const QList<ObjectItemEntity>& ticked) {
        QList<qint64> ids;
        for (const auto& it : ticked) ids << it.id.value_or(0);
        state_.mergeOrders(GlobalInfo::orders, ids);
        redraw();
      });
}

// --------------------------------------------------------------------------------- delete

QCoro::Task<bool> ConsumeEditPage::deleteFirst(QString reason) {
  if (state_.bill.supplys.isEmpty()) co_return true;
  auto selling = billPresenter()->pageRequest<Json>(
      endpoints::kExpenseDeletesell.url(),
      Json{{"id", state_.bill.supplys.first().id.value_or(0)}, {"remark", reason.toStdString()}});
  const NetResult<BaseEntity<Json>> sold = co_await selling;
  if (!sold) co_return false;
  // The sale is gone: a retry deletes only the bill.
  state_.bill.supplys.clear();
  co_return true;
}

// ---------------------------------------------------------------------------------- save

void ConsumeEditPage::onSaveOrUpdate() {
  if (!save_.open()) return;
  whileOpen(this, saveOrUpdate(CheckoutMode::Pay));
}

QCoro::Task<> ConsumeEditPage::saveOrUpdate(CheckoutMode mode) {
  if (!save_.open()) co_return;
  QPointer<ConsumeEditPage> self(this);
  auto done = save_.start(this, [this] { redraw(); });
  auto asking = askAboutLastSale();
  if (!co_await asking || !self) co_return;
  auto reloading = reloadMemberIfAsked();
  if (!co_await reloading || !self) co_return;
  ConsumeCheckout checkout(state_);
  mode = checkout.modeFor(mode);
  if (const auto refused = checkout.check(mode)) {
    redraw();
    Toast::show(*refused);
    co_return;
  }
  checkout.takeSerial([] { return UuidSource::instance().timeBased(); });
  auto repricing = askTimeDiscount(mode);
  if (!co_await repricing || !self) co_return;
  auto settling = settleShortBalance(mode);
  if (!co_await settling || !self) co_return;
  if (const auto refused = checkout.amountCheck()) {
    Toast::show(*refused);
    co_return;
  }
  CheckoutRequest req = checkout.build(mode, Clock::currentMs());
  if (state_.isAdd) {
    auto confirming = confirmNewBill(mode, req);
    if (!co_await confirming || !self) co_return;
  }
  auto sending = send(std::move(req), mode);
  co_await sending;
}

QCoro::Task<bool> ConsumeEditPage::askAboutLastSale() {
  if (!state_.isAdd) co_return true;
  const qint64 memberId = state_.type == 1 && state_.customer ? state_.customer->id.value_or(0) : 0;
  auto checking = pageAwait(this, sale_.checkLast(*billPresenter(),
                                                  ConsumeCheckout::saleLedger(memberId)));
  const std::optional<MoneyRequest::Last> last = co_await checking;
  if (!last || last->state == MoneyRequest::Last::unknown) co_return false;
  if (last->state != MoneyRequest::Last::booked) co_return true;
  // The sale stands: this page's is finished as it was sent.
  if (last->mine && sentSale_) {
    save_.taken();
    auto reading =
        queryRecord(SupplyEntity::fromJson(last->record).id.value_or(0), 1, sentSale_->mode, sentSale_->req);
    co_await reading;
  }
  co_return false;
}

QCoro::Task<bool> ConsumeEditPage::reloadMemberIfAsked() {
  if (!reloadMember_ || !state_.customer) co_return true;
  auto loading = billPresenter()->requestCustomerInfo(state_.customer->id.value_or(0));
  const std::optional<CustomerEntity> member = co_await loading;  // none for a page closed meanwhile
  if (!member) co_return false;
  reloadMember_ = false;
  auto setting = setCustomerInfo(*member);
  co_await setting;
  co_return true;
}

QCoro::Task<bool> ConsumeEditPage::askTimeDiscount(CheckoutMode mode) {
  if (mode != CheckoutMode::Pay || !state_.isTimeDiscount(Clock::currentMs())) co_return true;
  auto asking = pageAwait(this, Utils::showConfirmDialogAwait(
                                    this, QStringLiteral("温馨提示"),
                                    QStringLiteral("服务可能处于优惠时间段，是否按照优惠时间段金额重新结账？")));
  const std::optional<bool> yes = co_await asking;
  if (!yes) co_return false;
  state_.timeDiscountAnswer = *yes;
  if (!*yes) co_return true;
  state_.updatePrice();
  co_return false;  // the cashier sees the new prices and saves again
}

QCoro::Task<bool> ConsumeEditPage::settleShortBalance(CheckoutMode mode) {
  ConsumeCheckout checkout(state_);
  const std::optional<ShortBalanceOffer> offer = checkout.shortBalance(mode);
  if (!offer) co_return true;
  auto choosing = pageAwait(this, Utils::showConfirmDialogWithMoreBtnsAwait(this, offer->message, offer->buttons));
  const std::optional<int> picked = co_await choosing;
  if (!picked || *picked < 0 || *picked >= offer->choices.size()) co_return false;
  switch (offer->choices.at(*picked)) {
    case ShortBalanceChoice::Recharge:
      openRecharge();
      co_return false;
    case ShortBalanceChoice::MakeUp:
      checkout.applyMakeUp();
      redraw();
      choosePayment(false, true);
      co_return false;
    case ShortBalanceChoice::Debt:
      checkout.applyDebt();
      syncFields();
      if (secondaryField_) secondaryField_->setFocus();
      break;
  }
  co_return true;
}

QCoro::Task<bool> ConsumeEditPage::confirmNewBill(CheckoutMode mode, CheckoutRequest& req) {
  ConsumeCheckout checkout(state_);
  if (checkout.asksZeroPay(req)) {
    auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("检测到当前实收为0，是否取消结账？"),
                          {.cancelBtnText = QStringLiteral("取消结账"), .confirmBtnText = QStringLiteral("继续结账")});
    if (!co_await asking) co_return false;
  }
  if (mode == CheckoutMode::Pay) {
    if (const auto warning = checkout.debtWarning()) {
      auto asking = pageAsk(this, QStringLiteral("温馨提示"), *warning);
      if (!co_await asking) co_return false;
      auto phrase = pageAwait(this, askDebtPassPhrase(this));
      const std::optional<bool> allowed = co_await phrase;
      if (!allowed || !*allowed) co_return false;
    }
  }
  const QString message = checkout.confirmationText(req);
  const CheckoutConsent consent = checkout.consent(req, state_.args.boss);
  if (consent.storedPassword) req.form["password"] = toStd(state_.customer->passwd.value_or(QString()));
  if (consent.askPassword) {
    auto typing = pageAwait(
        this, Utils::showConsumeInputDialogAwait(this, message, consent.shortBalance, state_.customer->id.value_or(0)));
    const std::optional<QString> typed = co_await typing;
    if (!typed || typed->isEmpty()) co_return false;
    req.form["password"] = toStd(StringEx::md5String(*typed));
  } else if (consent.confirm) {
    auto asking = pageAsk(this, QStringLiteral("温馨提示"), message);
    if (!co_await asking) co_return false;
  }
  co_return true;
}

QCoro::Task<> ConsumeEditPage::send(CheckoutRequest req, CheckoutMode mode) {
  QPointer<ConsumeEditPage> self(this);
  auto* presenter = billPresenter();
  if (state_.isAdd) {
    const bool sale = req.url == endpoints::kExpenseSell.url();
    std::optional<qint64> id;
    if (sale) {
      sentSale_ = SentSale{req, mode};
      auto selling = sale_.send(*presenter, req.url, req.form,
                                ConsumeCheckout::saleLedger(req.expense.value("customerId", qint64(0)), req.expense));
      const MoneyRequest::Sent sold = co_await selling;
      if (!self || !sold.booked) co_return;
      const std::optional<Json>& o = sold.answer.object;
      id = o && o->is_object() && o->contains("id") && (*o)["id"].is_number() ? (*o)["id"].get<qint64>() : 0;
    } else {
      auto saving = presenter->requestSave(req.url, req.form);
      id = co_await saving;
    }
    if (!self || !id) co_return;
    save_.taken();
    if (!sale && state_.args.reservationId > 0) {
      auto marking = presenter->updateReservationState(state_.bill.rid.value_or(0), *id);
      co_await marking;
      if (!self) co_return;
    }
    auto reading = queryRecord(*id, sale ? 1 : 0, mode, std::move(req));
    co_await reading;
    co_return;
  }
  if (!state_.bill.supplys.isEmpty() && !saleStepDone_) {
    const qint64 saleId = state_.bill.supplys.first().id.value_or(0);
    const bool keep = !state_.supplyDetail.isEmpty();
    Json form = keep ? Json{{"id", saleId}, {"expense", dumpJson(req.expense)}, {"cash", 1}} : Json{{"id", saleId}};
    auto step = presenter->requestSave(keep ? endpoints::kExpenseUpdatesell.url()
                                            : endpoints::kExpenseDeletesell.url(),
                                       form);
    const std::optional<qint64> ok = co_await step;
    if (!self || !ok) co_return;
    saleStepDone_ = true;
  }
  auto updating = presenter->requestSave(req.url, req.form);
  const std::optional<qint64> ok = co_await updating;
  if (!self || !ok) co_return;
  save_.taken();
  auto reading = queryRecord(state_.bill.id.value_or(0), 0, CheckoutMode::Pay, std::move(req));
  co_await reading;
}

QCoro::Task<> ConsumeEditPage::queryRecord(qint64 id, int kind, CheckoutMode mode, CheckoutRequest req) {
  QPointer<ConsumeEditPage> self(this);
  if (!state_.supplyDetail.isEmpty()) CommonService::refreshLater(CommonService::queryGoodsAllStatusList(), "goods stock");
  if (kind == 1) {
    auto completing = sendWxOrSms(id, std::nullopt, 1, mode, std::move(req));
    co_await completing;
    co_return;
  }
  auto reading = billPresenter()->requestRecord(id);
  const std::optional<ConsumeEntity> record = co_await reading;
  if (!self) co_return;
  if (!record) {
    // The bill stands on the server: the page closes so that it is not sent again.
    NavigatorUtils::goBack(this);
    co_return;
  }
  debtOfBill_ = record->debt;
  for (const auto& sale : record->supplys) debtOfBill_ += sale.debt;
  auto completing = sendWxOrSms(id, record, 0, mode, std::move(req));
  co_await completing;
}

QCoro::Task<> ConsumeEditPage::sendWxOrSms(qint64 id, std::optional<ConsumeEntity> record, int kind, CheckoutMode mode,
                                           CheckoutRequest req) {
  QPointer<ConsumeEditPage> self(this);
  const double total = (state_.majorAmount() + state_.secondaryAmount()).toYuan();
  auto reloading = CommonService::getCurrentQueue();
  co_await reloading;
  if (!self) co_return;
  EventBus::instance().publish(WorkQueueEvent{false});
  const bool newBill = state_.isAdd;
  auto leave = [this, kind, &record] {
    if (state_.args.fromCustomerManager)
      GlobalInfo::goHome();
    else if (kind == 1 || !record)
      NavigatorUtils::goBack(this);
    else
      NavigatorUtils::goBackWithParams(this, QVariant::fromValue(*record));
  };
  if (state_.type == 1 && state_.customer) {
    ConsumeCheckout checkout(state_);
    if (newBill) {
      const ConsumeCheckout::Completion c = checkout.memberCompletion(req, mode);
      runDetached(bill_edit::announce(AudioPlayerUtils::getInstance().reportConsume(
                      c.total, c.announcement, std::nullopt, mode == CheckoutMode::Points)),
                  "bill announcement");
      // Shown whether or not it is also spoken, as the quick checkout shows it: the balance is
      // read off the screen too.
      auto tip = Utils::showTipDialogAwait(this, c.text);
      co_await tip;
      if (!self) co_return;
    } else {
      auto tip = Utils::showTipDialogAwait(this, QStringLiteral("消费记录修改成功！"));
      co_await tip;
      if (!self) co_return;
    }
    NoticeKind notice;
    notice.create = newBill;
    notice.modify = !newBill;
    auto noticing = billPresenter()->sendSmsOrWx(this, kind, id, state_.customer, notice);
    co_await noticing;
    if (!self) co_return;
    if (newBill) {
      Json receipt = req.receipt;
      const Money savedReal = record ? record->realPay : Money::fromYuan(receipt.value("realPay", 0.0));
      checkout.completeMemberReceipt(receipt, savedReal, debtOfBill_);
      auto printing = BlePrinter::instance().printReceive(ConsumeCheckout::receiptKind(receipt, true), receipt);
      co_await printing;
      if (!self) co_return;
    }
    settleWorkOrders();
    leave();
    if (newBill) EventBus::instance().publish(CustomerInfoEvent{OperationType::REFRESH, 0, {}});
    co_return;
  }
  if (newBill) {
    runDetached(bill_edit::announce(AudioPlayerUtils::getInstance().reportConsume(total)), "bill announcement");
  } else {
    auto tip = Utils::showTipDialogAwait(this, QStringLiteral("消费记录修改成功！"));
    co_await tip;
    if (!self) co_return;
  }
  // The receipt prints after the page has gone.
  const Json receipt = req.receipt;
  settleWorkOrders();
  leave();
  if (newBill) {
    auto printing = BlePrinter::instance().printReceive(QStringLiteral("consume"), receipt);
    co_await printing;
  }
}

void ConsumeEditPage::settleWorkOrders() {
  if (!state_.isAdd || state_.args.orderId <= 0) return;
  const qint64 orderId = state_.args.orderId, itemId = state_.args.orderItemId;
  for (qint64 merged : state_.orderIds) {
    if (merged == orderId) continue;
    GlobalInfo::orders.removeIf([merged](const WorkOrderEntity& o) { return o.id.value_or(0) == merged; });
  }
  if (itemId <= 0) {
    // The whole order is paid: it leaves the open orders now, so that no list offers to settle
    // it again while the orders are read anew from the server.
    GlobalInfo::orders.removeIf([orderId](const WorkOrderEntity& o) { return o.id.value_or(0) == orderId; });
    ClientCacheHelper::instance().onDataChange(kCheckoutOrdersChangeBit);
  }
  // The order's page hears of it once this page has gone.
  TimerSource::instance().start(200, false, [orderId, itemId] {
    EventBus::instance().publish(WorkOrderEvent{orderId, itemId > 0 ? 1 : 2, 0, itemId});
  });
}

void ConsumeEditPage::openRecharge() {
  if (!state_.customer) return;
  const CustomerEntity member = *state_.customer;
  pushRouteResult(
      this, ChargeActivityAddRoute{.customerId = member.id.value_or(0), .tag = 1},
      [this, member](const QVariant& result) {
        if (result.metaType() != QMetaType::fromType<CustomerEntity>()) {
          // A recharge may have happened all the same: the balance is read again first.
          reloadMember_ = true;
          return;
        }
        Toast::show(QStringLiteral("充值成功"));
        CustomerEntity fresh = result.value<CustomerEntity>();
        fresh.name = member.name;
        fresh.grade = member.grade;
        if (state_.customer) state_.customer->id = 0;  // the member counts as changed
        whileOpen(this, setCustomerInfo(std::move(fresh)));
      });
}

}  // namespace tallora
