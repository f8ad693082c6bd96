// The Bluetooth module: Qt Bluetooth's central for the program's BleCentral
// (platform/ble/ble_central.cpp), loaded with the central's first use.

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QHash>
#include <QLoggingCategory>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QPointer>
#include <QTimer>

#include "platform/ble/ble_module.h"

namespace tallora {
namespace {

Q_LOGGING_CATEGORY(lcBle, "tallora.platform.ble")

QString uuidText(const QBluetoothUuid& u) { return u.toString(QUuid::WithoutBraces).toLower(); }

// Answers later, never inside the call that asked (as a real adapter does).
void later(QObject* ctx, std::function<void()> fn) { QTimer::singleShot(0, ctx, std::move(fn)); }

// BlueZ through Qt Bluetooth. One controller per device that was connected; its service
// objects stay with it so that their notifications keep arriving.
class QtBleBackend : public QObject, public BleBackend {
 public:
  explicit QtBleBackend(BleEvents events) : events_(std::move(events)) {}

  bool isSupported() const override {
    // Checked first, so that without an adapter this call does not go on to create the local
    // device object.
    if (QBluetoothLocalDevice::allDevices().isEmpty()) return false;
    return local().isValid() && local().hostMode() != QBluetoothLocalDevice::HostPoweredOff;
  }

  // Gives the addresses of connected devices with empty names. With no usable adapter the list
  // stays empty, but `done` is still called.
  void systemDevices(std::function<void(QList<BleDeviceInfo>)> done) override {
    QList<BleDeviceInfo> list;
    if (isSupported())
      for (const QBluetoothAddress& a : local().connectedDevices()) list << BleDeviceInfo{a.toString(), QString()};
    later(this, [done = std::move(done), list] { done(list); });
  }

  void startScan(const QStringList& services) override {
    // Ends a scan that is still running, so that agent_ refers to one agent at a time.
    stopScan();
    filter_.clear();
    // With no services the filter stays empty, and the callback below then lets every Low Energy
    // device through.
    for (const QString& s : services) filter_ << QBluetoothUuid(s);
    agent_ = new QBluetoothDeviceDiscoveryAgent(this);
    agent_->setLowEnergyDiscoveryTimeout(0);  // the caller decides when the scan ends
    // Shared by the discovered and updated signals, so one device may be reported several times
    // during a scan.
    auto found = [this](const QBluetoothDeviceInfo& info) {
      // Tests one flag, so a device that supports both classic and Low Energy passes.
      if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
      if (!filter_.isEmpty()) {
        bool match = false;
        // One common service is enough: with a filter of A and B, a device advertising B and C
        // matches, while one advertising only C is dropped.
        for (const QBluetoothUuid& u : info.serviceUuids()) match = match || filter_.contains(u);
        if (!match) return;
      }
      // Keeps the full record by address, so connectDevice can use what the scan learned instead
      // of rebuilding it from the address.
      known_.insert(info.address().toString(), info);
      events_.scanResult(BleDeviceInfo{info.address().toString(), info.name()});
    };
    connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, found);
    // A device rejected at first can pass here once an update brings a service that the filter
    // wants.
    connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
            [found](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { found(info); });
    connect(agent_, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this](auto) {
      // Read before dropAgent, which clears agent_ and with it the access to the text.
      const QString why = agent_ ? agent_->errorString() : QString();
      qCWarning(lcBle) << "scan failed:" << why;
      // Dropped before the callback: if the handler starts a new scan at once, that scan's agent
      // must not be the one cleared.
      dropAgent();
      events_.scanFailed(why);
    });
    connect(agent_, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] {
      dropAgent();
      events_.scanFinished();
    });
    connect(agent_, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] {
      dropAgent();
      events_.scanFinished();
    });
    agent_->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
  }

  void stopScan() override {
    if (agent_ && agent_->isActive()) agent_->stop();
    dropAgent();
  }

  // Starts a new controller for the device and replaces the one kept under its id. The result
  // comes through the controller's signals: `done` hears the first outcome, while
  // connectionChanged reports each connect and disconnect.
  void connectDevice(const BleDeviceInfo& device, std::function<void(bool)> done) override {
    Link& link = links_[device.id];
    if (link.controller) link.controller->deleteLater();
    // A device that no scan has reported, such as one from systemDevices, gets a record built from
    // its address and name.
    QBluetoothDeviceInfo info = known_.value(device.id, QBluetoothDeviceInfo(QBluetoothAddress(device.id), device.name, 0));
    // The record built from an address does not carry the Low Energy mark by itself.
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    auto* c = QLowEnergyController::createCentral(info, this);
    // Also empties the service map, because the old service objects belong to the old controller.
    link = Link{c, {}};
    // Shared by the three handlers so that `done` is called at most once. After a successful
    // connect, a later disconnect calls answer(false), which returns early, and only
    // connectionChanged is sent.
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered, done](bool ok) {
      if (*answered) return;
      *answered = true;
      if (done) done(ok);
    };
    // A copy for the handlers, which run after the `device` reference may have ended.
    const QString id = device.id;
    connect(c, &QLowEnergyController::connected, this, [this, id, answer] {
      answer(true);
      events_.connectionChanged(id, true);
    });
    connect(c, &QLowEnergyController::disconnected, this, [this, id, answer] {
      answer(false);
      events_.connectionChanged(id, false);
    });
    connect(c, &QLowEnergyController::errorOccurred, this, [c, answer](QLowEnergyController::Error) {
      qCWarning(lcBle) << "connection failed:" << c->errorString();
      answer(false);
    });
    c->connectToDevice();
  }

  void disconnectDevice(const QString& id, std::function<void()> done) override {
    // An unknown id yields a default Link with a null controller, without adding an entry to
    // links_.
    QLowEnergyController* c = links_.value(id).controller;
    if (!c || c->state() == QLowEnergyController::UnconnectedState) {
      later(this, std::move(done));
      return;
    }
    // Holds the connection so that the handler can cut it on its first run. Otherwise every later
    // disconnect of this controller would call `done` again.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(c, &QLowEnergyController::disconnected, this, [once, done] {
      QObject::disconnect(*once);
      if (done) done();
    });
    // Requested after the handler is connected, so the disconnected signal cannot be missed.
    c->disconnectFromDevice();
  }

  bool isConnected(const QString& id) const override {
    QLowEnergyController* c = links_.value(id).controller;
    // The link also counts as connected while services are being discovered and afterwards, not
    // just in the plain connected state.
    return c && c->state() != QLowEnergyController::UnconnectedState &&
           c->state() != QLowEnergyController::ConnectingState && c->state() != QLowEnergyController::ClosingState;
  }

  // Works in two stages: the controller first lists the service UUIDs, then detailServices reads
  // the characteristics of each. Without a connection the answer is an empty list.
  void discoverServices(const QString& id, std::function<void(QList<BleServiceInfo>)> done) override {
    QLowEnergyController* c = links_.value(id).controller;
    if (!c || !isConnected(id)) {
      later(this, [done] { done({}); });
      return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(c, &QLowEnergyController::discoveryFinished, this, [this, id, c, once, done] {
      QObject::disconnect(*once);
      detailServices(id, c, done);
    });
    c->discoverServices();
  }

  void enableNotifications(const QString& id, const QString& service, const QString& characteristic,
                           std::function<void(bool)> done) override {
    // The map is filled by detailServices, so discoverServices must have run on this connection.
    // Its keys are lower-case UUIDs with dashes and no braces, and `service` must be written the
    // same way.
    QLowEnergyService* s = links_.value(id).services.value(service);
    const QLowEnergyCharacteristic ch = s ? s->characteristic(QBluetoothUuid(characteristic)) : QLowEnergyCharacteristic();
    const QLowEnergyDescriptor cccd =
        ch.isValid() ? ch.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration)
                     : QLowEnergyDescriptor();
    // Covers an unknown service, an unknown characteristic and one without this descriptor, since
    // each step above passes an invalid object on to the next.
    if (!cccd.isValid()) {
      later(this, [done] { done(false); });
      return;
    }
    s->writeDescriptor(cccd, QLowEnergyCharacteristic::CCCDEnableNotification);
    later(this, [done] { done(true); });
  }

 private:
  // What is kept for one device id. connectDevice replaces it as a whole, so the services always
  // belong to the controller beside them.
  struct Link {
    // Becomes null by itself when the controller is deleted.
    QPointer<QLowEnergyController> controller;
    QHash<QString, QLowEnergyService*> services;  // owned by the controller
  };

  QBluetoothLocalDevice& local() const {
    if (!local_) local_ = std::make_unique<QBluetoothLocalDevice>();
    return *local_;
  }

  void dropAgent() {
    // Deleted later because this also runs inside handlers of the agent's own signals.
    if (agent_) agent_->deleteLater();
    agent_ = nullptr;
  }

  // Reads the characteristics of every service, then answers with all of them in order.
  void detailServices(const QString& id, QLowEnergyController* c, std::function<void(QList<BleServiceInfo>)> done) {
    const QList<QBluetoothUuid> uuids = c->services();
    // Counts the services still unsettled; whichever brings it to zero sends the answer. With
    // three services, one without an object and two that settle, it goes 3, 2, 1, 0 and finish
    // runs once.
    auto pending = std::make_shared<int>(static_cast<int>(uuids.size()));
    // Walks the UUID list rather than the hash, which keeps the controller's order. A service
    // without an object still appears, with no characteristics.
    auto finish = [this, id, uuids, done] {
      QList<BleServiceInfo> out;
      const Link& link = links_[id];
      for (const QBluetoothUuid& u : uuids) {
        BleServiceInfo info{uuidText(u), {}};
        if (QLowEnergyService* s = link.services.value(uuidText(u)))
          for (const QLowEnergyCharacteristic& ch : s->characteristics())
            info.characteristics << BleCharacteristicInfo{
                uuidText(ch.uuid()), bool(ch.properties() & QLowEnergyCharacteristic::Notify)};
        out << info;
      }
      done(out);
    };
    // With no services the loop below would never bring the count to zero, so the answer is sent
    // from here.
    if (uuids.isEmpty()) {
      later(this, finish);
      return;
    }
    for (const QBluetoothUuid& u : uuids) {
      // The controller is the parent, so deleting it deletes its service objects too.
      QLowEnergyService* s = c->createServiceObject(u, c);
      if (!s) {
        if (--*pending == 0) finish();
        continue;
      }
      links_[id].services.insert(uuidText(u), s);
      // Connected once for each service object; values from all of its characteristics arrive
      // here, labelled with their UUID.
      connect(s, &QLowEnergyService::characteristicChanged, this,
              [this, id](const QLowEnergyCharacteristic& ch, const QByteArray& value) {
                events_.valueReceived(id, uuidText(ch.uuid()), value);
              });
      // One flag per service: an error followed by a state change must lower the count only once,
      // or the answer would go out before the others have settled.
      auto counted = std::make_shared<bool>(false);
      auto settle = [pending, counted, finish] {
        if (*counted) return;
        *counted = true;
        if (--*pending == 0) finish();
      };
      connect(s, &QLowEnergyService::stateChanged, this, [settle](QLowEnergyService::ServiceState st) {
        if (st == QLowEnergyService::RemoteServiceDiscovered) settle();
      });
      // An error settles the service too, so one that cannot be read does not hold back the answer
      // for the rest.
      connect(s, &QLowEnergyService::errorOccurred, this, [settle](QLowEnergyService::ServiceError) { settle(); });
      // Started last, once the handlers that count its outcome are connected.
      s->discoverDetails();
    }
  }

  BleEvents events_;
  mutable std::unique_ptr<QBluetoothLocalDevice> local_;
  QPointer<QBluetoothDeviceDiscoveryAgent> agent_;
  QList<QBluetoothUuid> filter_;
  // Devices seen by scans, keyed by address. A new scan does not clear it, so earlier finds can
  // still be connected.
  QHash<QString, QBluetoothDeviceInfo> known_;
  QHash<QString, Link> links_;
};

class QtBleModule : public QObject, public BleModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TALLORA_BLE_MODULE_IID)
  Q_INTERFACES(tallora::BleModule)

 public:
  std::unique_ptr<BleBackend> makeBackend(BleEvents events) override {
    return std::make_unique<QtBleBackend>(std::move(events));
  }
};

}  // namespace
}  // namespace tallora

#include "ble_backend.moc"
