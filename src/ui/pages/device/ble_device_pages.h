#pragma once

// The Bluetooth device pages of the store settings: the card reader ("BleInputSetting"),
// whose switch connects a reader, and the printer's Bluetooth device ("BlePrinterSetting").
// Both list what a Bluetooth scan finds; neither shows an error when there is no Bluetooth:
// the list stays empty and says "未找到蓝牙设备".

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "platform/ble/ble_central.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

// The scan as a list request: the progress dialog while it runs, its devices as the rows.
class BleScanPresenter : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;

  // Every page number scans again.
  void requestData(int page) override;
  void dispose() override;

 protected:
  virtual void startScan(std::function<void()> onUnsupported, std::function<void(QList<ObjectItemEntity>)> onResult) = 0;
  virtual void stopScan() = 0;

 private:
  void load(const QList<ObjectItemEntity>& rows);
};

class BleInputSettingPresenter : public BleScanPresenter {
  Q_OBJECT
 public:
  using BleScanPresenter::BleScanPresenter;

 protected:
  void startScan(std::function<void()> onUnsupported, std::function<void(QList<ObjectItemEntity>)> onResult) override;
  void stopScan() override;
};

class BlePrinterSettingPresenter : public BleScanPresenter {
  Q_OBJECT
 public:
  using BleScanPresenter::BleScanPresenter;

 protected:
  void startScan(std::function<void()> onUnsupported, std::function<void(QList<ObjectItemEntity>)> onResult) override;
  void stopScan() override;
};

// The rows and the empty text both pages share.
class BleDevicePage : public BaseMainPageState<ObjectItemEntity> {
  Q_OBJECT
 public:
  using BaseMainPageState::BaseMainPageState;

  void setItems(const ListRows<ObjectItemEntity>& rows, bool isTop = false) override;
  // Enter on a row works its switch.
  void onTapEdit(const ObjectItemEntity& item, int index) override;
  QWidget* createBuildItem(int index) override;

  // Whether the row's switch is on.
  virtual bool isOn(const BleDeviceInfo& device) const = 0;
  virtual void switchRow(int index, const ObjectItemEntity& item, const BleDeviceInfo& device, bool on) = 0;
};

class BleInputSettingPage : public BleDevicePage {
  Q_OBJECT
 public:
  explicit BleInputSettingPage(QWidget* parent = nullptr);

  // After a switch, how long the progress shows before the row shows the connection.
  static constexpr qint64 kSettleMs = 3000;

  QString getTitle() override;
  QString getMenuTitle() override { return {}; }
  bool isOn(const BleDeviceInfo& device) const override;
  void switchRow(int index, const ObjectItemEntity& item, const BleDeviceInfo& device, bool on) override;

  QCoro::Task<> selectDevice(int index, ObjectItemEntity item, BleDeviceInfo device);
  QCoro::Task<> closeBle(int index, ObjectItemEntity item, BleDeviceInfo device);

 protected:
  BasePresenter* createPresenter() override;

 private:
  QCoro::Task<> settle(int index, ObjectItemEntity item);
};

class BlePrinterSettingPage : public BleDevicePage {
  Q_OBJECT
 public:
  explicit BlePrinterSettingPage(QWidget* parent = nullptr);

  QString getTitle() override;
  QString getMenuTitle() override;
  // "刷新": scans again.
  void onTapAdd() override;
  bool isOn(const BleDeviceInfo& device) const override;
  void switchRow(int index, const ObjectItemEntity& item, const BleDeviceInfo& device, bool on) override;

  void selectDevice(const BleDeviceInfo& device);
  void closeBle();

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;
};

}  // namespace tallora
