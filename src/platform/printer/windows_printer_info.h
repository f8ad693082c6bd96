#pragma once

// One printer of the spooler as its PRINTER_INFO_2 record describes it, with the printer's
// DEVMODEW. On Linux the CUPS layer fills the same record from a queue (see spooler.h).
//
// The readers take the bytes of an EnumPrintersW buffer: its records hold addresses of texts
// and of the device mode inside the same buffer, so the readers also take the address that
// the buffer's first byte had. An address of 0, or one outside the buffer, reads as an empty
// text (or, for the device mode, empty names and zeros).

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace tallora {

using OrderedMap = QList<std::pair<QString, QVariant>>;

struct WindowsPrinterDevMode {
  QString dmDeviceName;
  quint16 dmSpecVersion = 0;
  quint16 dmDriverVersion = 0;
  quint16 dmSize = 0;
  quint16 dmDriverExtra = 0;
  quint32 dmFields = 0;
  quint16 dmColor = 0;
  quint16 dmDuplex = 0;
  qint16 dmYResolution = 0;
  quint16 dmTTOption = 0;
  quint16 dmCollate = 0;
  QString dmFormName;
  quint16 dmLogPixels = 0;
  quint32 dmBitsPerPel = 0;
  quint32 dmPelsWidth = 0;
  quint32 dmPelsHeight = 0;
  quint32 dmDisplayFrequency = 0;
  quint32 dmICMMethod = 0;
  quint32 dmICMIntent = 0;
  quint32 dmMediaType = 0;
  quint32 dmDitherType = 0;
  quint32 dmReserved1 = 0;
  quint32 dmReserved2 = 0;
  quint32 dmPanningWidth = 0;
  quint32 dmPanningHeight = 0;

  bool operator==(const WindowsPrinterDevMode&) const = default;
  // Keys are the field names, "dmFormName" first, then the others in declaration order.
  OrderedMap toMap() const;
  QString toJson() const;
};

struct WindowsPrinterInfo {
  QString pServerName;
  QString pPrinterName;
  QString pShareName;
  QString pPortName;
  QString pDriverName;
  QString pComment;
  QString pLocation;
  WindowsPrinterDevMode pDevMode;
  QString pSepFile;
  QString pPrintProcessor;
  QString pDatatype;
  QString pParameters;
  quint32 priority = 0;
  quint32 startTime = 0;
  quint32 untilTime = 0;
  quint32 status = 0;
  quint32 cJobs = 0;

  bool operator==(const WindowsPrinterInfo&) const = default;
  // Keys are the field names in declaration order, "pDevMode" (the device mode's map) last.
  OrderedMap toMap() const;
  QString toJson() const;
};

size_t qHash(const WindowsPrinterDevMode& m, size_t seed = 0);
size_t qHash(const WindowsPrinterInfo& p, size_t seed = 0);

// PRINTER_INFO_2 of x64 Windows: 13 addresses, then 8 32-bit numbers.
inline constexpr qsizetype kPrinterInfo2Size = 136;
// DEVMODEW up to dmPanningHeight.
inline constexpr qsizetype kDevModeWSize = 220;

struct FfiWindowsPrinterInfoExt {
  // The record at `offset` of `buffer`, whose first byte had the address `base`.
  static WindowsPrinterInfo info(QByteArrayView buffer, qsizetype offset, quint64 base);
};

struct DevModeExt {
  // The DEVMODEW at `offset` of `buffer`; empty names and zeros when it does not fit.
  static WindowsPrinterDevMode devMode(QByteArrayView buffer, qsizetype offset);
};

}  // namespace tallora
