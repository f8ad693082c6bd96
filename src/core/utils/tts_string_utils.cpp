/*
 * Keeps one shared symbol table, filled from an asset, and swaps characters for their names; while
 * the table is empty, text comes back unchanged.
 */
#include "core/utils/tts_string_utils.h"

#include <QStringList>

#include "platform/assets/asset_files.h"

namespace tallora {

QHash<QString, QString> TtsStringUtils::symbols;

void TtsStringUtils::init() {
  symbols.clear();
  if (const std::optional<QString> text = AssetFiles::readText(QStringLiteral("resource/symbols.txt"))) load(*text);
}

void TtsStringUtils::load(const QString& text) {
  symbols.clear();
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QStringList parts = line.split(QLatin1Char('='));
    // Exactly two parts are required, so "==x" splits into three and is skipped: "=" itself cannot
    // be given a name here.
    if (parts.size() == 2) symbols.insert(parts[0], parts[1]);
  }
}

QString TtsStringUtils::formatText(const QString& text) {
  if (symbols.isEmpty()) return text;
  QString out;
  out.reserve(text.size());
  // One UTF-16 unit at a time: only single-unit symbols have a name.
  for (const QChar c : text) {
    const auto it = symbols.constFind(QString(c));
    if (it != symbols.constEnd()) out += *it;
    else out += c;
  }
  return out;
}

}  // namespace tallora
