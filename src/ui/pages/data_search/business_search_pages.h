#pragma once

// The business money the front-desk staff hold: "营业款查询" ("/businessSearch", the boss's
// staff of every store but employees and bosses, a declared query list) and "提取营业款"
// ("/businessSearchExtract", the boss takes an amount from one person, confirmed by the boss
// account's password, sent as its digest). The list lowers the row's money once the take
// succeeded, without loading again.

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/employee_item_entity.h"
#include "ui/framework/money_request.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/form_host_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class MyButton;

class BusinessSearchPage : public QueryListPage<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit BusinessSearchPage(QWidget* parent = nullptr);

  // The row at `index` after `taken` was taken from it.
  void applyTake(int index, qint64 employeeId, Money taken);
};

class BusinessSearchEditPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit BusinessSearchEditPage(BusinessSearchExtractRoute route, QWidget* parent = nullptr);
  ~BusinessSearchEditPage() override;

  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  QString remark;
  void editRemark();
  // "确认提取": checks, asks, posts once; closes with the amount taken.
  QCoro::Task<> take();
  // Where a take from `employeeId` of `amount` is listed.
  static MoneyLedger ledgerOf(qint64 employeeId, Money amount);

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  void recompute();
  Money held() const;

  EmployeeItemEntity person_;
  QPointer<MyAppBar> bar_;
  QPointer<MyButton> button_;
  std::unique_ptr<KeyedRows> rows_;
  MoneyRequest sending_{QStringLiteral("提取营业款")};
  std::optional<Money> sentAmount_;  // a take whose answer never came
  bool taking_ = false;
};

}  // namespace tallora
