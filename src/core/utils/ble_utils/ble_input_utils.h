#pragma once

// The Bluetooth LE card reader: finds readers, connects the one chosen and turns each of its
// notifications into a BleInputEvent on the bus, which the card-number and password fields
// take as typing.

#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/entity/object_item.h"
#include "core/utils/clock.h"
#include "platform/ble/ble_central.h"

namespace tallora {

inline const QString kReaderService = QStringLiteral("0000ffe0-0000-1000-8000-00805f9b34fb");
inline const QString kReaderNotify = QStringLiteral("0000ffe1-0000-1000-8000-00805f9b34fb");

// A found device as a row: item = name, description = address, entity = its BleDeviceInfo.
ObjectItemEntity bleDeviceRow(const BleDeviceInfo& device);

class BleInputUtils {
 public:
  static BleInputUtils& instance();

  static constexpr qint64 kScanMs = 20000;

  // Lists the scan's results, then the system's connected devices, after every update.
  // `onUnsupported` without a central or when the scan fails; the scan ends after 20 s.
  void scan(std::function<void()> onUnsupported, std::function<void(QList<ObjectItemEntity>)> onResult,
            const QStringList& services);
  void stopScan();
  // Makes `device` the reader: connects it (a failure is ignored) and, once it is
  // connected, listens to its notify characteristic in place of the previous reader's.
  void connect(const BleDeviceInfo& device);

  // The reader chosen last.
  const std::optional<BleDeviceInfo>& device() const { return device_; }
  // Whether a connection attempt to `id` is running.
  bool isConnecting(const QString& id) const { return connecting_.contains(id); }
  bool isScanning() const { return scanTimer_ != 0; }

  // Shutdown and tests: stops listening to the central.
  void release();

 private:
  BleInputUtils() = default;
  void cancelScan();
  void onConnected(const QString& id);

  std::optional<BleDeviceInfo> device_;
  QList<QMetaObject::Connection> scanSubscription_;
  QMetaObject::Connection stateSubscription_;
  QMetaObject::Connection valueSubscription_;
  TimerSource::TimerId scanTimer_ = 0;
  quint64 scanRun_ = 0;  // answers of an older scan count for nothing
  QSet<QString> connecting_;
};

// The printer settings page's scan: the devices the system has connected.
class BleUtils {
 public:
  static BleUtils& instance();

  void scan(std::function<void()> onUnsupported, std::function<void(QList<ObjectItemEntity>)> onResult);
  void stopScan();
  void release();

 private:
  BleUtils() = default;
  quint64 scanRun_ = 0;
};

}  // namespace tallora
