#pragma once

// What an export's answer must be before it is saved as an .xls file and offered to open:
// an Excel 97–2003 workbook (it begins as a compound file does) of a bounded size.

#include <QByteArray>
#include <QString>

namespace tallora::workbook_check {

// The largest workbook an export saves; a report of the old workbook format's most rows
// stays well below it.
inline constexpr qint64 kMaxBytes = 128 * 1024 * 1024;

inline bool isWorkbook(const QByteArray& bytes) { return bytes.startsWith(QByteArray::fromHex("D0CF11E0A1")); }

// Why the bytes are not saved as a workbook; empty when they may be.
inline QString refusal(const QByteArray& bytes) {
  if (!isWorkbook(bytes)) return QStringLiteral("导出失败，服务器未返回表格文件");
  if (bytes.size() > kMaxBytes) return QStringLiteral("导出失败，表格文件过大");
  return {};
}

}  // namespace tallora::workbook_check
