#pragma once

// Serials in the order they are asked for ("sn-1", "sn-2", ...), in place of the program's
// source while it lives, so that a test can name the serial a save sent.

#include <QString>

#include "platform/uuid/uuid_source.h"

namespace tallora::test {

class CountingUuids : public UuidSource {
 public:
  CountingUuids() { UuidSource::set(this); }
  ~CountingUuids() override { UuidSource::set(nullptr); }
  CountingUuids(const CountingUuids&) = delete;
  CountingUuids& operator=(const CountingUuids&) = delete;
  QString timeBased() override { return QStringLiteral("sn-%1").arg(++made); }
  int made = 0;
};

}  // namespace tallora::test
