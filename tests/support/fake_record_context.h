#pragma once

// A session stand-in: every answer of the record context comes from plain data that the
// test sets. Installed for the scope of a test with install(); the destructor puts back the
// context that was installed before.

#include <QHash>
#include <QSet>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/store.h"
#include "core/entity/zelto/work_order_entity.h"

namespace tallora::test {

class FakeRecordContext : public RecordContext {
 public:
  FakeRecordContext() = default;
  FakeRecordContext(const FakeRecordContext&) = delete;
  FakeRecordContext& operator=(const FakeRecordContext&) = delete;
  ~FakeRecordContext() override;

  FakeRecordContext& install();

  QSet<QString> rights;             // right codes held
  bool commissionVisible = false;   // canSeeCommission
  bool boss = false;                // isBoss
  QHash<QString, bool> display;     // display keys; missing counts as shown
  bool showPoints = true;
  bool pointsOn = false;
  std::optional<qint64> cloudId;
  QHash<QString, qint64> options;   // missing reads 0
  QHash<qint64, QString> serviceNames, employeeNames, storeNames, goodNames, gradeNames;
  QHash<qint64, QString> paymentNames;  // the finder's answers, as the session would give them
  QList<PaymentEntity> payments;        // findPayment gives the last with the id
  QList<CustomerGradeEntity> gradeList;
  QList<GradeGoodPriceEntity> goodPriceList;
  QSet<QString> onOptions;          // on/off options that are on
  bool chainEdition = false;        // isBv
  QList<CircleEntity> circleList;
  QList<EmployeeItemEntity> employeeList;
  QList<EmployeeItemEntity> queueList;
  QList<WorkOrderEntity> orderList;
  QList<Store> storeList;
  mutable QList<std::pair<qint64, ReservState>> reservationUpdates;

  bool hasAuth(std::string_view code) const override;
  bool canSeeCommission() const override { return commissionVisible; }
  bool isBoss() const override { return boss; }
  bool customerDisplay(std::string_view key) const override;
  bool showCustomerPoints() const override { return showPoints; }
  bool pointsEnabled() const override { return pointsOn; }
  std::optional<qint64> currentCloudId() const override { return cloudId; }
  qint64 intOption(std::string_view key) const override;
  QString findServiceNameById(qint64 id) const override { return serviceNames.value(id); }
  QString findEmployeeNameById(qint64 id) const override { return employeeNames.value(id); }
  QString findStoreNameById(qint64 id, const QString& defaultName) const override;
  std::optional<QString> findGoodNameById(qint64 id) const override;
  QString findGradeNameById(qint64 id) const override { return gradeNames.value(id); }
  std::optional<QString> findPaymentName(qint64 id) const override;
  std::optional<PaymentEntity> findPayment(qint64 id) const override;
  const QList<CustomerGradeEntity>& grades() const override { return gradeList; }
  const QList<GradeGoodPriceEntity>& goodPrices() const override { return goodPriceList; }
  bool boolOption(std::string_view key) const override;
  bool isBv() const override { return chainEdition; }
  const QList<CircleEntity>& circles() const override { return circleList; }
  const QList<EmployeeItemEntity>& employees() const override { return employeeList; }
  const QList<EmployeeItemEntity>& queueEmployees() const override { return queueList; }
  const QList<WorkOrderEntity>& orders() const override { return orderList; }
  const QList<Store>& stores() const override { return storeList; }
  void updateReservationById(qint64 id, ReservState state) const override {
    reservationUpdates.push_back({id, state});
  }

 private:
  const RecordContext* previous_ = nullptr;
};

}  // namespace tallora::test
