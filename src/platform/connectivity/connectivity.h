#pragma once

// Whether the computer has any network connection at all (not whether a server answers).

#include <memory>

namespace tallora {

class Connectivity {
 public:
  virtual ~Connectivity() = default;
  // False only when the system reports that no network is reachable; an unknown state
  // counts as connected.
  virtual bool hasConnection() = 0;

  // The installed one, else one that always reports a connection.
  static Connectivity& instance();
  // Installs one (not owned); nullptr restores the always-connected one.
  static void setInstance(Connectivity* connectivity);
  // The system's network information.
  static std::unique_ptr<Connectivity> makeSystem();
};

}  // namespace tallora
