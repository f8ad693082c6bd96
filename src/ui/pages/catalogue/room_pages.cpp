/*
 * Lists the store's rooms and edits them through pages that pass results back to their opener. The
 * list fills GlobalInfo::rooms. A room editor works on a copied bed list and opens a bed editor
 * for a single bed, which answers with the changed bed or a DELETE marker. Only the room's save
 * sends the beds, inside the room's record; the saved room then updates the session list and goes
 * back to the opener. The QR page encodes the store, server and room ids and can write the painted
 * code to a file.
 */
#include "ui/pages/catalogue/room_pages.h"

#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/file_names.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/catalogue/option_switch_menu.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Tells the user about a missing right itself, so callers just stop on false.
bool mayKeepRooms() {
  if (GlobalInfo::hasAuth(AllAuth::rms)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

void setBarTitle(MyAppBar* bar, const QString& title) {
  // The bar is held through a QPointer and may be gone, so a null is accepted here.
  if (!bar || !bar->titleText()) return;
  bar->titleText()->setText(title);
  if (bar->titleGroup()) bar->titleGroup()->refresh();
}

QString modeTitle(PageMode mode, const char* what) {
  const QString w = QString::fromUtf8(what);
  switch (mode) {
    case BaseUpdateChangeDateState::kAdd: return QStringLiteral("添加") + w;
    case BaseUpdateChangeDateState::kEditing: return QStringLiteral("编辑") + w;
    default: return QStringLiteral("查看") + w;
  }
}

}  // namespace

// ---- the list ----

void RoomMainPresenter::loadData(const std::optional<BaseEntity<RoomEntity>>& envelope) {
  // The envelope is const, so the page data is dropped from a copy, and that copy is what the base
  // class gets.
  std::optional<BaseEntity<RoomEntity>> whole = envelope;
  if (whole) whole->page.reset();  // every room came in this answer
  // An absent envelope, or one without items, empties the session's rooms rather than keeping the
  // previous ones.
  GlobalInfo::rooms = whole && whole->items ? *whole->items : QList<RoomEntity>();
  BaseListPagePresenter::loadData(whole);
}

RoomMainPage::RoomMainPage(QWidget* parent) : BaseMainPageState(parent) { setObjectName(QStringLiteral("RoomMainPage")); }

QWidget* RoomMainPage::createBuildItem(int index) {
  const RoomEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.title = r->name.value_or(QString());
  o.description = r->remark.value_or(QString());
  // Captures the index, not the row pointer, because the list may have changed by the time of the
  // tap. The row is looked up again, nothing happens if it is gone, and the menu is handed a copy.
  o.onTapMenu = [this, index] {
    if (const RoomEntity* row = rowAt(index)) onTapMenu(RoomEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

void RoomMainPage::onTapAdd() {
  if (!mayKeepRooms()) return;
  showOptionSwitchMenu(this,
                       {{QStringLiteral("启用房间"), ZELKIOption::ENABLE_ROOM, QStringLiteral("房间已启用"),
                         QStringLiteral("房间已禁用")},
                        {QStringLiteral("启用床位"), ZELKIOption::ENABLE_BED, QStringLiteral("床位已启用"),
                         QStringLiteral("床位已禁用")}},
                       {{QStringLiteral("添加房间"), [this] {
                           // The qualified call runs the base class's add step; an unqualified one
                           // would come back to this override and show the menu again.
                           BaseMainPageState::onTapAdd();
                         }}});
}

// ---- the room ----

RoomEditPage::RoomEditPage(RoomEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<RoomEntity>(parent), action_(route.action), room_(std::move(route.room)) {
  setObjectName(QStringLiteral("RoomEditPage"));
}

// Defined here because the header only forward-declares KeyedRows, and destroying the unique_ptr
// needs the complete type.
RoomEditPage::~RoomEditPage() = default;

BasePresenter* RoomEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap RoomEditPage::getAllAuth() const { return {{0, AllAuth::rms}, {1, AllAuth::rms}}; }

QString RoomEditPage::pageTitle() const { return modeTitle(pageMode, "房间"); }

void RoomEditPage::initState() {
  BaseUpdateChangeState<RoomEntity>::initState();
  remark = item.remark.value_or(QString());
  // Copies through the record's JSON: nothing reaches the room before it is saved.
  beds.clear();
  for (const WorkBedEntity& b : item.bedList.value_or(QList<WorkBedEntity>())) beds << WorkBedEntity::fromJson(b.toJson());
  initControllerMap({new TextEditController(QStringLiteral("name"), QStringLiteral("房间名称"),
                                            {.text = item.name.value_or(QString())}, this)});
  bar_ = makeAppBar(pageTitle());
  // Both the name controller and rows_ must exist before redraw: it returns at once without rows_,
  // and it uses the controller without a null check.
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void RoomEditPage::redraw() {
  if (!rows_) return;
  setBarTitle(bar_, pageTitle());
  const bool editable = pageMode != kViewing;
  field("name")->setEnabled(editable);
  // The enabled flag is given to a ClickItem only when it is built, so the mode is part of the
  // row's key: "remark@view" and "remark@edit" are two different rows.
  const QString mode = editable ? QStringLiteral("@edit") : QStringLiteral("@view");
  KeyedRows& rows = *rows_;
  if (pageMode != kAdd)
    rows.row<ClickItem>(QStringLiteral("qr"), [&] {
      return new ClickItem(QStringLiteral("房间二维码"), QString(), [this] {
        pushRoute(this, RoomQrRoute{.room = item});
      });
    });
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(field("name")); });
  rows.row<ClickItem>(QStringLiteral("remark") + mode, [&] {
        return new ClickItem(
            QStringLiteral("房间备注"), remark,
            [this] {
              editRemark();
            },
            {.enabled = editable});
      })->setContent(remark);
  rows.row<FocusText>(QStringLiteral("bedsHeading"), [] {
    auto* heading = new FocusText(QStringLiteral("床位列表"));
    heading->setPadding(8);
    return heading;
  });
  if (editable)
    rows.row<ClickItem>(QStringLiteral("addBed"), [&] {
      return new ClickItem(QStringLiteral("添加床位"), QString(), [this] {
        addBed();
      });
    });
  for (int i = 0; i < beds.size(); ++i) {
    const QString name = beds[i].name.value_or(QString());
    const QString bedRemark = beds[i].remark.value_or(QString());
    rows.row<ClickItem>(QStringLiteral("bed%1").arg(i) + mode, [&] {
          return new ClickItem(
              name, bedRemark,
              [this, i] {
                openBed(i);
              },
              {.enabled = editable});
        })->setContent(bedRemark);
  }
  rows.place();
}

void RoomEditPage::editRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写房间备注"), remark, [this](const QVariant& r) {
    // A result that is no text, such as the invalid variant of a page closed without an answer,
    // leaves the remark alone. An empty text is accepted and clears it.
    if (!r.canConvert<QString>()) return;
    remark = r.toString();
    redraw();
  });
}

void RoomEditPage::addBed() {
  pushRouteResult(this, BedEditRoute{}, [this](const QVariant& r) {
    // Compares the exact type, so only a returned bed is appended. It lives in `beds` alone until
    // the room is saved.
    if (r.metaType() != QMetaType::fromType<WorkBedEntity>()) return;
    beds.append(r.value<WorkBedEntity>());
    redraw();
  });
}

// Replaces or removes one bed of the local copy, depending on the type of the result. With beds A,
// B, C, a DELETE for index 1 leaves A, C; the removal reaches the server when the room's save
// sends the shorter list.
void RoomEditPage::openBed(int index) {
  if (pageMode == kViewing || index < 0 || index >= beds.size()) return;
  pushRouteResult(
      this, BedEditRoute{.action = pageMode, .bed = beds[index]},
      [this, index](const QVariant& r) {
        // Checked again because `beds` may have become shorter while the bed editor was open.
        if (index >= beds.size()) return;
        if (r.metaType() == QMetaType::fromType<WorkBedEntity>()) {
          beds[index] = r.value<WorkBedEntity>();
        } else if (r.metaType() == QMetaType::fromType<OperationType>() &&
                   r.value<OperationType>() == OperationType::DELETE) {
          beds.removeAt(index);
        } else {
          return;
        }
        redraw();
      });
}

void RoomEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> RoomEditPage::saveOrUpdate() {
  // saving_ keeps a second tap or shortcut from sending the room twice while a request is pending.
  // It is tested first, so such a repeat shows no message either.
  if (saving_ || !mayKeepRooms()) co_return;
  const QString name = field("name")->getText();
  if (name.isEmpty()) co_return Toast::show(QStringLiteral("请输入房间名称"));
  Json bedList = Json::array();
  for (const WorkBedEntity& b : beds) bedList.push_back(b.toJson());
  const qint64 id = item.id.value_or(0);
  const Json record{{"name", toStd(name)}, {"remark", toStd(remark)}, {"bedList", bedList}, {"id", id}};
  // The record travels as JSON text inside the form's "room" value, not as a nested object. The
  // form's own id is added only when editing; a new room carries id 0 within the record and none
  // beside it.
  Json form{{"room", dumpJson(record)}};
  if (pageMode == kEditing) form["id"] = id;
  const bool adding = pageMode == kAdd;
  saving_ = true;
  auto saving = pageRequest<RoomEntity>(adding ? endpoints::kRoomCreate.url() : endpoints::kRoomUpdate.url(),
                                        std::move(form));
  const NetResult<BaseEntity<RoomEntity>> done = co_await saving;
  // Returns before touching any member, since the page may no longer exist after a cancel. Other
  // errors clear saving_ below, so the user can try again with the entries still in place.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  // Starts from the current item so that values this form does not edit survive. The answer's id,
  // beds and display texts are laid over it, then the name and remark as they were sent. `beds`
  // must be updated before it is copied into `saved`.
  RoomEntity saved = item;
  if (done.value().object) {
    const RoomEntity& kept = *done.value().object;
    saved.id = kept.id;
    // The server numbers new beds and gives the room and its beds the texts lines show.
    if (kept.bedList) beds = *kept.bedList;
    if (kept.item) saved.item = kept.item;
    if (kept.description) saved.description = kept.description;
  }
  saved.name = name;
  saved.remark = remark;
  saved.bedList = beds;
  item = saved;
  Utils::updateItemInfo(saved, GlobalInfo::rooms, adding ? 0 : 1);
  auto tip = pageTip(this, adding ? QStringLiteral("房间添加成功") : QStringLiteral("房间修改成功"));
  // The opener receives the whole saved room, and only when the awaited tip yields true.
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

void RoomEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  // Wraps the caller's callback so the room leaves the session list first and the callback already
  // sees the shorter list. The callback defaults to an empty function, and calling that would
  // throw, hence the test.
  BaseUpdateChangeState<RoomEntity>::onTapDeleteWithCallback(id, [id, callback] {
    GlobalInfo::rooms.removeIf([id](const RoomEntity& r) { return r.id.value_or(0) == id; });
    if (callback) callback();
  });
}

// ---- the bed ----

BedEditPage::BedEditPage(BedEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<WorkBedEntity>(parent), action_(route.action), bed_(std::move(route.bed)) {
  setObjectName(QStringLiteral("BedEditPage"));
}

BedEditPage::~BedEditPage() = default;

BasePresenter* BedEditPage::createPresenter() { return new BasePagePresenter(); }

QString BedEditPage::pageTitle() const { return modeTitle(pageMode, "床位"); }

void BedEditPage::initState() {
  BaseUpdateChangeState<WorkBedEntity>::initState();
  remark = item.remark.value_or(QString());
  initControllerMap(
      {new TextEditController(QStringLiteral("name"), QStringLiteral("名称"), {.text = item.name.value_or(QString())}, this)});
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void BedEditPage::redraw() {
  // A mode change also calls redraw, so it has to cope with rows_ not being there yet.
  if (!rows_) return;
  setBarTitle(bar_, pageTitle());
  const bool editable = pageMode != kViewing;
  // The name stays editable while viewing, as the bed's own list shows it.
  field("name")->setEnabled(editable);
  KeyedRows& rows = *rows_;
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(field("name")); });
  rows.row<ClickItem>(QStringLiteral("remark") + (editable ? QStringLiteral("@edit") : QStringLiteral("@view")), [&] {
        return new ClickItem(
            QStringLiteral("床位备注"), remark,
            [this] {
              editRemark();
            },
            {.enabled = editable});
      })->setContent(remark);
  rows.place();
}

void BedEditPage::editRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写床位备注"), remark, [this](const QVariant& r) {
    if (!r.canConvert<QString>()) return;
    remark = r.toString();
    redraw();
  });
}

void BedEditPage::saveOrUpdate() {
  const QString name = field("name")->getText();
  if (name.isEmpty()) return Toast::show(QStringLiteral("请输入床位名称"));
  // Works on a copy of the item, so the id and the values not shown here go back with the bed,
  // while the editor's own item stays as it was.
  WorkBedEntity bed = item;
  bed.name = name;
  bed.remark = remark;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(bed));
}

// A bed without an id, one the server has not numbered yet, is turned away with a message. The
// callback is ignored and the base version is not called, because the deletion travels as this
// page's result.
void BedEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()>) {
  if (id == 0) return Toast::show(QStringLiteral("请选择要删除的床位"));
  whileOpen(this, askDelete());
}

QCoro::Task<> BedEditPage::askDelete() {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要删除该床位吗？"));
  // RoomEditPage::openBed recognises this result by its type, OperationType, and then by its
  // value. Declining the question keeps the page open.
  if (co_await asking) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

// ---- the QR code ----

QrCodeView::QrCodeView(const QString& text, int side, QWidget* parent) : QWidget(parent), matrix_(encodeQr(text)) {
  setFixedSize(side, side);
  setAccessibleName(QStringLiteral("房间二维码"));
}

void QrCodeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // Without a matrix the view stays a plain white square.
  if (!matrix_ || matrix_->width <= 0) return;
  // A quiet zone of four modules on each side.
  const int modules = matrix_->width + 8;
  // A fractional unit lets the code fill the view exactly. A matrix 21 wide gives 29 modules; at
  // 350 pixels each is about 12.07 wide, and the first dark one can start at about 48.3.
  const double unit = double(width()) / modules;
  // An outline would spill over into the neighbouring modules, so they are only filled.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (int y = 0; y < matrix_->width; ++y)
    for (int x = 0; x < matrix_->width; ++x)
      if (matrix_->at(x, y)) p.drawRect(QRectF((x + 4) * unit, (y + 4) * unit, unit, unit));
}

RoomQrPage::RoomQrPage(RoomQrRoute route, QWidget* parent) : RequestingPage(parent), room_(std::move(route.room)) {
  setObjectName(QStringLiteral("RoomQrPage"));
}

BasePresenter* RoomQrPage::createPresenter() { return new BasePagePresenter(); }

QString RoomQrPage::qrText(qint64 storeId, qint64 serverId, qint64 roomId) {
  return QStringLiteral(R"(zelclient://{"store":%1, "server":%2, "room":%3})").arg(storeId).arg(serverId).arg(roomId);
}

QString RoomQrPage::relativePath() const {
  // Only the name is cleaned, so the slash before it still separates the folder from the file.
  return QStringLiteral("房间二维码/") + safeFileName(room_.name.value_or(QString())) + QStringLiteral(".png");
}

void RoomQrPage::initState() {
  RequestingPage::initState();
  // A missing store, account or server counts as id 0, and the code is drawn all the same.
  const qint64 store = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  const qint64 server =
      GlobalInfo::account && GlobalInfo::account->server ? GlobalInfo::account->server->id.value_or(0) : 0;
  text_ = qrText(store, server, room_.id.value_or(0));
  MyAppBarOptions bo;
  bo.title = QStringLiteral("查看房间二维码");
  auto* bar = new MyAppBar(bo);
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  // The view encodes the text in its constructor, so text_ has to be complete by now; changing it
  // later would not alter the picture.
  view_ = new QrCodeView(text_, 350);
  column->addStretch();
  column->addWidget(view_, 0, Qt::AlignHCenter);
  auto* save = new MyButton(QStringLiteral("保存"));
  save->setOnPressed([this] {
    saveOrUpdate();
  });
  column->addWidget(save, 0, Qt::AlignHCenter);
  column->addStretch();
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
}

void RoomQrPage::saveOrUpdate() {
  // Written at once: the callbacks run before it returns.
  Utils::saveCapturePng2File(
      view_, relativePath(), [this](const QString& path) { whileOpen(this, offerToOpen(path)); },
      [] { Toast::show(QStringLiteral("保存失败！")); });
}

// Takes the path by value: the coroutine outlives the callback that starts it, and a reference
// could dangle while the question is open.
QCoro::Task<> RoomQrPage::offerToOpen(QString path) {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("保存成功，是否打开文件？"));
  const bool yes = co_await asking;
  if (yes) UrlLauncher::instance().openUrl(QUrl::fromLocalFile(path).toString());
}

}  // namespace tallora
