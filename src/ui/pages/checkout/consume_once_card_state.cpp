/*
 * Allocates a member's once-card items to service lines, prices them, and turns the result into
 * the save form and the receipt. open() has to run first: it copies the bill and settles isAdd,
 * which later decides pricing, form and URL. setCustomerInfo() follows and ends in updatePrice(),
 * which records items, counts and amounts on the lines. Changed lines need another updatePrice()
 * before countCheck() and buildForm(), because both read what the last pass recorded. takeSerial()
 * has to precede buildForm(), which sends billSn.
 */
#include "ui/pages/checkout/consume_once_card_state.h"

#include "core/endpoints/checkout_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "ui/pages/checkout/consume_checkout.h"
#include "ui/pages/checkout/checkout_shared.h"

namespace tallora {
namespace {

using checkoutShared::kMemberCardId;

using checkoutShared::moneyText;
QString timesText(double times) { return doubleEx::toStrWithSuffix(times); }

// num is left out on purpose: a used piece must match the held item it came from although their
// counts differ.
bool sameItem(const OnceCardInfoEntity& a, const OnceCardInfoEntity& b) {
  return a.serviceId == b.serviceId && a.vTime == b.vTime && a.newPrice == b.newPrice;
}

}  // namespace

// ---------------------------------------------------------------------------------- opening

void ConsumeOnceCardState::open(const OnceCardEditArgs& a, const ConsumeEntity& passed, bool confirmCheckout) {
  args = a;
  bill = passed;
  rechargeCheckoutConfirm = confirmCheckout;
  consumeDetail.clear();
  // The page edits copies: the stored lines stay as they were for the counts given back.
  for (const auto& line : bill.consumeDetail) consumeDetail.append(ConsumeDetailEntity::fromJson(line.toJson()));
  remark = bill.remark.value_or(QString());
  customerRow = {bill.cname.value_or(QStringLiteral("请选择")), bill.customerId};
  gradeId = bill.gradeId;
  // A bill that already has an id still counts as new when it comes from an order or a
  // reservation. With orderId 7 and bill id 12, isAdd is true, so cdate is not filled here and the
  // form carries no id.
  isAdd = args.orderId >= 1 || args.reservationId > 0 || bill.id.value_or(0) == 0;
  if (!isAdd) {
    const qint64 at = bill.cdate.value_or(0);
    cdate = {intEx::toTime(at), at};
  }
  // The stored sums stand until a pricing pass replaces them; updatePrice() leaves them alone when
  // it returns early.
  shouldPayText = moneyText(bill.shouldPay);
  realPayText = moneyText(bill.realPay);
}

void ConsumeOnceCardState::setCustomerInfo(CustomerEntity member) {
  if (!isAdd) {
    // The stored bill's own counts are the member's again while it is edited.
    QList<OnceCardInfoEntity> held = member.getBoundsCounts();
    // Reads bill's lines, not consumeDetail, whose recorded items change with each pricing pass.
    // If the member holds 20 tenths of an item and the bill used 15 of it, the copy gets 35; an
    // item no longer held is appended with its 15.
    for (const auto& line : bill.consumeDetail)
      for (const auto& used : line.findOnceCardInfo()) {
        auto it = std::find_if(held.begin(), held.end(), [&](const OnceCardInfoEntity& h) { return sameItem(h, used); });
        if (it != held.end())
          it->num = it->num.value_or(0) + used.num.value_or(0);
        else
          held.append(used);
      }
    member.onceCardInfos = onceCardItemsText(held);
  }
  customerRow = {member.getViewTitle(2), member.id.value_or(0)};
  gradeId = member.grade ? member.grade->id.value_or(0) : 0;
  // Moved only after the row and gradeId were read, since member's content is unspecified
  // afterwards. updatePrice() reads customer, so it has to come later still.
  customer = std::move(member);
  // Text already found is kept when the member is set again.
  if (args.reservationId > 0 && (!reservationInfo || reservationInfo->isEmpty()))
    reservationInfo = ConsumeEditState::findBasicReservationInfo(bill, true, args.pay);
  updatePrice();
}

bool ConsumeOnceCardState::addServiceAfterMember() const {
  return args.action == PageMode::kAdd && isAdd && bill.id.value_or(0) == 0 && consumeDetail.isEmpty();
}

OnceCardTenths ConsumeOnceCardState::findOnceCardCount(qint64 serviceId, qint64 ownTenths) const {
  if (!customer || !customer->grade) return {};
  // Takes off the recorded use of all lines, the edited one included, then adds ownTenths back.
  // With 50 tenths held, lines using 10 and 15, and the second being edited, the result is 50 - 10
  // - 15 + 15 = 40. The contains() tests keep operator[] from creating entries for services the
  // member does not hold.
  OnceCardTenths map = memberOnceCardTenths(*customer, Clock::currentMs());
  for (const auto& line : consumeDetail) {
    const qint64 used = line.onceCardCount.value_or(0);
    if (map.contains(line.serviceId) && used > 0) map[line.serviceId] -= used;
  }
  if (serviceId > 0 && map.contains(serviceId)) map[serviceId] += ownTenths;
  return map;
}

bool ConsumeOnceCardState::onceCardGrade() const {
  return customer && customer->grade && customer->grade->cardType == CardType::ONCE_CARD;
}

// ---------------------------------------------------------------------------------- pricing

void ConsumeOnceCardState::updatePrice() {
  if (!customer || !customer->grade) return;
  QList<OnceCardInfoEntity> available;
  for (const auto& it : customer->getBoundsCounts())
    if (it.num.value_or(0) > 0) available.append(it);
  // With no counts left, the lines and both sum texts stay as they were.
  if (available.isEmpty()) return;
  const bool once = onceCardGrade();
  const qint64 grade = customer->grade->id.value_or(0);
  const QString remarkText = customer->grade->name.value_or(QString()) + QStringLiteral("价格");
  const qint64 now = Clock::currentMs();
  Money totalShould, totalReal;
  for (auto& line : consumeDetail) {
    const qint64 need = toTenths(line.serviceCount);
    // The list of available items is built once before the loop and handed to each line in list
    // order, so that order matters when items run short.
    const OnceCardTake t = takeOnceCardItems(available, line.serviceId, need, now);
    Money s, r;
    for (int i = 0; i < t.taken.size(); ++i) {
      const OnceCardInfoEntity& piece = t.taken.at(i);
      const qint64 tenths = piece.num.value_or(0);
      // True on the last piece of a fully covered line. The price-list fallback waits for it
      // because a later piece may still bring a price into s; a line with counts missing does not
      // reach the fallback.
      const bool covering = t.missing == 0 && i == t.taken.size() - 1;
      if (once) {
        // newPrice is for one whole time, hence the division by 10: 15 tenths at 80.00 add 120.00.
        s += piece.newPrice.value_or(Money()).scaled(tenths, 10);
        r = s;
        // A once-card item without a price of its own is priced by the card's price list.
        if (covering && s.isZero()) {
          const PriceQuote p = GlobalInfo::findServicePriceByGradeId(grade, line.serviceId, double(tenths) / 10.0);
          s = r = p.fullAmount;
        }
      } else {
        // Other card types ignore the item's own price. Each piece is quoted separately, and the
        // full and payable amounts may differ.
        const PriceQuote p = GlobalInfo::findServicePriceByGradeId(grade, line.serviceId, double(tenths) / 10.0);
        s += p.fullAmount;
        r += p.payAmount;
      }
    }
    line.onceCardInfos = onceCardItemsText(t.taken);
    // Records the need even when the pieces taken fall short; countCheck() finds the gap by adding
    // up the pieces.
    line.onceCardCount = need;
    line.onceCardTime = t.lastExpiry;
    // Runs before the totals so that they include the stored price. A stored line of 15 tenths
    // changed to 20 no longer matches and takes the new price, as does a line without an id.
    if (!isAdd && line.id) {
      // An unchanged stored line keeps its stored price.
      for (const auto& stored : bill.consumeDetail)
        if (stored.id == line.id && toTenths(stored.serviceCount) == need) {
          s = stored.shouldPay.value_or(Money());
          r = stored.realPay;
          break;
        }
    }
    totalShould += s;
    totalReal += r;
    line.shouldPay = s;
    line.realPay = r;
    line.payRemark = remarkText;
    line.points = 0;
  }
  shouldPayText = repriceText(totalShould);
  realPayText = repriceText(totalReal);
}

// ------------------------------------------------------------------------------ screen rules

QString ConsumeOnceCardState::title() const {
  // The order of the tests matters: a bill from a work order or reservation keeps that title
  // whatever the action is.
  if (args.orderId > 0) return QStringLiteral("工单结账");
  if (args.reservationId > 0) return QStringLiteral("预约结账");
  if (args.action == PageMode::kEditing) return QStringLiteral("编辑次卡结账");
  if (args.action == PageMode::kViewing) return QStringLiteral("查看次卡结账");
  return QStringLiteral("次卡结账");
}

bool ConsumeOnceCardState::addServiceShown() const {
  return args.orderId <= 0 && args.reservationId <= 0 && args.action != PageMode::kViewing;
}

bool ConsumeOnceCardState::linesTappable() const {
  return args.orderId <= 0 && args.reservationId <= 0 && args.action != PageMode::kViewing;
}

// Outside adding, the member is fixed. It is also fixed for a reservation whose counts are already
// written off.
bool ConsumeOnceCardState::memberPickable() const { return args.action == PageMode::kAdd && !(args.reservationId > 0 && args.pay); }

QString ConsumeOnceCardState::prepaymentText() const {
  return QStringLiteral("次卡次数") + (args.pay ? QStringLiteral("已核销") : QStringLiteral("未核销"));
}

// ---------------------------------------------------------------------------------- the save

std::optional<QString> ConsumeOnceCardState::check() const {
  if (checkCustomerEmpty()) return QStringLiteral("请选择会员");
  if (consumeDetail.isEmpty()) return QStringLiteral("请添加服务");
  for (const auto& line : consumeDetail)
    if (line.employeeId == 0)
      return QStringLiteral("请为") + line.sname.value_or(QString()) + QStringLiteral("选择技师");
  return std::nullopt;
}

void ConsumeOnceCardState::takeSerial(const std::function<QString()>& make) {
  // A serial already held wins, then the bill's own; make() runs only when both are empty.
  if (billSn.isEmpty()) {
    billSn = bill.sn.value_or(QString());
    if (billSn.isEmpty()) billSn = make();
  }
  bill.sn = billSn;
}

QString ConsumeOnceCardState::summary() const {
  QStringList parts;
  for (const auto& line : consumeDetail)
    parts << line.sname.value_or(QString()) + timesText(line.serviceCount) + QStringLiteral("次");
  return parts.join(QStringLiteral("、"));
}

std::optional<QString> ConsumeOnceCardState::countCheck() const {
  for (const auto& line : consumeDetail) {
    const QList<OnceCardInfoEntity> items = line.findOnceCardInfo();
    qint64 v = 0;
    // Only pieces of the line's own service count. For 1.5 times, pieces of 10 and 5 tenths pass,
    // while 10 alone is refused.
    for (const auto& it : items)
      if (it.serviceId == line.serviceId) v += it.num.value_or(0);
    // Whole tenths on both sides: 1.5 times are 15 tenths, never a rounding short.
    if (items.isEmpty() || v < toTenths(line.serviceCount))
      return line.sname.value_or(QString()) + QStringLiteral("次数不足");
  }
  return std::nullopt;
}

QString ConsumeOnceCardState::url() const {
  return isAdd ? endpoints::kConsumeCreate.url() : endpoints::kConsumeUpdatev2.url();
}

Json ConsumeOnceCardState::buildForm() const {
  Money should = Money::fromText(shouldPayText).value_or(Money());
  Money real = Money::fromText(realPayText).value_or(Money());
  // Only a once-card grade reports an amount as paid; for other grades both payment fields go out
  // as zero.
  const Money paid = onceCardGrade() ? real : Money();
  Json consume = Json::object();
  if (!isAdd) {
    // Starting from the stored bill sends back the fields that are not overwritten below.
    consume = bill.toJson();
    consume.erase("supplys");
  }
  Json lines = Json::array();
  for (const auto& l : consumeDetail) {
    Json j = withoutNulls(l.toJson());
    j["realPay"] = 0;
    lines.push_back(j);
  }
  consume["consumeDetail"] = lines;
  consume["customerId"] = customer ? Json(customer->id.value_or(0)) : Json();
  consume["majorPaymentId"] = kMemberCardId;
  consume["majorPaymentType"] = "VIP";
  consume["majorPaymentValue"] = paid.toJson();
  consume["pointPaymentValue"] = 0;
  consume["realPay"] = paid.toJson();
  consume["shouldPay"] = should.toJson();
  consume["remark"] = toStd(remark);
  consume["rid"] = bill.rid ? Json(*bill.rid) : Json();
  if (!isAdd) consume["cdate"] = cdate.value;
  consume["secondaryPaymentId"] = 0;
  consume["secondaryPaymentValue"] = 0;
  consume["sn"] = toStd(billSn);

  Json form = Json::object();
  if (isAdd) form["gradeid"] = args.orderId > 0 ? Json() : Json(gradeId);
  form["force"] = 0;
  form["sendWx"] = false;
  form["consume"] = dumpJson(consume);
  if (!isAdd) form["id"] = bill.id.value_or(0);
  // An order item goes by its own id. Without one, the order goes as a one-element JSON array:
  // orderId 42 gives [42].
  if (args.orderId > 0) {
    if (args.orderItemId != 0)
      form["orderitemId"] = args.orderItemId;
    else
      form["ordercriteria"] = dumpJson(Json::array({args.orderId}));
  }
  return form;
}

QString ConsumeOnceCardState::question() const {
  return QStringLiteral("本次消费次卡抵扣") + summary() + QStringLiteral("，确定要结账吗？");
}

OnceCardConsent ConsumeOnceCardState::consent() const {
  OnceCardConsent c;
  const bool hasPassword = customer && !customer->passwd.value_or(QString()).isEmpty();
  const bool writtenOff = args.reservationId > 0 && args.pay;
  // The password dialog replaces the confirmation, so confirm stays false here. A boss checkout or
  // a written-off reservation goes on below, where a member's stored password is flagged for use
  // instead.
  if (!args.boss && hasPassword && !writtenOff) {
    c.askPassword = true;
    return c;
  }
  c.confirm = rechargeCheckoutConfirm;
  c.storedPassword = hasPassword;
  return c;
}

// ------------------------------------------------------------------------------ completion

Json ConsumeOnceCardState::receipt(const ConsumeEntity& saved) const {
  // Needs a member: customer is dereferenced without a test.
  const CustomerEntity& m = *customer;
  // Both balances come from this one total, as the bill is paid in counts. Only remainSum is held
  // at zero: a total of -20 is sent as -20 and 0.
  const Money total = m.getTotalMoney();
  return Json{{"majorPaymentName", ""},
              {"shouldPay", saved.shouldPay.toJson()},
              {"realPay", 0.0},
              {"debt", 0.0},
              {"date", toStd(intEx::toTime(saved.cdate.value_or(0)))},
              {"name", toStd(m.name)},
              {"cardNumber", toStd(m.serial)},
              {"cardType", m.grade ? toStd(m.grade->getItem()) : std::string()},
              {"validate", toStd(m.getVdateDesc())},
              {"preConsumeRemainSum", total.toJson()},
              {"remainSum", (total > Money() ? total : Money()).toJson()}};
}

QString ConsumeOnceCardState::receiptOnceText(const QList<OnceCardInfoEntity>& remaining) const {
  return summary() + QStringLiteral("，剩余：") + OnceCardInfoEntity::getOnceInfoDesc(onceCardItemsText(remaining));
}

}  // namespace tallora
