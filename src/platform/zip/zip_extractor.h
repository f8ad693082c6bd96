#pragma once

// Unpacking a zip archive into a folder. An entry whose name would place it outside the
// folder (an absolute name, a drive letter, ".." climbing out, backslashes included) and
// every symbolic-link entry are skipped, so that nothing in an archive can write beside
// or above its folder.

#include <QString>

namespace tallora {

struct ZipResult {
  bool ok = false;   // every entry that was kept has been written
  int written = 0;   // files and folders made
  int skipped = 0;   // entries left out as unsafe
  QString error;     // for the console when not ok
};

class ZipExtractor {
 public:
  virtual ~ZipExtractor() = default;

  // Unpacks `zipPath` into `folder`, which must exist. A file replaces one of the same
  // name. Stops at the first entry that cannot be read or written. Callers may run it on a
  // worker thread (the built-in extractor keeps no state).
  virtual ZipResult extract(const QString& zipPath, const QString& folder) = 0;

  // The target of an entry name inside `folder`; empty when the entry must be skipped.
  static QString safeTarget(const QString& folder, const QString& entryName);

  // The extractor the program uses (the built-in one unless another is installed).
  static ZipExtractor& instance();
  // Installs one (not owned); nullptr restores the built-in one.
  static void setInstance(ZipExtractor* extractor);
};

}  // namespace tallora
