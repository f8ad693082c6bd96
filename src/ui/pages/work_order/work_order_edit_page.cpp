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
#include "core/utils/clock.h"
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
  for (const WorkOrderDetailEntity& row : rows) {
    auto calling = AudioPlayerUtils::getInstance().ask(row, force);
    co_await calling;
  }
}

QList<WorkOrderDetailEntity> serviceRows(const WorkOrderEntity& order) {
  QList<WorkOrderDetailEntity> out;
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
    if (!d.isGoodsLine()) out.append(d);
  return out;
}

QLabel* header(const QString& text) {
  auto* l = new QLabel(text);
  l->setTextFormat(Qt::PlainText);
  l->setAccessibleName(text);
  l->setContentsMargins(16, 10, 16, 4);
  return l;
}

MyButton* button(const QString& text, std::function<void()> onPressed) {
  auto* bt = new MyButton(text);
  bt->setOnPressed(std::move(onPressed));
  bt->setMinHeight(44);
  bt->setMinWidth(MyButton::kFullWidth);
  return bt;
}

}  // namespace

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

WorkOrderEditPage::WorkOrderEditPage(WorkOrderEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<WorkOrderEntity>(parent), start_(std::move(route.order)), params_(std::move(route)) {}

WorkOrderEditPage::~WorkOrderEditPage() = default;

void WorkOrderEditPage::initState() {
  goodsEnabled_ = optionOn(ZELKIOption::ENABLE_GOOD_IN_ORDER);
  tokenEnabled_ = optionOn(ZELKIOption::ENABLE_TOKEN);
  BaseUpdateChangeState<WorkOrderEntity>::initState();
  if (!item.orderDetail) item.orderDetail = QList<WorkOrderDetailEntity>();
  openedAsNew_ = params_.action == PageMode::kAdd;
  listen<WorkOrderEvent>([this](const WorkOrderEvent& e) {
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
  pl->addWidget(scroll, 1);
  footer_ = new QWidget();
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
  if (firstOpened_) return;
  firstOpened_ = true;
  if (openedAsNew_ && !params_.fromReserve) {
    if (params_.isBvBatch) {
      pushRouteResult(this, WorkOrderAddBvServiceRoute{}, [this](const QVariant& r) {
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
  if (!item.orderDetail) item.orderDetail = QList<WorkOrderDetailEntity>();
  return *item.orderDetail;
}

QList<ObjectItemEntity> WorkOrderEditPage::getServiceOrGoodsDetails(int kind) const {
  return serviceOrGoodsDetails(item, kind, openedAsNew_);
}

QString WorkOrderEditPage::getActionName() const {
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
  const QList<ObjectItemEntity> goods = getServiceOrGoodsDetails(1);
  for (int i = 0; i < goods.size(); ++i) body_->addWidget(rowWidget(1, i, goods.at(i)));
  ClickItem::Options co;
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
  QPointer<WorkOrderEditPage> self(this);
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
    loadLocalData(*r.value().object, actionType, needNotify);
    if (!self) co_return;
    if (initial) {
      auto linking = initReservationInfo();
      co_await linking;
    } else {
      updateReservationInfo();
    }
    co_return;
  }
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
    if (actionType == 0) {
      NavigatorUtils::goBack(this);
      return;
    }
  }
  rebuild();
}

QCoro::Task<> WorkOrderEditPage::initReservationInfo() {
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
    item.clearReserve();
    onceCardOrder_ = false;
    reservationData_.clear();
    rebuild();
  }
}

void WorkOrderEditPage::updateReservationInfo() {
  if (!reservation_) return;
  if (reservation_->consumeId.value_or(0) >= 1) {
    item.clearReserve();
    onceCardOrder_ = false;
    reservationData_.clear();
    return;
  }
  reservationData_ = reservation_->data;
  onceCardOrder_ = reservation_->onceCard.value_or(false);
  normalSettleShown_ = reservation_->pay != true;
  item.updateFromConsume(*reservation_);
}

QCoro::Task<> WorkOrderEditPage::reload(bool close) {
  auto loading = loadData(close ? 0 : 1, true, false);
  co_await loading;
}

void WorkOrderEditPage::onWorkOrderEvent(qint64 orderId, qint64 type, qint64 rowId) {
  if (!item.id || orderId != *item.id) return;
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
  whileOpen(this, reload(type == 3));
}

// ---- adding, editing and removing rows ----

void WorkOrderEditPage::afterLocalChange(bool saveChecked) {
  if (openedAsNew_ || pageMode != kViewing)
    rebuild();
  else
    whileOpen(this, saveOrUpdate(!saveChecked));
}

void WorkOrderEditPage::selectService() {
  const QList<WorkOrderDetailEntity>& list = rows();
  const qint64 preset = !list.isEmpty() && list.last().employee ? list.last().employee->id.value_or(0) : 0;
  const bool multi = SpUtil::get(Prefs::addItemMethod) == 1;
  // A multiple pick passes a list, which the page fills.
  const WorkOrderAddServiceRoute route{.roomId = params_.roomId,
                                       .employeeId = preset,
                                       .fromReserve = params_.fromReserve,
                                       .addService = true,
                                       .create = openedAsNew_,
                                       .mutiChoose = multi};
  pushRouteResult(
      this, route,
      [this](const QVariant& r) {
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
  if (const auto row = payloadAs<WorkOrderDetailEntity>(entry.entity)) update(*row, int(entry.id.value_or(-1)));
}

void WorkOrderEditPage::update(const WorkOrderDetailEntity& shown, int mergedIndex) {
  const int at = findRow(rows(), shown, mergedIndex);
  if (at < 0) return;
  WorkOrderDetailEntity opened = rows().at(at);
  opened.remark = item.remark;
  const bool goods = selectedKind_ == 1;
  auto onResult = [this, opened, mergedIndex](const QVariant& r) {
    const int now = findRow(rows(), opened, mergedIndex);
    if (now < 0) return;
    if (r.metaType() == QMetaType::fromType<WorkOrderDetailEntity>()) {
      item.remark = opened.remark;
      rows()[now] = r.value<WorkOrderDetailEntity>();
      afterLocalChange();
    } else if (r.metaType() == QMetaType::fromType<OperationType>() &&
               r.value<OperationType>() == OperationType::DELETE) {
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
    rebuild();
  } else if (!list.isEmpty()) {
    whileOpen(this, saveOrUpdate());
  } else {
    onTapDeleteWithCallback(item.id.value_or(0));
  }
}

void WorkOrderEditPage::onTapToken() {
  DialogSelectUtils::showTokenSelectDialog(this, [this](std::optional<WorkTokenEntity> token) {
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
  if (const auto refused = checkSave(item, hide, openedAsNew_)) {
    if (refused->tipDialog) {
      auto tip = Utils::showTipDialogAwait(this, refused->message);
      co_await tip;
    } else {
      Toast::show(refused->message);
    }
    co_return;
  }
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
  if (!self || !r) co_return;
  Toast::show(QStringLiteral("保存成功"));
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
    if (token > 0) return found.token && found.token->id.value_or(0) == token;
    return createdRows(found) == rows && found.remark.value_or(QString()) == remark;
  };
  return l;
}

// The creates of the order pages: one act, whichever page makes it.
MoneyRequest& orderCreates() {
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
  if (last.state == MoneyRequest::Last::booked) {
    created = last.record;
  } else if (last.state == MoneyRequest::Last::none) {
    auto creating = creates.send(*presenter, endpoints::kOrderCreate.url(), saveForm(item), ledger);
    const MoneyRequest::Sent sent = co_await creating;
    if (!self) co_return;
    if (sent.booked) created = sent.answer.object.value_or(Json::object());
  }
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
  auto closing = reload(true);
  co_await closing;
  Toast::show(QStringLiteral("保存成功"));
}

QCoro::Task<> WorkOrderEditPage::orderAssignAll(bool called) {
  if (clocking_) co_return;
  QPointer<WorkOrderEditPage> self(this);
  clocking_ = true;
  const QList<WorkOrderDetailEntity> toCall = serviceRows(item);
  Json form = Json::object();
  form["id"] = item.id ? Json(*item.id) : Json(nullptr);
  auto assigning = pageRequest<Json>(endpoints::kOrderAssignall.url(), std::move(form));
  const auto r = co_await assigning;
  if (!self) co_return;
  clocking_ = false;
  if (!r) co_return;  // the page stays open in its mode with the created order
  const bool asNew = openedAsNew_;
  auto loading = reload(asNew);
  co_await loading;
  if (asNew && !called) whileOpen(this, callRows(toCall, false));
}

void WorkOrderEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  BaseUpdateChangeDateState::onTapDeleteWithCallback(id, [id, callback] {
    ordersChanged();
    GlobalInfo::orders.removeIf([id](const WorkOrderEntity& o) { return o.id == id; });
    if (callback) callback();
  });
}

// ---- the menus ----

void WorkOrderEditPage::onTapMenu() {
  const bool unsettled = !work_order::allSettled(item);
  if (pageMode != kEditing && unsettled) {
    if (!item.wxhPayMoney) item.wxhPayMoney = Money();
    QList<ObjectItemEntity> list;
    if (!onceCardOrder_) list.append(ObjectItemEntity(0, QStringLiteral("编辑")));
    list.append(ObjectItemEntity(1, QStringLiteral("删除")));
    if (!onceCardOrder_ && item.rid.value_or(0) == 0 && *item.wxhPayMoney == Money())
      list.append(ObjectItemEntity(2, QStringLiteral("合并工单")));
    DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), list,
                                                    [this](const ObjectItemEntity& e) {
                                                      if (e.id == 0) {
                                                        setPageMode(kEditing);
                                                      } else if (e.id == 1) {
                                                        onTapDeleteWithCallback(item.id.value_or(0));
                                                      } else if (e.id == 2) {
                                                        whileOpen(this, combine());
                                                      }
                                                    });
    return;
  }
  onTapDeleteWithCallback(item.id.value_or(0));
}

void WorkOrderEditPage::onTapItemMenu(const ObjectItemEntity& entry) {
  const auto shown = payloadAs<WorkOrderDetailEntity>(entry.entity);
  if (!shown) return;
  const int mergedIndex = int(entry.id.value_or(-1));
  if (pageMode == kAdd) {
    update(*shown, mergedIndex);
    return;
  }
  MenuContext c;
  c.onceCardOrder = onceCardOrder_;
  c.goodsRow = selectedKind_ == 1;
  c.rowCount = rows().size();
  c.rid = item.rid.value_or(0);
  c.goodsEnabled = goodsEnabled_;
  c.pauseRight = GlobalInfo::hasAuth(AllAuth::c_pause_workorder);
  c.nowMs = Clock::currentMs();
  const WorkOrderDetailEntity row = *shown;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), rowMenu(row, c), [this, row, mergedIndex](const ObjectItemEntity& e) {
        switch (e.id.value_or(-1)) {
          case kSettleRow: settleAccountItem(row, 0); break;
          case kSettleRowMember: settleAccountItem(row, 1); break;
          case kClock:
            whileOpen(this, askClock(row, payloadAs<qint64>(e.entity).value_or(0) == 1));
            break;
          case kCall: runDetached(AudioPlayerUtils::getInstance().ask(row, true), "call"); break;
          case kAddTime: addClock(row); break;
          case kAddService: selectService(); break;
          case kAddGoods: selectGoods(); break;
          case kEdit: update(row, mergedIndex); break;
          case kBatchAdd: whileOpen(this, batchAdd()); break;
          case kChangeAdd: updateAdd(row); break;
          case kMerge: whileOpen(this, combine()); break;
          case kDelete: deleteFromMenu(row, mergedIndex); break;
          case kPause: pauseOrder(row); break;
          case kContinue: whileOpen(this, continueOrder(row)); break;
          default: break;
        }
      });
}

QCoro::Task<> WorkOrderEditPage::askClock(WorkOrderDetailEntity row, bool on) {
  const QString name = row.employee ? row.employee->name.value_or(QString()) : QString();
  auto asking = pageAsk(this, QStringLiteral("请确认"),
                        (on ? QStringLiteral("是否要让%1上钟吗？") : QStringLiteral("是否要让%1下钟吗？")).arg(name));
  if (!co_await asking) co_return;
  auto sending = on ? orderAssign(row) : orderOff(row);
  co_await sending;
}

QCoro::Task<> WorkOrderEditPage::orderAssign(WorkOrderDetailEntity row) {
  if (clocking_) co_return;  // sent once: a second confirmation while it runs does nothing
  clocking_ = true;
  Json form = Json::object();
  form["detailid"] = row.id ? Json(*row.id) : Json(nullptr);
  form["id"] = item.id ? Json(*item.id) : Json(nullptr);
  form["employeeid"] = row.employee && row.employee->id ? Json(*row.employee->id) : Json(nullptr);
  form["append"] = 1;
  auto sending = pageRequest<Json>(endpoints::kOrderAssign.url(), std::move(form));
  const auto r = co_await sending;
  if (!r && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  clocking_ = false;
  if (!r) co_return;
  auto loading = reload(false);
  co_await loading;
  // The call is the shop's, not the page's: it is made whatever became of the page.
  runDetached(AudioPlayerUtils::getInstance().ask(row), "clock-on call");
}

QCoro::Task<> WorkOrderEditPage::orderOff(WorkOrderDetailEntity row) {
  if (clocking_) co_return;
  clocking_ = true;
  Json form = Json::object();
  form["detailid"] = row.id ? Json(*row.id) : Json(nullptr);
  form["id"] = item.id ? Json(*item.id) : Json(nullptr);
  form["miniprogram"] = GlobalInfo::isBv();
  auto sending = pageRequest<Json>(endpoints::kOrderOff.url(), std::move(form));
  const auto r = co_await sending;
  if (!r && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  clocking_ = false;
  if (!r) co_return;
  auto loading = reload(false);
  co_await loading;
  if (StoreOptionUtils::getOptionByKey(ZELKIOption::ORDER_CALL_ASSIGN_OFF).toLongLong() == 1)
    runDetached(AudioPlayerUtils::getInstance().offAskWithDetail(row.employee ? row.employee->sn.value_or(QString())
                                                                              : QString()),
                "clock-off call");
}

void WorkOrderEditPage::addClock(const WorkOrderDetailEntity& row) {
  const WorkOrderDetailEntity copy = copyOf(row);
  pushRouteResult(
      this, WorkOrderAddServiceRoute{.isAdd = true, .row = copy},
      [this, copy, row](const QVariant& r) {
        if (r.metaType() != QMetaType::fromType<WorkOrderDetailEntity>()) return;
        WorkOrderDetailEntity add = r.value<WorkOrderDetailEntity>();
        add.cdate.reset();
        const auto sid = [](const WorkOrderDetailEntity& d) { return d.service ? d.service->id : std::nullopt; };
        if (sid(add) != sid(copy)) add.fdate.reset();
        add.employee = row.employee;
        rows().append(add);
        if (pageMode != kViewing)
          rebuild();
        else
          whileOpen(this, saveOrUpdate());
      });
}

QCoro::Task<> WorkOrderEditPage::batchAdd() {
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("批量加钟");
  o.hintText = QStringLiteral("请输入服务次数");
  o.keyboardType = KeyboardType::decimal;
  o.min = 1;
  o.max = 4;
  auto asking = pageInput(this, o);
  const std::optional<QString> text = co_await asking;
  if (!text) co_return;
  bool ok = false;
  double times = text->trimmed().toDouble(&ok);
  if (!ok) times = 0;
  if (times < 0.5) {
    Toast::show(QStringLiteral("次数不能小于0.5次"));
    co_return;
  }
  rows().append(batchAddRows(rows(), times));
  if (pageMode == kViewing) {
    auto saving = saveOrUpdate();
    co_await saving;
  } else {
    rebuild();
  }
}

void WorkOrderEditPage::updateAdd(const WorkOrderDetailEntity& row) {
  const auto sid = [](const WorkOrderDetailEntity& d) { return d.service ? d.service->id : std::nullopt; };
  int at = -1;
  for (int i = 0; i < rows().size(); ++i) {
    const WorkOrderDetailEntity& d = rows().at(i);
    if (d.assignType == AssignType::ADD && d.detailId == row.id && sid(d) == sid(row)) {
      at = i;
      break;
    }
  }
  if (at < 0) return;
  const WorkOrderDetailEntity added = rows().at(at);
  pushRouteResult(
      this, WorkOrderAddServiceRoute{.action = PageMode::kEditing, .changeAdd = true, .row = copyOf(added)},
      [this, added, at](const QVariant& r) {
        // The added-time row itself (by id once saved, else by its place); the others stay.
        int now = findRow(rows(), added, -1);
        if (now < 0 && added.id.value_or(0) == 0 && at < rows().size()) now = at;
        if (r.metaType() == QMetaType::fromType<WorkOrderDetailEntity>()) {
          WorkOrderDetailEntity back = r.value<WorkOrderDetailEntity>();
          if (now >= 0) rows().removeAt(now);
          back.assignType = AssignType::ADD;
          back.detailId = added.detailId;
          back.id = 0;
          rows().append(back);
        } else if (r.metaType() == QMetaType::fromType<OperationType>() &&
                   r.value<OperationType>() == OperationType::DELETE) {
          if (now >= 0) rows().removeAt(now);
        } else {
          return;
        }
        if (pageMode != kViewing)
          rebuild();
        else
          whileOpen(this, saveOrUpdate());
      });
}

void WorkOrderEditPage::deleteFromMenu(const WorkOrderDetailEntity& row, int mergedIndex) {
  const int kind = row.goodId > 0 ? 1 : 0;
  if (getServiceOrGoodsDetails(kind).size() == 1) {
    Toast::show(QStringLiteral("这是唯一的%1，不能被被删除").arg(kind == 1 ? QStringLiteral("商品") : QStringLiteral("服务")));
    return;
  }
  removeRowAt(findRow(rows(), row, mergedIndex));
}

QCoro::Task<> WorkOrderEditPage::combine() {
  const QList<WorkOrderEntity> candidates = mergeCandidates(GlobalInfo::orders, item);
  if (candidates.isEmpty()) {
    Toast::show(QStringLiteral("您没有可以合并的工单"));
    co_return;
  }
  QList<ObjectItemEntity> entries;
  for (const WorkOrderEntity& o : candidates) {
    ObjectItemEntity e(o.id, o.getTitle());
    e.entity = false;
    entries.append(e);
  }
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      this, QStringLiteral("添加工单"), entries, [this](const QList<ObjectItemEntity>& checked) {
        if (checked.isEmpty()) {
          Toast::show(QStringLiteral("您还没选择工单"));
          return;
        }
        QList<qint64> ids;
        Json idList = Json::array();
        for (const ObjectItemEntity& e : checked) {
          ids.append(e.id.value_or(0));
          idList.push_back(e.id.value_or(0));
        }
        Json form = Json::object();
        form["aid"] = item.id ? Json(*item.id) : Json(nullptr);
        form["mergeids"] = dumpJson(idList);
        auto run = [](WorkOrderEditPage* page, Json form, QList<qint64> ids) -> QCoro::Task<> {
          auto merging = page->pageRequest<Json>(endpoints::kOrderMergeorder.url(), std::move(form));
          const auto r = co_await merging;
          if (!r) co_return;  // shown, or the page closed
          Toast::show(QStringLiteral("工单合并成功"));
          GlobalInfo::orders.removeIf([&ids](const WorkOrderEntity& o) { return o.id && ids.contains(*o.id); });
          auto loading = page->reload(false);
          co_await loading;
        };
        whileOpen(this, run(this, std::move(form), std::move(ids)));
      });
}

void WorkOrderEditPage::pauseOrder(const WorkOrderDetailEntity& row) {
  QList<ObjectItemEntity> choices;
  const QList<qint64> minutes{5, 10, 15};
  for (int i = 0; i < minutes.size(); ++i) {
    ObjectItemEntity e(i, QString::number(minutes[i]) + QStringLiteral("分钟"));
    e.entity = minutes[i];
    choices.append(e);
  }
  const qint64 rowId = row.id.value_or(0);
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("暂停时长选择"), choices, [this, rowId](const ObjectItemEntity& e) {
        // The right as it stands when the choice is made.
        if (!GlobalInfo::hasAuth(AllAuth::c_pause_workorder)) {
          Toast::show(QStringLiteral("无此权限"));
          return;
        }
        auto run = [](WorkOrderEditPage* page, qint64 rowId, qint64 minutes) -> QCoro::Task<> {
          auto* p = page->presenterAs<WorkOrderEditPresenter>();
          if (!p) co_return;
          auto pausing = p->pauseOrContinueService(rowId, true, minutes);
          if (!co_await pausing) co_return;  // shown, or the page closed
          auto loading = page->reload(false);
          co_await loading;
        };
        whileOpen(this, run(this, rowId, payloadAs<qint64>(e.entity).value_or(0)));
      });
}

QCoro::Task<> WorkOrderEditPage::continueOrder(WorkOrderDetailEntity row) {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要继续服务吗？"));
  if (!co_await asking) co_return;
  if (!GlobalInfo::hasAuth(AllAuth::c_pause_workorder)) {
    Toast::show(QStringLiteral("无此权限"));
    co_return;
  }
  auto* p = presenterAs<WorkOrderEditPresenter>();
  if (!p) co_return;
  auto resuming = p->pauseOrContinueService(row.id.value_or(0), false, 0);
  if (!co_await resuming) co_return;
  auto loading = reload(false);
  co_await loading;
}

// ---- handing over to checkout ----

void WorkOrderEditPage::settleAccount(int kind) {
  if (allSettled_) return;  // nothing left to settle, or a settle just went through
  ConsumeEntity bill = wholeOrderBill(item, reservationData_);
  bill.type = kind == 10 ? QStringLiteral("0") : QStringLiteral("1");
  if (kind == 10) bill.customerId = 0;
  bool noPassword = false;
  if (params_.customerId >= 1) {
    bill.customerId = params_.customerId;
    noPassword = optionOn(ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB);
  }
  const qint64 orderId = item.id.value_or(0);
  const qint64 rid = item.rid.value_or(0);
  if (onceCardOrder_ && kind == 11) {
    pushRoute(this, ConsumeOnceCardEditRoute{
                        .orderId = orderId, .reservationId = rid, .pay = item.statusColor == 1, .bill = bill});
    return;
  }
  const auto& list = rows();
  const qint64 time = !list.isEmpty() && list.first().cdate ? *list.first().cdate : item.cdate.value_or(0);
  pushRoute(this, ConsumeEditRoute{.orderId = orderId,
                                   .orderTime = time,
                                   .reservationId = rid,
                                   .noPassword = noPassword,
                                   .type = kind == 10 ? 0 : 1,
                                   .bill = bill});
}

void WorkOrderEditPage::settleAccountItem(const WorkOrderDetailEntity& row, int type) {
  const int kind = row.goodId > 0 ? 1 : 0;
  if (getServiceOrGoodsDetails(kind).size() == 1) {
    Toast::show(QStringLiteral("这是唯一的%1，不能被单条结账").arg(kind == 1 ? QStringLiteral("商品") : QStringLiteral("服务")));
    return;
  }
  if (row.settled()) {
    Toast::show(QStringLiteral("本条工单已经结账过了，不允许重复结账"));
    return;
  }
  pushRoute(this, ConsumeEditRoute{.orderId = item.id.value_or(0),
                                   .orderItemId = row.id.value_or(0),
                                   .type = type,
                                   .bill = rowBill(item, row)});
}

}  // namespace tallora
