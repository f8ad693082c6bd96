#pragma once

// A work order row's assign type, hand token, room and bed (ReserveAddServiceRoute, "添加服务"
// or "编辑服务"). The page works on a copy of the row through its JSON, fills in the store's
// first service and that service's first queue employee, and closes with the copy, or with
// OperationType::DELETE from "删除" when editing; it sends nothing.

#include <optional>

#include "core/entity/zelto/work_order_detail_entity.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/pages/work_order/work_order_routes.h"

namespace tallora {

class ClickItem;

class ReserveAddServicePage1 : public BasePage {
  Q_OBJECT
 public:
  // `action` 0 adds a row; any other edits one.
  explicit ReserveAddServicePage1(ReserveAddServiceRoute route, QWidget* parent = nullptr);
  ~ReserveAddServicePage1() override;

  const WorkOrderDetailEntity& workingCopy() const { return copy_; }
  // The form rows by their title ("排钟方式", "手牌", "房间号", "床位"), for tests.
  ClickItem* row(const QString& title) const;

  void onTapSelectAssignType();
  void onTapSelectToken();
  void onTapSelectRoom();
  void onTapSelectBed();
  void save();
  void onDelete();

 protected:
  BasePresenter* createPresenter() override { return nullptr; }
  void initState() override;

 private:
  void refresh();

  PageMode action_;
  WorkOrderDetailEntity copy_;
  std::optional<AssignType> assignType_;
  qint64 tokenId_ = 0;
  QString tokenText_;
  std::optional<RoomEntity> room_;
  QString roomText_;
  std::optional<WorkBedEntity> bed_;
  QString bedText_;
  ClickItem* assignRow_ = nullptr;
  ClickItem* tokenRow_ = nullptr;
  ClickItem* roomRow_ = nullptr;
  ClickItem* bedRow_ = nullptr;
};

}  // namespace tallora
