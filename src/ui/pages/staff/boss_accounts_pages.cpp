/*
 * Fills two lists of employee accounts and runs the edit pages their rows open. A list presenter
 * fixes the request address and passes each answer on without its page data, and the list asks
 * again after an edit page returns. An edit page copies the session's stores into `stores`,
 * creates its text controllers and only then calls build(), because every redraw reads both. The
 * boxes write ticks straight into `stores`, and save() turns these into JSON text, sends one
 * request and, on success, updates `item` and closes with it. `saving_` keeps a second save from
 * starting while one is under way.
 */
#include "ui/pages/staff/boss_accounts_pages.h"

#include <QVBoxLayout>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/device_utils.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/staff/deduct_rules_page.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_text_field.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

// ---- the lists ----

EmployeeAccountsPresenter::EmployeeAccountsPresenter(QString url, QObject* parent)
    : BaseListPagePresenter(parent), url_(std::move(url)) {}

// The envelope comes in as const, so the page data is dropped from a copy. An empty envelope goes
// to the base unchanged.
void EmployeeAccountsPresenter::loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) {
  std::optional<BaseEntity<EmployeeItemEntity>> whole = envelope;
  if (whole) whole->page.reset();  // one answer is the whole list
  BaseListPagePresenter::loadData(whole);
}

AccountantPresenter::AccountantPresenter()
    : EmployeeAccountsPresenter(endpoints::kEmployeeQueryaccounting.url()) {}

ShopLeaderPresenter::ShopLeaderPresenter()
    : EmployeeAccountsPresenter(endpoints::kEmployeeQuerylistbyboss.url()) {}

// The filter is set before the base's initState, so that whatever the base starts there already
// finds it. QString::arg fills only %1 and leaves {alias} in the text as it is: with index 2 the
// criteria reads "({alias}.role = 2)".
void ShopLeaderPresenter::initState() {
  // Position 2 of the roles: the manager.
  criteria = QStringLiteral("({alias}.role = %1)").arg(enumIndex(RoleEnum::MANAGER));
  EmployeeAccountsPresenter::initState();
}

// The edit page's result is ignored. The list is asked for again even when nothing was saved, so
// callers need not hand a changed record back into the rows.
void EmployeeAccountsPage::openAndReload(PageMode action, const QVariant& record) {
  openEditRoute(getEditRoute(), action, record, [this](const QVariant&) {
    if (mounted()) whileOpen(this, onBaseRefresh());
  });
}

void EmployeeAccountsPage::onTapEdit(const EmployeeItemEntity& item, int) {
  openAndReload(BaseUpdateChangeDateState::kViewing, QVariant::fromValue(item));
}

namespace {

// The tap keeps the index, not the record, and looks the row up when it happens. After a reload it
// therefore opens what now stands at that position, and does nothing if the page is gone or the
// index has no row. The handler gets its own copy of the record, so it does not depend on the
// list's storage.
QWidget* accountRow(EmployeeAccountsPage* page, int index, const EmployeeItemEntity& row, const QString& description) {
  BaseListItem::Options o;
  o.title = row.getItem();
  o.description = description;
  QPointer<EmployeeAccountsPage> self(page);
  o.onTapMenu = [self, index] {
    if (const EmployeeItemEntity* r = self ? self->rowAt(index) : nullptr) self->onTapMenu(EmployeeItemEntity(*r), index);
  };
  return new BaseListItem(std::move(o));
}

}  // namespace

AccountantManage::AccountantManage(QWidget* parent) : EmployeeAccountsPage(parent) {
  setObjectName(QStringLiteral("AccountantManage"));
}

void AccountantManage::onTapAdd() { openAndReload(BaseUpdateChangeDateState::kAdd, QVariant()); }

QWidget* AccountantManage::createBuildItem(int index) {
  const EmployeeItemEntity* r = rowAt(index);
  // An index without a row gives no widget.
  return r ? accountRow(this, index, *r, QStringLiteral("可查看店面：") + r->getBindingShops()) : nullptr;
}

ShopleaderManage::ShopleaderManage(QWidget* parent) : EmployeeAccountsPage(parent) {
  setObjectName(QStringLiteral("ShopleaderManage"));
}

QWidget* ShopleaderManage::createBuildItem(int index) {
  const EmployeeItemEntity* r = rowAt(index);
  return r ? accountRow(this, index, *r, r->bossBindingShops()) : nullptr;
}

// ---- the edit pages ----

StoreAccessEditPage::StoreAccessEditPage(PageMode action, EmployeeItemEntity record, QWidget* parent)
    : BaseUpdateChangeState<EmployeeItemEntity>(parent), action_(action), record_(std::move(record)) {}

// Defined here and not in the header because destroying `rows_` needs the complete KeyedRows,
// which the header only declares. This file gets it through deduct_rules_page.h, so that include
// has to stay even though nothing else here seems to call for it.
StoreAccessEditPage::~StoreAccessEditPage() = default;

BasePresenter* StoreAccessEditPage::createPresenter() { return new BasePagePresenter(); }

// Replaces the whole list and keeps the session's order; the boxes refer to stores by their
// position in it. Only id, name, cloud id and the tick are filled in, so the other fields of a
// copy keep their defaults. The copies let ticks change without touching GlobalInfo::stores.
void StoreAccessEditPage::copyStores(const std::function<bool(const Store&)>& chosen) {
  stores.clear();
  for (const Store& s : GlobalInfo::stores) {
    Store copy;
    copy.id = s.id;
    copy.shopName = s.shopName;
    copy.cloudId = s.cloudId;
    copy.isChoosed = chosen(s);
    stores.append(copy);
  }
}

QList<qint64> StoreAccessEditPage::chosenIds() const {
  QList<qint64> out;
  for (const Store& s : stores)
    if (s.isChoosed) out.append(s.id.value_or(0));
  return out;
}

// With stores 3, 7 and 9 listed and 9 ticked before 3, the text is still "[3,9]", since the order
// comes from `stores`. Starting from an explicit array makes no ticks come out as "[]".
QString StoreAccessEditPage::chosenText() const {
  Json ids = Json::array();
  for (qint64 id : chosenIds()) ids.push_back(id);
  return toQString(dumpJson(ids));
}

// Compares only the part of the object name before '@', so store 12 is found as "store12@edit" or
// "store12@view". Hidden boxes are skipped so that one left from the other mode is not returned.
// isHidden() tells whether the box itself was hidden, so the search also works before the window
// is shown.
CheckBoxButton* StoreAccessEditPage::storeBox(qint64 storeId) const {
  for (CheckBoxButton* b : findChildren<CheckBoxButton*>())
    if (b->objectName().section(QLatin1Char('@'), 0, 0) == QStringLiteral("store%1").arg(storeId) && !b->isHidden())
      return b;
  return nullptr;
}

// Call once, at the end of initState: it installs the page's layout and ends with a redraw that
// needs `stores` and the controllers. `rows_` has to exist before that redraw, which otherwise
// returns at once.
void StoreAccessEditPage::build() {
  auto* host = new QWidget();
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rows_ = std::make_unique<KeyedRows>(column);
  BaseScaffold::Options so;
  bar_ = makeAppBar(pageTitle());
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({host}), so));
  redraw();
}

// Does nothing until build() has made `rows_`. After that it can run at any time: it sets the
// title for the mode, names the rows from top to bottom by key, and lets place() lay them out.
void StoreAccessEditPage::redraw() {
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  KeyedRows& rows = *rows_;
  buildFields(rows);
  rows.row<FocusText>(QStringLiteral("shopsHeading"), [] {
    auto* heading = new FocusText(QStringLiteral("可访问店面："));
    heading->setPadding(8);
    return heading;
  });
  const bool editable = pageMode != kViewing;
  // A box is made anew with the mode, which it shows; it keeps its state itself.
  for (int i = 0; i < stores.size(); ++i) {
    const Store& s = stores[i];
    // The mode is part of the key, so store 12 changes from "store12@view" to "store12@edit" and
    // gets a new box with the right `enable`. The new box takes its tick from `stores`, so choices
    // survive the change of mode.
    const QString key = QStringLiteral("store%1@%2").arg(s.id.value_or(0)).arg(editable ? "edit" : "view");
    // The callbacks outlive this loop, so they hold the page and a copy of `i`, never the
    // reference `s`. beforeChange is asked while `stores` still has the old tick; the second
    // callback then records the new one.
    rows.row<CheckBoxButton>(key, [&] {
      CheckBoxButton::Options o;
      o.enable = editable;
      o.beforeChange = [this, i](bool current) -> QCoro::Task<bool> { co_return mayChange(i, current); };
      return new CheckBoxButton(
          s.shopName.value_or(QString()), s.isChoosed,
          [this, i](bool on) {
            // Guards against a box whose position is no longer in the list.
            if (i < stores.size()) stores[i].isChoosed = on;
          },
          o);
    });
  }
  rows.place();
}

void StoreAccessEditPage::onPageModeChanged() { redraw(); }

void StoreAccessEditPage::refuse(const QString& message) { Toast::show(message); }

// The message is taken by value because the coroutine is suspended while the dialog is open. The
// page closes with `item` as it stands then, so a save has to update `item` before calling this.
QCoro::Task<> StoreAccessEditPage::finish(QString message) {
  auto telling = pageTip(this, message);
  if (co_await telling) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
}

// ---- accountant ----

AccountantManageEditPage::AccountantManageEditPage(AccountantManageEditRoute route, QWidget* parent)
    : StoreAccessEditPage(route.action, std::move(route.accountant), parent) {
  setObjectName(QStringLiteral("AccountantManageEditPage"));
}

QString AccountantManageEditPage::pageTitle() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加会计");
    case kEditing: return QStringLiteral("会计店面编辑");
    default: return QStringLiteral("会计可查看店面");
  }
}

// Only viewing takes the name and the ticks from the record; adding starts with an empty name and
// no store. All four controllers are made in every mode, although the last three get a row only
// while adding, so field() finds them whichever mode is active.
void AccountantManageEditPage::initState() {
  StoreAccessEditPage::initState();
  QString name;
  if (pageMode == kViewing) {
    name = item.name.value_or(QString());
    const QList<qint64> ids = item.findBindStoreIds();
    copyStores([&](const Store& s) { return ids.contains(s.id.value_or(0)); });
  } else {
    copyStores([](const Store&) { return false; });
  }
  initControllerMap({
      new TextEditController(QStringLiteral("name"), QStringLiteral("姓名"),
                             {.enabled = pageMode != kViewing, .text = name}, this),
      new TextEditController(QStringLiteral("code"), QStringLiteral("密码"),
                             {.keyboardType = KeyboardType::number, .obscureText = true}, this),
      new TextEditController(QStringLiteral("tele"), QStringLiteral("电话号码"), {.keyboardType = KeyboardType::number},
                             this),
      new TextEditController(QStringLiteral("verify"), QStringLiteral("验证码"),
                             {.focusNode = new FocusNode(this),
                              .hintText = QStringLiteral("请输入验证码"),
                              .keyboardType = KeyboardType::number,
                              .maxLength = 6},
                             this),
  });
  build();
}

void AccountantManageEditPage::buildFields(KeyedRows& rows) {
  const bool editable = pageMode != kViewing;
  // The name row has the same key in both modes and keeps its widget, so the change of mode must
  // reach it through the controller.
  if (TextEditController* name = field("name")) name->setEnabled(editable);
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(field("name")); });
  if (pageMode != kAdd) return;
  rows.row<TextFieldItem>(QStringLiteral("code"), [this] { return new TextFieldItem(field("code")); });
  rows.row<TextFieldItem>(QStringLiteral("tele"), [this] { return new TextFieldItem(field("tele")); });
  rows.row<MyTextField>(QStringLiteral("verify"), [this] {
    TextEditController* verify = field("verify");
    MyTextField::Options o;
    o.controller = verify->textController();
    o.focusNode = verify->focusNode();
    o.labelText = verify->title();
    o.keyboardType = KeyboardType::number;
    o.maxLength = verify->maxLength();
    o.keyName = QStringLiteral("verify");
    o.getVCode = [this]() -> QCoro::Task<bool> {
      auto asking = getVerifyCode();
      co_return co_await asking;
    };
    return new MyTextField(o);
  });
}

// Gives true only when the request succeeded; an empty or malformed number is refused before
// anything is sent. The number is read at the press, so a corrected one is used on the next try.
QCoro::Task<bool> AccountantManageEditPage::getVerifyCode() {
  const QString tel = field("tele")->getText();
  if (tel.isEmpty()) {
    refuse(QStringLiteral("请输入手机号"));
    co_return false;
  }
  if (!RegExpUtils::isPhoneNumber(tel)) {
    refuse(QStringLiteral("请输入正确的手机号"));
    co_return false;
  }
  // The countdown starts only once the account server has taken the request.
  auto sending = pageRequest<Json>(endpoints::account::kSmsVerifycode.url(), Json{{"ct", 4}, {"mobile", toStd(tel)}},
                                   {.dio = &DioUtils::zelraDio()});
  const NetResult<BaseEntity<Json>> sent = co_await sending;
  if (!sent) co_return false;
  Toast::show(QStringLiteral("验证码发送成功，请接收"));
  co_return true;
}

void AccountantManageEditPage::onSaveOrUpdate() { whileOpen(this, save()); }

// The checks run in order and stop at the first failure, each with its own message. An existing
// accountant is sent with name, stores and id only; a new one also needs password, phone and SMS
// code.
QCoro::Task<> AccountantManageEditPage::save() {
  if (saving_) co_return;
  const QString name = field("name")->getText();
  if (name.isEmpty()) co_return refuse(QStringLiteral("请输入姓名"));
  // This local hides the page's list of the same name. It goes into the form as a string holding
  // JSON, such as "[3,9]", not as a JSON array.
  const QString stores = chosenText();
  Json form = Json::object();
  QString url;
  if (pageMode != kAdd) {
    url = endpoints::kEmployeeUpdate.url();
    form["name"] = toStd(name);
    form["bindStores"] = toStd(stores);
    form["id"] = item.id.value_or(0);
  } else {
    const QString password = field("code")->getText();
    const QString tel = field("tele")->getText();
    const QString code = field("verify")->getText();
    if (password.isEmpty()) co_return refuse(QStringLiteral("请输入密码"));
    if (tel.isEmpty()) co_return refuse(QStringLiteral("请输入电话号码"));
    if (!RegExpUtils::isPhoneNumber(tel)) co_return refuse(QStringLiteral("请输入正确的电话号码"));
    if (code.isEmpty()) co_return refuse(QStringLiteral("请输入验证码"));
    url = endpoints::kEmployeeAddaccounting.url();
    form["password"] = toStd(StringEx::md5String(password));
    form["code"] = toStd(code);
    form["bindStores"] = toStd(stores);
    form["name"] = toStd(name);
    form["tel"] = toStd(tel);
  }
  // Set only after every check, so a refused form can be saved again. Nothing above suspends, so
  // no second save can slip in between the test and this line.
  saving_ = true;
  auto saving = pageRequest<Json>(url, std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  // Has to come before `saving_` is written: on this path the page's members are left alone.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Cleared after failure as well as success, so that the user can try again.
  saving_ = false;
  if (!done) co_return;
  // Changed only once the server has accepted, so a failed save leaves the record as it was.
  item.name = name;
  item.bindStores = stores;
  auto finishing = finish(pageMode == kAdd ? QStringLiteral("创建成功") : QStringLiteral("修改成功"));
  co_await finishing;
}

// ---- shop leader ----

ShopLeaderEditPage::ShopLeaderEditPage(ShopLeaderManageEditRoute route, QWidget* parent)
    : StoreAccessEditPage(route.action, std::move(route.leader), parent) {
  setObjectName(QStringLiteral("ShopLeaderEditPage"));
}

QString ShopLeaderEditPage::pageTitle() const {
  return pageMode == kViewing ? QStringLiteral("店长信息") : QStringLiteral("编辑店长信息");
}

void ShopLeaderEditPage::initState() {
  StoreAccessEditPage::initState();
  // Bound stores win over the store of work. With bound ids 3 and 9 those two are ticked and
  // storeId is not looked at; with none bound and storeId 7 only store 7 is ticked.
  const QList<qint64> ids = item.findBindStoreIds();
  const qint64 own = item.storeId.value_or(0);
  // Without stores of his own choosing he manages the store he works in.
  copyStores([&](const Store& s) { return ids.isEmpty() ? s.id.value_or(0) == own : ids.contains(s.id.value_or(0)); });
  initControllerMap({new TextEditController(QStringLiteral("name"), QStringLiteral("姓名"),
                                            {.enabled = false, .text = item.name.value_or(QString())}, this),
                     new TextEditController(QStringLiteral("shops"), QStringLiteral("可访问店面："),
                                            {.text = QStringLiteral(" ")}, this)});
  build();
}

// The name's controller is created disabled and, unlike on the accountant's page, is not switched
// with the mode: only the stores can be edited.
void ShopLeaderEditPage::buildFields(KeyedRows& rows) {
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(field("name")); });
}

// `checkedNow` is the state before the change, so true means the box is about to be cleared. With
// two stores chosen one may go; with one left the change is refused. Ticking a box is always
// allowed.
bool ShopLeaderEditPage::mayChange(int index, bool checkedNow) const {
  Q_UNUSED(index);
  if (checkedNow && chosenIds().size() <= 1) {
    refuse(QStringLiteral("店长角色至少需要管理一家门店！"));
    return false;
  }
  return true;
}

void ShopLeaderEditPage::onSaveOrUpdate() { whileOpen(this, save()); }

// The rule of at least one store is kept by mayChange at the boxes and is not tested again here.
// Saving follows the accountant's pattern, with `saving_` set after the checks and the cancel test
// ahead of any member access.
QCoro::Task<> ShopLeaderEditPage::save() {
  if (saving_) co_return;
  const QString name = field("name")->getText();
  if (name.isEmpty()) co_return refuse(QStringLiteral("请输入姓名"));
  const QString stores = chosenText();
  Json form = Json::object();
  form["name"] = toStd(name);
  // Sent back as it is, so that the employee's services stay bound.
  if (item.bindServices) form["bindServiceIds"] = toStd(*item.bindServices);
  form["bindStores"] = toStd(stores);
  form["id"] = item.id.value_or(0);
  // Without a value the key is left out of the form altogether, not sent empty.
  if (item.sn) form["sn"] = toStd(*item.sn);
  saving_ = true;
  auto saving = pageRequest<Json>(endpoints::kEmployeeUpdate.url(), std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  // The name cannot be edited here, so the stores are all that changes in the returned record.
  item.bindStores = stores;
  auto finishing = finish(QStringLiteral("修改成功"));
  co_await finishing;
}

}  // namespace tallora
