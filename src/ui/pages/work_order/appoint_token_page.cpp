/*
 * Joins the store's token cache with the booking records from the server and the session's open
 * orders into one list of tokens with a state each. getDatas builds the rows and keeps them in
 * all_, show passes them to the list as if they were an answer, and search filters all_ without a
 * request. The page turns a row's state into a menu, and run starts the chosen act. Acts that
 * change a booking go through the presenter or a pushed page and end in a reload, because the
 * states are worked out afresh from the three sources each time.
 */
#include "ui/pages/work_order/appoint_token_page.h"

#include <QHBoxLayout>
#include <algorithm>

#include "core/endpoints/work_order_endpoints.h"
#include "core/eventbus/events.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/work_order/appoint_token_rules.h"
#include "ui/pages/work_order/work_order_routes.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Passed to the client cache as the changed data after a booking became a work order.
constexpr qint64 kApptOrdersBit = 0x200;
// An error code that getDatas treats as an empty list of bookings, not as a failure.
constexpr int kApptNoRecords = 9004;

// Ids of the menu entries, counted from 0; the -1 that stands for a missing id therefore matches
// none of them in run().
enum ApptMenu : qint64 { kApptOpen, kApptAdd, kApptCreate, kApptMove, kApptChange, kApptDelete };

// The state texts are also the state itself: they are stored in row.item and compared in menuOf
// and move, so use these constants wherever a state is set or tested.
const QString kApptFree = QStringLiteral("空闲");
const QString kApptBooked = QStringLiteral("预派中");
const QString kApptOpened = QStringLiteral("已开单");

// The rows of the session's open orders on the token get the order's title.
void apptMarkOpened(WorkTokenEntity& row, bool chopTitle) {
  // There is no break, so with several open orders on one token the last one gives the title.
  for (const WorkOrderEntity& order : GlobalInfo::orders) {
    if (!order.token || order.token->id != row.id) continue;
    QString title = order.getTitle();
    // Drops the last character: "abc" becomes "ab", and an empty title stays empty.
    if (chopTitle) title.chop(1);
    row.item = kApptOpened;
    row.description = title;
    // Clears the booking time set earlier, which would otherwise stand beside the order's title.
    row.remark.reset();
  }
}

}  // namespace

// ---- the presenter ----

void AppointTokenPresenter::requestData(int page) {
  Q_UNUSED(page);
  whileOpen(viewAs<BasePage>(), getDatas());
}

QCoro::Task<> AppointTokenPresenter::getDatas() {
  all_.clear();
  QList<WorkTokenEntity> rows;
  // The JSON round trip gives each row its own entity, so the states written below do not reach
  // the cached tokens.
  for (const WorkTokenEntity& t : GlobalInfo::tokens) rows.append(WorkTokenEntity::fromJson(t.toJson()));
  PageRequestOptions o;
  // "No records" arrives as an error although it is a normal state here, so the request is not to
  // show errors itself.
  o.showError = false;
  auto loading = pageRequest<WorkTokenEntity>(getBaseRequestUrl(), Json{{"page", -1}}, o);
  const NetResult<BaseEntity<WorkTokenEntity>> r = co_await loading;
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  const QList<WorkTokenEntity> records = r.ok() ? r.value().items.value_or(QList<WorkTokenEntity>()) : QList<WorkTokenEntity>();
  if (!records.isEmpty()) {
    for (WorkTokenEntity& row : rows) {
      row.item = kApptFree;
      // Records are matched by their tokenId, not their own id; the first match is used.
      const auto found = std::find_if(records.begin(), records.end(),
                                      [&](const WorkTokenEntity& rec) { return rec.tokenId == row.id; });
      if (found != records.end()) {
        // The booking's own id, kept apart from the token's id: removing and moving address the
        // booking by it.
        row.yuyueId = found->id;
        // The raw record is kept because moveTo sends it back with just the token changed.
        row.data = found->data;
        row.item = kApptBooked;
        row.cdate = found->cdate;
        const Json record = appoint_token::recordOf(found->data);
        row.remark = appoint_token::timeText(found->cdate.value_or(0));
        // A record whose details are missing or not an array counts as having none; the token
        // still shows as booked.
        const Json details = record.contains("details") && record["details"].is_array() ? record["details"] : Json::array();
        row.details.clear();
        for (const Json& d : details) row.details.append(AppointProEntity::fromJson(d));
        row.description = appoint_token::bookedText(details);
      }
      // Runs after the booking was filled in, so an open order overrides the booked state.
      apptMarkOpened(row, false);
    }
  } else if (r.ok() || r.error().code == kApptNoRecords || r.error().code == 200) {
    // No bookings at all, whether told by an empty success or by one of the two codes: each token
    // starts free, and just the open orders can change that.
    for (WorkTokenEntity& row : rows) {
      row.item = kApptFree;
      row.description.reset();
      row.remark.reset();
      apptMarkOpened(row, true);
    }
  } else {
    co_return;  // the rows stay as they were
  }
  all_ = rows;
  show(rows);
}

void AppointTokenPresenter::show(const QList<WorkTokenEntity>& rows) {
  // Wrapped as a successful answer so that filtered and freshly loaded rows enter the list by the
  // same call.
  BaseEntity<WorkTokenEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = rows;
  loadData(e);
}

void AppointTokenPresenter::search(const QString& text) {
  if (text.isEmpty()) {
    show(all_);
    return;
  }
  QList<WorkTokenEntity> found;
  // A case-sensitive part match on the name: "12" finds "12" and "112", while "a1" does not find
  // "A1".
  for (const WorkTokenEntity& row : all_)
    if (row.name.value_or(QString()).contains(text)) found.append(row);
  show(found);
}

QCoro::Task<bool> AppointTokenPresenter::remove(const WorkTokenEntity& row) {
  auto deleting = pageRequest<Json>(endpoints::kOrderDeleteyuyuetoken.url(),
                                    Json{{"id", row.yuyueId.value_or(0)}});
  const NetResult<BaseEntity<Json>> r = co_await deleting;
  co_return r.ok();
}

QCoro::Task<bool> AppointTokenPresenter::moveTo(const WorkTokenEntity& row, const WorkTokenEntity& target) {
  Json record = appoint_token::recordOf(row.data);
  const qint64 targetId = target.id.value_or(0);
  // The token id stands both inside the record and in the form, and both must name the target.
  // Moving booking 7 from token 3 to token 5 sends tokenId 5 twice and id 7.
  record["tokenId"] = targetId;
  Json form = Json::object();
  form["data"] = dumpJson(record);
  form["tokenId"] = targetId;
  form["id"] = row.yuyueId.value_or(0);
  auto moving = pageRequest<Json>(endpoints::kOrderCreateorupdateyuyuetoken.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await moving;
  co_return r.ok();
}

QCoro::Task<bool> AppointTokenPresenter::createOrder(const WorkTokenEntity& row) {
  if (creating_) co_return false;  // one work order per act
  // The presenter may be destroyed while the request runs; after the wait its members may be
  // touched only if this pointer is still set.
  QPointer<AppointTokenPresenter> self(this);
  Json order = Json::object();
  order["id"] = 0;
  order["orderDetail"] = appoint_token::orderRows(row.details, false);
  order["token"] = Json{{"id", row.id.value_or(0)}};
  order["remark"] = "";
  creating_ = true;
  auto opening = appoint_token::openOnce(opening_, *this, Json{{"workorder", dumpJson(order)}}, row.id.value_or(0));
  const std::optional<qint64> opened = co_await opening;
  if (!self) co_return false;
  // Released after success and failure alike, so a failed attempt can be repeated.
  creating_ = false;
  co_return opened.has_value();
}

// ---- the page ----

AppointTokenPage::AppointTokenPage(QWidget* parent) : BaseMainPageState<WorkTokenEntity>(parent) {}

QWidget* AppointTokenPage::buildHeader() {
  search_ = new TextEditController(
      QStringLiteral("search"), QStringLiteral("快捷搜索"),
      {.hintText = QStringLiteral("请输入功能项关键字、拼音首字母或设置项的关键字"), .textAlign = Qt::AlignLeft}, this);
  auto* bar = new QWidget();
  auto* lay = new QHBoxLayout(bar);
  lay->setContentsMargins(8, 0, 8, 0);
  // Filters on each change of the text, against the rows already loaded.
  lay->addWidget(new TextFieldItem(search_, {.autoNumberZero = false, .height = 50, .onChanged = [this](const QString& text) {
                                               if (tokens()) tokens()->search(text);
                                             }}));
  return bar;
}

QWidget* AppointTokenPage::createBuildItem(int index) {
  const WorkTokenEntity* row = rowAt(index);
  if (!row) return new QWidget();
  BaseListItem::Options o;
  o.item = row;
  o.title = row->getAppointToken();
  o.description = QString();
  o.iconData = ListItemIcon::circle;
  o.onTapMenu = [this, index] {
    openRow(index);
  };
  return new BaseListItem(std::move(o));
}

void AppointTokenPage::initEventBus() {
  // The order cache reloaded (after a work order was opened here or anywhere): the states follow.
  listen<WorkOrderNotifyEvent>([this](const WorkOrderNotifyEvent&) {
    reload();
  });
}

void AppointTokenPage::dispose() {
  BaseMainPageState<WorkTokenEntity>::dispose();
  // The field exists only once buildHeader has run.
  if (search_) search_->dispose();
}

void AppointTokenPage::reload() {
  if (tokens()) whileOpen(this, tokens()->getDatas());
}

QList<ObjectItemEntity> AppointTokenPage::menuOf(const WorkTokenEntity& row) {
  const QString state = row.item.value_or(QString());
  if (state == kApptFree)
    return {ObjectItemEntity(kApptOpen, QStringLiteral("开单")), ObjectItemEntity(kApptAdd, QStringLiteral("添加预派信息"))};
  // A token with an open order gets an empty menu, and onTapEdit then opens no dialog.
  if (state != kApptBooked) return {};
  QList<ObjectItemEntity> menu;
  // getDatas fills the description from bookedText; when it is exactly this text, turning the
  // booking into a work order is not offered.
  if (row.description.value_or(QString()) != QStringLiteral("无预约内容"))
    menu.append(ObjectItemEntity(kApptCreate, QStringLiteral("生成工单")));
  menu << ObjectItemEntity(kApptMove, QStringLiteral("更换预派手牌"))
       << ObjectItemEntity(kApptChange, QStringLiteral("修改预派信息"))
       << ObjectItemEntity(kApptDelete, QStringLiteral("删除预派信息"));
  return menu;
}

void AppointTokenPage::onTapEdit(const WorkTokenEntity& row, int index) {
  Q_UNUSED(index);
  const QList<ObjectItemEntity> menu = menuOf(row);
  if (menu.isEmpty()) return;
  // Copied because the choice comes later, when a reload may have replaced the row behind the
  // reference.
  const WorkTokenEntity chosen = row;
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), menu,
                                                  [this, chosen](const ObjectItemEntity& e) {
                                                    run(chosen, e.id.value_or(-1));
                                                  });
}

void AppointTokenPage::run(const WorkTokenEntity& row, qint64 action) {
  // A pushed page's closing is told to this page only while it is open.
  const auto reloadAfter = [this] { reload(); };
  switch (action) {
    case kApptOpen:
      // No reload is hooked to the closing here; the list follows through WorkOrderNotifyEvent
      // once the orders have changed.
      pushRoute(this, WorkOrderEditRoute{.tokenId = row.id.value_or(0)});
      break;
    case kApptAdd:
      pushRoute(this, BvWorkOrderEditRoute{.token = row}, {}, reloadAfter);
      break;
    case kApptChange:
      pushRoute(this, BvWorkOrderEditRoute{.action = PageMode::kEditing, .token = row}, {}, reloadAfter);
      break;
    case kApptDelete:
      whileOpen(this, deleteBooking(row));
      break;
    case kApptMove: whileOpen(this, move(row)); break;
    case kApptCreate: whileOpen(this, create(row)); break;
    default: break;
  }
}

QCoro::Task<> AppointTokenPage::deleteBooking(WorkTokenEntity row) {
  if (!tokens()) co_return;
  auto deleting = tokens()->remove(row);
  if (co_await deleting) reload();
}

QCoro::Task<> AppointTokenPage::move(WorkTokenEntity row) {
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("Tallora通用版");
  o.hintText = QStringLiteral("请输入需要更换的手牌");
  auto asking = pageInput(this, o);
  const std::optional<QString> name = co_await asking;
  // The presenter is asked for again because the dialog may have stayed open for any length of
  // time.
  if (!name || !tokens()) co_return;
  const ListRows<WorkTokenEntity>& shown = tokens()->items;
  const WorkTokenEntity* target = nullptr;
  // The whole name must match, unlike in the search: "12" does not pick "112". The first match is
  // taken.
  for (int i = 0; i < shown.size(); ++i)
    if (shown.at(i).name.value_or(QString()) == *name) {
      target = &shown.at(i);
      break;
    }
  if (!target) {
    auto tip = pageTip(this, QStringLiteral("未能找到您输入的手牌！"));
    co_await tip;
    co_return;
  }
  // A token that is in use or holds a pre-assignment of its own would hold two.
  if (target->item.value_or(QString()) != kApptFree) {
    // This also turns away the booking's own token, whose state is booked and not free.
    auto tip = pageTip(this, QStringLiteral("该手牌已被占用，请选择空闲手牌！"));
    co_await tip;
    co_return;
  }
  // target points into the list's rows, which a reload during the request could replace, so a copy
  // goes into the coroutine.
  const WorkTokenEntity to = *target;
  auto moving = tokens()->moveTo(row, to);
  if (co_await moving) reload();
}

QCoro::Task<> AppointTokenPage::create(WorkTokenEntity row) {
  if (!tokens()) co_return;
  auto creating = tokens()->createOrder(row);
  // False also when the page (and its presenter) closed meanwhile.
  if (!co_await creating) co_return;
  Toast::show(QStringLiteral("保存成功"));
  // The opened state is read from GlobalInfo::orders, so the reload below shows it only if the new
  // order is already there; otherwise the event handler's reload brings it.
  ClientCacheHelper::instance().onDataChange(kApptOrdersBit);
  reload();
}

}  // namespace tallora
