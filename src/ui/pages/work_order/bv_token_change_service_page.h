#pragma once

// "项目调整" (BvUpdateServiceRoute): changes one booked service of a pre-assignment, typed by
// keyboard: the service by its short code, the technician by the employee number, the count
// and the assign type. It closes with the changed record; it sends nothing.

#include <optional>

#include "core/entity/zelto/room_entity.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/pages/work_order/work_order_routes.h"

namespace tallora {

class TextFieldItem;

class BvTokenChangeServicePage : public LinePage {
  Q_OBJECT
 public:
  explicit BvTokenChangeServicePage(BvUpdateServiceRoute route, QWidget* parent = nullptr);
  ~BvTokenChangeServicePage() override;

  TextEditController* service() const { return service_; }
  TextEditController* employee() const { return employee_; }
  TextEditController* count() const { return count_; }
  ClickItem* assignRow() const { return assignRow_; }

  void onTapSelectServiceCount();
  void onTapSelectAssignType();
  void save() override;

 protected:
  void initState() override;

 private:
  AppointProEntity row_;
  std::optional<AssignType> assignType_;
  TextEditController* service_ = nullptr;
  TextEditController* employee_ = nullptr;
  TextEditController* count_ = nullptr;
  TextFieldItem* countField_ = nullptr;
  ClickItem* assignRow_ = nullptr;
};

}  // namespace tallora
