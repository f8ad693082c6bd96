#pragma once

// The price pages of the service editor, none of which sends anything:
// - "/CustomerGradePriceEdit" (`type` 0 单次价格, 1 单次积分, 2 半次价格, 3 半次积分): one of the
//   four values for every card type; "保存" hands back the whole list with that value changed.
// - "/PriceMainEdit": all four values of every card type as a table; "保存" hands back the rows.
// - "/PriceEdit": the four values of one card type; "保存" hands back a new row.
// Leaving a page another way hands back nothing, and the opener keeps its values.

#include <QList>

#include "core/entity/zelto/price_edit_all_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/catalogue/price_fields_page.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/catalogue_cells.h"

namespace tallora {

class CustomerGradePriceEditPage : public PriceFieldsPage {
  Q_OBJECT
 public:
  explicit CustomerGradePriceEditPage(CustomerGradePriceEditRoute route, QWidget* parent = nullptr);

  int type() const { return type_; }
  // The four kinds' titles; any other kind is the half points.
  static QString kindTitle(int type);

 protected:
  QList<PriceFieldSpec> fieldSpecs() const override;
  void savePrices() override;

 private:
  bool isPriceKind() const { return type_ == 0 || type_ == 2; }

  int type_;
  QList<PriceEditAllEntity> rows_;
};

class ServicePriceEditPage : public PriceFieldsPage {
  Q_OBJECT
 public:
  explicit ServicePriceEditPage(PriceEditRoute route, QWidget* parent = nullptr);

 protected:
  QList<PriceFieldSpec> fieldSpecs() const override;
  void savePrices() override;

 private:
  bool alongHalf_;
  PriceEditAllEntity row_;
};

// The rows it was given, as a loaded first page; nothing is requested.
class ServicePriceEditMainPresenter
    : public BaseListPagePresenter<ListIMvpView<PriceEditAllEntity>, PriceEditAllEntity> {
  Q_OBJECT
 public:
  explicit ServicePriceEditMainPresenter(QList<PriceEditAllEntity> rows) : rows_(std::move(rows)) {}
  void requestData(int page) override;

 private:
  QList<PriceEditAllEntity> rows_;
};

class ServicePriceMainEditPage : public BaseMainPageState<PriceEditAllEntity> {
  Q_OBJECT
 public:
  explicit ServicePriceMainEditPage(PriceMainEditRoute route, QWidget* parent = nullptr);

  bool viewing() const { return action_ == PageMode::kViewing; }
  QString getTitle() override { return QStringLiteral("服务价格和积分"); }
  // A row needs a card type of its own, so the page adds none.
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  EditRoute getEditRoute() override;
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  bool isRefreshEnabled() override { return false; }
  void onTapEdit(const PriceEditAllEntity& item, int index) override;
  void keyCtrlS2SaveData() override;
  // "保存": closes with the rows shown.
  void _onSave();

 protected:
  BasePresenter* createPresenter() override { return new ServicePriceEditMainPresenter(rows_); }

 private:
  PageMode action_;
  bool alongHalf_;
  QList<PriceEditAllEntity> rows_;
  const QList<ListColumn<PriceEditAllEntity>> cells_ = list_columns::shown(catalogue_cells::servicePrices(alongHalf_));
};

}  // namespace tallora
