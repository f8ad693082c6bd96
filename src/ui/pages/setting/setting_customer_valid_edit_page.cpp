/*
 * Shows one row per store option on expired cards, all driven by a single static table. initValues
 * reads the options into values_ in table order, initRows binds each choice row to its slot by
 * address, and saveOrUpdate walks the same table to collect changes. One row is a check box
 * instead and keeps its state in keepExpiry_. The table, values_ and rows_ must therefore keep the
 * same order and length.
 */
#include "ui/pages/setting/setting_customer_valid_edit_page.h"

#include "core/global/store_option_util.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"

namespace tallora {

namespace {

// Index in rowTable of the one row without choices. initRows finds that row by its null list but
// saveOrUpdate by this number, so moving the row means changing this too.
constexpr int kKeepExpiryRow = 3;

}  // namespace

// New texts belong at the end, since moving one changes what numbers already stored stand for.
const QStringList& SettingCustomerValidEditPage::expiredConsumeChoices() {
  static const QStringList l = {"允许", "不允许", "询问是否允许", "询问是否延期，不延期不允许消费",
                                "提醒用户更换会员卡，不更换不允许消费", "允许消费，以非会员价格结算"};
  return l;
}
// Differs from expiredConsumeChoices only at index 3, which asks for a renewal instead of an
// extension.
const QStringList& SettingCustomerValidEditPage::equityExpiredConsumeChoices() {
  static const QStringList l = {"允许", "不允许", "询问是否允许", "询问是否续费，不续费不允许消费",
                                "提醒用户更换会员卡，不更换不允许消费", "允许消费，以非会员价格结算"};
  return l;
}
const QStringList& SettingCustomerValidEditPage::expiredChargeChoices() {
  static const QStringList l = {"允许", "不允许", "询问是否允许", "询问是否延期"};
  return l;
}
const QStringList& SettingCustomerValidEditPage::validityPolicyChoices() {
  static const QStringList l = {"有效期从当天开始顺延", "有效期从原有基础上延长"};
  return l;
}
// Index 0 refuses here, while in the other consume lists 0 allows. Values can't be carried over
// between the lists.
const QStringList& SettingCustomerValidEditPage::timeCardExpiredConsumeChoices() {
  static const QStringList l = {"不允许", "询问是否延期，不延期不允许消费"};
  return l;
}
// The first four entries of expiredConsumeChoices, with the same indexes.
const QStringList& SettingCustomerValidEditPage::onceCardExpiredConsumeChoices() {
  static const QStringList l = {"允许", "不允许", "询问是否允许", "询问是否延期，不延期不允许消费"};
  return l;
}

const QList<SettingCustomerValidEditPage::Row>& SettingCustomerValidEditPage::rowTable() {
  using O = ZELKIOption;
  // Holds pointers to the function-local static lists above, which live until the program ends.
  static const QList<Row> rows = {
      {O::VIP_EXPIRED_METHOD_CONSUME, "储值卡、折扣卡到期后消费:", &expiredConsumeChoices(), "储值卡、折扣卡到期后消费"},
      {O::VIP_EXPIRED_METHOD_CHARGE, "储值卡、折扣卡到期后充值:", &expiredChargeChoices(), "储值卡、折扣卡到期后充值"},
      {O::VIP_EXTENSION_OF_VALIDITY_METHOD, "储值卡、折扣卡充值或延期时有效期选择策略:", &validityPolicyChoices(),
       "储值卡、折扣卡充值或延期时有效期选择策略"},
      {O::VIP_CHANGE_CARD_CATEGORY_KEEP_EXPIRY_DATE, "会员变更会员卡保留原有有效期:", nullptr, QString()},
      {O::ONCE_CARD_EXPIRED_CONSUME, "当次卡到期后消费:", &onceCardExpiredConsumeChoices(), "当次卡到期后消费"},
      {O::ONCE_CARD_EXPIRED_CHARGE, "当次卡到期后充值:", &expiredChargeChoices(), "当次卡到期后充值"},
      {O::ONCE_CARD_VALIDITY_POLICY, "次卡充值或延期时有效期选择策略:", &validityPolicyChoices(), "次卡充值时有效期选择策略"},
      {O::TIME_CARD_EXPIRED_CONSUME, "当时效卡到期后消费:", &timeCardExpiredConsumeChoices(), "当时效卡到期后消费"},
      {O::TIME_CARD_EXPIRED_CHARGE, "当时效卡到期后充值:", &expiredChargeChoices(), "当时效卡到期后充值"},
      {O::TIME_CARD_VALIDITY_POLICY, "时效卡充值或延期时有效期选择策略:", &validityPolicyChoices(), "时效卡充值时有效期选择策略"},
      {O::EQUITY_CARD_EXPIRED_CONSUME, "当权益卡到期后消费:", &equityExpiredConsumeChoices(), "当权益卡到期后消费"},
      {O::EQUITY_CARD_EXPIRED_CHARGE, "当权益卡到期后充值:", &expiredChargeChoices(), "当权益卡到期后充值"},
      {O::EQUITY_CARD_VALIDITY_POLICY, "权益卡充值或延期时有效期选择策略:", &validityPolicyChoices(), "权益卡充值时有效期选择策略"},
  };
  return rows;
}

SettingCustomerValidEditPage::SettingCustomerValidEditPage(const SettingCustomerValidRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

void SettingCustomerValidEditPage::initValues() {
  values_.clear();
  // The check box row gets a 0 as placeholder, so that values_[i] always belongs to row i; its
  // real state is read separately below.
  for (const Row& r : rowTable()) values_.append(r.choices ? StoreOptionUtils::getOptionByKey(r.option).toLongLong() : 0);
  keepExpiry_ = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_CHANGE_CARD_CATEGORY_KEEP_EXPIRY_DATE).toBool();
}

void SettingCustomerValidEditPage::initRows() {
  for (int i = 0; i < rowTable().size(); ++i) {
    const Row& r = rowTable()[i];
    if (!r.choices) {
      rows_.append(addCheckRow(r.title, &keepExpiry_));
      continue;
    }
    ChoiceRowSpec spec;
    spec.title = r.title;
    spec.choices = *r.choices;
    spec.dialogTitle = r.dialogTitle;
    // The row keeps this address, so values_ must be filled before this runs and must not be
    // refilled or resized while the rows exist.
    spec.value = &values_[i];
    rows_.append(addChoiceRow(std::move(spec)));
  }
}

SettingItems SettingCustomerValidEditPage::buildItems() {
  SettingItems out;
  for (QWidget* r : rows_) out.append(SettingItem(r));
  return out;
}

QCoro::Task<bool> SettingCustomerValidEditPage::saveOrUpdate(bool check) {
  OptionChanges c;
  for (int i = 0; i < rowTable().size(); ++i) {
    if (i == kKeepExpiryRow) c.storeBool(rowTable()[i].option, keepExpiry_);
    else c.storeInt(rowTable()[i].option, values_[i]);
  }
  // saveChanges gets the collected changes together with `check`, and its answer is passed on
  // unchanged.
  auto saving = saveChanges(std::move(c), check);
  const bool changed = co_await saving;
  co_return changed;
}

}  // namespace tallora
