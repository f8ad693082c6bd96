#include "ui/pages/setting/setting_keycode_edit_page.h"

#include "core/enums/others.h"
#include "core/eventbus/event_bus.h"
#include "core/utils/prefs/look_prefs.h"
#include "core/utils/when_called.h"
#include "ui/framework/app_keys.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

const QStringList kMiniKeys = {"Ctrl+D", "Shift+D", "Ctrl+Shift+D"};
const QStringList kSearchKeys = {"Ctrl+Q", "Shift+Q", "Ctrl+Shift+Q"};

constexpr int kFunctions = static_cast<int>(std::size(EnumTraits<KeyCodeFunction>::entries));
constexpr int kKeys = static_cast<int>(std::size(EnumTraits<SettingKeyCode>::entries));

KeyCodeFunction functionAt(int i) { return static_cast<KeyCodeFunction>(i); }

auto functionPref(KeyCodeFunction f) {
  return Prefs::functionKey.at(QString::fromUtf8(enumName(f)), settingKeyCodeCode(keyCodeFunctionDefaultKey(f)));
}

void refreshQuickKeys() { EventBus::instance().publish(OperationType::REFRESH_QUICK_KEY); }

}  // namespace

SettingKeyCodeEditPage::SettingKeyCodeEditPage(const SettingKeyCodeRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent), keys_(kFunctions, 0) {}

void SettingKeyCodeEditPage::initValues() {
  miniKey_ = SpUtil::get(Prefs::hotkeySwitch);
  searchKey_ = SpUtil::get(Prefs::hotkeySearch);
  save_ = SpUtil::get(Prefs::hotkeySave);
  edit_ = SpUtil::get(Prefs::hotkeyEdit);
  delete_ = SpUtil::get(Prefs::hotkeyDelete);
  for (int i = 0; i < kFunctions; ++i) keys_[i] = SpUtil::get(functionPref(functionAt(i)));
}

void SettingKeyCodeEditPage::resetValues() {
  miniKey_ = 0;
  searchKey_ = 0;
  save_ = edit_ = delete_ = true;
  open_[0] = open_[1] = true;
  for (int i = 0; i < kFunctions; ++i) keys_[i] = settingKeyCodeCode(keyCodeFunctionDefaultKey(functionAt(i)));
}

void SettingKeyCodeEditPage::initRows() {
  auto choice = [this](const QString& title, const QStringList& choices, qint64* value) {
    ChoiceRowSpec s;
    s.title = title;
    s.choices = choices;
    s.dialogTitle = title;
    s.value = value;
    return addChoiceRow(std::move(s));
  };
  groups_.append(addGroupRow(QStringLiteral("热键设置"), &open_[0]));
  hotRows_ = {choice(QStringLiteral("最小化热键"), kMiniKeys, &miniKey_),
              choice(QStringLiteral("主界面搜索热键"), kSearchKeys, &searchKey_),
              addCheckRow(QStringLiteral("编辑界面使用Ctrl+S保存"), &save_),
              addCheckRow(QStringLiteral("查看界面使用Ctrl+E进入编辑"), &edit_),
              addCheckRow(QStringLiteral("查看界面使用Ctrl+Z删除"), &delete_)};
  groups_.append(addGroupRow(QStringLiteral("功能键设置"), &open_[1]));
  QStringList keyTexts;
  for (int k = 0; k < kKeys; ++k) keyTexts << settingKeyCodeLabel(static_cast<SettingKeyCode>(k));
  for (int i = 0; i < kFunctions; ++i) {
    const QString title = enumTitle(functionAt(i));
    ChoiceRowSpec s;
    s.title = title;
    s.choices = keyTexts;
    s.dialogTitle = title;
    s.value = &keys_[i];
    // On the page only: a key other than none leaves every other function first.
    s.changed = [this, i] {
      if (keys_[i] == 0) return;
      for (int j = 0; j < kFunctions; ++j)
        if (j != i && keys_[j] == keys_[i]) keys_[j] = 0;
    };
    functionRows_.append(addChoiceRow(std::move(s)));
  }
  recovery_ = new MyButton(QStringLiteral("恢复默认"), rowsHost());
  recovery_->setOnPressed([this] {
    if (!restoring_) whileOpen(this, recovery());
  });
}

SettingItems SettingKeyCodeEditPage::buildItems() {
  auto item = [](bool on, QWidget* w) -> std::optional<SettingItem> {
    return on ? std::optional<SettingItem>(SettingItem(w)) : std::nullopt;
  };
  SettingItems out;
  out.append(SettingItem(groups_[0]));
  out.append(item(open_[0], hotRows_[0]));
  std::vector<std::optional<SettingItem>> switches;
  for (int i = 2; i < hotRows_.size(); ++i) switches.push_back(item(open_[0], hotRows_[i]));
  if (open_[0]) out.append(SettingItem(hotRows_[1], std::move(switches)));
  else out.append(std::nullopt);
  std::vector<std::optional<SettingItem>> functions;
  for (QWidget* r : functionRows_) functions.push_back(item(open_[1], r));
  out.append(SettingItem(groups_[1], std::move(functions)));
  out.append(SettingItem(recovery_));
  return out;
}

void SettingKeyCodeEditPage::saveFunctionKey(KeyCodeFunction function, qint64 keyIndex) {
  const int self = enumIndex(function);
  if (keyIndex != 0) {
    for (int i = 0; i < kFunctions; ++i) {
      if (i == self || keys_[i] != keyIndex) continue;
      keys_[i] = 0;
      SpUtil::set(functionPref(functionAt(i)), 0);
    }
  }
  keys_[self] = keyIndex;
  SpUtil::set(functionPref(function), keyIndex);
}

void SettingKeyCodeEditPage::saveHotKey() {
  if (SpUtil::get(Prefs::hotkeySwitch) != miniKey_) {
    SpUtil::set(Prefs::hotkeySwitch, miniKey_);
    if (AppKeys::reloadMiniKey()) AppKeys::reloadMiniKey()();
  }
  if (SpUtil::get(Prefs::hotkeySearch) != searchKey_) {
    SpUtil::set(Prefs::hotkeySearch, searchKey_);
    if (AppKeys::reloadSearchKey()) AppKeys::reloadSearchKey()();
  }
  SpUtil::set(Prefs::hotkeySave, save_);
  SpUtil::set(Prefs::hotkeyEdit, edit_);
  SpUtil::set(Prefs::hotkeyDelete, delete_);
}

QCoro::Task<bool> SettingKeyCodeEditPage::saveOrUpdate(bool check) {
  // Both passes store: leaving the page keeps every choice without a question.
  for (int i = 0; i < kFunctions; ++i) saveFunctionKey(functionAt(i), keys_[i]);
  saveHotKey();
  refreshQuickKeys();
  build();
  if (!check) {
    auto tip = showSaved();
    co_await tip;
  }
  co_return false;
}

QCoro::Task<> SettingKeyCodeEditPage::recovery() {
  QPointer<SettingKeyCodeEditPage> self(this);
  restoring_ = true;
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), QStringLiteral("确定要恢复默认吗？"));
  const bool yes = co_await asking;
  if (!self) co_return;
  restoring_ = false;
  if (!yes) co_return;
  resetValues();
  saveHotKey();
  for (int i = 0; i < kFunctions; ++i) saveFunctionKey(functionAt(i), keys_[i]);
  build();
  Toast::show(QStringLiteral("恢复默认成功"));
  refreshQuickKeys();
}

}  // namespace tallora
