#include "ui/pages/sms/send_sms_to_customer_page.h"

#include <QSet>
#include <QVBoxLayout>

#include "core/endpoints/customer_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/sms/sms_send.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

SendSmsToCustomerPage::SendSmsToCustomerPage(SendSmsToCustomerRoute route, QWidget* parent)
    : BasePage(parent), members_(std::move(route.members)) {
  setObjectName(QStringLiteral("SendSmsToCustomerPage"));
  for (CustomerEntity& m : members_) m.selected = true;
}

BasePresenter* SendSmsToCustomerPage::createPresenter() { return new BasePagePresenter(); }

void SendSmsToCustomerPage::initState() {
  BasePage::initState();
  buildPage();
}

void SendSmsToCustomerPage::buildPage() {
  MyAppBarOptions ao;
  ao.title = QStringLiteral("发送祝福短信");
  ao.actionName = QStringLiteral("发送");
  ao.onPressed = [this] { keyCtrlS2SaveData(); };
  auto* bar = new MyAppBar(std::move(ao));

  auto* host = new QWidget;
  auto* col = new QVBoxLayout(host);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* heading = new FocusText(QStringLiteral("会员列表："));
  heading->setPadding(12);
  col->addWidget(heading);
  for (int i = 0; i < members_.size(); ++i) {
    auto* box = new CheckBoxButton(members_[i].getTitle(), members_[i].selected.value_or(false), [this, i](bool on) { setSelected(i, on); });
    col->addWidget(box);
    boxes_.append(box);
  }
  contentRow_ = new ClickItem(QStringLiteral("短信内容"), content_, [this] { editContent(); });
  col->addWidget(contentRow_);
  auto* notice = new FocusText(sms::legalNotice());
  notice->setWordWrap(true);
  notice->setPadding(12);
  notice->setStyle(12);
  col->addWidget(notice);
  col->addStretch(1);

  auto* scroll = new MyScrollView({host});
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

void SendSmsToCustomerPage::setSelected(int index, bool selected) {
  if (index < 0 || index >= members_.size()) return;
  members_[index].selected = selected;
  if (CheckBoxButton* box = boxes_.value(index)) box->setValue(selected);
}

void SendSmsToCustomerPage::setContent(const QString& text) {
  content_ = text;
  if (contentRow_) contentRow_->setContent(text);
}

void SendSmsToCustomerPage::editContent() {
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("短信内容"), QStringLiteral("请填写短信内容"), content_,
      [this](const QVariant& r) {
        if (r.canConvert<QString>()) setContent(r.toString());
      },
      300);
}

QStringList SendSmsToCustomerPage::numbersOf(const QList<CustomerEntity>& members) {
  QStringList out;
  QSet<QString> seen;
  for (const CustomerEntity& m : members) {
    const QString tel = m.tel.value_or(QString());
    if (!m.selected.value_or(false) || tel.isEmpty() || seen.contains(tel)) continue;
    seen.insert(tel);
    out << tel;
  }
  return out;
}

void SendSmsToCustomerPage::keyCtrlS2SaveData() { whileOpen(this, send()); }

QCoro::Task<> SendSmsToCustomerPage::send() {
  if (sending_) co_return;
  // Counted in UTF-16 code units, as the carrier counts.
  if (content_.size() <= 15) {
    auto tip = pageTip(this, QStringLiteral("根据相关规定，云服务短信内容必须大于15个字符！"));
    co_await tip;
    co_return;
  }
  const QStringList numbers = numbersOf(members_);
  if (numbers.isEmpty()) {
    auto tip = pageTip(this, QStringLiteral("没有选择发送短信的会员或者要发送的会员手机号码为空！"));
    co_await tip;
    co_return;
  }
  const std::optional<QString> signature = sms::approvedSignature();
  if (!signature) {
    const bool boss = GlobalInfo::role == RoleEnum::BOSS;
    auto asking = pageAsk(this, QStringLiteral("温馨提示"), sms::unapprovedText(boss));
    if (co_await asking && boss) pushRoute(this, SignatureEditRoute{});
    co_return;
  }
  const auto n = static_cast<int>(numbers.size());
  const qint64 total = sms::messagesPerNumber(sms::countedLength(*signature, content_)) * n;
  auto asking = pageAsk(this, QStringLiteral("Tallora通用版"), sms::confirmText(n, total));
  if (!co_await asking) co_return;
  auto* p = presenterAs<BasePagePresenter>();
  if (!p) co_return;
  sending_ = true;
  Json form{{"number", n}, {"mobile", toStd(numbers.join(QLatin1Char(',')))}, {"content", toStd(content_)}};
  auto posting = p->pageRequest<Json>(endpoints::kCustomerSendbroadcast.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  sending_ = false;
  if (!r.ok()) co_return;
  auto shown = pageTip(this, QStringLiteral("本次短信发送成功，短信内容会在运营商审核通过后发送！"));
  if (co_await shown) NavigatorUtils::goBack(this);
}

}  // namespace tallora
