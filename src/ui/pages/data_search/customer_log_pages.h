#pragma once

// The member account log ("/CustomerLog"): every card operation of the stores in a period,
// by action; or, opened from a member's page, that member's log, recharges, consumptions or
// renewals with a totals row first and "打印全部". Its rows open the log detail
// ("/CustomerLogDetail"), which leads to the bill, recharge or goods sale behind a record.

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/secure_log_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/base/form_host_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;

class CustomerLogPage1 : public QueryListPage<SecureLogEntity> {
  Q_OBJECT
 public:
  // `type`: 0 the log, 1 recharges, 2 consumptions, 3 renewals. `criteria`: the opener's,
  // naming the member; it is searched as it is.
  explicit CustomerLogPage1(CustomerLogRoute route = {}, QWidget* parent = nullptr);

  // "cdate" (the period) and "log_type" (the action, -2 all); a failed search keeps the
  // choices, the rows and the bar their last search.
  SearchMap searchMap;

  // Whether the member's notices may be sent again: not for the built-in read-only card
  // type (a card type not cached counts as an ordinary one).
  static bool messageable(const SecureLogEntity& record);

  bool all() const { return all_; }
  int type() const { return type_; }

  QString getSubTitle() override;
  std::optional<QString> getSearchHint() override;
  QString getMenuTitle() override;
  bool isHeaderInBarBottom() override { return !all_; }
  bool isShowSearch() override { return !all_; }
  // The period dialog.
  void onSearch() override;
  // Kinds 1 to 3: print all; the log: the action-type choice.
  void onTapAdd() override;
  // Searches with the map's period and action.
  void onRequestDate();
  QCoro::Task<> printAll();
  // One record's receipt: the bill behind a consumption, else the recharge receipt. Within
  // "打印全部" (`inRun`) a bill that cannot be fetched is skipped silently.
  QCoro::Task<> printRecord(SecureLogEntity record, bool inRun = false);
  // The refund voucher of a refund record, as a reprint.
  QCoro::Task<> printRefund(SecureLogEntity record);

 private:
  bool all_;
  int type_;
  QString timeLabel_ = QStringLiteral("今天");
  bool printing_ = false;
};

class CustomerLogLookPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit CustomerLogLookPage(CustomerLogDetailRoute route, QWidget* parent = nullptr);
  ~CustomerLogLookPage() override;

  // The label of a money or points row for the record's action; empty: the row is hidden.
  static QString feeLabel(std::optional<CustomerActionType> action, int fee);
  // "查看记录" for the records with something behind them.
  QString getActionName() const override;
  void onTapMenu() override;
  // Opens the bill, recharge or goods sale behind the record (view mode).
  QCoro::Task<> openRecord();

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  SecureLogEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
};

}  // namespace tallora
