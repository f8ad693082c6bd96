#pragma once

// The store's income and expense items ("/BalanceList", "收支项管理", also the item picker of
// the entry pages with `checkItem`) and the item editor ("/BalanceEdit"), which keep the
// session's cached items (GlobalInfo::balances) in step with what the server accepted; and
// the one entry page that books an income or expense entry, under a settings record per
// route (BalanceEntryKind); and "收支管理" ("/balanceManage"), the entries of the current
// settlement month.

#include <qcoro/qcorotask.h>

#include <functional>

#include "core/endpoints/payroll_endpoints.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/money_request.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/record_edit_page.h"
#include "ui/pages/payroll/payroll_routes.h"

namespace tallora {

class TextEditController;

class BalanceMainPage : public QueryListPage<BalanceItemEntity> {
  Q_OBJECT
 public:
  // `checkItem`: the list is a picker; an activated row closes it with the item.
  explicit BalanceMainPage(BalanceListRoute route, QWidget* parent = nullptr);
  void onTapMenu(const BalanceItemEntity& item, int index) override;

 private:
  bool checkItem_;
};

class BalanceEditPage : public RecordEditPage<BalanceItemEntity> {
  Q_OBJECT
 public:
  explicit BalanceEditPage(BalanceEditRoute route, QWidget* parent = nullptr);

  BalanceType type = BalanceType::EXPENSE;
  QString remark;

  TextEditController* nameField() const { return controller(QStringLiteral("name")); }
  QString pageTitle() const override;
  // Adding only: EXPENSE and RECEIPT in turn, said.
  void flipType();
  void editRemark();
  QCoro::Task<> saveOrUpdate();
  // The cached item goes once the server deleted it.
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  void initState() override;
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kBalanceitemDelete.url(); }
  QString recordKind() const override { return QStringLiteral("收支项"); }
  QString recordName() const override { return item.name.value_or(QString()); }

 private:
  void redraw() override;

};

// "收支管理"'s presenter: only with the right to the ledger's records is the list asked for;
// without it the list is empty at once.
class BalanceManagePagePresenter : public QueryListPresenter<BalanceEntity> {
 public:
  using QueryListPresenter::QueryListPresenter;
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;
};

class BalanceManagePage : public QueryListPage<BalanceEntity> {
  Q_OBJECT
 public:
  explicit BalanceManagePage(QWidget* parent = nullptr);
  // "添加" with the right to add entries, never for the accountant.
  QString getMenuTitle() override;
  void onTapAdd() override;
  // A changed entry: the month is asked again; a deleted one leaves its row.
  void onTapEditCallback(int index, const BalanceEntity& item) override;

 protected:
  BasePresenter* createPresenter() override;
};

class BalanceEntryEditPage;

// What one route of the entry page makes of it: its titles, how the item is picked, its
// checks and its requests, its rights and whether it deletes.
struct BalanceEntryKind {
  QString pageClass;  // the factory name the route's row gives
  QString titles[3];  // by mode; an empty one: the entry's item name, else "查看"
  bool appBarAction = false;  // the mixin's save, edit and delete action in the app bar
  QString deleteUrl;          // empty: no delete, nor Ctrl+Z
  BaseUpdateChangeDateState::AuthMap rights;
  QString itemTitle;  // the item row's title
  // Opens the item picker while adding; the page takes the choice through setItem.
  std::function<void(BalanceEntryEditPage&)> pickItem;
  QString moneyHint;
  QString emptyAmount;        // the amount's text when the entry has none
  bool noMinus = false;       // a "-" typed into the amount goes at once
  bool firstChoices = false;  // adding starts with the first payment type and cached item
  // The entries' ledger rows: the payment only while adding, the time outside adding and the
  // operator for an entry opened from a list of entries.
  bool ledgerRows = false;
  QString remarkHint;  // the remark row's text while the remark is empty
  // The first refusal of the page's values; empty: they may be sent.
  std::function<QString(const BalanceEntryEditPage&)> refusal;
  // The request of a save in a mode; an empty url: that mode sends nothing. Adding books an
  // entry once (MoneyRequest); a change of a booked entry is a plain request.
  std::function<std::pair<QString, Json>(const BalanceEntryEditPage&)> request;
  QString savedTips[2];  // adding, changing
  bool returnsEntry = false;  // the page closes with the entry (else with nothing)

  // BalanceItemAddRoute: "新增收支" with the item picked from BalanceListRoute{.checkItem = true}.
  static const BalanceEntryKind& itemAdd();
  // "/BalanceEdit1": the ledger's entry page, which books, shows, corrects and deletes.
  static const BalanceEntryKind& ledgerEntry();
};

class BalanceEntryEditPage : public RecordEditPage<BalanceEntity> {
  Q_OBJECT
 public:
  // "新增收支" on the route's item.
  explicit BalanceEntryEditPage(BalanceItemAddRoute route, QWidget* parent = nullptr);
  // The ledger's entry; `isFromRecord`: opened from a list of booked entries (it shows the operator).
  explicit BalanceEntryEditPage(BalanceEntryRoute route, QWidget* parent = nullptr);

  // The picked item: its display text and id.
  QString itemText;
  qint64 itemId = 0;
  QString paymentName;
  qint64 paymentId = 0;
  QString remark;
  qint64 cdate = 0;  // the entry's time (ms) while shown or changed

  const BalanceEntryKind& route() const { return route_; }
  TextEditController* moneyField() const { return controller(QStringLiteral("money")); }
  QString pageTitle() const override;
  // Adding only: the route's item picker.
  void chooseItem();
  void setItem(const BalanceItemEntity& picked);
  void choosePayment();
  void setPayment(const PaymentEntity& picked);
  void editRemark();
  // Changing only: the date and time, within the current and the previous month.
  void chooseTime();
  QCoro::Task<> save();
  QString getActionName() const override;

  // Where booked entries are listed, and which one a booking of `itemId`, `amount` (none: any)
  // and `paymentId` is.
  static MoneyLedger ledgerOf(qint64 itemId, std::optional<Money> amount, qint64 paymentId);

 protected:
  void initState() override;
  AuthMap getAllAuth() const override { return route_.rights; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return route_.deleteUrl; }
  QString recordKind() const override { return QStringLiteral("收支记录"); }
  QString recordName() const override { return item.name.value_or(QString()); }

 private:
  void redraw() override;
  QCoro::Task<> finish(BalanceEntity saved);

  BalanceEntryEditPage(const BalanceEntryKind& route, PageMode action, BalanceEntity entry, bool fromRecord,
                       QWidget* parent);

  const BalanceEntryKind& route_;
  bool fromRecord_;
  bool saved_ = false;  // the server took the entry: no second booking from this page
  // An entry carries no serial the server could know it again by: see MoneyRequest.
  MoneyRequest booking_{QStringLiteral("新增收支")};
};

}  // namespace tallora
