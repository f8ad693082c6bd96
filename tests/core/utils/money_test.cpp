/*
 * Tests Money, which counts in whole fen, from JSON through arithmetic to display text and back.
 * The Bill record defined here supplies the JSON side: two amounts travel in yuan, one in fen. The
 * tables cover decimal rounding, unreadable values, products and texts. The last test follows an
 * amount that is too large through decoding, sums, display and a second decoding, where it must
 * remain recognisable as out of range.
 */
#include "core/utils/money.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/entity/record_codec.h"
#include "core/utils/number_ex.h"

using namespace tallora;

namespace {

// A record as a page author declares one: amounts in yuan, one the server sends in fen.
struct Bill {
  TALLORA_RECORD(Bill)
  std::optional<Money> amount;
  // Not optional, so an unreadable value leaves zero here where amount would stay empty; an
  // untouched record writes 0.0 for it and null for the others.
  Money due;
  std::optional<Money> unitFen;
};

// Lets the tables state amounts as plain integers: fen(1250) is 12.50 yuan.
Money fen(qint64 f) { return Money::fromFen(f); }

}  // namespace

// Connects the JSON keys with the members. field() carries Money as yuan, fen() as an integer
// number of fen, and toJson writes the keys in this order.
TALLORA_RECORD_CODEC(Bill,
  c.field("amount", &Bill::amount)
   .field("due", &Bill::due)
   .fen("unitFen", &Bill::unitFen);
)

TEST(Money, AwkwardWireAmountsDecodeSumAndEncodeToTheFen) {
  // Rounding follows the decimal digits, with halves going away from zero. The double nearest to
  // 2.675 lies slightly below it, so rounding its binary value would give 267 fen; 268 is
  // expected. Whole amounts stay reals on the wire, 5 becoming 5.0.
  struct Case {
    const char* name;
    std::vector<const char*> amounts;  // JSON values of "amount", one bill each
    qint64 sumFen;
    const char* sumWire;   // the sum written back by a record
    const char* lastWire;  // the last bill's own field written back
  } cases[] = {
      {"0.1 + 0.2", {"0.1", "0.2"}, 30, "0.3", "0.2"},
      {"19.99 × 3", {"19.99", "19.99", "19.99"}, 5997, "59.97", "19.99"},
      {"2.675 rounds up on its decimal", {"2.675"}, 268, "2.68", "2.68"},
      {"-0.005 rounds away from zero", {"-0.005"}, -1, "-0.01", "-0.01"},
      {"1e9", {"1e9"}, 100'000'000'000, "1000000000.0", "1000000000.0"},
      {"numeric text", {"\"12.50\""}, 1250, "12.5", "12.5"},
      {"whole yuan stay reals", {"5"}, 500, "5.0", "5.0"},
      {"null is missing, not 0", {"null", "1.5"}, 150, "1.5", "1.5"},
      {"null alone", {"null"}, 0, "0.0", "null"},
  };
  for (const Case& c : cases) {
    QList<Bill> bills;
    for (const char* a : c.amounts)
      bills.push_back(Bill::fromJson(Json::parse(std::string(R"({"amount":)") + a + "}")));
    // Missing amounts add nothing: null and 1.5 give 150, and null alone gives 0 although that
    // bill's own field is still written as null.
    const Money sum = Money::sum(bills, &Bill::amount);
    EXPECT_EQ(sum, fen(c.sumFen)) << c.name;
    Bill total;
    // The sum passes through a record so that its wire form is checked as well.
    total.due = sum;
    EXPECT_EQ(dumpJson(total.toJson()["due"]), c.sumWire) << c.name;
    EXPECT_EQ(dumpJson(bills.last().toJson()["amount"]), c.lastWire) << c.name;
  }
  EXPECT_FALSE(Bill::fromJson(Json::parse(R"({"amount":null})")).amount);
}

TEST(Money, UnreadableAmountsKeepTheDefault) {
  // (An amount beyond the range is no unreadable one: see the test below.)
  for (const char* v : {"\"abc\"", "\"\"", "true", "[]", "{}", "\"NaN\""}) {
    // The same value goes into both fields, showing the two defaults side by side: empty for the
    // optional, zero for the plain one.
    const Bill b = Bill::fromJson(Json::parse(std::string(R"({"amount":)") + v + R"(,"due":)" + v + "}"));
    EXPECT_FALSE(b.amount) << v;
    EXPECT_EQ(b.due, Money()) << v;
  }
  // Fen on the wire: integers both ways.
  const Bill b = Bill::fromJson(Json::parse(R"({"unitFen":"3333"})"));
  // Digits in a text are accepted for fen, but they are written back as a number.
  EXPECT_EQ(b.unitFen, fen(3333));
  EXPECT_EQ(dumpJson(b.toJson()["unitFen"]), "3333");
  EXPECT_EQ(dumpJson(Bill().toJson()), R"({"amount":null,"due":0.0,"unitFen":null})");
}

TEST(Money, ProductsRoundOnceToTheNearestFen) {
  // The exact product is rounded once, halves away from zero: 1999 × 0.5 = 999.5 gives 1000, 3333
  // × 25 / 10 = 8332.5 gives 8333, and -5 / 2 = -2.5 gives -3. Division by zero and a NaN factor
  // give 0, while a product too large for qint64 stops at its maximum.
  struct Case {
    const char* name;
    Money got;
    qint64 want;
  } cases[] = {
      {"10 × 2.2 is not a binary neighbour", fen(1000).times(2.2), 2200},
      {"half a fen rounds away from zero", fen(1999).times(0.5), 1000},
      {"negative half", fen(-1).times(0.5), -1},
      {"0.49 of a count", fen(10000).times(0.49), 4900},
      {"a third", fen(10000).times(1.0 / 3), 3333},
      {"whole count", fen(1999) * 3, 5997},
      {"85 %", fen(12000).percent(85), 10200},
      {"percent of a decimal rate", fen(9900).percent(80), 7920},
      {"12.5 %", fen(333).percent(12.5), 42},
      {"tenths of a time", fen(3333).scaled(25, 10), 8333},
      {"a share", fen(10000).dividedBy(3), 3333},
      {"no shares", fen(10000).dividedBy(0), 0},
      {"negative share", fen(-5).dividedBy(2), -3},
      {"large factor", fen(100).times(1e6), 100'000'000},
      {"saturates rather than wraps", fen(1'000'000'000'000).times(1e300), std::numeric_limits<qint64>::max()},
      {"not a number", fen(100).times(std::nan("")), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, fen(c.want)) << c.name;
}

TEST(Money, TextsAndInputs) {
  // toMoney drops trailing zeros and adds the unit, toFixed2 keeps two decimals: 1250 fen reads
  // 12.5元 and 12.50. A missing amount is shown as zero.
  struct Case {
    std::optional<Money> m;
    const char* money;
    const char* fixed2;
  } cases[] = {
      {std::nullopt, "0元", "0.00"}, {fen(0), "0元", "0.00"},       {fen(1250), "12.5元", "12.50"},
      {fen(1200), "12元", "12.00"},  {fen(5), "0.05元", "0.05"},    {fen(-1), "-0.01元", "-0.01"},
      {fen(-1234), "-12.34元", "-12.34"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(doubleEx::toMoney(c.m), QString::fromUtf8(c.money));
    EXPECT_EQ(doubleEx::toFixed2(c.m.value_or(Money())), QString::fromUtf8(c.fixed2));
  }
  // Unlike toMoney, a missing amount gives no text here, not even the suffix.
  EXPECT_EQ(doubleEx::toStrWithSuffix(std::optional<Money>()), QString());
  // The wire text of a form field keeps a whole amount real.
  EXPECT_EQ(doubleEx::toStr(fen(10000)), QStringLiteral("100.0"));
  EXPECT_EQ(doubleEx::toStr(fen(30)), QStringLiteral("0.3"));
  EXPECT_EQ(doubleEx::toStrWithSuffix(fen(250), QStringLiteral("元/次")), QStringLiteral("2.5元/次"));

  // Spaces around the number are ignored, and the next line shows the same decimal rounding as in
  // JSON.
  EXPECT_EQ(Money::fromText(QStringLiteral(" 12.50 ")), fen(1250));
  EXPECT_EQ(Money::fromText(QStringLiteral("2.675")), fen(268));
  // Input is refused as a whole, not read up to the first odd character: "12元" gives nothing, not
  // 12.
  for (const char* bad : {"", "abc", "1,5", "1e20", "12元"})
    EXPECT_FALSE(Money::fromText(QString::fromUtf8(bad))) << bad;
  EXPECT_EQ(Money::fromYuan(19.99), fen(1999));
  EXPECT_DOUBLE_EQ(fen(1999).toYuan(), 19.99);
  EXPECT_LT(fen(-1), Money());
  EXPECT_EQ(fen(-250).abs(), fen(250));
}

TEST(Money, AmountsBeyondTheRangeAreNeitherMissingNorZero) {
  // The two fields have different limits. In yuan, 90071992547409.92 (2^53 fen) is still read and
  // one fen more is out of range. In fen, the largest qint64 is accepted. The last row is
  // unreadable, which is not the same as out of range.
  struct Case {
    const char* json;  // the record as the server sends it
    bool amount;       // "amount" (yuan) reads out of range
    bool unitFen;      // "unitFen" (fen) reads out of range
  } cases[] = {
      {R"({"amount":1e20,"unitFen":1e20})", true, true},
      {R"({"amount":-1e300,"unitFen":-1e300})", true, true},
      {R"({"amount":"1e20","unitFen":"1e20"})", true, true},
      {R"({"amount":"1e400","unitFen":"-1e400"})", true, true},
      {R"({"amount":18446744073709551615,"unitFen":18446744073709551615})", true, true},
      {R"({"amount":90071992547409.93,"unitFen":9223372036854775807})", true, false},
      {R"({"amount":90071992547409.92,"unitFen":"12"})", false, false},
      {R"({"amount":"NaN","unitFen":"abc"})", false, false},
  };
  for (const Case& c : cases) {
    const Bill b = Bill::fromJson(Json::parse(c.json));
    // Guards the dereferences below: a row expected to be out of range must hold a value.
    ASSERT_TRUE(b.amount.has_value() || !c.amount) << c.json;
    EXPECT_EQ(b.amount && b.amount->isOutOfRange(), c.amount) << c.json;
    EXPECT_EQ(b.unitFen && b.unitFen->isOutOfRange(), c.unitFen) << c.json;
    // The remaining checks read *b.amount, which the last row does not have.
    if (!c.amount) continue;
    // Shown as such, in every money text; never as 0.
    EXPECT_EQ(doubleEx::toMoney(b.amount), QStringLiteral("金额超出范围")) << c.json;
    EXPECT_EQ(doubleEx::toStrWithSuffix(b.amount, QStringLiteral("元/次")), QStringLiteral("金额超出范围"));
    EXPECT_EQ(doubleEx::toFixed2(*b.amount), QStringLiteral("金额超出范围"));
    EXPECT_EQ(doubleEx::toStr(b.amount), QStringLiteral("金额超出范围"));
    // Sums, differences and products stay out of range.
    for (Money m : {*b.amount + fen(100), fen(100) - *b.amount, -*b.amount, b.amount->abs(), *b.amount * 3,
                    b.amount->times(0.5), b.amount->percent(85), b.amount->scaled(0, 1),
                    Money::sum(QList<Bill>{b, Bill()}, &Bill::amount)})
      EXPECT_TRUE(m.isOutOfRange()) << c.json;
    // An out-of-range amount sorts far below ordinary ones, even when the wire value was +1e20, so
    // a comparison cannot take it for a large balance.
    EXPECT_LT(*b.amount, fen(-1'000'000'000));
    // Written back, it is no 0 and reads back out of range: a copy, a save, an input field.
    const Json wire = b.toJson();
    // Anything above 1e14 yuan exceeds the limit of about 9e13, so decoding it again gives out of
    // range once more.
    EXPECT_GT(std::fabs(wire["amount"].get<double>()), 1e14) << c.json;
    const Bill copy = Bill::fromJson(wire);
    EXPECT_TRUE(copy.amount && copy.amount->isOutOfRange()) << c.json;
    EXPECT_EQ(copy.unitFen && copy.unitFen->isOutOfRange(), c.unitFen) << c.json;
    // The display text itself is recognised on input, so a form field showing it keeps the state.
    // The number 1e20 typed as text is simply refused, as the last line checks.
    EXPECT_EQ(Money::fromText(doubleEx::toFixed2(*b.amount)), Money::outOfRange());
  }
  EXPECT_FALSE(Money::fromText(QStringLiteral("1e20")));
}
