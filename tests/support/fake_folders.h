#pragma once

// Standard folders inside a temporary folder for the length of a scope, so that a test that
// saves an export or a picture never writes into the user's folders.

#include <QDir>
#include <QTemporaryDir>

#include "platform/folders/standard_folders.h"

namespace tallora::test {

class ScopedTempFolders : public StandardFolders {
 public:
  ScopedTempFolders() {
    QDir(dir_.path()).mkpath(QStringLiteral("Downloads"));
    QDir(dir_.path()).mkpath(QStringLiteral("Temp"));
    QDir(dir_.path()).mkpath(QStringLiteral("Documents"));
    QDir(dir_.path()).mkpath(QStringLiteral("Cache"));
    StandardFolders::setInstance(this);
  }
  ~ScopedTempFolders() override { StandardFolders::setInstance(nullptr); }
  ScopedTempFolders(const ScopedTempFolders&) = delete;
  ScopedTempFolders& operator=(const ScopedTempFolders&) = delete;

  QString downloads() const override { return noDownloads ? QString() : dir_.filePath(QStringLiteral("Downloads")); }
  QString temp() const override { return dir_.filePath(QStringLiteral("Temp")); }
  QString documents() const override { return dir_.filePath(QStringLiteral("Documents")); }
  QString cache() const override { return dir_.filePath(QStringLiteral("Cache")); }
  QString root() const { return dir_.path(); }

  bool noDownloads = false;  // the platform reports no Downloads folder

 private:
  QTemporaryDir dir_;
};

}  // namespace tallora::test
