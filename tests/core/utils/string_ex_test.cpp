/*
 * Pins down the text helpers by tables of input and expected output. The separator, number and
 * JSON helpers have to cope with absent, empty and malformed text, and the cases show where these
 * give the same result and where they are told apart, partly through an optional ok flag. Text to
 * be shown is cut to a bound, and times of day are completed from the clock, which is therefore
 * fixed first. The colour helper at the end reads a list text in the same forgiving way, with a
 * fallback.
 */
#include "core/utils/string_ex.h"

#include <gtest/gtest.h>

#include "core/entity/pagination.h"
#include "core/utils/clock.h"
#include "core/utils/color_ex.h"
#include "support/fake_time.h"
#include "support/test_util.h"

using namespace tallora;
using test::u;

TEST(StringEx, SeparatorsAndSuffixes) {
  const std::optional<QString> missing;
  EXPECT_FALSE(StringEx::isNotEmptyAndNull(missing));
  EXPECT_FALSE(StringEx::isNotEmptyAndNull(QString()));
  EXPECT_TRUE(StringEx::isNotEmptyAndNull(u("a")));
  // Absent or empty text stays empty; adding the suffix or comma anyway would leave a lone mark in
  // the joined line.
  EXPECT_EQ(StringEx::withEndSuffix(missing, u("元")), QString());
  EXPECT_EQ(StringEx::withEndSuffix(u("12"), u("元")), u("12元"));
  EXPECT_EQ(StringEx::toStrWithComma(u("张三")), u("张三，"));
  EXPECT_EQ(StringEx::toStrWithComma(QString()), QString());
  EXPECT_EQ(StringEx::toStartStrWithComma(u("张三")), u("，张三"));
  EXPECT_EQ(StringEx::toStartStrWithComma(missing), QString());
  EXPECT_EQ(StringEx::toStrWithoutSubComma(u("张三，")), u("张三"));
  EXPECT_EQ(StringEx::toStrWithoutSubComma(QString()), QString());
  EXPECT_EQ(StringEx::removeEndSuffix(u("现金支付")), u("现金"));
  EXPECT_EQ(StringEx::removeEndSuffix(u("现金")), u("现金"));
  // One ending is taken off, not every repetition of it.
  EXPECT_EQ(StringEx::removeEndSuffix(u("支付支付")), u("支付"));
  // An amount of 0元 is left out like a missing one, label included, so that a joined line names
  // only amounts that matter.
  EXPECT_EQ(StringEx::toStringWithValue(u("提成金额"), u("0元")), QString());
  EXPECT_EQ(StringEx::toStringWithValue(u("提成金额"), missing), QString());
  EXPECT_EQ(StringEx::toStringWithValue(u("提成金额"), u("12元")), u("，提成金额12元"));
  EXPECT_EQ(StringEx::withCtrlS(u("保存")), u("保存(Ctrl+S)"));
}

TEST(StringEx, TrimZeroAndFormat) {
  struct Case {
    const char* in;
    const char* out;
  } trims[] = {{"12.500", "12.5"}, {"12.000", "12"}, {"100", "100"}, {"", ""}, {" 3.10 ", "3.1"},
               {"0.0", "0"}};
  for (const auto& c : trims) EXPECT_EQ(StringEx::trimZero(u(c.in)), u(c.out)) << c.in;

  // The word null is removed, punctuation at the start is dropped, and a run of marks shrinks to
  // its last one: ，，。 leaves 。 and ·， leaves ，. A single mark at the end stays, which is why the
  // straight quote survives there but not at the front.
  Case formats[] = {
      {"，张三，，null", "张三，"},
      {"", ""},
      {"张三，，。李四", "张三。李四"},
      {"\"张三\"", "张三\""},
      {"“张三”", "“张三”"},  // curly quotes are not punctuation here
      {"a……b", "a…b"},
      {"null", ""},
      {"张三·，李四", "张三，李四"},
  };
  for (const auto& c : formats) EXPECT_EQ(StringEx::format(u(c.in)), u(c.out)) << c.in;
}

TEST(StringEx, ShownTextIsCutToTheBoundWithAnEllipsis) {
  EXPECT_EQ(StringEx::shownText(u("张三")), u("张三"));
  // Text of exactly the bound is unchanged. Longer text keeps that many characters and gets the
  // ellipsis on top, hence the size of kShownTextMax + 1 below.
  const QString atBound(StringEx::kShownTextMax, QChar(u'王'));
  EXPECT_EQ(StringEx::shownText(atBound), atBound);
  const QString huge(20 * 1000 * 1000, QChar(u'王'));
  const QString cut = StringEx::shownText(huge);
  EXPECT_EQ(cut.size(), StringEx::kShownTextMax + 1);
  EXPECT_TRUE(cut.endsWith(u("王…")));
  // A character outside the basic plane is never split in two.
  const QString pairs = QString(3, QChar(u'a')) + QString::fromUtf8("😀😀😀");
  // An emoji here takes two UTF-16 units. A bound of 4 would end inside the first one, so the cut
  // moves back to 3; a bound of 5 holds aaa and one whole emoji, 3 + 2.
  EXPECT_EQ(StringEx::shownText(pairs, 4), u("aaa…"));
  EXPECT_EQ(StringEx::shownText(pairs, 5), QStringLiteral("aaa") + QString::fromUtf8("😀") + u("…"));
}

// Empty text and unreadable text both give no number. The ok flag separates them: it stays true
// for empty text and turns false for 12a or for a value too large for 64 bits.
TEST(StringEx, NumberReading) {
  bool ok = true;
  EXPECT_EQ(StringEx::toInt(QString(), &ok), std::nullopt);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StringEx::toInt(u(" 42 "), &ok), 42);
  EXPECT_EQ(StringEx::toInt(u("-7")), -7);
  EXPECT_EQ(StringEx::toInt(u("12a"), &ok), std::nullopt);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StringEx::toInt(u("99999999999999999999"), &ok), std::nullopt);
  EXPECT_FALSE(ok);

  EXPECT_EQ(StringEx::toDouble(QString()), std::nullopt);
  EXPECT_EQ(StringEx::toDouble(u("12.5")), 12.5);
  EXPECT_EQ(StringEx::toDouble(u("-3")), -3.0);
  EXPECT_EQ(StringEx::toDouble(u("abc")), std::nullopt);
  // Qt itself would read nan as a number, so it has to be turned away explicitly.
  EXPECT_EQ(StringEx::toDouble(u("nan")), std::nullopt);

  // isNumber is stricter than the readers above: no sign, digits on both sides of a point, and
  // ASCII digits only, so -1 and full-width digits fail.
  struct Case {
    const char* in;
    bool number;
  } nums[] = {{"12", true}, {"12.5", true}, {"", false}, {"-1", false}, {"1.", false},
              {".5", false}, {"1.2.3", false}, {"１２", false}};
  for (const auto& c : nums) EXPECT_EQ(StringEx::isNumber(u(c.in)), c.number) << c.in;
}

TEST(StringEx, HoursAndMinutes) {
  // Minutes since midnight: 9 * 60 + 30 = 570. The hour needs two digits; other text gives 0,
  // which is also the value of midnight.
  EXPECT_EQ(StringEx::toIntByHHmm(u("09:30")), 570);
  EXPECT_EQ(StringEx::toIntByHHmm(u("9:30")), 0);
  EXPECT_EQ(StringEx::toIntByHHmm(QString()), 0);

  const QDateTime now(QDate(2024, 3, 15), QTime(10, 11, 12));
  test::ScopedFixedClock clock(now);
  clock.install();
  // The date comes from the clock and the seconds become zero. Text that is no HH:mm gives the
  // present moment instead, its 12 seconds included.
  EXPECT_EQ(StringEx::toDateTime(u("09:30")), QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
  EXPECT_EQ(StringEx::toDateTime(u("9:30")), now);
}

TEST(StringEx, Md5) {
  EXPECT_EQ(StringEx::md5String(u("123456")), u("e10adc3949ba59abbe56e057f20f883e"));
  // Absent text is hashed as empty input, so the result is still a full digest.
  EXPECT_EQ(StringEx::md5String(std::nullopt), u("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(StringEx, JsonTexts) {
  EXPECT_TRUE(StringEx::toJson(u(R"({"a":1})")).has_value());
  // Valid JSON, but only an object is accepted.
  EXPECT_FALSE(StringEx::toJson(u("[1]")).has_value());
  EXPECT_FALSE(StringEx::toJson(u("{bad")).has_value());

  const auto page = StringEx::json2Obj<Pagination>(u(R"({"page":2})"));
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->page, 2);
  EXPECT_FALSE(StringEx::json2Obj<Pagination>(u("[]")).has_value());

  // No text, empty text and a quoted empty text mean that there is no list. The loop below shows
  // the other outcome: text that cannot be decoded gives a list with no entries, so callers can
  // tell the two apart.
  EXPECT_FALSE(StringEx::json2List<Pagination>(std::nullopt).has_value());
  EXPECT_FALSE(StringEx::json2List<Pagination>(QString()).has_value());
  EXPECT_FALSE(StringEx::json2List<Pagination>(u("\"\"")).has_value());
  const auto pages = StringEx::json2List<Pagination>(u("[{\"page\":1},\n{\"page\":2}]"));
  ASSERT_TRUE(pages && pages->size() == 2);
  EXPECT_EQ(pages->at(1).page, 2);
  // A text value broken by a raw line feed still decodes: the feeds are removed first.
  const auto broken = StringEx::json2List<QString>(u("[\"a\nb\"]"));
  ASSERT_TRUE(broken && broken->size() == 1);
  EXPECT_EQ(broken->at(0), u("ab"));
  for (const char* bad : {"{\"page\":1}", "[1,2]", "[{", "x"}) {
    const auto r = StringEx::json2List<Pagination>(u(bad));
    ASSERT_TRUE(r.has_value()) << bad;
    EXPECT_TRUE(r->isEmpty()) << bad;
  }
}

// Brackets, quotes and bars are dropped, the rest is split at commas, and an empty piece counts as
// 0. So [] gives one 0, a comma before the closing bracket adds a 0, and |7|8| runs together to
// 78. Plain 1,2,3 without brackets or bars gives no list.
TEST(StringEx, IntegerLists) {
  using Ids = std::optional<QList<qint64>>;
  struct Case {
    std::optional<QString> in;
    Ids out;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {QString(), std::nullopt},
      {u("1,2,3"), std::nullopt},
      {u("[1,2,3]"), QList<qint64>{1, 2, 3}},
      {u("[]"), QList<qint64>{0}},
      {u("[\"4\", 5 ,]"), QList<qint64>{4, 5, 0}},
      {u("|7|8|"), QList<qint64>{78}},
      {u("|7|,|8|"), QList<qint64>{7, 8}},
  };
  for (const auto& c : cases) EXPECT_EQ(StringEx::json2ListInt(c.in), c.out) << c.in.value_or("-").toStdString();

  bool ok = true;
  // One unreadable piece discards the whole list, the 1 before it included; ok tells this from
  // absent text.
  EXPECT_EQ(StringEx::json2ListInt(u("[1,x]"), &ok), Ids());
  EXPECT_FALSE(ok);
}

TEST(ColorEx, RgbListTexts) {
  // Differs from the colours expected of good lists, so a fallback cannot pass for a parsed
  // colour.
  const quint32 fallback = 0xFF123456u;
  EXPECT_EQ(ColorEx::getColorWithRgbList(u("[255,0,0]"), fallback), 0xFFFF0000u);
  // The parts fill one byte each below a full alpha byte, so 1, 2, 3 give 0xFF010203.
  EXPECT_EQ(ColorEx::getColorWithRgbList(u("[1, 2, 3]"), fallback), 0xFF010203u);
  EXPECT_EQ(ColorEx::getColorWithRgbList(std::nullopt, fallback), fallback);
  // A missing part, one outside 0 to 255, a text part or no list at all discards the whole colour;
  // parts are not clamped.
  for (const char* bad : {"", "[1,2]", "[1,2,256]", "[-1,0,0]", "[\"a\",0,0]", "red"}) {
    EXPECT_EQ(ColorEx::getColorWithRgbList(u(bad), fallback), fallback) << bad;
  }
}
