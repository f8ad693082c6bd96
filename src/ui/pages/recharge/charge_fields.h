#pragma once

// The charge section that the recharge page ("/CustomerChargeAdd") and the create-and-charge
// page ("/CustomerCreateAndCharge") share: the charge activity with its gifts, the once-card
// package, the amount and the bonus, the payments, the debt, the term, the referrers with
// their commission, and the remark. The fields keep in step with the page's ChargeForm: a
// typed amount goes into the form (the money also proposes the commission), the second
// payment follows, and the other fields show the form's texts. Each page keeps its own
// texts, the choices the rows open and what it shows beyond this.

#include <QPointer>
#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tallora {

class ChargeForm;
class ClickItem;
class TextEditController;
class TextFieldItem;

// A side-by-side line of parts (a missing one left out), as the charge pages lay them out.
QWidget* chargeLine(std::initializer_list<QWidget*> parts);

class ChargeFields {
 public:
  // The page's controllers of the typed amounts.
  struct Controllers {
    TextEditController* money = nullptr;
    TextEditController* bonus = nullptr;
    TextEditController* owCharge = nullptr;
    TextEditController* major = nullptr;
    TextEditController* second = nullptr;
    TextEditController* deduct = nullptr;
  };
  // What the rows open.
  struct Actions {
    std::function<void()> activity, package, payment, major, second, term, referrers, remark;
  };

  explicit ChargeFields(ChargeForm* form) : form_(form) {}

  // Adds the rows to `col`; `wrapGifts`: the gifts' text wraps.
  void build(QVBoxLayout* col, Controllers controllers, Actions actions, bool wrapGifts);
  // Shows what every charge page shows alike of the form (the page then calls sync()).
  void show();
  // Puts the form's texts into the fields (without taking them back) and shows the
  // commission of each referrer.
  void sync();

  QPointer<ClickItem> activityRow, packageRow, paymentRow, majorRow, secondRow, termRow, salerRow, remarkRow;
  QPointer<QLabel> giftLabel, eachLabel;
  QPointer<QWidget> activityLine, amountLine, majorLine, secondLine;
  QPointer<TextFieldItem> moneyField, bonusField, owChargeField, majorField, secondField, deductField;

 private:
  ChargeForm* form_;
  Controllers c_;
  bool syncing_ = false;
};

}  // namespace tallora
