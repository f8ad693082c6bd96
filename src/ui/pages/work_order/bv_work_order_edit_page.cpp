/*
 * Shows and edits the pre-assignment of one token, saves it as a JSON record and can open a work
 * order from it. Page state lives in members such as rows_ and remark_; build creates the widgets
 * for the current mode, and redraw brings the service lines and texts up to date after a change.
 * Both server actions are coroutines that share busy_, so one does not start while the other is
 * out, and each tests that the page still exists after a wait. Either action closes the page with
 * the token it was opened with.
 */
#include "ui/pages/work_order/bv_work_order_edit_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/endpoints/work_order_endpoints.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/look_prefs.h"
#include "core/utils/sp_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/work_order/appoint_token_rules.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

constexpr qint64 kBvEditQueueBit = 0x100000;

}  // namespace

// isAdd_ is fixed here, while action_ can later go from viewing to editing. A page opened on an
// existing pre-assignment therefore never takes the add branches.
BvWorkOrderEditPage::BvWorkOrderEditPage(BvWorkOrderEditRoute route, QWidget* parent)
    : BasePage(parent), item_(std::move(route.token)), action_(route.action), isAdd_(route.action == PageMode::kAdd) {}

BvWorkOrderEditPage::~BvWorkOrderEditPage() = default;

BasePresenter* BvWorkOrderEditPage::createPresenter() { return new BasePagePresenter(); }

// A row without an assign type just leaves that part of the text out.
QString BvWorkOrderEditPage::lineText(const AppointProEntity& p) {
  QString label;
  if (p.assignType) label = enumTitle(*p.assignType);
  return p.projectName + label + doubleEx::toStrWithSuffix(p.projectCount) + QStringLiteral("次，服务人员：") +
         p.employeeName;
}

// A new pre-assignment shows the running clock; an existing one shows its stored creation time.
QString BvWorkOrderEditPage::timeText() const {
  return appoint_token::timeText(isAdd_ ? Clock::currentMs() : cdate_);
}

void BvWorkOrderEditPage::initState() {
  BasePage::initState();
  // The controller belongs to the page, not to the form, so the typed room survives when build
  // replaces the body.
  room_ = new TextEditController(QStringLiteral("room"), QStringLiteral("预定房间"), {.maxLength = 30}, this);
  // The rows are a working copy: additions and changes go to rows_, and item_ keeps the details it
  // came with.
  rows_ = item_.details;
  if (action_ == PageMode::kEditing) {
    const Json record = appoint_token::recordOf(item_.data);
    if (record.contains("remark") && record["remark"].is_string()) remark_ = toQString(record["remark"].get<std::string>());
    cdate_ = item_.cdate.value_or(0);
    // The room kept with the pre-assignment, by its name in the room cache.
    const qint64 kept = record.contains("roomId") && record["roomId"].is_number_integer() ? record["roomId"].get<qint64>() : 0;
    // 0 means no room was kept. A room that is no longer in the cache leaves the field empty, and
    // the next save then sends room 0.
    if (kept != 0)
      for (const RoomEntity& r : GlobalInfo::rooms)
        if (r.id == kept) {
          room_->setText(r.name.value_or(QString()));
          break;
        }
  } else if (action_ == PageMode::kViewing) {
    cdate_ = item_.cdate.value_or(0);
  }
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  // Only the add page needs a ticking clock, since the time of an existing record does not move.
  if (isAdd_) {
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, [this] {
      if (timeRow_) timeRow_->setContent(timeText());
    });
    clock_->start();
  }
  // Must come after the layout is set, because build adds the body through layout().
  build();
}

// The hot keys are registered with the application, so they are taken back here and do not outlast
// the page.
void BvWorkOrderEditPage::dispose() {
  if (clock_) clock_->stop();
  if (!keys_.isEmpty()) HotKeys::unregisterHotKeys(keys_);
  keys_.clear();
  BasePage::dispose();
  if (room_) room_->dispose();
}

// Builds the whole body for the current action_. It runs once from initState and again when edit
// leaves viewing mode, so it first removes what the previous run left: the old body and the
// registered hot keys.
void BvWorkOrderEditPage::build() {
  const bool viewing = action_ == PageMode::kViewing;
  if (body_) {
    layout()->removeWidget(body_);
    // deleteLater destroys the old body only when control is back in the event loop. The pointers
    // to its lines and rows are replaced below before redraw uses them.
    body_->deleteLater();
  }
  auto* form = new QWidget();
  auto* fl = new QVBoxLayout(form);
  fl->setContentsMargins(0, 8, 0, 8);
  fl->setSpacing(2);
  if (!viewing)
    fl->addWidget(new ClickItem(QStringLiteral("添加服务"), QString(), [this] { selectBvService(); }));
  auto* section = new QLabel(QStringLiteral("服务列表"));
  section->setContentsMargins(12, 8, 12, 4);
  fl->addWidget(section);
  auto* lines = new QWidget();
  lines_ = new QVBoxLayout(lines);
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(2);
  fl->addWidget(lines);
  // The row is for display only; it has no tap action and is disabled in every mode.
  timeRow_ = new ClickItem(QStringLiteral("创建时间"), timeText(), {}, {.enabled = false});
  fl->addWidget(timeRow_);
  fl->addWidget(new TextFieldItem(room_, {.autoNumberZero = false, .enabled = !viewing}));
  remarkRow_ = new ClickItem(QStringLiteral("备注"), QString(), [this] { onTapRemark(); }, {.enabled = !viewing});
  fl->addWidget(remarkRow_);
  fl->addStretch(1);
  // Viewing mode gets neither button, and saveOrUpdate and createOrder refuse that mode as well.
  if (!viewing) {
    auto* bar = new QWidget();
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(12, 8, 12, 8);
    auto* save = new MyButton(QStringLiteral("保存"));
    save->setMinHeight(44);
    save->setMinWidth(MyButton::kFullWidth);
    save->setOnPressed([this] { onSave(); });
    auto* create = new MyButton(QStringLiteral("生成工单"));
    create->setMinHeight(44);
    create->setMinWidth(MyButton::kFullWidth);
    create->setOnPressed([this] { onCreateOrder(); });
    bl->addWidget(save, 1);
    bl->addWidget(create, 1);
    fl->addWidget(bar);
  }
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Tab goes from the title to "添加服务": the area itself is no stop.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(form);
  MyAppBar::Options bo;
  bo.title = action_ == PageMode::kAdd ? QStringLiteral("添加预派信息") : QStringLiteral("服务列表");
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  body_ = new BaseScaffold(scroll, so);
  layout()->addWidget(body_);
  // Ctrl+E turns the read-only page to change mode (while it is on top).
  if (!keys_.isEmpty()) HotKeys::unregisterHotKeys(keys_);
  // Cleared in every case, so that after the change to editing mode dispose does not unregister
  // the same keys again.
  keys_.clear();
  if (viewing && SpUtil::get(Prefs::hotkeyEdit)) {
    keys_ = {HotKey::make(Qt::Key_E, Qt::ControlModifier)};
    QPointer<BvWorkOrderEditPage> self(this);  // the hot keys are the application's
    HotKeys::registerHotKey(
        keys_.first(),
        [self](const HotKey&) {
          // The key can be pressed while another page covers this one, so the page has to exist,
          // be mounted and be on top before it reacts.
          if (self && self->mounted() && Utils::isTop(self)) self->edit();
        },
        {}, this);
  }
  redraw();
}

// Recreates the service lines from rows_ and refreshes the time and remark texts. Whatever changes
// rows_ or remark_ has to call it, as the widgets do not follow those members by themselves.
void BvWorkOrderEditPage::redraw() {
  if (!lines_) return;
  // takeAt hands the layout item over to the caller, so it is deleted here. The item does not own
  // its widget, which is released separately.
  while (QLayoutItem* it = lines_->takeAt(0)) {
    if (it->widget()) it->widget()->deleteLater();
    delete it;
  }
  for (int i = 0; i < rows_.size(); ++i) {
    // The line captures its position, not the row. That holds because each change to rows_ is
    // followed by a redraw, which creates the lines again with fresh positions.
    auto* line = new ClickItem(lineText(rows_.at(i)), QString(), [this, i] {
      openRow(i);
    });
    if (action_ == PageMode::kViewing && line->chevron()) line->chevron()->setVisible(false);
    lines_->addWidget(line);
  }
  if (timeRow_) timeRow_->setContent(timeText());
  if (remarkRow_) remarkRow_->setContent(remark_.isEmpty() ? QStringLiteral("请填写备注") : remark_);
}

// Only viewing can turn to editing; in the other modes the call does nothing, so input already
// made is not rebuilt.
void BvWorkOrderEditPage::edit() {
  if (action_ != PageMode::kViewing) return;
  action_ = PageMode::kEditing;
  build();
}

// The chosen services are appended after the existing ones. On a new pre-assignment they wait for
// "保存"; on an existing one they are saved at once, along with any other unsaved change, because
// the record is always sent whole.
void BvWorkOrderEditPage::selectBvService() {
  pushRouteResult(
      this, WorkOrderAddBvMultiServiceRoute{.rows = QList<AppointProEntity>()},
      [this](const QVariant& r) {
        rows_.append(r.value<QList<AppointProEntity>>());
        if (isAdd_) {
          redraw();
        } else {
          redraw();
          whileOpen(this, saveOrUpdate());
        }
      });
}

// A changed row replaces the old one on the page only; it reaches the server with the next save or
// opening.
void BvWorkOrderEditPage::openRow(int index) {
  if (index < 0 || index >= rows_.size()) return;
  pushRouteResult(
      this, BvUpdateServiceRoute{.row = rows_.at(index)},
      [this, index](const QVariant& r) {
        // The index is tested again because the result arrives later, when rows_ may differ. A
        // result of another type leaves the row as it was.
        if (!r.canConvert<AppointProEntity>() || index >= rows_.size()) return;
        rows_[index] = r.value<AppointProEntity>();
        redraw();
      });
}

void BvWorkOrderEditPage::onTapRemark() {
  if (action_ == PageMode::kViewing) return;
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注…"), remark_,
                                  [this](const QVariant& r) {
                                    remark_ = r.toString();
                                    redraw();
                                  });
}

// The room is typed as text, so its id is found by exact name and the first match wins. A text
// that matches no cached room gives 0.
qint64 BvWorkOrderEditPage::roomId() const {
  const QString name = room_ ? room_->getText() : QString();
  // Rooms without a name are passed over; otherwise an empty field would match the first of them.
  for (const RoomEntity& r : GlobalInfo::rooms)
    if (r.name.value_or(QString()) == name && r.name) return r.id.value_or(0);
  return 0;
}

// Builds the full record as it is stored with the token. A new one has id 0, store 0 and the
// current time; an existing one keeps its id and creation time and names the current store, or 0
// when none is loaded.
Json BvWorkOrderEditPage::record() const {
  Json details = Json::array();
  for (const AppointProEntity& p : rows_) details.push_back(p.toJson());
  Json r = Json::object();
  r["cdate"] = isAdd_ ? Clock::currentMs() : cdate_;
  r["details"] = std::move(details);
  r["id"] = isAdd_ ? 0 : item_.yuyueId.value_or(0);
  r["remark"] = toStd(remark_);
  r["roomId"] = roomId();
  r["storeId"] = isAdd_ ? 0 : (GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0);
  r["tokenId"] = item_.id.value_or(0);
  return r;
}

void BvWorkOrderEditPage::onSave() { whileOpen(this, saveOrUpdate()); }

void BvWorkOrderEditPage::onCreateOrder() { whileOpen(this, createOrder()); }

// Sends the whole record, not the differences. An empty service list is accepted here, unlike in
// createOrder, which treats it as a case of its own.
QCoro::Task<> BvWorkOrderEditPage::saveOrUpdate() {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (busy_ || !presenter || action_ == PageMode::kViewing) co_return;
  QPointer<BvWorkOrderEditPage> self(this);
  const Json r = record();
  Json form = Json::object();
  form["id"] = r["id"];
  form["tokenId"] = item_.id.value_or(0);
  // The record travels as JSON text inside the form, the same shape that recordOf decodes from the
  // token's data when the page is opened for editing.
  form["data"] = dumpJson(r);
  // Set before the wait, so a second press during the request returns at the guard above.
  busy_ = true;
  auto saving = presenter->pageRequest<Json>(endpoints::kOrderCreateorupdateyuyuetoken.url(), std::move(form));
  const NetResult<BaseEntity<Json>> answer = co_await saving;
  // The page may have been closed during the request; no member can be touched after that, not
  // even busy_.
  if (!self) co_return;
  // Released before the answer is examined, so after a failed save the page stays open with its
  // input and can save again.
  busy_ = false;
  if (!answer) co_return;
  // The button leaves with the token; a click beside the message only closes it.
  Toast::showDialog(
      this, isAdd_ ? QStringLiteral("添加预约信息成功") : QStringLiteral("修改预约信息成功"),
      [self] {
        if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(self->item_));
      },
      true);
}

// Opens a work order from the rows shown, saved or not, then asks whether to clock all of them on.
// The busy flag covers the dialogs as well as the requests.
QCoro::Task<> BvWorkOrderEditPage::createOrder() {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (busy_ || !presenter || action_ == PageMode::kViewing) co_return;
  QPointer<BvWorkOrderEditPage> self(this);
  const qint64 tokenId = item_.id.value_or(0);
  // Without rows nothing is posted from here: after the tip, the general order page opens for this
  // token. busy_ keeps a further press from stacking a second tip.
  if (rows_.isEmpty()) {
    busy_ = true;
    auto tip = Utils::showTipDialogAwait(this, QStringLiteral("您还未添加任何项目是否直接开单？"));
    co_await tip;
    if (!self) co_return;
    busy_ = false;
    pushRoute(this, WorkOrderEditRoute{.tokenId = tokenId});
    co_return;
  }
  Json order = Json::object();
  order["id"] = 0;
  order["roomId"] = roomId();
  order["orderDetail"] = appoint_token::orderRows(rows_, true);
  order["token"] = Json{{"id", tokenId}};
  order["remark"] = toStd(remark_);
  Json form = Json::object();
  form["id"] = 0;
  // The order is also sent as JSON text, in a single form field beside the id.
  form["workorder"] = dumpJson(order);
  busy_ = true;
  // opening_ is a member so that the outcome of an earlier press is still known at the next one; a
  // local request would forget it and could open a second order.
  auto opening = appoint_token::openOnce(opening_, *presenter, std::move(form), tokenId);
  const std::optional<qint64> opened = co_await opening;
  if (!self) co_return;
  if (!opened) {
    // Nothing is known to be opened, so the buttons work again and the next press goes through the
    // check in openOnce.
    busy_ = false;
    co_return;
  }
  // From here on busy_ stays set. The order exists, and neither a save nor another opening may
  // start from this page.
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("Tallora通用版"), QStringLiteral("开单成功，是否全部上钟？"));
  const bool all = co_await asking;
  if (!self) co_return;
  if (all) {
    auto assigning = presenter->pageRequest<Json>(endpoints::kOrderAssignall.url(), Json{{"id", *opened}});
    const NetResult<BaseEntity<Json>> r = co_await assigning;
    if (!self) co_return;
    if (!r) {
      // The order stands; the page stays, and a second opening is not offered.
      co_return;
    }
  }
  finishOpened();
}

// The change is announced before the page closes. Declining to clock on and a successful clocking
// on both end here; a failed one does not.
void BvWorkOrderEditPage::finishOpened() {
  ClientCacheHelper::instance().onDataChange(kBvEditQueueBit);
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item_));
}

}  // namespace tallora
