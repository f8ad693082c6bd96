/*
 * Edits the official account's menu, a two-level tree of buttons, and on a second page one custom
 * button. The stored JSON texts are read from the session into the menu and a list of recycled
 * buttons; the dialogs change these in memory, and redraw rebuilds the rows from them. Nothing
 * reaches the server until the save, after which the session takes over the very texts that were
 * posted. Dialog callbacks run later, so they hold positions and look the list up again through
 * listOf. The custom page returns its button as a navigation result, which addCustom appends.
 */
#include "ui/pages/wechat/wx_menu_pages.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/entity/json_convert.h"
#include "core/enums/zelto.h"
#include "core/global/global_info.h"
#include "core/net/dio_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/state_layout.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

const QString kWxmUnreadable = QStringLiteral("菜单数据读取失败");
const QString kWxmNameHint = QStringLiteral("请填写名称...");

// Ids of the rows of the two dialogs.
enum WxmAction : qint64 { wxmRename, wxmUp, wxmDown, wxmRemove, wxmAddSub };
enum WxmAddItem : qint64 { wxmEmpty = -2, wxmCustom = -1 };  // 0 and up: a recycled button

// An unset type and an empty one count the same. Such a button has no action yet, which is what
// lets a top-level one take sub-buttons.
bool wxmTypeEmpty(const WxMenuMenuButton& b) { return b.type.value_or(QString()).isEmpty(); }

// A stored JSON text: none for an empty text, an error for one that does not parse.
std::optional<Json> wxmParse(const QString& text, bool& failed) {
  // The failed flag is only ever set here, never cleared, so one flag can run through several
  // calls: once a text has failed, later calls return nothing too.
  if (text.isEmpty()) return std::nullopt;
  // The last argument turns exceptions off; bad text comes back as a discarded value instead.
  Json j = Json::parse(text.toStdString(), nullptr, false);
  if (j.is_discarded()) failed = true;
  // A literal null is no error: saveForm writes exactly that when there is no recycled list.
  if (failed || j.is_null()) return std::nullopt;
  return j;
}

// The page as its rows over "保存", titled.
MyButton* wxmScaffold(QWidget* page, const QString& title, QWidget* body, MyAppBar::Options bar = {}) {
  // Only the rows scroll; the save button sits below them and stays in view. It is returned
  // without a handler, so each caller decides whether and to what it is connected.
  auto* col = new QWidget();
  auto* lay = new QVBoxLayout(col);
  lay->setContentsMargins(0, 0, 0, 12);
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(body);
  // The stretch gives the rows all spare height, which keeps the button at the bottom.
  lay->addWidget(scroll, 1);
  auto* save = new MyButton(QStringLiteral("保存"));
  save->setMinWidth(MyButton::kFullWidth);
  save->setMinHeight(48);
  auto* padded = new QWidget();
  auto* pl = new QVBoxLayout(padded);
  pl->setContentsMargins(16, 0, 16, 0);
  pl->addWidget(save);
  lay->addWidget(padded);
  bar.title = title;
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new BaseScaffold(col, so));
  return save;
}

}  // namespace

// ---- the menu ----

WxMenuEditPage::WxMenuEditPage(QWidget* parent) : RequestingPage(parent) {
  setObjectName(QStringLiteral("WxMenuEditPage"));
}

// The kind decides, through findPType, which recycled buttons may be offered. A newWxh of 1 gives
// 1 when closeWxh is true and 2 when it is false or unset; any other newWxh gives 0, whatever
// closeWxh says.
int WxMenuEditPage::menuKindOf(std::optional<qint64> newWxh, std::optional<bool> closeWxh) {
  if (newWxh.value_or(0) != 1) return 0;
  return closeWxh.value_or(false) ? 1 : 2;
}

void WxMenuEditPage::load() {
  const Finance* f = GlobalInfo::finance ? &*GlobalInfo::finance : nullptr;
  menuKind = f ? menuKindOf(f->newWxh, f->closeWxh) : 0;
  const QString menuText = GlobalInfo::wxBoss ? GlobalInfo::wxBoss->menu.value_or(QString()) : QString();
  const QString extraText = GlobalInfo::wxBoss ? GlobalInfo::wxBoss->extraInfos.value_or(QString()) : QString();
  bool failed = false;
  // Text that parses can still hold fields of the wrong type, and the conversion may throw; that
  // counts as unreadable as well.
  try {
    if (const auto j = wxmParse(menuText, failed)) {
      if (!j->is_object()) failed = true;
      else menu = WxMenuEntity::fromJson(*j);
    }
    if (const auto j = wxmParse(extraText, failed)) {
      // Valid JSON that is not an array is a failure, not an empty list.
      const auto list = j->is_array() ? fromJsonAsT<QList<WxMenuMenuButton>>(*j) : std::nullopt;
      if (list) recycled = *list;
      else failed = true;
    }
  } catch (const std::exception&) {
    failed = true;
  }
  unreadable = failed;
  // One bad text discards both: a menu that was read well is dropped too if the recycled list was
  // not, so no half-read state is shown.
  if (unreadable) {
    menu = WxMenuEntity();
    recycled.reset();
  }
  // From here on both optionals are set. The other methods dereference them without a test, so no
  // edit may reset them.
  if (!menu.menu) menu.menu = WxMenuMenu();
  if (!menu.menu->button) menu.menu->button = QList<WxMenuMenuButton>();
}

void WxMenuEditPage::initState() {
  RequestingPage::initState();
  // Must come before the rest: unreadable decides whether the save button is connected, and redraw
  // needs the menu filled in.
  load();
  auto* body = new QWidget();
  rows_ = new QVBoxLayout(body);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  MyAppBar::Options bar;
  bar.actionName = QStringLiteral("添加菜单");
  bar.onPressed = [this] { onTapAdd(); };
  save_ = wxmScaffold(this, QStringLiteral("自定义公众号菜单设置"), body, std::move(bar));
  // An unreadable stored menu is never saved over: the button stays off.
  if (!unreadable) save_->setOnPressed([this] { whileOpen(this, saveOrUpdate()); });
  redraw();
}

// The pointer leads into the menu itself, so it is good only until the lists change; callers fetch
// it again after each dialog. Null means that the parent is out of range or has no sub-list.
QList<WxMenuMenuButton>* WxMenuEditPage::listOf(int parent) {
  QList<WxMenuMenuButton>& top = *menu.menu->button;
  if (parent == kTopList) return &top;
  if (parent < 0 || parent >= top.size() || !top[parent].sub_button) return nullptr;
  return &*top[parent].sub_button;
}

// Gives the names in the order redraw shows them: a top button, its sub-buttons, then the next top
// button.
QStringList WxMenuEditPage::rowTexts() const {
  QStringList out;
  for (const WxMenuMenuButton& b : *menu.menu->button) {
    out << b.name.value_or(QString());
    if (b.sub_button)
      for (const WxMenuMenuButton& s : *b.sub_button) out << s.name.value_or(QString());
  }
  return out;
}

void WxMenuEditPage::redraw() {
  // takeAt hands over the layout item, which is deleted here; spacers have no widget. The widgets
  // go through deleteLater because a redraw can stem from a tap on one of these very rows.
  while (QLayoutItem* it = rows_->takeAt(0)) {
    if (QWidget* w = it->widget()) w->deleteLater();
    delete it;
  }
  const QList<WxMenuMenuButton>& top = *menu.menu->button;
  if (top.isEmpty()) {
    // An empty list has two causes, and the user is told which: stored data that could not be
    // read, or a menu without buttons.
    rows_->addWidget(unreadable ? new StateLayout(StateType::data, kWxmUnreadable) : new StateLayout(StateType::empty));
    return;
  }
  const auto row = [&](const QString& title, const QString& subtitle, int parent, int index) {
    BaseListItem::Options o;
    o.title = title;
    o.subtitle = subtitle;
    o.description = QString();
    o.tag = QString();
    o.onTapMenu = [this, parent, index] { onTapWxMenu(parent, index); };
    rows_->addWidget(new BaseListItem(std::move(o)));
  };
  // The position passed with each row is what listOf understands: kTopList and i for a top button,
  // i and s for a sub-button of it.
  for (int i = 0; i < top.size(); ++i) {
    row(top[i].name.value_or(QString()), QStringLiteral("一级菜单"), kTopList, i);
    if (top[i].sub_button)
      for (int s = 0; s < top[i].sub_button->size(); ++s) row((*top[i].sub_button)[s].name.value_or(QString()), {}, i, s);
    rows_->addSpacing(16);
  }
  rows_->addStretch(1);
}

void WxMenuEditPage::onTapAdd() {
  if (unreadable) return Toast::show(kWxmUnreadable);
  // Checked before the choice opens, so it covers empty, custom and recycled buttons at once.
  if (menu.menu->button->size() >= kMaxTop) return Toast::show(QStringLiteral("一级菜单最多3个"));
  addItem(kTopList, true, QStringLiteral("添加菜单"));
}

void WxMenuEditPage::onTapWxMenu(int parent, int index) {
  QList<WxMenuMenuButton>* list = listOf(parent);
  if (!list || index < 0 || index >= list->size()) return;
  QList<ObjectItemEntity> items{ObjectItemEntity(wxmRename, QStringLiteral("修改名称"))};
  // Moves are offered only where there is a neighbour: of three buttons, the first cannot go up
  // nor the last down. The swaps in the callback rely on this.
  if (index > 0) items << ObjectItemEntity(wxmUp, QStringLiteral("上移"));
  if (index < list->size() - 1) items << ObjectItemEntity(wxmDown, QStringLiteral("下移"));
  items << ObjectItemEntity(wxmRemove, QStringLiteral("移除"));
  // WeChat shows two levels only: a sub-button holds no buttons of its own.
  if (parent == kTopList && wxmTypeEmpty((*list)[index]))
    items << ObjectItemEntity(wxmAddSub, QStringLiteral("添加子菜单"));
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), items, [this, parent, index](const ObjectItemEntity& r) {
        // Looked up again, since the list may have changed while the dialog was open.
        QList<WxMenuMenuButton>* l = listOf(parent);
        if (!l || index >= l->size()) return;
        switch (r.id.value_or(-1)) {
          case wxmRename: return rename(parent, index, QStringLiteral("修改名称"), kWxmNameHint);
          case wxmUp: l->swapItemsAt(index, index - 1); break;
          case wxmDown: l->swapItemsAt(index, index + 1); break;
          case wxmRemove:
            // A removed button is kept, not lost: it joins the recycled list, which is created on
            // the first removal and saved along with the menu. Sub-buttons go with their parent.
            if (!recycled) recycled = QList<WxMenuMenuButton>();
            recycled->append(l->takeAt(index));
            break;
          case wxmAddSub: {
            WxMenuMenuButton& b = (*l)[index];
            if (b.sub_button && b.sub_button->size() >= kMaxSub) return Toast::show(QStringLiteral("子菜单最多5个"));
            // The list has to exist before addItem, because its callbacks reach it through listOf,
            // which returns null for a parent without one.
            if (!b.sub_button) b.sub_button = QList<WxMenuMenuButton>();
            // Leaves without a redraw, as nothing has been added yet; the dialog that appends does
            // the redraw.
            return addItem(index, false, QStringLiteral("添加子菜单"));
          }
          default: return;
        }
        redraw();
      });
}

void WxMenuEditPage::rename(int parent, int index, const QString& title, const QString& hint) {
  QList<WxMenuMenuButton>* list = listOf(parent);
  if (!list || index >= list->size()) return;
  InputDialogOptions o;
  o.hintText = hint;
  o.min = 1;
  o.max = 10;
  o.value = (*list)[index].name.value_or(QString());
  Utils::showInputDialog(
      this,
      [this, parent, index](const QString& text) {
        // Position checked once more on confirming; if the button is gone, the typed name is
        // dropped.
        QList<WxMenuMenuButton>* l = listOf(parent);
        if (!l || index >= l->size()) return;
        (*l)[index].name = text;
        redraw();
      },
      title, o);
}

void WxMenuEditPage::addItem(int parent, bool isTop, const QString& title) {
  QList<ObjectItemEntity> items;
  // An empty button exists to hold sub-buttons, so it is offered at the top level only.
  if (isTop) items << ObjectItemEntity(wxmEmpty, QStringLiteral("空菜单"));
  items << ObjectItemEntity(wxmCustom, QStringLiteral("自定义格式"));
  if (recycled) {
    // The id of a choice is the index in the recycled list, not in the dialog. With three entries
    // and the second already in the menu, the ids are 0 and 2.
    for (int i = 0; i < recycled->size(); ++i) {
      const QString pType = (*recycled)[i].p_type.value_or(QString());
      if (menu.menu->hasButtonByPType(pType)) continue;
      // Types unknown to the present menu kind are left out, though they stay in the recycled
      // list.
      if (const auto kind = findPType(menuKind, pType)) items << ObjectItemEntity(i, enumTitle(*kind));
    }
  }
  DialogSelectUtils::showListSelectWithItemDialog(this, title, items, [this, parent](const ObjectItemEntity& r) {
    // A choice without an id is taken as the custom one. After the two tests below, only the empty
    // button remains.
    const qint64 id = r.id.value_or(wxmCustom);
    if (id == wxmCustom) return whileOpen(this, addCustom(parent));
    if (id >= 0) return addRecycled(parent, static_cast<int>(id));
    InputDialogOptions o;
    o.hintText = QStringLiteral("请填写菜单名称...");
    o.min = 1;
    o.max = 10;
    Utils::showInputDialog(
        this,
        [this](const QString& text) {
          // Only the name is set. The type stays empty, so the new row offers to add sub-buttons.
          WxMenuMenuButton b;
          b.name = text;
          menu.menu->button->append(b);
          redraw();
        },
        QStringLiteral("空菜单"), o);
  });
}

void WxMenuEditPage::addRecycled(int parent, int recycledIndex) {
  if (!recycled || recycledIndex >= recycled->size()) return;
  // A copy, because the recycled list may change while the name is being typed.
  const WxMenuMenuButton source = (*recycled)[recycledIndex];
  const auto kind = findPType(menuKind, source.p_type.value_or(QString()));
  if (!kind) return;
  InputDialogOptions o;
  o.hintText = kWxmNameHint;
  o.min = 1;
  o.max = 10;
  o.value = source.name.value_or(QString());
  Utils::showInputDialog(
      this,
      [this, parent, source](const QString& text) {
        QList<WxMenuMenuButton>* l = listOf(parent);
        if (!l) return;
        // Carries over these four fields only; the name is the one typed, with the old one as the
        // suggestion.
        WxMenuMenuButton b;
        b.name = text;
        b.url = source.url;
        b.p_type = source.p_type;
        b.type = source.type;
        l->append(b);
        // Removes by type and not by index, which may have shifted meanwhile. Two recycled entries
        // of one type both go, as the type is now in the menu.
        if (recycled) recycled->removeIf([&](const WxMenuMenuButton& r) { return r.p_type == source.p_type; });
        redraw();
      },
      enumTitle(*kind), o);
}

QCoro::Task<> WxMenuEditPage::addCustom(int parent) {
  auto opening = pagePushAndWait(this, routeText(SettingCustomWxMenuRoute{}));
  const std::optional<QVariant> result = co_await opening;
  // Coming back without a result, or with one of another type, changes nothing.
  if (!result || result->metaType() != QMetaType::fromType<WxMenuMenuButton>()) co_return;
  // The parent is resolved after the wait, not before, so that no pointer into the menu is held
  // across it.
  QList<WxMenuMenuButton>* l = listOf(parent);
  if (!l) co_return;
  l->append(result->value<WxMenuMenuButton>());
  redraw();
}

// Both menu and extra are sent as JSON text inside strings, not as nested objects. An absent
// recycled list becomes "null" and an emptied one "[]", so the two stay distinct when load reads
// them back.
Json WxMenuEditPage::saveForm() const {
  const qint64 account = GlobalInfo::account ? GlobalInfo::account->id.value_or(0) : 0;
  Json extra = Json::array();
  if (recycled)
    for (const WxMenuMenuButton& b : *recycled) extra.push_back(b.toJson());
  return Json{{"cloudId", account},
              {"menu", menu.toJson().dump()},
              {"extra", recycled ? extra.dump() : std::string("null")}};
}

QCoro::Task<> WxMenuEditPage::saveOrUpdate() {
  if (saving_ || unreadable) co_return;
  if (menu.menu->button->isEmpty()) {
    Toast::show(QStringLiteral("请添加菜单"));
    co_return;
  }
  saving_ = true;
  // Kept through the wait, so the session later gets exactly what was posted even if the menu has
  // been edited since.
  const Json form = saveForm();
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto saving = pageRequest<Json>(endpoints::account::kAuthSavewxmenuinfo.url(), form, o);
  const NetResult<BaseEntity<Json>> r = co_await saving;
  // Cleared before the result is looked at, so that a failed save can be tried again.
  saving_ = false;
  if (!r) co_return;
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  const bool open = co_await tip;
  // The session follows the saved menu even when the page has closed meanwhile.
  if (!GlobalInfo::wxBoss) GlobalInfo::wxBoss = WxBossEntity();
  GlobalInfo::wxBoss->menu = QString::fromStdString(form["menu"].get<std::string>());
  GlobalInfo::wxBoss->extraInfos = QString::fromStdString(form["extra"].get<std::string>());
  if (open) NavigatorUtils::goBack(this);
}

// ---- one custom button ----

namespace {

struct WxmField {
  const char* key;
  const char* title;
  int max;
};
// The order matters: initState pairs these rows with the button's fields by position, and setKind
// shows and hides them by index.
constexpr WxmField kWxmFields[] = {
    {"name", "菜单名称", 10}, {"url", "链接", 100}, {"appid", "小程序appid", 30}, {"pagepath", "小程序页面路径", 30}};

QString wxmKindText(int kind) { return kind == 1 ? QStringLiteral("自定义小程序") : QStringLiteral("自定义网页"); }

}  // namespace

WxCustomMenuEditPage::WxCustomMenuEditPage(SettingCustomWxMenuRoute route, QWidget* parent)
    : BasePage(parent), button(std::move(route.button)), action(route.action) {
  setObjectName(QStringLiteral("WxCustomMenuEditPage"));
}

void WxCustomMenuEditPage::initState() {
  BasePage::initState();
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  type_ = new ClickItem(QStringLiteral("类型"), wxmKindText(kind), [this] { selectType(); });
  col->addWidget(type_);
  // Same order as kWxmFields: name, url, appid, pagepath.
  const OptionalText* initial[] = {&button.name, &button.url, &button.appid, &button.pagepath};
  for (int i = 0; i < 4; ++i) {
    TextEditOptions o;
    o.maxLength = kWxmFields[i].max;
    o.text = initial[i]->value_or(QString());
    auto* c = new TextEditController(QString::fromLatin1(kWxmFields[i].key), QString::fromUtf8(kWxmFields[i].title), o, this);
    controllers_ << c;
    fields_ << new TextFieldItem(c);
    col->addWidget(fields_.last());
  }
  col->addStretch(1);
  save_ = wxmScaffold(this, action == PageMode::kAdd ? QStringLiteral("添加自定义菜单") : QStringLiteral("编辑自定义菜单"), body);
  save_->setOnPressed([this] { whileOpen(this, saveOrUpdate()); });
  // Comes last because it works on the type row and all four fields, which must exist by then.
  setKind(0);
}

// Null for an unknown key. saveOrUpdate uses the result untested, so the keys it asks for must
// match those in kWxmFields.
TextEditController* WxCustomMenuEditPage::controller(const QString& key) const {
  for (TextEditController* c : controllers_)
    if (c->fieldKey() == key) return c;
  return nullptr;
}

bool WxCustomMenuEditPage::rowShown(const QString& key) const {
  // isHidden asks about the row's own flag, so the answer also holds while the page itself is not
  // on screen.
  for (int i = 0; i < controllers_.size(); ++i)
    if (controllers_[i]->fieldKey() == key) return !fields_[i]->isHidden();
  return false;
}

void WxCustomMenuEditPage::setKind(int k) {
  kind = k;
  type_->setContent(wxmKindText(kind));
  // The name row is left alone, as both kinds need it. Hidden rows keep their text, so switching
  // the kind and back loses nothing typed.
  fields_[1]->setVisible(kind == 0);
  fields_[2]->setVisible(kind == 1);
  fields_[3]->setVisible(kind == 1);
}

void WxCustomMenuEditPage::selectType() {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("类型选择"), {ObjectItemEntity(0, wxmKindText(0)), ObjectItemEntity(1, wxmKindText(1))},
      [this](const ObjectItemEntity& r) { setKind(static_cast<int>(r.id.value_or(0))); });
}

QCoro::Task<> WxCustomMenuEditPage::saveOrUpdate() {
  if (saving_) co_return;
  // Taken as typed: a label or link may carry spaces on purpose.
  const QString name = controller(QStringLiteral("name"))->getText();
  const QString url = controller(QStringLiteral("url"))->getText();
  const QString appid = controller(QStringLiteral("appid"))->getText();
  const QString pagepath = controller(QStringLiteral("pagepath"))->getText();
  QString refusal;
  // The first missing field decides the message. Only fields of the chosen kind are tested, since
  // the others are hidden from the user.
  if (name.isEmpty()) refusal = QStringLiteral("请输入菜单名称");
  else if (kind == 0 && url.isEmpty()) refusal = QStringLiteral("请输入链接");
  else if (kind == 1 && appid.isEmpty()) refusal = QStringLiteral("请输入小程序appid");
  else if (kind == 1 && pagepath.isEmpty()) refusal = QStringLiteral("请输入小程序页面路径");
  if (!refusal.isEmpty()) {
    Toast::show(refusal);
    co_return;
  }
  saving_ = true;
  button.name = name;
  // Writes the type and just the fields belonging to it; text left in hidden rows does not reach
  // the button.
  if (kind == 1) {
    button.type = QStringLiteral("miniprogram");
    button.appid = appid;
    button.pagepath = pagepath;
  } else {
    button.type = QStringLiteral("view");
    button.url = url;
  }
  auto tip = pageTip(this, action == PageMode::kAdd ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
  const bool open = co_await tip;
  // The result has to be a WxMenuMenuButton, the type that addCustom tests for before appending
  // it.
  if (open) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(button));
}

}  // namespace tallora
