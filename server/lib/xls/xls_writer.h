#pragma once

// Workbooks in the legacy binary spreadsheet format that the client's exports save: BIFF8
// records (one sheet, text and number cells) in a compound file. The list endpoints answer
// a request with `xls` true this way.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

// A cell: a number, a text, or nothing.
struct XlsCell {
  enum class Kind { empty, number, text } kind = Kind::empty;
  double number = 0;
  QString text;
};

// The BIFF8 record stream ("Workbook") of one sheet: the header row, then the rows. Rows
// beyond the format's 65,536 and columns beyond its 256 are left out.
QByteArray biffWorkbookStream(const QString& sheetName, const QStringList& header,
                              const QList<QList<XlsCell>>& rows);
// The record stream in a compound file, as a spreadsheet application opens it; empty when
// the container cannot be made.
QByteArray xlsWorkbook(const QString& sheetName, const QStringList& header, const QList<QList<XlsCell>>& rows);

// An answer's rows as a workbook: its "sheet" when it has one (a page's column titles over
// its cells), else one column per key, in the order the rows first show them; texts,
// numbers and booleans as cells, other values as their JSON text. None for an answer
// without rows.
std::optional<QByteArray> xlsOfAnswer(const Json& answer);

}  // namespace tallora::standin
