/*
 * Shows the two member search options and posts them together. The members exact and lastFour hold
 * the current choice: loadData() fills them from the stored options, the dialog and the box change
 * them in memory, and save() posts both. A choice that is not saved is lost with the page.
 */
#include "ui/pages/setting/search_mode_setting_page.h"

#include "core/global/boss_option_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"

namespace tallora {

namespace {

const QString kExactKey = QStringLiteral("search_customer_mode");
const QString kLastFourKey = QStringLiteral("search_fuzzy_last_four");

QString searchFlagText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// The servers have always been sent these two as value, cloudId, key.
Json valueFirst(const StoreOption& o) {
  // A missing value or key goes as an empty string and a missing cloudId as null, so an entry
  // carries all three names in any case.
  Json j = Json::object();
  j["value"] = toStd(o.value.value_or(QString()));
  j["cloudId"] = o.cloudId ? Json(*o.cloudId) : Json();
  j["key"] = toStd(o.key.value_or(QString()));
  return j;
}

}  // namespace

SearchModeSettingPage::SearchModeSettingPage(QWidget* parent) : BossOptionsPage(parent) {}

QString SearchModeSettingPage::modeText(bool exact) {
  return exact ? QStringLiteral("精确查询") : QStringLiteral("模糊查询");
}

void SearchModeSettingPage::initState() {
  BossOptionsPage::initState();
  modeRow_ = new ClickItem(QStringLiteral("会员查询模式："), QString(), [this] {
    _showModeDialog();
  });
  lastFourBox_ =
      new CheckBoxButton(QStringLiteral("当只输入四位数字时，只判断卡号和手机号后四位"), false, [this](bool v) {
        lastFour = v;
      });
  buildOptionsPage(this, QStringLiteral("会员查询模式设置"), {modeRow_, lastFourBox_}, [this] {
    // A press while an earlier save is still waiting does nothing, so two posts of the pair cannot
    // overlap.
    if (!saving_) whileOpen(this, save());
  });
  loadData();
}

void SearchModeSettingPage::loadData() {
  lastFour = BossOptionUtils::getOptionBoolByKey(kLastFourKey);
  lastFourBox_->setValue(lastFour);
  setExact(BossOptionUtils::getOptionBoolByKey(kExactKey));
}

void SearchModeSettingPage::setExact(bool value) {
  exact = value;
  modeRow_->setContent(modeText(exact));
  // Hidden, the box keeps its value, which is still sent.
  lastFourBox_->setVisible(!exact);
}

void SearchModeSettingPage::_showModeDialog() {
  DateSearchDialog::showSearchMode(this, [this](const ObjectItemEntity& row) {
    const std::optional<bool> v = payloadAs<bool>(row.entity);
    if (v) setExact(*v);
  });
}

QCoro::Task<> SearchModeSettingPage::save() {
  if (!bossOrTell()) co_return;
  // The page can be destroyed while the post is awaited, so this guarded pointer is checked before
  // saving_ is touched.
  QPointer<SearchModeSettingPage> self(this);
  auto option = [](const QString& key, bool value) {
    StoreOption o;
    o.key = key;
    o.value = searchFlagText(value);
    o.cloudId = cloudId();
    return o;
  };
  // Set only after the boss check, so a refusal leaves the button usable, and cleared before the
  // result is looked at, so a failed save can be tried again.
  saving_ = true;
  auto posting = postOptions({option(kExactKey, exact), option(kLastFourKey, lastFour)}, true, valueFirst);
  const bool ok = co_await posting;
  if (!self) co_return;
  saving_ = false;
  if (!ok) co_return;
  auto done = showDone();
  co_await done;
}

}  // namespace tallora
