/*
 * Guards the table of server options, in which every option has a key, a value type, a default
 * written as text, a description and a mark. One test samples rows by hand, and another walks the
 * whole table for rules that every row must keep. The last test pins the few options whose mark is
 * not zero.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/enums/zelki_option.h"

using namespace tallora;

namespace {

TEST(ZelkiOption, CountsAndNames) {
  EXPECT_EQ(enumCount<ZELKIOption>(), 123u);
  EXPECT_EQ(enumCount<Class>(), 4u);
  EXPECT_EQ(enumText(ZELKIOption::QUEUE_ENABLE), "ZELKIOption.QUEUE_ENABLE");
  // The keyword-spelt enumerators keep their wire names.
  EXPECT_EQ(enumNameQ(Class::int_), "int");
  EXPECT_EQ(enumNameQ(Class::bool_), "bool");
  EXPECT_EQ(enumNameQ(Class::float_), "float");
  // String is no C++ keyword, so its enumerator and its wire name are spelt alike.
  EXPECT_EQ(enumByName<Class>(QStringLiteral("String")), Class::String);
}

TEST(ZelkiOption, KeysTypesAndDefaults) {
  struct Case {
    ZELKIOption option;
    const char* key;
    Class type;
    const char* defaultValue;
  };
  // Keys follow no single pattern: QUEUE_ENABLE is kept under "workqueue.turn.on". They cannot be
  // derived from the enumerator, so renaming an enumerator must leave its key untouched. Defaults
  // are text whatever the type, for example "480" for an int_.
  const Case cases[] = {
      {ZELKIOption::VIP_CONSUME_SHOW_POINTS, "vip_consume_show_points", Class::bool_, "true"},
      {ZELKIOption::QUEUE_ENABLE, "workqueue.turn.on", Class::bool_, "true"},
      {ZELKIOption::ORDER_ASSIGN_ALL_AFTER_CREATE, "driectWorking", Class::bool_, "false"},
      {ZELKIOption::ENABLE_ROOM, "workorder_room_enabled", Class::bool_, "false"},
      {ZELKIOption::QUEUE_EVERYDAY_RESET_TIME, "workqueue.turn.time", Class::int_, "480"},
      {ZELKIOption::RESERVATION_REST_TIME, "reservation_rest_time", Class::int_, "300"},
      {ZELKIOption::QUEUE_TURN_TYPE, "workqueue.turn.type", Class::String, ""},
      {ZELKIOption::SORT_EMPLOYEE, "order_employee_arr", Class::String, "[]"},
      {ZELKIOption::DEDUCT_CREATE_VALUE, "card_deduct_value", Class::float_, "0"},
      {ZELKIOption::PRINT_EMPLOYEE_NUMBER, "print_setting_is_print_employeeNumber", Class::int_, "0"},
      {ZELKIOption::ORDER_ASSIGN_STAFF_FIRST, "order_assign_staff_first", Class::bool_, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.option).data());
    EXPECT_EQ(zelkiOptionKey(c.option), QString::fromUtf8(c.key));
    EXPECT_EQ(zelkiOptionType(c.option), c.type);
    EXPECT_EQ(zelkiOptionDefault(c.option), QString::fromUtf8(c.defaultValue));
  }
  EXPECT_EQ(zelkiOptionDescription(ZELKIOption::QUEUE_ENABLE), "是否启用排钟");
}

// Every default must read back in its own type, and no two options may share a server key,
// or two settings would overwrite each other.
TEST(ZelkiOption, TableIsConsistent) {
  QSet<QString> keys;
  QList<ZELKIOption> floats;
  for (ZELKIOption o : enumValues<ZELKIOption>()) {
    SCOPED_TRACE(enumName(o).data());
    const QString def = zelkiOptionDefault(o);
    // Starts as true so that a String option, which accepts any text, passes without parsing.
    bool ok = true;
    switch (zelkiOptionType(o)) {
      // Qt clears ok for text that is not a number, including empty text, so a numeric option
      // cannot have an empty default.
      case Class::int_: def.toLongLong(&ok); break;
      // Only these two lower-case spellings count; "1" or "True" would fail.
      case Class::bool_: ok = def == "true" || def == "false"; break;
      case Class::float_: def.toDouble(&ok); floats.push_back(o); break;
      case Class::String: break;
    }
    EXPECT_TRUE(ok) << def.toStdString();
    EXPECT_FALSE(zelkiOptionKey(o).isEmpty());
    // Has to come before the insert, or each key would find itself.
    EXPECT_FALSE(keys.contains(zelkiOptionKey(o)));
    keys.insert(zelkiOptionKey(o));
    // Works both ways: a SORT_ option must have no description, and any other option must have
    // one.
    const bool sort = enumName(o).starts_with("SORT_");
    EXPECT_EQ(zelkiOptionDescription(o).isEmpty(), sort);
  }
  EXPECT_EQ(floats, (QList<ZELKIOption>{ZELKIOption::DEDUCT_CREATE_VALUE,
                                        ZELKIOption::DEDUCT_CHARGE_VALUE}));
}

TEST(ZelkiOption, MarksAreZeroButForTheListedOptions) {
  int nonZero = 0;
  for (ZELKIOption o : enumValues<ZELKIOption>())
    if (zelkiOptionInfo(o).mark != 0) ++nonZero;
  // The mark is 0 unless a row says otherwise, so giving one more option a mark changes this
  // count.
  EXPECT_EQ(nonZero, 10);
  EXPECT_EQ(zelkiOptionInfo(ZELKIOption::PRINT_METHOD_SHEET).mark, 3);
  EXPECT_EQ(zelkiOptionInfo(ZELKIOption::VIP_EXPIRED_METHOD_CONSUME).mark, 6);
  EXPECT_EQ(zelkiOptionInfo(ZELKIOption::ONCE_CARD_EXPIRED_CONSUME).mark, 2);
}

}  // namespace
