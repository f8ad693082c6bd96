#pragma once

// "批量开单" (WorkOrderAddBvServiceRoute): service rows for a group of guests in one step, for
// the work order page's batch mode. The user gives the number of people, the services, a
// count, the assign type and, where the store uses them, a room and a bed; the page
// proposes as many employees of the turn queue as there are people (of the chosen sex,
// bound to every chosen service), each described with their first reservation of the day.
// It closes with one new row per chosen service and employee; it sends nothing but the
// reservations' query.

#include <QList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "ui/pages/base/line_page_parts.h"

namespace tallora {

class TextFieldItem;

class WorkOrderBvAddServicePage : public LinePage {
  Q_OBJECT
 public:
  explicit WorkOrderBvAddServicePage(QWidget* parent = nullptr);
  ~WorkOrderBvAddServicePage() override;

  const QList<ObjectItemEntity>& offered() const { return offered_; }
  QList<qint64> serviceIds() const { return serviceIds_; }
  QList<qint64> employeeIds() const { return employeeIds_; }
  TextEditController* people() const { return people_; }
  TextEditController* count() const { return count_; }
  // Whether the reservations' answer (or failure) is in.
  bool loaded() const { return loaded_; }

  void getSexual();
  void onTapSelectService();
  void onMultiTapSelectServiceEmployee();
  void onTapSelectServiceCount();
  void onTapSelectAssignType();
  void onTapSelectRoom();
  void onTapSelectBed();
  void save() override;

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  QCoro::Task<> getReservation();
  void formatMultipleEmployees();
  void formatChooseEmployee();
  void getPeopleItems();
  void tickFirst();
  void updateEmployeeShow();
  void refresh();

  bool rooms_ = false;
  bool beds_ = false;
  bool loaded_ = false;
  QList<ReservationEntity> reservations_;
  QList<ObjectItemEntity> candidates_;
  QList<ObjectItemEntity> offered_;

  qint64 sexId_ = 0;
  QString sexText_ = QStringLiteral("全部");
  QString serviceText_;
  QList<qint64> serviceIds_;
  QString employeeText_ = QStringLiteral("点击选择");
  QList<qint64> employeeIds_;
  std::optional<AssignType> assignType_;
  line_picks::RoomAndBed place_;
  QString roomText_;

  TextEditController* people_ = nullptr;
  TextEditController* count_ = nullptr;
  TextFieldItem* countField_ = nullptr;
  ClickItem* sexRow_ = nullptr;
  ClickItem* serviceRow_ = nullptr;
  ClickItem* employeeRow_ = nullptr;
  ClickItem* assignRow_ = nullptr;
  ClickItem* roomRow_ = nullptr;
  ClickItem* bedRow_ = nullptr;
};

}  // namespace tallora
