#pragma once

// The data searches over bills and their lines, declared query lists: "消费记录" (the full
// bills of a period with their payment, card and remark filters, or one member's bills,
// "/ConsumeRecord"), "快速结账记录" (the quick checkouts, "/QuickConsume"), "消费详单" (the
// service lines of a period, "/ConsumeDetail") and "员工消费明细记录" (the bills one employee
// took part in, for the period the work summary hands over, "/EmployeeConsumeRecord").

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/data_search/remark_search_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class ConsumeRecordPage : public QueryListPage<ConsumeEntity> {
  Q_OBJECT
 public:
  // A member's id above 0 with the opener's criteria: that member's bills ("会员消费记录"),
  // loaded whole, whose search action prints them all.
  explicit ConsumeRecordPage(ConsumeRecordRoute route = {}, QWidget* parent = nullptr);

  bool memberMode() const { return customerId_ > 0; }
  // The choices of "更多条件"; a failed search keeps them, the list keeps its last search.
  SearchMap searchMap;

  QString getSubTitle() override;
  std::optional<QString> getSearchHint() override;
  void onSearch() override;
  // "更多条件": the payment kind and the card type (not for a member), the remark.
  void onTapAdd() override;
  QWidget* buildFooter() override;
  // "数据导出": the list as a workbook named after the store.
  void exportBills();
  // Prints the receipts of the bills shown, one after the other, 2 seconds apart.
  QCoro::Task<> printAll();

 private:
  ConsumeRecordPage(qint64 customerId, const QString& criteria, std::shared_ptr<QString> payLabel, QWidget* parent);
  void confirmFilters();

  qint64 customerId_;
  std::shared_ptr<QString> payLabel_;  // the payment kind as last searched, for the totals row
  std::unique_ptr<SearchConditions> conditions_;
  bool printing_ = false;
};

class QuickConsumePage : public RemarkSearchPage<ConsumeEntity> {
  Q_OBJECT
 public:
  explicit QuickConsumePage(QWidget* parent = nullptr);
};

class ConsumeDetailPage : public QueryListPage<ConsumeDetailEntity> {
  Q_OBJECT
 public:
  explicit ConsumeDetailPage(QWidget* parent = nullptr);
};

class EmployeeConsumeRecordPage : public QueryListPage<ConsumeEntity> {
  Q_OBJECT
 public:
  // The route's texts, sent as they came.
  explicit EmployeeConsumeRecordPage(EmployeeConsumeRecordRoute route, QWidget* parent = nullptr);
};

}  // namespace tallora
