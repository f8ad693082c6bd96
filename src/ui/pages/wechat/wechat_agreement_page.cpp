/*
 * Loads the first user agreement, lets the page edit it, and posts a save or a deletion. The form
 * is built locked, and the end of load() unlocks it through loaded_. agreementId steers the rest:
 * at 0 the page adds a new agreement and hides the delete action, above 0 it changes the stored
 * one. Saving and deleting share busy_, so neither starts while the other's request runs.
 */
#include "ui/pages/wechat/wechat_agreement_page.h"

#include <QVBoxLayout>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/net/dio_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_wait.h"

namespace tallora {

QCoro::Task<std::optional<WxhUserAgreementEntity>> WeChatAgreementPresenter::requestData() {
  PageRequestOptions o;
  // With showError off, a failed query comes back as nullopt just like an empty list, so the
  // caller cannot tell the two apart.
  o.showError = false;
  o.dio = &DioUtils::zelraDio();
  auto asking = pageRequest<WxhUserAgreementEntity>(endpoints::account::kWxQueryuseragreementlist.url(), Json::object(), o);
  const NetResult<BaseEntity<WxhUserAgreementEntity>> answer = co_await asking;
  if (!answer || !answer.value().items || answer.value().items->isEmpty()) co_return std::nullopt;
  co_return answer.value().items->first();
}

WeChatChargeAgreementEditPage::WeChatChargeAgreementEditPage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("WeChatChargeAgreementEditPage"));
}

// The controllers are made first because the field items take them. redraw() runs before load()
// while loaded_ is still false, so the inputs are locked from the start.
void WeChatChargeAgreementEditPage::initState() {
  BasePage::initState();
  title_ = new TextEditController(QStringLiteral("title"), QStringLiteral("协议标题"), {.maxLength = 100}, this);
  content_ = new TextEditController(QStringLiteral("content"), QStringLiteral("协议内容"),
                                    {.maxLength = 1000, .maxLines = 8, .textAlign = Qt::AlignLeft}, this);
  // The box writes each change to always, and the save reads that member, not the box. initView
  // sets both to keep them in step.
  alwaysBox_ = new CheckBoxButton(QStringLiteral("用户充值时总是弹出确认提醒(关闭后仅弹出一次)"), always,
                                  [this](bool on) { always = on; });
  save_ = new MyButton(QStringLiteral("保存"));
  save_->setOnPressed([this] { whileOpen(this, saveOrUpdate()); });
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(12, 8, 12, 8);
  col->addWidget(new TextFieldItem(title_));
  col->addWidget(new TextFieldItem(content_, {.height = 200.0}));
  col->addWidget(alwaysBox_);
  col->addStretch(1);
  col->addWidget(paddedBox(save_, QMargins(16, 8, 16, 12)));
  MyAppBar::Options bar;
  bar.title = QStringLiteral("用户协议配置");
  bar.actionName = QStringLiteral("删除");
  bar.onPressed = [this] { whileOpen(this, deleteAgreement()); };
  bar_ = new MyAppBar(std::move(bar));
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({body}), so));
  redraw();
  whileOpen(this, load());
}

QCoro::Task<> WeChatChargeAgreementEditPage::load() {
  QPointer<WeChatChargeAgreementEditPage> self(this);  // no agreement and a closed page both give none
  auto* p = presenterAs<WeChatAgreementPresenter>();
  if (!p) co_return;
  auto asking = p->requestData();
  const std::optional<WxhUserAgreementEntity> first = co_await asking;
  if (!self) co_return;
  // Set even when no agreement came back, or the first one could never be added here.
  loaded_ = true;
  initView(first);
}

// With no agreement, agreementId stays 0 and the fields keep their contents; the redraw is still
// needed to unlock them.
void WeChatChargeAgreementEditPage::initView(const std::optional<WxhUserAgreementEntity>& agreement) {
  if (agreement) {
    agreementId = agreement->id.value_or(0);
    title_->setText(agreement->title.value_or(QString()));
    content_->setText(agreement->content.value_or(QString()));
    always = agreement->always.value_or(false);
    alwaysBox_->setValue(always);
  }
  redraw();
}

void WeChatChargeAgreementEditPage::redraw() {
  // An id of 0 means nothing is stored yet, so there is nothing for the action to delete.
  if (bar_ && bar_->actionButton()) bar_->actionButton()->setVisible(agreementId != 0);
  title_->setEnabled(loaded_);
  content_->setEnabled(loaded_);
  alwaysBox_->setEnabled(loaded_);
  save_->setEnabled(loaded_);
}

QCoro::Task<> WeChatChargeAgreementEditPage::saveOrUpdate() {
  if (!loaded_ || busy_) co_return;
  // Read before the question, so the tests below and the request use the same trimmed texts. A
  // title of blanks alone counts as empty.
  const QString title = title_->getText().trimmed(), content = content_->getText().trimmed();
  if (title.isEmpty()) {
    Toast::show(QStringLiteral("请输入协议标题"));
    co_return;
  }
  if (content.isEmpty()) {
    Toast::show(QStringLiteral("请输入协议内容"));
    co_return;
  }
  // An id of 0 gives "添加", an id of 7 gives "修改". The word is used in the question and again in
  // the success tip.
  const QString word = agreementId < 1 ? QStringLiteral("添加") : QStringLiteral("修改");
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要") + word + QStringLiteral("会员充值协议吗？"));
  if (!co_await asking) co_return;
  auto* p = presenterAs<WeChatAgreementPresenter>();
  if (!p) co_return;
  // Set once the question is answered with yes, so declining leaves the page usable. An answer or
  // an error clears it, and a failed save can be repeated with the inputs intact.
  busy_ = true;
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  // Adding and changing go to the same address and differ in the id sent, which is 0 for a new
  // agreement.
  auto posting = p->pageRequest<Json>(
      endpoints::account::kWxAddorupdateagreement.url(),
      Json{{"id", agreementId}, {"title", title.toStdString()}, {"content", content.toStdString()}, {"always", always},
           {"type", "Recharge"}},
      o);
  const NetResult<BaseEntity<Json>> done = co_await posting;
  // Returns before busy_ is written, since the page's members must not be touched after a cancel.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  if (!done) co_return;
  auto tip = pageTip(this, word + QStringLiteral("成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

QCoro::Task<> WeChatChargeAgreementEditPage::deleteAgreement() {
  // The test holds for direct calls too, when the hidden action is not what led here.
  if (agreementId <= 0 || busy_) co_return;
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要废弃该用户充值协议吗？"));
  if (!co_await asking) co_return;
  auto* p = presenterAs<WeChatAgreementPresenter>();
  if (!p) co_return;
  busy_ = true;
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto posting = p->pageRequest<Json>(endpoints::account::kWxDeleteuseragreement.url(), Json{{"id", agreementId}}, o);
  const NetResult<BaseEntity<Json>> done = co_await posting;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  if (!done) co_return;
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  // The page is left, not reset: agreementId still names the deleted agreement.
  if (co_await tip) NavigatorUtils::goBack(this);
}

}  // namespace tallora
