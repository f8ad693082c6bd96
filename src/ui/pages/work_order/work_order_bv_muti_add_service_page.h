#pragma once

// The chain edition's service rows of a pre-assignment (WorkOrderAddBvMultiServiceRoute):
// one or more services, each done by one or more employees, typed as pinyin initials and
// work numbers joined by "+" or picked; the employees offered are the turn queue's of the
// chosen sex bound to every chosen service (or to none). It closes with one booked service
// per chosen service and employee, service by service; it sends nothing.

#include <QList>
#include <optional>

#include "core/entity/object_item.h"
#include "core/entity/zelto/room_entity.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/pages/work_order/work_order_routes.h"

namespace tallora {

struct EmployeeItemEntity;
class TextFieldItem;

class WorkOrderBvMutiAddServicePage : public LinePage {
  Q_OBJECT
 public:
  explicit WorkOrderBvMutiAddServicePage(WorkOrderAddBvMultiServiceRoute route, QWidget* parent = nullptr);
  ~WorkOrderBvMutiAddServicePage() override;

  const QList<ObjectItemEntity>& services() const { return services_; }
  const QList<ObjectItemEntity>& employees() const { return employees_; }
  TextEditController* character() const { return character_; }
  TextEditController* serial() const { return serial_; }
  TextEditController* count() const { return count_; }

  void onTapSelectService();
  void getSexual();
  void onMultiTapSelectServiceEmployee();
  void onTapSelectServiceCount();
  void onTapSelectAssignType();
  void save() override;

 protected:
  void initState() override;

 private:
  QList<ObjectItemEntity> tickedServices() const;
  void add(const EmployeeItemEntity& e);
  void getMultiEmps();
  void getMultiEmps1();
  void onCharacters(const QString& text);
  void onSerials(const QString& text);
  void clearEmployees();
  void refresh();

  PageMode action_ = PageMode::kAdd;
  QList<ObjectItemEntity> services_;
  QList<ObjectItemEntity> employees_;
  qint64 sexId_ = 0;
  QString sexText_ = QStringLiteral("全部");
  QString employeeText_ = QStringLiteral("点击选择");
  std::optional<AssignType> assignType_;
  bool quiet_ = false;  // a field set by the page itself chooses nothing

  TextEditController* character_ = nullptr;
  TextEditController* serial_ = nullptr;
  TextEditController* count_ = nullptr;
  TextFieldItem* characterField_ = nullptr;
  TextFieldItem* serialField_ = nullptr;
  TextFieldItem* countField_ = nullptr;
  ClickItem* serviceRow_ = nullptr;
  ClickItem* sexRow_ = nullptr;
  ClickItem* employeeRow_ = nullptr;
  ClickItem* assignRow_ = nullptr;
};

}  // namespace tallora
