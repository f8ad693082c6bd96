#include "ui/pages/staff/whole_store_deduct_pages.h"

#include "core/utils/number_ex.h"
#include "ui/widgets/text_edit_controller.h"

namespace tallora {

namespace {

// The six fields in the order of the assign types: key, label, and (amounts) the message of
// an empty field.
QList<DeductField> wholeStoreFields(const char* family, const char* labelEnd, bool messages) {
  static const char* const kSuffixes[] = {"", "Ex", "Cond", "Temp", "Add", "AddWork"};
  QList<DeductField> out;
  int i = 0;
  for (AssignType t : enumValues<AssignType>()) {
    const QString name = deductAssignLabel(t);
    out.append({QString::fromLatin1(family) + QString::fromLatin1(kSuffixes[i++]), name + QString::fromUtf8(labelEnd),
                messages ? name + QStringLiteral("不能为空，请补全") : QString()});
  }
  return out;
}

QString modeTitle(bool viewing) { return viewing ? QStringLiteral("服务钟数详情") : QStringLiteral("服务钟数编辑"); }

AssignType assignOf(const QList<DeductField>& fields, const DeductField& f) {
  return enumValues<AssignType>().value(int(fields.indexOf(f)), AssignType::QUEUE);
}

}  // namespace

FixPerHourDeductEditPage::FixPerHourDeductEditPage(int action, DeductRules rules, QWidget* parent)
    : DeductFieldsPage(action, std::move(rules), wholeStoreFields("allHourFixedDeduct", "提成金额", true),
                       QStringLiteral("元"), QString(), parent) {
  setObjectName(QStringLiteral("FixPerHourDeductEditPage"));
}

QString FixPerHourDeductEditPage::pageTitle() const { return modeTitle(viewing()); }

QString FixPerHourDeductEditPage::openingText(const DeductField& f) const {
  return doubleEx::toStr(std::optional<Money>(rules()->allHourFixed(assignOf(fields_, f)).value_or(Money())));
}

void FixPerHourDeductEditPage::store(const QStringList& texts) {
  const QList<AssignType> types = enumValues<AssignType>();
  for (int i = 0; i < texts.size(); ++i) rules()->allHourFixed(types[i]) = Money::fromText(texts[i]).value_or(Money());
}

RatioDeductServiceEditPage::RatioDeductServiceEditPage(int action, DeductRules rules, QWidget* parent)
    : DeductFieldsPage(action, std::move(rules), wholeStoreFields("allPriceRatioDeduct", "提成百分比", false),
                       QStringLiteral("%"), QStringLiteral("请补全提成信息"), parent) {
  setObjectName(QStringLiteral("RatioDeductServiceEditPage"));
}

QString RatioDeductServiceEditPage::pageTitle() const { return modeTitle(viewing()); }

QString RatioDeductServiceEditPage::openingText(const DeductField& f) const {
  return doubleEx::toStr(rules()->allPriceRatio(assignOf(fields_, f)).value_or(0.0));
}

void RatioDeductServiceEditPage::store(const QStringList& texts) {
  const QList<AssignType> types = enumValues<AssignType>();
  for (int i = 0; i < texts.size(); ++i) rules()->allPriceRatio(types[i]) = texts[i].toDouble();
}

}  // namespace tallora
