#pragma once

// This store's goods and stock ("StoreGoodsMain" "本店商品"): every catalogue item with the
// store's stock row ("api/expense/querystatus.do", all rows at once), ticked when the store
// sells it; the row menu adds it to the store or takes it out ("api/store/updategoodlist.do",
// every ticked item) and records purchases ("StoreGoodsPurchase" "商品采购",
// "api/expense/create.do"). A refused list save puts the row back; a purchase shows on the row
// and in the session's stock only once the server took it, and goes once per act.

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/checkout_endpoints.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/money_request.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/catalogue/catalogue_cells.h"
#include "ui/pages/catalogue/catalogue_routes.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;

namespace store_goods {

// The rows of the list: the stock rows of catalogue items (others dropped), refreshed from
// the catalogue, then a new empty row per catalogue item without one, this store's goods
// (`goods`) first. Linear in the rows.
QList<SupplyExpenseEntity> mergeRows(QList<SupplyExpenseEntity> stock, const QList<SupplyGoodEntity>& catalogue,
                                     const QList<SupplyGoodEntity>& goods);
// The row after an accepted purchase: its money, total and stock grow by the purchase's.
SupplyExpenseEntity withPurchase(SupplyExpenseEntity row, const SupplyExpenseEntity& purchase);
// The purchases of the store ("api/expense/querylist.do"), where a purchase whose outcome
// is unknown is looked for before it is sent again.
MoneyLedger purchaseLedger(qint64 goodId, qint64 count, Money total, qint64 paymentId);

}  // namespace store_goods

class StoreGoodsMainPagePresenter
    : public BaseListPagePresenter<ListIMvpView<SupplyExpenseEntity>, SupplyExpenseEntity> {
  Q_OBJECT
 public:
  StoreGoodsMainPagePresenter();

  void loadData(const std::optional<BaseEntity<SupplyExpenseEntity>>& envelope) override;
  // Posts the goods ids of every ticked row, in list order; on success this store's goods are
  // loaded again. True on success, none when the page closed meanwhile.
  QCoro::Task<std::optional<bool>> updateServiceList();

 protected:
  QString getBaseRequestUrl() override { return endpoints::kExpenseQuerystatus.url(); }
  std::optional<Json> getBaseRequestParams() override { return Json{{"page", -1}}; }
};

class StoreGoodsMainPage : public BaseMainPageState<SupplyExpenseEntity> {
  Q_OBJECT
 public:
  explicit StoreGoodsMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("本店商品"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<SupplyExpenseEntity>> cells_ = list_columns::shown(catalogue_cells::storeGoods());
  QWidget* createBuildItem(int index) override;
  // The row menu "操作菜单": "加入本店", "移出本店" (no stock left), "采购".
  void onTapEdit(const SupplyExpenseEntity& row, int index) override;
  QList<ObjectItemEntity> menuFor(const SupplyExpenseEntity& row) const;
  void runMenu(qint64 entry, int index);
  // Ticks or clears the row at once and saves the store's list; a refusal puts it back.
  QCoro::Task<> joinOrLeave(qint64 goodId, bool join);
  bool saving() const { return saving_; }

 protected:
  BasePresenter* createPresenter() override { return new StoreGoodsMainPagePresenter(); }

 private:
  StoreGoodsMainPagePresenter* storePresenter() const { return presenterAs<StoreGoodsMainPagePresenter>(); }
  int indexOfGood(qint64 goodId) const;
  void purchase(int index);
  bool saving_ = false;
};

class StoreGoodsPurchasePage : public BaseUpdateChangeState<SupplyExpenseEntity> {
  Q_OBJECT
 public:
  explicit StoreGoodsPurchasePage(StoreGoodsPurchaseRoute route, QWidget* parent = nullptr);

  qint64 paymentId = 0;
  QString paymentName;
  QString remark;

  TextEditController* textField(const QString& key) const { return controller(key); }
  ClickItem* paymentRow() const { return payment_; }
  void choosePayment(qint64 id, const QString& name);
  void _selectPayType();
  QCoro::Task<> saveOrUpdate();
  bool saving() const { return saving_; }

 protected:
  BasePresenter* createPresenter() override;
  SupplyExpenseEntity getItem() override { return row_; }
  PageMode getPageMode() override { return kEditing; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  bool isExit() const override { return false; }
  QString getActionName() const override { return {}; }
  void initState() override;

 private:
  void inputRemark();
  void finish(const SupplyExpenseEntity& purchase);
  QCoro::Task<> leaveWith(SupplyExpenseEntity purchase);

  SupplyExpenseEntity row_;
  bool saving_ = false;
  MoneyRequest purchase_{QStringLiteral("采购")};
  ClickItem* payment_ = nullptr;
  ClickMultipleItem* remark_ = nullptr;
};

}  // namespace tallora
