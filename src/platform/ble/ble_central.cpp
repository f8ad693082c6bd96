/*
 * Serves Bluetooth LE requests through a backend that is created on the first call and kept from
 * then on. BackendCentral passes each call to that backend, and the backend reports back through
 * BleEvents callbacks that re-emit as the central's signals. When no backend can be made,
 * NoBleBackend takes its place and still answers, so callers need no separate path for a missing
 * adapter. The static instance() returns the installed central, or a static one that has no maker
 * and therefore ends up with NoBleBackend.
 */
#include "platform/ble/ble_central.h"

#include <QTimer>

#include "platform/ble/ble_module.h"
#include "platform/modules/program_module.h"

namespace tallora {

namespace {

// Answers later, never inside the call that asked (as a real adapter does).
void later(QObject* ctx, std::function<void()> fn) { QTimer::singleShot(0, ctx, std::move(fn)); }

// No adapter: every call answers that nothing is there.
class NoBleBackend : public QObject, public BleBackend {
 public:
  explicit NoBleBackend(BleEvents events) : events_(std::move(events)) {}

  bool isSupported() const override { return false; }
  void systemDevices(std::function<void(QList<BleDeviceInfo>)> done) override {
    later(this, [done = std::move(done)] { done({}); });
  }
  void startScan(const QStringList&) override {
    // Bound to this object as the timer's context, so a pending answer is dropped if the backend
    // is destroyed first.
    later(this, [this] { events_.scanFailed(QStringLiteral("no Bluetooth")); });
  }
  void stopScan() override {}
  void connectDevice(const BleDeviceInfo&, std::function<void(bool)> done) override {
    later(this, [done = std::move(done)] { done(false); });
  }
  void disconnectDevice(const QString&, std::function<void()> done) override { later(this, std::move(done)); }
  bool isConnected(const QString&) const override { return false; }
  void discoverServices(const QString&, std::function<void(QList<BleServiceInfo>)> done) override {
    later(this, [done = std::move(done)] { done({}); });
  }
  void enableNotifications(const QString&, const QString&, const QString&, std::function<void(bool)> done) override {
    later(this, [done = std::move(done)] { done(false); });
  }

 private:
  BleEvents events_;
};

using MakeBackend = std::function<std::unique_ptr<BleBackend>(BleEvents)>;

// A central over the backend `make` gives on its first use (none: no adapter).
class BackendCentral : public BleCentral {
 public:
  explicit BackendCentral(MakeBackend make) : make_(std::move(make)) {}

  bool isSupported() const override { return backend().isSupported(); }
  void systemDevices(std::function<void(QList<BleDeviceInfo>)> done) override {
    backend().systemDevices(std::move(done));
  }
  void startScan(const QStringList& services) override { backend().startScan(services); }
  void stopScan() override { backend().stopScan(); }
  void connectDevice(const BleDeviceInfo& device, std::function<void(bool)> done) override {
    backend().connectDevice(device, std::move(done));
  }
  void disconnectDevice(const QString& id, std::function<void()> done) override {
    backend().disconnectDevice(id, std::move(done));
  }
  bool isConnected(const QString& id) const override { return backend().isConnected(id); }
  void discoverServices(const QString& id, std::function<void(QList<BleServiceInfo>)> done) override {
    backend().discoverServices(id, std::move(done));
  }
  void enableNotifications(const QString& id, const QString& service, const QString& characteristic,
                           std::function<void(bool)> done) override {
    backend().enableNotifications(id, service, characteristic, std::move(done));
  }

 private:
  // Creates the backend on first use. Const methods such as isSupported may be that first use,
  // which is why backend_ is mutable.
  BleBackend& backend() const {
    if (backend_) return *backend_;
    // The callbacks emit signals, which needs a non-const object. Keeping the bare pointer works
    // because this central owns the backend that holds the callbacks.
    auto* self = const_cast<BackendCentral*>(this);
    BleEvents events;
    events.scanResult = [self](const BleDeviceInfo& d) { Q_EMIT self->scanResult(d); };
    events.scanFailed = [self](const QString& why) { Q_EMIT self->scanFailed(why); };
    events.scanFinished = [self] { Q_EMIT self->scanFinished(); };
    events.connectionChanged = [self](const QString& id, bool on) { Q_EMIT self->connectionChanged(id, on); };
    events.valueReceived = [self](const QString& id, const QString& ch, const QByteArray& v) {
      Q_EMIT self->valueReceived(id, ch, v);
    };
    // Passes a copy: if the maker returns null, `events` must still hold its callbacks for the
    // fallback below.
    if (make_) backend_ = make_(events);
    // The fallback is stored like a real backend, so a failed creation is not tried again by this
    // central.
    if (!backend_) backend_ = std::make_unique<NoBleBackend>(std::move(events));
    return *backend_;
  }

  MakeBackend make_;
  // Declared last and so destroyed first, while the central its callbacks point to still has its
  // other members.
  mutable std::unique_ptr<BleBackend> backend_;
};

// Returns a reference to the pointer, so setInstance can assign through it.
BleCentral*& installedCentral() {
  static BleCentral* c = nullptr;
  return c;
}

}  // namespace

BleCentral& BleCentral::instance() {
  static BackendCentral none({});
  return installedCentral() ? *installedCentral() : none;
}

// Keeps only the pointer: the caller must install another central or nullptr before destroying
// this one.
void BleCentral::setInstance(BleCentral* central) { installedCentral() = central; }

// Qt Bluetooth comes with the module, loaded with the central's first use.
std::unique_ptr<BleCentral> BleCentral::makeSystem() {
  // Nothing is loaded here; the lambda runs inside backend(). A null result, from a module that
  // did not load or lacks the interface, selects NoBleBackend.
  return std::make_unique<BackendCentral>([](BleEvents events) -> std::unique_ptr<BleBackend> {
    auto* module = ProgramModule::load<BleModule>(QStringLiteral(TALLORA_MODULE_BLE));
    return module ? module->makeBackend(std::move(events)) : nullptr;
  });
}

}  // namespace tallora
