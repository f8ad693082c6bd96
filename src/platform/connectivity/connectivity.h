#pragma once

// Whether the computer has any network connection at all (not whether a server answers).

namespace tallora {

class Connectivity {
 public:
  virtual ~Connectivity() = default;
  // False only when the system reports that no network is reachable; an unknown state
  // counts as connected.
  virtual bool hasConnection() = 0;

  static Connectivity& instance();
  // Installs one (not owned); nullptr restores the system's.
  static void setInstance(Connectivity* connectivity);
};

}  // namespace tallora
