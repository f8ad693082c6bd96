// The update package: the input is the zip archive, unpacked into a scratch folder.

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <QTemporaryDir>
#include <cstdint>

#include "platform/zip/zip_extractor.h"
#include "platform/zip/zip_module.h"

using namespace tallora;

namespace {

// The zip module's reader, compiled in, with the extractor's checks of each entry's name.
class CompiledInExtractor : public ZipExtractor {
 public:
  ZipResult extract(const QString& zipPath, const QString& folder) override {
    return extractWithQuaZip(zipPath, [&folder](const QString& name) { return safeTarget(folder, name); });
  }
};

}  // namespace

// Every damaged input is told in the log; millions of lines would only slow the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString zip = dir.filePath(QStringLiteral("package.zip"));
  const QString folder = dir.filePath(QStringLiteral("unpacked"));
  {
    QFile f(zip);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  QDir().mkpath(folder);
  static CompiledInExtractor extractor;
  extractor.extract(zip, folder);
  QDir(folder).removeRecursively();
  return 0;
}
