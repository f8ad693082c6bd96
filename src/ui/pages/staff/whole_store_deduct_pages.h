#pragma once

// The two whole-store commission pages of a title's rules: a fixed amount per clock of any
// service ("/AddDeductPerHour") and a percentage of every service's price
// ("/AddRatioDeductPrice"), six values each, one per assign type.

#include "ui/pages/staff/deduct_rules_page.h"

namespace tallora {

class FixPerHourDeductEditPage : public DeductFieldsPage {
  Q_OBJECT
 public:
  FixPerHourDeductEditPage(int action, DeductRules rules, QWidget* parent = nullptr);

 protected:
  QString pageTitle() const override;
  QString openingText(const DeductField& f) const override;
  void store(const QStringList& texts) override;
};

class RatioDeductServiceEditPage : public DeductFieldsPage {
  Q_OBJECT
 public:
  RatioDeductServiceEditPage(int action, DeductRules rules, QWidget* parent = nullptr);

 protected:
  QString pageTitle() const override;
  QString openingText(const DeductField& f) const override;
  void store(const QStringList& texts) override;
};

}  // namespace tallora
