/*
 * Edits settings that live in three places: store options, one operator option and preferences.
 * initValues() copies them into fields, the rows edit the fields, and saveOrUpdate() compares each
 * field with its source. The state colours work differently: setColor() writes the preference as
 * soon as a colour arrives, so neither the save nor the leave check covers them. updateColor()
 * notes the row and whether background or text is meant, opens the colour route, and setColor()
 * relies on both notes when the ColorEvent comes in.
 */
#include "ui/pages/setting/setting_basic_edit_page.h"

#include <QLabel>
#include <QPainter>

#include "core/eventbus/events.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/color_ex.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/prefs/look_prefs.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/when_called.h"
#include "ui/framework/utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/windows_auto_start_utils.h"

namespace tallora {

namespace {

using O = ZELKIOption;

const QString kPayrollKey = QStringLiteral("pay_roll_to_store");
// An entry's position in these lists is the number that gets stored, so reordering a list changes
// what saved values mean.
const QStringList kDateModes = {"完整输入模式", "简易输入模式", "选择器模式"};
const QStringList kAddItemModes = {"快速模式", "普通模式"};
const QStringList kPayrolls = {"统一记录到发放店铺支出", "按员工所属店铺分别记录支出"};

// A colour row: its title on the state's own background, in the state's text colour (the
// row's usual text colour while none is stored), as the state will look.
class ColorPreviewRow : public ClickMultipleItem {
 public:
  ColorPreviewRow(const ColorEx::StateColor& state, std::function<void()> onTap, QWidget* parent)
      : ClickMultipleItem(QString::fromUtf8(state.title), QString(), std::move(onTap), true, parent), state_(state) {
    repaintColours();
  }
  void repaintColours() {
    const auto text = ColorEx::stateText(state_);
    setStyleSheet(text ? QStringLiteral("QLabel{color:%1;}").arg(QColor::fromRgba(*text).name()) : QString());
    // The background is looked up in paintEvent(), so a change of background alone shows only
    // after this repaint.
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    {
      // The inner scope ends this painter before the base class paints: a widget can have one
      // active painter at a time. The fill comes first so that the row's content lies over it. A
      // 400 by 50 row gets a 384 by 46 fill.
      QPainter p(this);
      p.fillRect(rect().adjusted(8, 2, -8, -2), QColor::fromRgba(ColorEx::stateBackground(state_)));
    }
    ClickMultipleItem::paintEvent(e);
  }

 private:
  ColorEx::StateColor state_;
};

}  // namespace

SettingBasicEditPage::SettingBasicEditPage(const SettingBaseRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

void SettingBasicEditPage::initValues() {
  smsRemind_ = StoreOptionUtils::getOptionByKey(O::NOTIFY_REMIND_SMS).toLongLong();
  autoStart_ = SpUtil::get(Prefs::autoStart);
  addItemGuided_ = SpUtil::get(Prefs::addItemGuided);
  addItemMethod_ = SpUtil::get(Prefs::addItemMethod);
  goods_ = StoreOptionUtils::getOptionByKey(O::ENABLE_GOOD_IN_ORDER).toBool();
  rechargeConfirm_ = SpUtil::get(Prefs::rechargeCheckoutConfirm);
  serviceFlag_ = StoreOptionUtils::getOptionByKey(O::ENABLE_SERVICE_FALG).toBool();
  consumer_ = StoreOptionUtils::getOptionByKey(O::MENU_FUNCTION_CONSUME_PERSON_SELECT).toBool();
  dateMode_ = SpUtil::get(Prefs::dateInputMode);
  payroll_ = BossOptionUtils::getOptionIntByKey(kPayrollKey);
  // The event handler takes nothing but the colour from the event; which row it belongs to comes
  // from editingRow_.
  listen<ColorEvent>([this](const ColorEvent& e) {
    setColor(e.color);
  });
}

void SettingBasicEditPage::initRows() {
  auto choice = [this](const QString& title, const QStringList& choices, qint64* value) {
    ChoiceRowSpec s;
    s.title = title;
    s.choices = choices;
    // Cuts the last character whatever it is, so a title given to this helper must end in its
    // colon.
    s.dialogTitle = title.chopped(1);
    s.value = value;
    return addChoiceRow(std::move(s));
  };
  // A heading's position in groups_ is also its index in open_, and buildItems() uses the same
  // numbers 0 to 3, so the headings must be appended in this order.
  groups_.append(addGroupRow(QStringLiteral("有效期提醒设置"), &open_[0]));
  // The field takes any text; only a whole number replaces the threshold.
  smsRow_ = addValueRow(
      QStringLiteral("云服务短信剩余条数提醒:"), [this] { return QString::number(smsRemind_); },
      [this] {
        InputDialogOptions o;
        o.max = 3;
        o.min = 1;
        o.value = QString::number(smsRemind_);
        Utils::showInputDialog(
            this,
            [this](const QString& t) {
              bool ok = false;
              const qint64 v = t.trimmed().toLongLong(&ok);
              if (ok) smsRemind_ = v;
              build();
            },
            QStringLiteral("云服务短信剩余条数提醒"), o);
      });
  groups_.append(addGroupRow(QStringLiteral("界面或功能相关设置"), &open_[1]));
  functionRows_ = {
      addValueRow(
          QStringLiteral("创建桌面快捷方式"), [] { return QString(); },
          [] {
            // The lambda captures nothing, so the work does not depend on the page and can finish
            // after it has closed.
            runDetached([]() -> QCoro::Task<> { co_await WindowsAutoStartUtils::createDesktopShortcut(); }(),
                        "create the desktop shortcut");
          }),
      addCheckRow(QStringLiteral("开机自启动:"), &autoStart_),
      choice(QStringLiteral("日期输入模式:"), kDateModes, &dateMode_),
      choice(QStringLiteral("结账添加服务项目模式:"), kAddItemModes, &addItemGuided_),
      addNumberCheckRow(QStringLiteral("开单或结账添加服务多选模式:"), &addItemMethod_),
      addCheckRow(QStringLiteral("开单或结账时允许添加商品:"), &goods_),
      addCheckRow(QStringLiteral("充值结账时二次确认:"), &rechargeConfirm_),
      addCheckRow(QStringLiteral("启用服务类型标注功能，如主项、副项:"), &serviceFlag_),
  };
  payrollRow_ = choice(QStringLiteral("工资发放归属:"), kPayrolls, &payroll_);
  // Has to stay the last entry, because buildItems() puts the payroll row just before the last
  // one.
  functionRows_.append(addCheckRow(QStringLiteral("结账界面添加服务可选择消费人:"), &consumer_));
  groups_.append(addGroupRow(QStringLiteral("员工状态颜色配置"), &open_[2]));
  groups_.append(addGroupRow(QStringLiteral("床位状态颜色配置"), &open_[3]));
  const QList<ColorEx::StateColor>& colours = ColorEx::stateColors();
  for (int i = 0; i < colours.size(); ++i)
    colorRows_.append(new ColorPreviewRow(
        colours[i], [this, i] { updateColor(i); }, rowsHost()));
}

SettingItems SettingBasicEditPage::buildItems() {
  auto item = [](bool on, QWidget* w) -> std::optional<SettingItem> {
    return on ? std::optional<SettingItem>(SettingItem(w)) : std::nullopt;
  };
  // Rows under the first two headings are items of their own, so a search tests each title
  // separately. The colour rows are childs of their heading and come and go with its match.
  SettingItems out;
  out.append(SettingItem(groups_[0]));
  out.append(item(open_[0], smsRow_));
  out.append(SettingItem(groups_[1]));
  // Row 12, the payroll, sits before the last function row and is the boss's alone.
  for (int i = 0; i < functionRows_.size(); ++i) {
    // With nine function rows the test holds at i = 8, so the payroll row follows the first eight.
    if (i == functionRows_.size() - 1) out.append(item(open_[1] && GlobalInfo::role == RoleEnum::BOSS, payrollRow_));
    out.append(item(open_[1], functionRows_[i]));
  }
  if (GlobalInfo::isBv()) {
    auto withRows = [&](int group, int from, int to) {
      std::vector<std::optional<SettingItem>> childs;
      for (int i = from; i < to; ++i) childs.push_back(item(open_[group], colorRows_[i]));
      return SettingItem(groups_[group], std::move(childs));
    };
    // The ranges leave out their end: colours 0 to 2 go under the staff heading and 3 to 7 under
    // the bed heading. ColorEx::stateColors() must therefore hold at least eight entries in that
    // order.
    out.append(withRows(2, 0, 3));
    out.append(withRows(3, 3, 8));
  }
  return out;
}

void SettingBasicEditPage::updateColor(int row) {
  editingRow_ = row;
  DateSearchDialog::chooseColor(this, [this](const ObjectItemEntity& entry) {
    // Id 1 means the background; any other id, or none, means the text colour.
    editingBackground_ = entry.id.value_or(0) == 1;
    pushRoute(this, BgColorRoute{});
  });
}

// The alpha part is dropped: 0xFFFF8000 becomes "[255,128,0]".
QString SettingBasicEditPage::getRgbList(quint32 argb) {
  const QColor c = QColor::fromRgba(argb);
  return QStringLiteral("[%1,%2,%3]").arg(c.red()).arg(c.green()).arg(c.blue());
}

void SettingBasicEditPage::setColor(quint32 argb) {
  const QList<ColorEx::StateColor>& colours = ColorEx::stateColors();
  if (editingRow_ < 0 || editingRow_ >= colours.size()) return;
  const QString state = QString::fromUtf8(colours[editingRow_].state);
  // Both maps need an entry for the state's name, since at() does not supply a missing one.
  SpUtil::set(editingBackground_ ? Prefs::queueColor.at(state) : Prefs::queueTextColor.at(state), getRgbList(argb));
  paintColorRows();
  build();
}

void SettingBasicEditPage::paintColorRows() {
  // The cast holds because initRows() fills the list with ColorPreviewRow objects; a row of
  // another type must not be added.
  for (ClickMultipleItem* r : colorRows_) static_cast<ColorPreviewRow*>(r)->repaintColours();
}

QCoro::Task<bool> SettingBasicEditPage::saveOrUpdate(bool check) {
  OptionChanges c;
  c.storeInt(O::NOTIFY_REMIND_SMS, smsRemind_);
  c.storeBool(O::ENABLE_GOOD_IN_ORDER, goods_);
  c.storeBool(O::ENABLE_SERVICE_FALG, serviceFlag_);
  c.storeBool(O::MENU_FUNCTION_CONSUME_PERSON_SELECT, consumer_);
  // Only the boss sees the row, so only the boss's edit can differ.
  c.bossInt(kPayrollKey, payroll_, BossOptionUtils::getOptionIntByKey(kPayrollKey));

  const bool autoStartDiffers = SpUtil::get(Prefs::autoStart) != autoStart_;
  bool prefsDiffer = autoStartDiffers;
  // Compares in both modes but writes only when saving. These preferences are stored before any
  // request is sent, so a refused request does not undo them.
  auto write = [&](const auto& pref, const auto& value) {
    if (SpUtil::get(pref) == value) return;
    prefsDiffer = true;
    if (!check) SpUtil::set(pref, value);
  };
  write(Prefs::dateInputMode, dateMode_);
  write(Prefs::rechargeCheckoutConfirm, rechargeConfirm_);
  write(Prefs::addItemMethod, addItemMethod_);
  write(Prefs::addItemGuided, addItemGuided_);
  if (check) co_return prefsDiffer || !c.isEmpty();

  QPointer<SettingBasicEditPage> self(this);
  if (autoStartDiffers) {
    // The preference holds the user's choice even when the system refuses it, and the rest of
    // the save goes on.
    const bool on = autoStart_;
    SpUtil::set(Prefs::autoStart, on);
    auto switching = WindowsAutoStartUtils::changeStartUp(on);
    const bool startSwitched = co_await switching;
    // A refusal was told by the switch itself, with its reason; only a success is told here.
    if (startSwitched) Toast::show(QStringLiteral("开机自启动设置成功"));
    // sendChanges() is a member, so a page closed during the switch ends the save here.
    if (!self) co_return false;
  }
  auto sending = sendChanges(std::move(c));
  const bool allSaved = co_await sending;
  if (self && allSaved) {
    auto tip = showSaved();
    co_await tip;
  }
  co_return false;
}

}  // namespace tallora
