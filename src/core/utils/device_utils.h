#pragma once

// The layout size class of the window, and the description of this computer that the
// account server receives.

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "core/entity/json.h"

namespace tallora {

class Device {
 public:
  // Large (desktop layouts) when the logical size is at least 420 wide and 420 high.
  static bool isTablet(const QSize& logicalSize);

  // {"vc": build number + 10000, "sn": machine id without "{", "}", "-" ("sn0001" when it
  // cannot be read), "model": "Windows", "general": 2}, keys in this order.
  static Json getAccountDeviceInfo();

  // The client-type name this client sends as `updateType`.
  static QString getUpdateType();

  // The machine identifier with every "{", "}" and "-" removed.
  static QString snFromMachineId(const QString& machineId);

  // Where the machine identifier comes from; none when it cannot be read (tests replace it).
  using MachineIdSource = std::function<std::optional<QString>()>;
  static void setMachineIdSource(MachineIdSource source);
};

class RegExpUtils {
 public:
  // False outside 9 to 16 characters; otherwise whether the whole text is a mobile number.
  static bool isPhoneNumber(const QString& text);
  // Eleven digits beginning with 13 to 19.
  static bool hasMatch(const QString& text);
};

}  // namespace tallora
