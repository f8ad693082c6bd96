#pragma once

// The spoken names of punctuation and other symbols ("，" → "逗号"), read from the program's
// file "resource/symbols.txt", one "symbol=name" a line. Blind mode reads a single character
// through it, where a symbol alone would be read as nothing or as silence.

#include <QHash>
#include <QString>

namespace tallora {

class TtsStringUtils {
 public:
  TtsStringUtils() = delete;

  // Reloads the table; a missing or unreadable file leaves it empty.
  static void init();
  // Fills the table from the file's text: lines split at "\n"; a line that splits at "=" into
  // exactly two parts names its first part; other lines are skipped; a later line wins.
  static void load(const QString& text);
  // The text with every character that has a spoken name replaced by it.
  static QString formatText(const QString& text);

  static QHash<QString, QString> symbols;
};

}  // namespace tallora
