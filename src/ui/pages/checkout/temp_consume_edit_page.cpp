/*
 * Shows a quick checkout record and lets a user with the right correct or delete it. record_ stays
 * as it was opened, while edit_ takes the changes from the rows and fields. In editing mode a
 * picked value goes to edit_ and redraw() shows it; save() checks edit_, merges it into a copy of
 * record_ and sends the result. Saving and deleting both end by closing the page with a value for
 * the opener: the updated record or OperationType::DELETE.
 */
#include "ui/pages/checkout/temp_consume_edit_page.h"

#include <QScopeGuard>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/endpoints/checkout_endpoints.h"
#include "core/enums/auth.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/consume_edit_page.h"
#include "ui/pages/customer/customer_routes.h"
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

QString timeText(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The name from GlobalInfo wins over the one in the picked entity; with neither, the title is
// empty.
QString paymentTitle(const PaymentEntity& p) {
  return GlobalInfo::findPaymentName(p.id).value_or(p.name.value_or(QString()));
}

}  // namespace

TempConsumeEditPage::TempConsumeEditPage(TempConsumeEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<ConsumeEntity>(parent),
      action_(route.action),
      record_(ConsumeEntity::fromJson(route.record.toJson())),  // the opener's record stays as it was
      edit_(TempConsumeEdit::of(record_)) {
  setObjectName(QStringLiteral("TempConsumeEditPage"));
}

BasePresenter* TempConsumeEditPage::createPresenter() { return new ConsumeEditPresenter(); }

// Both entries carry the same right, which the two menu checks below ask for as well.
BaseUpdateChangeDateState::AuthMap TempConsumeEditPage::getAllAuth() const {
  return {{0, AllAuth::udcr}, {1, AllAuth::udcr}};
}

bool TempConsumeEditPage::menuHasUpdateAuth() const { return GlobalInfo::hasAuth(AllAuth::udcr); }
bool TempConsumeEditPage::menuHasDeleteAuth() const { return GlobalInfo::hasAuth(AllAuth::udcr); }

void TempConsumeEditPage::initState() {
  BaseUpdateChangeState<ConsumeEntity>::initState();
  // Both amount fields share these options; only key, title and starting text differ.
  auto money = [this](const char* key, const QString& title, const QString& text) {
    return new TextEditController(QString::fromUtf8(key), title,
                                  {.endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal,
                                   .maxLength = 9, .text = text},
                                  this);
  };
  majorCtl_ = money("majorvalue", QStringLiteral("主支付金额"), edit_.majorText);
  secondCtl_ = money("secondvalue", QStringLiteral("次支付金额"), edit_.secondText);
  initControllerMap({majorCtl_, secondCtl_});
  // build() hands the controllers to the fields, so they must exist by now, and redraw() needs the
  // rows that build() makes.
  build();
  redraw();
}

// The member is loaded once, at the first frame, and only for a record that names one; a
// customerId of 0 is a bill without a member.
void TempConsumeEditPage::updateElementFrame() {
  BaseUpdateChangeState<ConsumeEntity>::updateElementFrame();
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  if (action_ != PageMode::kAdd && record_.customerId > 0) whileOpen(this, loadMember());
}

// Until the member arrives, and after a failure, redraw() shows the row as a non-member bill.
QCoro::Task<> TempConsumeEditPage::loadMember() {
  auto loading = presenterAs<ConsumeEditPresenter>()->requestCustomerInfo(record_.customerId);
  std::optional<CustomerEntity> member = co_await loading;
  // None for a failure (shown as no member) or a page closed meanwhile.
  if (!member) co_return;
  customer_ = std::move(member);
  redraw();
}

void TempConsumeEditPage::build() {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  auto* memberLine = new QWidget();
  auto* ml = new QHBoxLayout(memberLine);
  ml->setContentsMargins(0, 0, 0, 0);
  memberRow_ = new ClickItem(QStringLiteral("会员信息"), QStringLiteral("非会员消费"), {});
  ml->addWidget(memberRow_, 1);
  memberQr_ = new MyButton(QStringLiteral("会员微信二维码"));
  memberQr_->setOnPressed([this] {
    if (customer_)
      pushRoute(this, CustomerInfoRoute{.action = 1, .member = *customer_});
  });
  ml->addWidget(memberQr_);
  col->addWidget(memberLine);

  majorRow_ = new ClickItem(QStringLiteral("主支付方式"), edit_.majorName, [this] {
    // The test reads record_, not edit_: a record opened with major payment id -2 keeps its method
    // whatever else is changed, though its amount can still be edited. redraw() disables the row
    // by the same test.
    if (!editing() || record_.majorPaymentId == -2) return;
    DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
      // No payment resets the method to id 0, which check() refuses, so the record cannot be saved
      // until another one is picked.
      edit_.majorId = p ? p->id.value_or(0) : 0;
      edit_.majorName = p ? paymentTitle(*p) : QStringLiteral("请选择");
      redraw();
    });
  });
  col->addWidget(majorRow_);
  col->addWidget(new TextFieldItem(majorCtl_, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                 // The raw text is kept, even when it is not a number
                                                 // yet; check() parses it at saving.
                                                 if (!syncing_) edit_.majorText = t;
                                               }}));
  secondRow_ = new ClickItem(QStringLiteral("次支付方式"), edit_.secondName, [this] {
    // The mode is tested at the tap, so the same callbacks serve viewing and editing.
    if (!editing()) return;
    DialogSelectUtils::showPaymentSelectDialog(
        this,
        [this](std::optional<PaymentEntity> p) {
          edit_.secondId = p ? p->id.value_or(0) : 0;
          // Without a second method its amount must go to 0 too, otherwise check() would refuse an
          // amount that has no method. redraw() then locks the field.
          if (edit_.secondId == 0) {
            edit_.secondName = QStringLiteral("无");
            edit_.secondText = QStringLiteral("0");
          } else {
            edit_.secondName = paymentTitle(*p);
          }
          redraw();
        },
        {.hasEmpty = true});
  });
  col->addWidget(secondRow_);
  col->addWidget(new TextFieldItem(secondCtl_, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                  if (!syncing_) edit_.secondText = t;
                                                }}));
  timeRow_ = new ClickItem(QStringLiteral("消费时间"), timeText(edit_.cdate), [this] {
    if (!editing()) return;
    Utils::showDateInputDialog(
        this, 3, QDateTime::fromMSecsSinceEpoch(edit_.cdate),
        [this](const QDateTime& t) {
          edit_.cdate = t.toMSecsSinceEpoch();
          redraw();
        },
        {.limitMonthToCurrentAndPrevious = true, .title = QStringLiteral("消费时间")});
  });
  col->addWidget(timeRow_);
  remarkRow_ = new ClickItem(QStringLiteral("备注"), edit_.remark, [this] {
    if (!editing()) return;
    NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注"), edit_.remark,
                                    [this](const QVariant& text) {
                                      // Anything but text leaves the remark as it was; an empty
                                      // text clears it.
                                      if (!text.canConvert<QString>()) return;
                                      edit_.remark = text.toString();
                                      redraw();
                                    });
  });
  col->addWidget(remarkRow_);
  operatorRow_ = new ClickItem(QStringLiteral("操作员"), record_.oname.value_or(QString()), {}, {.enabled = false});
  consoleRow_ = new ClickItem(QStringLiteral("操作终端"), record_.console.value_or(QString()), {}, {.enabled = false});
  col->addWidget(operatorRow_);
  col->addWidget(consoleRow_);
  col->addStretch(1);

  auto* page = new MyScrollView({body}, QMargins(), Qt::AlignLeft, nullptr);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("快速结账"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(page, so));
}

// Has to run after a change of edit_, the member or the page mode; before build() has made the
// rows it does nothing.
void TempConsumeEditPage::redraw() {
  if (!majorRow_) return;
  // Keeps change callbacks caused by these writes from being stored as typing.
  syncing_ = true;
  if (majorCtl_->getText() != edit_.majorText) majorCtl_->setText(edit_.majorText);
  if (secondCtl_->getText() != edit_.secondText) secondCtl_->setText(edit_.secondText);
  syncing_ = false;
  const bool e = editing();
  memberRow_->setContent(customer_ ? customer_->getViewTitle(2) : QStringLiteral("非会员消费"));
  memberQr_->setVisible(customer_ && customer_->id.value_or(0) > 0 && !customer_->wx.value_or(false));
  majorRow_->setContent(edit_.majorName);
  majorRow_->setEnabled(e && record_.majorPaymentId != -2);
  majorCtl_->setEnabled(e);
  secondRow_->setContent(edit_.secondName);
  secondRow_->setEnabled(e);
  // With id 0 there is no method to take an amount, so the field stays locked even in editing
  // mode.
  secondCtl_->setEnabled(e && edit_.secondId != 0);
  timeRow_->setContent(timeText(edit_.cdate));
  timeRow_->setEnabled(e);
  remarkRow_->setContent(edit_.remark);
  remarkRow_->setEnabled(e);
}

void TempConsumeEditPage::onSaveOrUpdate() {
  if (saving_) return;
  whileOpen(this, save());
}

// A refusal, a no or a failed request leaves the page open with the corrections still in edit_,
// ready for another attempt.
QCoro::Task<> TempConsumeEditPage::save() {
  if (saving_) co_return;
  QPointer<TempConsumeEditPage> self(this);
  saving_ = true;
  // Frees the page at every exit; self is null if the page closed during a wait.
  auto guard = qScopeGuard([self] {
    if (!self) return;
    self->saving_ = false;
    self->redraw();
  });
  // Must come before applyTo(), which reads an amount that is not a number as 0 instead of
  // refusing it.
  if (const auto refused = edit_.check()) {
    Toast::show(*refused);
    co_return;
  }
  auto asking = Utils::showConfirmDialogAwait(this, QString(), QStringLiteral("确定要修改该快速结账记录吗？"));
  const bool yes = co_await asking;
  if (!self || !yes) co_return;
  // applyTo() works on a copy, so record_ is still the opened record if the request fails.
  const ConsumeEntity updated = edit_.applyTo(record_);
  // The record travels as JSON text inside the consume field, with its id beside it.
  auto sending = presenterAs<ConsumeEditPresenter>()->pageRequest<ConsumeEntity>(
      endpoints::kConsumeUpdatev2.url(),
      Json{{"consume", dumpJson(updated.toJson())}, {"id", updated.id.value_or(0)}, {"sendWx", 0}});
  const NetResult<BaseEntity<ConsumeEntity>> r = co_await sending;
  if (!self || !r) co_return;
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("快速消费记录修改成功"));
  co_await tip;
  if (!self) co_return;
  // The opener gets the server's version of the record; the local one stands in when the answer
  // has no object.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(r.value().object.value_or(updated)));
}

// The page shows a single record, so deleteRecord() takes the id from record_, and the outcome
// reaches the opener through goBackWithParams() rather than the callback.
void TempConsumeEditPage::onTapDeleteWithCallback(qint64, std::function<void()>) {
  if (!menuHasDeleteAuth()) return;
  whileOpen(this, deleteRecord());
}

// The prompt for a reason, with lengths 1 to 100, doubles as the confirmation: without a reason
// nothing is sent.
QCoro::Task<> TempConsumeEditPage::deleteRecord() {
  auto asking = pageInput(
      this, {.hintText = QStringLiteral("请输入删除原因"), .max = 100, .min = 1, .title = QStringLiteral("删除原因")});
  const std::optional<QString> reason = co_await asking;  // none for a page closed meanwhile
  if (!reason) co_return;
  auto deleting = presenterAs<ConsumeEditPresenter>()->pageRequest<Json>(
      endpoints::kConsumeDelete.url(), Json{{"id", record_.id.value_or(0)}, {"remark", toStd(*reason)}});
  const NetResult<BaseEntity<Json>> done = co_await deleting;
  // A failed request keeps the page open on the record.
  if (!done) co_return;
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
