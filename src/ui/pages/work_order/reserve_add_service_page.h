#pragma once

// A work order row's assign type, hand token, room and bed (ReserveAddServiceRoute, "添加服务"
// or "编辑服务"). The page works on a copy of the row through its JSON, fills in the store's
// first service and that service's first queue employee, and closes with the copy, or with
// OperationType::DELETE from "删除" when editing; it sends nothing.

#include <optional>

#include "core/entity/zelto/work_order_detail_entity.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/pages/work_order/work_order_routes.h"

namespace tallora {

class ReserveAddServicePage1 : public LinePage {
  Q_OBJECT
 public:
  // `action` 0 adds a row; any other edits one.
  explicit ReserveAddServicePage1(ReserveAddServiceRoute route, QWidget* parent = nullptr);
  ~ReserveAddServicePage1() override;

  const WorkOrderDetailEntity& workingCopy() const { return copy_; }

  void onTapSelectAssignType();
  void onTapSelectToken();
  void onTapSelectRoom();
  void onTapSelectBed();
  void save() override;
  void onDelete();

 protected:
  void initState() override;

 private:
  void refresh();

  PageMode action_;
  WorkOrderDetailEntity copy_;
  std::optional<AssignType> assignType_;
  qint64 tokenId_ = 0;
  QString tokenText_;
  line_picks::RoomAndBed place_;
  QString roomText_;
  QString bedText_;
  ClickItem* assignRow_ = nullptr;
  ClickItem* tokenRow_ = nullptr;
  ClickItem* roomRow_ = nullptr;
  ClickItem* bedRow_ = nullptr;
};

}  // namespace tallora
