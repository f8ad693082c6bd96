#pragma once

// The goods row page (WorkOrderAddGoodsRoute): which goods, how many pieces and who sold them.
// It checks the stock, works out the sale commission and closes with the row (or
// OperationType::DELETE); it sends no request. The passed row is never changed.

#include <optional>

#include "core/entity/zelto/supply_good_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/pages/work_order/work_order_routes.h"

namespace tallora {

class TextFieldItem;

class WorkOrderAddGoodsPage : public LinePage {
  Q_OBJECT
 public:
  explicit WorkOrderAddGoodsPage(WorkOrderAddGoodsRoute route, QWidget* parent = nullptr);
  ~WorkOrderAddGoodsPage() override;

  TextEditController* count() const { return count_; }
  ClickItem* goodsRow() const { return goodsRow_; }
  ClickItem* salerRow() const { return salerRow_; }
  QString goodsText() const { return goodText_; }

  void onTapSelectGoods();
  void onTapSelectGoodsCount();
  void onTapSelectServiceEmployee();
  void save() override;

 protected:
  void initState() override;

 private:
  void refresh();

  PageMode action_;
  qint64 gradeId_;
  WorkOrderDetailEntity copy_;
  std::optional<SupplyGoodEntity> good_;
  QString goodText_;
  std::optional<EmployeeItemEntity> saler_;
  TextEditController* count_ = nullptr;
  TextFieldItem* countField_ = nullptr;
  ClickItem* goodsRow_ = nullptr;
  ClickItem* salerRow_ = nullptr;
};

}  // namespace tallora
