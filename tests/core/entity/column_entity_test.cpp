/*
 * Checks that a table column survives the trip to JSON and back, above all its width. An unset
 * width is NaN in memory, which JSON cannot hold, so it is written as null and null is read back
 * as NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/entity/column_entity.h"

namespace tallora {
namespace {

TEST(ColumnEntity, JsonKeysAndWidth) {
  const ColumnEntity sized(QStringLiteral("姓名"), QStringLiteral("name"), 60);
  EXPECT_EQ(dumpJson(sized.toJson()), R"({"name":"姓名","column":"name","width":60})") << "a whole width as an integer";
  EXPECT_EQ(dumpJson(ColumnEntity(QStringLiteral("a"), QStringLiteral("a"), 60.5).toJson()),
            R"({"name":"a","column":"a","width":60.5})");
  // Reading is lenient: a width sent as text still becomes the number 88.5.
  const ColumnEntity back = ColumnEntity::fromJson(parseJsonLenient(R"({"name":"余额","column":"balance","width":"88.5"})"));
  EXPECT_EQ(back.name, QStringLiteral("余额"));
  EXPECT_EQ(back.column, QStringLiteral("balance"));
  EXPECT_DOUBLE_EQ(back.width, 88.5);
}

TEST(ColumnEntity, UnsetWidthStaysValidJson) {
  const ColumnEntity unsized(QStringLiteral("性别"), QStringLiteral("sex"));
  EXPECT_FALSE(unsized.hasWidth());
  EXPECT_EQ(dumpJson(unsized.toJson()), R"({"name":"性别","column":"sex","width":null})");
  EXPECT_TRUE(std::isnan(ColumnEntity::fromJson(parseJsonLenient(R"({"width":null})")).width));
  // Text that is no number counts as unset, not as 0.
  EXPECT_TRUE(std::isnan(ColumnEntity::fromJson(parseJsonLenient(R"({"width":"abc"})")).width));
}

}  // namespace
}  // namespace tallora
