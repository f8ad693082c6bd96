/*
 * Tests the preference store on real files, each in a temporary folder of its own. The file store
 * keeps its values in memory and writes them out as one JSON object when they change, so the tests
 * look both at what the store answers and at what is on disk, often by opening the file a second
 * time. The rest is about trouble: damaged files are moved aside, unreadable ones left alone,
 * values that are too deep or too large refused. Notices to the user go through a handler, and
 * repeated trouble must be told once. The last test covers the store shared by the program.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace tallora;
using Value = PreferenceStore::Value;

namespace {

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this function alone, so a caller goes on after a failure here. The file
// is closed on return, which puts the bytes on disk before a store opens it.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class PrefsFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Names the file without creating it; a store opened on this path starts with no file unless the
  // test wrote one.
  QString path() const { return dir.filePath(QStringLiteral("shared_preferences.json")); }
};

}  // namespace

TEST_F(PrefsFileTest, ValuesSurviveAReopenAsOneFlatObject) {
  {
    JsonFilePreferenceStore s(path());
    s.putString(QStringLiteral("name"), QStringLiteral("七店"));
    s.putInt(QStringLiteral("storeid"), 7);
    s.putBool(QStringLiteral("test"), true);
    s.putDouble(QStringLiteral("volume"), 0.5);
    s.remove(QStringLiteral("volume"));
    EXPECT_TRUE(s.lastWriteOk());
  }
  const Value onDisk = Value::parse(readFile(path()).toStdString());
  EXPECT_EQ(onDisk, Value::parse(R"({"name":"七店","storeid":7,"test":true})"));
  // The settings file is the only one in the folder, so the writes left no temporary file behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("shared_preferences.json")});

  JsonFilePreferenceStore again(path());
  // From here the answers come from the file, as the first store is gone with its block.
  EXPECT_EQ(again.getString(QStringLiteral("name")), QStringLiteral("七店"));
  EXPECT_EQ(again.getInt(QStringLiteral("storeid"), 2), 7);
  EXPECT_TRUE(again.getBool(QStringLiteral("test")));
  // Another kind of value than asked for gives the default.
  EXPECT_EQ(again.getInt(QStringLiteral("name"), 2), 2);
  EXPECT_EQ(again.getString(QStringLiteral("storeid"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(again.getInt(QStringLiteral("missing"), 2), 2);
}

TEST_F(PrefsFileTest, VolatileKeysNeverReachTheFile) {
  // The token stands in the file before the store opens it. It must be neither read nor left
  // there: the file is checked for it before the test writes anything.
  writeFile(path(), R"({"token":"old-token","storeid":5})");
  JsonFilePreferenceStore s(path(), {QStringLiteral("token")});
  EXPECT_TRUE(s.getString(QStringLiteral("token")).isEmpty());
  EXPECT_FALSE(readFile(path()).contains("old-token"));
  // A volatile key works like any other in memory and is listed among the keys. Writing storeid
  // afterwards saves the file again, which is the moment the token could slip in.
  s.putString(QStringLiteral("token"), QStringLiteral("new-token"));
  s.putInt(QStringLiteral("storeid"), 6);
  EXPECT_EQ(s.getString(QStringLiteral("token")), QStringLiteral("new-token"));
  EXPECT_FALSE(readFile(path()).contains("new-token"));
  EXPECT_TRUE(s.keys().contains(QStringLiteral("token")));
  s.remove(QStringLiteral("token"));
  EXPECT_FALSE(s.contains(QStringLiteral("token")));
}

// Every case puts something unusable at the path, then expects the same course: an empty store,
// the old content kept under another name, one notice, and a new file that takes later values.
TEST_F(PrefsFileTest, DamagedFilesAreMovedAsideAndTheUserToldOnce) {
  struct Case {
    const char* what;
    std::function<void(const QString& path)> make;
  };
  const Case cases[] = {
      {"no JSON", [](const QString& p) { writeFile(p, "{\"a\":"); }},
      {"no JSON object", [](const QString& p) { writeFile(p, "[1,2]"); }},
      // Valid JSON, but writing it back would recurse once per level.
      {"nested 100000 levels",
       [](const QString& p) {
         // The brackets are balanced, so the depth alone is what makes this file unusable.
         writeFile(p, "{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}");
       }},
      {"larger than the limit",
       [](const QString& p) {
         // The filler alone is as long as the limit, so the eight bytes around it take the file
         // past it.
         writeFile(p, "{\"a\":\"" + QByteArray(JsonFilePreferenceStore::kMaxFileBytes, 'x') + "\"}");
       }},
      // Opening a FIFO for reading would wait for a writer for ever.
      {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
      // A device would be read without end.
      {"a link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir d;
    const QString p = d.filePath(QStringLiteral("shared_preferences.json"));
    c.make(p);
    QStringList told;
    {
      JsonFilePreferenceStore s(p);
      // The handler is set after the store was opened on the damaged file, so a notice from
      // loading must still reach it.
      s.setNoticeHandler([&](const QString& text) { told << text; });
      EXPECT_TRUE(s.keys().isEmpty());
      ASSERT_FALSE(s.damagedCopy().isEmpty());
      EXPECT_TRUE(QFileInfo(s.damagedCopy()).fileName().startsWith(QStringLiteral("shared_preferences.json.damaged-")));
      // exists() looks at the target of a link, so a link that was moved is also accepted for
      // itself.
      EXPECT_TRUE(QFileInfo(s.damagedCopy()).exists() || QFileInfo(s.damagedCopy()).isSymLink());
      s.putInt(QStringLiteral("b"), 2);
      s.putInt(QStringLiteral("c"), 3);
      EXPECT_TRUE(s.lastWriteOk());
    }
    // Counted after the store is gone, so the two later writes and the closing have added no
    // second notice.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("设置将从默认值重新开始"))) << qPrintable(told.first());
    EXPECT_EQ(Value::parse(readFile(p).toStdString()), Value::parse(R"({"b":2,"c":3})"));
  }
}

TEST_F(PrefsFileTest, ValuesNestedTooDeepAreRefusedAndTheFileStaysReadable) {
  JsonFilePreferenceStore s(path());
  Value deep = 1;
  // Wraps the value in one more array per turn, moving it so that no level is copied.
  for (int i = 0; i < 100000; ++i) {
    Value outer = Value::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  s.setValue(QStringLiteral("deep"), deep);
  // The next ordinary write must work as if the refused value had never been offered, and the file
  // must hold this value alone.
  s.putInt(QStringLiteral("a"), 1);
  EXPECT_FALSE(s.contains(QStringLiteral("deep")));
  EXPECT_EQ(Value::parse(readFile(path()).toStdString()), Value::parse(R"({"a":1})"));
}

// With half the limit in cache, the file fits. A second half brings the values alone up to the
// limit, and the keys and quotes take it over.
TEST_F(PrefsFileTest, AValueThatWouldPassTheFileLimitIsRefusedAndTheLastGoodFileStillLoads) {
  const qint64 limit = JsonFilePreferenceStore::kMaxFileBytes;
  QStringList told;
  {
    JsonFilePreferenceStore s(path());
    s.setNoticeHandler([&](const QString& text) { told << text; });
    s.putInt(QStringLiteral("storeid"), 5);
    // Half the limit twice over: the second passes it, whether new or in place of a value.
    const QString half(static_cast<qsizetype>(limit / 2), QLatin1Char('x'));
    s.putString(QStringLiteral("cache"), half);
    // Kept to compare the bytes after both refusals: a refused value must not touch the file.
    const QByteArray good = readFile(path());
    s.putString(QStringLiteral("more"), half);
    s.putString(QStringLiteral("cache"), half + half);
    EXPECT_FALSE(s.contains(QStringLiteral("more")));
    // A refused replacement leaves the earlier value in place, in memory as on disk.
    EXPECT_EQ(s.getString(QStringLiteral("cache")), half);
    EXPECT_EQ(readFile(path()), good);
    // What fits still goes in.
    s.putInt(QStringLiteral("storeid"), 6);
    EXPECT_LE(QFileInfo(path()).size(), limit);
  }
  // Two values were refused but one notice was given.
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told.first(),
            QStringLiteral("设置内容过多，超过了设置文件的上限（8 MB），这项更改没有保存。设置文件保持原样。"));
  JsonFilePreferenceStore reopened(path());
  // A file that the store itself wrote close to the limit must not count as too large when it is
  // loaded again.
  EXPECT_TRUE(reopened.damagedCopy().isEmpty());
  EXPECT_EQ(reopened.getInt(QStringLiteral("storeid")), 6);
  EXPECT_EQ(reopened.getString(QStringLiteral("cache")).size(), limit / 2);
}

TEST_F(PrefsFileTest, AFileThatCannotBeReadIsNeverDeletedOrOverwritten) {
  QStringList told;
  // Opens a store on something it cannot read, changes two values and checks that they live in
  // memory only. A null array for before means that there is no content to compare, as for a
  // folder.
  auto check = [&](const QString& p, const QByteArray& before) {
    told.clear();
    {
      JsonFilePreferenceStore s(p);
      s.setNoticeHandler([&](const QString& text) { told << text; });
      EXPECT_TRUE(s.memoryOnly());
      s.putInt(QStringLiteral("storeid"), 9);
      s.putInt(QStringLiteral("other"), 1);
      EXPECT_EQ(s.getInt(QStringLiteral("storeid")), 9);  // kept for this run
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("设置文件无法读取"))) << qPrintable(told.first());
    // Still one entry in the folder: nothing was moved aside and no new file was put beside it,
    // unlike with a damaged file.
    EXPECT_EQ(QDir(QFileInfo(p).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    if (!before.isNull()) {
      // Gives the owner access again, as the test could not read the file back otherwise.
      QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      EXPECT_EQ(readFile(p), before);
    }
  };
  // A folder where the file should be.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shared_preferences.json")));
  check(path(), QByteArray());
  EXPECT_TRUE(QFileInfo(path()).isDir());

  // A file of another owner: only a user without every right can be kept out of it.
  if (::geteuid() == 0) return;
  QTemporaryDir d;
  const QString p = d.filePath(QStringLiteral("shared_preferences.json"));
  const QByteArray settings = R"({"storeid":5,"blindMode":false})";
  writeFile(p, settings);
  // With every permission taken away, opening fails although the content is good. That is why it
  // must survive unchanged.
  QFile::setPermissions(p, QFileDevice::Permissions());
  check(p, settings);
}

// The first write succeeds, so the store is an ordinary one and the trouble begins while it is
// running.
TEST_F(PrefsFileTest, AFailedWriteIsToldOnceAndTheValuesStayForThisRun) {
  QStringList told;
  JsonFilePreferenceStore s(path());
  s.setNoticeHandler([&](const QString& text) { told << text; });
  s.putInt(QStringLiteral("a"), 1);
  ASSERT_TRUE(s.lastWriteOk());
  // Something else takes the file's place (a folder resists even an administrator).
  ASSERT_TRUE(QFile::remove(path()));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shared_preferences.json")));
  s.putInt(QStringLiteral("a"), 2);
  EXPECT_FALSE(s.lastWriteOk());
  // A second failing write: its value must be readable too, and the notice must not be repeated.
  s.putInt(QStringLiteral("b"), 3);
  EXPECT_EQ(s.getInt(QStringLiteral("a")), 2);
  EXPECT_EQ(s.getInt(QStringLiteral("b")), 3);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told.first().startsWith(QStringLiteral("设置无法保存："))) << qPrintable(told.first());
  // The notice names the folder that stands in the way.
  EXPECT_TRUE(told.first().contains(QStringLiteral("文件夹"))) << qPrintable(told.first());
}

TEST_F(PrefsFileTest, DefaultPathIsInTheApplicationDataFolder) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  // Qt takes the data folder on Linux from this variable, so the test does not depend on the
  // user's own folder. The checks are EXPECT, not ASSERT, so the old value is put back even when
  // one fails.
  qputenv("XDG_DATA_HOME", dir.path().toUtf8());
  const QString p = JsonFilePreferenceStore::defaultPath();
  EXPECT_TRUE(p.startsWith(dir.path())) << qPrintable(p);
  EXPECT_TRUE(p.endsWith(QStringLiteral("/shared_preferences.json")));
  if (saved.isEmpty()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", saved);
}

TEST(MemoryPrefs, InstalledStoreIsThePrograms) {
  MemoryPreferenceStore m;
  PreferenceStore::setInstance(&m);
  PreferenceStore::instance().putString(QStringLiteral("k"), QStringLiteral("v"));
  EXPECT_EQ(m.getString(QStringLiteral("k")), QStringLiteral("v"));
  // The installed store is a local object, so it has to be uninstalled before it goes out of
  // scope. After that, instance() gives a different store.
  PreferenceStore::setInstance(nullptr);
  EXPECT_NE(&PreferenceStore::instance(), &m);
}
