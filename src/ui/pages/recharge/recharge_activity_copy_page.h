#pragma once

// Another store's recharge activities ("/RechargeActivityCopy"), for viewing, and "拷贝",
// which asks the server to merge them into the current store's and then reloads the
// session's cache from the server.

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/store.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class RechargeActivityCopyPagePresenter
    : public BaseListPagePresenter<ListIMvpView<ChargeActivityEntity>, ChargeActivityEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;

  // The source store; 0: none, and nothing is requested.
  qint64 storeId = 0;

  // All activities of the source store.
  void requestData(int page) override;
  // The activities of `sourceId`; on success it becomes the source and `onLoaded` runs.
  void loadStore(qint64 sourceId, std::function<void()> onLoaded);
  // Merges the source's activities into the current store, then replaces the session's
  // cache with the current store's list. False when either request failed (the cache is
  // then untouched).
  QCoro::Task<bool> copyFromStore(qint64 sourceId);

 protected:
  QString getBaseRequestUrl() override { return QStringLiteral("api/chargeactivity/querylist.do"); }
  std::optional<Json> getBaseRequestParams() override;
};

class RechargeActivityCopyPage : public BaseMainPageState<ChargeActivityEntity> {
  Q_OBJECT
 public:
  explicit RechargeActivityCopyPage(QWidget* parent = nullptr);

  // The store whose activities are shown.
  std::optional<Store> currentSelectStore;
  bool copying() const { return copying_; }

  QString getTitle() override { return QStringLiteral("充值活动拷贝"); }
  QString getSubTitle() override;
  QString getMenuTitle() override { return QStringLiteral("店铺选择"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* buildFooter() override;
  // "店铺选择": the other stores in "店铺列表".
  void onTapAdd() override;
  // Rows are for viewing only.
  void onTapEdit(const ChargeActivityEntity&, int) override {}
  // Shows `store`'s activities once they have loaded.
  void chooseStore(const Store& store);
  QCoro::Task<> copy();

 protected:
  BasePresenter* createPresenter() override;
  void updateElementFrame() override;

 private:
  bool copying_ = false;
  bool opened_ = false;
};

}  // namespace tallora
