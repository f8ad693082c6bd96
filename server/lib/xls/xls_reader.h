#pragma once

// Workbooks of the legacy binary spreadsheet format read back: the cells of the first sheet
// as texts, for the imports that take such a file.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

namespace tallora::standin {

// Row by row, "" for an empty cell; none when the bytes are no workbook FreeXL can read.
std::optional<QList<QStringList>> xlsCells(const QByteArray& bytes);

}  // namespace tallora::standin
