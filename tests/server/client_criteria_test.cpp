#include <gtest/gtest.h>

#include <QDateTime>

#include "core/utils/criteria_utils.h"
#include "lib/criteria.h"

using tallora::CriterionUtils;
using tallora::Json;
using tallora::standin::Criteria;

namespace {

// What the client's builders write is what the stand-in reads, with the same meaning.
TEST(ClientCriteria, TextsBuiltByTheClientParseAndMatch) {
  const QDateTime start = QDateTime::fromString("2024-03-01 03:00:00", "yyyy-MM-dd HH:mm:ss");
  const QDateTime end = start.addDays(1);
  // The values sit on edges: cdate equals the end of the range, which between leaves out and
  // betweenEq takes in; name holds a quote; big lies beyond 64-bit integers.
  const Json r{{"id", 12},          {"name", "O'Neil 王"}, {"tel", "13900139001"},
               {"money", 80.0},     {"bonus", 10.0},       {"day", 315},
               {"storeId", 2},      {"cdate", end.toMSecsSinceEpoch()},
               {"wx", true},        {"big", 1e21}};
  // The and_ row includes an empty QString, which must drop out without spoiling the text.
  const struct {
    QString criteria;
    bool matches;
  } cases[] = {
      {CriterionUtils::eq("id", 12), true},
      {CriterionUtils::eq("tel", QStringLiteral("13900139001")), true},
      {CriterionUtils::eq("name", QStringLiteral("O'Neil 王")), true},
      {CriterionUtils::like("name", QStringLiteral("'Neil")), true},
      {CriterionUtils::like("name", QStringLiteral("O'N"), false, true), true},
      {CriterionUtils::like("name", QStringLiteral("Neil"), false, false), false},
      {CriterionUtils::ne("wx", true), false},
      {CriterionUtils::ge("money", 80.0), true},
      {CriterionUtils::gt("big", 1e20), true},
      {CriterionUtils::lt("money", -1), false},
      {CriterionUtils::inIds({3, 12}), true},
      {CriterionUtils::between(start, end), false},
      {CriterionUtils::betweenEq("cdate", start, end), true},
      {CriterionUtils::betweenIntEq(301, 331), true},
      {CriterionUtils::sumlt(100), true},
      {CriterionUtils::eqOrs(QList<qint64>{1, 2}), true},
      {CriterionUtils::and_({CriterionUtils::eq("id", 12), QString(), CriterionUtils::or_(
                                 CriterionUtils::eq("day", 1), CriterionUtils::eq("storeId", 2))}),
       true},
      {CriterionUtils::ors({CriterionUtils::like("tel", "0139"), CriterionUtils::like("name", "李")}), true},
  };
  for (const auto& c : cases) {
    QString error;
    const auto parsed = Criteria::parse(c.criteria, &error);
    // Must stop here on a failed parse, since the next line dereferences the result.
    ASSERT_TRUE(parsed) << c.criteria.toStdString() << ": " << error.toStdString();
    EXPECT_EQ(parsed->matches(r), c.matches) << c.criteria.toStdString();
  }
}

}  // namespace
