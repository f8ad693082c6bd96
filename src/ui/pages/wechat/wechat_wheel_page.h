#pragma once

// "商户轮播图设置" ("WechatMpWheel"): the five pictures the shop's mini program shows in
// turn, read by the chain ("api/mph/queryWheel.do") and saved whole ("api/mp/createWheel.do").

#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class MyButton;

class MpWheelPagePresenter : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  static constexpr int kSlots = 5;
  using BaseListPagePresenter::BaseListPagePresenter;
  void requestData(int page) override;
  // The addresses of the last successful load; empty before one (a failed query included).
  QStringList stored;
  bool loaded = false;
  // Uploads the new pictures of `pictures` one after another, then posts the five addresses.
  QCoro::Task<bool> save(QStringList pictures);

 private:
  QCoro::Task<> load();
};

class WechatMpWheelMainPage : public BaseMainPageState<ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit WechatMpWheelMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("商户轮播图设置"); }
  QString getMenuTitle() override { return QString(); }
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  // "操作菜单": "添加" or "编辑", and "删除".
  void onTapEdit(const ObjectItemEntity& item, int index) override;
  void setPicture(int index, const QString& value);
  QCoro::Task<> removePicture(int index);
  QCoro::Task<> saveOrUpdate();
  QStringList pictures() const;
  MyButton* saveButton() const { return save_; }

 protected:
  BasePresenter* createPresenter() override { return new MpWheelPagePresenter(); }

 private:
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace tallora
