#pragma once

// The checkout bill as the checkout page edits it, without widgets: its arguments, lines,
// member, pricing, once-card use, the split between the main and the secondary payment,
// and the points the bill earns. The page shows this state and asks it for every change;
// tests drive it directly.
//
// Once-card counts are whole tenths of a time everywhere in here (maps, lines, items);
// only texts show decimals.

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/enums/card_type.h"
#include "core/global/price_engine.h"
#include "core/utils/money.h"
#include "core/utils/sp_util.h"
#include "core/enums/page_mode.h"

namespace tallora {

// A checkout or a recharge is confirmed before it is sent (the recharge pages read it too).
extern const Pref<bool>& kRechargeCheckoutConfirm;  // Prefs::rechargeCheckoutConfirm

// Service id → remaining once-card tenths.
using OnceCardTenths = QMap<qint64, qint64>;

// Who opened a bill page: a record list opens a stored bill to correct or delete it ("删除" in
// edit mode).
enum class BillOpener { Other, RecordList };

// The query keys of "/ConsumeEdit".
struct ConsumeEditArgs {
  PageMode action = PageMode::kAdd;
  int type = 0;    // 1 member checkout
  BillOpener opener = BillOpener::Other;
  bool boss = false;  // honoured for the signed-in boss only (the route reader decides)
  bool hideDelete = false;
  bool noPassword = false;
  bool fromCustomerManager = false;
  qint64 orderId = 0;
  qint64 orderItemId = 0;
  qint64 orderTime = 0;
  qint64 reservationId = 0;
};

// The store, operator and user settings the bill reads when it opens.
struct ConsumeEditOptions {
  bool enableGoods = true;
  bool makeUpWithNonMemberPrice = false;
  bool enableDebt = false;  // the store allows debt checkouts
  bool pointsOn = false;
  bool showPoints = true;
  bool rechargeCheckoutConfirm = true;
  bool canChangeRealPay = true;
  qint64 expiredMethod = 1;  // VIP_EXPIRED_METHOD_CONSUME; 5: expired cards pay non-member prices
  bool storedCardPointsOn = false;
  double storedCardExchangeValue = 0;
  bool scoreCardPointsOn = false;
  double scoreCardExchangeValue = 0;
  int pointsCalcStyle = 0;

  // From the session's caches and preferences.
  static ConsumeEditOptions load();
};

// A choice row: its shown text and its value.
struct ConsumeChoice {
  QString text;
  qint64 value = 0;
};

// What the page does after its first frame.
enum class ConsumeFirstStep { None, PickMember, AddService };

// What a payment choice asks of the page afterwards.
struct PaymentChoiceOutcome {
  bool repriced = false;
};

// The amounts a save sends, shared between the service bill and the goods sale.
struct ConsumeSendAmounts {
  Money major, secondary, realPay;
  qint64 secondaryId = 0;
  bool debt = false;
  Money serviceMajor, serviceSecondary, serviceRealPay;
  Money goodsMajor, goodsSecondary;
  qint64 servicePoints = 0, goodsPoints = 0;
};

class ConsumeEditState {
 public:
  ConsumeEditArgs args;
  ConsumeEditOptions options;
  ConsumeEntity bill;
  int type = 0;
  bool isAdd = true;
  QList<ConsumeDetailEntity> consumeDetail;
  QList<SupplyDetailEntity> supplyDetail;
  QList<ConsumeDetailEntity> reservationDetail;
  QList<OnceCardInfoEntity> usedOnceCardInfos;
  QList<qint64> orderIds;
  std::optional<CustomerEntity> customer;
  CardType cardType = CardType::NORMAL;

  bool repriceEnabled = false;
  bool showGoods = false;
  bool enableDebt = false;
  bool gradePointable = false;
  bool nonMemberPriceMakeUp = false;
  // The serial of a new bill, made once per page: a retry sends the same one.
  QString billSn;
  std::optional<bool> timeDiscountAnswer;
  qint64 timeDiscountTime = 0;
  qint64 pointsPaid = 0;
  double pointsExchangeValue = 0;
  int pointsCalcStyle = 0;

  Money serviceShouldPay, serviceRealPay, goodsShouldPay, goodsRealPay, computedRealPay;

  // The choice rows.
  ConsumeChoice majorPayment, secondaryPayment, realPayType, customerRow, cdate;
  qint64 gradeId = 0;
  QString remark;
  std::optional<QString> reservationInfo;

  // The field texts.
  QString shouldPayText, realPayText, majorText, secondaryText, pointsText;

  // Opening (without the first frame); tells what the first frame does.
  ConsumeFirstStep open(const ConsumeEditArgs& a, const ConsumeEntity& passed, const ConsumeEditOptions& o);
  // Whether opening asked for a pricing pass (a points bill, a walk-in work-order bill).
  bool pricingAskedOnOpen = false;

  // Sets the member; `consumeCount` is the day's bill count for time and equity cards.
  // True when pricing ran, false when only a redraw is due.
  bool setCustomerInfo(CustomerEntity member, qint64 consumeCount = 0);
  // The service-line page opens by itself 100 ms after a member was set.
  bool addServiceAfterMember() const;
  void initConsumePoints();
  bool checkCustomerEmpty() const;

  // Once-card counts per service for the line being edited, its own use given back.
  OnceCardTenths findOnceCardCount(qint64 serviceId, qint64 countTenths) const;
  // A line with more times than its once-card use splits into the used part and, at the
  // end of the list, the rest without once-card use.
  static QList<ConsumeDetailEntity> splitOnceCardLines(const QList<ConsumeDetailEntity>& lines);
  // A reservation line's own prices go to a line of the same service.
  void takeReservationPrices(ConsumeDetailEntity& line) const;
  bool reservationLinesUseOnceCard() const;

  // Pricing.
  void updatePrice();
  bool updateOnceCardInfos();
  bool isTimeDiscount(qint64 nowMs);

  // Payments.
  void splitAfterReprice();
  PaymentChoiceOutcome applyPayment(bool isMajor, const std::optional<PaymentEntity>& chosen);
  // False (and nothing changed) when the store has no payment method for the make-up.
  bool autoUpdateSecondPay(qint64 paymentId, Money secondary, Money main, bool needUpdatePrice = true);
  void updateRealPay(const QString& text, bool fromMain);
  void updateRealMoney();
  void updatePoints();
  // After a member was chosen: the card pays what it can, the rest goes to the make-up.
  bool splitForChosenMember();
  ConsumeSendAmounts amountsToSend(bool pointsExchange) const;
  // The payment methods offered: the other payment's excluded, "无" and "欠费结账" as due.
  QList<PaymentEntity> paymentChoices(bool isMajor, bool& offersNone) const;
  bool paymentChoiceOpens() const;

  // Screen rules.
  QString title() const;
  bool majorPaymentHidden() const;
  bool secondaryPaymentHidden() const;
  bool addServiceShown() const;
  bool addGoodsShown() const;
  bool lineDeletable() const;
  QString prepaymentText() const;
  QString shouldPayDetail() const;
  QString realPayDetail() const;
  static QString findBasicReservationInfo(const ConsumeEntity& bill, bool onceCardMember, bool prepaid);

  // Work orders of the open-order cache that can join the bill.
  QList<WorkOrderEntity> mergeCandidates(const QList<WorkOrderEntity>& orders) const;
  // Adds the ticked orders' unsettled rows as lines.
  void mergeOrders(const QList<WorkOrderEntity>& orders, const QList<qint64>& ticked);
  // The lines a work order gives a bill.
  static void linesFromOrderRows(const QList<WorkOrderDetailEntity>& rows, QList<ConsumeDetailEntity>& services,
                                 QList<SupplyDetailEntity>& goods);

  Money fieldMoney(const QString& text) const;
  Money majorAmount() const { return fieldMoney(majorText); }
  Money secondaryAmount() const { return fieldMoney(secondaryText); }
  Money realPayAmount() const { return fieldMoney(realPayText); }
  Money shouldPayAmount() const { return fieldMoney(shouldPayText); }
  std::optional<CardType> memberCardType() const;
  Money memberBalance() const;

 private:
  struct Quote {
    Money should, real;
    QString remark;
    qint64 points = 0;
  };
  void priceMemberService(ConsumeDetailEntity& line, qint64 grade, Money& billShould, Money& billReal);
  void priceWalkInService(ConsumeDetailEntity& line, qint64 payment, Money& billShould, Money& billReal);
  void priceGoods(SupplyDetailEntity& line, const PriceQuote& p, bool withPoints, Money& billShould, Money& billReal);
  const SupplyDetailEntity* storedGoods(const SupplyDetailEntity& line) const;
  qint64 offerTime() const;
  void distributeOnceCardCounts();
  void checkLinesAgainstMember();
  std::optional<PaymentEntity> defaultPayment() const;
};

// "120.0": the text a pricing pass writes into the amount fields.
QString repriceText(Money m);
// What one line takes of the member's once-card items, in the one order every bill uses
// them up: items without expiry first, then the soonest to expire; an expired item gives
// nothing. `available` loses what is taken, so later lines of the bill find it gone.
struct OnceCardTake {
  QList<OnceCardInfoEntity> taken;  // copies with the tenths taken, in taking order
  qint64 lastExpiry = 0;            // the expiry of the last dated item taken
  qint64 missing = 0;               // tenths the items could not cover
};
OnceCardTake takeOnceCardItems(QList<OnceCardInfoEntity>& available, qint64 serviceId, qint64 needTenths,
                               qint64 nowMs);
// The JSON text of a list of items.
QString onceCardItemsText(const QList<OnceCardInfoEntity>& items);
// The member's usable once-card tenths per service.
OnceCardTenths memberOnceCardTenths(const CustomerEntity& member, qint64 nowMs);
// A decimal count of times as whole tenths.
qint64 toTenths(double times);

}  // namespace tallora
