/*
 * Maps relative asset paths to files under one root folder; readText() resolves through file(), so
 * a refused path yields nullopt before anything is opened.
 */
#include "platform/assets/asset_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tallora {

QString AssetFiles::root() {
  const QString env = qEnvironmentVariable("TALLORA_ASSETS_DIR");
  if (!env.isEmpty()) return env;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
}

QString AssetFiles::file(const QString& path) {
  // Cleaning comes first so that inner ".." parts are folded: "audio/../../x" becomes "../x" and
  // is refused, while "audio/../a.wav" becomes "a.wav" and passes.
  const QString clean = QDir::cleanPath(path);
  if (clean.isEmpty() || QDir::isAbsolutePath(clean) || clean == QStringLiteral("..") ||
      clean.startsWith(QStringLiteral("../")))
    return QString();
  return root() + QLatin1Char('/') + clean;
}

std::optional<QString> AssetFiles::readText(const QString& path) {
  const QString f = file(path);
  if (f.isEmpty()) return std::nullopt;
  QFile in(f);
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(in.readAll());
}

}  // namespace tallora
