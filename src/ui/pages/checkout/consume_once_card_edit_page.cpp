/*
 * Runs the page on which a bill is settled with a member's once-card: pick a member, collect
 * service lines, save, then notify and print. The bill's data and rules sit in `state_`; the
 * handlers here change it, have it reprice where lines changed, then call `redraw()`, which copies
 * it into widgets made once by `build()`. Saving is a chain of coroutines, `saveOrUpdate()` to
 * `queryRecord()` to `sendWxOrSms()`, which may outlive the page, so page members are touched
 * after a wait only where the page is known to be open.
 */
#include "ui/pages/checkout/consume_once_card_edit_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/enums/auth.h"
#include "core/enums/others.h"
#include "core/eventbus/events.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/socket/remote_operation_intance.h"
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
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// 512: the work orders changed.
constexpr qint64 kWorkOrderChange = 512;

}  // namespace

using bill_edit::label;

// The base class is initialised first and moves `route.bill` out, so `args_` may read any field of
// `route` except that one.
ConsumeOnceCardEditPage::ConsumeOnceCardEditPage(ConsumeOnceCardEditRoute route, QWidget* parent)
    : BillEditPage<ConsumeOnceCardState>(std::move(route.bill), parent),
      args_{.action = route.action,
            .opener = route.model == 1 ? BillOpener::RecordList : BillOpener::Other,
            // A boss checkout is the signed-in boss's only.
            .boss = route.boss && GlobalInfo::role == RoleEnum::BOSS,
            .pay = route.pay,
            .fromCustomerManager = route.fromCustomerManager,
            .orderId = route.orderId,
            .orderItemId = route.orderItemId,
            .reservationId = route.reservationId} {
  setObjectName(QStringLiteral("ConsumeOnceCardEditPage"));
}

// Gives a name only for a bill opened from a record list, in edit mode, by a user with the delete
// right; accounting and employee roles get an empty name whatever their rights.
QString ConsumeOnceCardEditPage::getActionName() const {
  if (GlobalInfo::role == RoleEnum::ACCOUNTING || GlobalInfo::role == RoleEnum::EMPLOYEE) return {};
  if (pageMode == kEditing && fromRecordList() && menuHasDeleteAuth()) return QStringLiteral("删除");
  return {};
}

void ConsumeOnceCardEditPage::onTapMenu() {
  if (fromRecordList() && pageMode == kEditing) onTapDeleteWithCallback(entityId());
}

// The order matters: `open()` fills the state, the controllers and `build()` take their first
// texts from it, and `redraw()` needs both the controllers and the widgets to exist.
void ConsumeOnceCardEditPage::initState() {
  BaseUpdateChangeState<ConsumeEntity>::initState();
  state_.open(args_, bill_, SpUtil::get(kRechargeCheckoutConfirm));
  auto money = [this](const char* key, const QString& title, const QString& text) {
    return new TextEditController(QString::fromUtf8(key), title,
                                  {.keyboardType = KeyboardType::decimal, .maxLength = 9, .text = text}, this);
  };
  shouldPayCtl_ = money("shouldPay", QStringLiteral("应收"), state_.shouldPayText);
  realPayCtl_ = money("realPay", QStringLiteral("实收"), state_.realPayText);
  initControllerMap({shouldPayCtl_, realPayCtl_});
  build();
  redraw();
}

void ConsumeOnceCardEditPage::updateElementFrame() {
  BaseUpdateChangeState<ConsumeEntity>::updateElementFrame();
  // Later frames stop here, so the preset member is loaded once and cannot replace one the user
  // picked since.
  if (!firstFrame()) return;
  if (bill_.customerId > 0) whileOpen(this, loadPresetMember());
}

QCoro::Task<> ConsumeOnceCardEditPage::loadPresetMember() {
  auto loading = presetMember();
  const std::optional<CustomerEntity> member = co_await loading;
  if (!member) co_return;
  setCustomerInfo(*member);
}

void ConsumeOnceCardEditPage::setCustomerInfo(CustomerEntity member) {
  state_.setCustomerInfo(std::move(member));
  redraw();
  if (!state_.addServiceAfterMember()) return;
  // The page can close within the 100 ms, hence the guarded pointer. The list is checked again
  // when the timer fires, because a line may have been added meanwhile and the service page should
  // then not open by itself.
  QPointer<ConsumeOnceCardEditPage> self(this);
  TimerSource::instance().start(100, false, [self] {
    if (self && self->state_.consumeDetail.isEmpty()) self->selectService();
  });
}

// ------------------------------------------------------------------------------ the screen

void ConsumeOnceCardEditPage::build() {
  auto* body = new QWidget();
  QVBoxLayout* col = bill_edit::column(body);

  reservationRow_ = label(QString());
  reservationRow_->setFocusPolicy(Qt::TabFocus);  // read out like the other rows
  col->addWidget(reservationRow_);

  // The third argument returns a reference to the state's own member, so the row sees whoever is
  // chosen at the time it asks.
  member_ = MemberLine::build(
      this, QStringLiteral("会员信息"), [this] { selectCustomer(); }, [this]() -> const auto& { return state_.customer; },
      3.0);
  col->addWidget(member_.line);

  col->addWidget(label(QStringLiteral("服务详单"), 15, true));
  addService_ = new MyButton(QStringLiteral("添加服务项"));
  addService_->setOnPressed([this] { selectService(); });
  col->addWidget(addService_);
  lines_ = bill_edit::addLinesBox(col);

  prepaymentRow_ = label(QString());
  prepaymentRow_->setFocusPolicy(Qt::TabFocus);
  col->addWidget(prepaymentRow_);
  cdateRow_ = new ClickItem(QStringLiteral("消费时间"), state_.cdate.text, [this] { changeCdate(); });
  col->addWidget(cdateRow_);
  remarkRow_ = new ClickItem(QStringLiteral("备注"), QString(), [this] { openRemark(); });
  col->addWidget(remarkRow_);
  col->addStretch(1);

  bottom_ = new QWidget();
  QHBoxLayout* bl = bill_edit::buttonBar(bottom_);
  // The caption is settled here by whether the bill is new; `redraw()` changes only whether the
  // button is enabled.
  saveButton_ = new MyButton(StringEx::withCtrlS(state_.isAdd ? QStringLiteral("确认结账") : QStringLiteral("保存")));
  saveButton_->setOnPressed([this] { keyCtrlS2SaveData(); });
  bl->addWidget(saveButton_);
  setScaffold(body, bottom_);
}

// Each row captures its position in `consumeDetail`, so the rows must be rebuilt after any change
// to that list; a stale row would open a different line.
void ConsumeOnceCardEditPage::rebuildLines() {
  bill_edit::clearLines(lines_);
  const bool tappable = editable() && state_.linesTappable();
  for (int i = 0; i < state_.consumeDetail.size(); ++i) {
    const ConsumeDetailEntity& l = state_.consumeDetail.at(i);
    auto* row = new ClickItem(l.findConsumeItem(), l.findConsumeOnceCardDescription(), [this, i] { editServiceLine(i); },
                              {.enabled = tappable});
    row->setAccessibleDescription(QStringLiteral("服务"));
    if (!tappable && row->chevron()) row->chevron()->hide();
    lines_->addWidget(row);
  }
}

// Brings all widgets in line with `state_` and the page mode. It can be called at any time after
// `build()`, and handlers must call it last, once prices are updated, since it shows the amounts
// as they stand.
void ConsumeOnceCardEditPage::redraw() {
  const bool viewing = pageMode == kViewing;
  const bool reservation = state_.args.reservationId > 0;
  reservationRow_->setVisible(reservation);
  reservationRow_->setText(QStringLiteral("预约信息：") + state_.reservationInfo.value_or(QString()));
  reservationRow_->setAccessibleName(reservationRow_->text());
  member_.show(state_.customerRow.text, state_.customer);
  member_.row->setEnabled(state_.memberPickable() && !viewing);
  addService_->setVisible(state_.addServiceShown() && !viewing);
  prepaymentRow_->setVisible(reservation);
  prepaymentRow_->setText(QStringLiteral("预约支付信息：") + state_.prepaymentText());
  prepaymentRow_->setAccessibleName(prepaymentRow_->text());
  cdateRow_->setVisible(!state_.isAdd);
  cdateRow_->setContent(state_.cdate.text);
  cdateRow_->setEnabled(!viewing);
  remarkRow_->setContent(state_.remark.isEmpty() ? QStringLiteral("请填写备注") : state_.remark);
  remarkRow_->setEnabled(!viewing);
  bottom_->setVisible(!viewing);
  saveButton_->setEnabled(save_.open());
  // A field is written only when its text differs, so a redraw for some other reason leaves it
  // untouched.
  if (shouldPayCtl_->getText() != state_.shouldPayText) shouldPayCtl_->setText(state_.shouldPayText);
  if (realPayCtl_->getText() != state_.realPayText) realPayCtl_->setText(state_.realPayText);
  rebuildLines();
}

void ConsumeOnceCardEditPage::onPageModeChanged() {
  // A mode change can arrive before `build()` has run; `bottom_` is then still null and there is
  // nothing to redraw.
  if (!bottom_) return;
  state_.args.action = pageMode;
  redraw();
}

// ---------------------------------------------------------------------------------- lines

void ConsumeOnceCardEditPage::selectService() {
  if (state_.checkCustomerEmpty()) {
    Toast::show(QStringLiteral("请选择会员"));
    return;
  }
  pushRouteResult(
      this, ConsumeAddServiceRoute{.onceCard = true, .data = serviceBindData()},
      [this](const QVariant& result) {
        const QList<ConsumeDetailEntity> added = bill_edit::addedLines(result);
        // Coming back without a line leaves the bill and its prices as they were.
        if (added.isEmpty()) return;
        state_.consumeDetail << added;
        state_.updatePrice();
        redraw();
      });
}

void ConsumeOnceCardEditPage::editServiceLine(int index) {
  // Lines of a bill made from a work order cannot be edited here. The range check covers an index
  // from a row drawn before the list shrank.
  if (!editable() || state_.args.orderId >= 1 || index < 0 || index >= state_.consumeDetail.size()) return;
  ConsumeDetailEntity line = state_.consumeDetail.at(index);
  AddServiceBindData data = serviceBindData(line.serviceId, line.onceCardCount.value_or(0));
  // `line` is a copy that remembers the service it had before editing; the bill's own line changes
  // only when `takeLineAnswer()` accepts the result.
  line.lastServiceId = line.serviceId;
  data.item = line;
  const bool reservation = state_.args.reservationId > 0;
  // A line from a reservation can be edited but not deleted, and is opened with its own edit type.
  const ConsumeAddServiceRoute route{
      .action = 1, .deletable = !reservation, .editType = reservation ? 1 : 0, .onceCard = true, .data = data};
  pushRouteResult(
      this, route,
      [this, index](const QVariant& result) {
        if (!bill_edit::takeLineAnswer(state_.consumeDetail, index, result)) return;
        state_.updatePrice();
        redraw();
      });
}

void ConsumeOnceCardEditPage::selectCustomer() {
  if (!state_.memberPickable()) return;
  pushRouteResult(this, CustomerMainRoute{.selectType = 1, .consume = true, .onlyOnceCard = true},
                             [this](const QVariant& result) {
                               // Leaving the customer page without a choice gives a result of
                               // another type; the present member then stays.
                               if (result.metaType() != QMetaType::fromType<CustomerEntity>()) return;
                               setCustomerInfo(result.value<CustomerEntity>());
                             });
}

// ---------------------------------------------------------------------------------- save

void ConsumeOnceCardEditPage::onSaveOrUpdate() {
  if (!save_.open()) return;
  whileOpen(this, saveOrUpdate());
}

QCoro::Task<> ConsumeOnceCardEditPage::saveOrUpdate() {
  if (!save_.open() || pageMode == kViewing) co_return;
  QPointer<ConsumeOnceCardEditPage> self(this);
  // `done` covers every early exit below: a refused check, a cancelled dialog or a failed request
  // ends the running save without code of its own.
  auto done = save_.start(this, [this] { redraw(); });
  if (const auto refused = state_.check()) {
    Toast::show(*refused);
    co_return;
  }
  state_.takeSerial([] { return UuidSource::instance().timeBased(); });
  Json form = state_.buildForm();
  if (const auto refused = state_.countCheck()) {
    Toast::show(*refused);
    co_return;
  }
  auto* presenter = billPresenter();
  // Only a new bill asks for consent; changes to a stored one are sent directly. A password
  // question replaces the plain confirmation, and both password branches read `state_.customer`
  // unchecked, so `consent()` may ask for them only with a member set.
  if (state_.isAdd) {
    const OnceCardConsent consent = state_.consent();
    const QString question = state_.question();
    if (consent.askPassword) {
      auto typing = Utils::showConsumeInputDialogAwait(this, question, false, state_.customer->id.value_or(0));
      const QString typed = co_await typing;
      // An empty answer counts as cancelling, so nothing is sent.
      if (!self || typed.isEmpty()) co_return;
      form["password"] = toStd(StringEx::md5String(typed));
    } else {
      if (consent.confirm) {
        auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), question);
        const bool yes = co_await asking;
        if (!self || !yes) co_return;
      }
      if (consent.storedPassword) form["password"] = toStd(state_.customer->passwd.value_or(QString()));
    }
  }
  // The button stays disabled until the server has answered: a second Ctrl+S sends nothing.
  auto sending = presenter->requestSave(state_.url(), form);
  const std::optional<qint64> id = co_await sending;
  if (!self || !id) co_return;
  save_.taken();
  // For a new bill the server's answer is its id; for a stored bill the answer only shows success
  // and the known id is used. If bill 70 is edited, 70 is read back.
  const qint64 billId = state_.isAdd ? *id : state_.bill.id.value_or(0);
  if (state_.isAdd && state_.args.reservationId > 0) {
    auto marking = presenter->updateReservationState(state_.args.reservationId, billId);
    co_await marking;
    if (!self) co_return;
  }
  // The save is ended by hand here. Left to `done`, that would wait until the whole coroutine
  // finishes, after the notices and the print dialog, when the page may be gone.
  done.dismiss();
  save_.stop();
  redraw();
  auto reading = queryRecord(billId);
  co_await reading;
}

QCoro::Task<> ConsumeOnceCardEditPage::queryRecord(qint64 id) {
  auto reading = billPresenter()->requestRecord(id);
  const std::optional<ConsumeEntity> record = co_await reading;
  // The failure was shown, the bill is not sent again; none too for a page closed meanwhile.
  if (!record) co_return;
  auto completing = sendWxOrSms(id, *record);
  co_await completing;
}

QCoro::Task<> ConsumeOnceCardEditPage::sendWxOrSms(qint64 id, ConsumeEntity record) {
  QPointer<ConsumeOnceCardEditPage> self(this);
  auto* presenter = billPresenter();
  const bool newBill = state_.isAdd;
  NoticeKind notice;
  notice.create = newBill;
  notice.modify = !newBill;
  auto noticing = presenter->sendSmsOrWx(this, 0, id, state_.customer, notice);
  co_await noticing;
  if (!self) co_return;
  auto reloading = CommonService::getCurrentQueue();
  co_await reloading;
  if (!self) co_return;
  EventBus::instance().publish(WorkQueueEvent{false, std::nullopt});
  // A corrected bill ends here: no announcement, no print choice, no work order event.
  if (!newBill) {
    backPage(record);
    co_return;
  }
  // What follows runs on after the page has closed: copies of what it needs.
  const ConsumeOnceCardState s = state_;
  const ConsumeAnnouncement a = RemoteOperationInstance::speakWithConsumeId(s.args.pay, record, s.customer);
  QPointer<QWidget> context = parentWidget();
  // With voice on, the page closes at once and the announcement runs detached, so the print choice
  // does not wait for it. With voice off, the text is shown in a dialog on this page, which
  // therefore has to stay open until it is answered.
  if (AudioPlayerUtils::getInstance().voiceOpen) {
    backPage(record);
    runDetached(bill_edit::announce(AudioPlayerUtils::getInstance().reportConsume(0, a.customer, a.onceConsume)),
                "once-card announcement");
  } else {
    auto speaking = AudioPlayerUtils::getInstance().reportConsume(0, a.customer, a.onceConsume);
    const std::optional<QString> text = co_await speaking;
    if (!self) co_return;
    if (text && !text->isEmpty()) {
      auto tip = Utils::showTipDialogAwait(this, QStringLiteral("结账成功，") + *text);
      co_await tip;
      if (!self) co_return;
    }
    backPage(record);
  }
  auto choosing = DialogSelectUtils::showPrintDialog();
  const int where = co_await choosing;
  // 1 prints on the Bluetooth printer from the copied state, 0 sends a print request carrying the
  // bill's id, and any other answer prints nothing.
  if (where == 1) {
    PrintReceiveOptions o;
    o.onceCardDesc = s.receiptOnceText(a.onceCardInfos.value_or(QList<OnceCardInfoEntity>{}));
    auto printing = BlePrinter::instance().printReceive(QStringLiteral("customerConsume"), s.receipt(record), o);
    co_await printing;
  } else if (where == 0) {
    RemoteOperationInstance::instance().sendPrintRequest(Json{{"type", "consume"}, {"id", id}});
  }
  // Reached only after the print choice is answered, and by then the page is closed, so the order
  // id comes from the copy `s`.
  if (s.args.orderId > 0) {
    ClientCacheHelper::instance().onDataChange(kWorkOrderChange);
    EventBus::instance().publish(WorkOrderEvent{s.args.orderId, 3, 0, 0});
  }
}

void ConsumeOnceCardEditPage::backPage(const ConsumeEntity& record) {
  // Coming from the customer manager, the user is taken home and the record is dropped; any other
  // opener receives the record as the page's result.
  if (state_.args.fromCustomerManager)
    GlobalInfo::goHome();
  else
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(record));
}

}  // namespace tallora
