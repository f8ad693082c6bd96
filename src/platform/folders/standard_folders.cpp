/*
 * Supplies the paths of the user's standard folders, taken from QStandardPaths once a
 * SystemFolders object is installed. Until then StandardFolders::instance() falls back to a static
 * object whose paths are all empty, so callers must handle an empty path before building a file
 * name from it.
 */
#include "platform/folders/standard_folders.h"

#include <QStandardPaths>

namespace tallora {
namespace {

class NoFolders : public StandardFolders {
 public:
  QString downloads() const override { return QString(); }
  QString temp() const override { return QString(); }
  QString documents() const override { return QString(); }
  QString cache() const override { return QString(); }
};

class SystemFolders : public StandardFolders {
 public:
  // writableLocation only names the folder, which need not exist yet.
  QString downloads() const override { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }
  QString temp() const override { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); }
  QString documents() const override { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
  QString cache() const override { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }
};

StandardFolders*& installedFolders() {
  static StandardFolders* folders = nullptr;
  return folders;
}

}  // namespace

StandardFolders& StandardFolders::instance() {
  static NoFolders none;
  return installedFolders() ? *installedFolders() : none;
}

// Stores the pointer without taking ownership; the object must stay alive while installed.
void StandardFolders::setInstance(StandardFolders* folders) { installedFolders() = folders; }

std::unique_ptr<StandardFolders> StandardFolders::makeSystem() { return std::make_unique<SystemFolders>(); }

}  // namespace tallora
