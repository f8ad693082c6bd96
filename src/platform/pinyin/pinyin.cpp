/*
 * Turns Chinese characters into pinyin by looking up each code point in generated tables. Both
 * text conversions go through syllableOf, whose empty result marks a character to be copied
 * unchanged.
 */
#include "platform/pinyin/pinyin.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tallora::pinyin_data {
extern const char* const kSyllables[];
extern const std::size_t kSyllableCount;
extern const std::uint32_t kCodePoints[];
extern const std::uint16_t kReadings[];
extern const std::size_t kEntryCount;
}  // namespace tallora::pinyin_data

namespace tallora {

const char* Pinyin::syllableOf(char32_t cp) {
  using namespace pinyin_data;
  const std::uint32_t* end = kCodePoints + kEntryCount;
  // The binary search needs kCodePoints in ascending order. The position found is also the index
  // into kReadings, which gives the index of the syllable.
  const std::uint32_t* it = std::lower_bound(kCodePoints, end, static_cast<std::uint32_t>(cp));
  if (it == end || *it != cp) return "";
  return kSyllables[kReadings[it - kCodePoints]];
}

QString Pinyin::full(const QString& text) {
  QString out;
  out.reserve(text.size() * 4);
  bool lastWasSyllable = false;
  // Works on whole code points, so a character stored as a surrogate pair is looked up as one.
  const auto ucs4 = text.toUcs4();
  for (char32_t cp : ucs4) {
    const char* syl = syllableOf(cp);
    if (*syl) {
      if (!out.isEmpty()) out += QLatin1Char(' ');
      out += QLatin1String(syl);
      lastWasSyllable = true;
    } else {
      // Sets off text that follows a syllable: characters read as ni and hao, followed by A1, give
      // "ni hao A1".
      if (lastWasSyllable) out += QLatin1Char(' ');
      out += QString::fromUcs4(&cp, 1);
      lastWasSyllable = false;
    }
  }
  return out;
}

QString Pinyin::initials(const QString& text) {
  QString out;
  out.reserve(text.size());
  const auto ucs4 = text.toUcs4();
  for (char32_t cp : ucs4) {
    const char* syl = syllableOf(cp);
    if (*syl)
      out += QLatin1Char(syl[0]);
    else
      out += QString::fromUcs4(&cp, 1);
  }
  return out;
}

}  // namespace tallora
