#pragma once

#include <QString>

namespace tallora {

// Pinyin of Chinese text, from the table generated at build time.
class Pinyin {
 public:
  // Toneless lower-case syllables separated by single blanks; other characters unchanged.
  static QString full(const QString& text);
  // The first letter of each Chinese character's syllable; other characters unchanged.
  static QString initials(const QString& text);
  // The syllable of one code point, or an empty text when it has none.
  static const char* syllableOf(char32_t codePoint);
};

}  // namespace tallora
