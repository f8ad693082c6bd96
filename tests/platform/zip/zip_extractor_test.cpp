/*
 * Unpacks small archives built in memory and checks both the returned counts and what is on disk,
 * then checks two gates of the updater. The path rules are tested first on names alone through
 * safeTarget(), then through extract() with entries that try to climb out. The download test uses
 * a local server whose request counter shows whether anything was fetched.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/update/update_host.h"
#include "platform/zip/zip_extractor.h"
#include "support/fake_http_server.h"
#include "support/wait.h"
#include "support/zip_writer.h"

using namespace tallora;

namespace {

// The file is closed, and so flushed, when f goes out of scope, before the caller hands the path
// to the extractor.
QString writeArchive(const QTemporaryDir& dir, const test::ZipWriter& zip) {
  const QString path = dir.filePath(QStringLiteral("package.zip"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(zip.bytes());
  return path;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // The marker tells a file that was never written from one written empty.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(ZipExtractor, NoEntryNameLeavesTheFolder) {
  const QString base = QStringLiteral("/srv/unpack");
  // Dots are resolved before the check: "a/../../evil.bat" enters a, leaves it, then leaves the
  // base, so it is skipped, while "./a/./b.txt" stays inside. Backslashes count as separators, and
  // a name that comes to the base itself, such as "./", has no target.
  struct Case {
    const char* name;
    const char* target;  // empty: skipped
  } cases[] = {
      {"update.bat", "/srv/unpack/update.bat"},
      {"bin/app.exe", "/srv/unpack/bin/app.exe"},
      {"bin/", "/srv/unpack/bin"},
      {"./a/./b.txt", "/srv/unpack/a/b.txt"},
      {"../evil.bat", ""},
      {"a/../../evil.bat", ""},
      {"a\\..\\..\\evil.bat", ""},
      {"/etc/passwd", ""},
      {"\\\\server\\share\\x", ""},
      {"C:/Windows/evil.dll", ""},
      {"c:evil.dll", ""},
      {"", ""},
      {"./", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZipExtractor::safeTarget(base, QString::fromUtf8(c.name)), QString::fromUtf8(c.target)) << c.name;
}

TEST(ZipExtractor, WritesTheSafeEntriesAndSkipsTheRest) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  test::ZipWriter zip;
  zip.add(QStringLiteral("update.bat"), "@echo off\r\n");
  zip.add(QStringLiteral("bin/"), {});
  zip.add(QStringLiteral("bin/app.exe"), "MZ");
  zip.add(QStringLiteral("../outside.txt"), "escaped");
  zip.add(QStringLiteral("bin\\..\\..\\outside2.txt"), "escaped");
  zip.add(QStringLiteral("link"), "/etc", true);
  const QString archive = writeArchive(dir, zip);
  const QString folder = dir.filePath(QStringLiteral("out/ZELTO_1.2"));
  ASSERT_TRUE(QDir().mkpath(folder));

  const ZipResult r = ZipExtractor::instance().extract(archive, folder);
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  // Written counts the two files and the folder entry bin/; skipped counts the two climbing names
  // and the symbolic link.
  EXPECT_EQ(r.written, 3);
  EXPECT_EQ(r.skipped, 3);
  EXPECT_EQ(readFile(folder + QStringLiteral("/update.bat")), QByteArray("@echo off\r\n"));
  EXPECT_EQ(readFile(folder + QStringLiteral("/bin/app.exe")), QByteArray("MZ"));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/outside.txt"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("outside2.txt"))));
  EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/link")).exists());
  // exists() follows a link to its target, so the link itself is looked for separately.
  EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/link")).isSymLink());
}

TEST(ZipExtractor, ADamagedArchiveIsAFailure) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bad.zip"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The first four bytes are a valid local header signature, so the failure has to come from the
  // content after them.
  f.write("PK\x03\x04 not really a zip");
  f.close();
  const ZipResult r = ZipExtractor::instance().extract(path, dir.path());
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(ZipExtractor::instance().extract(dir.filePath(QStringLiteral("missing.zip")), dir.path()).ok);
}

TEST(UpdateHost, FetchesNothingButHttps) {
  test::FakeHttpServer server;
  server.on(QStringLiteral("pkg.zip"), test::Reply::bytes("zip"));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pkg.zip"));
  bool done = false;
  // Starts as true so that the callback alone can make the check of ok pass.
  bool ok = true;
  UpdateHost::instance().download(QUrl(server.baseUrl() + QStringLiteral("pkg.zip")), path, {},
                                  [&](bool success, const QString&) {
                                    done = true;
                                    ok = success;
                                  });
  ASSERT_TRUE(test::waitFor([&] { return done; }));
  EXPECT_FALSE(ok);
  // Gives a late request the time to reach the server before its counter is read.
  test::drainEvents();
  EXPECT_EQ(server.count(), 0);
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(UpdateHost, TheScriptRunsOnlyOnWindows) {
#ifndef Q_OS_WIN
  QTemporaryDir dir;
  EXPECT_FALSE(UpdateHost::instance().startUpdateScript(dir.path(), dir.path(), QStringLiteral("zeldeskclient.exe")));
#endif
  EXPECT_FALSE(UpdateHost::instance().programFolder().endsWith(QLatin1Char('/')));
}
