/*
 * Turns an uploaded legacy workbook into rows of text. The bytes go through a temporary file to
 * FreeXL, and xlsCellText makes a string of each cell of the first sheet. Failing to store, open
 * or measure the workbook gives nullopt, while one unreadable cell only becomes an empty string.
 */
#include "lib/xls/xls_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <freexl.h>

namespace tallora::standin {

namespace {

// Limits of the format; a sheet claiming more is not read.
constexpr unsigned int kXlsMaxRows = 65536;
constexpr unsigned short kXlsMaxColumns = 256;

QString xlsCellText(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT: return QString::number(v.value.int_value);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3", and an eleven-digit
    // number such as 13800138000 stays whole without an exponent.
    case FREEXL_CELL_DOUBLE: return QString::number(v.value.double_value, 'g', 15);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return QString::fromUtf8(v.value.text_value);
    default: return {};
  }
}

}  // namespace

std::optional<QList<QStringList>> xlsCells(const QByteArray& bytes) {
  // FreeXL reads files only: the upload goes to a private folder that is removed after.
  QTemporaryDir dir;
  if (!dir.isValid()) return std::nullopt;
  const QString path = dir.filePath(QStringLiteral("upload.xls"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return std::nullopt;
  // Closing flushes the buffered bytes to disk; FreeXL opens the file by its path and would
  // otherwise see it incomplete.
  f.close();
  const void* handle = nullptr;
  if (freexl_open(path.toLocal8Bit().constData(), &handle) != FREEXL_OK) {
    if (handle) freexl_close(handle);
    return std::nullopt;
  }
  // Stays empty unless the sheet can be selected and its size is within the limits; a sheet
  // without rows gives an empty list instead.
  std::optional<QList<QStringList>> out;
  unsigned int rows = 0;
  unsigned short cols = 0;
  if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
      freexl_worksheet_dimensions(handle, &rows, &cols) == FREEXL_OK && rows <= kXlsMaxRows && cols <= kXlsMaxColumns) {
    QList<QStringList> cells;
    for (unsigned int r = 0; r < rows; ++r) {
      QStringList row;
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        row << (freexl_get_cell_value(handle, r, c, &v) == FREEXL_OK ? xlsCellText(v) : QString());
      }
      cells << row;
    }
    out = std::move(cells);
  }
  freexl_close(handle);
  return out;
}

}  // namespace tallora::standin
