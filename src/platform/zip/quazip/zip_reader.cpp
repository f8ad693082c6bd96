// The zip module: QuaZip's reader for the program's extractor
// (platform/zip/zip_extractor.cpp), loaded with the first archive.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include "platform/zip/zip_module.h"

namespace tallora {
namespace {

// Unix file-type bits in the upper half of an entry's external attributes.
constexpr quint32 kTypeMask = 0170000;
constexpr quint32 kSymlink = 0120000;

// Example: versionCreated 0x031E gives host 3; externalAttr 0xA1FF0000 shifted by 16 is 0120777,
// and the mask leaves 0120000, a link.
bool isSymlinkEntry(const QuaZipFileInfo64& info) {
  // Only archives made on Unix (host 3) carry Unix mode bits.
  if ((info.versionCreated >> 8) != 3) return false;
  return ((info.externalAttr >> 16) & kTypeMask) == kSymlink;
}

}  // namespace

// `ok` stays false until the very end, so each early return reports failure with the counts so
// far. Entries committed before it stay on disk.
ZipResult extractWithQuaZip(const QString& zipPath, const std::function<QString(const QString&)>& targetOf) {
  ZipResult r;
  QuaZip zip(zipPath);
  if (!zip.open(QuaZip::mdUnzip)) {
    r.error = QStringLiteral("the archive cannot be opened");
    return r;
  }
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) {
      r.error = QStringLiteral("an entry cannot be read");
      return r;
    }
    const QString target = targetOf(info.name);
    // This precedes any writing, so a skipped entry leaves no folder behind and does not stop the
    // others.
    if (target.isEmpty() || isSymlinkEntry(info)) {
      ++r.skipped;
      continue;
    }
    // Folder entries are known by a trailing separator, so "img\" must count as one just like
    // "img/".
    const QString normalised = QString(info.name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalised.endsWith(QLatin1Char('/'))) {
      if (!QDir().mkpath(target)) {
        r.error = QStringLiteral("a folder cannot be made");
        return r;
      }
      ++r.written;
      continue;
    }
    // An archive need not list its folders, or may list them after their files, so the parent is
    // made here.
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
      r.error = QStringLiteral("a folder cannot be made");
      return r;
    }
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly)) {
      r.error = QStringLiteral("an entry cannot be decompressed");
      return r;
    }
    // QSaveFile writes to a temporary file; returning before commit() discards it and leaves an
    // existing target as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
      r.error = QStringLiteral("a file cannot be written");
      return r;
    }
    char buf[64 * 1024];
    qint64 n = 0;
    // read() gives 0 at the end and a negative number on error; both end the loop, and n is
    // examined below.
    while ((n = entry.read(buf, sizeof buf)) > 0) {
      if (out.write(buf, n) != n) {
        r.error = QStringLiteral("a file cannot be written");
        return r;
      }
    }
    // Closing comes before the check because the checksum is compared on close. The check in turn
    // comes before commit(), so damaged data never replaces the target.
    entry.close();
    if (n < 0 || entry.getZipError() != UNZ_OK) {
      r.error = QStringLiteral("an entry is damaged");
      return r;
    }
    if (!out.commit()) {
      r.error = QStringLiteral("a file cannot be written");
      return r;
    }
    ++r.written;
  }
  // goToNextFile() returns false both after the last entry and on an error; only the error code
  // tells them apart.
  if (zip.getZipError() != UNZ_OK) {
    r.error = QStringLiteral("the archive is damaged");
    return r;
  }
  r.ok = true;
  return r;
}

namespace {

class QuaZipModule : public QObject, public ZipModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TALLORA_ZIP_MODULE_IID)
  Q_INTERFACES(tallora::ZipModule)

 public:
  ZipResult extract(const QString& zipPath, const std::function<QString(const QString&)>& targetOf) override {
    return extractWithQuaZip(zipPath, targetOf);
  }
};

}  // namespace
}  // namespace tallora

#include "zip_reader.moc"
