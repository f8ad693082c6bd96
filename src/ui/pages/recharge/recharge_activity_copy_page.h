#pragma once

// Another store's recharge activities ("/RechargeActivityCopy"), for viewing, and "拷贝",
// which asks the server to merge them into the current store's and then reloads the
// session's cache from the server (ui/pages/base/store_copy_page.h).

#include "core/entity/zelto/charge_activity_entity.h"
#include "ui/pages/base/store_copy_page.h"
#include "ui/pages/recharge/recharge_cells.h"

namespace tallora {

class RechargeActivityCopyPage : public StoreCopyPage<ChargeActivityEntity> {
  Q_OBJECT
 public:
  explicit RechargeActivityCopyPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("充值活动拷贝"); }
  QString getMenuTitle() override { return QStringLiteral("店铺选择"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ChargeActivityEntity>> cells_ = list_columns::shown(recharge_cells::copiedActivities());

 protected:
  BasePresenter* createPresenter() override;
  void updateElementFrame() override;
  QString storeDialogTitle() const override { return QStringLiteral("店铺列表"); }
  bool mayCopy() override;
  void takeList(QList<ChargeActivityEntity> rows) override;

 private:
  bool opened_ = false;
};

}  // namespace tallora
