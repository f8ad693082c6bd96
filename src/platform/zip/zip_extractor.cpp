/*
 * Unpacks archives through the zip module and decides where each entry may land. The built-in
 * extractor loads the module on use and hands it safeTarget() as a callback, so the naming rules
 * stay here while the module does the writing.
 */
#include "platform/zip/zip_extractor.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/modules/program_module.h"
#include "platform/zip/zip_module.h"

namespace tallora {
namespace {

// The built-in extractor: QuaZip's, from the zip module loaded with the first archive.
class ModuleExtractor : public ZipExtractor {
 public:
  ZipResult extract(const QString& zipPath, const QString& folder) override {
    auto* zip = ProgramModule::load<ZipModule>(QStringLiteral(TALLORA_MODULE_ZIP));
    if (!zip) {
      ZipResult r;
      r.error = QStringLiteral("the zip module is missing");
      return r;
    }
    // The lambda holds `folder` by reference, which is enough only while it is used within this
    // call.
    return zip->extract(zipPath, [&folder](const QString& entryName) { return safeTarget(folder, entryName); });
  }
};

ModuleExtractor& builtInExtractor() {
  static ModuleExtractor e;
  return e;
}

ZipExtractor*& installedExtractor() {
  static ZipExtractor* e = nullptr;
  return e;
}

}  // namespace

QString ZipExtractor::safeTarget(const QString& folder, const QString& entryName) {
  QString name = entryName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return {};
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
  if (drive.match(name).hasMatch()) return {};
  // Any ".." part is refused, even a harmless "a/../b"; a name such as "a..b" passes.
  for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part == QLatin1String("..")) return {};
  const QString base = QDir::cleanPath(QDir(folder).absolutePath());
  const QString target = QDir::cleanPath(base + QLatin1Char('/') + name);
  // The added slash matters: with base "/data/app", "/data/app2/x" would pass a bare prefix test.
  // A name like "." resolves to the base itself and is refused.
  if (target == base || !target.startsWith(base + QLatin1Char('/'))) return {};
  return target;
}

ZipExtractor& ZipExtractor::instance() { return installedExtractor() ? *installedExtractor() : builtInExtractor(); }

void ZipExtractor::setInstance(ZipExtractor* extractor) { installedExtractor() = extractor; }

}  // namespace tallora
