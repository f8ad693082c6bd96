/*
 * Edits eight member-operation switches and the reminder phrase that belongs to the last of them.
 * The order of rowTable() ties everything together: values_, boxes_ and the index lists in
 * saveOrUpdate all use its positions. A click changes values_ and rebuilds, and buildItems copies
 * the state back into the widgets; the options themselves are handed over only by saveOrUpdate.
 */
#include "ui/pages/setting/setting_customer_operation_edit_page.h"

#include "core/global/store_option_util.h"
#include "ui/framework/utils.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"

namespace tallora {

namespace {

// A position in rowTable(); it must move with the DEBT_COMMAND_ENABLE entry, or the phrase row
// would hang under another switch.
constexpr int kDebtCommandRow = 7;  // "欠费会员结账时输入提醒口令:"

}  // namespace

const QList<SettingCustomerOperationEditPage::Row>& SettingCustomerOperationEditPage::rowTable() {
  // Inserting or moving an entry shifts the indexes used in saveOrUpdate as well as
  // kDebtCommandRow.
  static const QList<Row> rows = {
      {ZELKIOption::VIP_CID_AUTO_GENERATOR, QStringLiteral("新建会员时按顺序自动产生卡号:")},
      {ZELKIOption::VIP_SHOW_QRCODE_AFTER_CREATE, QStringLiteral("新建会员后直接显示会员二维码:")},
      {ZELKIOption::VIP_CONSUME_MAKE_UP_WITH_NONMEMBER_PRICE, QStringLiteral("会员余额不足时按非会员价格补差价:")},
      {ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB, QStringLiteral("会员结账先输入密码:")},
      {ZELKIOption::VIP_CONSUME_SHOW_POINTS, QStringLiteral("会员结账显示获得积分:")},
      {ZELKIOption::VIP_ENABLE_DEBT_RECHARGE, QStringLiteral("允许会员充值欠费:")},
      {ZELKIOption::VIP_ENABLE_DEBT_CONSUME, QStringLiteral("允许会员欠费结账:")},
      {ZELKIOption::DEBT_COMMAND_ENABLE, QStringLiteral("欠费会员结账时输入提醒口令:")},
  };
  return rows;
}

SettingCustomerOperationEditPage::SettingCustomerOperationEditPage(const SettingCustomerOperationRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

QString SettingCustomerOperationEditPage::phraseMask() { return QStringLiteral("******"); }

void SettingCustomerOperationEditPage::initValues() {
  // Without this a second load would append eight more values behind the old ones, and the indexes
  // would keep reading the old ones.
  values_.clear();
  for (const Row& r : rowTable()) values_.append(StoreOptionUtils::getOptionByKey(r.option).toBool());
  phrase_ = StoreOptionUtils::getOptionByKey(ZELKIOption::DEBT_COMMAND_VALUE).toString();
}

void SettingCustomerOperationEditPage::initRows() {
  for (int i = 0; i < rowTable().size(); ++i) {
    // Needs values_ already filled by initValues. The index is captured by value, since the loop
    // variable is gone by the time a box is clicked.
    auto* box = new CheckBoxButton(rowTable()[i].title, values_[i],
                                   [this, i](bool v) {
                                     values_[i] = v;
                                     build();
                                   },
                                   {}, rowsHost());
    boxes_.append(box);
  }
  // The phrase itself is never shown or spoken: the row shows a fixed mask once one is set.
  phraseRow_ = new ClickMultipleItem(QStringLiteral("设置提醒口令:"), QString(), [this] { askPhrase(); }, true,
                                     rowsHost());
}

void SettingCustomerOperationEditPage::askPhrase() {
  InputDialogOptions o;
  // Any text, Chinese too, masked as a password is.
  o.keyboardType = KeyboardType::text;
  o.secret = true;
  o.min = 1;
  o.max = 10;
  Utils::showInputDialog(
      this,
      [this](const QString& text) {
        // Held in the member only; it joins the changes when the page is saved.
        phrase_ = text;
        build();
      },
      QStringLiteral("设置提醒口令"), o);
}

SettingItems SettingCustomerOperationEditPage::buildItems() {
  for (int i = 0; i < boxes_.size(); ++i) boxes_[i]->setValue(values_[i]);
  // The mask has six stars whatever the phrase, so its length is not given away either.
  phraseRow_->setSubTitle(phrase_.isEmpty() ? QString() : phraseMask());
  SettingItems rows;
  for (int i = 0; i < boxes_.size(); ++i) {
    if (i == kDebtCommandRow) {
      std::vector<std::optional<SettingItem>> sub;
      // The phrase row shows only while its switch is on; nullopt keeps the slot otherwise.
      if (values_[i]) sub.emplace_back(SettingItem(phraseRow_));
      else sub.emplace_back(std::nullopt);
      rows.append(SettingItem(boxes_[i], std::move(sub)));
    } else {
      rows.append(SettingItem(boxes_[i]));
    }
  }
  return rows;
}

QCoro::Task<bool> SettingCustomerOperationEditPage::saveOrUpdate(bool check) {
  // The order the server has always received them in.
  static const int order[] = {0, 1, 2, 5, 6, 7};
  OptionChanges c;
  // The numbers are rowTable() positions. Rows 3 and 4 are left out here and follow after the
  // phrase, so together each of the eight switches is collected once.
  for (int i : order) c.storeBool(rowTable()[i].option, values_[i]);
  // Collected even when the reminder switch is off, so turning it off does not lose the phrase.
  c.storeText(ZELKIOption::DEBT_COMMAND_VALUE, phrase_);
  c.storeBool(rowTable()[3].option, values_[3]);
  c.storeBool(rowTable()[4].option, values_[4]);
  auto saving = saveChanges(std::move(c), check);
  const bool changed = co_await saving;
  co_return changed;
}

}  // namespace tallora
