/*
 * Both pages edit one number per assign type directly in the shared rules object, one as money and
 * the other as a percentage. DeductFieldsPage is given the fields, unit and rules; the overrides
 * here supply the opening texts and write the entered ones back.
 */
#include "ui/pages/staff/whole_store_deduct_pages.h"

#include "core/utils/number_ex.h"
#include "ui/widgets/text_edit_controller.h"

namespace tallora {

FixPerHourDeductEditPage::FixPerHourDeductEditPage(AddDeductPerHourRoute route, QWidget* parent)
    : DeductFieldsPage(route.action, std::move(route.rules), assignFields("allHourFixedDeduct", "提成金额", true),
                       QStringLiteral("元"), QString(), parent) {
  setObjectName(QStringLiteral("FixPerHourDeductEditPage"));
}

QString FixPerHourDeductEditPage::pageTitle() const { return clockTitle(); }

QString FixPerHourDeductEditPage::openingText(const DeductField& f) const {
  return doubleEx::toStr(std::optional<Money>(rules()->allHourFixed(assignOf(fields_, f)).value_or(Money())));
}

// Texts are matched to types by position, so the fields must keep the order of enumValues. Text
// that is no amount is stored as zero.
void FixPerHourDeductEditPage::store(const QStringList& texts) {
  const QList<AssignType> types = enumValues<AssignType>();
  for (int i = 0; i < texts.size(); ++i) rules()->allHourFixed(types[i]) = Money::fromText(texts[i]).value_or(Money());
}

RatioDeductServiceEditPage::RatioDeductServiceEditPage(AddRatioDeductPriceRoute route, QWidget* parent)
    : DeductFieldsPage(route.action, std::move(route.rules), assignFields("allPriceRatioDeduct", "提成百分比", false),
                       QStringLiteral("%"), QStringLiteral("请补全提成信息"), parent) {
  setObjectName(QStringLiteral("RatioDeductServiceEditPage"));
}

QString RatioDeductServiceEditPage::pageTitle() const { return clockTitle(); }

// An unset percentage opens as 0.
QString RatioDeductServiceEditPage::openingText(const DeductField& f) const {
  return doubleEx::toStr(rules()->allPriceRatio(assignOf(fields_, f)).value_or(0.0));
}

void RatioDeductServiceEditPage::store(const QStringList& texts) {
  const QList<AssignType> types = enumValues<AssignType>();
  for (int i = 0; i < texts.size(); ++i) rules()->allPriceRatio(types[i]) = texts[i].toDouble();
}

}  // namespace tallora
