/*
 * Loads, filters and shows reservations, and carries out what the user picks from the page menu
 * and the row menus. The presenter turns the view type, a search or a handed list into criteria,
 * and its loadData filters the rows before the base class gets them. Row actions that talk to the
 * server run as coroutines: they send the request and touch the local row only after it was
 * accepted. By then the list may have changed, so rows are looked up again by id instead of by the
 * index that was tapped. Making a work order chains three steps in a fixed order: create the
 * order, finish the reservation, then offer clock-on.
 */
#include "ui/pages/reservation/reservation_main_page.h"

#include <QSet>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/work_order_endpoints.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/enums/others.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/reservation/reservation_rules.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/work_order/work_order_routes.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

const QString kAppTitle = QStringLiteral("Tallora通用版");
constexpr qint64 kOrdersChanged = 0x200;

// Read again each time a menu is built, so a changed right shows in the next menu opened.
reservation::MenuRights menuRights() {
  return {.update = GlobalInfo::hasAuth(AllAuth::reservation_update),
          .finish = GlobalInfo::hasAuth(AllAuth::store_reservation_finish),
          .log = GlobalInfo::hasAuth(AllAuth::r_u_l)};
}

bool optionOn(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }

PushOptions withArgument(const QVariant& argument) {
  PushOptions o;
  o.arguments = argument;
  return o;
}

Json idForm(qint64 id) {
  Json f = Json::object();
  f["id"] = id;
  return f;
}

// Calls each service row's employee in turn; the page does not wait for it.
void callEmployees(QList<WorkOrderDetailEntity> rows, bool force) {
  // List and flag are passed as parameters, not captured: a coroutine keeps its parameters in its
  // own frame, while captures would die with the temporary lambda at the first suspension.
  runDetached([](QList<WorkOrderDetailEntity> list, bool f) -> QCoro::Task<> {
    for (const WorkOrderDetailEntity& row : list) {
      if (row.isGoodsLine()) continue;
      auto asking = AudioPlayerUtils::getInstance().ask(row, f);
      // Awaited inside the loop, so the next employee is asked for only after the previous call
      // has ended.
      co_await asking;
    }
  }(std::move(rows), force), "clock-on call");
}

}  // namespace

// ---- presenter ----

ReservationPagePresenter::ReservationPagePresenter(QList<ReservationEntity> handed, QObject* parent)
    : BaseListPagePresenter(parent), handed_(std::move(handed)) {
  // Read once per presenter. A page that is already open keeps the old number of hours when the
  // store option changes.
  keepValidHours_ = StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_KEEP_VALID).toLongLong();
}

void ReservationPagePresenter::initState() {
  // Criteria and order have to be in place before the base class starts up. Passing init as true
  // only fills them in and sends no request.
  requestByType(0, true);
  BaseListPagePresenter::initState();
}

// Computed from the clock on each call, but requestByType and onSearch store the result inside the
// criteria. Paging through a list therefore keeps one fixed boundary until the view is switched or
// a new search is made.
QString ReservationPagePresenter::getTodayTime() const {
  return reservation::boundaryTime(Clock::now(), GlobalInfo::role == RoleEnum::BOSS, keepValidHours_);
}

// Type 1 selects the past view and any other value the current one. The flag handed to the vdate
// order flips along with it: true for type 0, false for type 1. On a presenter with handed
// reservations the criteria set here are replaced again in requestData.
void ReservationPagePresenter::requestByType(int type, bool init) {
  viewType_ = type;
  const QString boundary = getTodayTime();
  criteria = type == 1 ? reservation::pastCriteria(boundary) : reservation::currentCriteria(boundary);
  order = CriterionUtils::order(QStringLiteral("vdate"), type != 1);
  if (!init) requestData(1);
}

// Searches on the past side of the boundary whatever viewType_ says, which fits the page offering
// search in view 1 only. The criteria replace those of the view, so later pages of the result stay
// within the search until requestByType sets them anew.
void ReservationPagePresenter::onSearch(const QString& phone, const QString& timeCriteria) {
  criteria = CriterionUtils::and_({CriterionUtils::like(QStringLiteral("tel"), phone), timeCriteria,
                                   reservation::pastCriteria(getTodayTime())});
  requestData(1);
}

void ReservationPagePresenter::requestData(int page) {
  // Handed reservations win over view and search criteria on every load, first or later. Handing
  // over ids 7 and 9, for example, makes each request ask for exactly those two; a reservation
  // without an id counts as 0.
  if (!handed_.isEmpty()) {
    QList<qint64> ids;
    for (const ReservationEntity& r : handed_) ids << r.id.value_or(0);
    criteria = CriterionUtils::inIds(ids);
  }
  BaseListPagePresenter::requestData(page);
}

void ReservationPagePresenter::loadData(const std::optional<BaseEntity<ReservationEntity>>& envelope) {
  // Works on a copy, so the caller's envelope keeps its rows. A missing envelope becomes an empty
  // one and still reaches the base class.
  BaseEntity<ReservationEntity> e = envelope ? *envelope : BaseEntity<ReservationEntity>{};
  // Filtering happens after the server has cut the page, so a page can show fewer rows than were
  // sent: 20 received with 3 unpaid leaves 17.
  if (e.items) {
    // Ordered on WeChat and not paid: not a reservation of the store yet.
    e.items->removeIf([](const ReservationEntity& r) { return r.payType == WxhPayType::WX && r.pay != true; });
  }
  BaseListPagePresenter::loadData(e);
}

void ReservationPagePresenter::refreshByData(const QList<ReservationEntity>& list) {
  // Stored before loading, because the next requestData builds its id criteria from this list.
  handed_ = list;
  BaseEntity<ReservationEntity> e;
  // The list is wrapped like a successful server answer so that it takes the same way through
  // loadData, including the filter for unpaid WeChat reservations.
  e.code = 200;
  e.result = QString();
  e.items = list;
  loadData(e);
}

// ---- page ----

ReservationMainPage::ReservationMainPage(ReservationMainRoute route, QWidget* parent)
    : BaseMainPageState<ReservationEntity>(parent), event_(std::move(route.event)) {}

BasePresenter* ReservationMainPage::createPresenter() {
  // An event without reservations gives an empty list, which leaves the presenter free to load by
  // view type.
  return new ReservationPagePresenter(event_.reservations.value_or(QList<ReservationEntity>()));
}

QString ReservationMainPage::getTitle() {
  // A title carried by the event beats the title of the view. The presenter is checked for null
  // before its view type is asked for.
  const QString title = event_.title.value_or(QString());
  if (!title.isEmpty()) return title;
  auto* p = reservationPresenter();
  return p && p->viewType() == 1 ? QStringLiteral("以往预约") : QStringLiteral("预约管理");
}

QString ReservationMainPage::getMenuTitle() {
  // Only the plain list, kind 0 without a title of its own, gets the page menu. Reminders return
  // an empty text here, and onTapAdd checks the kind once more.
  if (!event_.title.value_or(QString()).isEmpty() || kind() != 0) return QString();
  return QStringLiteral("菜单");
}

bool ReservationMainPage::isShowSearch() {
  auto* p = reservationPresenter();
  return p && p->viewType() == 1;
}


QWidget* ReservationMainPage::createBuildItem(int index) {
  const ReservationEntity* r = rowAt(index);
  // An index without a row gives a blank widget, so the caller never receives a null pointer.
  if (!r) return new QWidget();
  BaseListItem::Options o;
  o.item = r;
  o.title = r->getItem();
  o.description = r->findViewDescription();
  // Captures the index and not the row pointer, since the row may have been replaced or removed by
  // the time of the tap.
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void ReservationMainPage::initEventBus() {
  // The subscription ends with the page.
  listen<UpdateReservationStateEvent>([this](const UpdateReservationStateEvent& e) {
    // The event can arrive before the first load, when there are no items yet. Events for
    // reservations that are not on this list are ignored just below.
    if (!provider.items) return;
    const int i = indexOf(e.reservationId);
    if (i < 0) return;
    // A copy is changed and then handed to onTapEditCallback, so the update takes the same path as
    // an edit and a reminder page also passes its list to the cache.
    ReservationEntity r = *rowAt(i);
    r.updateState(ReservState::FINISHED);
    // The bill id is what showConsume later queries with, so it must be stored together with the
    // finished state.
    r.consumeId = e.consumeId;
    onTapEditCallback(i, r);
  });
}

void ReservationMainPage::showReminderDialog(std::shared_ptr<ReservationPageKey> key, const ReservationEvent& event) {
  const ReservationMainRoute route{.event = event};
  // There is no page to start from, hence the null context. The route lives in a local variable
  // because both its text and its arguments are derived from it.
  QWidget* box = NavigatorUtils::pushDialog(nullptr, routeText(route), routeArguments(route), 3.0);
  auto* page = box ? box->findChild<ReservationMainPage*>() : nullptr;
  // The key is bound only when the page was really found inside the box; otherwise it stays as the
  // caller handed it over.
  if (page) page->bindKey(std::move(key));
}

void ReservationMainPage::bindKey(std::shared_ptr<ReservationPageKey> key) {
  key_ = std::move(key);
  if (!key_) return;
  // The key is shared with the reminder that opened the page and may outlive it.
  QPointer<ReservationMainPage> self(this);
  // Each callback checks the guarded pointer first. Once the page is gone, updates and close
  // requests do nothing and mounted answers false.
  key_->updateMessage = [self](const QList<ReservationEntity>& list) {
    if (self) self->updateMessage(list);
  };
  key_->closeDialog = [self] {
    if (self) NavigatorUtils::goBack(self);
  };
  key_->mounted = [self] { return self && self->mounted(); };
}

void ReservationMainPage::dispose() {
  // The key is released before the base class tears the page down, so its holder can no longer
  // call into a closing page.
  if (key_) key_->unbind();
  // Each reminder kind lowers its own flag only. This is the one place in the class that does so,
  // so every way of closing the page has to end in dispose.
  if (kind() == ReservationEvent::kReminder) ClientCacheHelper::instance().isTipsDialogShow = false;
  if (kind() == ReservationEvent::kWxReminder) ClientCacheHelper::instance().isWxTipsDialogShow = false;
  BaseMainPageState::dispose();
}

void ReservationMainPage::updateMessage(const QList<ReservationEntity>& list) {
  if (auto* p = reservationPresenter()) p->refreshByData(list);
}

void ReservationMainPage::onTapEditCallback(int index, const ReservationEntity& reservation) {
  BaseMainPageState::onTapEditCallback(index, reservation);
  // A reminder shows a handed list that the cache also works with, so the whole list is passed
  // back after a row changed. The plain list skips this.
  if (kind() != 0 && provider.items) ClientCacheHelper::instance().updateReservationData(provider.items->list());
}

// Returns the position of the first match, or -1 when the reservation is not on the list. Call it
// after any wait instead of keeping an earlier index.
int ReservationMainPage::indexOf(qint64 id) const {
  for (int i = 0; i < provider.size(); ++i)
    if (provider.at(i)->id.value_or(0) == id) return i;
  return -1;
}

void ReservationMainPage::removeRow(qint64 id, bool closeWhenEmpty) {
  const int i = indexOf(id);
  if (i >= 0) onDeleteCallback(i);
  // A reminder with nothing left to handle closes itself. The check also runs when the row was
  // already gone, and callers should do their remaining work first because the page may close
  // here.
  if (closeWhenEmpty && kind() != 0 && provider.size() == 0) NavigatorUtils::goBack(this);
}

// ---- page menu and search ----

void ReservationMainPage::onTapAdd() {
  if (kind() != 0) return;
  auto* p = reservationPresenter();
  if (!p) return;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), reservation::pageMenu(p->viewType() == 1, menuRights()),
      [this](const ObjectItemEntity& row) {
        // Fetched again when a row is picked, because the menu stays open after onTapAdd has
        // returned.
        auto* presenter = reservationPresenter();
        switch (row.id.value_or(-1)) {
          case 0:
            openEditRoute(getEditRoute(), PageMode::kAdd, QVariant(),
                                [this](const QVariant& r) { onAddResult(r); });
            break;
          case 1:
          case 2:
            // Menu code 2 stands for view 1 and menu code 1 for view 0, so the codes must not be
            // passed on as they are.
            if (presenter) presenter->requestByType(row.id == 2 ? 1 : 0);
            // Title and search button are derived from the view type, so the bar has to be
            // refreshed after the switch.
            updateMyBar();
            break;
          case 4: pushRoute(this, ReservationRefuseMainRoute{}); break;
          case 5: NavigatorUtils::push(this, QStringLiteral("/ReservationLog")); break;
          case 6: {
            PushOptions o;
            o.widthSize = 2.0;
            pushRoute(this, WechatCommentMainRoute{}, o);
            break;
          }
          default: break;
        }
      });
}

void ReservationMainPage::onSearch() {
  // Created before the dialog exists so that the callbacks below can share it; its dialog pointer
  // is checked before each use.
  auto key = std::make_shared<ListSelectDialogKey>();
  // Every answer below is held to the page: the dialog layer drops it once the page is gone.
  const auto rows = [this] {
    QList<ObjectItemEntity> r{ObjectItemEntity(0, QStringLiteral("手机号查询")),
                              ObjectItemEntity(1, QStringLiteral("自定义时间查询"))};
    // The descriptions come from the members, so opening the search again shows the values entered
    // last.
    r[0].description = searchPhoneText_;
    r[1].description = searchTimeText_;
    return r;
  };
  const auto refresh = [key, rows] {
    if (!key->dialog) return;
    const QList<ObjectItemEntity*> shown = key->dialog->items();
    const QList<ObjectItemEntity> now = rows();
    // The dialog's own items are overwritten in place and then redrawn. The loop stops at the
    // shorter of the two lists.
    for (int i = 0; i < shown.size() && i < now.size(); ++i) *shown[i] = now[i];
    key->dialog->rebuild();
  };
  ListSelectWithItemOptions o;
  o.needBack = false;
  o.key = key;
  // Phone and time are only stored while the menu is open. Nothing is searched before this
  // confirmation, which sends both together.
  o.confirmPressed = [this, key] {
    if (key->dialog) closeDialogOf(key->dialog);
    if (reservationPresenter()) reservationPresenter()->onSearch(searchPhone_, searchTime_);
  };
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("查询"), rows(),
      [this, key, refresh](const ObjectItemEntity& row) {
        if (row.id == 0) {
          InputDialogOptions io;
          io.hintText = QStringLiteral("请输入手机号");
          io.keyboardType = KeyboardType::phone;
          io.value = searchPhone_;
          io.min = 0;
          // Opened over the menu, so its answer is held to the page itself.
          Utils::showInputDialog(
              key->dialog ? static_cast<QWidget*>(key->dialog) : this,
              answerWhileAlive(this, std::function<void(const QString&)>([this, refresh](const QString& text) {
                                 searchPhone_ = text;
                                 searchPhoneText_ = text;
                                 refresh();
                               })),
              QStringLiteral("手机号查询"), io);
          return;
        }
        DateSearchDialog::SearchOptions so;
        so.field = QStringLiteral("vdate");
        so.showAll = true;
        so.otherCallback = [](const ObjectItemEntity&) {};
        DateSearchDialog::showSearchDialog(
            this,
            [this, refresh](const QString& label, const DateSearchDialog::DateValue& value) {
              searchTimeText_ = label;
              // The label is shown to the user while the text alternative of the value is what
              // gets searched. A value of another type leaves the time criteria empty, for example
              // after switching back from a range.
              const QString* text = std::get_if<QString>(&value);
              searchTime_ = text ? *text : QString();
              refresh();
            },
            so);
      },
      std::move(o));
}

// ---- row menu ----

void ReservationMainPage::onTapEdit(const ReservationEntity& reservation, int index) {
  const QList<ObjectItemEntity> menu = reservation::rowMenu(kind(), reservation, menuRights());
  // When state, kind and rights leave no action, no empty menu is opened.
  if (menu.isEmpty()) return;
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), menu,
                                                  [this, reservation, index](const ObjectItemEntity& row) { runRowAction(row.id.value_or(-1), reservation, index); });
}

// Maps the codes of the row menu to actions. The coroutines take the reservation by value because
// they go on after this call has returned. Codes without a case, including the -1 used for a
// missing id, do nothing.
void ReservationMainPage::runRowAction(qint64 code, const ReservationEntity& r, int index) {
  const qint64 id = r.id.value_or(0);
  switch (code) {
    case 0: onTapEditWithAction(r, index, PageMode::kViewing); return;
    case 1: whileOpen(this, refund(r, QStringLiteral("确定要退款吗？"))); return;
    case 2: pushRoute(this, ReservationPayInfoRoute{.reservation = r}); return;
    case 3: whileOpen(this, remove(r)); return;
    case 4: {
      // Taken before the handling page opens: updateReservationState needs the title of the state
      // the row had until now.
      const QString oldTitle = reservation::stateTitle(reservation::stateOf(r));
      pushRouteResult(this, ReservationDealStateRoute{.reservation = r},
                      [this, r, index, oldTitle](const QVariant& result) {
                        // Leaving the handling page without a decision gives a result of another
                        // type, and the row then stays as it is.
                        if (result.metaType() != QMetaType::fromType<ReservState>()) return;
                        updateReservationState(result.value<ReservState>(), r, index, oldTitle);
                      });
      return;
    }
    case 5: reservation2WorkOrder(r); return;
    case 6:
      if (checkState(r, QStringLiteral("预约结账"))) settleAccout(this, r);
      return;
    case 7: pushRoute(this, ReservationRecordRoute{.rid = id}); return;
    case 8: whileOpen(this, dealReservation(r, ReservState::HANDLED)); return;
    case 9: whileOpen(this, dealReservation(r, ReservState::REFUSE)); return;
    case 10: whileOpen(this, dealReservation(r, ReservState::FINISHED)); return;
    case 11:
      // Sends nothing to the server and keeps the state as it is; the reservation is only taken
      // off this list. The cache comes first because removeRow may close the page.
      ClientCacheHelper::instance().updateReservationById(id, reservation::stateOf(r), true);
      removeRow(id, true);
      return;
    case 13: whileOpen(this, refund(r, QStringLiteral("确定要同意退款吗？"))); return;
    case 14: whileOpen(this, refuseRefund(r)); return;
    case 15: whileOpen(this, showConsume(r)); return;
    default: return;
  }
}

void ReservationMainPage::updateReservationState(ReservState state, ReservationEntity r, int index,
                                                 const QString& oldTitle) {
  // The reservation was passed by value, so this changes a private copy. The list takes it over
  // only if the row is still there.
  reservation::applyState(r, state, oldTitle);
  const int i = indexOf(r.id.value_or(0));
  if (i < 0) return;
  Q_UNUSED(index);  // the row is found by id: the list may have changed meanwhile
  if (kind() == 0)
    onTapEditCallback(i, r);
  else
    onDeleteCallback(i);
}

// Used both for a refund started by the store and for agreeing to a requested one; only the
// question differs.
QCoro::Task<> ReservationMainPage::refund(ReservationEntity r, QString question) {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), question);
  if (!co_await asking) co_return;
  auto* p = reservationPresenter();
  if (!p) co_return;
  auto sending = p->pageRequest<Json>(endpoints::kReservationExamineRefund.url(), idForm(r.id.value_or(0)));
  const auto sent = co_await sending;
  if (!sent) co_return;  // shown already, or the page closed
  Toast::show(QStringLiteral("退款成功"));
  // The old title must be read before the state is overwritten, since it is the text searched for
  // in the description. Reversed, the new title would be looked for and the description would keep
  // the old one.
  const QString oldTitle = reservation::stateTitle(reservation::stateOf(r));
  r.state = ReservState::REFUNDED;
  if (r.description) r.description = reservation::replaceFirst(*r.description, oldTitle, reservation::stateTitle(ReservState::REFUNDED));
  if (r.waitRefund) r.waitRefund = false;
  const int i = indexOf(r.id.value_or(0));
  if (i >= 0) onTapEditCallback(i, r);
  // Done even when the row has left this list, because the cache is updated by id.
  ClientCacheHelper::instance().updateReservationById(r.id.value_or(0), ReservState::REFUNDED, true);
}

QCoro::Task<> ReservationMainPage::refuseRefund(ReservationEntity r) {
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("拒绝退款");
  o.hintText = QStringLiteral("请输入拒绝退款原因");
  o.min = 0;
  auto asking = pageInput(this, o);
  const std::optional<QString> typed = co_await asking;
  if (!typed) co_return;
  // Trimmed before the check, so a reason made of blanks counts as no reason and no request is
  // sent.
  const QString reason = typed->trimmed();
  if (reason.isEmpty()) {
    Toast::show(QStringLiteral("请输入拒绝退款原因"));
    co_return;
  }
  auto* p = reservationPresenter();
  if (!p) co_return;
  Json form = idForm(r.id.value_or(0));
  form["reason"] = reason.toStdString();
  auto sending = p->pageRequest<Json>(endpoints::kReservationRefuseExamineRefund.url(), std::move(form));
  const auto sent = co_await sending;
  if (!sent) co_return;  // shown already, or the page closed
  Toast::show(QStringLiteral("拒绝退款成功"));
  // Refusing a refund leaves the reservation's state alone: only the waiting mark is cleared and
  // the reason kept. On a reminder page onTapEditCallback passes this on to the cache.
  r.waitRefund = false;
  r.refuseReason = reason;
  const int i = indexOf(r.id.value_or(0));
  if (i >= 0) onTapEditCallback(i, r);
}

QCoro::Task<> ReservationMainPage::remove(ReservationEntity r) {
  auto asking = pageAsk(this, QString(), deleteQuestion(QStringLiteral("预约")));
  if (!co_await asking) co_return;
  auto* p = reservationPresenter();
  if (!p) co_return;
  PageRequestOptions po;
  po.isShow = false;
  auto sending = p->pageRequest<Json>(endpoints::kReservationDelete.url(), idForm(r.id.value_or(0)), po);
  const auto sent = co_await sending;
  if (!sent) co_return;  // shown already, or the page closed
  Toast::show(QStringLiteral("删除成功"));
  // With false the page stays open even if this was the last row.
  removeRow(r.id.value_or(0), false);
  ClientCacheHelper::instance().updateReservationById(r.id.value_or(0), reservation::stateOf(r), true);
}

// Handles, refuses or finishes a reservation. Only a refusal asks for a reason; the other states
// send an empty one.
QCoro::Task<> ReservationMainPage::dealReservation(ReservationEntity r, ReservState state) {
  QString reason;
  if (state == ReservState::REFUSE) {
    InputDialogAwaitOptions o;
    o.title = QStringLiteral("拒绝原因");
    o.hintText = QStringLiteral("请输入拒绝原因");
    o.max = 100;
    o.min = 0;
    // A dismissed dialog still says what is missing, so the page is watched across it.
    QPointer<ReservationMainPage> self(this);
    auto asking = pageInput(this, o);
    const std::optional<QString> typed = co_await asking;
    if (!self) co_return;
    // A dismissed dialog and a blank text both end up empty here and get the same message.
    reason = typed.value_or(QString()).trimmed();
    if (reason.isEmpty()) {
      Toast::show(QStringLiteral("请输入拒绝原因"));
      co_return;
    }
  }
  auto* p = reservationPresenter();
  if (!p) co_return;
  const qint64 id = r.id.value_or(0);
  auto sending = p->pageRequest<Json>(endpoints::kReservationStatus.url(),
                                      reservation::statusForm(reservation::StatusCaller::listMenu, id, state, reason));
  const auto sent = co_await sending;
  if (!sent) co_return;  // shown already, or the page (and its presenter) closed
  ReservState result = state;
  // Refusing a paid reservation also pays the money back, in a second request sent only after the
  // refusal was accepted. The row is removed only if both succeed. The presenter can be used again
  // here because a closed page has already returned above.
  if (state == ReservState::REFUSE && reservation::isPaid(r)) {
    auto refunding = p->pageRequest<Json>(endpoints::kReservationExamineRefund.url(), idForm(id));
    const auto refunded = co_await refunding;
    if (!refunded) co_return;
    result = ReservState::REFUNDED;
  }
  // The row leaves the list only after this tip is done; otherwise a reminder could close
  // underneath it.
  auto tip = pageTip(this, QStringLiteral("处理成功"));
  if (!co_await tip) co_return;
  const QString oldTitle = reservation::stateTitle(reservation::stateOf(r));
  r.state = result;
  if (r.description) r.description = reservation::replaceFirst(*r.description, oldTitle, reservation::stateTitle(result));
  ClientCacheHelper::instance().updateReservationById(id, state, false);
  removeRow(id, true);
}

QCoro::Task<> ReservationMainPage::showConsume(ReservationEntity r) {
  auto* p = reservationPresenter();
  if (!p) co_return;
  auto asking = p->pageRequest<ConsumeEntity>(endpoints::kConsumeQuery.url(), idForm(r.consumeId.value_or(0)));
  const auto answer = co_await asking;
  // Both the answer and the bill inside it may be absent; in either case no page opens.
  if (!answer || !answer.value().object) co_return;
  const ConsumeEntity bill = *answer.value().object;
  // Bills of once cards have a viewing page of their own, all others share the general one.
  if (bill.pointGrade == CardType::ONCE_CARD)
    pushRoute(this, ConsumeOnceCardEditRoute{.action = PageMode::kViewing, .model = 1, .bill = bill});
  else
    pushRoute(this, ConsumeEditRoute{.action = PageMode::kViewing, .model = 1, .bill = bill});
}

// ---- the hand-overs ----

bool ReservationMainPage::checkState(const ReservationEntity& r, const QString& operation) {
  // The rule hands back either a reason to show or nothing, and nothing means the operation may go
  // on.
  if (const auto why = reservation::gateRefusal(r, operation)) {
    Toast::show(*why);
    return false;
  }
  return true;
}

// Does not check the reservation itself. The row menu calls checkState first, and other callers
// have to do the same.
void ReservationMainPage::settleAccout(QWidget* context, const ReservationEntity& r) {
  const ConsumeEntity bill = reservation::billFrom(r);
  NavigatorUtils::push(context, reservation::checkoutRoute(r, bill), withArgument(QVariant::fromValue(bill)));
}

void ReservationMainPage::reservation2WorkOrder(const ReservationEntity& r) {
  if (!checkState(r, QStringLiteral("生成工单"))) return;
  // A second gate with rules that apply to work orders only, run after the general one so that its
  // reason is shown last.
  if (const auto why = reservation::workOrderRefusal(r)) {
    Toast::show(*why);
    return;
  }
  pushRouteResult(this, WorkOrderEditRoute{.fromReserve = true, .order = reservation::workOrderFrom(r)},
                  [this, r](const QVariant& result) {
                    // The edit page returns a work order only when one was filled in. Any other
                    // result type creates nothing and leaves the reservation open.
                    if (result.metaType() != QMetaType::fromType<WorkOrderEntity>()) return;
                    whileOpen(this, makeWorkOrder(result.value<WorkOrderEntity>(), r));
                  });
}

QCoro::Task<> ReservationMainPage::makeWorkOrder(WorkOrderEntity order, ReservationEntity r) {
  auto* p = reservationPresenter();
  if (!p) co_return;
  Json form = Json::object();
  form["id"] = 0;
  // The order travels as JSON text within one form field, not as a nested object.
  form["workorder"] = dumpJson(order.toJson());
  if (GlobalInfo::isBv()) form["bvPhone"] = 1;
  auto creating = p->pageRequest<WorkOrderEntity>(endpoints::kOrderCreate.url(), std::move(form));
  const auto created = co_await creating;
  if (!created) co_return;  // shown already, or the page (and its presenter) closed
  const WorkOrderEntity made = created.value().object.value_or(WorkOrderEntity{});
  const qint64 orderId = made.id.value_or(0);
  const qint64 rid = r.id.value_or(0);
  auto finishing = p->pageRequest<Json>(
      endpoints::kReservationStatus.url(),
      reservation::statusForm(reservation::StatusCaller::workOrder, rid, ReservState::FINISHED));
  // The order exists whatever the reservation's answer: the lists may show it now.
  ClientCacheHelper::instance().onDataChange(kOrdersChanged);
  const auto finished = co_await finishing;
  // Row, cache and clock-on follow only when the reservation was finished as well.
  if (!finished) co_return;
  const QString oldTitle = r.state ? reservation::stateTitle(*r.state) : QString();
  updateReservationState(ReservState::FINISHED, r, indexOf(rid), oldTitle);
  ClientCacheHelper::instance().updateReservationById(rid, ReservState::FINISHED, true);
  // Page and presenter go in as guarded pointers, because the question and requests that follow
  // can outlast the page.
  auto clocking = upClock(this, p, orderId, made.orderDetail.value_or(QList<WorkOrderDetailEntity>()));
  co_await clocking;
}

// Two store options decide the course. With calling on and automatic assignment off, employees are
// called at once, then the question appears, and a yes assigns without calling again. With calling
// off and automatic assignment on, there is no question and the call follows the successful
// assignment.
QCoro::Task<> ReservationMainPage::upClock(QPointer<QWidget> context, QPointer<BasePagePresenter> presenter,
                                           qint64 orderId, QList<WorkOrderDetailEntity> rows) {
  bool called = false;
  if (optionOn(ZELKIOption::ORDER_CALL_CREATE)) {
    // Passes a copy, since the rows are still needed for the names in the question and for the
    // assignment.
    callEmployees(rows, true);
    called = true;
  }
  if (!optionOn(ZELKIOption::ORDER_ASSIGN_ALL_AFTER_CREATE)) {
    if (!context) co_return;
    auto asking = Utils::showConfirmDialogAwait(
        context, kAppTitle, QStringLiteral("开单成功，是否让%1直接上钟？").arg(reservation::clockOnNames(rows)));
    if (!(co_await asking)) co_return;
  }
  auto assigning = orderAssignAll(presenter, orderId, std::move(rows), called);
  co_await assigning;
}

QCoro::Task<> ReservationMainPage::orderAssignAll(QPointer<BasePagePresenter> presenter, qint64 orderId,
                                                  QList<WorkOrderDetailEntity> rows, bool called) {
  // The page may have closed while the question was open, taking its presenter along.
  if (!presenter) co_return;
  auto sending = presenter->pageRequest<Json>(endpoints::kOrderAssignall.url(), idForm(orderId));
  const auto sent = co_await sending;
  if (!sent) co_return;
  Toast::show(QStringLiteral("上钟成功"));
  // Announced a second time: the first notice told of the new order, this one of its clock-on.
  ClientCacheHelper::instance().onDataChange(kOrdersChanged);
  // Reached only after the assignment was accepted, and skipped when upClock has already called
  // the employees.
  if (!called) callEmployees(std::move(rows), false);
}

}  // namespace tallora
