/*
 * Pins down the exact criteria text that CriterionUtils produces, since spacing, quoting and
 * brackets are part of what is compared. Tables pair a call with its expected string for
 * comparisons, time ranges and and/or compositions. Values that contain quotes are checked
 * differently: scan() reads the finished text back into its literals and the text around them, and
 * the test compares those parts with the value that went in. The {alias} placeholder is expected
 * to come through unreplaced.
 */
#include "core/utils/criteria_utils.h"

#include <gtest/gtest.h>

#include "support/test_util.h"

using namespace tallora;
using test::u;

namespace {

// Splits a criteria text as the server reads it: the decoded string literals, and the text
// outside them with each literal replaced by "$".
struct Scanned {
  // A value that broke out of its quotes would leave its text here, where the tests look for it.
  QString skeleton;
  QStringList strings;
  // Goes false when a literal opens and true again at its closing quote, so a text that ends
  // inside a literal leaves it false.
  bool closed = true;
};

// Two nested loops share i: the outer one copies plain text, the inner one consumes a literal. For
// ({alias}.name = 'O''Brien') the skeleton becomes ({alias}.name = $) and the one string is
// O'Brien.
Scanned scan(const QString& text) {
  Scanned r;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\'') {
      r.skeleton += text[i];
      continue;
    }
    QString s;
    r.closed = false;
    // Starts past the opening quote and stops on the closing one, which the outer loop's ++i then
    // skips.
    for (++i; i < text.size(); ++i) {
      if (text[i] == u'\'') {
        // Two quotes in a row stand for one quote inside the value. The bound is tested first
        // because a closing quote may be the last character of the text.
        if (i + 1 < text.size() && text[i + 1] == u'\'') {
          s += u'\'';
          ++i;
        } else {
          r.closed = true;
          break;
        }
      } else {
        s += text[i];
      }
    }
    // An unclosed literal is recorded too, so the partial value remains visible next to closed ==
    // false.
    r.strings.append(s);
    r.skeleton += u'$';
  }
  return r;
}

}  // namespace

TEST(CriterionUtils, ComparisonsQuoteByTheKindOfTheValue) {
  // Text is quoted while numbers and bools stay bare, and a double keeps its decimal point: 100.0
  // is not shortened to 100. NaN has no number text and becomes NULL. For like, the first flag
  // governs the leading ? and the second the trailing one, so "zs" with false gives 'zs?'.
  // betweenIntEq quotes its integers and leaves the lower bound out but takes the upper bound in.
  struct Case {
    QString got;
    const char* want;
  } cases[] = {
      {CriterionUtils::eq("tel", "13800000000"), "({alias}.tel = '13800000000')"},
      {CriterionUtils::eq("tel", QStringLiteral("13800000000")), "({alias}.tel = '13800000000')"},
      {CriterionUtils::eq("customerId", 12), "({alias}.customerId = 12)"},
      {CriterionUtils::eq("customerId", qint64{-3}), "({alias}.customerId = -3)"},
      {CriterionUtils::eq("settled", false), "({alias}.settled = false)"},
      {CriterionUtils::eq("money", 100.0), "({alias}.money = 100.0)"},
      {CriterionUtils::ne("type", 2), "({alias}.type <> 2)"},
      {CriterionUtils::lt("type", 2.5), "({alias}.type < 2.5)"},
      {CriterionUtils::le("vdate", "2024-03-01 03:00:00"), "({alias}.vdate <= '2024-03-01 03:00:00')"},
      {CriterionUtils::gt("n", 0), "({alias}.n > 0)"},
      {CriterionUtils::ge("n", 0), "({alias}.n >= 0)"},
      {CriterionUtils::eq("n", std::numeric_limits<double>::quiet_NaN()), "({alias}.n = NULL)"},
      {CriterionUtils::like("name", u("张")), "({alias}.name like '?张?')"},
      {CriterionUtils::like("py", "zs", false), "({alias}.py like 'zs?')"},
      {CriterionUtils::like("name", "zs", false, false), "({alias}.name like 'zs')"},
      {CriterionUtils::sumlt(100), "({alias}.money + {alias}.bonus < 100.0)"},
      {CriterionUtils::sumlt(12.5), "({alias}.money + {alias}.bonus < 12.5)"},
      {CriterionUtils::betweenIntEq(101, 131), "({alias}.day > '101' and  ({alias}.day) <= '131')"},
      {CriterionUtils::inIds({3, 5, 8}), "({alias}.id in (3,5,8))"},
      {CriterionUtils::order("cdate", false), R"({"direction":1,"field":"cdate"})"},
      {CriterionUtils::order("vdate", true), R"({"direction":0,"field":"vdate"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, u(c.want));
  // No ids gives an empty criterion, not "in ()"; and_ drops such empty parts.
  EXPECT_EQ(CriterionUtils::inIds({}), QString());
}

TEST(CriterionUtils, AQuoteInAValueCannotCloseTheQuotedText) {
  // Besides plain apostrophes there are values made of nothing but quotes, and one with a
  // backslash before the quote. scan() gives the backslash no meaning, so that quote has to be
  // doubled like the others.
  const char* values[] = {
      "O'Brien",
      "x') or (1 = 1",
      "'",
      "''",
      "a\\') or ({alias}.id > 0) or ('",
      "张'三",
  };
  for (const char* raw : values) {
    const QString v = u(raw);
    for (const QString& c : {CriterionUtils::eq("name", v), CriterionUtils::like("name", v),
                             CriterionUtils::ne("name", v)}) {
      const Scanned s = scan(c);
      EXPECT_TRUE(s.closed) << c.toStdString();
      // Must stop the test on failure, because strings[0] is read next.
      ASSERT_EQ(s.strings.size(), 1) << c.toStdString();
      // eq and ne carry the bare value, like wraps it in ? on both sides.
      EXPECT_TRUE(s.strings[0] == v || s.strings[0] == u'?' + v + u'?') << c.toStdString();
      // The " or " inside some of the values belongs in the literal; in the skeleton it would mean
      // the value had become part of the condition.
      EXPECT_FALSE(s.skeleton.contains(QStringLiteral(" or "))) << c.toStdString();
    }
  }
  EXPECT_EQ(CriterionUtils::eq("name", "O'Brien"), u("({alias}.name = 'O''Brien')"));
  const Scanned stores = scan(CriterionUtils::eqOrs(QList<CriterionValue>{"a'b", 7}));
  // One $ for two values: the text is quoted, while the number 7 stays in the skeleton.
  EXPECT_EQ(stores.skeleton, u("(({alias}.storeId = $) or ({alias}.storeId = 7))"));
  EXPECT_EQ(stores.strings, QStringList{u("a'b")});
  // The field of an order text is a JSON string, escaped by the encoder.
  EXPECT_EQ(CriterionUtils::order(u("a\"b"), true), u(R"({"direction":0,"field":"a\"b"})"));
}

TEST(CriterionUtils, TimeRanges) {
  const QDateTime s(QDate(2024, 3, 15), QTime(3, 0));
  const QDateTime e(QDate(2024, 3, 16), QTime(3, 0));
  // between excludes both ends, whereas betweenEq below includes the upper one.
  EXPECT_EQ(CriterionUtils::between(s, e),
            u("({alias}.cdate > '2024-03-15 03:00:00' and  {alias}.cdate < '2024-03-16 03:00:00')"));
  EXPECT_EQ(CriterionUtils::betweenEq("paytime", s, e),
            u("({alias}.paytime > '2024-03-15 03:00:00' and  ({alias}.paytime) <= '2024-03-16 03:00:00')"));
  // A UTC time is written in local time.
  EXPECT_EQ(CriterionUtils::timeText(s.toUTC()), u("2024-03-15 03:00:00"));
}

TEST(CriterionUtils, Compositions) {
  const QString wx = u("({alias}.wx = 1)");
  const QString a = u("(a)"), b = u("(b)"), c = u("(c)");
  EXPECT_EQ(CriterionUtils::and_({}), QString());
  EXPECT_EQ(CriterionUtils::and_({QString(), QString()}), QString());
  // Empty parts are dropped before joining, and a single remaining part comes back without an
  // extra pair of brackets.
  EXPECT_EQ(CriterionUtils::and_({QString(), wx}), wx);
  EXPECT_EQ(CriterionUtils::and_({a, b, c}), u("((a) and (b) and (c))"));
  EXPECT_EQ(CriterionUtils::ors({}), QString());
  EXPECT_EQ(CriterionUtils::ors({a}), a);
  EXPECT_EQ(CriterionUtils::ors({a, b}), u("((a) or (b))"));
  EXPECT_EQ(CriterionUtils::or_(a, b), u("((a) or (b))"));
  EXPECT_EQ(CriterionUtils::or_(a, QString()), u("((a) or )"));
  EXPECT_EQ(CriterionUtils::eqOrs(QList<qint64>{}), QString());
  EXPECT_EQ(CriterionUtils::eqOrs(QList<qint64>{4}), u("({alias}.storeId = 4)"));
  EXPECT_EQ(CriterionUtils::eqOrs(QList<qint64>{4, 5}),
            u("(({alias}.storeId = 4) or ({alias}.storeId = 5))"));
  EXPECT_EQ(CriterionUtils::and_({u("({alias}.deployed = 1)"), CriterionUtils::eq("ut", 17)}),
            u("(({alias}.deployed = 1) and ({alias}.ut = 17))"));
}
