/*
 * Binds the member, service and goods summaries to their JSON keys and turns them into row texts,
 * with a total row ahead of the member grades and the service items. Once-card uses travel as a
 * small JSON text: memberStatOnceUses parses it, findOnceInfos words it, and
 * AuditCustomerEntity::rows adds the grades' texts up and writes the sum back in the same form, so
 * the total row is worded like a grade. For service items withTotal comes first, clearing old
 * texts and filling in discounts; rowsWithTotal then stores fresh texts on top of its result.
 */
#include "core/entity/zelto/member_stat_entity.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/entity/zelto/bare_key_json.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(AuditGradeEntity,
  c.field("id", &AuditGradeEntity::id)
   .field("name", &AuditGradeEntity::name)
   .field("count", &AuditGradeEntity::count)
   .field("expiredCount", &AuditGradeEntity::expiredCount)
   .field("persistCount", &AuditGradeEntity::persistCount)
   .field("aboutToExpiredCount", &AuditGradeEntity::aboutToExpiredCount)
   .field("money", &AuditGradeEntity::money)
   .field("bonus", &AuditGradeEntity::bonus)
   .field("owCharge", &AuditGradeEntity::owCharge)
   .field("owConsume", &AuditGradeEntity::owConsume)
   .field("points", &AuditGradeEntity::points)
   .field("cardType", &AuditGradeEntity::cardType)
   .field("onceCardInfos", &AuditGradeEntity::onceCardInfos);
)

TALLORA_RECORD_CODEC(AuditCustomerEntity,
  c.field("count", &AuditCustomerEntity::count)
   .field("auditGrade", &AuditCustomerEntity::auditGrade)
   .field("money", &AuditCustomerEntity::money)
   .field("bonus", &AuditCustomerEntity::bonus)
   .field("chargeOwe", &AuditCustomerEntity::chargeOwe)
   .field("consumeOwe", &AuditCustomerEntity::consumeOwe)
   .field("expiredCount", &AuditCustomerEntity::expiredCount)
   .field("persistCount", &AuditCustomerEntity::persistCount)
   .field("aboutToExpiredCount", &AuditCustomerEntity::aboutToExpiredCount)
   .field("points", &AuditCustomerEntity::points);
)

TALLORA_RECORD_CODEC(BvAuditCustomerEntity,
  c.field("customerId", &BvAuditCustomerEntity::customerId)
   .field("customerName", &BvAuditCustomerEntity::customerName)
   .field("serial", &BvAuditCustomerEntity::serial)
   .field("gradeName", &BvAuditCustomerEntity::gradeName)
   .field("rechargeCount", &BvAuditCustomerEntity::rechargeCount)
   .field("rechargeMoney", &BvAuditCustomerEntity::rechargeMoney)
   .field("rechargeBonus", &BvAuditCustomerEntity::rechargeBonus)
   .field("money", &BvAuditCustomerEntity::money)
   .field("bonus", &BvAuditCustomerEntity::bonus)
   .field("consumeCount", &BvAuditCustomerEntity::consumeCount)
   .field("consumeMoney", &BvAuditCustomerEntity::consumeMoney)
   .field("sellCount", &BvAuditCustomerEntity::sellCount)
   .field("sellMoney", &BvAuditCustomerEntity::sellMoney);
)

TALLORA_RECORD_CODEC(BvAuditServiceEntity,
  c.field("month", &BvAuditServiceEntity::month)
   .field("serviceId", &BvAuditServiceEntity::serviceId)
   .field("name", &BvAuditServiceEntity::name)
   .field("times", &BvAuditServiceEntity::times)
   .field("hours", &BvAuditServiceEntity::hours)
   .field("shouldPay", &BvAuditServiceEntity::shouldPay)
   .field("realPay", &BvAuditServiceEntity::realPay)
   .field("realMoney", &BvAuditServiceEntity::realMoney)
   .field("count", &BvAuditServiceEntity::count)
   .field("fixDeduct", &BvAuditServiceEntity::fixDeduct)
   .field("totalMoney", &BvAuditServiceEntity::totalMoney);
)

TALLORA_RECORD_CODEC(BvAuditSupplyEntity,
  c.field("month", &BvAuditSupplyEntity::month)
   .field("goodId", &BvAuditSupplyEntity::goodId)
   .field("name", &BvAuditSupplyEntity::name)
   .field("count", &BvAuditSupplyEntity::count)
   .field("shouldPay", &BvAuditSupplyEntity::shouldPay)
   .field("realPay", &BvAuditSupplyEntity::realPay)
   .field("realMoney", &BvAuditSupplyEntity::realMoney)
   .field("debt", &BvAuditSupplyEntity::debt);
)

namespace {

using recordText::kComma;
using recordText::orEmpty;
using recordText::present;

// Names of their own: the unity build shares a batch's anonymous namespace.
QString memberStatCount(const std::optional<qint64>& v) { return QString::number(v.value_or(0)); }
// A missing count reads "0人", so the texts never show a gap where a figure should stand.
QString memberStatPeople(const std::optional<qint64>& v) { return memberStatCount(v) + QStringLiteral("人"); }
QString memberStatNumber(double v) { return doubleEx::toStrWithSuffix(v); }
// Cuts the fraction towards zero instead of rounding: 12.9 gives "12".
QString memberStatWhole(double v) { return QString::number(static_cast<qint64>(std::trunc(v))); }

// Service id → uses in tenths, in the text's order; values that are not integers are left out.
QList<QPair<qint64, qint64>> memberStatOnceUses(const std::optional<QString>& text) {
  // A missing, empty or unreadable text gives an empty list, so callers can loop over the result
  // without a check of their own.
  QList<QPair<qint64, qint64>> out;
  if (!text || text->isEmpty()) return out;
  // The service ids stand without quotes, as in { 12:25, 7:0}, which a strict JSON parser refuses;
  // hence the special reader.
  const std::optional<Json> read = readBareIntKeys(*text);
  if (!read || !read->is_object()) return out;
  for (auto it = read->begin(); it != read->end(); ++it) {
    bool ok = false;
    const qint64 service = QString::fromStdString(it.key()).toLongLong(&ok);
    // Both sides must be whole numbers: 12:25 becomes the pair (12, 25), while 12:2.5 or a key
    // that is not a number is passed over and the rest still counts.
    if (ok && it.value().is_number_integer()) out.append({service, it.value().get<qint64>()});
  }
  return out;
}

}  // namespace

// ---- card grades

QString AuditGradeEntity::findOnceInfos() const {
  // Service 12 with 25 tenths left, named 足疗 in the session, adds "足疗2.5次" and a comma.
  QString text;
  for (const auto& [service, tenths] : memberStatOnceUses(onceCardInfos)) {
    const QString name = RecordContext::instance().findServiceNameById(service);
    // A service the session has no name for, or one with nothing left, adds no piece.
    if (name.isEmpty() || tenths <= 0) continue;
    text += name + memberStatNumber(static_cast<double>(tenths) / 10.0) + QStringLiteral("次") + kComma;
  }
  // Tested before the prefix goes on; otherwise a grade without uses would read as a bare "剩余".
  if (text.isEmpty()) return {};
  // Each piece ends in a comma, so the last one has to go.
  text.chop(1);
  return QStringLiteral("剩余") + text;
}

QString AuditGradeEntity::getItem() const { return orEmpty(name) + kComma + memberStatPeople(count); }

QString AuditGradeEntity::getDescription() const {
  QString d = QStringLiteral("本金") + recordText::money(money) + QStringLiteral("，赠金") + recordText::money(bonus) +
              QStringLiteral("，积分") + memberStatCount(points) + QStringLiteral("，\n消费欠款") +
              recordText::money(owConsume) + QStringLiteral("，充值欠款") + recordText::money(owCharge) +
              QStringLiteral("，\n过期会员") + memberStatPeople(expiredCount) + QStringLiteral("，永久会员") +
              memberStatPeople(persistCount) + QStringLiteral("，即将过期") + memberStatPeople(aboutToExpiredCount);
  // Kept in a local because the call parses the JSON text and looks up service names again each
  // time.
  const QString once = findOnceInfos();
  if (!once.isEmpty()) d += QStringLiteral("\n，次卡") + once;
  return d;
}

// The total's counts and amounts are the summary's own figures, not sums over the grades; only the
// once-card uses have to be added up here. With no grades the list still holds the total row.
QList<AuditGradeEntity> AuditCustomerEntity::rows() const {
  const QList<AuditGradeEntity> grades = auditGrade.value_or(QList<AuditGradeEntity>());
  AuditGradeEntity total;
  total.name = QStringLiteral("总计");
  total.count = count;
  total.money = money;
  total.bonus = bonus;
  total.expiredCount = expiredCount;
  total.persistCount = persistCount;
  total.aboutToExpiredCount = aboutToExpiredCount;
  total.points = points;
  // The two records name their debts differently: chargeOwe goes to owCharge and consumeOwe to
  // owConsume.
  total.owCharge = chargeOwe;
  total.owConsume = consumeOwe;
  total.onceCardInfos = QString();
  Json uses = Json::object();
  bool any = false;
  // Grades with { 12:25} and { 12:5, 7:10} sum to 30 tenths for service 12 and 10 for service 7.
  for (const AuditGradeEntity& g : grades) {
    if (!present(g.onceCardInfos)) continue;
    for (const auto& [service, tenths] : memberStatOnceUses(g.onceCardInfos)) {
      const std::string key = std::to_string(service);
      // The contains test is needed: indexing a key that is not there yet would insert a null, and
      // reading that as an integer throws.
      uses[key] = (uses.contains(key) ? uses[key].get<qint64>() : 0) + tenths;
    }
    // Marks that a grade carried a text, not that it held usable pairs; such a text alone still
    // makes the total's text be written, from an empty object.
    any = true;
  }
  if (any) total.onceCardInfos = writeBareIntKeys(uses);
  QList<AuditGradeEntity> out{total};
  out += grades;
  return out;
}

// ---- members of a period

QString BvAuditCustomerEntity::getItem() const {
  // Name, grade and serial in this order. Joining only the parts that are present keeps stray
  // commas out when one is missing.
  QStringList parts;
  for (const auto* t : {&customerName, &gradeName, &serial})
    if (present(*t)) parts << **t;
  return parts.join(kComma);
}

// The balance comes first, then the period's recharges, service use and goods bought, one line
// each. Counts that are missing read 0.
QString BvAuditCustomerEntity::getDescription() const {
  return QStringLiteral("本金余额：") + recordText::money(money) + QStringLiteral("，赠金余额：") +
         recordText::money(bonus) + QStringLiteral("，\n充值次数：") + memberStatCount(rechargeCount) +
         QStringLiteral("次，充值本金") + recordText::money(rechargeMoney) + QStringLiteral("，充值赠金：") +
         recordText::money(rechargeBonus) + QStringLiteral("，\n服务消费次数：") + memberStatCount(consumeCount) +
         QStringLiteral("次，服务消费：") + recordText::money(consumeMoney) + QStringLiteral("，\n商品购买次数：") +
         memberStatCount(sellCount) + QStringLiteral("次，商品购买：") + recordText::money(sellMoney);
}

// ---- service items

Money BvAuditServiceEntity::discount() const { return shouldPay.value_or(Money()) - realPay.value_or(Money()); }

// Builds the row's title from its figures unless a text is already stored. Hours and head count
// fall back to 0 here, while `times` is handed over as an optional, so its missing case is left to
// doubleEx::toStr.
QString BvAuditServiceEntity::getItem() const {
  // A stored text wins over the figures. That is how the total row keeps its different wording,
  // and it means later changes to the figures do not show until `item` is reset.
  if (item) return *item;
  return orEmpty(name) + kComma + doubleEx::toStr(times) + QStringLiteral("次，") + memberStatNumber(hours.value_or(0)) +
         QStringLiteral("钟，") + memberStatNumber(count.value_or(0)) + QStringLiteral("人次");
}

QString BvAuditServiceEntity::getDescription() const {
  if (description) return *description;
  QString d = QStringLiteral("应收") + recordText::money(shouldPay) + QStringLiteral("，实收") +
              recordText::money(realPay) + QStringLiteral("，累计优惠") + recordText::money(discount());
  // Commission appears only if commissionVisible() holds at the moment the text is made; a text
  // already stored in `description` does not follow a later change.
  if (commissionVisible()) d += QStringLiteral("，提成") + recordText::money(fixDeduct);
  return d;
}

// Works in one pass: each row gets its discount and loses its old texts while the sums build up,
// then the total row is made from the sums.
QList<BvAuditServiceEntity> BvAuditServiceEntity::withTotal(QList<BvAuditServiceEntity> rows) {
  // No rows means no total row either, so callers must not count on a first element.
  if (rows.isEmpty()) return rows;
  double times = 0, hours = 0, count = 0;
  Money should, real, realMoney, deduct, discount;
  // Walking by non-const reference detaches the list first, so a caller that still shares the same
  // data keeps its rows unchanged.
  for (BvAuditServiceEntity& r : rows) {
    // With 100 due and 80 paid, 20 is stored in the row's `totalMoney` and also added to the
    // overall discount.
    const Money off = r.discount();
    r.totalMoney = off;
    // The row's texts are its own, whatever the answer sent.
    r.item.reset();
    r.description.reset();
    // Missing figures add zero, so one incomplete row does not spoil the sums.
    times += r.times.value_or(0);
    hours += r.hours.value_or(0);
    count += r.count.value_or(0);
    should += r.shouldPay.value_or(Money());
    real += r.realPay.value_or(Money());
    realMoney += r.realMoney.value_or(Money());
    deduct += r.fixDeduct.value_or(Money());
    discount += off;
  }
  BvAuditServiceEntity total;
  total.name = QStringLiteral("总计");
  total.times = times;
  total.hours = hours;
  total.count = count;
  total.shouldPay = should;
  total.realPay = real;
  total.realMoney = realMoney;
  total.fixDeduct = deduct;
  total.totalMoney = discount;
  // The total's texts are stored at once because getItem and getDescription would otherwise word
  // it like an ordinary row. The head count is cut to a whole number here, while times and hours
  // may keep a fraction.
  total.item = QStringLiteral("总计，累计人次") + memberStatWhole(count) + QStringLiteral("，累计次数") +
               memberStatNumber(times) + QStringLiteral("次，累计钟数") + memberStatNumber(hours) + QStringLiteral("钟");
  QString d = QStringLiteral("累计应收") + recordText::money(should) + QStringLiteral("，累计实收") +
              recordText::money(real) + QStringLiteral("，累计优惠") + recordText::money(discount);
  // The same condition as in getDescription, so the total and the rows under it show or hide
  // commission alike.
  if (commissionVisible()) d += QStringLiteral("，累计提成") + recordText::money(deduct);
  total.description = d;
  // The total has to be the first element, as rowsWithTotal relies on it. Rows are moved over when
  // no other list shares them and copied when one does, so another list's rows are not emptied.
  QList<BvAuditServiceEntity> out;
  out.reserve(rows.size() + 1);
  out.append(std::move(total));
  if (rows.isDetached())
    std::move(rows.begin(), rows.end(), std::back_inserter(out));
  else
    out.append(std::as_const(rows));
  return out;
}

// Suits callers that read `item` and `description` directly; it pays for building the texts of the
// whole list at once, which withTotal puts off.
QList<BvAuditServiceEntity> BvAuditServiceEntity::rowsWithTotal(QList<BvAuditServiceEntity> rows) {
  rows = withTotal(std::move(rows));
  // Starts at 1 because row 0 is the total, whose texts are already set. For an empty list the
  // loop does not run.
  for (qsizetype i = 1; i < rows.size(); ++i) {
    BvAuditServiceEntity& r = rows[i];
    // Builds from the figures only because withTotal has reset `item`; with a text still stored,
    // getItem would just hand that back.
    r.item = r.getItem();
    r.description = r.getDescription();
  }
  return rows;
}

// ---- goods items

Money BvAuditSupplyEntity::discount() const { return shouldPay.value_or(Money()) - realPay.value_or(Money()); }

QString BvAuditSupplyEntity::getItem() const { return orEmpty(name); }

// The discount is worked out on each call, since this record has no field for it. `realMoney` and
// `debt` are read from the answer but do not appear in the text.
QString BvAuditSupplyEntity::getDescription() const {
  return QStringLiteral("销售") + memberStatCount(count) + QStringLiteral("件，总应收") + recordText::money(shouldPay) +
         QStringLiteral("，总实收") + recordText::money(realPay) + QStringLiteral("，累积优惠") +
         recordText::money(discount());
}

}  // namespace tallora
