/*
 * Runs the page on which a work order is opened, edited, saved and sent to checkout. The order
 * lives in item; edits change it in memory and rebuild then redraws body and footer from it.
 * Server answers enter through loadData and loadLocalData, which also keep the shared
 * GlobalInfo::orders cache in step, and reservation data is laid over the order afterwards. The
 * page mode decides whether a change stays local or is saved at once, and whether an order event
 * reloads the page or waits. The clocking_ flag lets one create or assign-all request run at a
 * time.
 */
#include "ui/pages/work_order/work_order_edit_page.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/work_order_endpoints.h"
#include "core/enums/others.h"
#include "core/eventbus/events.h"
#include "core/enums/role.h"
#include "core/global/boss_option_util.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/money_request.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/work_order/work_order_rules.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using namespace work_order;

constexpr qint64 kOrdersBit = 0x200;

bool optionOn(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }
void ordersChanged() { ClientCacheHelper::instance().onDataChange(kOrdersBit); }

// The employees called aloud one after the other, each call waiting for the one before.
QCoro::Task<> callRows(QList<WorkOrderDetailEntity> rows, bool force) {
  // The list is taken by value, so the coroutine owns its rows while it is suspended. Callers pass
  // a temporary from serviceRows, and a reload may replace the page's order while the calls are
  // still going on.
  for (const WorkOrderDetailEntity& row : rows) {
    auto calling = AudioPlayerUtils::getInstance().ask(row, force);
    co_await calling;
  }
}

QList<WorkOrderDetailEntity> serviceRows(const WorkOrderEntity& order) {
  QList<WorkOrderDetailEntity> out;
  // An order whose row list is unset counts as one without rows, so callers get an empty list and
  // need no check of their own.
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
    if (!d.isGoodsLine()) out.append(d);
  return out;
}

QLabel* header(const QString& text) {
  auto* l = new QLabel(text);
  // Plain text stops QLabel from detecting markup and showing the text as rich text.
  l->setTextFormat(Qt::PlainText);
  l->setAccessibleName(text);
  l->setContentsMargins(16, 10, 16, 4);
  return l;
}

MyButton* button(const QString& text, std::function<void()> onPressed) {
  // Made without a parent: the layout it is added to places it under a widget, which then owns it.
  auto* bt = new MyButton(text);
  bt->setOnPressed(std::move(onPressed));
  bt->setMinHeight(44);
  bt->setMinWidth(MyButton::kFullWidth);
  return bt;
}

}  // namespace

// Returns true only after the server has accepted the change. On failure it returns false and
// shows no toast of its own, so a caller can tell whether the row's state has to be refreshed.
QCoro::Task<bool> WorkOrderEditPresenter::pauseOrContinueService(qint64 detailId, bool pause, qint64 duration) {
  Json form = Json::object();
  form["detailId"] = detailId;
  form["pause"] = pause;
  form["duration"] = duration;
  auto sending = pageRequest<Json>(endpoints::kOrderPauseorresume.url(), std::move(form));
  const auto r = co_await sending;
  if (!r) co_return false;
  Toast::show(pause ? QStringLiteral("服务已暂停") : QStringLiteral("服务已继续"));
  co_return true;
}

// The order is moved out of the route first and the rest then goes to params_. Members are
// initialised in the order of their declaration, so start_ has to stay declared ahead of params_,
// and the order inside params_ must not be relied on afterwards.
WorkOrderEditPage::WorkOrderEditPage(WorkOrderEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<WorkOrderEntity>(parent), start_(std::move(route.order)), params_(std::move(route)) {}

WorkOrderEditPage::~WorkOrderEditPage() = default;

void WorkOrderEditPage::initState() {
  // Both options are read once here and kept for rebuild, so a change of the store's settings does
  // not alter a page that is already open.
  goodsEnabled_ = optionOn(ZELKIOption::ENABLE_GOOD_IN_ORDER);
  tokenEnabled_ = optionOn(ZELKIOption::ENABLE_TOKEN);
  BaseUpdateChangeState<WorkOrderEntity>::initState();
  if (!item.orderDetail) item.orderDetail = QList<WorkOrderDetailEntity>();
  // Remembers how the page was opened, which is not the same as the current mode: after a create
  // the mode becomes kEditing while this stays true. Assign-all uses it later to decide whether to
  // close the page.
  openedAsNew_ = params_.action == PageMode::kAdd;
  listen<WorkOrderEvent>([this](const WorkOrderEvent& e) {
    // The row id is passed on for type 1 only; for other types extra2 is not read as a row, and 0
    // stands for no row.
    onWorkOrderEvent(e.orderId, e.type, e.type == 1 ? e.extra2 : 0);
  });

  MyAppBar::Options bar;
  bar.title = openedAsNew_ ? QStringLiteral("开单") : QStringLiteral("工单列表");
  bar.actionName = QStringLiteral("菜单");
  bar.onPressed = [this] {
    onTapMenu();
  };
  bar_ = new MyAppBar(std::move(bar));
  auto* content = new QWidget();
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(0, 0, 0, 8);
  body_->setSpacing(4);
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  auto* page = new QWidget();
  auto* pl = new QVBoxLayout(page);
  pl->setContentsMargins(0, 0, 0, 0);
  // Only the content scrolls. The footer is added below the scroll area, so the save and checkout
  // buttons stay in view however many rows there are.
  pl->addWidget(scroll, 1);
  footer_ = new QWidget();
  // Constructing the layout with footer_ as parent installs it there; rebuild later reaches it
  // through footer_->layout() and refills it.
  new QHBoxLayout(footer_);
  footer_->layout()->setContentsMargins(16, 8, 16, 12);
  pl->addWidget(footer_);
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(page, so));
  rebuild();
}

void WorkOrderEditPage::updateElementFrame() {
  BaseUpdateChangeState<WorkOrderEntity>::updateElementFrame();
  // The frame update can come more than once, but the picker and the first load must start once.
  // The flag is set before either of them, so a repeated call ends here.
  if (firstOpened_) return;
  firstOpened_ = true;
  // A new order starts with the service picker open, since it has no use without rows. One opened
  // from a reservation skips this.
  if (openedAsNew_ && !params_.fromReserve) {
    if (params_.isBvBatch) {
      pushRouteResult(this, WorkOrderAddBvServiceRoute{}, [this](const QVariant& r) {
        // A picker closed without a choice gives a value that is no row list, and the order then
        // stays as it was.
        if (!r.canConvert<QList<WorkOrderDetailEntity>>()) return;
        rows().append(r.value<QList<WorkOrderDetailEntity>>());
        rebuild();
      });
    } else {
      selectService();
    }
  }
  whileOpen(this, loadData(0, false, true));
}

QList<WorkOrderDetailEntity>& WorkOrderEditPage::rows() {
  // The list is created on demand, so callers can append through the returned reference. The
  // reference points into item and must not be kept across a load, which replaces the whole order.
  if (!item.orderDetail) item.orderDetail = QList<WorkOrderDetailEntity>();
  return *item.orderDetail;
}

QList<ObjectItemEntity> WorkOrderEditPage::getServiceOrGoodsDetails(int kind) const {
  return serviceOrGoodsDetails(item, kind, openedAsNew_);
}

QString WorkOrderEditPage::getActionName() const {
  // An empty name makes rebuild hide the app bar's action button. The settled test comes first, so
  // the role and mode tests matter only while something is still open.
  if (work_order::allSettled(item)) return QStringLiteral("删除");
  if (GlobalInfo::role == RoleEnum::ACCOUNTING || GlobalInfo::role == RoleEnum::EMPLOYEE) return QString();
  return pageMode == kViewing ? QStringLiteral("菜单") : QString();
}

// ---- what the page shows ----

QWidget* WorkOrderEditPage::rowWidget(int kind, int listIndex, const ObjectItemEntity& entry) {
  BaseListItem::Options o;
  o.title = entry.item.value_or(QString());
  o.description = entry.description.value_or(QString());
  o.icon = kind == 0 ? QStringLiteral("order/dps_n") : QStringLiteral("order/dwc_n");
  // The handler keeps the kind and the position, not the entry itself. onTapRow looks the entry up
  // again when tapped, so it works on the current rows and ignores a position that no longer
  // exists.
  o.onTapMenu = [this, kind, listIndex] {
    onTapRow(kind, listIndex);
  };
  auto* row = new BaseListItem(std::move(o));
  row->setAccessibleName(entry.item.value_or(QString()) + QStringLiteral("，") + entry.description.value_or(QString()));
  return row;
}

void WorkOrderEditPage::rebuild() {
  if (!body_) return;
  // The focused row keeps its place across the rebuild.
  int focused = -1;
  for (int i = 0; i < body_->count(); ++i)
    if (QWidget* w = body_->itemAt(i)->widget(); w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget())))
      focused = i;
  // takeAt hands over the layout item, which must be deleted here, but the widget inside it is a
  // separate object. It is hidden at once and removed with deleteLater, because rebuild can run
  // from a click handler of one of these very widgets, and deleting it directly would destroy an
  // object still in use.
  while (QLayoutItem* it = body_->takeAt(0)) {
    if (QWidget* w = it->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete it;
  }
  const bool viewing = pageMode == kViewing;
  if (!viewing && !fromOnceCardReservation())
    body_->addWidget(button(QStringLiteral("添加服务"), [this] {
      if (params_.isBvBatch) {
        pushRouteResult(this, WorkOrderAddBvServiceRoute{}, [this](const QVariant& r) {
          if (!r.canConvert<QList<WorkOrderDetailEntity>>()) return;
          rows().append(r.value<QList<WorkOrderDetailEntity>>());
          rebuild();
        });
      } else {
        selectService();
      }
    }));
  body_->addWidget(header(QStringLiteral("服务列表")));
  // Kind 0 stands for services and kind 1 for goods. The position within each list is what a row
  // hands back to onTapRow, so both must come from the same getServiceOrGoodsDetails call with the
  // same kind.
  const QList<ObjectItemEntity> services = getServiceOrGoodsDetails(0);
  for (int i = 0; i < services.size(); ++i) body_->addWidget(rowWidget(0, i, services.at(i)));
  if (goodsEnabled_ && !params_.isBvBatch && !fromOnceCardReservation()) {
    if (!viewing) {
      body_->addSpacing(8);
      body_->addWidget(button(QStringLiteral("添加商品"), [this] {
        selectGoods();
      }));
    }
    body_->addWidget(header(QStringLiteral("商品列表")));
  }
  // Goods rows are drawn even when the goods option is off, so goods already in an order stay
  // visible; only the button and the heading depend on the option.
  const QList<ObjectItemEntity> goods = getServiceOrGoodsDetails(1);
  for (int i = 0; i < goods.size(); ++i) body_->addWidget(rowWidget(1, i, goods.at(i)));
  ClickItem::Options co;
  // Token and remark can be changed only outside viewing mode. Their handlers just redraw the
  // page, so the new value reaches the server with the next save.
  co.enabled = !viewing;
  if (tokenEnabled_) {
    const QString token = item.token ? item.token->item.value_or(QString()) : QString();
    body_->addWidget(new ClickItem(QStringLiteral("手牌"), token.isEmpty() ? QStringLiteral("不选择") : token,
                                   [this] { onTapToken(); }, co));
  }
  const QString remark = item.remark.value_or(QString());
  body_->addWidget(new ClickItem(QStringLiteral("备注"), remark.isEmpty() ? QStringLiteral("请填写服务备注") : remark,
                                 [this] { onTapRemark(); }, co));
  body_->addStretch(1);
  // Focus returns by position, not by identity: if position 4 had it, the widget now at 4 gets it.
  // Nothing is focused when the list has become shorter than that or the position holds a spacer.
  if (focused >= 0 && focused < body_->count())
    if (QWidget* w = body_->itemAt(focused)->widget()) w->setFocus();

  // The footer.
  QLayout* fl = footer_->layout();
  while (QLayoutItem* it = fl->takeAt(0)) {
    if (QWidget* w = it->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete it;
  }
  // Adding and editing offer a single save button. In viewing mode the checkout buttons appear
  // instead, unless everything is settled; the footer then has no content and is hidden.
  if (pageMode == kAdd || pageMode == kEditing) {
    const QString label = pageMode == kAdd ? QStringLiteral("确认开单(Ctrl+S)") : QStringLiteral("保存(Ctrl+S)");
    fl->addWidget(button(label, [this] {
      whileOpen(this, saveOrUpdate());
    }));
  } else if (!allSettled_) {
    if (normalSettleShown_)
      fl->addWidget(button(QStringLiteral("普通结账"), [this] { settleAccount(10); }));
    fl->addWidget(button(QStringLiteral("会员结账"), [this] { settleAccount(11); }));
  }
  footer_->setVisible(fl->count() > 0);

  if (bar_ && bar_->actionButton()) {
    const QString action = getActionName();
    bar_->actionButton()->setText(action);
    bar_->actionButton()->setVisible(!action.isEmpty());
  }
}

// ---- loading ----

QCoro::Task<> WorkOrderEditPage::loadData(int actionType, bool needNotify, bool initial) {
  // The page can be deleted while a request is under way. The guarded pointer turns null in that
  // case and is tested after an await before members are touched again.
  QPointer<WorkOrderEditPage> self(this);
  // An order still being added has nothing on the server to load, so only its reservation is
  // looked up, and that on the first load alone.
  if (pageMode == kAdd && !needNotify) {
    if (initial) {
      auto linking = initReservationInfo();
      co_await linking;
    }
    co_return;
  }
  Json form = Json::object();
  form["id"] = item.id ? Json(*item.id) : Json(nullptr);
  auto loading = pageRequest<WorkOrderEntity>(endpoints::kOrderQuery.url(), std::move(form),
                                              {.showError = false});
  const auto r = co_await loading;
  if (!self) co_return;
  if (r && r.value().object) {
    // This may send the page back when needNotify is set and actionType is 0, hence the second
    // test of self right after it.
    loadLocalData(*r.value().object, actionType, needNotify);
    if (!self) co_return;
    if (initial) {
      auto linking = initReservationInfo();
      co_await linking;
    } else {
      // Loading has just replaced the order, so the reservation's values are applied again from
      // the copy already held, without another request.
      updateReservationInfo();
    }
    co_return;
  }
  // Code 9003 closes the page and tells the order lists to refresh. Other errors leave the page
  // open with the order it already shows.
  if (!r && r.error().code == 9003) {
    if (mounted()) {
      ordersChanged();
      NavigatorUtils::goBack(this);
    }
    co_return;
  }
  if (initial) {
    auto linking = initReservationInfo();
    co_await linking;
  }
}

void WorkOrderEditPage::loadLocalData(const WorkOrderEntity& loaded, int actionType, bool needNotify) {
  // Replaced when the cache has it already (a notice may have reloaded the cache meanwhile),
  // else appended: one entry per order.
  const bool known = std::any_of(GlobalInfo::orders.begin(), GlobalInfo::orders.end(),
                                 [&](const WorkOrderEntity& o) { return o.id == loaded.id; });
  Q_UNUSED(actionType);
  // A paid order is no open order any more: the lists that read the cache must not offer it.
  const bool paid =
      work_order::allSettled(loaded) && !loaded.orderDetail.value_or(QList<WorkOrderDetailEntity>()).isEmpty();
  // An order without rows does not count as paid here, even if allSettled reports it as settled,
  // so it is kept in the cache rather than dropped.
  if (paid) GlobalInfo::orders.removeIf([&](const WorkOrderEntity& o) { return o.id == loaded.id; });
  else Utils::updateItemInfo(loaded, GlobalInfo::orders, known ? 1 : 0);
  // The client-only values taken over from the reservation stay with the page's order.
  WorkOrderEntity next = loaded;
  next.couponMoney = item.couponMoney;
  next.useCoupon = item.useCoupon;
  next.customerId = item.customerId;
  item = next;
  if (!item.orderDetail) item.orderDetail = QList<WorkOrderDetailEntity>();
  allSettled_ = work_order::allSettled(item);
  reloadWaiting_ = false;
  if (needNotify) {
    ordersChanged();
    // Closing needs both arguments. The first load passes actionType 0 with needNotify false and
    // stays open; reload(true) passes 0 with true and goes back; reload(false) passes 1 with true,
    // refreshes the lists and goes on to the redraw.
    if (actionType == 0) {
      NavigatorUtils::goBack(this);
      return;
    }
  }
  rebuild();
}

QCoro::Task<> WorkOrderEditPage::initReservationInfo() {
  // An unset, zero or negative rid means the order is linked to no reservation.
  if (item.rid.value_or(0) <= 0) co_return;
  Json form = Json::object();
  form["id"] = *item.rid;
  auto loading = pageRequest<ReservationEntity>(endpoints::kReservationQuery.url(), std::move(form),
                                                {.isShow = false, .showError = false});
  const auto r = co_await loading;
  if (!r && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  if (r && r.value().object) {
    reservation_ = *r.value().object;
    updateReservationInfo();
    rebuild();
  } else if (!r && r.error().code == 9003) {
    // Code 9003 cuts the link: the reservation's values leave the order and the once-card
    // restriction ends, so the page goes on as an ordinary order. Other errors change nothing.
    item.clearReserve();
    onceCardOrder_ = false;
    reservationData_.clear();
    rebuild();
  }
}

void WorkOrderEditPage::updateReservationInfo() {
  if (!reservation_) return;
  // A consumeId of 1 or more means the reservation is no longer to be used for this order, so its
  // values are removed instead of applied.
  if (reservation_->consumeId.value_or(0) >= 1) {
    item.clearReserve();
    onceCardOrder_ = false;
    reservationData_.clear();
    return;
  }
  reservationData_ = reservation_->data;
  onceCardOrder_ = reservation_->onceCard.value_or(false);
  // Only a pay value of true hides the ordinary checkout button; member checkout is offered either
  // way.
  normalSettleShown_ = reservation_->pay != true;
  item.updateFromConsume(*reservation_);
}

QCoro::Task<> WorkOrderEditPage::reload(bool close) {
  auto loading = loadData(close ? 0 : 1, true, false);
  co_await loading;
}

void WorkOrderEditPage::onWorkOrderEvent(qint64 orderId, qint64 type, qint64 rowId) {
  if (!item.id || orderId != *item.id) return;
  // Type 1 counts only when it names a row: type 1 with row 7 reloads, type 1 with row 0 is
  // ignored. Types 2 and 3 reload regardless of the row.
  const bool reloads = (type == 1 && rowId != 0) || type == 2 || type == 3;
  if (!reloads) return;
  // Unsaved rows are never replaced: the reload waits for the save.
  if (pageMode != kViewing) {
    reloadWaiting_ = true;
    return;
  }
  // The whole order went through checkout: nothing is offered for settling until the server
  // has said what is left.
  if (type == 2 && !allSettled_) {
    allSettled_ = true;
    rebuild();
  }
  // Type 3 also closes the page, but only once the order has been loaded, since going back happens
  // in loadLocalData. After types 1 and 2 the page stays open.
  whileOpen(this, reload(type == 3));
}

// ---- adding, editing and removing rows ----

void WorkOrderEditPage::afterLocalChange(bool saveChecked) {
  // While an order is new or being edited, a change stays on the page until the user saves. In
  // viewing mode there is no save button, so the change is sent right away.
  if (openedAsNew_ || pageMode != kViewing)
    rebuild();
  else
    whileOpen(this, saveOrUpdate(!saveChecked));
}

void WorkOrderEditPage::selectService() {
  const QList<WorkOrderDetailEntity>& list = rows();
  // The employee of the last row is offered again for the next service. If that row has employee
  // 12, the picker opens with 12; with no rows or no employee it gets 0.
  const qint64 preset = !list.isEmpty() && list.last().employee ? list.last().employee->id.value_or(0) : 0;
  const bool multi = SpUtil::get(Prefs::addItemMethod) == 1;
  // A multiple pick passes a list, which the page fills.
  const WorkOrderAddServiceRoute route{.roomId = params_.roomId,
                                       .employeeId = preset,
                                       .fromReserve = params_.fromReserve,
                                       .addService = true,
                                       .create = openedAsNew_,
                                       .multiChoose = multi};
  pushRouteResult(
      this, route,
      [this](const QVariant& r) {
        // The exact type of the result tells a multiple pick, a single pick and a closed picker
        // apart. In the last case nothing is appended and no save is started.
        if (r.metaType() == QMetaType::fromType<QList<WorkOrderDetailEntity>>())
          rows().append(r.value<QList<WorkOrderDetailEntity>>());
        else if (r.metaType() == QMetaType::fromType<WorkOrderDetailEntity>())
          rows().append(r.value<WorkOrderDetailEntity>());
        else
          return;
        afterLocalChange();
      });
}

void WorkOrderEditPage::selectGoods() {
  pushRouteResult(this, WorkOrderAddGoodsRoute{}, [this](const QVariant& r) {
    if (r.metaType() != QMetaType::fromType<WorkOrderDetailEntity>()) return;
    rows().append(r.value<WorkOrderDetailEntity>());
    afterLocalChange();
  });
}

void WorkOrderEditPage::onTapRow(int kind, int listIndex) {
  const QList<ObjectItemEntity> list = getServiceOrGoodsDetails(kind);
  if (listIndex < 0 || listIndex >= list.size()) return;
  selectedKind_ = kind;
  const ObjectItemEntity& entry = list.at(listIndex);
  if (pageMode == kViewing) {
    onTapItemMenu(entry);
    return;
  }
  // The entry's id is passed on as the merged index, with -1 when it is unset, and helps findRow
  // to locate the row behind the displayed entry.
  if (const auto row = payloadAs<WorkOrderDetailEntity>(entry.entity)) update(*row, int(entry.id.value_or(-1)));
}

void WorkOrderEditPage::update(const WorkOrderDetailEntity& shown, int mergedIndex) {
  const int at = findRow(rows(), shown, mergedIndex);
  if (at < 0) return;
  WorkOrderDetailEntity opened = rows().at(at);
  opened.remark = item.remark;
  const bool goods = selectedKind_ == 1;
  auto onResult = [this, opened, mergedIndex](const QVariant& r) {
    // The row is searched for again when the result arrives, because rows may have moved or gone
    // while the other page was open. The earlier index could then point at a different row; a row
    // not found is left alone.
    const int now = findRow(rows(), opened, mergedIndex);
    if (now < 0) return;
    if (r.metaType() == QMetaType::fromType<WorkOrderDetailEntity>()) {
      item.remark = opened.remark;
      rows()[now] = r.value<WorkOrderDetailEntity>();
      afterLocalChange();
    } else if (r.metaType() == QMetaType::fromType<OperationType>() &&
               r.value<OperationType>() == OperationType::DELETE) {
      // Nothing is sent while the order is new or being edited, so the row just leaves the list.
      // In viewing mode removeRowAt takes over, which refuses to remove the only row and saves the
      // result.
      if (openedAsNew_ || pageMode == kEditing) {
        rows().removeAt(now);
        rebuild();
      } else {
        removeRowAt(now);
      }
    }
  };
  if (goods)
    pushRouteResult(this, WorkOrderAddGoodsRoute{.action = PageMode::kEditing, .row = opened}, onResult);
  else
    pushRouteResult(this,
                    WorkOrderAddServiceRoute{.action = PageMode::kEditing,
                                             .fromReserve = params_.fromReserve,
                                             .create = openedAsNew_,
                                             .onceCardReservation = fromOnceCardReservation(),
                                             .row = opened},
                    onResult);
}

void WorkOrderEditPage::removeRowAt(int index) {
  QList<WorkOrderDetailEntity>& list = rows();
  if (index < 0 || index >= list.size()) return;
  if (list.size() == 1) {
    Toast::show(list.first().isGoodsLine() ? QStringLiteral("这是唯一的商品，不能被删除")
                                           : QStringLiteral("这是唯一的服务，不能被删除"));
    return;
  }
  removeRow(list, index);
  if (pageMode != kViewing) {
    // At least two rows were present before removeRow, so an empty list here means that it took
    // out more than the one at index. An order left without rows is deleted as a whole instead of
    // being saved.
    rebuild();
  } else if (!list.isEmpty()) {
    whileOpen(this, saveOrUpdate());
  } else {
    onTapDeleteWithCallback(item.id.value_or(0));
  }
}

void WorkOrderEditPage::onTapToken() {
  DialogSelectUtils::showTokenSelectDialog(this, [this](std::optional<WorkTokenEntity> token) {
    // No token in the answer means the choice is cleared, not that the dialog was left without
    // effect.
    if (token)
      item.token = *token;
    else
      item.token.reset();
    rebuild();
  });
}

void WorkOrderEditPage::onTapRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写服务备注…"),
                                  item.remark.value_or(QString()), [this](const QVariant& r) {
                                    item.remark = r.toString();
                                    rebuild();
                                  });
}

// ---- saving ----

void WorkOrderEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

void WorkOrderEditPage::keyCtrlS2SaveData() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> WorkOrderEditPage::saveOrUpdate(bool hide) {
  QPointer<WorkOrderEditPage> self(this);
  // The rules are checked before the mode is looked at, so they hold equally for a reservation's
  // order, a new order and an update. A refusal is shown as a dialog or a toast and nothing is
  // sent.
  if (const auto refused = checkSave(item, hide, openedAsNew_)) {
    if (refused->tipDialog) {
      auto tip = Utils::showTipDialogAwait(this, refused->message);
      co_await tip;
    } else {
      Toast::show(refused->message);
    }
    co_return;
  }
  // An order opened from a reservation is handed back to the page that asked for it. This has to
  // come before the create branch, or the order would be booked from here as well.
  if (params_.fromReserve) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
    co_return;
  }
  if (pageMode == kAdd) {
    if (optionOn(ZELKIOption::EMPLOYEE_ASSIGN_WITH_QRCODE)) {
      const QString missing = rowsWithoutRoom(item);
      if (!missing.isEmpty()) {
        auto asking = Utils::showConfirmDialogAwait(
            this, QStringLiteral("Tallora通用版"),
            QStringLiteral("您已开启技师二维码扫描二维码打卡，当前服务项目中服务项目：%1还未指定房间信息，"
                           "这将导致技师无法通过二维码进行打卡上下钟，是否继续创建工单？")
                .arg(missing));
        const bool go = co_await asking;
        if (!self || !go) co_return;
      }
    }
    auto creating = create();
    co_await creating;
    co_return;
  }
  auto saving = pageRequest<Json>(endpoints::kOrderUpdate.url(), saveForm(item));
  const auto r = co_await saving;
  // A failed update leaves mode and rows as they are, so the user can try again without entering
  // anything twice.
  if (!self || !r) co_return;
  Toast::show(QStringLiteral("保存成功"));
  // Viewing mode is set before the reload, so order events arriving from now on reload the page
  // instead of being put off.
  setPageMode(kViewing);
  auto loading = reload(false);
  co_await loading;
}

namespace {

// The rows as a create names them: service and employee ids, in order.
QList<QPair<qint64, qint64>> createdRows(const WorkOrderEntity& order) {
  QList<QPair<qint64, qint64>> out;
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
    out.append({d.service ? d.service->id.value_or(0) : 0, d.employee ? d.employee->id.value_or(0) : 0});
  return out;
}

// Where a new order is found again after its create's answer was lost: the store's orders;
// ours is one of the same hand token, or without one, of the same services by the same
// employees in the same order, with the same remark.
MoneyLedger createdOrders(const WorkOrderEntity& order) {
  MoneyLedger l;
  l.url = endpoints::kOrderQuerylist.url();
  const qint64 token = order.token ? order.token->id.value_or(0) : 0;
  l.isOurs = [token, rows = createdRows(order), remark = order.remark.value_or(QString())](const Json& record) {
    const WorkOrderEntity found = WorkOrderEntity::fromJson(record);
    // With a token the rows are not compared: token 7 matches any listed order holding token 7.
    // Without one the order of rows counts, so (3,12),(5,12) does not match (5,12),(3,12), and the
    // remark must be equal too.
    if (token > 0) return found.token && found.token->id.value_or(0) == token;
    return createdRows(found) == rows && found.remark.value_or(QString()) == remark;
  };
  return l;
}

// The creates of the order pages: one act, whichever page makes it.
MoneyRequest& orderCreates() {
  // The static object is made on first use and outlives any single page, so all callers share one
  // record of creates.
  static MoneyRequest creates(QStringLiteral("开单"));
  return creates;
}

}  // namespace

QCoro::Task<> WorkOrderEditPage::create() {
  QPointer<WorkOrderEditPage> self(this);
  if (BossOptionUtils::getOptionBoolByKey(QStringLiteral("create_order_with_token")) &&
      (!item.token || !item.token->id)) {
    Toast::show(QStringLiteral("请选择手牌"));
    co_return;
  }
  if (clocking_) co_return;  // one create at a time
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  clocking_ = true;
  // A create whose answer was lost is looked for first: an order opened twice books its
  // services twice.
  const MoneyLedger ledger = createdOrders(item);
  MoneyRequest& creates = orderCreates();
  auto checking = creates.checkLast(*presenter, ledger);
  const MoneyRequest::Last last = co_await checking;
  if (!self) co_return;
  Json created;
  // Only the state none leads to a new request. If the earlier create is found, its record is used
  // as the answer; in any other state created stays null and the page stops below without sending.
  if (last.state == MoneyRequest::Last::booked) {
    created = last.record;
  } else if (last.state == MoneyRequest::Last::none) {
    auto creating = creates.send(*presenter, endpoints::kOrderCreate.url(), saveForm(item), ledger);
    const MoneyRequest::Sent sent = co_await creating;
    if (!self) co_return;
    // A booked create with no object in its answer still counts as made: the empty object passes
    // the test below, whereas null ends the method.
    if (sent.booked) created = sent.answer.object.value_or(Json::object());
  }
  // Released before afterCreate, because orderAssignAll tests the same flag and would return at
  // once. It is also released when the create failed, so the user can try again.
  clocking_ = false;
  if (!created.is_object()) co_return;
  if (created.is_object() && created.contains("id") && created["id"].is_number_integer())
    item.id = created["id"].get<qint64>();
  setPageMode(kEditing);
  auto after = afterCreate();
  co_await after;
}

QCoro::Task<> WorkOrderEditPage::afterCreate() {
  QPointer<WorkOrderEditPage> self(this);
  bool called = false;
  if (optionOn(ZELKIOption::ORDER_CALL_CREATE)) {
    // The calls run alongside the rest and are not awaited. The flag set next is passed to
    // orderAssignAll, which would otherwise call the same employees a second time.
    whileOpen(this, callRows(serviceRows(item), true));
    called = true;
  }
  if (optionOn(ZELKIOption::ORDER_ASSIGN_ALL_AFTER_CREATE)) {
    auto assigning = orderAssignAll(called);
    co_await assigning;
    co_return;
  }
  auto asking = Utils::showConfirmDialogAwait(
      this, QStringLiteral("Tallora通用版"),
      QStringLiteral("开单成功，是否让%1直接上钟？").arg(employeeNames(item)));
  const bool yes = co_await asking;
  if (!self) co_return;
  if (yes) {
    auto assigning = orderAssignAll(called);
    co_await assigning;
    co_return;
  }
  // Declining to start the services still ends the page: the created order is loaded, the lists
  // are told and the page goes back.
  auto closing = reload(true);
  co_await closing;
  Toast::show(QStringLiteral("保存成功"));
}

QCoro::Task<> WorkOrderEditPage::orderAssignAll(bool called) {
  if (clocking_) co_return;
  QPointer<WorkOrderEditPage> self(this);
  clocking_ = true;
  // The rows to call are copied before the request, since the reload below replaces item.
  const QList<WorkOrderDetailEntity> toCall = serviceRows(item);
  Json form = Json::object();
  form["id"] = item.id ? Json(*item.id) : Json(nullptr);
  auto assigning = pageRequest<Json>(endpoints::kOrderAssignall.url(), std::move(form));
  const auto r = co_await assigning;
  if (!self) co_return;
  clocking_ = false;
  if (!r) co_return;  // the page stays open in its mode with the created order
  const bool asNew = openedAsNew_;
  // An order opened as new closes the page after the reload, while an existing one stays on screen
  // with its fresh state.
  auto loading = reload(asNew);
  co_await loading;
  if (asNew && !called) whileOpen(this, callRows(toCall, false));
}

void WorkOrderEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  // The handler holds the id and the callback by value and not the page, so its own work does not
  // depend on the page still being open. The callback may be empty, as when removeRowAt starts the
  // deletion.
  BaseUpdateChangeDateState::onTapDeleteWithCallback(id, [id, callback] {
    ordersChanged();
    GlobalInfo::orders.removeIf([id](const WorkOrderEntity& o) { return o.id == id; });
    if (callback) callback();
  });
}

}  // namespace tallora
