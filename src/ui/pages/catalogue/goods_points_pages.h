/*
 * Declares two pages that settle goods against a member's points: one gathers the lines and the
 * member on top of GoodsLinesPage and saves them, the other lists members and returns the one
 * tapped. In the first, a changed member or line runs through linesChanged() and then redraw().
 * The second leaves the querying to its presenter.
 */
#pragma once

// The points exchange page ("/pointsExchange2") and the member list a points exchange picks
// from ("/pointsExchange").

#include <QHash>
#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/customer_endpoints.h"
#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/catalogue/catalogue_cells.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/goods_lines_page.h"

namespace tallora {

class GoodsPointsExchangePage1 : public GoodsLinesPage {
  Q_OBJECT
 public:
  explicit GoodsPointsExchangePage1(PointsExchange2Route route, QWidget* parent = nullptr);

  bool pointsMode() const override { return true; }
  void chooseMember(const CustomerEntity& member) override;
  void keyCtrlS2SaveData() override;
  QCoro::Task<> save();

 protected:
  void initState() override;
  void linesChanged() override;
  void redraw() override;

 private:
  // Starts as the member the route brought; chooseMember() replaces it and save() lowers its
  // points, in step with customer.
  CustomerEntity routeMember_;
};

// ---- the member list of a points exchange ----

class GoodsPointsExPresenter : public BaseListPagePresenter<ListIMvpView<CustomerEntity>, CustomerEntity> {
  Q_OBJECT
 public:
  void search(const QString& text);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kCustomerQuerylist.url(); }
};

class GoodPointsExchangePage : public BaseMainPageState<CustomerEntity> {
  Q_OBJECT
 public:
  explicit GoodPointsExchangePage(PointsExchangeRoute route, QWidget* parent = nullptr);

  // Read from the store option "search_customer_mode" in initState().
  bool exactMode = false;
  QString getTitle() override { return QStringLiteral("会员管理"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  bool isShowSearch() override { return true; }
  void onSearch() override;
  QString searchTitle() const;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const CustomerEntity& member, int index) override;
  QCoro::Task<> choose(CustomerEntity member);

 protected:
  BasePresenter* createPresenter() override { return new GoodsPointsExPresenter(); }
  void initState() override;

 private:
  // When true, choose() asks about a member's consumption debt before returning them.
  bool goodsSelling_;
  // The headings and the row cells both come from this list, which keeps them matched.
  const QList<ListColumn<CustomerEntity>> cells_ = list_columns::shown(catalogue_cells::pointsExchangeMembers());
};

}  // namespace tallora
