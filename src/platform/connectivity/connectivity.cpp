#include "platform/connectivity/connectivity.h"

#include <QNetworkInformation>

namespace tallora {
namespace {

class SystemConnectivity : public Connectivity {
 public:
  bool hasConnection() override {
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
    QNetworkInformation* info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
  }
};

Connectivity*& installed() {
  static Connectivity* c = nullptr;
  return c;
}

}  // namespace

Connectivity& Connectivity::instance() {
  static SystemConnectivity system;
  return installed() ? *installed() : system;
}

void Connectivity::setInstance(Connectivity* connectivity) { installed() = connectivity; }

}  // namespace tallora
