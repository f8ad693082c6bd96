#pragma once

// "/branchManage": the stores of an account. Without a cloud id it is the boss's store
// management "分店管理": "开店" adds a store, a row opens the store page. With a cloud id (the
// boss account's id) it is the store choice "店铺选择" of a user joining a store: a row
// closes the list with that store (StoreEntity) as its result.
//
// "/branchManageEdit": one store, added (0), edited (1) or viewed (2). The settlement day is
// set only when the store is opened. Deleting a store needs the boss's login password,
// which is checked here against the one the session keeps and never sent.

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/store_endpoints.h"
#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/widgets/form_items.h"
#include "ui/pages/setting/setting_routes.h"

class QVBoxLayout;

namespace tallora {

class MyAppBar;

class BranchShopManage : public QueryListPage<StoreEntity> {
  Q_OBJECT
 public:
  explicit BranchShopManage(BranchManageRoute route, QWidget* parent = nullptr);
  qint64 cloudId() const { return cloudId_; }

  QString getMenuTitle() override;
  EditRoute getEditRoute() override { return BranchManageEditRoute{}; }
  // "开店": the store page adding; a created store reloads the list.
  void onTapAdd() override;
  // A row: the store choice hands the store back; the store management opens its page.
  void openStore(const StoreEntity& item);

 private:
  // The store page closed with `result`.
  void afterStorePage(const QVariant& result);
  // Page 1 again; a failure leaves the list empty.
  void reload();

  qint64 cloudId_;
};

class BranchShopEditPage : public BaseUpdateChangeState<StoreEntity> {
  Q_OBJECT
 public:
  explicit BranchShopEditPage(BranchManageEditRoute route, QWidget* parent = nullptr);
  ~BranchShopEditPage() override;

  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  QString location() const { return location_; }
  QString introduction() const { return remark_; }
  void setLocation(const QString& text);
  void setIntroduction(const QString& text);
  QString pageTitle() const;
  // Whether the settlement day may be typed in the current mode.
  bool settlementDayEditable() const;
  ClickItem* locationRow() const { return locationRow_; }
  ClickItem* introductionRow() const { return remarkRow_; }

  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;
  QCoro::Task<> deleteStore(qint64 storeId);
  QCoro::Task<> save();

 protected:
  StoreEntity getItem() override { return store_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kStoreDelete.url(); }
  void onPageModeChanged() override;
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  void build();
  void redraw();
  void selectLocation();
  void editIntroduction();
  // A refused save: a dialog on a large window, else a toast, in the wording of each.
  void refuse(const QString& dialogText, const QString& toastText);

  PageMode action_;
  bool firstCreate_;
  StoreEntity store_;
  QString location_;
  QString remark_;
  qint64 settlementDay_ = 1;
  bool busy_ = false;
  QPointer<MyAppBar> bar_;
  QPointer<QVBoxLayout> rows_;
  QPointer<ClickItem> locationRow_;
  QPointer<ClickItem> remarkRow_;
};

}  // namespace tallora
