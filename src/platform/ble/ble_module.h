#pragma once

// The Bluetooth LE central over Qt Bluetooth, in a module of its own (qt/, loaded with the
// central's first use): the program starts without Qt Bluetooth's libraries. The module
// links none of the client's code; it speaks through these callbacks.

#include <QtPlugin>
#include <functional>
#include <memory>

#include "platform/ble/ble_central.h"

namespace tallora {

// What a backend tells its central (BleCentral's signals).
struct BleEvents {
  std::function<void(const BleDeviceInfo&)> scanResult;
  std::function<void(const QString& reason)> scanFailed;
  std::function<void()> scanFinished;
  std::function<void(const QString& id, bool connected)> connectionChanged;
  std::function<void(const QString& id, const QString& characteristic, const QByteArray& value)> valueReceived;
};

// BleCentral's calls, as BleCentral describes them.
class BleBackend {
 public:
  virtual ~BleBackend() = default;
  virtual bool isSupported() const = 0;
  virtual void systemDevices(std::function<void(QList<BleDeviceInfo>)> done) = 0;
  virtual void startScan(const QStringList& services) = 0;
  virtual void stopScan() = 0;
  virtual void connectDevice(const BleDeviceInfo& device, std::function<void(bool)> done) = 0;
  virtual void disconnectDevice(const QString& id, std::function<void()> done) = 0;
  virtual bool isConnected(const QString& id) const = 0;
  virtual void discoverServices(const QString& id, std::function<void(QList<BleServiceInfo>)> done) = 0;
  virtual void enableNotifications(const QString& id, const QString& service, const QString& characteristic,
                                   std::function<void(bool)> done) = 0;
};

class BleModule {
 public:
  virtual ~BleModule() = default;
  virtual std::unique_ptr<BleBackend> makeBackend(BleEvents events) = 0;
};

}  // namespace tallora

#define TALLORA_BLE_MODULE_IID "tallora.BleModule/1"
Q_DECLARE_INTERFACE(tallora::BleModule, TALLORA_BLE_MODULE_IID)
