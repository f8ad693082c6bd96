/*
 * Holds two pages: one lists the display settings and applies text size and weight as soon as they
 * are chosen, the other edits one of five lists of on/off entries, picked by mode number. The
 * editor reads its mode's stored object into map_, builds items_ from the matching enum, and lets
 * the rows write back into map_; only a save stores map_. Modes 0, 1, 2 and 4 use check boxes,
 * while mode 3 is a list of phone tiles that can also be reordered through order_.
 */
#include "ui/pages/setting/setting_display_pages.h"

#include <QLabel>
#include <QPointer>

#include "core/enums/enum_traits.h"
#include "core/enums/others.h"
#include "core/eventbus/event_bus.h"
#include "core/global/global_info.h"
#include "core/global/session_catalogue.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/prefs/look_prefs.h"
#include "core/utils/when_called.h"
#include "ui/framework/app_text.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

// ---- 显示设置 ----

SettingDisplayMainPage::SettingDisplayMainPage(const SettingDisplayRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {
  setObjectName(QStringLiteral("SettingDisplayMainPage"));
}

// The index is the stored text scale and is also what AppText receives, so entries can't be
// reordered without changing existing settings.
const QStringList& SettingDisplayMainPage::sizeNames() {
  static const QStringList names{QStringLiteral("小"), QStringLiteral("正常"), QStringLiteral("大"),
                                 QStringLiteral("超大"), QStringLiteral("跟随系统")};
  return names;
}

void SettingDisplayMainPage::initValues() {
  scale_ = SpUtil::get(Prefs::textScale);
  bold_ = SpUtil::get(Prefs::textBold);
}

void SettingDisplayMainPage::initRows() {
  // The number is the mode SettingDisplayEditPage switches on. The rows have no value to show,
  // hence the empty text.
  const auto editor = [this](const char* title, int mode) {
    return addValueRow(
        QString::fromUtf8(title), [] { return QString(); },
        [this, mode] {
          pushRoute(this, SettingDisplayEditRoute{.type = mode});
        });
  };
  editorRows_ = {editor("主界面按钮显示设置", 0), editor("首页列表显示设置", 4), editor("新增会员窗口控件设置", 2),
                 editor("会员信息显示设置", 1)};
  // The gap is an ordinary entry of editorRows_, so it disappears together with the editors when
  // those are hidden.
  auto* spacer = new QWidget(rowsHost());
  spacer->setFixedHeight(16);
  editorRows_ << spacer;
  commonRows_ = {
      addValueRow(
          QStringLiteral("主题设置"), [] { return QString(); },
          [this] {
            pushRoute(this, ThemeRoute{});
          }),
      addChoiceRow({.title = QStringLiteral("全局字体大小"),
                    .choices = sizeNames(),
                    .dialogTitle = QStringLiteral("全局字体大小调整"),
                    .value = &scale_,
                    .changed =
                        [this] {
                          setScale();
                        }}),
      addValueRow(
          QStringLiteral("全局字体粗细"), [this] { return bold_ ? QStringLiteral("加粗") : QStringLiteral("正常"); },
          [this] {
            toggleBold();
          }),
  };
}

SettingItems SettingDisplayMainPage::buildItems() {
  SettingItems items;
  // Employees get only the common rows: theme, text size and weight.
  if (GlobalInfo::role != RoleEnum::EMPLOYEE)
    for (QWidget* r : editorRows_) items << SettingItem(r);
  for (QWidget* r : commonRows_) items << SettingItem(r);
  return items;
}

void SettingDisplayMainPage::setScale() {
  SpUtil::set(Prefs::textScale, scale_);
  // The hook can be empty; the size is then only stored. Storing comes first, so the preference is
  // already current when the hook runs.
  if (AppText::setTextScale()) AppText::setTextScale()(static_cast<int>(scale_));
}

void SettingDisplayMainPage::toggleBold() {
  bold_ = !bold_;
  SpUtil::set(Prefs::textBold, bold_);
  if (AppText::setTextBold()) AppText::setTextBold()(bold_);
  // The row's text is computed from bold_, so a new build is needed to switch between "加粗" and
  // "正常".
  build();
}

// Nothing is ever pending here: size and weight are stored the moment they change, and the other
// rows open pages of their own.
QCoro::Task<bool> SettingDisplayMainPage::saveOrUpdate(bool check) {
  Q_UNUSED(check);
  co_return false;
}

// ---- one editor ----

namespace {

const char* introOf(int mode) {
  switch (mode) {
    case 0: return "主界面按钮显示设置是指在QuorvathTallora软件的主界面上，显示哪些按钮，不显示哪些按钮。";
    case 4: return "首页列表显示设置是指在QuorvathTallora软件的首页上，显示哪些列表，不显示哪些列表。";
    case 1: return "会员信息显示设置是指在QuorvathTallora软件的会员管理界面上，显示哪些信息，不显示哪些信息。";
    case 2: return "新增会员窗口控件设置是指在QuorvathTallora软件的新增会员窗口上，显示哪些控件，不显示哪些控件。";
    default: return "首页按钮显示设置是指在QuorvathTallora手机端的主界面上，显示哪些按钮，不显示哪些按钮。";
  }
}

// The stored object of a mode: its name → bool entries; anything else reads as none.
Json entriesOf(const Json& stored) {
  // Keeping only booleans lets shown() read an entry as bool without a type check: {"a": true,
  // "b": 1} becomes {"a": true}. Boolean entries with names no row uses are kept and are written
  // back on save.
  Json out = Json::object();
  if (!stored.is_object()) return out;
  for (auto it = stored.begin(); it != stored.end(); ++it)
    if (it->is_boolean()) out[it.key()] = *it;
  return out;
}

// saveOrUpdate pairs modes and preferences in the same way. A new mode needs a case in both, and
// also in introOf, title and initValues.
Json readMode(int mode) {
  switch (mode) {
    case 0: return SpUtil::get(Prefs::pcMainDisplay);
    case 1: return SpUtil::get(Prefs::pcCustomerDisplay);
    case 2: return SpUtil::get(Prefs::pcAddCustomerDisplay);
    case 4: return SpUtil::get(Prefs::pcMainListDisplay);
    default: return SpUtil::get(Prefs::phoneMainDisplay);
  }
}

}  // namespace

SettingDisplayEditPage::SettingDisplayEditPage(SettingDisplayEditRoute route, QWidget* parent)
    : SettingBaseMixin(std::nullopt, parent), mode_(route.type) {
  setObjectName(QStringLiteral("SettingDisplayEditPage"));
}

QString SettingDisplayEditPage::title() const {
  switch (mode_) {
    case 0: return QStringLiteral("主界面按钮显示设置");
    case 1: return QStringLiteral("会员信息显示设置");
    case 2: return QStringLiteral("新增会员窗口控件设置");
    case 4: return QStringLiteral("首页列表显示设置");
    default: return QStringLiteral("首页按钮显示设置");
  }
}

// Returns null for an unknown name. The pointer leads into items_ and is valid only until
// initValues fills the list again.
SettingDisplayEditPage::Item* SettingDisplayEditPage::item(const QString& name) {
  for (Item& i : items_)
    if (i.name == name) return &i;
  return nullptr;
}

const SettingDisplayEditPage::Item* SettingDisplayEditPage::item(const QString& name) const {
  for (const Item& i : items_)
    if (i.name == name) return &i;
  return nullptr;
}

// A stored answer wins, then the entry's own default; a name that is in neither counts as shown.
bool SettingDisplayEditPage::shown(const QString& name) const {
  const std::string key = name.toStdString();
  if (map_.contains(key)) return map_.at(key).get<bool>();
  const Item* i = item(name);
  return i ? i->byDefault : true;
}

void SettingDisplayEditPage::initValues() {
  // Has to come before the entries are added, because each one takes its starting value from map_.
  map_ = entriesOf(readMode(mode_));
  items_.clear();
  const auto add = [this](const QString& name, const QString& title, bool byDefault) {
    // Added before its value is worked out: shown() looks up byDefault through items_, and an
    // entry not yet there would read as shown.
    items_.push_back(Item{name, title, byDefault});
    items_.back().value = shown(name);
  };
  switch (mode_) {
    case 0:
      for (PcMainDisplayEnum e : enumValues<PcMainDisplayEnum>()) add(enumNameQ(e), enumTitle(e), true);
      break;
    case 1:
      for (PcCustomerDisplayEnum e : enumValues<PcCustomerDisplayEnum>()) add(enumNameQ(e), enumTitle(e), true);
      break;
    case 2:
      // The only check box mode whose defaults vary by entry; the other three show everything
      // until told otherwise.
      for (PcAddCustomerDisplayEnum e : enumValues<PcAddCustomerDisplayEnum>())
        add(enumNameQ(e), enumTitle(e), pcAddCustomerDisplayShownByDefault(e));
      break;
    case 4:
      for (PcListDisplayEnum e : enumValues<PcListDisplayEnum>()) add(enumNameQ(e), enumTitle(e), true);
      break;
    default: {
      // Decides which phone tiles this session may see. Both loops below apply it, so order_ never
      // holds a tile the user has no access to.
      const PhoneTileAccess access = sessionPhoneTileAccess();
      // The stored order without what this user may not see, then the rest as declared.
      order_.clear();
      // Names that are unknown, repeated or not permitted are passed over. With tiles a, b, c and
      // a stored ["c", "x", "c"], the first loop gives c and the second adds a and b.
      const Json names = parseJsonLenient(SpUtil::get(Prefs::phoneMainDisplayOrder).toStdString());
      if (names.is_array())
        for (const Json& n : names) {
          if (!n.is_string()) continue;
          for (PhoneMainDisplayEnum e : enumValues<PhoneMainDisplayEnum>())
            if (enumName(e) == n.get<std::string>() && !order_.contains(e) &&
                PhoneMainDisplayEnumExtension::check(e, access))
              order_ << e;
        }
      // Gives tiles missing from the stored order a place at the end, so a newly declared tile
      // still turns up.
      for (PhoneMainDisplayEnum e : enumValues<PhoneMainDisplayEnum>())
        if (!order_.contains(e) && PhoneMainDisplayEnumExtension::check(e, access)) order_ << e;
      for (PhoneMainDisplayEnum e : order_) add(enumNameQ(e), enumTitle(e), phoneMainDisplayInfo(e).shownByDefault);
      break;
    }
  }
}

void SettingDisplayEditPage::initRows() {
  intro_ = catalogue_rows::smallPrint(QString::fromUtf8(introOf(mode_)));
  intro_->setParent(rowsHost());
  // Check rows keep the address of i.value, so items_ must not be refilled while these rows exist.
  for (Item& i : items_) {
    // Captured by value: the lambdas look the entry up by name later and don't depend on its
    // position.
    const QString name = i.name;
    if (mode_ == 3) {
      i.row = addValueRow(
          i.title, [this, name] { return shown(name) ? QStringLiteral("已显示") : QStringLiteral("已隐藏"); },
          [this, name] {
            openPhoneMenu(name);
          });
    } else {
      // The row works on i.value, but the save writes map_, so the callback has to copy each
      // change there. An entry never touched stays out of map_ and goes on following its default.
      i.row = addCheckRow(i.title, &i.value, [this, name](bool on) {
        changed_ = true;
        map_[name.toStdString()] = on;
      });
    }
  }
}

SettingItems SettingDisplayEditPage::buildItems() {
  SettingItems out{SettingItem(intro_)};
  if (mode_ == 3) {
    // Follows order_ instead of items_, because moving a tile changes only order_; the rows are
    // the same widgets in a new sequence.
    for (PhoneMainDisplayEnum e : order_)
      if (const Item* i = item(enumNameQ(e))) out << SettingItem(i->row);
  } else {
    for (const Item& i : items_) out << SettingItem(i.row);
  }
  return out;
}

// Same sequence as the rows on the page, without the introduction.
QStringList SettingDisplayEditPage::names() const {
  QStringList out;
  if (mode_ == 3) {
    for (PhoneMainDisplayEnum e : order_) out << enumNameQ(e);
  } else {
    for (const Item& i : items_) out << i.name;
  }
  return out;
}

// Offers only moves that change something. The first of three tiles gets "下移", "移至尾部" and the
// show/hide entry; a single tile gets just the last. An index out of range gives an empty menu.
QStringList SettingDisplayEditPage::phoneMenu(int index) const {
  QStringList out;
  if (index < 0 || index >= order_.size()) return out;
  if (index > 0) out << QStringLiteral("上移") << QStringLiteral("移至首位");
  if (index < order_.size() - 1) out << QStringLiteral("下移") << QStringLiteral("移至尾部");
  // Names the action, not the state: a visible tile offers "隐藏".
  out << (shown(enumNameQ(order_[index])) ? QStringLiteral("隐藏") : QStringLiteral("显示"));
  return out;
}

// Choices arrive as the texts phoneMenu produced, so both methods must use identical wording.
// Moves change order_, hiding and showing change map_, and neither is stored before a save.
void SettingDisplayEditPage::applyPhoneChoice(int index, const QString& choice) {
  if (index < 0 || index >= order_.size()) return;
  changed_ = true;
  const PhoneMainDisplayEnum e = order_[index];
  // The bounds are tested again, since swapItemsAt needs two valid positions. A swap exchanges
  // neighbours, whereas a move to the front shifts the rest: c in a, b, c gives c, a, b.
  if (choice == QStringLiteral("上移") && index > 0) order_.swapItemsAt(index, index - 1);
  else if (choice == QStringLiteral("下移") && index < order_.size() - 1) order_.swapItemsAt(index, index + 1);
  else if (choice == QStringLiteral("移至首位")) order_.move(index, 0);
  else if (choice == QStringLiteral("移至尾部")) order_.move(index, order_.size() - 1);
  else if (choice == QStringLiteral("隐藏")) map_[enumName(e)] = false;
  else if (choice == QStringLiteral("显示")) map_[enumName(e)] = true;
  build();
}

void SettingDisplayEditPage::openPhoneMenu(const QString& name) {
  // Stays -1 for a name no longer in order_; phoneMenu then returns nothing and no menu opens.
  int index = -1;
  for (int i = 0; i < order_.size(); ++i)
    if (enumNameQ(order_[i]) == name) index = i;
  const QStringList choices = phoneMenu(index);
  if (choices.isEmpty()) return;
  showSettingChoice(this, choices, QStringLiteral("操作菜单"), [this, name, choices](int chosen) {
    if (chosen < 0 || chosen >= choices.size()) return;
    // Found again by name: the order may have changed while the menu was open.
    for (int i = 0; i < order_.size(); ++i)
      if (enumNameQ(order_[i]) == name) applyPhoneChoice(i, choices[chosen]);
  });
}

QCoro::Task<bool> SettingDisplayEditPage::saveOrUpdate(bool check) {
  // Set by any edit and not compared with the stored values, so switching an entry off and on
  // again still counts as a change.
  if (check) co_return changed_;
  switch (mode_) {
    case 0:
      // Written before the main window hears of it, so that it rebuilds from the new choice.
      SpUtil::set(Prefs::pcMainDisplay, map_);
      EventBus::instance().publish(OperationType::MAIN_DISPLAY);
      break;
    case 1:
      SpUtil::set(Prefs::pcCustomerDisplay, map_);
      // The session keeps its own copy of this object, which has to be replaced along with the
      // preference.
      GlobalInfo::customerDisplaySettings = map_;
      break;
    case 2: SpUtil::set(Prefs::pcAddCustomerDisplay, map_); break;
    case 4: SpUtil::set(Prefs::pcMainListDisplay, map_); break;
    default: {
      // "phone_main_display_bottom" has no control here and stays as stored.
      SpUtil::set(Prefs::phoneMainDisplay, map_);
      Json order = Json::array();
      // Only the tiles in order_ are written; whatever is absent gets its place from the second
      // loop in initValues on the next load.
      for (PhoneMainDisplayEnum e : order_) order.push_back(std::string(enumName(e)));
      SpUtil::set(Prefs::phoneMainDisplayOrder, toQString(dumpJson(order)));
      // Published after both the map and the order are stored, so a listener that reads them finds
      // the new pair.
      EventBus::instance().publish(OperationType::REFRESH_MAIN_BOSS_BODY);
      break;
    }
  }
  // Cleared before the message is awaited, so a check made while it is showing no longer reports
  // changes.
  changed_ = false;
  // This mode closes the page after its message, unlike the others, which end with showSaved.
  if (mode_ == 4) {
    auto tip = pageTip(this, QStringLiteral("保存成功"));
    const bool open = co_await tip;
    // Uses no member, so it is sent even when the page was closed during the wait; only going back
    // needs the page to be open.
    EventBus::instance().publish(OperationType::REFRESH_MAIN_PAGE);
    if (open) NavigatorUtils::goBack(this);
    co_return false;
  }
  auto saved = showSaved();
  co_await saved;
  co_return false;
}

}  // namespace tallora
