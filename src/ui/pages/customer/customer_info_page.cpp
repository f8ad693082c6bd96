#include "ui/pages/customer/customer_info_page.h"

#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/customer/card_ops/card_change_ops.h"
#include "ui/pages/customer/card_ops/card_money_ops.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace customer_info;
using pageText::s;

std::function<bool(const Json&)>& CustomerInfoPage::linkedModeMessage() {
  static std::function<bool(const Json&)> f;
  return f;
}

CustomerInfoPage::CustomerInfoPage(CustomerInfoRoute route, QWidget* parent)
    : RequestingPage(parent), route_(std::move(route)) {
  ops_ = makeCardOps(route_.action, *this);
}

CustomerInfoPage::~CustomerInfoPage() = default;

QString CustomerInfoPage::getTitle() const { return title(route_.action, route_.onlyBackMoney); }
bool CustomerInfoPage::showSaveButton() const { return customer_info::showSaveButton(route_.action); }

BasePresenter* CustomerInfoPage::createPresenter() { return new CustomerInfoPresenter(); }

void CustomerInfoPage::initState() {
  RequestingPage::initState();
  const std::optional<AllAuth> right = rightOf(route_.action, route_.member, route_.onlyBackMoney);
  refused_ = right && !GlobalInfo::hasAuth(*right);
  buildPage();
  if (refused_) {
    Toast::show(s("您无权限进行该操作"));
    QMetaObject::invokeMethod(this, [this] { NavigatorUtils::goBack(this); }, Qt::QueuedConnection);
    return;
  }
  if (ops_) ops_->start();
}

void CustomerInfoPage::dispose() {
  RequestingPage::dispose();
  for (TextEditController* c : fields_) c->dispose();
}

std::optional<ObjectItemEntity> CustomerInfoPage::row(const QString& key) const {
  const auto it = rows_.find(key);
  if (it == rows_.end()) return std::nullopt;
  return *it;
}

QStringList CustomerInfoPage::rowLabels() const {
  QStringList out;
  for (const auto& [label, w] : shown_)
    if (!w || !w->isHidden()) out << label;
  return out;
}

void CustomerInfoPage::setRow(const QString& key, const QString& text, std::any value) {
  auto it = rows_.find(key);
  if (it == rows_.end()) return;
  it->description = text;
  it->entity = std::move(value);
  if (ClickItem* c = tapRows_.value(key)) c->setContent(text);
}

void CustomerInfoPage::buildPage() {
  MyAppBar::Options ao;
  ao.title = getTitle();
  auto* bar = new MyAppBar(std::move(ao));
  QWidget* rows = buildRows();
  MyButton* button = nullptr;
  if (!refused_ && showSaveButton()) {
    button = new MyButton(s("确定"));
    button->setOnPressed([this] { saveOrUpdate(); });
    saveButton_ = button;
  }
  auto* scroll = new MyScrollView({rows}, QMargins(), Qt::AlignLeft, button);
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

QWidget* CustomerInfoPage::buildRows() {
  auto* host = new QWidget;
  auto* col = new QVBoxLayout(host);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  shown_.clear();
  if (refused_) return host;
  if (ops_) {
    CardRows rows(*this, col);
    ops_->build(rows);
  }
  col->addStretch(1);
  return host;
}

void CustomerInfoPage::saveOrUpdate() {
  if (saving_ || refused_ || !showSaveButton()) return;
  QPointer<CustomerInfoPage> self(this);
  auto run = [](QPointer<CustomerInfoPage> page) -> QCoro::Task<> {
    page->saving_ = true;
    auto saving = page->save();
    co_await saving;
    if (page) page->saving_ = false;
  };
  whileOpen(this, run(self));
}

QCoro::Task<> CustomerInfoPage::save() {
  if (!ops_) co_return;
  auto running = ops_->save();
  co_await running;
}

// ---- what some operations show

CheckBoxButton* CustomerInfoPage::clearBox() const {
  const auto* ops = opsAs<CardMoneyOps>();
  return ops ? ops->clearBox() : nullptr;
}

void CustomerInfoPage::_showGradeVdateSelectDialog() {
  if (auto* ops = opsAs<CardChangeOps>()) ops->_showGradeVdateSelectDialog();
}

sms::SmsForm* CustomerInfoPage::smsForm() const {
  const auto* ops = opsAs<CardInfoOps>();
  return ops ? ops->smsForm() : nullptr;
}

CustomerInfoProvider* CustomerInfoPage::provider() const {
  const auto* ops = opsAs<CardInfoOps>();
  return ops ? ops->provider() : nullptr;
}

QLabel* CustomerInfoPage::qrImage() const {
  const auto* ops = opsAs<CardInfoOps>();
  return ops ? ops->qrImage() : nullptr;
}

QCoro::Task<> CustomerInfoPage::saveQrCode() {
  auto* ops = opsAs<CardInfoOps>();
  if (!ops) co_return;
  auto saving = ops->saveQrCode();
  co_await saving;
}

QString CustomerInfoPage::qrFilePath() const {
  const auto* ops = opsAs<CardInfoOps>();
  return ops ? ops->qrFilePath() : QString();
}

void CustomerInfoPage::setCustomerWechatQrCode(const std::optional<QString>& url) {
  if (auto* ops = opsAs<CardInfoOps>()) ops->setCustomerWechatQrCode(url);
}

}  // namespace tallora
