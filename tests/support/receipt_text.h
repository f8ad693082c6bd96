#pragma once

// Receipt bytes as readable text, so that tests compare what a receipt says and how:
// "[t16]" code table, "[B]" font B, "[size 01]" GS ! n (hexadecimal), "[@124]" ESC $ in
// dots, "[cut]" GS V 0, "\n" a line feed; text runs (FS & GBK, FS . Latin-1) decoded.
// An unknown byte below 0x20 reads "[xx]".

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tallora::test {

QString receiptText(const QByteArray& bytes);
// The text lines of a receipt without the commands, empty lines kept; a column that does
// not start the line begins with "|".
QStringList receiptLines(const QByteArray& bytes);

}  // namespace tallora::test
