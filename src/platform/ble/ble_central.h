#pragma once

// The Bluetooth LE central of the host: what the card-reader and printer settings pages ask
// of it. Answers and notifications arrive on the thread that owns the central (the UI
// thread).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tallora {

// A device as the central names it: its address (the identifier) and its name.
struct BleDeviceInfo {
  QString id;
  QString name;
  friend bool operator==(const BleDeviceInfo&, const BleDeviceInfo&) = default;
};

struct BleCharacteristicInfo {
  QString uuid;  // lower case, with dashes
  bool canNotify = false;
};

struct BleServiceInfo {
  QString uuid;
  QList<BleCharacteristicInfo> characteristics;
};

class BleCentral : public QObject {
  Q_OBJECT
 public:
  ~BleCentral() override = default;

  // False without an adapter or with the adapter switched off.
  virtual bool isSupported() const = 0;
  // The devices the system has connected already, whatever their services.
  virtual void systemDevices(std::function<void(QList<BleDeviceInfo>)> done) = 0;
  // Scans for devices that advertise one of `services` (all when empty) until stopScan or
  // an error; results arrive as scanResult, the end as scanFinished or scanFailed.
  virtual void startScan(const QStringList& services) = 0;
  virtual void stopScan() = 0;

  // Connects without reconnecting later; `done` tells whether the link was made.
  virtual void connectDevice(const BleDeviceInfo& device, std::function<void(bool)> done) = 0;
  virtual void disconnectDevice(const QString& id, std::function<void()> done) = 0;
  virtual bool isConnected(const QString& id) const = 0;
  virtual void discoverServices(const QString& id, std::function<void(QList<BleServiceInfo>)> done) = 0;
  virtual void enableNotifications(const QString& id, const QString& service, const QString& characteristic,
                                   std::function<void(bool)> done) = 0;

  // The central the program uses: the installed one, else none (not supported).
  static BleCentral& instance();
  // Installs a central (not owned); nullptr restores none.
  static void setInstance(BleCentral* central);
  // The host's central over Qt Bluetooth.
  static std::unique_ptr<BleCentral> makeSystem();

 Q_SIGNALS:
  void scanResult(const tallora::BleDeviceInfo& device);
  void scanFailed(const QString& reason);
  void scanFinished();
  void connectionChanged(const QString& id, bool connected);
  void valueReceived(const QString& id, const QString& characteristic, const QByteArray& value);
};

}  // namespace tallora
