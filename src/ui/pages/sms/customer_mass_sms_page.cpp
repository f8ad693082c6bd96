#include "ui/pages/sms/customer_mass_sms_page.h"

#include <QTimer>
#include <QVBoxLayout>

#include "core/entity/page_arguments.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/pages/common_view/common_view_routes.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/sms/sms_send.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"

namespace tallora {

namespace {

using pageText::s;

const QString kPick = QStringLiteral("pick");
const QString kList = QStringLiteral("list");
const QString kHistory = QStringLiteral("history");

}  // namespace

// ---- the presenter

void CustomerMassSmsPresenter::initState() {
  QTimer::singleShot(0, this, [this] {
    if (view()) whileOpen(page(), requestData());
  });
}

QCoro::Task<> CustomerMassSmsPresenter::requestData() {
  // The view is told whatever the signature's answer: the presenter is watched across it.
  QPointer<CustomerMassSmsPresenter> self(this);
  auto loading = sms::fetchSignature(this);
  co_await loading;
  if (!self) co_return;
  if (auto* v = viewAs<CustomerMassSmsView>()) v->initView();
}

QCoro::Task<> CustomerMassSmsPresenter::sendMassSms(QWidget* context, QStringList numbers, SmsStyle style,
                                                    QString content, std::function<void()> onSent,
                                                    std::function<void()> onGoToSignature) {
  auto sending = sms::sendCloudSms(this, context, std::move(numbers), style, std::move(content), std::move(onSent),
                                   std::move(onGoToSignature));
  co_await sending;
}

// ---- the page

CustomerMassSmsPage::CustomerMassSmsPage(CustomerMassSmsRoute route, QWidget* parent) : BasePage(parent) {
  if (route.broadcast && route.broadcast->id.value_or(0) != 0) broadcast_ = std::move(route.broadcast);
}

CustomerMassSmsPage::~CustomerMassSmsPage() = default;

sms::SmsForm* CustomerMassSmsPage::form() const { return form_; }

void CustomerMassSmsPage::initState() {
  BasePage::initState();
  if (broadcast_) sendList_ = sms::entriesOfMobile(broadcast_->mobile);
  form_ = new sms::SmsForm(this, broadcast_ ? broadcast_->content.value_or(QString()) : QString());
  buildPage();
  listen<CustomerMassSmsSelectEvent>([this](const CustomerMassSmsSelectEvent& e) { updateSelectTels(e.selected); });
}

void CustomerMassSmsPage::buildPage() {
  MyAppBarOptions ao;
  ao.title = s("群发短信");
  ao.actionName = s("发送");
  ao.onPressed = [this] { saveOrUpdate(); };
  auto* bar = new MyAppBar(std::move(ao));

  auto* host = new QWidget;
  auto* col = new QVBoxLayout(host);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto tap = [&](const QString& label, const QString& shown, void (CustomerMassSmsPage::*onTap)()) {
    auto* w = new ClickItem(label, shown, [this, onTap] { (this->*onTap)(); });
    col->addWidget(w);
    shown_.append({label, w});
    return w;
  };
  pickRow_ = tap(s("选择会员到发送列表"), QString(), &CustomerMassSmsPage::selectMembers);
  listRow_ = tap(s("发送列表"), QString(), &CustomerMassSmsPage::reviewSendList);
  shown_.append(form_->addRows(col));
  if (!broadcast_) historyRow_ = tap(s("历史记录"), s("点击查看"), &CustomerMassSmsPage::showHistory);
  form_->addNotice(col);
  col->addStretch(1);
  refreshCount();

  auto* scroll = new MyScrollView({host});
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

ClickItem* CustomerMassSmsPage::tapRow(const QString& key) const {
  if (key == kPick) return pickRow_;
  if (key == kList) return listRow_;
  if (key == kHistory) return historyRow_;
  return form_ ? form_->row(key) : nullptr;
}

QStringList CustomerMassSmsPage::rowLabels() const {
  QStringList out;
  for (const auto& [label, w] : shown_)
    if (w) out << label;
  return out;
}

int CustomerMassSmsPage::findSelectTelsCount() const {
  int n = 0;
  for (const ObjectItemEntity& e : sendList_)
    if (sms::isChosen(e)) ++n;
  return n;
}

void CustomerMassSmsPage::refreshCount() {
  if (listRow_) listRow_->setContent(s("已选：") + QString::number(findSelectTelsCount()) + s("个"));
}

void CustomerMassSmsPage::updateSelectTels(const QList<ObjectItemEntity>& entries) {
  if (entries.isEmpty()) return;
  sendList_ = sms::validEntries(entries);
  refreshCount();
}

void CustomerMassSmsPage::initView() {
  signatureChecked_ = true;
  if (form_) form_->refreshSignature();
}

void CustomerMassSmsPage::selectMembers() { pushRoute(this, CustomerMainRoute{.selectType = 2}); }

void CustomerMassSmsPage::reviewSendList() {
  if (sendList_.isEmpty()) {
    Toast::show(s("请先选择会员"));
    return;
  }
  MultipleSelectPageArgumentsData a;
  a.title = s("群发短信号码选择");
  a.items = sendList_;
  pushRoute(this, MultipleSelectRoute{.args = a});
}

// With a query: the bare route is the catalogue's boss-only tile; the row is every role's.
void CustomerMassSmsPage::showHistory() { pushRoute(this, CustomerMassSmsLogRoute{.from = s("sms")}); }

void CustomerMassSmsPage::saveOrUpdate() {
  if (sending_ || !form_) return;
  const QString content = form_->content();
  if (content.isEmpty()) {
    Toast::show(s("请输入短信内容"));
    return;
  }
  const SmsStyle style = form_->style();
  const QStringList numbers = sms::chosenNumbers(sendList_);
  if (numbers.isEmpty()) {
    Toast::show(s("请选择号码"));
    return;
  }
  // The sending calls these only while the page it was given is there.
  auto onSent = [this] {
    sendList_.clear();
    refreshCount();
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::REFRESH));
  };
  auto onGoToSignature = [this] {
    if (form_) form_->toSettingSignature();
  };
  // Its questions and its tip are not the page's waits: the page is watched for its flag.
  QPointer<CustomerMassSmsPage> self(this);
  auto run = [](QPointer<CustomerMassSmsPage> page, QStringList numbers, SmsStyle style, QString content,
                std::function<void()> sent, std::function<void()> go) -> QCoro::Task<> {
    page->sending_ = true;
    auto sending = page->presenter()->sendMassSms(page, std::move(numbers), style, std::move(content),
                                                  std::move(sent), std::move(go));
    co_await sending;
    if (page) page->sending_ = false;
  };
  if (!presenter()) return;
  whileOpen(this, run(self, numbers, style, content, onSent, onGoToSignature));
}

}  // namespace tallora
