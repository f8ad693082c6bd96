/*
 * Checks how preferences load from a JSON file at start. Each test writes its file into a
 * temporary folder, calls SpUtilHelper::init with the path and reads values through the helpers.
 * Damaged content must lead to defaults and a removed file, good content to the stored values.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/utils/sp_util.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util_helper.h"
#include "platform/prefs/preference_store.h"
#include "support/wait.h"

using namespace tallora;

namespace {

class LocalPrefsTest : public ::testing::Test {
 protected:
  // The store is shared by the process, so the next test must not find this one's.
  void TearDown() override { PreferenceStore::setInstance(nullptr); }
  QString path() const { return dir.filePath(QStringLiteral("shared_preferences.json")); }
  // The file is closed when f goes out of scope, so the bytes are written before init reads them.
  void write(const QByteArray& bytes) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(LocalPrefsTest, DamagedFileIsRemovedAtStartAndEveryPreferenceReadsItsDefault) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool kept;
  } cases[] = {
      {"lone brace", "{", false},
      {"bytes that are no UTF-8", "\xff\xfe\x80\x81", false},
      {"no UTF-8 inside a value", "{\"blindMode\":false,\"storeid\":\"\xc3\x28\"}", false},
      {"a JSON array, no object", "[1]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.bytes);
    SpUtilHelper::init(path());
    EXPECT_EQ(QFile::exists(path()), c.kept);
    EXPECT_EQ(SpUtilHelper::storeId(), 2);
    EXPECT_TRUE(SpUtilHelper::isBlindMode());
    EXPECT_FALSE(SpUtilHelper::isTest());
    EXPECT_EQ(SpUtil::get(Prefs::tipsStartDayMonth.at(35)), 0);
    // The file's notice is queued for the first page; let it go here, not into the next test.
    tallora::test::drainEvents();
  }
}

TEST_F(LocalPrefsTest, GoodFileIsReadAndPerStoreKeysCarryTheStoreId) {
  write(R"({"blindMode":false,"storeid":35,"35_tips_s_day_month":202405})");
  SpUtilHelper::init(path());
  EXPECT_FALSE(SpUtilHelper::isBlindMode());
  EXPECT_EQ(SpUtilHelper::storeId(), 35);
  // The store id is put in front of the key, so store 35 finds the value written above under
  // 35_tips_s_day_month.
  EXPECT_EQ(Prefs::tipsStartDayMonth.at(35).key, QStringLiteral("35_tips_s_day_month"));
  EXPECT_EQ(Prefs::tipsLastDayMonth.at(0).key, QStringLiteral("0_tips_l_day_month"));
  EXPECT_EQ(SpUtil::get(Prefs::tipsStartDayMonth.at(35)), 202405);
}
