#include "ui/pages/payroll/balance_pages.h"

#include <QPointer>

#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Whether the session may act with `right` (a right of the page's map); said when not.
bool mayAct(const BaseUpdateChangeDateState::AuthMap& rights, int key) {
  if (!rights.contains(key) || GlobalInfo::hasAuth(rights.value(key))) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// A row that opens something on a tap, made anew when it turns on or off.
void tapRow(KeyedRows& rows, const QString& key, const QString& title, const QString& value, bool enabled,
            std::function<void()> onTap) {
  rows.row<ClickItem>(key + (enabled ? QStringLiteral("@on") : QStringLiteral("@off")), [&] {
        return new ClickItem(title, value, std::move(onTap), {.enabled = enabled});
      })->setContent(value);
}

}  // namespace

// ---- the item list ----

BalanceMainPage::BalanceMainPage(bool checkItem, QWidget* parent) : BaseMainPageState(parent), checkItem_(checkItem) {
  setObjectName(QStringLiteral("BalanceMainPage"));
}

std::optional<QList<ColumnEntity>> BalanceMainPage::findColumnEntity() {
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("名称"), QStringLiteral("name")),
                             ColumnEntity(QStringLiteral("类型"), QStringLiteral("type")),
                             ColumnEntity(QStringLiteral("描述"), QStringLiteral("remark"))};
}

QWidget* BalanceMainPage::createBuildItem(int index) {
  const BalanceItemEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.showImg = false;
  QPointer<BalanceMainPage> self(this);
  o.onTapMenu = [self, index] {
    if (const BalanceItemEntity* row = self ? self->rowAt(index) : nullptr) self->onTapMenu(BalanceItemEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

void BalanceMainPage::onTapMenu(const BalanceItemEntity& item, int index) {
  if (checkItem_) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
    return;
  }
  onTapEdit(item, index);
}

// ---- the item editor ----

BalanceEditPage::BalanceEditPage(int action, BalanceItemEntity item, QWidget* parent)
    : BaseUpdateChangeState<BalanceItemEntity>(parent), action_(action), record_(std::move(item)) {
  setObjectName(QStringLiteral("BalanceEditPage"));
}

BalanceEditPage::~BalanceEditPage() = default;

BasePresenter* BalanceEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap BalanceEditPage::getAllAuth() const {
  return {{0, AllAuth::bm}, {1, AllAuth::bm}};
}

QString BalanceEditPage::pageTitle() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加收支项");
    case kEditing: return QStringLiteral("编辑收支项");
    default: return QStringLiteral("查看");
  }
}

void BalanceEditPage::initState() {
  BaseUpdateChangeState<BalanceItemEntity>::initState();
  type = item.type.value_or(BalanceType::EXPENSE);
  remark = item.remark.value_or(QString());
  initControllerMap({new TextEditController(QStringLiteral("name"), QStringLiteral("名称"),
                                            {.text = item.name.value_or(QString())}, this)});
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void BalanceEditPage::redraw() {
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  const bool editable = pageMode != kViewing;
  nameField()->setEnabled(editable);
  KeyedRows& rows = *rows_;
  QPointer<BalanceEditPage> self(this);
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(nameField()); });
  // The kind is fixed once the item exists.
  tapRow(rows, QStringLiteral("type"), QStringLiteral("类型"), enumTitle(type), pageMode == kAdd, [self] {
    if (self) self->flipType();
  });
  const QString shownRemark =
      !remark.isEmpty() ? remark : editable ? QStringLiteral("请填写收支项备注") : QStringLiteral("暂无备注");
  tapRow(rows, QStringLiteral("remark"), QStringLiteral("备注"), shownRemark, editable, [self] {
    if (self) self->editRemark();
  });
  rows.place();
}

void BalanceEditPage::flipType() {
  if (pageMode != kAdd) return;
  type = type == BalanceType::EXPENSE ? BalanceType::RECEIPT : BalanceType::EXPENSE;
  Toast::show(QStringLiteral("类型已切换为") + enumTitle(type));
  redraw();
}

void BalanceEditPage::editRemark() {
  if (pageMode == kViewing) return;
  QPointer<BalanceEditPage> self(this);
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("备注"), QStringLiteral("请输入备注…"), remark,
      [self](const QVariant& r) {
        if (!self || !r.canConvert<QString>()) return;
        self->remark = r.toString();
        self->redraw();
      },
      300);
}

void BalanceEditPage::onSaveOrUpdate() { runDetached(saveOrUpdate(), "income and expense item save"); }

QCoro::Task<> BalanceEditPage::saveOrUpdate() {
  if (saving_ || pageMode == kViewing || !mayAct(getAllAuth(), 0)) co_return;
  const QString name = nameField() ? nameField()->getText() : QString();
  if (name.isEmpty()) co_return Toast::show(QStringLiteral("收支项名称不能为空！"));
  const bool adding = pageMode == kAdd;
  // As typed: "水电费 " is another name than "水电费".
  if (adding && std::any_of(GlobalInfo::balances.cbegin(), GlobalInfo::balances.cend(),
                            [&](const BalanceItemEntity& b) { return b.name == name; }))
    co_return Toast::show(QStringLiteral("相同名字的收支项已经存在"));
  Json form = Json::object();
  if (adding) {
    Json record = Json::object();
    if (!remark.isEmpty()) record["remark"] = toStd(remark);
    record["name"] = toStd(name);
    record["type"] = toStd(enumNameQ(type));
    form["balanceitem"] = dumpJson(record);
  } else {
    form["remark"] = toStd(remark);
    form["name"] = toStd(name);
    form["id"] = item.id.value_or(0);
  }
  QPointer<BalanceEditPage> self(this);
  saving_ = true;
  auto saving = pageRequest<BalanceItemEntity>(
      adding ? QStringLiteral("api/balanceitem/create.do") : QStringLiteral("api/balanceitem/update.do"), std::move(form));
  const NetResult<BaseEntity<BalanceItemEntity>> done = co_await saving;
  if (!self) co_return;
  saving_ = false;
  if (!done) co_return;
  BalanceItemEntity saved = done.value().object.value_or(item);
  saved.remark = remark;
  saved.name = name;
  saved.type = type;
  if (adding) {
    GlobalInfo::balances.append(saved);
  } else {
    for (BalanceItemEntity& b : GlobalInfo::balances)
      if (b.id == saved.id) {
        b = saved;
        break;
      }
  }
  // Nothing more from this page: the list takes the item.
  saving_ = true;
  auto tip = Utils::showTipDialogAwait(this, adding ? QStringLiteral("添加成功！") : QStringLiteral("修改成功！"));
  co_await tip;
  if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(saved));
}

void BalanceEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  if (!mayAct(getAllAuth(), 1)) return;
  BaseUpdateChangeState<BalanceItemEntity>::onTapDeleteWithCallback(id, [id, callback = std::move(callback)] {
    GlobalInfo::balances.removeIf([id](const BalanceItemEntity& b) { return b.id.value_or(0) == id; });
    if (callback) callback();
  });
}

// ---- the entry page ----

const BalanceEntryRoute& BalanceEntryRoute::itemAdd() {
  static const BalanceEntryRoute route = [] {
    BalanceEntryRoute r;
    r.pageClass = QStringLiteral("BalanceItemAddPage");
    r.titles[0] = QStringLiteral("新增收支");
    r.titles[1] = QStringLiteral("编辑收支");
    r.moneyHint = QStringLiteral("请输入金额");
    r.remarkHint = QStringLiteral("请填写收支备注");
    // No delete: the route's record is an item, and its Ctrl+Z would delete the item itself.
    r.refusal = [](const BalanceEntryEditPage& p) -> QString {
      if (p.itemText.isEmpty()) return QStringLiteral("类型不能为空！");
      if (p.moneyField()->getText().isEmpty()) return QStringLiteral("金额不能为空！");
      if (p.paymentId == 0) return QStringLiteral("支付方式不能为空！");
      return {};
    };
    r.request = [](const BalanceEntryEditPage& p) -> std::pair<QString, Json> {
      if (p.pageMode != BaseUpdateChangeDateState::kAdd) return {};
      Json form = Json::object();
      // The amount goes as typed.
      form["money"] = toStd(p.moneyField()->getText());
      form["paymentid"] = p.paymentId;
      form["itemid"] = p.itemId;
      if (!p.remark.isEmpty()) form["remark"] = toStd(p.remark);
      return {QStringLiteral("api/balance/create.do"), form};
    };
    r.savedTip = QStringLiteral("添加成功！");
    return r;
  }();
  return route;
}

BalanceEntryEditPage::BalanceEntryEditPage(const BalanceEntryRoute& route, int action, BalanceEntity entry,
                                           QWidget* parent)
    : BaseUpdateChangeState<BalanceEntity>(parent), route_(route), action_(action), record_(std::move(entry)) {
  setObjectName(route.pageClass);
}

BalanceEntryEditPage::~BalanceEntryEditPage() = default;

BasePresenter* BalanceEntryEditPage::createPresenter() { return new BasePagePresenter(); }

QString BalanceEntryEditPage::getActionName() const {
  return route_.appBarAction ? BaseUpdateChangeState<BalanceEntity>::getActionName() : QString();
}

QString BalanceEntryEditPage::pageTitle() const {
  const QString& t = route_.titles[qBound(0, pageMode, 2)];
  if (!t.isEmpty()) return t;
  const QString name = item.name.value_or(QString());
  return name.isEmpty() ? QStringLiteral("查看") : name;
}

void BalanceEntryEditPage::initState() {
  BaseUpdateChangeState<BalanceEntity>::initState();
  initControllerMap({new TextEditController(QStringLiteral("money"), QStringLiteral("金额"),
                                            {.endSuffix = QStringLiteral("元"),
                                             .hintText = route_.moneyHint,
                                             .keyboardType = KeyboardType::decimal},
                                            this)});
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void BalanceEntryEditPage::redraw() {
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  KeyedRows& rows = *rows_;
  QPointer<BalanceEntryEditPage> self(this);
  const QString choose = QStringLiteral("请选择");
  tapRow(rows, QStringLiteral("item"), QStringLiteral("类型"), itemText.isEmpty() ? choose : itemText, pageMode == kAdd,
         [self] {
           if (self) self->chooseItem();
         });
  rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(moneyField()); });
  tapRow(rows, QStringLiteral("payment"), QStringLiteral("支付方式"), paymentName.isEmpty() ? choose : paymentName, true,
         [self] {
           if (self) self->choosePayment();
         });
  tapRow(rows, QStringLiteral("remark"), QStringLiteral("备注"), remark.isEmpty() ? route_.remarkHint : remark,
         pageMode != kViewing, [self] {
           if (self) self->editRemark();
         });
  rows.place();
}

void BalanceEntryEditPage::chooseItem() {
  if (pageMode != kAdd) return;
  QPointer<BalanceEntryEditPage> self(this);
  NavigatorUtils::pushResult(this, QStringLiteral("/BalanceList?checkItem=true"), [self](const QVariant& r) {
    if (self && r.metaType() == QMetaType::fromType<BalanceItemEntity>()) self->setItem(r.value<BalanceItemEntity>());
  });
}

void BalanceEntryEditPage::setItem(const BalanceItemEntity& picked) {
  itemText = picked.item.value_or(QString());
  itemId = picked.id.value_or(0);
  redraw();
}

void BalanceEntryEditPage::choosePayment() {
  QPointer<BalanceEntryEditPage> self(this);
  DialogSelectUtils::showPaymentSelectDialog(this, [self](std::optional<PaymentEntity> p) {
    if (self && p) self->setPayment(*p);
  });
}

void BalanceEntryEditPage::setPayment(const PaymentEntity& picked) {
  paymentName = picked.name.value_or(QString());
  paymentId = picked.id.value_or(0);
  redraw();
}

void BalanceEntryEditPage::editRemark() {
  if (pageMode == kViewing) return;
  QPointer<BalanceEntryEditPage> self(this);
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("备注"), QStringLiteral("请输入备注…"), remark,
      [self](const QVariant& r) {
        if (!self || !r.canConvert<QString>()) return;
        self->remark = r.toString();
        self->redraw();
      },
      300);
}

void BalanceEntryEditPage::onSaveOrUpdate() { runDetached(save(), "income and expense entry save"); }

QCoro::Task<> BalanceEntryEditPage::save() {
  // One booking per page: a second Ctrl+S while the first is out, or after it was taken,
  // would book the entry again.
  if (saving_ || saved_ || pageMode == kViewing) co_return;
  if (pageMode == kEditing && !mayAct(route_.rights, 0)) co_return;
  if (const QString refused = route_.refusal ? route_.refusal(*this) : QString(); !refused.isEmpty())
    co_return Toast::show(refused);
  auto [url, form] = route_.request(*this);
  if (url.isEmpty()) co_return;
  QPointer<BalanceEntryEditPage> self(this);
  saving_ = true;
  auto saving = pageRequest<Json>(url, std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!self) co_return;
  saving_ = false;
  if (!done) co_return;
  saved_ = true;
  auto tip = Utils::showTipDialogAwait(this, route_.savedTip);
  co_await tip;
  if (self) NavigatorUtils::goBack(self);
}

}  // namespace tallora
