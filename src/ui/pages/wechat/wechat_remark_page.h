#pragma once

// "备注选择方案设置" ("WechatReservationRemarkMain"): the at most 10 remark texts customers
// pick from when they book in the WeChat shop, kept as the store option
// "account_wxh_remark_setting" (a JSON array of texts), and a copy of another store's.

#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class WechatReservationRemarkPagePresenter
    : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  // The texts of the cached option, one row each; no request.
  void requestData(int page) override;
  // Saves the texts as the option; false when the server refused (the cache keeps the old).
  QCoro::Task<bool> saveRemarkOption(QStringList texts);
  // The other store's texts replace this store's; true once saved.
  QCoro::Task<bool> copyFromStore(qint64 storeId);
};

class WechatReservationRemarkPage : public BaseMainPageState<ObjectItemEntity> {
  Q_OBJECT
 public:
  static constexpr int kMaxRemarks = 10;
  explicit WechatReservationRemarkPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("备注选择方案设置"); }
  QString getMenuTitle() override { return QStringLiteral("菜单"); }
  QWidget* buildHeader() override;
  QWidget* createBuildItem(int index) override;
  // "操作菜单": "添加", and with other stores "从其他分店拷贝".
  void onTapAdd() override;
  void onTapEdit(const ObjectItemEntity& item, int index) override;
  void addRemark();
  QCoro::Task<> copyFrom(qint64 storeId, QString shopName);
  QStringList texts() const;

 protected:
  BasePresenter* createPresenter() override { return new WechatReservationRemarkPagePresenter(); }

 private:
  QCoro::Task<> save(QStringList texts, QString done, std::function<void()> then);
  WechatReservationRemarkPagePresenter* remarkPresenter() const {
    return presenterAs<WechatReservationRemarkPagePresenter>();
  }
};

}  // namespace tallora
