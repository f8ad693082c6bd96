#pragma once

// "/CardDeductEdit" ("办卡充值提成"): the store's referral commissions of direct recharges —
// on card opening (the first recharge) and on later recharges, each on or off, by
// percentage or fixed amount. Saved as store options through "api/store/setoptions.do".

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store_option.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"

namespace tallora {

class CheckBoxButton;
class ClickItem;
class TextEditController;

class CardDeductEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit CardDeductEditPage(QWidget* parent = nullptr);

  bool cardEnable = true;
  qint64 cardMode = 0;
  bool chargeEnable = false;
  qint64 chargeMode = 0;

  TextEditController* cardValue() const { return cardValue_; }
  TextEditController* chargeValue() const { return chargeValue_; }
  void setCardEnable(bool on);
  void setChargeEnable(bool on);
  // The picker's value: 0 percentage, 1 fixed amount.
  void setCardMode(qint64 mode);
  void setChargeMode(qint64 mode);
  // The options a save sends, in their order.
  QList<StoreOption> changedOptions() const;
  QCoro::Task<> save();
  void redraw();

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  void initState() override;
  void updateElementFrame() override;

 private:
  void build();
  void chooseMode(bool card);

  TextEditController* cardValue_ = nullptr;
  TextEditController* chargeValue_ = nullptr;
  QPointer<ClickItem> cardModeRow_, chargeModeRow_;
  QPointer<CheckBoxButton> cardBox_, chargeBox_;
  bool saving_ = false;
  bool opened_ = false;
};

}  // namespace tallora
