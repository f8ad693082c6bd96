/*
 * Reports whether the computer has a network connection, treating an unknown state as connected.
 * With nothing installed, Connectivity::instance() answers from a static object that always says
 * yes.
 */
#include "platform/connectivity/connectivity.h"

#include <QNetworkInformation>

namespace tallora {
namespace {

class SystemConnectivity : public Connectivity {
 public:
  bool hasConnection() override {
    // The instance is null until a backend has been loaded, so the first call loads one; if that
    // fails, the state is unknown.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
    QNetworkInformation* info = QNetworkInformation::instance();
    // Local or site-only reachability counts as connected too.
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
  }
};

class AlwaysConnected : public Connectivity {
 public:
  bool hasConnection() override { return true; }
};

Connectivity*& installedConnectivity() {
  static Connectivity* c = nullptr;
  return c;
}

}  // namespace

Connectivity& Connectivity::instance() {
  static AlwaysConnected always;
  return installedConnectivity() ? *installedConnectivity() : always;
}

std::unique_ptr<Connectivity> Connectivity::makeSystem() { return std::make_unique<SystemConnectivity>(); }

void Connectivity::setInstance(Connectivity* connectivity) { installedConnectivity() = connectivity; }

}  // namespace tallora
