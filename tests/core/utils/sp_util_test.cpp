/*
 * Checks the table of typed preferences, in which a row joins a key, a type and a default. SpUtil
 * reads and writes a row through whichever PreferenceStore is installed, and falls back to the
 * default when the stored value is absent or of another type. Objects and lists of texts are
 * stored as JSON text. Tests on ScopedMemoryPrefs stay in memory, while those that call
 * SpUtilHelper::init work on a real file and uninstall that store at the end, before their
 * temporary folder goes.
 */
#include "core/utils/sp_util.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/entity/json.h"
#include "core/utils/local_prefs.h"
#include "core/utils/sp_util_helper.h"
#include "platform/prefs/preference_store.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "support/wait.h"

using namespace tallora;

namespace {

// A stored value of a type the row does not have, as a hand-edited or older file holds it.
template <class T>
Json wrongValue();
// The general template has no body, so a row of a further type does not build until a wrong value
// is given for it here. The text "true" must not be taken for the bool.
template <>
Json wrongValue<bool>() { return "true"; }
// Digits in a text are still a text; reading must not parse them.
template <>
Json wrongValue<qint64>() { return "7"; }
// The other way round, a number must not be turned into its digits.
template <>
Json wrongValue<QString>() { return 7; }
template <>
Json wrongValue<Json>() { return Json{{"A1", false}}; }  // an object itself, not its text
template <>
Json wrongValue<QStringList>() { return Json::array({"模板"}); }  // an array itself, not its text

// The default is first read from an emptied store, so one check fits a row of any type and nothing
// left by the row before can answer for it. get hides the wrong value behind the default, while
// find reports that there is no usable value.
template <class T>
void expectWrongTypeReadsTheDefault(const Pref<T>& pref, const char* name) {
  SCOPED_TRACE(name);
  PreferenceStore& store = PreferenceStore::instance();
  store.clear();
  const auto fresh = SpUtil::get(pref);
  store.setValue(QString::fromUtf8(pref.key), wrongValue<T>());
  EXPECT_EQ(SpUtil::get(pref), fresh);
  EXPECT_FALSE(SpUtil::find(pref).has_value());
}

// A file that cannot be opened reads as no bytes, the same as an empty one.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(LocalPrefTable, AbsentKeysReadTheirDeclaredDefaults) {
  test::ScopedMemoryPrefs prefs;
  EXPECT_TRUE(SpUtil::get(Prefs::blindMode));
  EXPECT_EQ(SpUtil::get(Prefs::storeid), 2);
  EXPECT_EQ(SpUtil::get(Prefs::voiceRealVolume), 50);
  EXPECT_EQ(SpUtil::get(Prefs::textScale), 1);
  EXPECT_TRUE(SpUtil::get(Prefs::phoneMainSearchShow));
  EXPECT_FALSE(SpUtil::get(Prefs::linkageShow));
  EXPECT_EQ(SpUtil::get(Prefs::appTheme), QStringLiteral("System"));
  EXPECT_EQ(SpUtil::get(Prefs::appThemeColor), QStringLiteral("normal"));
  EXPECT_EQ(SpUtil::get(Prefs::voiceClosingText), QStringLiteral("请您带好随身物品，欢迎您的下次光临。"));
  EXPECT_EQ(SpUtil::get(Prefs::token), QString());
  EXPECT_EQ(SpUtil::get(Prefs::pcMainDisplay), Json::object());
  // find tells an unset choice from a set one, which get cannot do because it puts the default in
  // its place.
  EXPECT_FALSE(SpUtil::find(Prefs::umengAgree).has_value());
  EXPECT_TRUE(prefs.keys().isEmpty());  // reading writes nothing
}

TEST(LocalPrefTable, EveryRowReadsAValueOfAnotherTypeAsItsDefault) {
  test::ScopedMemoryPrefs prefs;
// The table applies this macro to its rows, so a row added there is checked here without a change
// to this test. The row's name is also turned into text for the failure message.
#define TALLORA_CHECK_ROW(name, type, key, def, meaning) expectWrongTypeReadsTheDefault(Prefs::name, #name);
  TALLORA_LOCAL_PREFS(TALLORA_CHECK_ROW)
#undef TALLORA_CHECK_ROW
  // An integer wants a whole JSON number; a real is no integer.
  prefs.setValue(QStringLiteral("storeid"), 35.0);
  EXPECT_EQ(SpUtil::get(Prefs::storeid), 2);
}

// Writes through one store, compares the file, then opens the file again to show that the values
// came from disk.
TEST(LocalPrefTable, WritesLandInTheFileUnderTheirOwnKeysAndReadBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shared_preferences.json"));
  SpUtilHelper::init(path);
  SpUtil::set(Prefs::blindMode, false);
  SpUtil::set(Prefs::storeid, 35);
  SpUtil::set(Prefs::voiceVolume, 80);
  SpUtil::set(Prefs::username, QStringLiteral("七店"));
  SpUtil::set(Prefs::pcCustomerDisplay, Json{{"A2", false}});
  SpUtil::set(Prefs::tipsStartDayMonth.at(35), 202405);
  SpUtil::set(Prefs::token, QStringLiteral("tk"));  // memory only
  SpUtil::set(Prefs::voiceVolume, 90);
  // Removing takes the key out of the file altogether, so the 90 just written is gone and the
  // reopened store gives the declared 100.
  SpUtil::remove(Prefs::voiceVolume);
  // Both sides are parsed first, so the order of keys and the spacing do not matter.
  // pc_customer_display is expected as a text with escaped quotes, because an object is stored as
  // its text.
  EXPECT_EQ(Json::parse(readFile(path).toStdString()),
            Json::parse(R"({"blindMode":false,"storeid":35,"username":"七店",)"
                        R"("pc_customer_display":"{\"A2\":false}","35_tips_s_day_month":202405})"));

  // Installs a store freshly loaded from the file; without it the reads below could be answered
  // from memory. The token is lost here, as it was never written.
  SpUtilHelper::init(path);
  EXPECT_FALSE(SpUtil::get(Prefs::blindMode));
  EXPECT_EQ(SpUtil::get(Prefs::storeid), 35);
  EXPECT_EQ(SpUtil::get(Prefs::voiceVolume), 100);
  EXPECT_EQ(SpUtil::get(Prefs::username), QStringLiteral("七店"));
  EXPECT_EQ(SpUtil::get(Prefs::pcCustomerDisplay), (Json{{"A2", false}}));
  EXPECT_EQ(SpUtil::get(Prefs::tipsStartDayMonth.at(35)), 202405);
  EXPECT_EQ(SpUtil::get(Prefs::token), QString());
  PreferenceStore::setInstance(nullptr);
}

// A family makes a key from an argument: at(35) puts 35 before the shared ending, so stores and
// the two reminders cannot overwrite each other.
TEST(LocalPrefTable, FamilyMembersHaveTheirOwnKeysAndDefaults) {
  test::ScopedMemoryPrefs prefs;
  EXPECT_EQ(Prefs::tipsStartDayMonth.at(35).key, QStringLiteral("35_tips_s_day_month"));
  EXPECT_EQ(Prefs::tipsLastDayMonth.at(0).key, QStringLiteral("0_tips_l_day_month"));
  SpUtil::set(Prefs::tipsStartDayMonth.at(35), 202405);
  EXPECT_EQ(SpUtil::get(Prefs::tipsStartDayMonth.at(36)), 0);  // another store's
  EXPECT_EQ(SpUtil::get(Prefs::tipsLastDayMonth.at(35)), 0);   // the other reminder's

  // A function key's binding is named after the function; absent, the function's own key.
  const PrefKey<qint64> openBill = Prefs::functionKey.at(QStringLiteral("functionkey_open_bill"), 1);
  EXPECT_EQ(openBill.key, QStringLiteral("functionkey_open_bill"));
  EXPECT_EQ(SpUtil::get(openBill), 1);
  // F5 is a text where an integer is wanted, so the default 1 still answers.
  prefs.putString(openBill.key, QStringLiteral("F5"));
  EXPECT_EQ(SpUtil::get(openBill), 1);
  // A stored 0 is a value of its own and must not be mistaken for an absent one.
  SpUtil::set(openBill, 0);
  EXPECT_EQ(SpUtil::get(openBill), 0);
}

// Empty, cut off and non-JSON texts all read as an empty object, and so does [1], which is valid
// JSON but no object.
TEST(LocalPrefTable, JsonObjectsAreKeptAsTextAndUnreadableTextGivesTheDefault) {
  test::ScopedMemoryPrefs prefs;
  struct Case {
    const char* text;
    Json want;
  } cases[] = {
      {"", Json::object()},
      {"{\"A1\":false,\"A3\":true}", Json{{"A1", false}, {"A3", true}}},
      {"[1]", Json::object()},
      {"{\"A1\":", Json::object()},
      {"不是JSON", Json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Puts the raw text into the store directly, since SpUtil::set would write well-formed text.
    prefs.putString(QStringLiteral("pc_main_display"), QString::fromUtf8(c.text));
    EXPECT_EQ(SpUtil::get(Prefs::pcMainDisplay), c.want);
  }
}

TEST(LocalPrefTable, ListsOfTextsAreKeptAsTheTextOfAJsonArray) {
  test::ScopedMemoryPrefs prefs;
  SpUtil::set(Prefs::smsTemplates, QStringList{QStringLiteral("您好，\"会员\""), QString()});
  // Json built from a string is a JSON text and is not parsed, so this compares the stored
  // characters exactly: quotes escaped, no blanks, the empty entry kept.
  EXPECT_EQ(prefs.value(QStringLiteral("sms_template_content_key")), Json(R"(["您好，\"会员\"",""])"));
  EXPECT_EQ(SpUtil::get(Prefs::smsTemplates), (QStringList{QStringLiteral("您好，\"会员\""), QString()}));

  // One foreign entry costs just that entry, but a text that is no complete array gives an empty
  // list: the cut off array does not yield its first entry.
  struct Case {
    const char* text;
    QStringList want;
  } cases[] = {
      {"", {}},
      {"[]", {}},
      {"[\"甲\",3,null,\"乙\"]", {QStringLiteral("甲"), QStringLiteral("乙")}},  // entries that are no text left out
      {"{\"a\":\"甲\"}", {}},
      {"[\"甲\"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    prefs.putString(QStringLiteral("sms_template_content_key"), QString::fromUtf8(c.text));
    EXPECT_EQ(SpUtil::get(Prefs::smsTemplates), c.want);
  }
}

TEST(LocalPrefTable, AProblemWithTheFileReachesTheUserOnceTheEventLoopRuns) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shared_preferences.json"));
  {
    // The inner block closes the file, so the broken text is on disk before the store opens it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"storeid\":");
  }
  test::RecordingUiHooks ui;
  SpUtilHelper::init(path);
  EXPECT_TRUE(ui.toasts.isEmpty());  // no window yet
  // The notice is queued while the store is being set up and is delivered here.
  test::drainEvents();
  ASSERT_EQ(ui.toasts.size(), 1);
  EXPECT_TRUE(ui.toasts.first().startsWith(QStringLiteral("设置文件已损坏"))) << qPrintable(ui.toasts.first());
  EXPECT_EQ(SpUtil::get(Prefs::storeid), 2);
  PreferenceStore::setInstance(nullptr);
}
