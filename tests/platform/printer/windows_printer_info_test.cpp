/*
 * Checks how printer records are read from an EnumPrintersW buffer, using plain bytes and no
 * Windows call of its own. PrinterBuffer lays out the fixed records, appends texts and device
 * modes behind them and stores their addresses in the records. The reader gets the same base, so
 * an address less the base is a position in the bytes. The second test fixes the field order of
 * the map and JSON forms.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "platform/printer/windows_printer_info.h"

using namespace tallora;

namespace {

// An EnumPrintersW buffer as the spooler lays it out: the records first, then the texts and
// device modes they point at. Addresses count from `base`.
class PrinterBuffer {
 public:
  // Only a number to count from; the test never reads memory at it.
  static constexpr quint64 base = 0x7ff6'0000'1000;

  // The number of records is fixed here, since everything else is appended behind them. The zero
  // fill leaves each field that is not set a null pointer or 0.
  explicit PrinterBuffer(int records) : bytes(records * kPrinterInfo2Size, '\0') {}

  quint64 text(const QString& s) {
    const quint64 at = base + quint64(bytes.size());
    for (QChar c : s) put16(c.unicode());
    put16(0);
    return at;
  }
  // The offsets are those of DEVMODEW: the device name takes the first 64 bytes, the form name
  // starts at 102.
  quint64 devMode(const QString& device, const QString& form, quint32 pelsWidth, qint16 yResolution) {
    const qsizetype at = bytes.size();
    bytes.append(kDevModeWSize, '\0');
    // Appending may move the storage, so writes go by position and ask for data() anew.
    writeWide(at, device);
    qToLittleEndian<quint16>(kDevModeWSize, bytes.data() + at + 68);
    qToLittleEndian<qint16>(yResolution, bytes.data() + at + 96);
    writeWide(at + 102, form);
    qToLittleEndian<quint32>(pelsWidth, bytes.data() + at + 172);
    qToLittleEndian<quint32>(7, bytes.data() + at + 216);  // dmPanningHeight, the last field
    return base + quint64(at);
  }
  // The index counts pointers of 8 bytes: 1 is the printer name at byte 8, 7 the device mode at
  // byte 56.
  void pointer(int record, int index, quint64 address) {
    qToLittleEndian<quint64>(address, bytes.data() + record * kPrinterInfo2Size + 8 * index);
  }
  // Here the offset is in bytes. The 13 pointers fill 0 to 103, so the numbers start at 104.
  void number(int record, int offset, quint32 v) {
    qToLittleEndian<quint32>(v, bytes.data() + record * kPrinterInfo2Size + offset);
  }

  QByteArray bytes;

 private:
  void put16(char16_t u) {
    char two[2];
    qToLittleEndian<quint16>(u, two);
    bytes.append(two, 2);
  }
  void writeWide(qsizetype at, const QString& s) {
    // Both name fields hold 32 units; a longer text would run into the fields behind. A shorter
    // one is ended by the zero fill.
    for (qsizetype i = 0; i < s.size() && i < 32; ++i) {
      qToLittleEndian<quint16>(s[i].unicode(), bytes.data() + at + 2 * i);
    }
  }
};

}  // namespace

TEST(WindowsPrinterInfo, RecordsOfAnEnumPrintersBufferReadInTheSpoolersOrder) {
  PrinterBuffer b(3);
  const QStringList names = {"XP-58", "POS80", "Microsoft Print to PDF"};
  for (int i = 0; i < 3; ++i) {
    // text() runs before pointer() is entered, so the record is written into the buffer as already
    // grown.
    b.pointer(i, 1, b.text(names[i]));
    b.number(i, 124, i);       // Status
    b.number(i, 128, 10 + i);  // cJobs
  }
  b.pointer(0, 3, b.text("USB001"));
  b.pointer(0, 4, b.text("XP-58 Driver"));
  b.pointer(0, 10, b.text("RAW"));
  b.number(0, 108, 1);  // Priority
  // A device name of 32 units has no 0 after it: the reader stops at 32.
  b.pointer(0, 7, b.devMode(QString(40, 'D'), "Roll 58", 384, -3));
  b.pointer(2, 7, PrinterBuffer::base + 99999);  // outside the buffer

  QList<WindowsPrinterInfo> read;
  for (int i = 0; i < 3; ++i) read << FfiWindowsPrinterInfoExt::info(b.bytes, i * kPrinterInfo2Size, PrinterBuffer::base);

  ASSERT_EQ(read.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(read[i].pPrinterName, names[i]);
    EXPECT_EQ(read[i].status, quint32(i));
    EXPECT_EQ(read[i].cJobs, quint32(10 + i));
  }
  EXPECT_EQ(read[0].pPortName, "USB001");
  EXPECT_EQ(read[0].pDriverName, "XP-58 Driver");
  EXPECT_EQ(read[0].pDatatype, "RAW");
  EXPECT_EQ(read[0].priority, 1u);
  EXPECT_EQ(read[0].pDevMode.dmDeviceName, QString(32, 'D'));
  EXPECT_EQ(read[0].pDevMode.dmFormName, "Roll 58");
  EXPECT_EQ(read[0].pDevMode.dmPelsWidth, 384u);
  // A negative value shows that the field is read as signed; unsigned it would be 65533.
  EXPECT_EQ(read[0].pDevMode.dmYResolution, -3);
  EXPECT_EQ(read[0].pDevMode.dmSize, quint16(kDevModeWSize));
  EXPECT_EQ(read[0].pDevMode.dmPanningHeight, 7u);

  // A null pDevMode (and one outside the buffer) reads empty names and zeros; so do null texts.
  EXPECT_EQ(read[1].pDevMode, WindowsPrinterDevMode{});
  EXPECT_EQ(read[2].pDevMode, WindowsPrinterDevMode{});
  EXPECT_TRUE(read[1].pServerName.isEmpty());
  EXPECT_TRUE(read[1].pDriverName.isEmpty());
}

TEST(WindowsPrinterInfo, MapAndJsonFormsKeepTheFieldOrderWithTheDeviceModeLast) {
  WindowsPrinterInfo p;
  p.pPrinterName = "POS58";
  p.status = 3;
  p.pDevMode.dmFormName = "A4";
  const OrderedMap map = p.toMap();
  EXPECT_EQ(map.first().first, "pServerName");
  EXPECT_EQ(map.last().first, "pDevMode");
  // In memory the device name comes first, so the map's order is not that of the structure.
  EXPECT_EQ(p.pDevMode.toMap().first().first, "dmFormName");
  const QString json = p.toJson();
  EXPECT_TRUE(json.startsWith(R"({"pServerName":"","pPrinterName":"POS58",)")) << json.toStdString();
  EXPECT_TRUE(json.contains(R"("status":3,)"));
  EXPECT_TRUE(json.endsWith(R"("pDevMode":{"dmFormName":"A4","dmDeviceName":"","dmSpecVersion":0,)"
                            R"("dmDriverVersion":0,"dmSize":0,"dmDriverExtra":0,"dmFields":0,"dmColor":0,)"
                            R"("dmDuplex":0,"dmYResolution":0,"dmTTOption":0,"dmCollate":0,"dmLogPixels":0,)"
                            R"("dmBitsPerPel":0,"dmPelsWidth":0,"dmPelsHeight":0,"dmDisplayFrequency":0,)"
                            R"("dmICMMethod":0,"dmICMIntent":0,"dmMediaType":0,"dmDitherType":0,)"
                            R"("dmReserved1":0,"dmReserved2":0,"dmPanningWidth":0,"dmPanningHeight":0}})"))
      << json.toStdString();
}
