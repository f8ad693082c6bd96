#pragma once

// Time-based (version 1) UUIDs, as text ("1b4e28ba-2fa1-11d2-883f-0016d3cca427"): the serial
// that makes a repeated checkout recognisable to the store server.

#include <QString>

namespace tallora {

class UuidSource {
 public:
  virtual ~UuidSource() = default;
  virtual QString timeBased() = 0;

  static UuidSource& instance();
  // Replaces the source (tests); nullptr restores the system's one.
  static void set(UuidSource* source);
};

}  // namespace tallora
