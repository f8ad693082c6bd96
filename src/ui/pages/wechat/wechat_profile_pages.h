#pragma once

// How the store and its technicians show in the WeChat reservation shop:
// "商户信息设置" ("WechatStoreSetting": name, numbers, average spend, location, icon and five
// pictures of the current store) and "技师信息设置" ("WechatEmployeeSetting": one
// technician's bookable services, tags, photo, description and allowed overtime). Picked
// pictures stay local files until "保存"/"提交" uploads them in turn, each through the one
// picture check; the record is posted after the last upload.

#include <QPointer>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/entity/address_info.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/store.h"
#include "ui/pages/base/base_update_change_state.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyButton;

// The picture value after the image page closed with `result`: its delete result empties
// it, a new local path replaces it, anything else keeps it.
QString pictureAfterImagePage(const QString& value, const QVariant& result);

class WeChatStoreSettingEditPage : public BaseUpdateChangeState<Store> {
  Q_OBJECT
 public:
  explicit WeChatStoreSettingEditPage(QWidget* parent = nullptr);

  AddressInfo address;
  QString iconValue;
  QStringList pictures;  // the five picture slots
  ClickItem* iconRow() const { return iconRow_; }
  ClickItem* locationRow() const { return locationRow_; }
  const QList<ClickItem*>& slotRows() const { return slotRows_; }
  MyButton* saveButton() const { return save_; }

  void selectLocation();
  void _settingIcon();
  void _settingImage(int slot);
  // The image page's result for the icon (slot -1) or a picture slot.
  void applyPicture(int slot, const QVariant& result);
  QCoro::Task<> saveOrUpdate();

  bool isExit() const override { return false; }
  void keyCtrlS2SaveData() override {}

 protected:
  BasePresenter* createPresenter() override;
  Store getItem() override;
  PageMode getPageMode() override { return kEditing; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  void initState() override;

 private:
  void redraw();

  ClickItem* locationRow_ = nullptr;
  ClickItem* iconRow_ = nullptr;
  QList<ClickItem*> slotRows_;
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

class WeChatEmployeeSettingEditPage : public BaseUpdateChangeState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit WeChatEmployeeSettingEditPage(QWidget* parent = nullptr);

  qint64 employeeId = 0;
  QList<qint64> bindServices;
  QStringList tags;
  QString note;
  QString iconValue;
  ClickItem* employeeRow() const { return employeeRow_; }
  ClickItem* tagsRow() const { return tagsRow_; }
  ClickItem* iconRow() const { return iconRow_; }
  ClickMultipleItem* noteRow() const { return noteRow_; }
  MyButton* saveButton() const { return save_; }

  // Makes `e` the edited technician; unsaved edits of the previous one are dropped.
  void setEmployee(const EmployeeItemEntity& e);
  void _selectEmployee();
  void _settingSubscribeService();
  void _settingTags();
  void _settingIcon();
  void editNote();
  QCoro::Task<> saveOrUpdate();

  bool isExit() const override { return false; }
  void keyCtrlS2SaveData() override {}

 protected:
  BasePresenter* createPresenter() override;
  EmployeeItemEntity getItem() override;
  PageMode getPageMode() override { return kEditing; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  void initState() override;

 private:
  void initData();
  void redraw();

  ClickItem* employeeRow_ = nullptr;
  ClickItem* servicesRow_ = nullptr;
  ClickItem* tagsRow_ = nullptr;
  ClickItem* iconRow_ = nullptr;
  ClickMultipleItem* noteRow_ = nullptr;
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace tallora
