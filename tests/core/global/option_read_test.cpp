/*
 * Checks how option texts cached in GlobalInfo turn into typed values. StoreOptionUtils looks an
 * option up in storeOptions and takes its key, type and default from a table. BossOptionUtils
 * works on bossOptions by plain key, and the print variants read a list handed in by the caller.
 * Tests fill those lists with records made by opt(), read them back, and finally merge new records
 * through saveOptions. The lists are shared statics, so the session is cleared around each test.
 */
#include <gtest/gtest.h>

#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"

using namespace tallora;

namespace {

// A nullopt value makes a record that exists without a value, which differs from a record holding
// an empty text.
StoreOption opt(const char* key, std::optional<QString> value, std::optional<qint64> cloudId = std::nullopt) {
  StoreOption o;
  o.key = QString::fromUtf8(key);
  o.value = std::move(value);
  o.cloudId = cloudId;
  return o;
}

QString key(ZELKIOption o) { return zelkiOptionKey(o); }

class OptionReadTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalInfo::clearData(); }
  void TearDown() override { GlobalInfo::clearData(); }
};

}  // namespace

TEST_F(OptionReadTest, EmptyCacheReadsEveryDefaultWithItsType) {
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_ENABLE), QVariant(true));
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_ROOM), QVariant(false));
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_EVERYDAY_RESET_TIME),
            QVariant::fromValue<qint64>(480));
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_REST_TIME), QVariant::fromValue<qint64>(300));
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::SORT_EMPLOYEE), QVariant(QStringLiteral("[]")));
  EXPECT_TRUE(StoreOptionUtils::getOptionListByKey<qint64>(ZELKIOption::SORT_EMPLOYEE).isEmpty());
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_TURN_TYPE), QVariant(QString()));
  const QVariant f = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CREATE_VALUE);
  EXPECT_EQ(f.typeId(), QMetaType::Double);
  EXPECT_EQ(f.toDouble(), 0.0);

  // Every option reads with the type its table names, whatever its default.
  for (ZELKIOption o : enumValues<ZELKIOption>()) {
    // Indexed by the position of the option's type: integer, bool, text, double. A change in that
    // enum's order has to be repeated here. The type id is compared because QVariant's equality
    // converts between number types and would accept an int for a qint64.
    const int expected[] = {QMetaType::LongLong, QMetaType::Bool, QMetaType::QString, QMetaType::Double};
    EXPECT_EQ(StoreOptionUtils::getOptionByKey(o).typeId(), expected[enumIndex(zelkiOptionType(o))])
        << enumName(o);
  }
}

// The fallbacks differ by type. An integer that doesn't parse gives the option's default, so
// "12.5" reads as 480 and not as 12. A double gives 0.0, and a bool gives false even where the
// default is true.
TEST_F(OptionReadTest, CachedTextsParseByTypeWithTheirFallbacks) {
  struct Case {
    ZELKIOption option;
    std::optional<QString> cached;
    QVariant expected;
  } cases[] = {
      {ZELKIOption::QUEUE_ENABLE, QStringLiteral("True"), QVariant(false)},  // only "true" is true
      {ZELKIOption::QUEUE_ENABLE, QStringLiteral("1"), QVariant(false)},
      {ZELKIOption::ENABLE_ROOM, QStringLiteral("true"), QVariant(true)},
      {ZELKIOption::QUEUE_EVERYDAY_RESET_TIME, QStringLiteral("abc"), QVariant::fromValue<qint64>(480)},
      {ZELKIOption::QUEUE_EVERYDAY_RESET_TIME, QStringLiteral("12.5"), QVariant::fromValue<qint64>(480)},
      {ZELKIOption::QUEUE_EVERYDAY_RESET_TIME, QStringLiteral("-15"), QVariant::fromValue<qint64>(-15)},
      {ZELKIOption::DEDUCT_CHARGE_VALUE, QStringLiteral("abc"), QVariant(0.0)},  // not the default
      {ZELKIOption::DEDUCT_CHARGE_VALUE, QStringLiteral("2.5"), QVariant(2.5)},
      {ZELKIOption::QUEUE_TURN_TYPE, QStringLiteral("[\"APPOINT\"]"), QVariant(QStringLiteral("[\"APPOINT\"]"))},
      // A record without a value counts as no record.
      {ZELKIOption::RESERVATION_REST_TIME, std::nullopt, QVariant::fromValue<qint64>(300)},
      {ZELKIOption::QUEUE_ENABLE, std::nullopt, QVariant(true)},
  };
  for (const Case& c : cases) {
    // The unrelated record in front makes sure the option is found by its key and not by its
    // position.
    GlobalInfo::storeOptions = {opt("other", QStringLiteral("x")), opt(zelkiOptionInfo(c.option).key, c.cached)};
    EXPECT_EQ(StoreOptionUtils::getOptionByKey(c.option), c.expected)
        << enumName(c.option) << " " << c.cached.value_or(QStringLiteral("<none>")).toStdString();
  }
}

TEST_F(OptionReadTest, FirstRecordOfAKeyWinsAndKeysAreExactTexts) {
  GlobalInfo::storeOptions = {opt("WORKQUEUE.TURN.ON", QStringLiteral("false")),
                              opt("workqueue.turn.on", QStringLiteral("false")),
                              opt("workqueue.turn.on", QStringLiteral("true"))};
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_ENABLE), QVariant(false));
  // Leaves the upper-case "false" in front of the lower-case "true". Reading true now proves that
  // the differently cased key is passed over.
  GlobalInfo::storeOptions.removeAt(1);
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_ENABLE), QVariant(true));
}

// A text that is no JSON list, be it broken, an object or a string, reads as an empty list and not
// as an error.
TEST_F(OptionReadTest, ListOptionsReadAsJsonListsInOrder) {
  const QString sort = key(ZELKIOption::SORT_EMPLOYEE);
  struct Case {
    std::optional<QString> cached;
    QList<qint64> expected;
  } cases[] = {
      {QStringLiteral(""), {}},
      {QStringLiteral("[3,1,2]"), {3, 1, 2}},
      {QStringLiteral("[3,\n1]"), {3, 1}},
      {QStringLiteral("not json"), {}},
      {QStringLiteral("{\"a\":1}"), {}},
      {QStringLiteral("\"\""), {}},
  };
  for (const Case& c : cases) {
    GlobalInfo::storeOptions = {opt("order_employee_arr", c.cached)};
    EXPECT_EQ(StoreOptionUtils::getOptionListByKey<qint64>(ZELKIOption::SORT_EMPLOYEE), c.expected)
        << c.cached.value_or(QString()).toStdString();
  }
  GlobalInfo::storeOptions = {opt("account_wxh_remark_setting", QStringLiteral("[\"姓名\",\"电话\"]"))};
  EXPECT_EQ(StoreOptionUtils::getOptionListByKey<QString>(ZELKIOption::ACCOUNT_WXH_REMARK_SETTING),
            (QList<QString>{QStringLiteral("姓名"), QStringLiteral("电话")}));
}

TEST_F(OptionReadTest, TestPrintReadsTheGivenRecordsNotTheCache) {
  // The cached 7 must not turn up in any of the answers below.
  GlobalInfo::storeOptions = {opt("print_setting_consumeprint", QStringLiteral("7"))};
  // No list: fixed zero values for numbers and bools, the option's own default for texts.
  EXPECT_EQ(StoreOptionUtils::getPrintestOptionByKey(ZELKIOption::PRINT_METHOD_CONSUME, nullptr),
            QVariant::fromValue<qint64>(0));
  // The same option reads as true from an empty cache, because there its own default applies.
  EXPECT_EQ(StoreOptionUtils::getPrintestOptionByKey(ZELKIOption::QUEUE_ENABLE, nullptr), QVariant(false));
  EXPECT_EQ(StoreOptionUtils::getPrintestOptionByKey(ZELKIOption::DEDUCT_CREATE_VALUE, nullptr), QVariant(0.0));
  EXPECT_EQ(StoreOptionUtils::getPrintestOptionByKey(ZELKIOption::SORT_GRADE, nullptr),
            QVariant(QStringLiteral("[]")));

  // Values as they might stand in a form, two of them unreadable for their type: "yes" for a bool
  // and "x" for a double.
  const QList<StoreOption> unsaved = {opt("print_setting_consumeprint", QStringLiteral("1")),
                                      opt("workqueue.turn.on", QStringLiteral("yes")),
                                      opt("card_deduct_value", QStringLiteral("x")),
                                      opt("print_setting_address", QStringLiteral("北京路1号"))};
  EXPECT_EQ(StoreOptionUtils::getPrintestOptionByKey(ZELKIOption::PRINT_METHOD_CONSUME, &unsaved),
            QVariant::fromValue<qint64>(1));
  // With a list given, an unreadable value comes back as a null QVariant, neither false nor 0 nor
  // the default, so a caller has to test for it before converting.
  EXPECT_TRUE(StoreOptionUtils::getPrintestOptionByKey(ZELKIOption::QUEUE_ENABLE, &unsaved).isNull());
  EXPECT_TRUE(StoreOptionUtils::getPrintestOptionByKey(ZELKIOption::DEDUCT_CREATE_VALUE, &unsaved).isNull());
  EXPECT_EQ(StoreOptionUtils::getPrintestOptionByKey(ZELKIOption::PRINT_EXTRA_ADDRESS, &unsaved),
            QVariant(QStringLiteral("北京路1号")));
  EXPECT_EQ(StoreOptionUtils::getPrinttestOptionStringByKey(QStringLiteral("print_setting_address"), &unsaved,
                                                            QStringLiteral("d")),
            QStringLiteral("北京路1号"));
  // Without a list, the text variant returns the default passed in by the caller.
  EXPECT_EQ(StoreOptionUtils::getPrinttestOptionStringByKey(QStringLiteral("missing"), nullptr, QStringLiteral("d")),
            QStringLiteral("d"));
}

TEST_F(OptionReadTest, OperatorOptionsHaveNoDefaultsButZeroAndFalse) {
  EXPECT_EQ(BossOptionUtils::getOptionStringByKey(QStringLiteral("vip_points_turn_on")), QString());
  EXPECT_FALSE(BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on")));
  EXPECT_EQ(BossOptionUtils::getOptionIntByKey(QStringLiteral("customer_pay_ratio")), 0);
  EXPECT_EQ(BossOptionUtils::getOptionDoubleByKey(QStringLiteral("x")), 0.0);

  // The same key in the store's list must not answer for the operator's.
  GlobalInfo::storeOptions = {opt("vip_points_turn_on", QStringLiteral("true"))};  // the other scope
  EXPECT_FALSE(BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on")));

  // Parsing is as strict as for the store: "TRUE" is not true. An integer that doesn't parse gives
  // 0 here, as there is no table of defaults to fall back on.
  GlobalInfo::bossOptions = {opt("vip_points_turn_on", QStringLiteral("true")),
                             opt("vip_points_cal_style", QStringLiteral("2")),
                             opt("customer_pay_ratio", QStringLiteral("abc")),
                             opt("vip_storedcard_consumepoints_exchangevalue", QStringLiteral("0.5")),
                             opt("search_customer_mode", QStringLiteral("TRUE"))};
  EXPECT_TRUE(BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on")));
  EXPECT_EQ(BossOptionUtils::getOptionIntByKey(QStringLiteral("vip_points_cal_style")), 2);
  EXPECT_EQ(BossOptionUtils::getOptionIntByKey(QStringLiteral("customer_pay_ratio")), 0);
  EXPECT_EQ(BossOptionUtils::getOptionDoubleByKey(QStringLiteral("vip_storedcard_consumepoints_exchangevalue")), 0.5);
  EXPECT_FALSE(BossOptionUtils::getOptionBoolByKey(QStringLiteral("search_customer_mode")));
}

TEST_F(OptionReadTest, BatchMergesReplaceByKeyInEachScope) {
  GlobalInfo::storeOptions = {opt("a", QStringLiteral("1")), opt("b", QStringLiteral("1")),
                              opt("a", QStringLiteral("old"))};
  // Each cached record whose key comes in is dropped, both records of a included, and the new ones
  // are added at the end. What is left is b, then a with 2, then c with 4.
  StoreOptionUtils::saveOptions({opt("a", QStringLiteral("2")), opt("c", QStringLiteral("3")),
                                 opt("c", QStringLiteral("4"))});
  ASSERT_EQ(GlobalInfo::storeOptions.size(), 3);
  EXPECT_EQ(GlobalInfo::storeOptions[0].key, QStringLiteral("b"));
  EXPECT_EQ(GlobalInfo::storeOptions[1].value, QStringLiteral("2"));
  EXPECT_EQ(GlobalInfo::storeOptions[2].value, QStringLiteral("4"));  // the later record of a key wins
  EXPECT_TRUE(GlobalInfo::bossOptions.isEmpty());

  BossOptionUtils::saveOptions({opt("vip_points_turn_on", QStringLiteral("true"), 9)});
  // Saving the same key again replaces the record, so the list still holds one entry, now with the
  // newer value.
  BossOptionUtils::saveOptions({opt("vip_points_turn_on", QStringLiteral("false"), 9)});
  ASSERT_EQ(GlobalInfo::bossOptions.size(), 1);
  EXPECT_EQ(GlobalInfo::bossOptions[0].value, QStringLiteral("false"));
  // Merging into the operator's list leaves the store's three records alone, just as the store's
  // merge left the operator's list empty.
  EXPECT_EQ(GlobalInfo::storeOptions.size(), 3);
}
