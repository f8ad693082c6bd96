#include "ui/pages/customer/customer_main_page.h"

#include "ui/pages/customer/customer_cells.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/customer/customer_info_rules.h"

#include <QHBoxLayout>
#include <QMap>
#include <QVariantMap>

#include "core/audio/audio_player_utils.h"
#include "core/global/global_info.h"
#include "core/global/user_password.h"
#include "core/global/store_option_util.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/setting_utils.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/customer/customer_search.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/pages/data_search/data_search_routes.h"
#include "ui/framework/page_text.h"

namespace tallora {

namespace {

using pageText::s;

bool isCard(const CustomerEntity& m, std::initializer_list<CardType> kinds) {
  if (!m.grade || !m.grade->cardType) return false;
  for (CardType k : kinds)
    if (*m.grade->cardType == k) return true;
  return false;
}
bool isOnceCard(const CustomerEntity& m) { return isCard(m, {CardType::ONCE_CARD}); }
bool isTimeOrEquity(const CustomerEntity& m) { return isCard(m, {CardType::TIME_CARD, CardType::EQUITY_CARD}); }
bool isLoss(const CustomerEntity& m) { return m.vs == MemberState::LOSS; }
bool positiveMoney(const std::optional<Money>& v) { return v && *v > Money(); }
bool can(AllAuth a) { return GlobalInfo::hasAuth(a); }

// A payload value under `key`: a JSON object or a variant map, number or numeric text.
std::optional<Money> moneyIn(const std::any& data, const char* key) {
  if (const Json* j = std::any_cast<Json>(&data)) {
    if (!j->is_object() || !j->contains(key)) return std::nullopt;
    const Json& v = (*j)[key];
    if (v.is_string()) return Money::fromText(QString::fromStdString(v.get<std::string>()));
    return Money::fromJson(v, key);
  }
  if (const QVariantMap* m = std::any_cast<QVariantMap>(&data)) {
    const QVariant v = m->value(QString::fromLatin1(key));
    if (!v.isValid()) return std::nullopt;
    return Money::fromText(v.toString());
  }
  return std::nullopt;
}
std::optional<qint64> intIn(const std::any& data, const char* key) {
  if (const Json* j = std::any_cast<Json>(&data)) {
    if (!j->is_object() || !j->contains(key)) return std::nullopt;
    const Json& v = (*j)[key];
    if (v.is_number()) return static_cast<qint64>(v.get<double>());
    if (v.is_string()) return QString::fromStdString(v.get<std::string>()).toLongLong();
    return std::nullopt;
  }
  if (const QVariantMap* m = std::any_cast<QVariantMap>(&data)) {
    const QVariant v = m->value(QString::fromLatin1(key));
    if (v.isValid()) return v.toLongLong();
  }
  return std::nullopt;
}
std::optional<QString> textIn(const std::any& data) {
  if (const QString* t = std::any_cast<QString>(&data)) return *t;
  if (const Json* j = std::any_cast<Json>(&data); j && j->is_string())
    return QString::fromStdString(j->get<std::string>());
  return std::nullopt;
}

// One row of the row menu: the action number, the text, whether the member and the user
// allow it.
struct MenuEntry {
  qint64 action;
  std::function<QString(const CustomerEntity&)> text;
  std::function<bool(const CustomerEntity&)> allowed;
};

std::function<QString(const CustomerEntity&)> fixed(const char* utf8) {
  return [t = QString::fromUtf8(utf8)](const CustomerEntity&) { return t; };
}
bool always(const CustomerEntity&) { return true; }

constexpr qint64 kMore = 15;  // second-level entries carry 15 + their number

const QList<MenuEntry>& menuEntries() {
  static const QList<MenuEntry> entries = {
      {10, fixed("消费充值还款"), [](const CustomerEntity& m) { return positiveMoney(m.owConsume) || positiveMoney(m.owCharge); }},
      {2, fixed("结账"), always},
      {3, fixed("充值"),
       [](const CustomerEntity& m) {
         return can(AllAuth::cr) && m.grade && (m.grade->rechargeable == 1 || isOnceCard(m));
       }},
      {12, fixed("续费"),
       [](const CustomerEntity& m) {
         return can(AllAuth::cr) && m.grade && m.grade->onceCardRepeatBuy == true && isTimeOrEquity(m);
       }},
      {4, fixed("查看消费记录"), [](const CustomerEntity&) { return can(AllAuth::ccsl); }},
      {5,
       [](const CustomerEntity& m) {
         return isTimeOrEquity(m) ? QStringLiteral("查看续费记录") : QStringLiteral("查看充值记录");
       },
       [](const CustomerEntity&) { return can(AllAuth::ccgl); }},
      {6, fixed("查看会员日志"), [](const CustomerEntity&) { return can(AllAuth::cctl); }},
      {7, fixed("查看财务信息"), [](const CustomerEntity&) { return can(AllAuth::show_vip_business); }},
      {1, fixed("会员信息"), always},
      {13, fixed("查看病历"), always},
      {14, fixed("新增病历"), always},
      {8, fixed("向该会员发送短信"), always},
      {11, fixed("微信绑定二维码"), always},
      {kMore + 26, fixed("会员退费"),
       [](const CustomerEntity& m) {
         return isCard(m, {CardType::NORMAL, CardType::DISCOUNT_CARD}) && m.getTotalMoney() > Money() &&
                can(AllAuth::dc);
       }},
      {kMore + 23, fixed("删除会员"), [](const CustomerEntity&) { return can(AllAuth::dc); }},
      {kMore + 25, fixed("修改会员卡类型"), [](const CustomerEntity&) { return can(AllAuth::mcg); }},
      {kMore + 8, fixed("修改会员密码"), [](const CustomerEntity&) { return can(AllAuth::up); }},
      {kMore + 9, fixed("清除会员密码"), [](const CustomerEntity&) { return can(AllAuth::ccp); }},
      {kMore + 12, fixed("会员转账"),
       [](const CustomerEntity& m) { return isCard(m, {CardType::NORMAL, CardType::DISCOUNT_CARD}) && can(AllAuth::tf); }},
      {kMore + 10, fixed("会员卡挂失"), [](const CustomerEntity& m) { return !isLoss(m) && can(AllAuth::lul); }},
      {kMore + 10, fixed("会员卡解挂"), [](const CustomerEntity& m) { return isLoss(m) && can(AllAuth::lul1); }},
      // Opening a card for a member without one needs "无卡会员开卡", changing a card
      // "会员换卡", as the two rights are titled.
      {kMore + 11, fixed("会员开卡"),
       [](const CustomerEntity& m) { return !isLoss(m) && m.serial.isEmpty() && can(AllAuth::vcc); }},
      {kMore + 11, fixed("会员换卡"),
       [](const CustomerEntity& m) { return !isLoss(m) && !m.serial.isEmpty() && can(AllAuth::cc); }},
      {kMore + 15, fixed("修改微信密码"), [](const CustomerEntity&) { return can(AllAuth::upwx); }},
      {kMore + 16, fixed("清除微信密码"), [](const CustomerEntity&) { return can(AllAuth::cwx); }},
      {kMore + 17, fixed("清除会员积分"), [](const CustomerEntity&) { return can(AllAuth::cp); }},
      {kMore + 18, fixed("赠送会员积分"), [](const CustomerEntity&) { return can(AllAuth::ap); }},
      {kMore + 13, fixed("原资料办新卡"), always},
      {kMore + 24, fixed("到店支付功能配置"), [](const CustomerEntity&) { return GlobalInfo::wxBoss.has_value(); }},
  };
  return entries;
}

bool actionAllowed(qint64 action, const CustomerEntity& m) {
  for (const MenuEntry& e : menuEntries())
    if (e.action == action && e.allowed(m)) return true;
  return false;
}

}  // namespace

CustomerMainPage::CustomerMainPage(CustomerMainRoute route, QWidget* parent)
    : BaseMainPageState(parent), route_(std::move(route)) {
  // The display settings and the search mode hold while the page is open.
  const Json stored = SpUtil::get(Prefs::pcCustomerDisplay);
  display_ = stored.is_object() ? stored : Json::object();
  GlobalInfo::customerDisplaySettings = display_;
  exact_ = customer_search::pageExactMode();

  TextEditController::Options o;
  o.hintText = customer_search::searchHint(exact_);
  o.maxLength = 11;
  o.textAlign = Qt::AlignLeft;
  searchFocus_ = new FocusNode(this);
  o.focusNode = searchFocus_;
  search_ = new TextEditController(s("search"), QStringLiteral("会员查询"), o, this);
}

CustomerMainPage::~CustomerMainPage() = default;

QString CustomerMainPage::getTitle() {
  return route_.selectType == 0 ? QStringLiteral("会员管理") : QStringLiteral("选择会员");
}

BasePresenter* CustomerMainPage::createPresenter() {
  CustomerMainPresenterOptions o;
  o.selectType = route_.selectType;
  o.keyword = route_.keyword;
  o.exact = exact_;
  o.withoutId = route_.withoutId;
  o.routeCriteria = route_.criteria;
  o.onlyOnceCard = route_.onlyOnceCard;
  return new CustomerMainPagePresenter(std::move(o));
}

void CustomerMainPage::initState() {
  BaseMainPageState::initState();
  const bool quietStart = route_.keyword.isEmpty() && !route_.criteria && !(route_.selectType == 2 && !exact_);
  // After the app bar has given its title the focus (for the screen reader).
  if (quietStart && searchField_ && searchField_->field()) Toast::focus(searchField_->field()->editor(), true, 500);
}

QList<ListColumn<CustomerEntity>> CustomerMainPage::columnsFor(const Json& display, bool consume, bool charge,
                                                               bool phoneRight) {
  return customer_cells::members(display, consume, charge, phoneRight);
}

std::optional<QList<ColumnEntity>> CustomerMainPage::findColumnEntity() {
  if (route_.selectType == 2) return std::nullopt;
  cells_ = list_columns::shown(columnsFor(display_, route_.consume, route_.charge, GlobalInfo::hasAuth(AllAuth::cqp)));
  return list_columns::entities(cells_);
}

QHash<QString, QString> CustomerMainPage::tableCells(const BaseItemEntity& row) const {
  return list_columns::cellsOf(cells_, row);
}

QWidget* CustomerMainPage::buildHeader() {
  auto* bar = new QWidget();
  bar->setFixedHeight(50);
  auto* lay = new QHBoxLayout(bar);
  lay->setContentsMargins(8, 0, 8, 0);
  lay->setSpacing(8);
  TextFieldItem::Options io;
  io.height = 50;
  io.autoNumberZero = false;
  io.onSearch = [this](const QString&) { beginSearch(); };
  io.onFocus = [] {
    runDetached(AudioPlayerUtils::getInstance().reportInputCardNumberOrPhone(), "member search prompt");
  };
  searchField_ = new TextFieldItem(search_, io);
  lay->addWidget(searchField_, 1);
  auto* query = new MyButton(QStringLiteral("查询"));
  query->setMinWidth(70);
  query->setOnPressed([this] { beginSearch(); });
  lay->addWidget(query);
  const bool partner = route_.consume && GlobalInfo::store && GlobalInfo::store->aliasId.value_or(0) >= 1 &&
                       !route_.goodsSelling;
  if (partner) {
    aliasButton_ = new MyButton(QStringLiteral("外店查询"));
    aliasButton_->setMinWidth(70);
    aliasButton_->setOnPressed([this] { beginAliasSearch(); });
    lay->addWidget(aliasButton_);
  }
  return bar;
}

void CustomerMainPage::onSearch() {
  if (searchField_ && searchField_->field()) searchField_->field()->editor()->setFocus(Qt::OtherFocusReason);
}

void CustomerMainPage::beginSearch() {
  const QString text = search_->getText();
  search_->clear();
  if (searchFocus_) searchFocus_->unfocus();
  if (GlobalInfo::role != RoleEnum::BOSS && exact_ && text.isEmpty()) {
    Toast::show(QStringLiteral("查询条件不能为空"));
    return;
  }
  if (auto* p = presenter()) p->search(text);
}

void CustomerMainPage::beginAliasSearch() {
  const QString text = search_->getText();
  if (text.isEmpty()) {
    Toast::show(QStringLiteral("外店会员仅允许精确查询！查询条件不能为空"));
    return;
  }
  search_->clear();
  if (searchFocus_) searchFocus_->unfocus();
  if (auto* p = presenter()) p->search(text, text);
}

QWidget* CustomerMainPage::createBuildItem(int index) {
  const CustomerEntity* m = rowAt(index);
  if (!m) return BaseMainPageState::createBuildItem(index);
  if (route_.selectType == 2) {
    CheckBoxButton::Options o;
    o.subTitle = m->getViewDescription();
    const qint64 id = m->id.value_or(0);
    return new CheckBoxButton(m->getViewTitle(1), m->selected.value_or(false),
                              [this, id](bool on) {
                                const int i = indexOfMember(id);
                                if (i < 0) return;
                                CustomerEntity row = *rowAt(i);
                                row.selected = on;
                                provider.items->replace(i, row);
                              },
                              o);
  }
  BaseListItem::Options o;
  o.item = m;
  o.title = m->getViewTitle(1);
  o.description = m->getViewDescription();
  o.iconData = ListItemIcon::circle;
  const CustomerEntity copy = *m;
  o.onTapMenu = [this, copy, index] { onTapEdit(copy, index); };
  return new BaseListItem(std::move(o));
}

void CustomerMainPage::onTapEdit(const CustomerEntity& member, int index) {
  switch (route_.selectType) {
    case 1: {
      CustomerPickOptions o;
      o.consume = route_.consume;
      o.charge = route_.charge;
      o.needBackLayer = true;
      whileOpen(this, selectCustomerWithMoreAction(member, index, route_.notOnceCard, o));
      return;
    }
    case 2: {
      CustomerEntity row = member;
      row.selected = !member.selected.value_or(false);
      if (provider.items) provider.items->replace(index, row);
      return;
    }
    default: onTapItem(member, index);
  }
}

void CustomerMainPage::onDeleteCallback(int index) {
  BaseMainPageState::onDeleteCallback(index);
  if (!menuOpen_) return;
  menuOpen_ = false;
  if (menuKey_ && menuKey_->dialog) NavigatorUtils::goBack(menuKey_->dialog);
}

void CustomerMainPage::isEmptyData() {
  if (route_.emptyBack) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::EMPTY));
    return;
  }
  onSearch();
}

int CustomerMainPage::indexOfMember(qint64 id) const {
  for (int i = 0; i < provider.size(); ++i)
    if (provider.at(i)->id == id) return i;
  return -1;
}

void CustomerMainPage::replaceMember(const CustomerEntity& member) {
  const int i = indexOfMember(member.id.value_or(0));
  if (i >= 0) provider.items->replace(i, member);
}

// ---- member events

void CustomerMainPage::initEventBus() {
  listen<CustomerInfoEvent>([this](const CustomerInfoEvent& e) { onEvent(e); });
}

bool CustomerMainPage::applyEvent(CustomerEntity& m, const CustomerInfoEvent& e) {
  const std::any& d = e.data;
  switch (e.type) {
    case OperationType::LOSS: m.vs = MemberState::LOSS; return true;
    case OperationType::UNLOSS: m.vs = MemberState::VALID; return true;
    case OperationType::CHANGE:
      if (const auto t = textIn(d)) m.serial = *t;
      return true;
    case OperationType::TRANSFER_OUT:
    case OperationType::TRANSFER_IN: {
      const qint64 sign = e.type == OperationType::TRANSFER_OUT ? -1 : 1;
      m.money = m.money.value_or(Money()) + moneyIn(d, "money").value_or(Money()) * sign;
      m.bonus = m.bonus.value_or(Money()) + moneyIn(d, "bonus").value_or(Money()) * sign;
      return true;
    }
    case OperationType::CLEAR_PASSWORD: m.passwd.reset(); return true;
    case OperationType::CLEAR_WX_PASSWORD: m.wxpasswd = QString(); return true;
    case OperationType::CLEAR_POINTS: m.points = 0; return true;
    case OperationType::GIVE_POINTS:
      if (const auto p = payloadAs<qint64>(d)) m.points = *p;
      return true;
    case OperationType::CHANGE_WXH_TO_STORE_PAY_STATE:
      if (const auto b = payloadAs<bool>(d)) m.wxhToStorePay = *b;
      return true;
    case OperationType::CHANGE_GRADE:
      if (const auto* o = std::any_cast<CustomerEntity>(&d)) {
        m.grade = o->grade;
        m.vdate = o->vdate;
      }
      return true;
    case OperationType::CONSUME_CHARGE_RE_PAY: {
      const Money paid = moneyIn(d, "money").value_or(Money());
      if (intIn(d, "ow").value_or(0) != 0)
        m.owCharge = m.owCharge.value_or(Money()) - paid;
      else
        m.owConsume = m.owConsume.value_or(Money()) - paid;
      return true;
    }
    case OperationType::CHARGE:
      if (const auto* o = std::any_cast<CustomerEntity>(&d)) {
        m.money = o->money;
        m.bonus = o->bonus;
        m.points = o->points;
        m.owCharge = o->owCharge;
        m.owConsume = o->owConsume;
        m.onceCardInfos = o->onceCardInfos;
        m.onceCardInfoDesc = o->onceCardInfoDesc;
        m.vdate = o->vdate;
      }
      return true;
    case OperationType::VDATE: m.vdate = payloadAs<qint64>(d); return true;
    case OperationType::BACK_MONEY:
      m.money = Money();
      m.bonus = Money();
      m.realRefund = Money();
      m.totalDiscount = Money();
      return true;
    default: return false;
  }
}

void CustomerMainPage::onEvent(const CustomerInfoEvent& e) {
  if (!mounted()) return;
  if (e.type == OperationType::REFRESH) {
    if (auto* p = presenter()) {
      p->isShow = false;
      p->onRefresh();
    }
    return;
  }
  if (!operationUpdatesMember(e.type) || e.id == 0) return;
  const int i = indexOfMember(e.id);
  if (i < 0) return;
  if (e.type == OperationType::DELETE_SINGLE) {
    onDeleteCallback(i);
    return;
  }
  CustomerEntity row = *rowAt(i);
  if (applyEvent(row, e)) provider.items->replace(i, row);
}

// ---- the row menu

QList<ObjectItemEntity> CustomerMainPage::rowMenu(const CustomerEntity& member) const {
  QList<ObjectItemEntity> out;
  for (const MenuEntry& e : menuEntries())
    if (e.allowed(member)) out.append(ObjectItemEntity(e.action, e.text(member)));
  return out;
}

void CustomerMainPage::onTapItem(const CustomerEntity& member, int index) {
  Q_UNUSED(index);
  menuKey_ = std::make_shared<ListSelectDialogKey>();
  ListSelectWithItemOptions o;
  o.search = true;
  o.needBack = false;  // the menu stays open after an entry ran
  o.key = menuKey_;
  const qint64 id = member.id.value_or(0);
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QString(), rowMenu(member),
      [this, id](const ObjectItemEntity& row) { runMenuAction(row.id.value_or(0), id); }, std::move(o));
  menuOpen_ = true;
}


void CustomerMainPage::runMenuAction(qint64 action, qint64 memberId) {
  const int index = indexOfMember(memberId);
  if (index < 0) return;
  const CustomerEntity member = *rowAt(index);
  // The user's rights may have changed while the menu was open.
  if (!actionAllowed(action, member)) {
    Toast::show(QStringLiteral("您无权限进行该操作"));
    return;
  }
  if (action > kMore) {
    onTapItemMoreAction(static_cast<int>(action - kMore), member);
    return;
  }
  switch (action) {
    case 10: openWithMember(CustomerInfoRoute{.action = 10}, memberId); break;
    case 2: {
      CustomerPickOptions o;
      o.consume = true;
      o.fromCustomerManager = true;
      whileOpen(this, selectCustomerWithMoreAction(member, index, true, o));
      break;
    }
    case 3:
    case 12: {
      CustomerPickOptions o;
      o.charge = true;
      whileOpen(this, selectCustomerWithMoreAction(member, index, false, o));
      break;
    }
    case 4:
    case 5:
    case 6: whileOpen(this, openCustomerLog(static_cast<int>(action), member)); break;
    case 7: openWithMember(CustomerInfoRoute{.action = 0}, memberId); break;
    case 1: onTapEditWithAction(member, index, PageMode::kViewing); break;
    case 13: openWithMember(CasesMainRoute{}, memberId); break;
    case 14: openWithMember(CasesEditRoute{}, memberId); break;
    case 8: openWithMember(CustomerInfoRoute{.action = 8}, memberId); break;
    case 11: openWithMember(CustomerInfoRoute{.action = 1}, memberId, 3.0); break;
    default: break;
  }
}

void CustomerMainPage::onTapItemMoreAction(int action, const CustomerEntity& member) {
  const qint64 id = member.id.value_or(0);
  switch (action) {
    case 26: openWithMember(CustomerInfoRoute{.action = 12, .onlyBackMoney = true}, id); break;
    case 23: openWithMember(CustomerInfoRoute{.action = 12}, id); break;
    case 25:
      if (isCard(member, {CardType::NORMAL, CardType::POINTS, CardType::DISCOUNT_CARD, CardType::EQUITY_CARD}))
        openWithMember(CustomerInfoRoute{.action = 9}, id);
      else
        Toast::show((member.grade && member.grade->cardType ? enumTitle(*member.grade->cardType) : QString()) +
                    QStringLiteral("不能修改会员卡类型！"));
      break;
    case 8: openWithMember(CustomerInfoRoute{.action = 2}, id); break;
    case 9: whileOpen(this, clearPasswordOf(0, member)); break;
    case 12: openWithMember(CustomerInfoRoute{.action = 6}, id); break;
    case 10:
      openWithMember(CustomerInfoRoute{.action = isLoss(member) ? 4 : 3}, id);
      break;
    case 11: openWithMember(CustomerInfoRoute{.action = 5}, id); break;
    case 15: openWithMember(CustomerInfoRoute{.action = 7}, id); break;
    case 16: whileOpen(this, clearPasswordOf(1, member)); break;
    case 17: openWithMember(CustomerInfoRoute{.action = 14}, id); break;
    case 18: openWithMember(CustomerInfoRoute{.action = 13}, id); break;
    case 13: {
      pushRoute(this, CustomerEditRoute{.oldNew = true, .member = CustomerEntity::fromJson(member.toJson())});
      break;
    }
    case 24: whileOpen(this, switchPayAtStore(member)); break;
    default: break;
  }
}

void CustomerMainPage::applyAndAnnounce(const CustomerInfoEvent& e) {
  const int i = indexOfMember(e.id);
  if (i >= 0) {
    CustomerEntity row = *rowAt(i);
    applyEvent(row, e);
    provider.items->replace(i, row);
  }
  EventBus::instance().publish(e);
}

QCoro::Task<> CustomerMainPage::clearPasswordOf(int kind, CustomerEntity member) {
  const QString title = kind == 1 ? QStringLiteral("清除会员微信密码") : QStringLiteral("清除会员密码");
  const QString text = kind == 1 ? QStringLiteral("确认要清除会员微信密码吗？") : QStringLiteral("确认要清除会员密码吗？");
  auto asking = pageAsk(this, title, text);
  if (!co_await asking || !presenter()) co_return;
  const qint64 id = member.id.value_or(0);
  auto clearing = presenter()->clearPassword(kind, id);
  const bool done = co_await clearing;  // false for a page closed meanwhile
  if (!done) co_return;
  CustomerInfoEvent e;
  e.type = kind == 1 ? OperationType::CLEAR_WX_PASSWORD : OperationType::CLEAR_PASSWORD;
  e.id = id;
  applyAndAnnounce(e);
}

QCoro::Task<> CustomerMainPage::switchPayAtStore(CustomerEntity member) {
  const bool allowed = member.wxhToStorePay.value_or(true);
  const QString text = QStringLiteral("确认要") + (allowed ? QStringLiteral("禁止") : QStringLiteral("允许")) +
                       QStringLiteral("该用户在微信公众号上使用到店付款选择吗？");
  auto asking = pageAsk(this, QStringLiteral("到店支付功能配置"), text);
  if (!co_await asking || !presenter()) co_return;
  const qint64 id = member.id.value_or(0);
  auto saving = presenter()->changeWxhToStorePayState(id, !allowed);
  const bool done = co_await saving;  // false for a page closed meanwhile
  if (!done) co_return;
  CustomerInfoEvent e;
  e.type = OperationType::CHANGE_WXH_TO_STORE_PAY_STATE;
  e.id = id;
  e.data = !allowed;
  applyAndAnnounce(e);
}

QCoro::Task<> CustomerMainPage::openCustomerLog(int kind, CustomerEntity member) {
  QPointer<CustomerMainPage> self(this);
  auto chosen = std::make_shared<std::optional<QString>>();
  auto asking = whenCalled([self, chosen](std::function<void()> done) {
    if (!self) {
      done();
      return;
    }
    DateSearchOptions o;
    o.callbackType = 0;
    o.showAll = true;
    o.withSday = true;
    DateSearchDialog::showSearchDialog(
        self,
        [chosen, done](const QString&, const DateSearchDialog::DateValue& v) {
          if (const QString* c = std::get_if<QString>(&v)) *chosen = *c;
          done();
        },
        o);
  });
  co_await asking;
  if (!self || !*chosen) co_return;
  const qint64 id = member.id.value_or(0);
  const QString byMember = CriterionUtils::eq(QStringLiteral("customerId"), id);
  CustomerLogRoute route{.all = true, .customerid = id};
  QStringList items;
  if (kind == 4) {
    route.type = 2;
    items = {QStringLiteral("(({alias}.action = 4) or ({alias}.action = 24))"), byMember, **chosen};
  } else if (kind == 5) {
    const bool renew = isTimeOrEquity(member);
    route.type = renew ? 3 : 1;
    items = {byMember, renew ? QStringLiteral("({alias}.action = 37)") : QStringLiteral("({alias}.action = 5)"),
             **chosen};
  } else {
    items = {byMember, **chosen};
  }
  route.criteria = CriterionUtils::and_(items);
  pushRoute(self, route);
}

// ---- the picker

QCoro::Task<int> CustomerMainPage::checkPwd(QString storedDigest) {
  if (storedDigest.isEmpty() ||
      !StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB).toBool())
    co_return 1;
  while (true) {
    runDetached(AudioPlayerUtils::getInstance().reportInputCustomerPassword(), "member password prompt");
    InputDialogAwaitOptions o;
    o.hintText = QStringLiteral("请输入会员密码");
    o.keyboardType = KeyboardType::visiblePassword;
    o.max = 20;
    auto asking = pageInput(this, o);
    const std::optional<QString> typed = co_await asking;
    if (!typed) co_return 0;  // none for a page closed meanwhile
    if (digestMatches(*typed, storedDigest)) co_return 2;
    auto retry = pageAsk(this, QString(), QStringLiteral("密码错误，请重新输入！"));
    if (!co_await retry) co_return 0;
  }
}

QCoro::Task<> CustomerMainPage::selectCustomerWithMoreAction(CustomerEntity member, int index, bool notOnceCard,
                                                            CustomerPickOptions options) {
  Q_UNUSED(index);
  QPointer<CustomerMainPage> self(this);
  const bool once = isOnceCard(member);
  const auto onChanged = [self](const CustomerEntity& changed) {
    if (self) self->replaceMember(changed);
  };
  // 1. A once-card member must cover every service of the bill.
  if (notOnceCard && options.consume && once && !route_.removeOnceCard) {
    for (const ConsumeDetailEntity& line : route_.bill.consumeDetail) {
      if (!member.hasEnoughService(line.serviceId)) {
        Toast::show(QStringLiteral("该会员卡内服务次数不足，无法结账！"));
        co_return;
      }
    }
  }
  // 2. Once-card members go to once-card checkout, or are refused.
  if (notOnceCard && once) {
    if (!options.consume || route_.removeOnceCard) {
      Toast::show(QStringLiteral("该会员是次卡，不能选择!"));
      co_return;
    }
    ConsumeEntity bill = route_.bill;
    bill.customerId = member.id.value_or(0);
    if (route_.orderId > 0 && !bill.supplys.isEmpty() && !bill.supplys.first().supplyExpenses.isEmpty()) {
      Toast::show(QStringLiteral("检测到工单中包含商品，不支持进行次卡结账"));
      co_return;
    }
    auto expiry = SettingUtils::showMemberCardExpireDialog(this, member, onChanged);
    const bool goOn = co_await expiry;
    if (!self || !goOn) co_return;
    int result = 2;
    if (!route_.boss) {
      auto checking = checkPwd(member.passwd.value_or(QString()));
      result = co_await checking;
    }
    if (!self || result == 0) co_return;
    const ConsumeOnceCardEditRoute onceCard{.orderId = route_.orderId,
                                            .reservationId = bill.rid.value_or(0),
                                            .orderItemId = route_.orderItemId,
                                            .boss = result == 2,
                                            .fromCustomerManager = options.fromCustomerManager,
                                            .bill = bill};
    if (options.needBackLayer) {
      NavigatorUtils::goBackWithParams(this, QVariant::fromValue(NavigatorBackAndGoEvent{routeText(onceCard), bill}));
    } else {
      pushRoute(this, onceCard);
    }
    co_return;
  }
  // 3. Every other member.
  if (options.consume) {
    auto expiry = SettingUtils::showMemberCardExpireDialog(this, member, onChanged);
    const bool goOn = co_await expiry;
    if (!self || !goOn) co_return;
    if (positiveMoney(member.owConsume)) {
      QString text = QStringLiteral("该会员存在消费欠款") + doubleEx::toMoney(member.owConsume) + QStringLiteral("，");
      if (positiveMoney(member.owCharge))
        text += QStringLiteral("充值欠款") + doubleEx::toMoney(member.owCharge) + QStringLiteral("，");
      text += QStringLiteral("是否立即充值？");
      auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("欠款提醒"), text);
      const bool yes = co_await asking;
      if (!self) co_return;
      if (yes) {
        pushRoute(this, ChargeActivityAddRoute{.customerId = member.id.value_or(0), .tag = 1});
        co_return;
      }
    } else if (positiveMoney(member.owCharge)) {
      const QString text = QStringLiteral("该会员存在充值欠款") + doubleEx::toMoney(member.owCharge) +
                           QStringLiteral("，是否立即还充值欠款？");
      auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("欠款提醒"), text);
      const bool yes = co_await asking;
      if (!self) co_return;
      if (yes) {
        pushRoute(this, CustomerInfoRoute{.action = 10, .type = 1, .member = member});
        co_return;
      }
    }
  } else if (options.charge && member.grade) {
    const CustomerGradeEntity& g = *member.grade;
    const CardType kind = g.cardType.value_or(CardType::NORMAL);
    const bool renewable = kind == CardType::ONCE_CARD || kind == CardType::TIME_CARD || kind == CardType::EQUITY_CARD;
    if (g.rechargeable == 0 && !renewable) {
      Toast::show(QStringLiteral("该会员卡类型不可充值！"));
      co_return;
    }
    if (kind == CardType::POINTS) {
      Toast::show(QStringLiteral("积分卡不可充值！"));
      co_return;
    }
    if (renewable && g.onceCardRepeatBuy != true) {
      const QString what = g.description && !g.description->isEmpty() ? *g.description : QStringLiteral("该卡");
      Toast::show(what + QStringLiteral("不可重复充值！"));
      co_return;
    }
    auto expiry = SettingUtils::showMemberCardExpireRechargeDialog(this, member, onChanged);
    const bool goOn = co_await expiry;
    if (!self || !goOn) co_return;
  }
  int result = 1;
  if (options.consume || route_.needCheckPasswd) {
    if (route_.boss) {
      result = 2;
    } else {
      auto checking = checkPwd(member.passwd.value_or(QString()));
      result = co_await checking;
    }
  }
  if (!self || result == 0 || !self->mounted()) co_return;
  if (options.needBackLayer) {
    member.noPassword = result == 2;
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(member));
  } else if (options.charge) {
    pushRoute(this, ChargeActivityAddRoute{.customerId = member.id.value_or(0)});
  } else {
    ConsumeEntity bill;
    bill.customerId = member.id.value_or(0);
    pushRoute(this, ConsumeEditRoute{.fromCustomerManager = options.fromCustomerManager,
                                     .noPassword = result == 2,
                                     .bill = bill});
  }
}

// ---- leaving

void CustomerMainPage::publishSelection() {
  if (route_.selectType != 2 || !provider.items) return;
  QList<ObjectItemEntity> chosen;
  for (int i = 0; i < provider.size(); ++i) {
    const CustomerEntity& m = *provider.at(i);
    if (!m.selected.value_or(false) || m.tel.value_or(QString()).isEmpty()) continue;
    ObjectItemEntity item(m.id, m.tel, m.name);
    item.entity = true;
    chosen.append(item);
  }
  if (!chosen.isEmpty()) EventBus::instance().publish(CustomerMassSmsSelectEvent{chosen});
}

void CustomerMainPage::dispose() {
  publishSelection();
  BaseMainPageState::dispose();
  search_->dispose();
}

}  // namespace tallora
