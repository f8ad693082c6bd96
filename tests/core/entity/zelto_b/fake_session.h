#pragma once

// A session with the caches, options and rights a test sets.

#include <QHash>
#include <QList>
#include <QSet>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/entity/zelto/zelto_b_pending.h"

namespace tallora::test {

class FakeSession : public pending::Session {
 public:
  FakeSession() { pending::Session::install(this); }
  ~FakeSession() override { pending::Session::install(nullptr); }
  FakeSession(const FakeSession&) = delete;
  FakeSession& operator=(const FakeSession&) = delete;

  bool boss = false;
  bool bv = false;
  bool commission = false;
  QSet<QString> rights;
  QSet<QString> options;
  QList<CircleEntity> circleList;
  QList<EmployeeItemEntity> employeeList;
  QList<EmployeeItemEntity> queue;
  QList<WorkOrderEntity> orderList;
  QList<std::pair<qint64, QString>> storeList;
  qint64 currentStoreId = 0;
  QString currentStoreName;
  QHash<qint64, QString> paymentNames;   // findPaymentName answers
  QHash<qint64, QString> paymentRecords; // findPayment(...)->name answers
  mutable QList<std::pair<qint64, ReservState>> reservationUpdates;

  bool isBoss() const override { return boss; }
  bool hasAuth(const char* right) const override { return rights.contains(QString::fromLatin1(right)); }
  bool canSeeCommission() const override { return commission; }
  bool isBv() const override { return bv; }
  bool optionBool(const char* key) const override { return options.contains(QString::fromLatin1(key)); }
  const QList<CircleEntity>* circles() const override { return &circleList; }
  const QList<EmployeeItemEntity>* employees() const override { return &employeeList; }
  const QList<EmployeeItemEntity>* queueEmployees() const override { return &queue; }
  const QList<WorkOrderEntity>* orders() const override { return &orderList; }
  QList<std::pair<qint64, QString>> stores() const override { return storeList; }
  QString findStoreNameById(qint64 id, const QString& def = {}) const override {
    if (id != 0 && id == currentStoreId) return currentStoreName.isEmpty() ? def : currentStoreName;
    for (const auto& [sid, n] : storeList)
      if (sid == id) return n;
    return def;
  }
  QString findEmployeeNameById(qint64 id) const override {
    for (const auto& e : employeeList)
      if (e.id == id) return e.item.value_or(QString());
    return {};
  }
  std::optional<QString> findPaymentName(qint64 id) const override {
    if (paymentNames.contains(id)) return paymentNames.value(id);
    return std::nullopt;
  }
  std::optional<QString> findPaymentRecordName(qint64 id) const override {
    if (paymentRecords.contains(id)) return paymentRecords.value(id);
    return std::nullopt;
  }
  void updateReservationById(qint64 id, ReservState state) const override {
    reservationUpdates.push_back({id, state});
  }
};

}  // namespace tallora::test
