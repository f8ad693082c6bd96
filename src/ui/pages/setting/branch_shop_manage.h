#pragma once

// "/branchManage": the stores of an account. With a cloud id (the boss account's id) it is
// the store choice "店铺选择" of a user joining a store: a row closes the list with that
// store (StoreEntity) as its result. The management of one's own stores (no cloud id)
// is not built yet and opens the placeholder.

#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class BranchShopPresenter : public BaseListPagePresenter<ListIMvpView<StoreEntity>, StoreEntity> {
  Q_OBJECT
 public:
  explicit BranchShopPresenter(qint64 cloudId);
  qint64 cloudId() const { return cloudId_; }

 protected:
  QString getBaseRequestUrl() override;
  std::optional<Json> getBaseRequestParams() override;

 private:
  qint64 cloudId_;
};

class BranchShopManage : public BaseMainPageState<StoreEntity> {
  Q_OBJECT
 public:
  explicit BranchShopManage(qint64 cloudId, QWidget* parent = nullptr);
  qint64 cloudId() const { return cloudId_; }

  QString getTitle() override;
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const StoreEntity& item, int index) override;

 protected:
  BasePresenter* createPresenter() override { return new BranchShopPresenter(cloudId_); }

 private:
  qint64 cloudId_;
};

}  // namespace tallora
