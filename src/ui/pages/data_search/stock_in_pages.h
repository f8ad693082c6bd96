#pragma once

// The goods bought into stock: "商品入库查询" (`ExpenseStorePage`, "/SupplyExpense", a declared
// query list whose every request keeps to the BUY lines) and the line's page
// (`ExpenseStoreDetailPage`, "/SupplyExpenseDetail"), always opened viewing, where a holder of
// `gbr_m` corrects the count, the total price, the payment type and the remark, or deletes it.

#include <QPointer>
#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/endpoints/checkout_endpoints.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

class ExpenseStorePage : public QueryListPage<SupplyExpenseEntity> {
  Q_OBJECT
 public:
  explicit ExpenseStorePage(QWidget* parent = nullptr);
};

class ExpenseStoreDetailPage : public BaseUpdateChangeState<SupplyExpenseEntity> {
  Q_OBJECT
 public:
  explicit ExpenseStoreDetailPage(SupplyExpenseDetailRoute route, QWidget* parent = nullptr);
  ~ExpenseStoreDetailPage() override;

  QString paymentText;
  qint64 paymentId = 0;
  QString remark;

  TextEditController* countField() const;
  TextEditController* priceField() const;
  QString pageTitle() const;
  bool saving() const { return saving_; }
  void choosePayment();
  void editRemark();
  QCoro::Task<> save();

 protected:
  void initState() override;
  SupplyExpenseEntity getItem() override { return record_; }
  // Always opened viewing, whatever the route asks.
  PageMode getPageMode() override { return kViewing; }
  AuthMap getAllAuth() const override { return {{0, AllAuth::gbr_m}, {1, AllAuth::gbr_m}}; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kExpenseDelete.url(); }
  QString recordKind() const override { return QStringLiteral("采购记录"); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  SupplyExpenseEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

}  // namespace tallora
