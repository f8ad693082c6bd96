/*
 * Runs the store's income and expense records: the list and editor of the items, the list of
 * entries, and one entry form that serves two routes. What differs between those two routes sits
 * in BalanceEntryKind, as titles, rights, checks and the request to send, so BalanceEntryEditPage
 * holds only the shared flow. GlobalInfo::balances is shared state: the item editor changes it
 * once the server has accepted a change, and the entry form takes its first choice and picked
 * items from it. Field changes go to page members first and reach the screen through redraw(). A
 * new entry is booked through MoneyRequest, which looks for an earlier booking before it sends.
 */
#include "ui/pages/payroll/balance_pages.h"

#include <QPointer>

#include "core/endpoints/payroll_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/payroll/payroll_cells.h"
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
bool balanceMayAct(const BaseUpdateChangeDateState::AuthMap& rights, int key) {
  // A key the map does not hold needs no right and passes without a message.
  if (!rights.contains(key) || GlobalInfo::hasAuth(rights.value(key))) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

}  // namespace

// ---- the item list ----

namespace {

QueryList<BalanceItemEntity> balanceItems() {
  using E = BalanceItemEntity;
  QueryList<E> d;
  d.title = QStringLiteral("收支项管理");
  d.url = endpoints::kBalanceitemQuerylist.url();
  d.columns = payroll_cells::balanceItems();
  d.editPage = routeText(BalanceEditRoute{});
  return d;
}

}  // namespace

BalanceMainPage::BalanceMainPage(BalanceListRoute route, QWidget* parent)
    : QueryListPage(balanceItems(), parent), checkItem_(route.checkItem) {
  setObjectName(QStringLiteral("BalanceMainPage"));
}

void BalanceMainPage::onTapMenu(const BalanceItemEntity& item, int index) {
  // When opened as a picker, the list hands the tapped item back to the page that opened it and
  // does not open the editor. The result is a BalanceItemEntity, the type that the picker callback
  // in itemAdd() tests for.
  if (checkItem_) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
    return;
  }
  onTapEdit(item, index);
}

// ---- the item editor ----

BalanceEditPage::BalanceEditPage(BalanceEditRoute route, QWidget* parent)
    : RecordEditPage(route.action, std::move(route.item), parent) {
  setObjectName(QStringLiteral("BalanceEditPage"));
}

BaseUpdateChangeDateState::AuthMap BalanceEditPage::getAllAuth() const {
  // Key 0 is the right to save and key 1 the right to delete, as used by saveOrUpdate() and
  // onTapDeleteWithCallback(). Here both ask for the same right.
  return {{0, AllAuth::bm}, {1, AllAuth::bm}};
}

QString BalanceEditPage::pageTitle() const {
  return modeTitle("添加收支项", "编辑收支项", "查看");
}

void BalanceEditPage::initState() {
  BaseUpdateChangeState<BalanceItemEntity>::initState();
  // An item without a type starts as an expense. The drafts and the controller are set up before
  // buildRows(), because redraw() reads them to fill the rows.
  type = item.type.value_or(BalanceType::EXPENSE);
  remark = item.remark.value_or(QString());
  initControllerMap({new TextEditController(QStringLiteral("name"), QStringLiteral("名称"),
                                            {.text = item.name.value_or(QString())}, this)});
  buildRows();
}

void BalanceEditPage::redraw() {
  if (!rows_) return;
  retitle();
  const bool editable = pageMode != kViewing;
  nameField()->setEnabled(editable);
  KeyedRows& rows = *rows_;
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(nameField()); });
  // The kind is fixed once the item exists.
  rows.tapRow(QStringLiteral("type"), QStringLiteral("类型"), enumTitle(type), pageMode == kAdd, [this] { flipType(); });
  // A written remark is shown as it is; otherwise the row shows a prompt while editable and "暂无备注"
  // while viewing. The placeholder stays out of remark, so it is not sent on saving.
  const QString shownRemark =
      !remark.isEmpty() ? remark : editable ? QStringLiteral("请填写收支项备注") : QStringLiteral("暂无备注");
  rows.tapRow(QStringLiteral("remark"), QStringLiteral("备注"), shownRemark, editable, [this] { editRemark(); });
  rows.place();
}

void BalanceEditPage::flipType() {
  if (pageMode != kAdd) return;
  // A tap switches between the two kinds without a picker, and the toast names the new one.
  type = type == BalanceType::EXPENSE ? BalanceType::RECEIPT : BalanceType::EXPENSE;
  Toast::show(QStringLiteral("类型已切换为") + enumTitle(type));
  redraw();
}

void BalanceEditPage::editRemark() {
  if (pageMode == kViewing) return;
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("备注"), QStringLiteral("请输入备注…"), remark,
      [this](const QVariant& r) {
        // A result that is not text leaves the remark alone. An empty string is a result too and
        // clears it.
        if (!r.canConvert<QString>()) return;
        remark = r.toString();
        redraw();
      },
      300);
}

void BalanceEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> BalanceEditPage::saveOrUpdate() {
  // The right is checked last because that check shows a message; a repeated save or one in view
  // mode is dropped silently.
  if (saving_ || pageMode == kViewing || !balanceMayAct(getAllAuth(), 0)) co_return;
  const QString name = nameField() ? nameField()->getText() : QString();
  if (name.isEmpty()) co_return Toast::show(QStringLiteral("收支项名称不能为空！"));
  const bool adding = pageMode == kAdd;
  // As typed: "水电费 " is another name than "水电费".
  if (adding && std::any_of(GlobalInfo::balances.cbegin(), GlobalInfo::balances.cend(),
                            [&](const BalanceItemEntity& b) { return b.name == name; }))
    co_return Toast::show(QStringLiteral("相同名字的收支项已经存在"));
  // The two requests differ in shape. Creating sends the record as JSON text in one "balanceitem"
  // field and leaves out an empty remark. Updating sends plain fields, with the remark even when
  // empty so that clearing it reaches the server, and without the type, which is fixed by then.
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
  // The flag is set before the wait, so a second Ctrl+S during the request returns at the top.
  saving_ = true;
  auto saving = pageRequest<BalanceItemEntity>(
      adding ? endpoints::kBalanceitemCreate.url() : endpoints::kBalanceitemUpdate.url(), std::move(form));
  const NetResult<BaseEntity<BalanceItemEntity>> done = co_await saving;
  // Cancellation is tested before any member is touched, because the page may no longer exist.
  // Other failures release the flag first, so the user can try again.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  // The server's object is the base when there is one, otherwise the opened item. The three edited
  // values are laid over it in both cases, so the cache agrees with what the user entered.
  BalanceItemEntity saved = done.value().object.value_or(item);
  saved.remark = remark;
  saved.name = name;
  saved.type = type;
  if (adding) {
    GlobalInfo::balances.append(saved);
  } else {
    // The cached item with the same id is replaced in place, which keeps its position; the entry
    // form preselects the first item of this list.
    for (BalanceItemEntity& b : GlobalInfo::balances)
      if (b.id == saved.id) {
        b = saved;
        break;
      }
  }
  // Nothing more from this page: the list takes the item.
  saving_ = true;
  auto tip = pageTip(this, adding ? QStringLiteral("添加成功！") : QStringLiteral("修改成功！"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

void BalanceEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  if (!balanceMayAct(getAllAuth(), 1)) return;
  // The cache is corrected before the caller's callback runs, so anything the callback redraws no
  // longer sees the item. The lambda holds the id and the callback but not the page, so removing
  // the item does not depend on the page still being there.
  BaseUpdateChangeState<BalanceItemEntity>::onTapDeleteWithCallback(id, [id, callback = std::move(callback)] {
    GlobalInfo::balances.removeIf([id](const BalanceItemEntity& b) { return b.id.value_or(0) == id; });
    if (callback) callback();
  });
}

// ---- the entries of the month ----

namespace {

QueryList<BalanceEntity> balanceManageList() {
  QueryList<BalanceEntity> d;
  d.title = QStringLiteral("收支管理");
  d.url = endpoints::kBalanceQuerylist.url();
  d.columns = payroll_cells::balanceEntries();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.startCriteria = DateTimeExUtils::monthCriteria(0, QStringLiteral("cdate"), true);
  // isFromRecord makes the entry page add the operator row; the route used for adding leaves it
  // out.
  d.editRoute = [](const BalanceEntity&) { return routeText(BalanceEntryRoute{.isFromRecord = true}); };
  d.onOpen = [](QueryListPage<BalanceEntity>& page, const BalanceEntity& row, int index) {
    page.onTapEditWithAction(row, index, PageMode::kViewing);
  };
  return d;
}

}  // namespace

QCoro::Task<ListLoad> BalanceManagePagePresenter::load(std::optional<Json> params, int page) {
  if (!GlobalInfo::hasAuth(AllAuth::el_bl)) {
    // Without the right nothing is requested and the list shows an empty first page. The guard is
    // taken before that call, so that shownBy() can tell whether the presenter outlived it.
    QPointer<ListPagePresenterBase> alive(this);
    loadEmptyFirstPage();
    co_return shownBy(alive);
  }
  auto loading = QueryListPresenter<BalanceEntity>::load(std::move(params), page);
  co_return co_await loading;
}

BalanceManagePage::BalanceManagePage(QWidget* parent) : QueryListPage(balanceManageList(), parent) {
  setObjectName(QStringLiteral("BalanceManagePage"));
}

// The presenter gets its own query description from the same function as the page's base class, so
// the columns and conditions of both agree.
BasePresenter* BalanceManagePage::createPresenter() { return new BalanceManagePagePresenter(balanceManageList()); }

QString BalanceManagePage::getMenuTitle() {
  // The title doubles as the permission to add: onTapAdd() stops when it is empty, so the
  // condition stands in one place.
  return GlobalInfo::hasAuth(AllAuth::bea) && GlobalInfo::role != RoleEnum::ACCOUNTING ? QStringLiteral("添加")
                                                                                       : QString();
}

void BalanceManagePage::onTapAdd() {
  if (getMenuTitle().isEmpty()) return;
  // The result is not looked at. The first page is requested again, which lets the server's order
  // decide where a new entry appears.
  pushRouteResult(this, BalanceEntryRoute{}, [this](const QVariant&) {
    if (queryPresenter()) queryPresenter()->requestData(1);
  });
}

void BalanceManagePage::onTapEditCallback(int, const BalanceEntity&) {
  // The list is read again and the row is not replaced in place, because an edit can change cdate,
  // the field the list is ordered by.
  if (auto* p = queryPresenter()) p->requestData(1);
}

// ---- the entry page ----

namespace {

// The typed amount of the ledger's entry page: a number above 0.
QString balanceLedgerRefusal(const BalanceEntryEditPage& p) {
  if (p.pageMode == BaseUpdateChangeDateState::kAdd && p.itemId == 0) return QStringLiteral("请选择收支项");
  const std::optional<Money> amount = Money::fromText(p.moneyField()->getText());
  // Unreadable text and amounts of zero or less get the same message. The form starts at "0.0", so
  // an amount left untouched is refused here.
  if (!amount || *amount <= Money()) return QStringLiteral("请输入正确的金额");
  return {};
}

}  // namespace

const BalanceEntryKind& BalanceEntryKind::itemAdd() {
  // The description is built on the first call and kept until the program ends, so the returned
  // reference stays valid for any page that uses it.
  static const BalanceEntryKind route = [] {
    BalanceEntryKind r;
    r.pageClass = QStringLiteral("BalanceItemAddPage");
    r.titles[0] = QStringLiteral("新增收支");
    r.titles[1] = QStringLiteral("编辑收支");
    r.itemTitle = QStringLiteral("类型");
    r.pickItem = [](BalanceEntryEditPage& p) {
      // The item list may answer after this page has closed, hence the guarded pointer. Its result
      // is used only if it is exactly an item.
      QPointer<BalanceEntryEditPage> self(&p);
      pushRouteResult(&p, BalanceListRoute{.checkItem = true}, [self](const QVariant& v) {
        if (self && v.metaType() == QMetaType::fromType<BalanceItemEntity>()) self->setItem(v.value<BalanceItemEntity>());
      });
    };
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
      // An empty URL tells save() to send nothing, so this form can only add entries.
      if (p.pageMode != BaseUpdateChangeDateState::kAdd) return {};
      Json form = Json::object();
      // The amount goes as typed.
      form["money"] = toStd(p.moneyField()->getText());
      form["paymentid"] = p.paymentId;
      form["itemid"] = p.itemId;
      if (!p.remark.isEmpty()) form["remark"] = toStd(p.remark);
      return {endpoints::kBalanceCreate.url(), form};
    };
    r.savedTips[0] = QStringLiteral("添加成功！");
    return r;
  }();
  return route;
}

const BalanceEntryKind& BalanceEntryKind::ledgerEntry() {
  static const BalanceEntryKind route = [] {
    BalanceEntryKind r;
    r.pageClass = QStringLiteral("BalanceEditPage1");
    r.titles[0] = QStringLiteral("添加收支详情");
    r.titles[1] = QStringLiteral("编辑收支");
    r.titles[2] = QStringLiteral("收支详情");
    r.appBarAction = true;
    r.deleteUrl = endpoints::kBalanceDelete.url();
    r.rights = {{0, AllAuth::bem}, {1, AllAuth::bed}};
    r.itemTitle = QStringLiteral("收支项");
    r.pickItem = [](BalanceEntryEditPage& p) {
      QPointer<BalanceEntryEditPage> self(&p);
      DateSearchDialog::showBalances(&p, [self](const ObjectItemEntity& row) {
        if (!self) return;
        // The dialog's row supplies just the id; the full item is looked up in the cache. If the
        // item is no longer there, the previous choice stays.
        const qint64 id = row.id.value_or(0);
        for (const BalanceItemEntity& b : GlobalInfo::balances)
          if (b.id.value_or(0) == id) return self->setItem(b);
      });
    };
    r.emptyAmount = QStringLiteral("0.0");
    // These switches steer the shared code: noMinus strips minus signs while typing, firstChoices
    // preselects a payment and an item for a new entry, and ledgerRows loads a saved entry and
    // selects the ledger's set and order of rows.
    r.noMinus = true;
    r.firstChoices = true;
    r.ledgerRows = true;
    r.remarkHint = QStringLiteral("请填写备注");
    r.refusal = balanceLedgerRefusal;
    r.request = [](const BalanceEntryEditPage& p) -> std::pair<QString, Json> {
      Json form = Json::object();
      if (p.pageMode == BaseUpdateChangeDateState::kAdd) {
        form["itemid"] = p.itemId;
        form["money"] = toStd(p.moneyField()->getText());
        form["paymentid"] = p.paymentId;
        form["remark"] = toStd(p.remark);
        return {endpoints::kBalanceCreate.url(), form};
      }
      // An update carries neither the item nor the payment: the item can be picked only while
      // adding, and the payment row is shown only then. The time goes the other way, being sent
      // only for an existing entry.
      form["id"] = p.item.id.value_or(0);
      form["money"] = toStd(p.moneyField()->getText());
      form["remark"] = toStd(p.remark);
      form["cdate"] = p.cdate;
      return {endpoints::kBalanceUpdate.url(), form};
    };
    r.savedTips[0] = QStringLiteral("创建成功");
    r.savedTips[1] = QStringLiteral("更新成功");
    r.returnsEntry = true;
    return r;
  }();
  return route;
}

MoneyLedger BalanceEntryEditPage::ledgerOf(qint64 itemId, std::optional<Money> amount, qint64 paymentId) {
  MoneyLedger l;
  // Every entry of the store, newest first: the next booking on any item asks first.
  l.url = endpoints::kBalanceQuerylist.url();
  // A record counts as this booking when item, payment and amount all agree; 12.50 on the same
  // item by another payment does not. When the typed amount could not be read, only item and
  // payment are compared. The values are captured as copies, so later changes on the page do not
  // alter the test.
  l.isOurs = [itemId, amount, paymentId](const Json& record) {
    const BalanceEntity e = BalanceEntity::fromJson(record);
    return e.balanceItem && e.balanceItem->id == itemId && e.paymentId == paymentId && (!amount || e.money == amount);
  };
  return l;
}

namespace {

// The route carries an item; the page books an entry on it.
BalanceEntity entryOn(const BalanceItemEntity& item) {
  BalanceEntity entry;
  // The id copied here belongs to the item, not to an entry. The name serves pageTitle(), which
  // falls back to it because itemAdd() sets no title for viewing.
  entry.id = item.id;
  entry.name = item.name;
  entry.item = item.item;
  return entry;
}

}  // namespace

BalanceEntryEditPage::BalanceEntryEditPage(BalanceItemAddRoute route, QWidget* parent)
    : BalanceEntryEditPage(BalanceEntryKind::itemAdd(), route.action, entryOn(route.item), false, parent) {}

BalanceEntryEditPage::BalanceEntryEditPage(BalanceEntryRoute route, QWidget* parent)
    : BalanceEntryEditPage(BalanceEntryKind::ledgerEntry(), route.action, std::move(route.entry), route.isFromRecord,
                           parent) {}

BalanceEntryEditPage::BalanceEntryEditPage(const BalanceEntryKind& route, PageMode action, BalanceEntity entry,
                                           bool fromRecord, QWidget* parent)
    : RecordEditPage(action, std::move(entry), parent), route_(route), fromRecord_(fromRecord) {
  setObjectName(route.pageClass);
}

QString BalanceEntryEditPage::getActionName() const {
  return route_.appBarAction ? BaseUpdateChangeState<BalanceEntity>::getActionName() : QString();
}

QString BalanceEntryEditPage::pageTitle() const {
  // The titles stand in the order add, edit, view, and the bound keeps the index inside the array.
  const QString& t = route_.titles[qBound(0, static_cast<int>(pageMode), 2)];
  if (!t.isEmpty()) return t;
  const QString name = item.name.value_or(QString());
  return name.isEmpty() ? QStringLiteral("查看") : name;
}

void BalanceEntryEditPage::initState() {
  BaseUpdateChangeState<BalanceEntity>::initState();
  QString amount;
  // A saved ledger entry fills the fields from its record, and a new ledger entry starts with the
  // first payment and the first item. The other form begins with nothing chosen.
  if (route_.ledgerRows && pageMode != kAdd) {
    if (item.money) amount = doubleEx::toStrWithSuffix(item.money);
    cdate = item.cdate.value_or(0);
    remark = item.remark.value_or(QString());
    if (item.balanceItem) {
      itemText = item.balanceItem->name.value_or(QString());
      itemId = item.balanceItem->id.value_or(0);
    }
  } else if (route_.firstChoices && pageMode == kAdd) {
    const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
    // setPayment() calls redraw(), which returns at once because the rows are not built yet;
    // buildRows() at the end shows the choice.
    if (!payments.isEmpty()) setPayment(payments.first());
    if (!GlobalInfo::balances.isEmpty()) {
      itemText = GlobalInfo::balances.first().name.value_or(QString());
      itemId = GlobalInfo::balances.first().id.value_or(0);
    }
  }
  if (amount.isEmpty()) amount = route_.emptyAmount;
  auto* money = new TextEditController(QStringLiteral("money"), QStringLiteral("金额"),
                                       {.endSuffix = QStringLiteral("元"),
                                        .hintText = route_.moneyHint,
                                        .keyboardType = KeyboardType::decimal,
                                        .text = amount},
                                       this);
  // Minus signs are removed as soon as the text changes, so "-5-0" becomes "50". If setText()
  // reports a change in turn, the second pass finds no minus and stops.
  if (route_.noMinus)
    connect(money->textController(), &TextEditingController::changed, this, [money] {
      const QString typed = money->getText();
      if (typed.contains(QLatin1Char('-'))) money->setText(QString(typed).remove(QLatin1Char('-')));
    });
  initControllerMap({money});
  buildRows();
}

void BalanceEntryEditPage::redraw() {
  // Setters may run before the rows exist, as during initState(); they then only store their
  // values.
  if (!rows_) return;
  retitle();
  const bool editable = pageMode != kViewing;
  moneyField()->setEnabled(editable || !route_.ledgerRows);
  KeyedRows& rows = *rows_;
  const QString choose = QStringLiteral("请选择");
  rows.tapRow(QStringLiteral("item"), route_.itemTitle, itemText.isEmpty() ? choose : itemText, pageMode == kAdd,
         [this] { chooseItem(); });
  // The payment row is described once and used in two places: after the amount in the plain form,
  // and before it in the ledger form, where it appears only while adding.
  const auto paymentRow = [&] {
    rows.tapRow(QStringLiteral("payment"), QStringLiteral("支付方式"), paymentName.isEmpty() ? choose : paymentName,
           true, [this] { choosePayment(); });
  };
  if (!route_.ledgerRows) {
    rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(moneyField()); });
    paymentRow();
  } else {
    if (pageMode == kAdd) paymentRow();
    rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(moneyField()); });
  }
  rows.tapRow(QStringLiteral("remark"), QStringLiteral("备注"), remark.isEmpty() ? route_.remarkHint : remark,
         editable, [this] { editRemark(); });
  // An existing entry also shows its time. It is blank when no time is stored and can be changed
  // only while editing.
  if (route_.ledgerRows && pageMode != kAdd)
    rows.tapRow(QStringLiteral("time"), QStringLiteral("时间"),
           cdate > 0 ? intEx::toTime(cdate, QStringLiteral("yyyy年MM月dd日 HH:mm")) : QString(), pageMode == kEditing,
           [this] { chooseTime(); });
  if (route_.ledgerRows && fromRecord_) {
    const QString name = item.operator_ ? item.operator_->name.value_or(QString()) : QString();
    // The name is set again after row(), so a row kept from an earlier redraw also shows the
    // current operator.
    rows.row<ClickItem>(QStringLiteral("operator"), [&] {
          return new ClickItem(QStringLiteral("操作员"), name, {}, {.enabled = false});
        })->setContent(name);
  }
  rows.place();
}

void BalanceEntryEditPage::chooseItem() {
  if (pageMode != kAdd || !route_.pickItem) return;
  route_.pickItem(*this);
}

void BalanceEntryEditPage::setItem(const BalanceItemEntity& picked) {
  // The ledger's page shows the item's name, the entry form its display text.
  itemText = route_.ledgerRows ? picked.name.value_or(QString()) : picked.item.value_or(QString());
  itemId = picked.id.value_or(0);
  redraw();
}

void BalanceEntryEditPage::choosePayment() {
  if (route_.ledgerRows && pageMode != kAdd) return;
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    // Closing the dialog without a choice gives an empty value, which leaves the payment as it
    // was.
    if (p) setPayment(*p);
  });
}

void BalanceEntryEditPage::setPayment(const PaymentEntity& picked) {
  paymentName = picked.name.value_or(QString());
  paymentId = picked.id.value_or(0);
  redraw();
}

void BalanceEntryEditPage::editRemark() {
  if (pageMode == kViewing) return;
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("备注"), route_.ledgerRows ? QStringLiteral("请填写备注…") : QStringLiteral("请输入备注…"),
      remark,
      [this](const QVariant& r) {
        if (!r.canConvert<QString>()) return;
        remark = r.toString();
        redraw();
      },
      300);
}

void BalanceEntryEditPage::chooseTime() {
  if (!route_.ledgerRows || pageMode != kEditing) return;
  // The dialog starts at the entry's own time, or at the present when it has none. The picked time
  // stays in cdate until the entry is saved.
  Utils::showDateInputDialog(
      this, 3, cdate > 0 ? QDateTime::fromMSecsSinceEpoch(cdate) : Clock::now(),
      [this](const QDateTime& t) {
        cdate = t.toMSecsSinceEpoch();
        redraw();
      },
      {.limitMonthToCurrentAndPrevious = true});
}

void BalanceEntryEditPage::onSaveOrUpdate() { whileOpen(this, save()); }

QCoro::Task<> BalanceEntryEditPage::save() {
  // One booking per page: a second Ctrl+S while the first is out, or after it was taken,
  // would book the entry again.
  if (saving_ || saved_ || pageMode == kViewing) co_return;
  if (pageMode == kEditing && !balanceMayAct(route_.rights, 0)) co_return;
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  // The money request's checks and sending are not the page's waits: the page is watched.
  QPointer<BalanceEntryEditPage> self(this);
  const bool adding = pageMode == kAdd;
  // The amount may still be unreadable here, because the refusal test comes later. ledgerOf()
  // accepts an empty amount.
  const std::optional<Money> typed = Money::fromText(moneyField()->getText());
  if (adding) {
    // Before anything is asked: an earlier booking whose answer never came may stand.
    saving_ = true;
    auto checking = booking_.checkLast(*presenter, ledgerOf(itemId, typed, paymentId));
    const MoneyRequest::Last last = co_await checking;
    // After each wait self is tested before any member is used, since the page may have been
    // deleted in the meantime. Resetting saving_ first would write to a dead object.
    if (!self) co_return;
    saving_ = false;
    // When it cannot be learned whether an earlier booking stands, nothing is sent, because a new
    // request could book the same entry twice. saving_ is already released, so the user can save
    // again.
    if (last.state == MoneyRequest::Last::unknown) co_return;
    if (last.state == MoneyRequest::Last::booked) {
      // The booked entry is this page's when it is what the page holds; else this one is new.
      const MoneyLedger mine = ledgerOf(itemId, typed, paymentId);
      // An earlier booking that differs from this form ends the attempt without sending. saved_
      // stays false, so the user can save again to book what the form holds.
      if (!mine.isOurs(last.record)) co_return;
      // The entry is already on the server, so the page finishes as after a normal save. If 12.50
      // was booked but its answer was lost, saving again leads here and no second request goes
      // out.
      saved_ = true;
      auto finishing = finish(BalanceEntity::fromJson(last.record));
      co_await finishing;
      co_return;
    }
  }
  if (const QString refused = route_.refusal ? route_.refusal(*this) : QString(); !refused.isEmpty())
    co_return Toast::show(refused);
  auto [url, form] = route_.request(*this);
  if (url.isEmpty()) co_return;
  saving_ = true;
  BalanceEntity saved = item;
  if (adding) {
    // The request goes out with a ledger made from the same item, amount and payment as the check
    // above, so both look for the same entry.
    auto sending = booking_.send(*presenter, url, std::move(form), ledgerOf(itemId, typed, paymentId));
    const MoneyRequest::Sent sent = co_await sending;
    if (!self) co_return;
    saving_ = false;
    if (!sent.booked) co_return;
  } else {
    auto updating = pageRequest<Json>(url, std::move(form));
    const NetResult<BaseEntity<Json>> done = co_await updating;
    if (!self) co_return;
    saving_ = false;
    if (!done) co_return;
    // The three editable values are copied over only after the server has accepted them, so a
    // failed update returns nothing to the list.
    saved.money = typed;
    saved.remark = remark;
    saved.cdate = cdate;
  }
  saved_ = true;
  auto finishing = finish(std::move(saved));
  co_await finishing;
}

QCoro::Task<> BalanceEntryEditPage::finish(BalanceEntity saved) {
  auto tip = pageTip(this, route_.savedTips[pageMode == kAdd ? 0 : 1]);
  // A false result ends the work without navigating. Otherwise the ledger page hands its entry
  // back to the opener, while the plain form just closes.
  if (!co_await tip) co_return;
  if (route_.returnsEntry)
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
  else
    NavigatorUtils::goBack(this);
}

}  // namespace tallora
