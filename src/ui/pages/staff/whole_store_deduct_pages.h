#pragma once

// The two whole-store commission pages of a title's rules: a fixed amount per clock of any
// service (AddDeductPerHourRoute) and a percentage of every service's price
// (AddRatioDeductPriceRoute), six values each, one per assign type.

#include "ui/pages/staff/deduct_rules_page.h"
#include "ui/pages/staff/staff_routes.h"

namespace tallora {

class FixPerHourDeductEditPage : public DeductFieldsPage {
  Q_OBJECT
 public:
  explicit FixPerHourDeductEditPage(AddDeductPerHourRoute route, QWidget* parent = nullptr);

 protected:
  QString pageTitle() const override;
  QString openingText(const DeductField& f) const override;
  void store(const QStringList& texts) override;
};

class RatioDeductServiceEditPage : public DeductFieldsPage {
  Q_OBJECT
 public:
  explicit RatioDeductServiceEditPage(AddRatioDeductPriceRoute route, QWidget* parent = nullptr);

 protected:
  QString pageTitle() const override;
  QString openingText(const DeductField& f) const override;
  void store(const QStringList& texts) override;
};

}  // namespace tallora
