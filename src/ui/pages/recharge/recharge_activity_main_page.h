#pragma once

// The store's recharge activities ("/RechargeActivityMain"): the list of the session's cache
// in priority order, and with `sort=true` the same list for moving rows and saving the
// order. The list never fetches the activities itself.

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/charge_activity_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/recharge/recharge_cells.h"
#include "ui/pages/recharge/recharge_routes.h"

namespace tallora {

class RechargeActivityPagePresenter
    : public BaseListPagePresenter<ListIMvpView<ChargeActivityEntity>, ChargeActivityEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;

  // Sorts the cache by priority (a missing one counts as 0) and shows it; `page` unused.
  void requestData(int page) override;
  // Posts the order; on success the cached activities take their positions as priorities.
  QCoro::Task<bool> sort(QList<qint64> ids);
  // The cache sorted by priority, equal priorities in their order.
  static void sortCache();
};

class RechargeActivityMainPage : public BaseMainPageState<ChargeActivityEntity> {
  Q_OBJECT
 public:
  explicit RechargeActivityMainPage(RechargeActivityMainRoute route, QWidget* parent = nullptr);

  bool sortMode() const { return sort_; }
  bool saving() const { return saving_; }
  QString getTitle() override;
  QString getMenuTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ChargeActivityEntity>> cells_ = list_columns::shown(recharge_cells::activities());
  EditRoute getEditRoute() override;
  // Normal mode: the menu "操作菜单"; sort mode: saves the order.
  void onTapAdd() override;
  // Sort mode: "调整顺序" with "上移"/"下移"; normal mode: the editor in view mode.
  void onTapEdit(const ChargeActivityEntity& item, int index) override;
  // Swaps the row with its neighbour above (-1) or below (1), priorities included.
  void move(int direction, int index);
  QCoro::Task<> saveOrder();

 protected:
  BasePresenter* createPresenter() override { return new RechargeActivityPagePresenter(); }
  void updateElementFrame() override;

 private:
  bool sort_ = false;
  bool saving_ = false;
  bool opened_ = false;
};

}  // namespace tallora
