/*
 * Lists an account's stores and adds, edits or deletes one of them. The same list serves as a
 * store choice when it is given a cloud id: a row then closes it with that store instead of
 * opening the store page. The store page validates and sends the form, then updates the session's
 * stores in GlobalInfo before it closes with a result. The list reads both that result and the
 * session's stores to decide whether to reload, switch store or log off, so the session has to be
 * updated first.
 */
#include "ui/pages/setting/branch_shop_manage.h"

#include <QVBoxLayout>

#include "core/endpoints/store_endpoints.h"
#include "core/audio/audio_player_utils.h"
#include "core/entity/address_info.h"
#include "core/eventbus/event_bus.h"
#include "core/global/global_info.h"
#include "core/global/user_password.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/account/account_routes.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/setting/setting_cells.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/large_window.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

// ---- the list ----

namespace {

// The sign of cloudId picks the title, the address and the way the account is named. Management
// sends the signed-in account's id as a request field, and the choice sends the given id as a
// search criterion.
QueryList<StoreEntity> storesList(qint64 cloudId) {
  QueryList<StoreEntity> d;
  d.title = cloudId > 0 ? QStringLiteral("店铺选择") : QStringLiteral("分店管理");
  d.url = cloudId < 1 ? endpoints::kStoreQuerylistbycloudid.url() : endpoints::kStoreQuerylist.url();
  if (cloudId > 0) d.startCriteria = CriterionUtils::eq(QStringLiteral("cloudId"), cloudId);
  d.fields = [cloudId](const Json&) {
    if (cloudId < 1) {
      // Read when the fields are asked for, not captured when the page is built; without a
      // signed-in account it sends 0.
      const qint64 own = GlobalInfo::account ? GlobalInfo::account->id.value_or(0) : 0;
      return Json{{"cloudId", own}};
    }
    // Another account's stores: the request names no store of the caller's.
    return Json{{"nan_storeid", true}};
  };
  d.columns = setting_cells::branchStores();
  d.phoneRow = [](const StoreEntity& s) {
    return std::pair<QString, QString>(s.shopName.value_or(QString()), s.getDescription());
  };
  d.rowTag = false;
  // The cast holds because this description is handed to no page but BranchShopManage, in its
  // constructor below.
  d.onOpen = [](QueryListPage<StoreEntity>& page, const StoreEntity& row, int) {
    static_cast<BranchShopManage&>(page).openStore(row);
  };
  return d;
}

}  // namespace

BranchShopManage::BranchShopManage(BranchManageRoute route, QWidget* parent)
    : QueryListPage(storesList(route.cloudId), parent), cloudId_(route.cloudId) {
  setObjectName(QStringLiteral("BranchShopManage"));
}

// The store choice has no menu, and onTapAdd refuses in that mode too.
QString BranchShopManage::getMenuTitle() { return cloudId_ > 0 ? QString() : QStringLiteral("开店"); }

void BranchShopManage::openStore(const StoreEntity& item) {
  if (cloudId_ > 0) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
    return;
  }
  openEditRoute(getEditRoute(), BaseUpdateChangeDateState::kViewing, QVariant::fromValue(item),
                [this](const QVariant& result) {
                  // Passes on whatever the store page returned, even nothing, because
                  // afterStorePage also looks at the session's stores. The list may have closed
                  // meanwhile, hence the mounted check.
                  if (mounted()) afterStorePage(result);
                });
}

void BranchShopManage::onTapAdd() {
  if (cloudId_ > 0) return;
  // A created store comes back as a StoreEntity; leaving the page without creating one gives
  // another type, and the list stays as it is.
  openEditRoute(getEditRoute(), BaseUpdateChangeDateState::kAdd, QVariant(), [this](const QVariant& result) {
    if (mounted() && result.metaType() == QMetaType::fromType<StoreEntity>()) reload();
  });
}

void BranchShopManage::reload() {
  auto* p = queryPresenter();
  if (!p) return;
  // A failed reload shows no stores rather than ones that may be gone; the presenter clears
  // its own rows from its own request.
  searchThen(p->searchOrRestore([p] { p->items.clear(); }));
}

// Runs after a viewed or edited store page closes. The check for no stores comes first because the
// switch further down takes the first store of that list.
void BranchShopManage::afterStorePage(const QVariant& result) {
  // The account's last store is gone: the user signs in again to open or join one.
  if (GlobalInfo::stores.isEmpty()) {
    GlobalInfo::logoff();
    return;
  }
  reload();
  if (result.metaType() == QMetaType::fromType<OperationType>()) {
    if (result.value<OperationType>() == OperationType::DELETE) {
      // The page and the id are passed as parameters, not captured: parameters are copied into the
      // coroutine's frame, while captures would die with this temporary lambda at the first
      // suspension. The QPointer turns null if the list is destroyed while the switch is running.
      auto switching = [](QPointer<QWidget> context, qint64 storeId) -> QCoro::Task<> {
        auto changing = DialogSelectUtils::changeShop(context, storeId, {}, true);
        // Asks for the first store left: with stores 3, 5 and 8, deleting 3 passes 5.
        co_await changing;
      }(this, GlobalInfo::stores.first().id.value_or(0));
      runDetached(std::move(switching), "store switch after delete");
    }
    // A deletion ends here and does not publish the name change below.
    return;
  }
  // Reached when the page closed with an edited store, and also when it closed without a change.
  EventBus::instance().publish(OperationType::SHOP_NAME);
}

// ---- the store page ----

BranchShopEditPage::BranchShopEditPage(BranchManageEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<StoreEntity>(parent), action_(route.action), firstCreate_(route.firstCreate), store_(std::move(route.store)) {
  setObjectName(QStringLiteral("BranchShopEditPage"));
}

BranchShopEditPage::~BranchShopEditPage() = default;

BasePresenter* BranchShopEditPage::createPresenter() { return new BasePagePresenter(); }

QString BranchShopEditPage::pageTitle() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加店面");
    case kEditing: return QStringLiteral("店面编辑");
    default: return QStringLiteral("店面详情");
  }
}

// Adding leaves the day open; editing does so just when GlobalInfo::isTest() holds, and viewing
// never does.
bool BranchShopEditPage::settlementDayEditable() const {
  return pageMode == kAdd || (pageMode == kEditing && GlobalInfo::isTest());
}

// The base runs first because the mode and the item are read right after it. When adding, the
// texts start empty and the day keeps its initial 1.
void BranchShopEditPage::initState() {
  BaseUpdateChangeState<StoreEntity>::initState();
  QString name, tel, address;
  // A store opened to view or edit shows what it holds; a missing day reads 0.
  if (pageMode != kAdd) {
    name = item.shopName.value_or(QString());
    tel = item.tel.value_or(QString());
    location_ = item.location.value_or(QString());
    address = item.address.value_or(QString());
    remark_ = item.remark.value_or(QString());
    settlementDay_ = item.sdate.value_or(0);
  }
  // The first argument of each controller is the key that field() looks up in redraw and save, so
  // renaming one here means renaming it there. The controllers are children of the page, not of
  // the rows showing them.
  initControllerMap({
      new TextEditController(QStringLiteral("shopName"), QStringLiteral("店名"), {.text = name}, this),
      new TextEditController(QStringLiteral("tele"), QStringLiteral("电话号码"),
                             {.keyboardType = KeyboardType::number, .text = tel}, this),
      new TextEditController(QStringLiteral("address"), QStringLiteral("地址"), {.text = address}, this),
      new TextEditController(QStringLiteral("sdate"), QStringLiteral("结算日"),
                             {.endSuffix = QStringLiteral("号"),
                              .keyboardType = KeyboardType::number,
                              .maxLength = 2,
                              .text = QString::number(settlementDay_)},
                             this),
      new TextEditController(QStringLiteral("lockDate"), QStringLiteral("锁定日"),
                             {.enabled = false, .text = QStringLiteral("结算日后30天")}, this),
  });
  // Comes after the controllers, because redraw uses them without checking that they exist.
  build();
}

// Builds the lasting frame once: bar, scroll view and an empty column. The rows are filled in by
// redraw, which can then run again without touching the frame.
void BranchShopEditPage::build() {
  auto* host = new QWidget();
  rows_ = new QVBoxLayout(host);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  BaseScaffold::Options so;
  bar_ = makeAppBar(pageTitle());
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({host}), so));
  redraw();
}

// Rebuilds all the rows for the current mode. Typed text survives because the controllers outlive
// the rows, and the region and introduction are read back from location_ and remark_.
void BranchShopEditPage::redraw() {
  // A mode change before build has run finds no column and is ignored; build draws the current
  // mode itself.
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  // takeAt hands over the layout item, which must be deleted here, while its widget is separate.
  // The widget goes through deleteLater because it may still be handling the event that led to
  // this redraw.
  while (QLayoutItem* it = rows_->takeAt(0)) {
    if (QWidget* w = it->widget()) w->deleteLater();
    delete it;
  }
  const bool editable = pageMode != kViewing;
  for (const char* key : {"shopName", "tele", "address"}) field(key)->setEnabled(editable);
  // The day has its own rule, so it can stay locked while the fields above are open for editing.
  field("sdate")->setEnabled(settlementDayEditable());
  rows_->addWidget(new TextFieldItem(field("shopName")));
  rows_->addWidget(new TextFieldItem(field("tele")));
  // Kept so that setLocation can change the shown text without a redraw. The pointer follows the
  // newest row, as each redraw makes another.
  locationRow_ = new ClickItem(
      QStringLiteral("省市区"), location_.isEmpty() ? QStringLiteral("点击选择") : location_,
      [this] {
        selectLocation();
      },
      {.enabled = editable});
  locationRow_->setObjectName(QStringLiteral("location"));
  rows_->addWidget(locationRow_);
  rows_->addWidget(new TextFieldItem(field("address")));
  rows_->addWidget(catalogue_rows::smallPrint(QStringLiteral(
      "结算日是指数据查询或统计选择月份的时候，系统根据当前指定的日期，作为月份查询的开始时间，比如：结算日是1号，"
      "查询本月则查询时间是当月的1号凌晨3点00分到下个月的1号凌晨2:59:59之间。注意：为了不影响数据的统计、提成和工资"
      "发放，除了店铺新增时可设置结算日，其他时候无法修改结算日。此外结算日后30天作为锁定日，上个月数据一旦过了锁定日，"
      "则无法修改和删除！")));
  rows_->addWidget(new TextFieldItem(field("sdate")));
  rows_->addWidget(new TextFieldItem(field("lockDate")));
  remarkRow_ = new ClickItem(
      QStringLiteral("店面介绍，仅在微信公众号展示"), remark_,
      [this] {
        editIntroduction();
      },
      {.enabled = editable});
  remarkRow_->setObjectName(QStringLiteral("remark"));
  rows_->addWidget(remarkRow_);
}

void BranchShopEditPage::onPageModeChanged() { redraw(); }

// The prompt for an empty region is just shown; location_ stays empty, and that is what a save
// sends.
void BranchShopEditPage::setLocation(const QString& text) {
  location_ = text;
  if (locationRow_) locationRow_->setContent(text.isEmpty() ? QStringLiteral("点击选择") : text);
}

void BranchShopEditPage::setIntroduction(const QString& text) {
  remark_ = text;
  if (remarkRow_) remarkRow_->setContent(text);
}

void BranchShopEditPage::selectLocation() {
  if (pageMode == kViewing) return;
  pushRouteResult(this, SelectAddressPccRoute{}, [this](const QVariant& r) {
    // Closing the chooser without an address, or with one that yields no basic text, keeps the
    // region chosen before.
    if (r.metaType() != QMetaType::fromType<AddressInfo>()) return;
    if (const auto text = r.value<AddressInfo>().findBasicInfo()) setLocation(*text);
  });
}

void BranchShopEditPage::editIntroduction() {
  if (pageMode == kViewing) return;
  NavigatorUtils::goInputTextPage(this, QStringLiteral("店面介绍"),
                                  QStringLiteral("请填写店面介绍，店面介绍信息填写后仅在微信公众号展示"), remark_,
                                  [this](const QVariant& r) {
                                    if (r.canConvert<QString>()) setIntroduction(r.toString());
                                  });
}

void BranchShopEditPage::refuse(const QString& dialogText, const QString& toastText) {
  if (!onLargeWindow(this)) {
    Toast::show(toastText);
    return;
  }
  Toast::showDialog(this, dialogText, [] {});
}

void BranchShopEditPage::onSaveOrUpdate() { whileOpen(this, save()); }

// Validates, then either updates the opened store or creates a new one. busy_ is shared with
// deleteStore, so a save does nothing while either request is under way.
QCoro::Task<> BranchShopEditPage::save() {
  if (busy_ || pageMode == kViewing) co_return;
  const QString name = field("shopName")->getText();
  const QString tel = field("tele")->getText();
  const QString address = field("address")->getText();
  const QString dayText = field("sdate")->getText().trimmed();
  // refuse returns nothing, so co_return can both show the message and leave. The first failed
  // check ends the save, and the user sees one message at a time.
  if (name.isEmpty()) co_return refuse(QStringLiteral("请输入店名"), QStringLiteral("请输入店名"));
  if (tel.isEmpty()) co_return refuse(QStringLiteral("请输入电话号码"), QStringLiteral("您必须提供店的联系方式"));
  bool ok = false;
  // Text that is not a whole number clears ok, an empty field included. Days stop at 28 so that
  // each month has the day: " 5" is trimmed and accepted, while "31" parses but is refused.
  const qint64 day = dayText.toLongLong(&ok);
  if (!ok || day < 1 || day > 28)
    co_return refuse(QStringLiteral("结算日范围必须为1号到28号"), QStringLiteral("结算日范围必须为1号到28号"));

  if (pageMode == kEditing) {
    const qint64 id = item.id.value_or(0);
    // The update sends flat fields with "shopname" in lower case, while creating below uses
    // "shopName" inside a nested record. The two forms cannot share their keys.
    Json form{{"address", toStd(address)}, {"location", toStd(location_)}, {"remark", toStd(remark_)},
              {"sdate", toStd(dayText)},   {"shopname", toStd(name)},      {"tel", toStd(tel)},
              {"storeid", id}};
    busy_ = true;
    auto updating = pageRequest<Json>(endpoints::kStoreUpdate.url(), std::move(form));
    const NetResult<BaseEntity<Json>> done = co_await updating;
    // Must come before busy_ is reset, since that member belongs to a page that may be gone.
    if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
    busy_ = false;
    if (!done) co_return;
    // Starts from the opened store so that fields this form does not show keep their values.
    // Nothing in the session changes until the server has accepted the update.
    StoreEntity edited = item;
    edited.shopName = name;
    edited.tel = tel;
    edited.location = location_;
    edited.address = address;
    edited.sdate = day;
    edited.remark = remark_;
    const Store record = edited.toStore();
    // The session holds the store twice, in its list and as the current store, and both copies are
    // replaced by id.
    for (Store& s : GlobalInfo::stores)
      if (s.id == record.id) s = record;
    if (GlobalInfo::store && GlobalInfo::store->id == record.id) GlobalInfo::store = record;
    // A new settlement day shows the current store's day reminders again.
    if (edited.sdate != item.sdate && GlobalInfo::store) {
      // The reminder keys are kept per store, so the current store's id selects the ones to
      // forget.
      const QString current = QString::number(GlobalInfo::store->id.value_or(0));
      SpUtil::remove(Prefs::tipsStartDayMonth.at(current));
      SpUtil::remove(Prefs::tipsLastDayMonth.at(current));
    }
    // Has to follow the comparison above, which needs the old settlement day still in item.
    item = edited;
    auto telling = pageTip(this, QStringLiteral("修改成功"));
    // The list receives a StoreEntity, so it reloads and publishes the name change.
    if (co_await telling) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(edited));
    co_return;
  }

  // Asked before anything is sent; declining leaves the form open with its texts.
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("结算日创建成功之后不可修改，请谨慎操作!"));
  if (!co_await asking) co_return;
  const Json store{{"address", toStd(address)}, {"location", toStd(location_)}, {"remark", toStd(remark_)},
                   {"sdate", toStd(dayText)},   {"shopName", toStd(name)},      {"tel", toStd(tel)}};
  // The record travels as one JSON string inside the "store" field, not as a nested object.
  Json form{{"store", dumpJson(store)}};
  // Here "storeid" carries true instead of an id; for a later store the field is left out.
  if (firstCreate_) form["storeid"] = true;
  busy_ = true;
  auto creating = pageRequest<Json>(endpoints::kStoreCreate.url(), std::move(form));
  const NetResult<BaseEntity<Json>> made = co_await creating;
  if (!made && made.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  // Two cases end here: a failed request, which leaves without a message from this method, and a
  // success without a record, which shows a toast. Neither adds a store to the session.
  if (!made || !made.value().object) {
    if (made) Toast::show(QStringLiteral("数据为空"));
    co_return;
  }
  // Built from the server's answer rather than the typed texts, as the form has no id for the new
  // store.
  const StoreEntity created = StoreEntity::fromJson(*made.value().object);
  GlobalInfo::stores.append(created.toStore());
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(created));
}

// The callback is dropped: deleteStore reports by closing the page with OperationType::DELETE,
// which afterStorePage acts on.
void BranchShopEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  Q_UNUSED(callback);
  whileOpen(this, deleteStore(id));
}

// Checks the role, confirms the loss of a last store, checks the password, and then sends the
// request. Each step can end the deletion before anything has changed.
QCoro::Task<> BranchShopEditPage::deleteStore(qint64 storeId) {
  if (busy_) co_return;
  if (!GlobalInfo::account || GlobalInfo::role != RoleEnum::BOSS) {
    Toast::show(QStringLiteral("您没有权限删除店面"));
    co_return;
  }
  // The dialogs below may finish after the page is destroyed, so this pointer is tested after
  // those waits before a member is used again.
  QPointer<BranchShopEditPage> self(this);
  // With one store left there is an extra question, because deleting it ends in a logoff. With two
  // or more the password prompt comes at once.
  if (GlobalInfo::stores.size() < 2) {
    auto asking = Utils::showConfirmDialogAwait(
        this, QString(),
        QStringLiteral("这是您唯一的一家店面，您确定要删除此店面吗？删除店面后，您需要重新登录后再选择开店或者申请加入一个店面"));
    const bool sure = co_await asking;
    if (!self || !sure) co_return;
  }
  // Not awaited, so the input dialog opens without waiting for the sound to end.
  runDetached(AudioPlayerUtils::getInstance().reportInputBossPassword(), "boss password prompt");
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("删除店面");
  o.hintText = QStringLiteral("请输入老板账号密码");
  o.keyboardType = KeyboardType::visiblePassword;
  auto typing = Utils::showInputDialogAwait(this, o);
  std::optional<QString> typed = co_await typing;
  // No value means the prompt was cancelled, which ends quietly; a wrong password gets a toast
  // further down.
  if (!self || !typed) co_return;
  // Checked here against the password the session keeps; it never leaves the computer.
  auto checking = userPasswordMatches(*typed);
  typed->fill(QLatin1Char('\0'));
  const bool matches = co_await checking;
  if (!self) co_return;
  if (!matches) {
    Toast::show(QStringLiteral("密码错误"));
    co_return;
  }
  busy_ = true;
  // The store to delete is named as "storeid" as well as "id", so the request speaks for that
  // store and not for the current one.
  auto deleting = pageRequest<Json>(deleteUrl(), Json{{"id", storeId}, {"storeid", storeId}});
  const NetResult<BaseEntity<Json>> done = co_await deleting;
  // Tested before busy_ is written, as that is a member of the page.
  if (!self) co_return;
  busy_ = false;
  if (!done) co_return;
  auto telling = Utils::showTipDialogAwait(this, QStringLiteral("删除成功"));
  co_await telling;
  // Uses the id parameter and no member, so the session forgets the store even if the page closed
  // during the tip. It must precede the closing below, because the list then checks whether any
  // store is left.
  GlobalInfo::stores.removeIf([storeId](const Store& s) { return s.id.value_or(0) == storeId; });
  if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
