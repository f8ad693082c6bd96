/*
 * Checks the ESC/POS bytes made for text runs, style changes, columns and the cut. They are
 * compared as raw hex or through receiptText, which shows a column start in dots as [@n] and a
 * size command as [size ..]. The generator remembers the style it sent last, so each case starts
 * with a new one.
 */
#include <gtest/gtest.h>

#include "platform/printer/esc_pos_generator.h"
#include "support/receipt_text.h"

using namespace tallora;
using tallora::test::receiptText;

namespace {

using Size = EscPosGenerator::Size;
// The second member asks for font B; false sends no font command at all.
const EscPosGenerator::Style kFontB{Size::Normal, true};

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

}  // namespace

TEST(EscPosGenerator, TextGoesOutInRunsOfGbkAndLatin1WithTheirModeCommands) {
  EscPosGenerator g;
  g.text(QStringLiteral("卡号：A8"), kFontB);
  // ESC M 1, then FS & + GBK "卡号：", FS . + "A8", LF.
  EXPECT_EQ(g.bytes(), hex("1b4d01") + hex("1c26") + hex("bfa8bac5a3ba") + hex("1c2e") + "A8" + "\n");
}

TEST(EscPosGenerator, ACharacterAnEncodingLacksPrintsAQuestionMarkAndTheTextGoesOn) {
  EscPosGenerator g;
  // U+0101 is below 512 but not Latin-1; the emoji and U+0E01 (Thai) are not in GBK.
  g.text(QStringLiteral("ā1") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("中ก文"), {});
  // The emoji is two UTF-16 units but gives one question mark. The Thai letter's stays inside the
  // GBK run, without a switch of mode.
  EXPECT_EQ(g.bytes(), hex("1c2e") + "?1" + hex("1c26") + "?" + hex("d6d0") + "?" + hex("cec4") + "\n");
}

TEST(EscPosGenerator, StyleCommandsAreSentOnlyWhenTheyChange) {
  EscPosGenerator g;
  g.codeTable();
  g.text(QStringLiteral("A"), {Size::Double, true}, 1);
  g.text(QStringLiteral("B"), {Size::DoubleHeight, true});
  g.text(QStringLiteral("C"), {Size::DoubleHeight, true});
  g.text(QStringLiteral("D"), {});  // no font of its own: font B stays
  // The size digits are width, then height. A's extra 1 gives the blank line, and C repeats B's
  // style, so no command precedes it.
  EXPECT_EQ(receiptText(g.bytes()), "[t16][B][size 11]A\n\n[size 01]B\nC\n[size 00]D\n");
  EXPECT_TRUE(g.bytes().startsWith(hex("1b7410")));
}

TEST(EscPosGenerator, RowColumnsStartAtTheirDotsAndLongTextGoesOnInItsColumn) {
  struct Case {
    const char* what;
    Size size;
    QList<EscPosGenerator::Column> columns;
    QString text;
  };
  // A column starts 31 dots further for each unit of width before it: 4 gives 124, 4 + 3 gives
  // 217.
  const QList<Case> cases = {
      {"widths 4 3 3 2 start at 0, 124, 217, 310",
       Size::Normal,
       {{"a", 4}, {"b", 3}, {"c", 3}, {"d", 2}},
       "[@0]a[@124]b[@217]c[@310]d\n"},
      // Width 4 holds 13 characters: six Chinese ones (12), the seventh goes on.
      {"Chinese counts two", Size::Normal, {{"一二三四五六七", 4}, {"9", 8}}, "[@0]一二三四五六[@124]9\n[@0]七\n"},
      {"13 Latin characters fit width 4", Size::Normal, {{"abcdefghijklmn", 4}}, "[@0]abcdefghijklm\n[@0]n\n"},
      // At double width a width-3 column holds 5.
      {"double width halves", Size::Double, {{"1234567", 3}, {"x", 9}}, "[size 11][@0]12345[@93]x\n[@0]67\n"},
      {"an empty column prints nothing", Size::Normal, {{"", 6}, {"b", 6}}, "[@186]b\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EscPosGenerator g;
    g.row(c.columns, {c.size, false});
    EXPECT_EQ(receiptText(g.bytes()), c.text);
  }
  // Not a multiple of the narrow columns: width 4 holds 13, yet 12 holds 41 and not 39.
  EXPECT_EQ(EscPosGenerator::columnChars(12, Size::Normal), 41);
  EXPECT_EQ(EscPosGenerator::columnChars(12, Size::Double), 20);
}

TEST(EscPosGenerator, CutIsTwoLineFeedsAndAFullCut) {
  EscPosGenerator g;
  g.cut();
  EXPECT_EQ(g.bytes(), hex("0a0a1d5630"));
}
