/*
 * Builds the column lists for the catalogue's tables, pairing each heading with a small function
 * that turns one record into its cell text. The functions take the record by const reference, so
 * drawing a cell can't change it, and they return a QString even where a field is missing, as
 * blank text or a stated default. Money, masks, terms and commissions go through shared helpers,
 * so their format is settled outside these lists. Most cells depend on the record alone, but the
 * points of an exchange member also depend on the settings in RecordContext.
 */
#include "ui/pages/catalogue/catalogue_cells.h"

#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "core/utils/number_ex.h"

namespace tallora::catalogue_cells {

namespace {

// Gives the 是 or 否 of the rule columns in cardTypes(); callers settle missing values first by
// passing a finished bool.
QString yesNo(bool yes) { return yes ? QStringLiteral("是") : QStringLiteral("否"); }

}  // namespace

QList<ListColumn<PaymentEntity>> payments() {
  using P = PaymentEntity;
  return {
      column<P>("名称", [](const P& p) -> QString { return p.name.value_or(QString()); }),
      column<P>("支付折扣(百分比)",
                [](const P& p) -> QString { return doubleEx::toStrWithSuffix(p.ratio, QStringLiteral("%")); }),
      column<P>("备注", [](const P& p) -> QString { return p.remark.value_or(QString()); }),
  };
}

// A payment type without an lv shows place 1, so it reads the same as one stored with lv 1. The
// number is only displayed here: the rows stay in the order they were given.
QList<ListColumn<PaymentEntity>> paymentOrder() {
  using P = PaymentEntity;
  return {
      column<P>("排序", [](const P& p) -> QString { return QString::number(p.lv.value_or(1)); }),
      column<P>("支付方式", [](const P& p) -> QString { return p.name.value_or(QString()); }),
  };
}

// Both texts come ready-made from the record's own methods, so a change of wording or price format
// belongs in ServicePriceEntity.
QList<ListColumn<ServicePriceEntity>> paymentPrices() {
  using S = ServicePriceEntity;
  return {
      column<S>("名称", [](const S& s) -> QString { return s.getItem(); }),
      column<S>("指定价格", [](const S& s) -> QString { return s.getDescription(); }),
  };
}

QList<ListColumn<SupplyGoodEntity>> goods() {
  using G = SupplyGoodEntity;
  return {
      column<G>("商品名称", [](const G& g) -> QString { return g.name.value_or(QString()); }),
      column<G>("销售提成额度", [](const G& g) -> QString { return g.findCommissionDesc(); }),
      column<G>("备注", [](const G& g) -> QString { return g.remark.value_or(QString()); }),
  };
}

// The points test asks whether a value is present, not whether it is above zero: 0 points shows
// "0", while missing points leave the cell blank.
QList<ListColumn<GradeGoodPricePriceGradeQueries>> goodsPrices() {
  using G = GradeGoodPricePriceGradeQueries;
  return {
      column<G>("会员卡名称", [](const G& g) -> QString { return g.pname.value_or(QString()); }),
      column<G>("价格", [](const G& g) -> QString { return doubleEx::toStrWithSuffix(g.price); }),
      column<G>("积分", [](const G& g) -> QString { return g.points ? QString::number(*g.points) : QString(); }),
  };
}

// Returns three columns, or five with `withHalf`. Points are plain numbers here, so a card type
// with none shows "0" and not a blank.
QList<ListColumn<PriceEditAllEntity>> servicePrices(bool withHalf) {
  using P = PriceEditAllEntity;
  QList<ListColumn<P>> out{
      column<P>("卡类型", [](const P& p) -> QString { return p.gradeName; }),
      column<P>("单次价格", [](const P& p) -> QString { return doubleEx::toMoney(p.price); }),
      column<P>("单次积分", [](const P& p) -> QString { return QString::number(p.points); }),
  };
  // The half columns are appended after the single ones, so the first three keep their positions
  // whichever way the switch is set.
  if (withHalf)
    out << column<P>("半次价格", [](const P& p) -> QString { return doubleEx::toMoney(p.halfPrice); })
        << column<P>("半次积分", [](const P& p) -> QString { return QString::number(p.halfPoints); });
  return out;
}

// The stored points are divided by 10.0, not 10, to keep the fraction: 25 becomes 2.5, where
// integer division would give 2. Missing points count as 0.
QList<ListColumn<ServiceCountEntity>> cardServices() {
  using S = ServiceCountEntity;
  return {
      column<S>("服务名称", [](const S& s) -> QString { return s.serviceName.value_or(QString()); }),
      column<S>("单次价格-用于提成", [](const S& s) -> QString { return doubleEx::toMoney(s.price); }),
      // Points, or a once-card's uses, kept in tenths.
      column<S>("次数", [](const S& s) -> QString { return doubleEx::toStr(s.points.value_or(0) / 10.0); }),
  };
}

// The recharge cell joins two fields: a once-card with rechargeable 0 still shows 是, while another
// card type needs rechargeable to be 1. The card type is dereferenced only after the test for its
// presence, so a record without one gets a blank. A missing term goes to getTermDesc as 0,
// together with the term type.
QList<ListColumn<CustomerGradeEntity>> cardTypes() {
  using G = CustomerGradeEntity;
  return {
      column<G>("名称", [](const G& g) -> QString { return g.name.value_or(QString()); }),
      column<G>("类型", [](const G& g) -> QString { return g.cardType ? enumTitle(*g.cardType) : QString(); }),
      // A once-card always takes money.
      column<G>("允许充值",
                [](const G& g) -> QString { return yesNo(g.rechargeable == 1 || g.cardType == CardType::ONCE_CARD); }),
      column<G>("允许获取积分", [](const G& g) -> QString { return yesNo(g.pointable == 1); }),
      column<G>("有效期", [](const G& g) -> QString { return getTermDesc(g.termType, g.term.value_or(0)); }),
      column<G>("备注", [](const G& g) -> QString { return g.remark.value_or(QString()); }),
  };
}

QList<ListColumn<RoomEntity>> rooms() {
  using R = RoomEntity;
  return {
      column<R>("房间名称", [](const R& r) -> QString { return r.name.value_or(QString()); }),
      column<R>("备注", [](const R& r) -> QString { return r.remark.value_or(QString()); }),
  };
}

QList<ListColumn<CustomerEntity>> pointsExchangeMembers() {
  using M = CustomerEntity;
  // A missing phone number reaches the mask as empty text. The column below captures this lambda
  // by value, because the returned list outlives this function's locals.
  const auto phoneOf = [](const M& m) { return DisplayMask::memberPhone(m.tel.value_or(QString())); };
  return {
      column<M>("姓名", [](const M& m) -> QString { return m.name; }),
      column<M>("卡号", [](const M& m) -> QString { return DisplayMask::cardNumber(m.serial); }),
      column<M>("卡类型", [](const M& m) -> QString { return m.grade ? m.grade->name.value_or(QString()) : QString(); }),
      // A once, points or time card says what it holds; a stored-value card its balance alone.
      column<M>("余额",
                [](const M& m) -> QString { return m.cardKindFinance().value_or(doubleEx::toMoney(m.getTotalMoney())); }),
      column<M>("积分",
                [](const M& m) -> QString {
                  // Looked up inside the cell function, so the settings are read whenever the text
                  // is made and not fixed when the columns are built.
                  const RecordContext& ctx = RecordContext::instance();
                  // Both settings must be on, as && binds before the ?:. With either off the cell
                  // is blank; with both on, missing points show "0".
                  return ctx.showCustomerPoints() && ctx.pointsEnabled() ? QString::number(m.points.value_or(0)) : QString();
                }),
      column<M>("消费欠费", [](const M& m) -> QString { return doubleEx::toMoney(m.owConsume); }),
      column<M>("充值欠费", [](const M& m) -> QString { return doubleEx::toMoney(m.owCharge); }),
      column<M>("电话号码", [phoneOf](const M& m) -> QString { return phoneOf(m); }),
      column<M>("有效期", [](const M& m) -> QString { return m.getVdateDesc(); }),
  };
}

// Builds the list in steps because the optional columns sit between fixed ones: 本店服务 comes second
// and 类型 just before the remark. With both switches off there are four columns, with both on six.
QList<ListColumn<ServiceItemEntity>> services(bool withInStore, bool withKind) {
  using S = ServiceItemEntity;
  QList<ListColumn<S>> c{column<S>("名称", [](const S& s) -> QString { return s.name.value_or(QString()); })};
  // Uses the same "true"/"false" text as 本店商品 in storeGoods(), not 是/否.
  if (withInStore)
    c << column<S>("本店服务", [](const S& s) -> QString { return s.checked ? QStringLiteral("true") : QStringLiteral("false"); });
  // A service counts as a round from a turnCount of 1 upwards; 0 or a missing value shows 否.
  c << column<S>("折合钟数", [](const S& s) -> QString { return doubleEx::toStrWithSuffix(s.hours); })
    << column<S>("是否算一轮",
                 [](const S& s) -> QString { return s.turnCount.value_or(0) < 1 ? QStringLiteral("否") : QStringLiteral("是"); });
  // Only flag 0 is a main item; other values show 副项.
  if (withKind)
    c << column<S>("类型", [](const S& s) -> QString { return s.flag == 0 ? QStringLiteral("主项") : QStringLiteral("副项"); });
  c << column<S>("备注", [](const S& s) -> QString { return s.remark.value_or(QString()); });
  return c;
}

namespace {

// Shared by cardTypeOrder() and refusedPayments(), which pass it by name as the cell function; a
// missing caption gives a blank.
QString captionOf(const ObjectItemEntity& r) { return r.item.value_or(QString()); }

}  // namespace

QList<ListColumn<ObjectItemEntity>> cardTypeOrder() {
  using O = ObjectItemEntity;
  return {column<O>("卡类型", captionOf),
          column<O>("状态", [](const O& r) -> QString { return r.description.value_or(QString()); })};
}

QList<ListColumn<ObjectItemEntity>> refusedPayments() { return {column<ObjectItemEntity>("名称", captionOf)}; }

// Missing stock shows as "0个", and a missing commission type is handed on as 0, so the commission
// text is always made from an amount and a type together.
QList<ListColumn<SupplyExpenseEntity>> storeGoods() {
  using E = SupplyExpenseEntity;
  return {
      column<E>("名称", [](const E& e) -> QString { return e.findGname(); }),
      // The grid shows "true"/"false" as its tick.
      column<E>("本店商品", [](const E& e) -> QString { return e.checked ? QStringLiteral("true") : QStringLiteral("false"); }),
      column<E>("库存数量", [](const E& e) -> QString { return QString::number(e.goodCount.value_or(0)) + QStringLiteral("个"); }),
      column<E>("平均采购价", [](const E& e) -> QString { return e.averagePriceText(); }),
      column<E>("提成额度", [](const E& e) -> QString { return commissionSettingText(e.commission, e.commType.value_or(0)); }),
      column<E>("商品说明", [](const E& e) -> QString { return e.remark.value_or(QString()); }),
  };
}

}  // namespace tallora::catalogue_cells
