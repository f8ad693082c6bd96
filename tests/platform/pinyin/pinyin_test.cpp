/*
 * Pins down how Chinese text is turned into the Latin letters used to type it.
 */
#include "platform/pinyin/pinyin.h"

#include <gtest/gtest.h>

using tallora::Pinyin;

// Syllables are joined by a blank, initials by nothing. Latin letters and digits pass through
// unchanged, so 足疗A1 gives zlA1.
TEST(Pinyin, FullAndInitialsOfChineseAndMixedText) {
  EXPECT_EQ(Pinyin::full(QStringLiteral("张三")), QStringLiteral("zhang san"));
  EXPECT_EQ(Pinyin::initials(QStringLiteral("张三")), QStringLiteral("zs"));
  EXPECT_EQ(Pinyin::initials(QStringLiteral("足疗A1")), QStringLiteral("zlA1"));
  EXPECT_EQ(Pinyin::full(QString()), QString());
  EXPECT_EQ(Pinyin::initials(QStringLiteral("abc")), QStringLiteral("abc"));
  // u with diaeresis is typed as v.
  EXPECT_EQ(Pinyin::full(QStringLiteral("绿")), QStringLiteral("lv"));
}
