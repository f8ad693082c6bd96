/*
 * Finds card readers, connects the chosen one and publishes what it sends as BleInputEvent; a
 * second, simpler class lists the system's connected devices. A scan first asks for the system
 * devices, then listens to the central and reports the merged rows after each result. connect()
 * leads through onConnected() and service discovery to the value subscription, where
 * readReaderFrame turns bytes into keys. Answers arrive later through callbacks, so each is
 * checked against the current scan number or the current device before it is used.
 */
#include "core/utils/ble_utils/ble_input_utils.h"

#include <QHash>
#include <memory>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/utils/ble_utils/reader_frame.h"

namespace tallora {

ObjectItemEntity bleDeviceRow(const BleDeviceInfo& device) {
  ObjectItemEntity row(std::nullopt, device.name, device.id);
  row.entity = device;
  return row;
}

BleInputUtils& BleInputUtils::instance() {
  static BleInputUtils utils;
  return utils;
}

// Ends only this object's side of a scan: subscriptions, timer and run number. Raising the number
// makes a systemDevices answer still under way return without starting anything. Telling the
// central to stop is left to stopScan().
void BleInputUtils::cancelScan() {
  for (const QMetaObject::Connection& c : scanSubscription_) QObject::disconnect(c);
  scanSubscription_.clear();
  if (scanTimer_) TimerSource::instance().cancel(scanTimer_);
  scanTimer_ = 0;
  ++scanRun_;
}

void BleInputUtils::scan(std::function<void()> onUnsupported,
                         std::function<void(QList<ObjectItemEntity>)> onResult, const QStringList& services) {
  BleCentral& central = BleCentral::instance();
  if (!central.isSupported()) {
    if (onUnsupported) onUnsupported();
    return;
  }
  cancelScan();
  // Taken after cancelScan() has raised the number; taken before, it would never match and the
  // answer would be dropped.
  const quint64 run = scanRun_;
  central.systemDevices([this, run, services, onUnsupported, onResult](QList<BleDeviceInfo> system) {
    if (run != scanRun_) return;
    // The found devices are shared by pointer because the lambdas below outlive this callback and
    // must see the same growing list. The system devices are a copy, fixed for the whole scan.
    BleCentral& central = BleCentral::instance();
    // Results in the order first seen; a device seen again keeps its place with its new name.
    auto results = std::make_shared<QList<BleDeviceInfo>>();
    auto publish = [results, system, onResult] {
      QList<ObjectItemEntity> rows;
      for (const BleDeviceInfo& d : *results) rows << bleDeviceRow(d);
      for (const BleDeviceInfo& d : system) rows << bleDeviceRow(d);
      if (onResult) onResult(rows);
    };
    scanSubscription_ << QObject::connect(&central, &BleCentral::scanResult, &central,
                                          [results, publish](const BleDeviceInfo& d) {
                                            auto it = std::find_if(results->begin(), results->end(),
                                                                   [&](const BleDeviceInfo& r) { return r.id == d.id; });
                                            if (it == results->end())
                                              results->append(d);
                                            else
                                              *it = d;
                                            publish();
                                          });
    scanSubscription_ << QObject::connect(&central, &BleCentral::scanFailed, &central, [this, onUnsupported] {
      cancelScan();
      if (onUnsupported) onUnsupported();
    });
    scanSubscription_ << QObject::connect(&central, &BleCentral::scanFinished, &central, [this] { cancelScan(); });
    // The timer has already fired when this runs, so its id is cleared first and cancelScan()
    // finds nothing to cancel.
    scanTimer_ = TimerSource::instance().start(kScanMs, false, [this] {
      scanTimer_ = 0;
      stopScan();
    });
    // Shows the system's devices at once, before anything is found. The subscriptions are already
    // in place when the scan starts, so early results are not missed.
    publish();
    central.startScan(services);
  });
}

void BleInputUtils::stopScan() {
  cancelScan();
  BleCentral::instance().stopScan();
}

// Replaces the state subscription, so later connection changes of the previous reader are no
// longer followed. Its value subscription stays until onConnected() finds a matching
// characteristic on the new one.
void BleInputUtils::connect(const BleDeviceInfo& device) {
  device_ = device;
  QObject::disconnect(stateSubscription_);
  BleCentral& central = BleCentral::instance();
  const QString id = device.id;
  stateSubscription_ = QObject::connect(&central, &BleCentral::connectionChanged, &central,
                                        [this, id](const QString& which, bool connected) {
                                          if (which == id && connected) onConnected(id);
                                        });
  // Already linked (connected before, or by the system): its state will not change again.
  if (central.isConnected(id)) onConnected(id);
  // Entered before the call, since a callback that ran at once would otherwise remove the id too
  // early and leave it marked as connecting.
  connecting_.insert(id);
  central.connectDevice(device, [this, id](bool) { connecting_.remove(id); });
}

void BleInputUtils::onConnected(const QString& id) {
  BleCentral& central = BleCentral::instance();
  if (!central.isConnected(id)) return;
  central.discoverServices(id, [this, id](QList<BleServiceInfo> services) {
    BleCentral& central = BleCentral::instance();
    // The reader of the latest connect only; with several matching services the last wins.
    if (!device_ || device_->id != id) return;
    for (const BleServiceInfo& s : services) {
      for (const BleCharacteristicInfo& ch : s.characteristics) {
        if (!ch.canNotify || ch.uuid.compare(kReaderNotify, Qt::CaseInsensitive) != 0) continue;
        // onConnected() can run more than once for the same reader; dropping the old subscription
        // first keeps one notification from being published twice.
        QObject::disconnect(valueSubscription_);
        valueSubscription_ = QObject::connect(
            &central, &BleCentral::valueReceived, &central,
            [id](const QString& which, const QString& characteristic, const QByteArray& value) {
              if (which != id || characteristic.compare(kReaderNotify, Qt::CaseInsensitive) != 0) return;
              const std::optional<ReaderKey> key = readReaderFrame(value);
              // Only an unreadable or oversized frame is dropped here. A frame read as an empty
              // text still has a value and is published.
              if (!key) return;
              EventBus::instance().publish(BleInputEvent{key->text, key->type});
            });
        central.enableNotifications(id, s.uuid, ch.uuid, [](bool) {});
        break;
      }
    }
  });
}

// Also disarms answers under way: the raised run number stops a scan's, and the empty device_
// stops a discovery's.
void BleInputUtils::release() {
  cancelScan();
  QObject::disconnect(stateSubscription_);
  QObject::disconnect(valueSubscription_);
  connecting_.clear();
  device_.reset();
}

BleUtils& BleUtils::instance() {
  static BleUtils utils;
  return utils;
}

void BleUtils::scan(std::function<void()> onUnsupported, std::function<void(QList<ObjectItemEntity>)> onResult) {
  BleCentral& central = BleCentral::instance();
  if (!central.isSupported()) {
    if (onUnsupported) onUnsupported();
    return;
  }
  // Each scan, stopScan() and release() raises the number, so only the answer to the latest scan
  // still in force reaches onResult.
  const quint64 run = ++scanRun_;
  // The desktop has no printer scan of its own: the list is the system's connected devices.
  central.systemDevices([this, run, onResult](QList<BleDeviceInfo> system) {
    if (run != scanRun_) return;
    QList<ObjectItemEntity> rows;
    for (const BleDeviceInfo& d : system) rows << bleDeviceRow(d);
    if (onResult) onResult(rows);
  });
}

void BleUtils::stopScan() { ++scanRun_; }

void BleUtils::release() { ++scanRun_; }

}  // namespace tallora
