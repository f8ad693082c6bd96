#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tallora;
using Value = PreferenceStore::Value;

namespace {

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class PrefsFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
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
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("shared_preferences.json")});

  JsonFilePreferenceStore again(path());
  EXPECT_EQ(again.getString(QStringLiteral("name")), QStringLiteral("七店"));
  EXPECT_EQ(again.getInt(QStringLiteral("storeid"), 2), 7);
  EXPECT_TRUE(again.getBool(QStringLiteral("test")));
  // Another kind of value than asked for gives the default.
  EXPECT_EQ(again.getInt(QStringLiteral("name"), 2), 2);
  EXPECT_EQ(again.getString(QStringLiteral("storeid"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(again.getInt(QStringLiteral("missing"), 2), 2);
}

TEST_F(PrefsFileTest, VolatileKeysNeverReachTheFile) {
  writeFile(path(), R"({"token":"old-token","storeid":5})");
  JsonFilePreferenceStore s(path(), {QStringLiteral("token")});
  EXPECT_TRUE(s.getString(QStringLiteral("token")).isEmpty());
  EXPECT_FALSE(readFile(path()).contains("old-token"));
  s.putString(QStringLiteral("token"), QStringLiteral("new-token"));
  s.putInt(QStringLiteral("storeid"), 6);
  EXPECT_EQ(s.getString(QStringLiteral("token")), QStringLiteral("new-token"));
  EXPECT_FALSE(readFile(path()).contains("new-token"));
  EXPECT_TRUE(s.keys().contains(QStringLiteral("token")));
  s.remove(QStringLiteral("token"));
  EXPECT_FALSE(s.contains(QStringLiteral("token")));
}

TEST_F(PrefsFileTest, DamagedFileIsDeletedOtherJsonGivesAnEmptyStore) {
  writeFile(path(), "{\"a\":");
  {
    JsonFilePreferenceStore s(path());
    EXPECT_TRUE(s.keys().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
    s.putInt(QStringLiteral("a"), 1);
  }
  EXPECT_EQ(JsonFilePreferenceStore(path()).getInt(QStringLiteral("a")), 1);

  writeFile(path(), "[1,2]");
  JsonFilePreferenceStore s(path());
  EXPECT_TRUE(s.keys().isEmpty());
  s.putInt(QStringLiteral("b"), 2);
  EXPECT_EQ(Value::parse(readFile(path()).toStdString()), Value::parse(R"({"b":2})"));
}

TEST_F(PrefsFileTest, DefaultPathIsInTheApplicationDataFolder) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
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
  PreferenceStore::setInstance(nullptr);
  EXPECT_NE(&PreferenceStore::instance(), &m);
}
