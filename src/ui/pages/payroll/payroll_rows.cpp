#include "ui/pages/payroll/payroll_rows.h"

#include <algorithm>

#include "core/global/global_info.h"

namespace tallora::payroll {

namespace {

Money orZero(const std::optional<Money>& m) { return m.value_or(Money()); }

// The refId a row may be combined by; 0: it is never combined.
qint64 groupKey(const AuditEmployeeEntity& r) { return isTotal(r) ? 0 : r.refId.value_or(0); }

// The combined row's name when a row of the current store joins it.
QString cachedName(const AuditEmployeeEntity& r) {
  const qint64 ref = r.refId.value_or(0);
  const qint64 id = ref == 0 || ref == r.employeeId.value_or(0) ? r.employeeId.value_or(0) : ref;
  for (const EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id == id && e.item) return *e.item;
  return r.name.value_or(QString());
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

QList<AuditEmployeeEntity> groupRows(QList<AuditEmployeeEntity> rows, qint64 month, qint64 currentStoreId) {
  for (AuditEmployeeEntity& r : rows) {
    r.month = month;
    r.storeRows.clear();
  }
  std::stable_sort(rows.begin(), rows.end(), [](const AuditEmployeeEntity& a, const AuditEmployeeEntity& b) {
    if (isTotal(a) != isTotal(b)) return isTotal(a);
    return a.findSupplySalary() > b.findSupplySalary();
  });
  QList<AuditEmployeeEntity> shown;
  for (const AuditEmployeeEntity& r : rows) {
    const qint64 key = groupKey(r);
    auto target = key == 0 ? shown.end() : std::find_if(shown.begin(), shown.end(), [key](const AuditEmployeeEntity& g) {
      return groupKey(g) == key;
    });
    if (isTotal(r)) {
      shown.append(r);
    } else if (target == shown.end()) {
      AuditEmployeeEntity g = r;
      g.storeRows = {r};
      shown.append(std::move(g));
    } else {
      target->storeRows.append(r);
      if (r.storeId && *r.storeId == currentStoreId) target->name = cachedName(r);
      target->shopName = kAllStores;
      target->append(r);
    }
  }
  return shown;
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
