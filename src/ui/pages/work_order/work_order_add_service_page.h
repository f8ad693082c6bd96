#pragma once

// The service row page (WorkOrderAddServiceRoute): which service, which employee (offered in
// turn-queue order), how many times, how many minutes, which assign type, room, bed and
// referrer. It adds one row, several rows at once, added time to a row, or changes a row,
// and closes with the row (or the list of new rows, or OperationType::DELETE); it sends no
// request. The passed row is never changed: the page works on a copy through its JSON.

#include <QList>
#include <optional>

#include "core/entity/object_item.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/pages/work_order/work_order_routes.h"

namespace tallora {

class TextFieldItem;

class WorkOrderAddServicePage : public LinePage {
  Q_OBJECT
 public:
  explicit WorkOrderAddServicePage(WorkOrderAddServiceRoute route, QWidget* parent = nullptr);
  ~WorkOrderAddServicePage() override;

  bool addedTimeMode() const { return p_.isAdd || p_.changeAdd; }
  bool multiChoose() const { return p_.multiChoose; }
  const WorkOrderDetailEntity& workingCopy() const { return copy_; }
  const QList<ObjectItemEntity>& offeredEmployees() const { return employees_; }
  QList<qint64> chosenServiceIds() const { return serviceIds_; }
  TextEditController* count() const { return count_; }
  TextEditController* duration() const { return duration_; }
  // The form rows by their title (the two "服务人员" rows share one), for tests.
  ClickItem* row(const QString& key) const override;

  // The lists of the eligibility rules.
  QList<ObjectItemEntity> findServicesWithEmployeeId(std::optional<qint64> employeeId) const;
  QList<ObjectItemEntity> findEmployeesWithServiceId(std::optional<qint64> serviceId) const;

  void onTapSelectService();
  void onTapSelectServiceEmployee();
  void onTapSelectAssignType();
  void onTapSelectServiceCount();
  void onTapSelectRoom();
  void onTapSelectBed();
  void onTapSelectReferEmployee();
  void onTapSelectToken();
  void updateDuration();
  QString getMultipleServices() const;
  void save() override;

 protected:
  void initState() override;

 private:
  void initBaseServicesAndEmployees();
  void prefill();
  void refresh();
  void setService(const std::optional<ServiceItemEntity>& s, const QString& text);
  void setEmployee(const std::optional<EmployeeItemEntity>& e, const QString& text);
  void keepOrFirstEmployee(const QList<ObjectItemEntity>& entries);
  qint64 durationOf(const std::optional<qint64>& serviceId, double count) const;
  // What keeps a save of `times` from going, in the order the rows are checked; none: it goes.
  std::optional<QString> refusal(double times) const;
  void onDelete();

  WorkOrderDetailEntity copy_;
  QList<WorkOrderDetailEntity> list_;
  WorkOrderAddServiceRoute p_;  // its row and list live in copy_ and list_
  bool staffFirst_ = false;
  bool promote_ = false;
  bool prefilling_ = true;

  QList<ObjectItemEntity> services_;
  QList<ObjectItemEntity> employees_;
  QList<qint64> serviceIds_;
  QList<qint64> employeeIds_;
  qint64 tokenId_ = 0;
  QString tokenText_ = QStringLiteral("请选择");
  QString remark_;

  std::optional<ServiceItemEntity> service_;
  QString serviceText_;
  std::optional<EmployeeItemEntity> employee_;
  QString employeeText_;
  std::optional<AssignType> assignType_;
  line_picks::RoomAndBed place_;
  std::optional<EmployeeItemEntity> saler_;

  TextEditController* count_ = nullptr;
  TextEditController* duration_ = nullptr;
  TextFieldItem* countField_ = nullptr;
  TextFieldItem* durationField_ = nullptr;
  ClickItem* employeeFirst_ = nullptr;
  ClickItem* employeeAfter_ = nullptr;
  ClickItem* token_ = nullptr;
  ClickItem* serviceRow_ = nullptr;
  ClickItem* assignRow_ = nullptr;
  ClickItem* roomRow_ = nullptr;
  ClickItem* bedRow_ = nullptr;
  ClickItem* salerRow_ = nullptr;
};

}  // namespace tallora
