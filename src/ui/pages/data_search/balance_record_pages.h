#pragma once

// "收支记录" ("/BalanceSummary"): one total per income or expense item over a period and a
// direction, under a leading grand total, with the export of the entries behind them; and
// "收支查询" ("/BalanceQuery"): the entries of one total, oldest first, each opening the
// ledger's entry page.

#include "core/entity/zelto/balance_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

// The summary's presenter: every answer gets the grand total first (income less expense, at
// index 0), an empty one too.
class BalanceRecordPagePresenter : public QueryListPresenter<BalanceSummaryEntity> {
 public:
  using QueryListPresenter::QueryListPresenter;

 protected:
  void loadData(const std::optional<BaseEntity<BalanceSummaryEntity>>& envelope) override;
};

class BalanceRecordPage : public QueryListPage<BalanceSummaryEntity> {
  Q_OBJECT
 public:
  explicit BalanceRecordPage(QWidget* parent = nullptr);

  QString getSubTitle() override;
  // The direction picker.
  void onTapAdd() override;
  // Searches with a direction (-1 全部, 1 收入, 0 支出); the subtitle follows once the rows
  // came, a failure keeps the last one.
  void searchType(const QString& label, qint64 type);
  QWidget* buildFooter() override;
  // "数据导出": the period's entries as a workbook named after the store.
  void exportRecords();
  // Whether the rows shown list both directions: the grand total is then "总计".
  bool listsBothWays() const;

 protected:
  BasePresenter* createPresenter() override;

 private:
  QString typeLabel_ = QStringLiteral("全部");
};

class BalanceQueryPage : public QueryListPage<BalanceEntity> {
  Q_OBJECT
 public:
  explicit BalanceQueryPage(BalanceQueryRoute route, QWidget* parent = nullptr);

  // Whatever the entry page returns, the list is asked again from its first page.
  void onTapEditCallback(int index, const BalanceEntity& item) override;
  void onDeleteCallback(int index) override;
};

}  // namespace tallora
