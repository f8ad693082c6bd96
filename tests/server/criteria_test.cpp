/*
 * Checks the filter language in which list searches send their conditions, from reading the text
 * to deciding whether a record matches. Criteria::parse gives either a usable condition or an
 * empty result with a message, and matches then evaluates the condition on a JSON record. Accepted
 * texts run against one fixed member record, while refused texts must also leave a message.
 * Separate tests pin the limits on nesting and length and show that long but flat conditions still
 * work. The ordering of values is tested on its own at the end, without a condition.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "lib/criteria.h"

using tallora::Json;
using tallora::standin::Criteria;
using tallora::standin::EnumFields;

namespace {

// The record the conditions are evaluated on. Its values cover the special cases: vdate is null
// while the field "missing" is absent, remark is empty, note holds a quote, role holds an enum
// name, and onceCardInfos is the text "[]", not an array.
Json member() {
  // The format names no zone, so this is local time and the millisecond value depends on the
  // machine. The cdate cases therefore rely on their texts being read in the same zone.
  const qint64 noonOfMarch1 = QDateTime::fromString("2024-03-01 12:00:00", "yyyy-MM-dd HH:mm:ss").toMSecsSinceEpoch();
  return Json{{"id", 12},       {"name", "陈晓梅"},  {"serial", "8001"}, {"tel", "13900139001"},
              {"py", "cxm"},    {"money", 100.0},   {"bonus", 20.5},    {"settled", true},
              {"remark", ""},   {"vdate", nullptr}, {"role", "CASHIER"}, {"cdate", noonOfMarch1},
              {"note", "it's"}, {"onceCardInfos", "[]"}};
}

// The criteria point to string literals, which live as long as the program, so copying a case is
// cheap and leaves no dangling pointer.
struct Case {
  const char* criteria;
  bool matches;
};

class CriteriaMatch : public ::testing::TestWithParam<Case> {};

TEST_P(CriteriaMatch, EvaluatesOnTheRecord) {
  QString error;
  const auto c = Criteria::parse(QString::fromUtf8(GetParam().criteria), &error);
  // Must stop the test, since the next step dereferences the result. It also tells a text that
  // could not be read from one that gave the wrong answer.
  ASSERT_TRUE(c) << GetParam().criteria << ": " << error.toStdString();
  // The position in the list is the number a condition may use: 0 is EMPLOYEE, 1 is CASHIER, 3 is
  // BOSS. The member's CASHIER thus satisfies both role = 1 and role != 3.
  const EnumFields enums{{"role", {"EMPLOYEE", "CASHIER", "MANAGER", "BOSS"}}};
  EXPECT_EQ(c->matches(member(), &enums), GetParam().matches) << GetParam().criteria;
}

// An empty condition matches. In a pattern ? stands for any run of characters, so 陈? finds 陈晓梅,
// while 晓 without ? has to equal the whole name. Length counts characters: the name gives 3, not
// its 9 UTF-8 bytes. Money plus bonus is 120.5, hence above 120. With cdate exactly at noon, >
// '2024-03-01 12:00:00' is false and <= the same time is true.
INSTANTIATE_TEST_SUITE_P(
    Grammar, CriteriaMatch,
    ::testing::Values(
        Case{"", true}, Case{"   ", true},
        Case{"({alias}.id = 12)", true}, Case{"({alias}.id <> 12)", false}, Case{"({alias}.id != 11)", true},
        Case{"({alias}.id < 13)", true}, Case{"({alias}.id <= 12)", true}, Case{"({alias}.id > 12)", false},
        Case{"({alias}.id >= 12)", true},
        // A text of digits compares as text with text fields and as a number with numbers.
        Case{"({alias}.tel = '13900139001')", true}, Case{"({alias}.id = '12')", true},
        Case{"({alias}.name like '?晓?')", true}, Case{"({alias}.name like '陈?')", true},
        Case{"({alias}.name like '?梅')", true}, Case{"({alias}.name like '晓')", false},
        Case{"({alias}.py like 'CX?')", true},  // search ignores case
        Case{"({alias}.name like '陈晓梅')", true},
        Case{"({alias}.note = 'it''s')", true},
        Case{"({alias}.id in (3,12,15))", true}, Case{"({alias}.id in (3))", false},
        Case{"({alias}.vdate is NULL)", true}, Case{"({alias}.vdate is NOT NULL)", false},
        Case{"({alias}.missing is null)", true}, Case{"({alias}.onceCardInfos is NOT NULL)", true},
        Case{"({alias}.remark <> '')", false}, Case{"(length({alias}.remark) > 0)", false},
        Case{"(length({alias}.name) = 3)", true},
        Case{"({alias}.settled = true)", true}, Case{"({alias}.settled = false)", false},
        Case{"({alias}.money + {alias}.bonus > 120)", true}, Case{"({alias}.money + {alias}.bonus < 120.0)", false},
        Case{"({alias}.money <> {alias}.bonus)", true},
        // Missing values make a comparison false, as in SQL.
        Case{"({alias}.vdate < 5)", false}, Case{"({alias}.vdate <> 5)", false},
        Case{"(({alias}.id = 1) or ({alias}.id = 12))", true},
        Case{"(({alias}.id = 12) and ({alias}.money = 99))", false},
        Case{"({alias}.id = 1 or {alias}.id = 2 or {alias}.id = 12) and ({alias}.money >= 100)", true},
        Case{"((({alias}.id = 12) and ({alias}.py = 'cxm')) or ({alias}.id = 3))", true},
        // Times written as text against epoch milliseconds: start excluded, end included.
        Case{"({alias}.cdate > '2024-03-01 03:00:00' and  ({alias}.cdate) <= '2024-03-02 03:00:00')", true},
        Case{"({alias}.cdate > '2024-03-01 12:00:00' and  {alias}.cdate < '2024-03-02 03:00:00')", false},
        Case{"({alias}.cdate > '2024-02-29 12:00:00' and  ({alias}.cdate) <= '2024-03-01 12:00:00')", true},
        // Enumerations by position where the record holds their names.
        Case{"({alias}.role = 1)", true}, Case{"({alias}.role != 3)", true}, Case{"({alias}.role = 'CASHIER')", true},
        Case{"({alias}.money > -1)", true}));

// Goes through broken texts by kind: unfinished or unbalanced ones, unknown operators, functions
// and prefixes, a bare value where a comparison is needed, and extra text after a complete
// condition. That last kind shows that the whole text has to be read, not just a valid beginning.
TEST(CriteriaSyntax, RefusesWhatItCannotRead) {
  for (const char* bad : {"({alias}.name like ", "({alias}.id = 1", "{alias}.id = 1)", "({alias}.id == 1)",
                          "(id = 1)", "({alias}.id = 1; drop table records)", "({alias}.name = 'open)",
                          "({alias}.id)", "(({alias}.id = 1) and 5)", "({alias}.id in 1)",
                          "({alias}.id is 1)", "(upper({alias}.name) = 'A')", "({alias}. = 1)",
                          "({alias}.id = 1) ({alias}.id = 2)", "({other}.id = 1)"}) {
    QString error;
    EXPECT_FALSE(Criteria::parse(QString::fromUtf8(bad), &error)) << bad;
    // The message counts as much as the refusal, since a caller has nothing else to report.
    EXPECT_FALSE(error.isEmpty()) << bad;
  }
}

// A parser that calls itself for each bracket could exhaust the stack on 5,000 levels, so the
// depth has to be bounded while reading.
TEST(CriteriaSyntax, DeepNestingIsAnErrorNotACrash) {
  QString text;
  for (int i = 0; i < 5000; ++i) text += u'(';
  text += QStringLiteral("{alias}.id = 1");
  for (int i = 0; i < 5000; ++i) text += u')';
  QString error;
  EXPECT_FALSE(Criteria::parse(text, &error));
  EXPECT_FALSE(error.isEmpty());
}

// The separator goes between the pieces and not after the last: 3,000 pieces are joined by 2,999
// separators.
QString repeated(const QString& piece, int times, const QString& separator = {}) {
  QStringList parts;
  for (int i = 0; i < times; ++i) parts.append(piece);
  return parts.join(separator);
}

// Brackets and signs are refused at 65 levels, and 60 levels are accepted at the end. Each refusal
// must also name the right limit: the first text is 65,014 bytes long, yet has to be refused for
// its nesting.
TEST(CriteriaSyntax, NestingAndLengthHaveLimitsThatAnswerAMessage) {
  const struct {
    QString text;
    const char* error;
  } cases[] = {
      // A run of signs nests as deep as brackets do.
      {QStringLiteral("{alias}.id = ") + repeated(QStringLiteral("-"), 65000) + u'1', "嵌套过深"},
      {QStringLiteral("{alias}.id = ") + repeated(QStringLiteral("-"), 65) + u'1', "嵌套过深"},
      {repeated(QStringLiteral("("), 65) + QStringLiteral("{alias}.id = 1") + repeated(QStringLiteral(")"), 65),
       "嵌套过深"},
      {QStringLiteral("{alias}.id = ") + repeated(QStringLiteral("length("), 71) + u'1' + repeated(QStringLiteral(")"), 71),
       "嵌套过深"},
      {QStringLiteral("{alias}.name = '") + QString(70000, u'x') + u'\'', "条件过长"},
      // The limit counts the text as sent: 30,000 Chinese characters are 90,000 bytes.
      {QStringLiteral("{alias}.name = '") + QString(30000, QChar(0x9648)) + u'\'', "条件过长"},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(Criteria::parse(c.text, &error)) << c.text.left(40).toStdString();
    // Compares only the beginning, so the message may go on with details.
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
  }
  // Just inside the limits reads as usual.
  QString error;
  // Depth is counted along one branch, not added up: 60 signs on the left and 60 brackets on the
  // right pass together. An even number of signs leaves 1, so the left side is false for id 12 and
  // the match must come from the right side.
  const auto deep = Criteria::parse(QStringLiteral("{alias}.id = ") + repeated(QStringLiteral("-"), 60) + u'1' +
                                        QStringLiteral(" or ") + repeated(QStringLiteral("("), 60) +
                                        QStringLiteral("{alias}.id = 12") + repeated(QStringLiteral(")"), 60),
                                    &error);
  ASSERT_TRUE(deep) << error.toStdString();
  EXPECT_TRUE(deep->matches(member()));
}

// Chains, lists and sums of thousands of members must be handled without counting as nested. The
// first text alone is 53,995 characters long.
TEST(CriteriaSyntax, LongChainsListsAndPatternsEvaluateWithoutNesting) {
  // The deciding part mostly stands last, as in the or-chain where only the final id=12 holds, so
  // evaluation has to reach the end. The ? runs match because each ? may stand for nothing. The ?x
  // pattern fails because the name has no x, and that answer must come without trying every way to
  // split the name.
  const struct {
    QString text;
    bool matches;
  } cases[] = {
      {repeated(QStringLiteral("{alias}.id=12"), 3000, QStringLiteral(" and ")), true},
      {repeated(QStringLiteral("{alias}.id=12"), 2999, QStringLiteral(" and ")) + QStringLiteral(" and {alias}.id=1"),
       false},
      {repeated(QStringLiteral("{alias}.id=1"), 3000, QStringLiteral(" or ")) + QStringLiteral(" or {alias}.id=12"),
       true},
      {repeated(QStringLiteral("{alias}.id=1 and {alias}.id=1"), 1500, QStringLiteral(" or ")) +
           QStringLiteral(" or {alias}.id=12 and {alias}.py='cxm'"),
       true},
      {QStringLiteral("{alias}.id in (") + repeated(QStringLiteral("7"), 10000, QStringLiteral(",")) +
           QStringLiteral(",12)"),
       true},
      {QStringLiteral("{alias}.id in (") + repeated(QStringLiteral("7"), 10000, QStringLiteral(",")) + u')', false},
      {QStringLiteral("{alias}.name like '") + repeated(QStringLiteral("?"), 10000) + u'\'', true},
      {QStringLiteral("{alias}.name like '") + repeated(QStringLiteral("?"), 5000) + QStringLiteral("晓") +
           repeated(QStringLiteral("?"), 5000) + u'\'',
       true},
      {QStringLiteral("{alias}.name like '") + repeated(QStringLiteral("?x"), 3000) + QStringLiteral("?'"), false},
      // 12 = 1 + 1 + ... (12,000 terms) - 11,988, as one flat sum.
      {QStringLiteral("{alias}.id = ") + repeated(QStringLiteral("1"), 12000, QStringLiteral(" + ")) +
           QStringLiteral(" - 11988"),
       true},
  };
  for (const auto& c : cases) {
    QString error;
    const auto parsed = Criteria::parse(c.text, &error);
    // Stops before the dereference below; the first 60 characters are enough to tell the cases
    // apart.
    ASSERT_TRUE(parsed) << c.text.left(60).toStdString() << ": " << error.toStdString();
    EXPECT_EQ(parsed->matches(member()), c.matches) << c.text.left(60).toStdString();
  }
}

// The result is read by its sign, as with strcmp: negative puts the first value before the second.
// A null Json stands for a missing value, and two of them are equal.
TEST(CriteriaOrder, MissingValuesSortFirstAndNumbersByValue) {
  using tallora::standin::compareForOrder;
  EXPECT_LT(compareForOrder(Json(), Json(1)), 0);
  EXPECT_EQ(compareForOrder(Json(), Json()), 0);
  // As text, "10" would come before "9"; this pair shows that numbers are not compared as text.
  EXPECT_LT(compareForOrder(Json(9), Json(10)), 0);
  EXPECT_GT(compareForOrder(Json("b"), Json("a")), 0);
}

}  // namespace
