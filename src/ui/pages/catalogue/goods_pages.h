#pragma once

// The goods catalogue ("GoodsMain" "商品管理", over the session's cache, with the store switch
// "商品销售提成按百分比计算实收"), the goods editor ("GoodsEdit": name, description, commission
// and its mode, prices and points per card type, saved with "api/good/create.do" or
// "update.do") and its price pages: one field per card type ("GoodsGradePriceEdit") and the
// list of card types with an editor per row ("GoodsPriceMain", "GoodsPriceEdit"). The price
// pages post nothing; the editor sends the maps with the goods item, and the session's goods
// caches and price table change only once the server took it. Once-cards have no goods price.

#include <QList>
#include <QPair>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/page_arguments.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/catalogue/price_fields_page.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/catalogue_cells.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyAppBar;

using GoodsPriceMap = QList<QPair<qint64, Money>>;
using GoodsPointsMap = QList<QPair<qint64, qint64>>;

namespace goods_form {

// The editor's maps: one entry per card type that is not a once-card, in session order, with
// the cached price and points of the goods (0 where the table has none; a new item is all 0).
GoodsPriceMap initialPrices(qint64 goodId);
GoodsPointsMap initialPoints(qint64 goodId);
// The question before a save, when card types are priced below 0.01: the first three names
// in map order; none when every price is set.
std::optional<QString> zeroPriceQuestion(const GoodsPriceMap& prices);
// "{ 12:25.5, 13:0.0}" and "{ 12:100, 13:0}", the maps as the saves send them.
QString priceMapText(const GoodsPriceMap& prices);
QString pointsMapText(const GoodsPointsMap& points);

}  // namespace goods_form

// ---- the catalogue ----

class GoodsMainPresenter : public BaseListPagePresenter<ListIMvpView<SupplyGoodEntity>, SupplyGoodEntity> {
  Q_OBJECT
 public:
  // The cached catalogue, as a loaded first page; no request.
  void requestData(int page) override;
};

class GoodsMainPage : public BaseMainPageState<SupplyGoodEntity> {
  Q_OBJECT
 public:
  explicit GoodsMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("商品管理"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<SupplyGoodEntity>> cells_ = list_columns::shown(catalogue_cells::goods());
  EditRoute getEditRoute() override { return GoodsEditRoute{}; }
  QWidget* createBuildItem(int index) override { return catalogue_rows::listRow(this, index); }
  // "操作菜单": "添加商品" and the switch with its state ("已开启" / "已关闭").
  void onTapAdd() override;
  QList<ObjectItemEntity> menuRows() const;
  void runMenu(qint64 entry);
  // Flips "goods_deduct_real_pay" through the store option save (the cache goes back when
  // the server refuses); the toast follows acceptance.
  QCoro::Task<> switchDeductRealPay();

 protected:
  BasePresenter* createPresenter() override { return new GoodsMainPresenter(); }

 private:
  bool switching_ = false;
};

// ---- the editor ----

enum class GoodsPriceKind { prices, points };

class GoodsEditPage : public BaseUpdateChangeState<SupplyGoodEntity> {
  Q_OBJECT
 public:
  explicit GoodsEditPage(GoodsEditRoute route, QWidget* parent = nullptr);

  // The form besides the text fields, as the save reads it.
  QString remark;
  qint64 commType = 0;
  GoodsPriceMap prices;
  GoodsPointsMap points;
  bool showPoints = false;

  QString title() const;
  TextEditController* textField(const QString& key) const { return controller(key); }
  // Opens "GoodsGradePriceEdit" on the prices or the points; a returned map replaces the editor's.
  void _settingPrice(GoodsPriceKind kind);
  void chooseCommType(qint64 type);
  QCoro::Task<> saveOrUpdate();
  bool saving() const { return saving_; }
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  BasePresenter* createPresenter() override;
  SupplyGoodEntity getItem() override { return goods_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kGoodDelete.url(); }
  QString recordKind() const override { return QStringLiteral("商品"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override { refresh(); }
  void initState() override;

 private:
  void refresh();

  PageMode action_;
  SupplyGoodEntity goods_;
  bool saving_ = false;
  MyAppBar* bar_ = nullptr;
  std::unique_ptr<KeyedRows> rows_;
  // The price and points entries, side by side when points are on.
  ClickItem* priceRow_ = nullptr;
  ClickItem* pointsRow_ = nullptr;
};

// ---- one field per card type ----

// Type 1 the points map, any other the price map; the fields of card types the session
// does not know are left out, and so is their entry of the returned map.
class GoodsGradePriceEditPage : public PriceFieldsPage {
  Q_OBJECT
 public:
  explicit GoodsGradePriceEditPage(GoodsGradePriceEditRoute route, QWidget* parent = nullptr);

  bool isPoints() const { return type_ == 1; }
  GoodsPriceMap readPrices() const;
  GoodsPointsMap readPoints() const;

 protected:
  QList<PriceFieldSpec> fieldSpecs() const override;
  void savePrices() override;

 private:
  int type_;
  GoodsPriceArguments args_;
};

// ---- the list of card types and its row editor ----

class GoodsPricePresenter : public catalogue_rows::WorkingRowsPresenter<GradeGoodPricePriceGradeQueries> {
  Q_OBJECT
 public:
  explicit GoodsPricePresenter(const GoodsPriceArguments& args);
  // One row per card type that is not a once-card, with the map's price and points (0).
  static QList<GradeGoodPricePriceGradeQueries> rowsOf(const GoodsPriceArguments& args);
};

class GoodsPricePage : public BaseMainPageState<GradeGoodPricePriceGradeQueries> {
  Q_OBJECT
 public:
  explicit GoodsPricePage(GoodsPriceMainRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("价格列表"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<GradeGoodPricePriceGradeQueries>> cells_ = list_columns::shown(catalogue_cells::goodsPrices());
  QString getEditRoutePage() override { return QString::fromUtf8(GoodsPriceEditRoute::path); }
  QWidget* createBuildItem(int index) override { return catalogue_rows::listRow(this, index); }
  QWidget* buildFooter() override;
  bool isRefreshEnabled() override { return false; }
  void onTapEdit(const GradeGoodPricePriceGradeQueries& row, int index) override;
  void keyCtrlS2SaveData() override;

 protected:
  BasePresenter* createPresenter() override { return new GoodsPricePresenter(args_); }

 private:
  GoodsPriceArguments args_;
};

class GoodsPriceEditPage : public BaseUpdateChangeState<GradeGoodPricePriceGradeQueries> {
  Q_OBJECT
 public:
  explicit GoodsPriceEditPage(GoodsPriceEditRoute route, QWidget* parent = nullptr);

  TextEditController* textField(const QString& key) const { return controller(key); }
  void saveOrUpdate();

 protected:
  BasePresenter* createPresenter() override;
  GradeGoodPricePriceGradeQueries getItem() override { return row_; }
  PageMode getPageMode() override { return kEditing; }
  void onSaveOrUpdate() override { saveOrUpdate(); }
  QString deleteUrl() const override { return {}; }
  bool isExit() const override { return false; }
  QString getActionName() const override { return {}; }
  void initState() override;

 private:
  GradeGoodPricePriceGradeQueries row_;
};

}  // namespace tallora
