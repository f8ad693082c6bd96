/*
 * Loads plugin libraries by path and keeps each loader and its root object in a static map, so a
 * repeated request returns the first result. One mutex guards both the map and the folder setting.
 */
#include "platform/modules/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QMutex>
#include <QPluginLoader>
#include <map>
#include <memory>

Q_LOGGING_CATEGORY(lcModules, "tallora.platform.modules")

namespace tallora::ProgramModule {
namespace {

QMutex g_lock;
QString g_folder;

}  // namespace

QString folder() {
  QMutexLocker lock(&g_lock);
  return g_folder.isEmpty() ? QCoreApplication::applicationDirPath() : g_folder;
}

void setFolder(const QString& dir) {
  QMutexLocker lock(&g_lock);
  g_folder = dir;
}

QObject* load(const QString& fileName, const QString& dir) {
  // The loaders stay to the end: a module's libraries are never unloaded.
  struct Loaded {
    std::unique_ptr<QPluginLoader> loader;
    QObject* root = nullptr;
  };
  static std::map<QString, Loaded> loaded;
  const QString path = QDir(dir).filePath(fileName);
  // Held while the plugin loads too. The mutex is not recursive, so creating a root object must
  // not call back into these functions.
  QMutexLocker lock(&g_lock);
  auto it = loaded.find(path);
  // A failed load is remembered as null, so it is neither retried nor logged again.
  if (it != loaded.end()) return it->second.root;
  Loaded& m = loaded[path];
  m.loader = std::make_unique<QPluginLoader>(path);
  m.root = m.loader->instance();
  if (!m.root) qCWarning(lcModules).noquote() << "module not loaded:" << path << m.loader->errorString();
  return m.root;
}

}  // namespace tallora::ProgramModule
