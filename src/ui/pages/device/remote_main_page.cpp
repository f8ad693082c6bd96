#include "ui/pages/device/remote_main_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

#include "core/endpoints/customer_endpoints.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_transfer_arguments.h"
#include "core/enums/others.h"
#include "core/eventbus/events.h"
#include "core/global/store_option_util.h"
#include "core/global/user_password.h"
#include "core/socket/remote_operation_intance.h"
#include "core/utils/setting_utils.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/pages/work_order/work_order_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/icon_tile.h"
#include "ui/widgets/menu_icon.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/tap_button.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

Q_LOGGING_CATEGORY(lcRemote, "tallora.ui.remote")

using pageText::s;

std::optional<CardType> cardTypeOf(const CustomerEntity& m) {
  return m.grade ? m.grade->cardType : std::nullopt;
}
bool isCountOrTermCard(std::optional<CardType> t) {
  return t == CardType::ONCE_CARD || t == CardType::TIME_CARD || t == CardType::EQUITY_CARD;
}

void speakOnPc(const QString& text) {
  if (const auto error =
          RemoteOperationInstance::phone().postCommon(Json{{"msg", text.toStdString()}, {"request", "speakTips"}}))
    qCInfo(lcRemote).noquote() << "speakTips not sent: " + *error;
}

// One operation tile: its icon above its title; Enter, Space or a tap runs it.
class RemoteTile : public IconTile {
 public:
  explicit RemoteTile(const ObjectItemEntity& tile, QWidget* parent = nullptr)
      : IconTile({.iconSide = 36, .textPixels = 13, .iconTop = 14, .gap = 6, .roundedFill = false}, parent),
        tile_(tile) {
    Spoken::set(this, title(), title());
    setFixedHeight(96);
  }
  QString title() const { return tile_.item.value_or(QString()); }

 protected:
  QString tileTitle() const override { return title(); }
  QString tileIcon() const override { return tile_.description.value_or(QString()); }

 private:
  ObjectItemEntity tile_;
};

}  // namespace

// ---- presenter ----

RemoteMainPage* RemoteMainPresenter::remotePage() const { return viewAs<RemoteMainPage>(); }

QCoro::Task<> RemoteMainPresenter::beginConnect() {
  QPointer<RemoteMainPresenter> self(this);
  auto& link = RemoteOperationInstance::phone();
  if (auto* p = remotePage()) p->showProgressTips(s("正在连接远程服务器..."));
  auto connecting = link.initialize(LinkRole::phone);
  co_await connecting;
  if (!self) co_return;
  RemoteMainPage* p = remotePage();
  if (!p || !p->mounted()) co_return;
  p->closeProgress();
  // The status line tells the connection as it is, now and after every change.
  p->setConnected(link.connected());
  QObject::disconnect(connectionSubscription);
  connectionSubscription = connect(&link, &RemoteOperationInstance::connectionChanged, this, [this](bool up) {
    RemoteMainPage* page = remotePage();
    if (!page || !page->mounted()) return;
    page->setConnected(up);
    // The relay forgets what a lost connection asked for: no answer can end the wait.
    if (!up && waiting_) {
      waiting_ = false;
      page->closeProgress();
    }
  });
  beginListener();
}

void RemoteMainPresenter::beginListener() {
  QObject::disconnect(operationSubscription);
  operationSubscription = connect(&RemoteOperationInstance::phone(), &RemoteOperationInstance::operation, this,
                                  [this](const RemoteOperationResponse& r) { onOperation(r); });
}

void RemoteMainPresenter::request(int requestType, const QString& progress, bool card) {
  RemoteMainPage* p = remotePage();
  if (!p || !p->mounted()) return;
  type = requestType;
  auto& link = RemoteOperationInstance::phone();
  if (const auto error = card ? link.sendCardInputRequest() : link.sendPasswordRequest()) {
    // Nothing reached the PC: a wait now would never end.
    Toast::show(*error);
    return;
  }
  waiting_ = true;
  p->showProgressTips(progress);
}

void RemoteMainPresenter::requestRemoteCard() { request(kCard, s("正在等待电脑端输入卡号..."), true); }
void RemoteMainPresenter::requestRemotePassword() { request(kPassword, s("正在等待电脑端输入密码..."), false); }
void RemoteMainPresenter::requestRemoteOldPassword() {
  request(kPassword, s("正在等待电脑端输入原密码..."), false);
}
void RemoteMainPresenter::requestTransferMoney() { request(kTransferCard, s("正在等待电脑端输入转入卡号..."), true); }
void RemoteMainPresenter::requestRemoteNewPassword() {
  request(kNewPassword, s("正在等待电脑端输入新密码..."), false);
}
void RemoteMainPresenter::requestRemoteNewAgainPassword() {
  request(kNewPasswordAgain, s("正在等待电脑端输入确认密码..."), false);
}

void RemoteMainPresenter::onOperation(const RemoteOperationResponse& r) {
  RemoteMainPage* p = remotePage();
  if (!p || !p->mounted()) return;
  if (r.status == RemoteOperationStatus::failed) {
    // An error frame (the PC is not linked, say): the link shows it; the wait ends here.
    if (waiting_) {
      waiting_ = false;
      p->closeProgress();
    }
    return;
  }
  if (r.target != RemoteMainPage::pageName()) return;
  if (!p->isShowDialog() && !Utils::isTopMostAndVisible(p)) return;
  const QString text = r.data.value_or(QString());
  if (r.type == RemoteOperationType::cardInput) {
    // Only an awaited card number counts.
    if (type != kCard && type != kTransferCard) return;
    waiting_ = false;
    p->closeProgress();
    p->checkCardNumber(text);
  } else if (r.type == RemoteOperationType::passwordInput) {
    if (type != kPassword && type != kNewPassword && type != kNewPasswordAgain) return;
    waiting_ = false;
    p->closeProgress();
    if (type == kNewPassword) {
      // Kept as its digest only.
      newPassword = StringEx::md5String(text);
      requestRemoteNewAgainPassword();
    } else if (type == kNewPasswordAgain) {
      if (newPassword && *newPassword != StringEx::md5String(text))
        whileOpen(p, dealError(s("确认密码不正确")));
      else
        whileOpen(p, p->changePassword(text));
    } else {
      p->checkPassword(text);
    }
  }
}

QCoro::Task<> RemoteMainPresenter::dealError(QString message) {
  speakOnPc(message);
  RemoteMainPage* p = remotePage();
  if (!p || !p->mounted()) co_return;
  auto asking = pageAsk(p, s("温馨提示"), message + s("，是否重新远程请求"));
  if (!co_await asking) co_return;  // declined, or the page (and this presenter) closed
  switch (type) {
    case kPassword: requestRemotePassword(); break;
    case kTransferCard: requestTransferMoney(); break;
    case kNewPassword:
    case kNewPasswordAgain: requestRemoteNewPassword(); break;
    default: requestRemoteCard(); break;
  }
}

QCoro::Task<bool> RemoteMainPresenter::changePassword(std::optional<QString> oldDigest, QString newDigest,
                                                      qint64 id) {
  Json form = Json::object();
  if (oldDigest) form["oldpassword"] = oldDigest->toStdString();
  form["password"] = newDigest.toStdString();
  form["id"] = id;
  auto posting = pageRequest<Json>(endpoints::kCustomerPassword.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  co_return r.ok();
}

QCoro::Task<std::optional<CustomerEntity>> RemoteMainPresenter::refreshCustomerInfo(qint64 id) {
  if (id <= 0) co_return std::nullopt;
  auto loading = pageRequest<CustomerEntity>(endpoints::kCustomerQuery.url(), Json{{"id", id}},
                                             {.isShow = false, .showError = false});
  const NetResult<BaseEntity<CustomerEntity>> r = co_await loading;
  if (!r.ok()) co_return std::nullopt;
  co_return r.value().object;
}

void RemoteMainPresenter::dispose() {
  QObject::disconnect(operationSubscription);
  QObject::disconnect(connectionSubscription);
  BasePagePresenter::dispose();
}

// ---- page ----

QString RemoteMainPage::pageName() { return s("RemoteMainPage"); }

RemoteMainPage::RemoteMainPage(QWidget* parent) : BasePage(parent) {
  menus = {ObjectItemEntity(0, s("远程会员结账"), s("main/会员结账")),
           ObjectItemEntity(1, s("远程会员工单结账"), s("main/结账")),
           ObjectItemEntity(2, s("远程会员充值"), s("main/会员充值")),
           ObjectItemEntity(3, s("远程会员转账"), s("search/转账记录")),
           ObjectItemEntity(4, s("远程新增会员"), s("main/新增会员")),
           ObjectItemEntity(5, s("远程会员修改密码"), s("search/消费记录"))};
}

RemoteMainPage::~RemoteMainPage() {
  // Taken down without being closed: the link still goes with the page.
  if (!linkClosed_) RemoteMainPage::dispose();
}

BasePresenter* RemoteMainPage::createPresenter() { return new RemoteMainPresenter(); }

void RemoteMainPage::initState() {
  BasePage::initState();
  passwordOnPc = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB).toBool();
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(12, 12, 12, 12);
  col->setSpacing(12);
  status_ = new QLabel();
  status_->setTextFormat(Qt::PlainText);
  status_->setFocusPolicy(Qt::TabFocus);
  col->addWidget(new MyCard(paddedBox(status_, QMargins(12, 12, 12, 12))));
  memberRow_ = new ClickMultipleItem(s("会员信息"), QString(), [this] { _selectCustomer(); });
  col->addWidget(memberRow_);
  auto* grid = new QGridLayout();
  grid->setSpacing(6);
  for (int i = 0; i < menus.size(); ++i) {
    const ObjectItemEntity tile = menus.at(i);
    auto* t = new RemoteTile(tile);
    connect(t, &QAbstractButton::clicked, this, [this, tile] { onTapEdit(tile); });
    grid->addWidget(t, i / 3, i % 3);
    tiles_ << t;
  }
  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
  col->addLayout(grid);
  col->addStretch(1);

  MyAppBar::Options bar;
  bar.title = s("远程联动");
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
  setConnected(false);
  setCustomer(std::nullopt);

  listen<CustomerInfoEvent>([this](const CustomerInfoEvent&) {
    if (mounted()) whileOpen(this, refresh(customer ? customer->id.value_or(0) : 0));
  });
  // The link's answers are addressed to the page last on its list: this one while it is open.
  RemoteOperationInstance::phone().activePages.append(pageName());
  whileOpen(this, presenter()->beginConnect());
}

void RemoteMainPage::dispose() {
  if (linkClosed_) return;
  linkClosed_ = true;
  BasePage::dispose();
  auto& link = RemoteOperationInstance::phone();
  link.activePages.removeOne(pageName());
  runDetached(link.dispose(), "remote close");
}

QString RemoteMainPage::statusText() const { return status_ ? status_->text() : QString(); }

void RemoteMainPage::setConnected(bool on) {
  connected = on;
  if (!status_) return;
  const QString text = s("当前连接状态：") + (on ? s("已连接") : s("未连接"));
  status_->setText(text);
  Spoken::setLabel(status_, text);
}

void RemoteMainPage::setCustomer(std::optional<CustomerEntity> member) {
  customer = std::move(member);
  if (memberRow_) memberRow_->setSubTitle(customer ? customer->getViewTitle(2) : s("尚未选择会员，点击远程请求"));
}

bool RemoteMainPage::hasPassword() const { return customer && customer->passwd && !customer->passwd->isEmpty(); }

QCoro::Task<> RemoteMainPage::refresh(qint64 id) {
  auto loading = presenter()->refreshCustomerInfo(id);
  const std::optional<CustomerEntity> fresh = co_await loading;
  if (!fresh) co_return;
  setCustomer(*fresh);
}

void RemoteMainPage::_selectCustomer() { presenter()->requestRemoteCard(); }

void RemoteMainPage::onTapEdit(const ObjectItemEntity& tile) {
  const qint64 id = tile.id.value_or(-1);
  if (!customer && id != 4) {
    Toast::show(s("请先选择会员"));
    return;
  }
  const std::optional<CardType> card = customer ? cardTypeOf(*customer) : std::nullopt;
  RemoteMainPresenter* p = presenter();
  switch (id) {
    case 0:
      if (hasPassword() && passwordOnPc) {
        pendingAction = 0;
        p->requestRemotePassword();
      } else {
        beginCustomerConsume(false);
      }
      break;
    case 1:
      if (card == CardType::ONCE_CARD) {
        Toast::show(s("次卡不支持远程工单结账"));
      } else if (hasPassword() && passwordOnPc) {
        pendingAction = 1;
        p->requestRemotePassword();
      } else {
        beginOrderConsume();
      }
      break;
    case 2: whileOpen(this, beginRecharge()); break;
    case 3:
      if (card == CardType::POINTS) {
        Toast::show(s("积分卡不能转账！"));
      } else if (isCountOrTermCard(card)) {
        Toast::show(enumTitle(*card) + s("不能转账！"));
      } else if (hasPassword()) {
        // Asked whatever passwordOnPc says: money leaves the card.
        pendingAction = 3;
        p->requestRemotePassword();
      } else {
        typedDigest_.reset();
        p->requestTransferMoney();
      }
      break;
    case 4: beginAddCustomer(); break;
    case 5:
      if (hasPassword()) {
        pendingAction = 5;
        p->requestRemoteOldPassword();
      } else {
        typedDigest_.reset();
        p->requestRemoteNewPassword();
      }
      break;
    default: break;
  }
}

void RemoteMainPage::checkCardNumber(const QString& text) {
  RemoteMainPresenter* p = presenter();
  if (text.isEmpty()) {
    whileOpen(this, p->dealError(s("卡号输入为空")));
    return;
  }
  const bool target = p->type == RemoteMainPresenter::kTransferCard;
  CustomerMainRoute route{.selectType = 1, .search = true, .emptyBack = true, .keyword = text};
  // A member cannot transfer to itself.
  if (target && customer) route.withoutId = customer->id.value_or(0);
  pushRouteResult(
      this, route,
      [this](const QVariant& r) {
        if (!mounted()) return;
        RemoteMainPresenter* p = presenter();
        const bool forTarget = p->type == RemoteMainPresenter::kTransferCard;
        if (r.metaType() == QMetaType::fromType<OperationType>() && r.value<OperationType>() == OperationType::EMPTY) {
          if (!forTarget) setCustomer(std::nullopt);
          whileOpen(this, p->dealError(s("没有获取到会员")));
        } else if (r.metaType() == QMetaType::fromType<CustomerEntity>()) {
          if (forTarget)
            beginTransfer(r.value<CustomerEntity>());
          else
            setCustomer(r.value<CustomerEntity>());
        }
      });
}

void RemoteMainPage::checkPassword(const QString& text) {
  if (!customer || !digestMatches(text, customer->passwd.value_or(QString()))) {
    whileOpen(this, presenter()->dealError(s("密码错误")));
    return;
  }
  switch (pendingAction) {
    case 1: beginOrderConsume(); break;
    case 3:
      typedDigest_ = StringEx::md5String(text);
      presenter()->requestTransferMoney();
      break;
    case 5:
      typedDigest_ = StringEx::md5String(text);
      presenter()->requestRemoteNewPassword();
      break;
    default: beginCustomerConsume(true); break;
  }
}

QCoro::Task<> RemoteMainPage::changePassword(QString text) {
  if (!customer) co_return;
  const QString digest = StringEx::md5String(text);
  // The old password as the PC typed it, never the stored digest: the server checks it.
  std::optional<QString> old;
  if (hasPassword()) old = typedDigest_.value_or(QString());
  auto posting = presenter()->changePassword(old, digest, customer->id.value_or(0));
  if (!co_await posting) co_return;  // shown, or the page closed
  speakOnPc(s("密码修改成功"));
  auto shown = pageTip(this, s("密码修改成功"));
  if (!co_await shown) co_return;
  typedDigest_.reset();
  if (customer) customer->passwd = digest;
}

QCoro::Task<> RemoteMainPage::beginRecharge() {
  QPointer<RemoteMainPage> self(this);
  if (!customer) co_return;
  const CustomerEntity member = *customer;
  const std::optional<CardType> card = cardTypeOf(member);
  if (member.grade) {
    const CustomerGradeEntity& g = *member.grade;
    QString refusal;
    if (g.rechargeable == 0 && !isCountOrTermCard(card))
      refusal = s("该会员卡类型不可充值！");
    else if (card == CardType::POINTS)
      refusal = s("积分卡不可充值！");
    else if (isCountOrTermCard(card) && g.onceCardRepeatBuy != true)
      refusal = g.description.value_or(QString()).isEmpty() ? s("该卡不可重复充值！")
                                                            : *g.description + s("不可重复充值！");
    if (!refusal.isEmpty()) {
      auto shown = Toast::showTipDialog(refusal, {}, this);
      co_await shown;
      co_return;
    }
  }
  auto checking = SettingUtils::showMemberCardExpireRechargeDialog(this, member, [self](const CustomerEntity&) {
    if (self && self->customer) runDetached(self->refresh(self->customer->id.value_or(0)), "remote member refresh");
  });
  const bool go = co_await checking;
  if (!self || !go) co_return;
  pushRoute(this, ChargeActivityAddRoute{.customerId = member.id.value_or(0)});
}

void RemoteMainPage::beginTransfer(CustomerEntity target) {
  if (!customer) return;
  const std::optional<CardType> card = cardTypeOf(target);
  if (card == CardType::POINTS) {
    Toast::show(s("不能转入积分卡！"));
    return;
  }
  if (isCountOrTermCard(card)) {
    Toast::show(s("不能转入") + enumTitle(*card) + s("！"));
    return;
  }
  CustomerInfoRoute transfer{.action = 6, .member = *customer, .passwordDigest = typedDigest_.value_or(QString())};
  transfer.member.transCustomer = std::move(target);
  pushRoute(this, transfer);
}

void RemoteMainPage::beginCustomerConsume(bool noPassword) {
  if (!customer) return;
  ConsumeEntity bill;
  bill.customerId = customer->id.value_or(0);
  if (cardTypeOf(*customer) == CardType::ONCE_CARD) {
    if (customer->noOnceCard()) {
      Toast::show(s("次卡次数为0"));
      return;
    }
    pushRoute(this, ConsumeOnceCardEditRoute{.boss = noPassword, .bill = bill});
    return;
  }
  pushRoute(this, ConsumeEditRoute{.noPassword = noPassword, .type = 1, .bill = bill});
}

void RemoteMainPage::beginOrderConsume() {
  pushRoute(this, WorkOrderMainRoute{.customerId = customer ? customer->id.value_or(0) : 0});
}

void RemoteMainPage::beginAddCustomer() { pushRoute(this, CustomerCreateAndChargeRoute{}); }

}  // namespace tallora
