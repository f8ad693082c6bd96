#pragma once

// The network connection as a test sets it: online unless the test says otherwise; stands in
// for the system's while it lives.

#include "platform/connectivity/connectivity.h"

namespace tallora::test {

class FakeConnectivity : public Connectivity {
 public:
  FakeConnectivity() { Connectivity::setInstance(this); }
  ~FakeConnectivity() override { Connectivity::setInstance(nullptr); }
  FakeConnectivity(const FakeConnectivity&) = delete;
  FakeConnectivity& operator=(const FakeConnectivity&) = delete;
  bool hasConnection() override { return online; }
  bool online = true;
};

}  // namespace tallora::test
