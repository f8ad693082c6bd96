#pragma once

// The user's standard folders: Downloads (exports, update packages), the temporary folder
// the documents folder (saved pictures) and the program's per-user cache folder. Tests install folders of their own, so that no
// test writes into the user's.

#include <QString>
#include <memory>

namespace tallora {

class StandardFolders {
 public:
  virtual ~StandardFolders() = default;
  // Each folder's path; empty when the platform reports none.
  virtual QString downloads() const = 0;
  virtual QString temp() const = 0;
  virtual QString documents() const = 0;
  // The user's own cache folder of this program (kept files such as member QR pictures).
  virtual QString cache() const = 0;

  // The installed folders, else none (every path empty).
  static StandardFolders& instance();
  // Installs folders (not owned); nullptr restores none.
  static void setInstance(StandardFolders* folders);
  // The system's (QStandardPaths).
  static std::unique_ptr<StandardFolders> makeSystem();
};

}  // namespace tallora
