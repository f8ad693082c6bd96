#include "ui/pages/payroll/payroll_rows.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "core/global/global_info.h"

namespace tallora::payroll {

namespace {

Money orZero(const std::optional<Money>& m) { return m.value_or(Money()); }

// The refId a row may be combined by; 0: it is never combined.
qint64 groupKey(const AuditEmployeeEntity& r) { return isTotal(r) ? 0 : r.refId.value_or(0); }

// The combined row's name when a row of the current store joins it.
QString nameOf(const EmployeeNames& names, const AuditEmployeeEntity& r) {
  const qint64 ref = r.refId.value_or(0);
  const qint64 id = ref == 0 || ref == r.employeeId.value_or(0) ? r.employeeId.value_or(0) : ref;
  const auto found = names.constFind(id);
  return found != names.constEnd() ? *found : r.name.value_or(QString());
}

// The list's order: the totals first, then by still-to-pay, largest first.
bool shownBefore(const AuditEmployeeEntity& a, const AuditEmployeeEntity& b) {
  if (isTotal(a) != isTotal(b)) return isTotal(a);
  return a.findSupplySalary() > b.findSupplySalary();
}

// The row a shown row is placed by: its first store row (the one with most to pay), or itself.
const AuditEmployeeEntity& leader(const AuditEmployeeEntity& shown) {
  return shown.storeRows.isEmpty() ? shown : shown.storeRows.first();
}

// A row's place in the list's order and the refId it is combined by (0: never).
struct Placing {
  qsizetype at;
  qint64 key;
};

// The rows in the list's order: the totals first, then by still-to-pay, largest first, the
// answer's order among equals. Sorted on keys read once, in the answer's order: moving whole
// records while sorting, or reading them again in the sorted order, costs more than the
// grouping.
std::vector<Placing> listOrder(const QList<AuditEmployeeEntity>& rows) {
  struct Key {
    bool total;
    Money owed;
    Placing placing;
  };
  std::vector<Key> keys;
  keys.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const AuditEmployeeEntity& r = rows[i];
    const bool total = r.employeeId.value_or(0) == 0;
    keys.push_back(Key{total, r.findSupplySalary(), Placing{i, total ? 0 : r.refId.value_or(0)}});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.total != b.total) return a.total;
    return a.owed > b.owed;
  });
  std::vector<Placing> order;
  order.reserve(keys.size());
  for (const Key& k : keys) order.push_back(k.placing);
  return order;
}

// A row as grouping takes it: of the month, with no store rows of its own.
void settleRow(AuditEmployeeEntity& r, qint64 month) {
  r.month = month;
  r.storeRows.clear();
}

// The rows as grouping takes them, in the list's order.
void settle(QList<AuditEmployeeEntity>& rows, qint64 month) {
  const std::vector<Placing> order = listOrder(rows);
  QList<AuditEmployeeEntity> sorted;
  sorted.reserve(rows.size());
  for (const Placing& p : order) {
    sorted.append(std::move(rows[p.at]));
    settleRow(sorted.back(), month);
  }
  rows = std::move(sorted);
}

// The shown row of a total, or of an employee's store rows in the list's order: the first
// one's copy holding every one in `storeRows`, their sums, and "所有分店" with more than one.
AuditEmployeeEntity combined(QList<AuditEmployeeEntity> members, qint64 currentStoreId, const EmployeeNames& names) {
  if (isTotal(members.first())) return std::move(members.first());
  AuditEmployeeEntity g = members.first();
  for (qsizetype i = 1; i < members.size(); ++i) {
    const AuditEmployeeEntity& r = members[i];
    if (r.storeId && *r.storeId == currentStoreId) g.name = nameOf(names, r);
    g.shopName = kAllStores;
    g.append(r);
  }
  g.storeRows = std::move(members);
  return g;
}

// Whether `shown` is as grouping left it: rows of the month, each combined row's store rows
// and the rows themselves in the list's order (a payment since may have changed that), each
// refId in one row. Fills `groupOf` with the row of each refId.
bool inOrder(const QList<AuditEmployeeEntity>& shown, qint64 month, QHash<qint64, qsizetype>& groupOf) {
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const AuditEmployeeEntity& g = shown[i];
    if (g.month != month || (isTotal(g) != g.storeRows.isEmpty())) return false;
    if (i > 0 && shownBefore(leader(g), leader(shown[i - 1]))) return false;
    for (qsizetype k = 1; k < g.storeRows.size(); ++k)
      if (shownBefore(g.storeRows[k], g.storeRows[k - 1])) return false;
    if (const qint64 key = groupKey(g); key != 0) {
      if (groupOf.contains(key)) return false;
      groupOf.insert(key, i);
    }
  }
  return true;
}

void pay(AuditEmployeeEntity& r, Money d) {
  r.totalSalary = orZero(r.totalSalary) - d;
  r.paidSalary = orZero(r.paidSalary) + d;
}

bool concerns(const AuditEmployeeEntity& r, qint64 employeeId) {
  return employeeId != 0 && (r.employeeId == employeeId || r.refId == employeeId);
}

}  // namespace

bool isTotal(const AuditEmployeeEntity& row) { return row.employeeId.value_or(0) == 0; }

EmployeeNames cachedNames() {
  EmployeeNames byId;
  for (const EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.item && e.id && !byId.contains(*e.id)) byId.insert(*e.id, *e.item);
  return byId;
}

QList<AuditEmployeeEntity> groupRows(QList<AuditEmployeeEntity> rows, qint64 month, qint64 currentStoreId,
                                     const EmployeeNames& names) {
  const std::vector<Placing> order = listOrder(rows);
  // The positions in `order` of each shown row's rows, the shown rows in the list's order,
  // chained: `first` of each shown row, `next` of each position (-1 ends). A refId finds its
  // row by the hash.
  std::vector<qsizetype> first, last, sizes;
  std::vector<qsizetype> next(order.size(), -1);
  first.reserve(order.size());
  last.reserve(order.size());
  sizes.reserve(order.size());
  QHash<qint64, qsizetype> groupOf;
  groupOf.reserve(rows.size());
  for (size_t p = 0; p < order.size(); ++p) {
    const qint64 key = order[p].key;
    if (key != 0) {
      const auto at = groupOf.constFind(key);
      if (at != groupOf.constEnd()) {
        next[last[*at]] = qsizetype(p);
        last[*at] = qsizetype(p);
        ++sizes[*at];
        continue;
      }
      groupOf.insert(key, qsizetype(first.size()));
    }
    first.push_back(qsizetype(p));
    last.push_back(qsizetype(p));
    sizes.push_back(1);
  }
  // Each shown row made in its place: a copy of its first row holding its rows in
  // `storeRows`, the others' sums added. Rows handed over are moved into `storeRows`; rows
  // still shared with the caller are copied once.
  const bool own = rows.isDetached();
  const QList<AuditEmployeeEntity>& source = rows;
  QList<AuditEmployeeEntity> shown;
  shown.reserve(qsizetype(first.size()));
  for (size_t g = 0; g < first.size(); ++g) {
    // The rows are read in the list's order, not where they lie: asking for a row a few
    // ahead hides most of the wait for memory (a sixth of the time for 20,000 rows).
    if (g + 6 < first.size()) {
      const char* ahead = reinterpret_cast<const char*>(&source[order[first[g + 6]].at]);
      for (size_t b = 0; b < sizeof(AuditEmployeeEntity); b += 64) __builtin_prefetch(ahead + b);
    }
    const AuditEmployeeEntity& lead = source[order[first[g]].at];
    if (isTotal(lead)) {
      if (own) shown.append(std::move(rows[order[first[g]].at]));
      else shown.append(lead);
      settleRow(shown.back(), month);
      continue;
    }
    AuditEmployeeEntity& row = shown.emplaceBack(lead);
    settleRow(row, month);
    QList<AuditEmployeeEntity> members;
    members.reserve(sizes[g]);
    for (qsizetype p = first[g]; p >= 0; p = next[p]) {
      if (own) members.append(std::move(rows[order[p].at]));
      else members.append(source[order[p].at]);
      AuditEmployeeEntity& m = members.back();
      settleRow(m, month);
      if (p == first[g]) continue;
      if (m.storeId && *m.storeId == currentStoreId) row.name = nameOf(names, m);
      row.shopName = kAllStores;
      row.append(m);
    }
    row.storeRows = std::move(members);
  }
  return shown;
}

void addPage(QList<AuditEmployeeEntity>& shown, QList<AuditEmployeeEntity> page, qint64 month, qint64 currentStoreId,
             const EmployeeNames& names) {
  QHash<qint64, qsizetype> groupOf;
  if (!inOrder(shown, month, groupOf)) {
    QList<AuditEmployeeEntity> all = sourceRows(shown);
    all.append(std::move(page));
    shown = groupRows(std::move(all), month, currentStoreId, names);
    return;
  }
  settle(page, month);
  // The page's rows, in the list's order: new shown rows, or store rows joining a row already
  // shown. A new row is placed by its leader's place in the page (`at`).
  struct Placed {
    qsizetype at;
    QList<AuditEmployeeEntity> members;
    std::optional<AuditEmployeeEntity> row;  // a shown row that moves, already combined
  };
  QList<Placed> added;
  QHash<qint64, qsizetype> addedOf;
  QHash<qsizetype, Placed> joining;
  for (qsizetype i = 0; i < page.size(); ++i) {
    AuditEmployeeEntity& r = page[i];
    const qint64 key = groupKey(r);
    if (key != 0) {
      if (const auto old = groupOf.constFind(key); old != groupOf.constEnd()) {
        Placed& j = joining[*old];
        if (j.members.isEmpty()) j.at = i;
        j.members.append(std::move(r));
        continue;
      }
      if (const auto at = addedOf.constFind(key); at != addedOf.constEnd()) {
        added[*at].members.append(std::move(r));
        continue;
      }
      addedOf.insert(key, added.size());
    }
    added.append(Placed{i, {std::move(r)}, std::nullopt});
  }
  // A shown row with rows joining: its store rows merged in the list's order (the earlier
  // row first among equals). When a joining row leads it, it is placed as that new row.
  QList<bool> moved(shown.size(), false);
  for (auto it = joining.begin(); it != joining.end(); ++it) {
    AuditEmployeeEntity& g = shown[it.key()];
    const bool leads = shownBefore(it->members.first(), g.storeRows.first());
    QList<AuditEmployeeEntity> members;
    members.reserve(g.storeRows.size() + it->members.size());
    std::merge(std::make_move_iterator(g.storeRows.begin()), std::make_move_iterator(g.storeRows.end()),
               std::make_move_iterator(it->members.begin()), std::make_move_iterator(it->members.end()),
               std::back_inserter(members), shownBefore);
    g = combined(std::move(members), currentStoreId, names);
    if (leads) {
      moved[it.key()] = true;
      added.append(Placed{it->at, {}, std::move(g)});
    }
  }
  std::sort(added.begin(), added.end(), [](const Placed& a, const Placed& b) { return a.at < b.at; });
  QList<AuditEmployeeEntity> fresh;
  fresh.reserve(added.size());
  for (Placed& p : added) fresh.append(p.row ? std::move(*p.row) : combined(std::move(p.members), currentStoreId, names));
  // Both in the list's order: merged, the row shown before first among equals.
  QList<AuditEmployeeEntity> out;
  out.reserve(shown.size() + fresh.size());
  qsizetype next = 0;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    if (moved[i]) continue;
    while (next < fresh.size() && shownBefore(leader(fresh[next]), leader(shown[i]))) out.append(std::move(fresh[next++]));
    out.append(std::move(shown[i]));
  }
  while (next < fresh.size()) out.append(std::move(fresh[next++]));
  shown = std::move(out);
}

QList<AuditEmployeeEntity> sourceRows(const QList<AuditEmployeeEntity>& shown) {
  QList<AuditEmployeeEntity> out;
  for (const AuditEmployeeEntity& g : shown) {
    if (isTotal(g)) out.append(g);
    else out.append(g.storeRows);
  }
  return out;
}

QList<int> applyPayment(QList<AuditEmployeeEntity>& shown, const PayRollInfoEvent& e, bool branchList) {
  const qint64 id = e.employeeId;
  const bool all = e.paidAll.value_or(false);
  QList<int> changed;
  if (branchList) {
    // A branch list is one combined row's store rows: paying them all pays each.
    if (all) {
      if (std::none_of(shown.begin(), shown.end(), [id](const auto& r) { return concerns(r, id); })) return {};
      for (int i = 0; i < shown.size(); ++i) {
        pay(shown[i], std::max(Money(), orZero(shown[i].totalSalary)));
        changed << i;
      }
      return changed;
    }
    int i = -1;
    for (int k = 0; k < shown.size() && i < 0; ++k)
      if (shown[k].employeeId == id) i = k;
    for (int k = 0; k < shown.size() && i < 0; ++k)
      if (concerns(shown[k], id)) i = k;
    if (i < 0) return {};
    pay(shown[i], orZero(e.money) - orZero(shown[i].paidSalary));
    return {i};
  }
  // The row of the employee: by its ids, or by one of its store rows (a combined row's other
  // stores have ids of their own).
  int gi = -1;
  for (int i = 0; i < shown.size() && gi < 0; ++i) {
    const AuditEmployeeEntity& g = shown[i];
    if (isTotal(g)) continue;
    if (concerns(g, id) ||
        std::any_of(g.storeRows.begin(), g.storeRows.end(), [id](const auto& b) { return b.employeeId == id; }))
      gi = i;
  }
  if (gi < 0) return {};
  AuditEmployeeEntity& g = shown[gi];
  Money d;
  if (all) {
    // Only rows with something to pay were paid.
    for (AuditEmployeeEntity& b : g.storeRows) {
      const Money owed = orZero(b.totalSalary);
      if (owed <= Money()) continue;
      pay(b, owed);
      d += owed;
    }
  } else if (!g.storeRows.isEmpty()) {
    auto b = std::find_if(g.storeRows.begin(), g.storeRows.end(), [id](const auto& r) { return r.employeeId == id; });
    // A one-store row is paid under its refId from the records page.
    if (b == g.storeRows.end() && g.storeRows.size() == 1 && concerns(g.storeRows.first(), id)) b = g.storeRows.begin();
    if (b == g.storeRows.end()) return {};
    const Money p = orZero(e.money);
    d = p - orZero(b->paidSalary);
    pay(*b, d);
  }
  pay(g, d);
  changed << gi;
  if (gi != 0 && !shown.isEmpty() && isTotal(shown.first())) {
    pay(shown.first(), d);
    changed.prepend(0);
  }
  return changed;
}

bool applyPaymentToDetail(AuditEmployeeEntity& row, bool total, const PayRollInfoEvent& e) {
  const Money change = orZero(e.change);
  if (total) {
    pay(row, change);
    return true;
  }
  if (!concerns(row, e.employeeId)) return false;
  row.totalSalary = orZero(row.totalSalary) - change;
  row.paidSalary = e.money ? *e.money : orZero(row.paidSalary) + change;
  return true;
}

QString rowInfo(const AuditEmployeeEntity& row) {
  return row.getItem() + QStringLiteral("。\n") + row.getDescription();
}

qint64 payeeOf(const AuditEmployeeEntity& row) {
  const qint64 own = row.employeeId.value_or(0);
  return row.refId && *row.refId != 0 && *row.refId != own ? *row.refId : own;
}

}  // namespace tallora::payroll
