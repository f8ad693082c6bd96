#pragma once

// The store's income and expense items ("/BalanceList", "收支项管理", also the item picker of
// the entry pages with `checkItem`) and the item editor ("/BalanceEdit"), which keep the
// session's cached items (GlobalInfo::balances) in step with what the server accepted; and
// the one entry page that books an income or expense entry, under a settings record per
// route (BalanceEntryRoute).

#include <qcoro/qcorotask.h>

#include <functional>

#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/base/base_update_change_state.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

class BalancePresenter : public BaseListPagePresenter<ListIMvpView<BalanceItemEntity>, BalanceItemEntity> {
  Q_OBJECT
 protected:
  QString getBaseRequestUrl() override { return QStringLiteral("api/balanceitem/querylist.do"); }
};

class BalanceMainPage : public BaseMainPageState<BalanceItemEntity> {
  Q_OBJECT
 public:
  // `checkItem`: the list is a picker; an activated row closes it with the item.
  explicit BalanceMainPage(bool checkItem, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("收支项管理"); }
  QString getEditRoutePage() override { return QStringLiteral("/BalanceEdit"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const BalanceItemEntity& item, int index) override;

 protected:
  BasePresenter* createPresenter() override { return new BalancePresenter(); }

 private:
  bool checkItem_;
};

class BalanceEditPage : public BaseUpdateChangeState<BalanceItemEntity> {
  Q_OBJECT
 public:
  BalanceEditPage(int action, BalanceItemEntity item, QWidget* parent = nullptr);
  ~BalanceEditPage() override;

  BalanceType type = BalanceType::EXPENSE;
  QString remark;

  TextEditController* nameField() const { return controller(QStringLiteral("name")); }
  QString pageTitle() const;
  // Adding only: EXPENSE and RECEIPT in turn, said.
  void flipType();
  void editRemark();
  QCoro::Task<> saveOrUpdate();
  // The cached item goes once the server deleted it.
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  void initState() override;
  BalanceItemEntity getItem() override { return record_; }
  int getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return QStringLiteral("api/balanceitem/delete.do"); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  int action_;
  BalanceItemEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

class BalanceEntryEditPage;

// What one route of the entry page makes of it: its titles, how the item is picked, its
// checks and its request, its rights and whether it deletes.
struct BalanceEntryRoute {
  QString pageClass;  // the factory name the route's row gives
  QString titles[3];  // by mode; an empty one: the entry's item name, else "查看"
  bool appBarAction = false;  // the mixin's save, edit and delete action in the app bar
  QString deleteUrl;          // empty: no delete, nor Ctrl+Z
  BaseUpdateChangeDateState::AuthMap rights;
  QString moneyHint;
  QString remarkHint;  // the remark row's text while the remark is empty
  // The first refusal of the page's values; empty: they may be sent.
  std::function<QString(const BalanceEntryEditPage&)> refusal;
  // The request of a save in a mode; an empty url: that mode sends nothing.
  std::function<std::pair<QString, Json>(const BalanceEntryEditPage&)> request;
  QString savedTip;

  // "/BalanceItemAdd": "新增收支" with the item picked from "/BalanceList?checkItem=true".
  static const BalanceEntryRoute& itemAdd();
};

class BalanceEntryEditPage : public BaseUpdateChangeState<BalanceEntity> {
  Q_OBJECT
 public:
  BalanceEntryEditPage(const BalanceEntryRoute& route, int action, BalanceEntity entry, QWidget* parent = nullptr);
  ~BalanceEntryEditPage() override;

  // The picked item: its display text and id.
  QString itemText;
  qint64 itemId = 0;
  QString paymentName;
  qint64 paymentId = 0;
  QString remark;

  const BalanceEntryRoute& route() const { return route_; }
  TextEditController* moneyField() const { return controller(QStringLiteral("money")); }
  QString pageTitle() const;
  // Adding only: the item list as a picker.
  void chooseItem();
  void setItem(const BalanceItemEntity& picked);
  void choosePayment();
  void setPayment(const PaymentEntity& picked);
  void editRemark();
  QCoro::Task<> save();
  QString getActionName() const override;

 protected:
  void initState() override;
  BalanceEntity getItem() override { return record_; }
  int getPageMode() override { return action_; }
  AuthMap getAllAuth() const override { return route_.rights; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return route_.deleteUrl; }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  const BalanceEntryRoute& route_;
  int action_;
  BalanceEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
  bool saved_ = false;  // the server took the entry: no second booking from this page
};

}  // namespace tallora
