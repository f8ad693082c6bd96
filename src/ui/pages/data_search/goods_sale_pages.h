#pragma once

// The goods sales of the data searches: "商品销售记录" (`SupplyConsumeRecordPage`, a declared
// query list over the sales of a period with payment, remark and card filters, the row menu
// and the export, "/SupplyConsumeRecord") and the sale's bill page (`SupplyConsumeEditPage`,
// "/EditSupplyConsume"), where a permitted user corrects the lines, the amounts, the time and
// the remark, or deletes the sale. The bill page works on copies: the sale, the list row and
// the cached stock change only once the server took the correction ("更新成功").

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/endpoints/checkout_endpoints.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/base/bill_parts.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

class SupplyConsumeRecordPage : public QueryListPage<SupplyEntity> {
  Q_OBJECT
 public:
  explicit SupplyConsumeRecordPage(QWidget* parent = nullptr);

  // The choices of "更多条件" ("supplyType", "remark", "gradeId"); the list keeps its last search.
  SearchMap searchMap;

  QString getSubTitle() override;
  std::optional<QString> getSearchHint() override { return QStringLiteral("时间：") + periodLabel_; }
  bool isShowSearch() override { return true; }
  bool isHeaderInBarBottom() override { return true; }
  // The period as two bounds ("查询菜单"); the label follows once the rows came.
  void onSearch() override;
  void onTapAdd() override;
  QWidget* buildFooter() override;
  // "数据导出": the filters and the period's bounds, as the list searched them.
  void exportSales();
  // The receipt of one sale again: its kind and fields.
  static std::pair<QString, Json> printData(const SupplyEntity& sale);

 private:
  void confirmFilters();
  QString periodLabel_ = QStringLiteral("今天");
  std::unique_ptr<SearchConditions> conditions_;
};

// The figures of a sale's bill page, apart from its widgets: the amounts follow the lines and
// the typed payments as the page shows them; `expense` is what the correction sends.
struct SupplySaleForm {
  SupplyEntity sale;                 // as it was opened; changed only after a correction
  QList<SupplyDetailEntity> lines;   // the working copies
  Money shouldPay;                   // the goods' should-pay
  Money total;                       // major + secondary
  Money major;
  Money secondary;
  qint64 majorId = 0;
  qint64 secondaryId = 0;
  QString majorName;
  QString secondaryName;
  PaymentEntity majorType;  // the major payment type (its ratio)
  qint64 points = 0;        // points paid
  qint64 cdate = 0;
  QString remark;

  explicit SupplySaleForm(SupplyEntity s = {});
  bool member() const { return sale.customerId.value_or(0) > 0; }
  bool paidWithPoints() const { return points > 0; }
  Money priceOf(qint64 goodId) const;
  // After a line change: the should-pay from the lines, the payments from it (a walk-in's by
  // its payment type's ratio, but not when paid in cash).
  void recompute();
  // A typed major amount: on a member sale with a make-up, the make-up takes the rest.
  void setMajor(Money m);
  void setSecondary(Money m);
  // A walk-in's payment type chosen: its ratio applies unless it is cash.
  void chooseMajor(const PaymentEntity& p);
  // The make-up's payment; none clears it.
  void chooseSecondary(const std::optional<PaymentEntity>& p);
  // The seller's commission of a line by the goods catalogue.
  Money commissionOf(const SupplyDetailEntity& line, bool byRealPay) const;
  // The "expense" object of "api/expense/updatesell.do", keys in the server's order.
  Json expense(bool byRealPay, qint64 storeId) const;
  // The cached stock after the correction: the old lines' counts back, the new ones taken.
  void moveStock(QList<SupplyExpenseEntity>& stock) const;
  // The sale as it is after the correction.
  SupplyEntity corrected() const;

  QString memberText(const CustomerEntity* customer) const;
  QString lineTitle(const SupplyDetailEntity& line) const;
  QString lineDescription(SupplyDetailEntity& line) const;
  QString payText() const;
};

class SupplyConsumeEditPage : public BaseUpdateChangeState<SupplyEntity> {
  Q_OBJECT
 public:
  explicit SupplyConsumeEditPage(EditSupplyConsumeRoute route, QWidget* parent = nullptr);
  ~SupplyConsumeEditPage() override;

  SupplySaleForm form;
  std::optional<CustomerEntity> customer;  // once asked
  const MemberLine& memberLine() const { return member_; }

  TextEditController* majorField() const;
  TextEditController* secondField() const;
  QString pageTitle() const;
  bool saving() const { return saving_; }
  // "添加商品" and a line tapped: through the work order's goods line page.
  void addGoods();
  void changeGood(int index);
  // A line the goods page handed back (none: deleted).
  void takeLine(int index, const QVariant& result);
  void choosePayment();
  void chooseSecondary();
  void editRemark();
  QCoro::Task<> save();

 protected:
  void initState() override;
  SupplyEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kExpenseDeletesell.url(); }
  QString recordKind() const override { return QStringLiteral("商品销售记录"); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  void showAmounts();
  QCoro::Task<> askMember();
  QCoro::Task<> update();

  PageMode action_;
  SupplyEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  MemberLine member_;
  bool saving_ = false;
  bool filling_ = false;  // the page writes the fields: no typed amount
};

}  // namespace tallora
