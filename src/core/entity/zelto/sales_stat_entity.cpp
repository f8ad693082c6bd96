/*
 * Decodes the report rows and turns them into grouped totals, sorted lists and display text.
 * Grouping walks the rows once: a hash maps a key to its position in the output list, so groups
 * keep the order of first appearance while later rows add to the row already there. Service counts
 * are summed from the per-type maps into rows that start zeroed, and cashier orders keep their
 * source rows as children. The two functions that take further cashier rows rely on the state an
 * earlier call left: grouped rows with a child list, or a sorted list.
 */
#include "core/entity/zelto/sales_stat_entity.h"

#include <QHash>
#include <algorithm>
#include <iterator>

#include "core/entity/zelto/display_mask.h"
#include "core/utils/number_ex.h"

namespace tallora {

namespace {

// The map is read entry by entry, in the server's order; a null inner value is an empty map.
void decodeCountMap(BvServiceCountEntity& r, const Json& v) {
  // A value that is not an object, null included, leaves the map untouched. Inside an object a
  // null entry becomes {}, which figure later reads as 0 for both count and hours.
  if (!v.is_object()) return;
  KeyedMap<Json> m;
  for (auto it = v.begin(); it != v.end(); ++it)
    m.entries.push_back({QString::fromStdString(it.key()), it.value().is_null() ? Json::object() : it.value()});
  r.countAndHoursMap = std::move(m);
}
Json encodeCountMap(const BvServiceCountEntity& r) {
  // An unset map is written as null and a present but empty one as {}, which keeps the two states
  // apart.
  if (!r.countAndHoursMap) return nullptr;
  Json out = Json::object();
  for (const auto& [type, value] : r.countAndHoursMap->entries) out[type.toStdString()] = value;
  return out;
}

}  // namespace

using SCE = BvServiceCountEntity;
TALLORA_RECORD_CODEC(BvServiceCountEntity,
  c.field("employeeId", &SCE::employeeId)
   .field("ename", &SCE::ename)
   .field("serviceId", &SCE::serviceId)
   .field("sname", &SCE::sname)
   .field("totalCount", &SCE::totalCount)
   .field("totalHour", &SCE::totalHour)
   .custom("countAndHoursMap", decodeCountMap, encodeCountMap);
)

using SE = BvSellEntity;
TALLORA_RECORD_CODEC(BvSellEntity,
  c.field("consumeDetailId", &SE::consumeDetailId)
   .field("consumeId", &SE::consumeId)
   .field("employee", &SE::employee)
   .field("sn", &SE::sn)
   .field("roomName", &SE::roomName)
   .field("serviceId", &SE::serviceId)
   .field("serviceName", &SE::serviceName)
   .field("serviceCount", &SE::serviceCount)
   .field("servicePrice", &SE::servicePrice)
   .field("shouldPay", &SE::shouldPay)
   .field("realPay", &SE::realPay)
   .field("realMoney", &SE::realMoney)
   .field("deduct", &SE::deduct)
   .field("money", &SE::money)
   .field("cdate", &SE::cdate);
)

using SA = BvSaleEntity;
TALLORA_RECORD_CODEC(BvSaleEntity,
  c.field("consumeDetailId", &SA::consumeDetailId)
   .field("consumeId", &SA::consumeId)
   .field("sn", &SA::sn)
   .field("roomName", &SA::roomName)
   .field("serviceId", &SA::serviceId)
   .field("serviceName", &SA::serviceName)
   .field("serviceCount", &SA::serviceCount)
   .field("servicePrice", &SA::servicePrice)
   .field("shouldPay", &SA::shouldPay)
   .field("realPay", &SA::realPay)
   .field("realMoney", &SA::realMoney)
   .field("deduct", &SA::deduct)
   .field("money", &SA::money)
   .field("cdate", &SA::cdate)
   .field("id", &SA::id)
   .field("storeId", &SA::storeId)
   .field("item", &SA::item)
   .field("description", &SA::description)
   .field("console", &SA::console)
   .field("employee", &SA::employee);
)

using AC = AuditCashierEntity;
TALLORA_RECORD_CODEC(AuditCashierEntity,
  c.field("operatorId", &AC::operatorId)
   .field("operatorName", &AC::operatorName)
   .field("serviceId", &AC::serviceId)
   .field("serviceName", &AC::serviceName)
   .field("serviceCount", &AC::serviceCount)
   .field("child", &AC::child);
)

using BAC = BvAuditCashierEntity;
TALLORA_RECORD_CODEC(BvAuditCashierEntity,
  c.field("operatorName", &BAC::operatorName)
   .field("operatorId", &BAC::operatorId)
   .field("paymentId", &BAC::paymentId)
   .field("paymentName", &BAC::paymentName)
   .field("reason", &BAC::reason)
   .field("count", &BAC::count)
   .field("money", &BAC::money)
   .field("realMoney", &BAC::realMoney)
   .field("date", &BAC::date)
   .field("isPerday", &BAC::isPerday);
)

namespace {

QString compact(std::optional<double> v) { return doubleEx::toStrWithSuffix(v); }
QString plain(std::optional<double> v) { return doubleEx::toStr(v); }
QString yuan(const std::optional<Money>& v) { return doubleEx::toMoney(v); }
QString text(const std::optional<QString>& v) { return v.value_or(QString()); }
QString minuteTime(const std::optional<qint64>& cdate) {
  return intEx::toTime(cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm"));
}
QString secondTime(const std::optional<qint64>& cdate) {
  return intEx::toTime(cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}
QString employeeName(const Box<EmployeeItemEntity>& e) { return e ? text(e->name) : QString(); }
QString employeeSn(const Box<EmployeeItemEntity>& e) { return e ? text(e->sn) : QString(); }

// An inner "count" or "hours": missing, null or not a number counts as 0.
double figure(const Json& entry, const char* key) {
  if (!entry.is_object()) return 0;
  const auto it = entry.find(key);
  if (it == entry.end()) return 0;
  return json_detail::toDouble(*it, key).value_or(0);
}
// No map or no entry for the type gives no value, which differs from an entry that lacks the
// figure: that gives 0. For a map of {"QUEUE": {"count": 2}}, the QUEUE count is 2, the QUEUE
// hours are 0 and ADD has no value.
std::optional<double> typeFigure(const BvServiceCountEntity& r, const QString& type, const char* key) {
  const Json* entry = r.countAndHoursMap ? r.countAndHoursMap->find(type) : nullptr;
  if (!entry) return std::nullopt;
  return figure(*entry, key);
}

// Adds the entries of `row`'s map to `into`: every entry to the totals, one of the six types
// to its own entry as well.
void addFigures(BvServiceCountEntity& into, const BvServiceCountEntity& row) {
  // `into` must already have its map, because the loop dereferences it unchecked; both callers
  // pass rows made by zeroed(). `row` may lack one and then adds nothing, and its own totalCount
  // and totalHour are not read.
  if (!row.countAndHoursMap) return;
  for (const auto& [type, entry] : row.countAndHoursMap->entries) {
    const double count = figure(entry, "count");
    const double hours = figure(entry, "hours");
    into.totalCount += count;
    into.totalHour += hours;
    // `own` points into the map, so writing through it changes the row. Adding QUEUE with 2 times
    // and 3 clocks and an unlisted type with 1 and 1 to a zeroed row gives totals of 3 and 4,
    // QUEUE 2 and 3, and no entry for the unlisted type.
    if (Json* own = into.countAndHoursMap->find(type)) {
      (*own)["count"] = figure(*own, "count") + count;
      (*own)["hours"] = figure(*own, "hours") + hours;
    }
  }
}

// The index of `key` among the groups so far, appending a new one when it is new.
template <class Key>
qsizetype groupOf(QHash<Key, qsizetype>& index, const Key& key, qsizetype next, bool& isNew) {
  // `next` must be the current size of the caller's list, and a caller told isNew has to append
  // exactly one row before the next call; otherwise the stored index points at the wrong row or
  // past the end.
  const auto it = index.constFind(key);
  isNew = it == index.constEnd();
  if (!isNew) return *it;
  index.insert(key, next);
  return next;
}

}  // namespace

// ---- service counts ----

const QList<QPair<QString, QString>>& BvServiceCountEntity::assignTypes() {
  // Built once on first use and shared by reference. This order is also that of the entries in
  // zeroed() and of the parts in getDescription.
  static const QList<QPair<QString, QString>> types = {
      {QStringLiteral("QUEUE"), QStringLiteral("轮钟")},   {QStringLiteral("APPOINT"), QStringLiteral("点钟")},
      {QStringLiteral("CONDITION"), QStringLiteral("选钟")}, {QStringLiteral("TEMP"), QStringLiteral("不排钟")},
      {QStringLiteral("ADD"), QStringLiteral("加钟")},     {QStringLiteral("ADDWORK"), QStringLiteral("加班钟")}};
  return types;
}

// The zeros are written out so that addFigures finds an entry to add to, and typeFigure yields 0
// instead of no value for a type without services.
BvServiceCountEntity BvServiceCountEntity::zeroed() {
  BvServiceCountEntity r;
  KeyedMap<Json> m;
  for (const auto& [type, title] : assignTypes()) m.entries.push_back({type, Json{{"hours", 0}, {"count", 0}}});
  r.countAndHoursMap = std::move(m);
  return r;
}

QList<BvServiceCountEntity> BvServiceCountEntity::groupByService(const QList<BvServiceCountEntity>& rows) {
  QList<BvServiceCountEntity> out;
  // A row without a service id is its own key, apart from every id.
  QHash<std::pair<bool, qint64>, qsizetype> index;
  for (const BvServiceCountEntity& row : rows) {
    bool isNew = false;
    const qsizetype at = groupOf(index, std::pair{row.serviceId.has_value(), row.serviceId.value_or(0)},
                                 out.size(), isNew);
    // The append has to come before out[at]: for a new key `at` equals the old size, which is a
    // valid index only once the row exists. Taking the reference afterwards also keeps it clear of
    // a reallocation by the append.
    if (isNew) out.append(zeroed());
    BvServiceCountEntity& service = out[at];
    addFigures(service, row);
    // Assigned for each row, so a last row without a name clears the one set before it.
    service.sname = row.sname;
    service.employeeRows.append(row);
  }
  return out;
}

QList<BvServiceCountEntity> BvServiceCountEntity::groupByEmployee(const QList<BvServiceCountEntity>& rows,
                                                                  const std::function<QString(qint64)>& nameOf) {
  QList<BvServiceCountEntity> out;
  QHash<qint64, qsizetype> index;
  for (const BvServiceCountEntity& row : rows) {
    if (!row.employeeId) continue;
    bool isNew = false;
    const qsizetype at = groupOf(index, *row.employeeId, out.size(), isNew);
    if (isNew) {
      BvServiceCountEntity employee = zeroed();
      employee.employeeId = row.employeeId;
      // `nameOf` may be an empty function, which gives an empty name. It is asked once per
      // employee, when the group is created, and the ename of the rows is not used.
      employee.ename = nameOf ? nameOf(*row.employeeId) : QString();
      out.append(std::move(employee));
    }
    addFigures(out[at], row);
  }
  return out;
}

QString BvServiceCountEntity::getItem() const {
  return text(sname) + QStringLiteral("，累计服务") + compact(totalCount) + QStringLiteral("次") + compact(totalHour) +
         QStringLiteral("钟");
}

QString BvServiceCountEntity::findItem() const {
  return text(ename) + QStringLiteral("，累计服务") + compact(totalCount) + QStringLiteral("次") + compact(totalHour) +
         QStringLiteral("钟");
}

QString BvServiceCountEntity::getDescription() const {
  QStringList parts;
  for (const auto& [type, title] : assignTypes()) parts << title + typeText(type);
  return parts.join(QStringLiteral("，"));
}

QString BvServiceCountEntity::typeText(const QString& type) const {
  return compact(typeFigure(*this, type, "count")) + QStringLiteral("次") + compact(typeFigure(*this, type, "hours")) +
         QStringLiteral("钟");
}

// ---- sold service lines ----

QString BvSellEntity::getItem() const { return employeeName(employee) + QStringLiteral("，") + employeeSn(employee); }

QString BvSellEntity::getDescription() const {
  QString out = QStringLiteral("服务项目：") + text(serviceName) + plain(serviceCount) + QStringLiteral("次，应收") +
                yuan(shouldPay) + QStringLiteral("，实收") + yuan(realPay);
  if (DisplayMask::commissionVisible())
    out += QStringLiteral("，每单提成") + yuan(deduct) + QStringLiteral("，提成总金额") + yuan(this->money);
  return out + QStringLiteral("，结账时间：") + minuteTime(cdate);
}

// ---- recommended-service sales ----

QString BvSaleEntity::getItem() const {
  const QString number = employeeSn(employee);
  QString out = number.isEmpty() ? QString() : number + QStringLiteral("，");
  out += employeeName(employee);
  // The separator is added with the number, before the name is known, so a missing name leaves
  // "08，" and this cut makes it "08". With neither part there is nothing to cut.
  if (out.endsWith(QStringLiteral("，"))) out.chop(1);
  return out;
}

QString BvSaleEntity::getDescription() const {
  return text(serviceName) + compact(serviceCount) + QStringLiteral("次，\n提成：") + yuan(deduct) +
         QStringLiteral("，\n") + secondTime(cdate);
}

// ---- cashier orders ----

QList<AuditCashierEntity> AuditCashierEntity::groupByCashier(const QList<AuditCashierEntity>& rows) {
  QList<AuditCashierEntity> out;
  addByCashier(out, rows);
  return out;
}

void AuditCashierEntity::addByCashier(QList<AuditCashierEntity>& out, const QList<AuditCashierEntity>& rows) {
  // The index is rebuilt from the rows already in `out`, so a further page adds to the cashiers of
  // the earlier ones. Those rows must come from groupByCashier or this function, since a known
  // cashier's child list is dereferenced below without a check.
  QHash<std::pair<bool, qint64>, qsizetype> index;
  index.reserve(out.size());
  for (qsizetype i = 0; i < out.size(); ++i)
    index.insert(std::pair{out[i].operatorId.has_value(), out[i].operatorId.value_or(0)}, i);
  for (const AuditCashierEntity& row : rows) {
    bool isNew = false;
    const qsizetype at =
        groupOf(index, std::pair{row.operatorId.has_value(), row.operatorId.value_or(0)}, out.size(), isNew);
    if (isNew) {
      // Two copies are needed: one becomes the first child, the other the cashier row that gathers
      // the sum. The child list a source row may carry is emptied, so the result is just two
      // levels deep.
      AuditCashierEntity first = row;
      first.child = QList<AuditCashierEntity>();
      AuditCashierEntity cashier = row;
      cashier.child = QList<AuditCashierEntity>{first};
      out.append(std::move(cashier));
      continue;
    }
    AuditCashierEntity& cashier = out[at];
    AuditCashierEntity more = row;
    more.child = QList<AuditCashierEntity>();
    cashier.child->append(std::move(more));
    // A missing count adds 0: rows of 2 and 1.5 give the cashier 3.5, while the children keep 2
    // and 1.5. A cashier with a single row never gets here, so a missing count stays unset.
    cashier.serviceCount = cashier.serviceCount.value_or(0) + row.serviceCount.value_or(0);
  }
}

QString AuditCashierEntity::countText() const { return compact(serviceCount); }

// ---- cashier collections ----

namespace {
// Ids none, 3 and 3 with amounts 5, 10 and 20 come out as none/5, 3/20, 3/10. The comparison must
// stay strict: with >= two equal rows would each come before the other, which neither the sort nor
// the merge allows.
bool cashierAndAmountBefore(const BvAuditCashierEntity& a, const BvAuditCashierEntity& b) {
  if (a.operatorId != b.operatorId) return a.operatorId < b.operatorId;  // none before any id
  return a.money.value_or(Money()) > b.money.value_or(Money());
}
}  // namespace

void BvAuditCashierEntity::sortByCashierAndAmount(QList<BvAuditCashierEntity>& rows) {
  std::stable_sort(rows.begin(), rows.end(), cashierAndAmountBefore);
}

void BvAuditCashierEntity::mergeByCashierAndAmount(QList<BvAuditCashierEntity>& sorted,
                                                   QList<BvAuditCashierEntity> more) {
  // std::merge needs both inputs in the comparator's order. `more` is taken by value, so sorting
  // it leaves the caller's list alone; the order of `sorted` is a precondition and is not checked.
  sortByCashierAndAmount(more);
  QList<BvAuditCashierEntity> out;
  out.reserve(sorted.size() + more.size());
  // std::merge takes the first list's row among equals.
  std::merge(std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()),
             std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()), std::back_inserter(out),
             cashierAndAmountBefore);
  // The merge moved the rows out of `sorted`, so the list has to be replaced as a whole.
  sorted = std::move(out);
}

QString BvAuditCashierEntity::getItem() const {
  const QString name = text(operatorName);
  return name.isEmpty() ? QStringLiteral("匿名") : name;
}

QString BvAuditCashierEntity::getDescription() const {
  QString out;
  // The test through text() covers an unset and an empty reason alike, which makes the dereference
  // valid.
  if (!text(reason).isEmpty()) out += *reason + QStringLiteral("，");
  out += text(paymentName) + QStringLiteral("实收") + yuan(money);
  if (realMoney > Money()) out += QStringLiteral("，其中本金") + yuan(realMoney);
  return out + QStringLiteral("，\n") + text(date);
}

}  // namespace tallora
