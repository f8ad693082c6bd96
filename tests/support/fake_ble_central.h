/*
 * Notes the calls that start or stop work as text in calls; those with a callback answer it later
 * through a zero-length timer. Device lists, services and connection outcomes come from public
 * fields that are read when the timer fires, so a test can still change them after the call. The
 * scripted events skip the timer and emit their signals at once.
 */
#pragma once

// A Bluetooth LE central the test scripts: its devices, what connecting does, what each
// device offers and sends. Answers come later on the event loop, as from a real adapter.
// Installed while it lives.

#include <QHash>
#include <QSet>
#include <QTimer>

#include "core/utils/ble_utils/ble_input_utils.h"
#include "platform/ble/ble_central.h"

namespace tallora::test {

class FakeBleCentral : public BleCentral {
 public:
  FakeBleCentral() { BleCentral::setInstance(this); }
  ~FakeBleCentral() override {
    // Both are released while this central is still installed and its members exist; clearing the
    // instance first would have them release after it has left its place.
    BleInputUtils::instance().release();
    BleUtils::instance().release();
    BleCentral::setInstance(nullptr);
  }
  FakeBleCentral(const FakeBleCentral&) = delete;
  FakeBleCentral& operator=(const FakeBleCentral&) = delete;

  // A reader as the shops use it: service ffe0 with its notify characteristic ffe1.
  static QList<BleServiceInfo> readerServices() {
    return {BleServiceInfo{QStringLiteral("00001800-0000-1000-8000-00805f9b34fb"),
                           {BleCharacteristicInfo{QStringLiteral("00002a00-0000-1000-8000-00805f9b34fb"), false}}},
            BleServiceInfo{kReaderService, {BleCharacteristicInfo{kReaderNotify, true}}}};
  }

  bool isSupported() const override { return supported; }
  void systemDevices(std::function<void(QList<BleDeviceInfo>)> done) override {
    calls << QStringLiteral("systemDevices");
    later([this, done] { done(system); });
  }
  void startScan(const QStringList& services) override {
    calls << QStringLiteral("startScan:") + services.join(QLatin1Char(','));
    scanning = true;
  }
  void stopScan() override {
    calls << QStringLiteral("stopScan");
    scanning = false;
  }
  void connectDevice(const BleDeviceInfo& device, std::function<void(bool)> done) override {
    calls << QStringLiteral("connect:") + device.id;
    const QString id = device.id;
    later([this, id, done] {
      // linked is updated before done runs, so isConnected() is already true inside the callback;
      // the signal comes last. A refused device gets done(false) and no signal.
      const bool ok = !refused.contains(id);
      if (ok) linked.insert(id);
      done(ok);
      if (ok) Q_EMIT connectionChanged(id, true);
    });
  }
  void disconnectDevice(const QString& id, std::function<void()> done) override {
    calls << QStringLiteral("disconnect:") + id;
    later([this, id, done] {
      // An id that was not linked, or was dropped meanwhile, still gets done() but no second
      // connectionChanged.
      const bool was = linked.remove(id);
      done();
      if (was) Q_EMIT connectionChanged(id, false);
    });
  }
  bool isConnected(const QString& id) const override { return linked.contains(id); }
  void discoverServices(const QString& id, std::function<void(QList<BleServiceInfo>)> done) override {
    calls << QStringLiteral("discover:") + id;
    // A device without an entry in offers yields an empty list.
    later([this, id, done] { done(offers.value(id)); });
  }
  void enableNotifications(const QString& id, const QString& service, const QString& characteristic,
                           std::function<void(bool)> done) override {
    // Only the first eight characters of each UUID are noted: 00002a00-0000-1000-8000-00805f9b34fb
    // becomes 00002a00.
    calls << QStringLiteral("notify:%1:%2:%3").arg(id, service.left(8), characteristic.left(8));
    later([done] { done(true); });
  }

  // Scripted events.
  void advertise(const BleDeviceInfo& d) { Q_EMIT scanResult(d); }
  void failScan() {
    // Cleared before the signal, so a slot that starts a new scan in response leaves scanning
    // true.
    scanning = false;
    Q_EMIT scanFailed(QStringLiteral("scripted failure"));
  }
  void send(const QString& id, const QByteArray& bytes, const QString& characteristic = kReaderNotify) {
    Q_EMIT valueReceived(id, characteristic, bytes);
  }
  void drop(const QString& id) {
    // Unlike disconnectDevice(), this emits even for an id that was not linked.
    linked.remove(id);
    Q_EMIT connectionChanged(id, false);
  }

  bool supported = true;
  bool scanning = false;
  QList<BleDeviceInfo> system;            // the system's connected devices
  QHash<QString, QList<BleServiceInfo>> offers;  // what discovery finds on each device
  QSet<QString> refused;                  // devices whose connection fails
  QSet<QString> linked;                   // connected now
  QStringList calls;

 private:
  // With this as the timer's context, answers still pending are discarded when the central is
  // destroyed, so the captured pointer is not used afterwards.
  void later(std::function<void()> fn) { QTimer::singleShot(0, this, std::move(fn)); }
};

}  // namespace tallora::test
