#pragma once

// The goods-sale counter ("/goodsSelling" "商品销售"; in points mode "商品积分兑换"). Lines are
// priced at the buyer's card type; a walk-in pays at the payment type's rate, a member from
// the card (recharge, make-up or debt when it is short) with the card password, or in points.
// The settlement runs the steps its state names (goods_sale_state.h). What follows an accepted
// sale (the stock cache, the voice, the notice, the receipt) runs even when the page has gone.
// The counter's other pages come with it: its line editor and the points exchange pages.

#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/payment_entity.h"
#include "ui/pages/catalogue/goods_detail_page.h"
#include "ui/pages/catalogue/goods_lines_page.h"
#include "ui/pages/catalogue/goods_points_pages.h"

namespace tallora {

class MyButton;
class TextEditController;

class GoodsSellingPage : public GoodsLinesPage {
  Q_OBJECT
 public:
  explicit GoodsSellingPage(QWidget* parent = nullptr);

  GoodsSaleMode mode = GoodsSaleMode::Sale;
  PaymentEntity payment;
  bool canChangeRealPay = false;

  bool pointsMode() const override { return mode == GoodsSaleMode::Points; }
  QString title() const;
  TextEditController* shouldPayField() const { return shouldPay_; }
  TextEditController* realPayField() const { return realPay_; }
  MyButton* settleButton() const { return settle_; }
  void initCtls();
  void getPrice();
  void getPoints();
  // The payment picker's choice: the member card opens the member picker, "商品积分兑换"
  // turns to points, another type clears the member and prices at the walk-in card type.
  void choosePayment(const PaymentEntity& p);
  void chooseMember(const CustomerEntity& member) override;
  void keyCtrlS2SaveData() override;
  QCoro::Task<> save();
  QCoro::Task<> pointsSave();

 protected:
  void initState() override;
  void dispose() override;
  void linesChanged() override;
  void redraw() override;

 private:
  // Opens the editor for the first line once the stock is known, or its request failed.
  QCoro::Task<> firstLine();
  GoodsSaleState saleState() const override;
  // The settlement's steps, the sale and what follows it.
  QCoro::Task<> settle(GoodsSaleState sale, GoodsSettlement s);
  // What follows an accepted money sale.
  QCoro::Task<> soldForMoney(GoodsSaleState sale, GoodsSettlement s, Json answer);
  void pickPayment();

  TextEditController* shouldPay_ = nullptr;
  TextEditController* realPay_ = nullptr;
};

}  // namespace tallora
