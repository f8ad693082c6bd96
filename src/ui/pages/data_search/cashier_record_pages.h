#pragma once

// The front desk's records: "收银记录查询" ("/CashierMain", the account operations one
// operator did at the desk, by action and payment), its action picker "收银记录"
// ("/CashierType") and "交班记录查询" ("/ExchangeCashier", the till's hand-overs, withdrawals,
// advances and the boss's withdrawals, each kind with its own columns).

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelto/cashier_log_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class CashierMainPage : public QueryListPage<SecureLogEntity> {
  Q_OBJECT
 public:
  explicit CashierMainPage(QWidget* parent = nullptr);

  // "operator", "cashier_type", "pay_type" and "cdate"; a failed search keeps the choices,
  // the rows, the subtitle and the hint their last search.
  SearchMap searchMap;
  // The signed-in operator: the store's owner for the boss, else the signed-in employee.
  static qint64 signedInOperator();

  QString getSubTitle() override { return subTitle_; }
  std::optional<QString> getSearchHint() override;
  // The period dialog.
  void onSearch() override;
  // "更多条件": the operator, the action and the payment; "确定" searches.
  void onTapAdd() override;
  // Searches with the map's choices.
  void loadRecords();
  // The bill, recharge or renewal behind a row, in view mode; a result reloads the list.
  QCoro::Task<> openRecord(SecureLogEntity record);

 private:
  std::unique_ptr<SearchConditions> conditions_;
  QString subTitle_ = QStringLiteral("所有记录");
  QString timeLabel_ = QStringLiteral("今天");
};

class CashierTypePage : public QueryListPage<ObjectItemEntity> {
  Q_OBJECT
 public:
  // `item` gets the chosen action's text (`description`) and code (`index`).
  explicit CashierTypePage(CashierTypeRoute route, QWidget* parent = nullptr);

  // Closes the page with the argument holding the tapped action.
  void onTapEdit(const ObjectItemEntity& row, int index) override;

 protected:
  BasePresenter* createPresenter() override;

 private:
  ObjectItemEntity item_;
};

class CashierExchangeRecordPage : public QueryListPage<CashierLogEntity> {
  Q_OBJECT
 public:
  explicit CashierExchangeRecordPage(QWidget* parent = nullptr);

  // "cdate" and "cacshierType" (0 hand-overs, 1 withdrawals, 2 advances, 3 the boss's).
  SearchMap searchMap;
  // The grid's columns of a kind of record.
  static QList<ListColumn<CashierLogEntity>> formatColumnEntity(qint64 kind);

  QString getSubTitle() override;
  std::optional<QString> getSearchHint() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  void onSearch() override;
  // The kind of record; a choice searches at once.
  void onTapAdd() override;
  void onRequestData();

 private:
  qint64 shownKind_ = 0;
  QString timeLabel_ = QStringLiteral("今天");
};

}  // namespace tallora
