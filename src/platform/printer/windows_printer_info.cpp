#include "platform/printer/windows_printer_info.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

namespace tallora {

namespace {

// One JSON value as compact text (QJsonObject would sort the keys).
QString jsonValue(const QVariant& v) {
  QJsonArray one{QJsonValue::fromVariant(v)};
  const QByteArray text = QJsonDocument(one).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(text.mid(1, text.size() - 2));
}

QString mapJson(const OrderedMap& map, const QString& nested = {}, const QString& nestedJson = {}) {
  QString out = QStringLiteral("{");
  for (const auto& [key, value] : map) {
    if (out.size() > 1) out += u',';
    out += jsonValue(key) + u':' + (key == nested ? nestedJson : jsonValue(value));
  }
  return out + u'}';
}

template <class T>
T readAt(QByteArrayView b, qsizetype at) {
  if (at < 0 || at + qsizetype(sizeof(T)) > b.size()) return T{};
  return qFromLittleEndian<T>(b.data() + at);
}

// UTF-16 text at `at`, up to its first 0, at most `maxUnits` units and never past the buffer.
QString wideText(QByteArrayView b, qsizetype at, qsizetype maxUnits) {
  QString out;
  for (qsizetype i = 0; i < maxUnits && at >= 0 && at + 2 * i + 2 <= b.size(); ++i) {
    const char16_t u = qFromLittleEndian<quint16>(b.data() + at + 2 * i);
    if (u == 0) break;
    out += QChar(u);
  }
  return out;
}

// The buffer offset of an address, or -1 when it is 0 or points outside the buffer.
qsizetype offsetOf(quint64 address, QByteArrayView b, quint64 base) {
  if (address == 0 || address < base || address - base >= quint64(b.size())) return -1;
  return qsizetype(address - base);
}

QString textAt(QByteArrayView b, qsizetype recordAt, int index, quint64 base) {
  const qsizetype at = offsetOf(readAt<quint64>(b, recordAt + 8 * index), b, base);
  return at < 0 ? QString() : wideText(b, at, b.size());
}

}  // namespace

OrderedMap WindowsPrinterDevMode::toMap() const {
  return {{"dmFormName", dmFormName},
          {"dmDeviceName", dmDeviceName},
          {"dmSpecVersion", dmSpecVersion},
          {"dmDriverVersion", dmDriverVersion},
          {"dmSize", dmSize},
          {"dmDriverExtra", dmDriverExtra},
          {"dmFields", dmFields},
          {"dmColor", dmColor},
          {"dmDuplex", dmDuplex},
          {"dmYResolution", dmYResolution},
          {"dmTTOption", dmTTOption},
          {"dmCollate", dmCollate},
          {"dmLogPixels", dmLogPixels},
          {"dmBitsPerPel", dmBitsPerPel},
          {"dmPelsWidth", dmPelsWidth},
          {"dmPelsHeight", dmPelsHeight},
          {"dmDisplayFrequency", dmDisplayFrequency},
          {"dmICMMethod", dmICMMethod},
          {"dmICMIntent", dmICMIntent},
          {"dmMediaType", dmMediaType},
          {"dmDitherType", dmDitherType},
          {"dmReserved1", dmReserved1},
          {"dmReserved2", dmReserved2},
          {"dmPanningWidth", dmPanningWidth},
          {"dmPanningHeight", dmPanningHeight}};
}

QString WindowsPrinterDevMode::toJson() const { return mapJson(toMap()); }

OrderedMap WindowsPrinterInfo::toMap() const {
  return {{"pServerName", pServerName}, {"pPrinterName", pPrinterName},
          {"pShareName", pShareName},   {"pPortName", pPortName},
          {"pDriverName", pDriverName}, {"pComment", pComment},
          {"pLocation", pLocation},     {"pSepFile", pSepFile},
          {"pPrintProcessor", pPrintProcessor}, {"pDatatype", pDatatype},
          {"pParameters", pParameters}, {"priority", priority},
          {"startTime", startTime},     {"untilTime", untilTime},
          {"status", status},           {"cJobs", cJobs},
          {"pDevMode", QVariant()}};
}

QString WindowsPrinterInfo::toJson() const {
  return mapJson(toMap(), QStringLiteral("pDevMode"), pDevMode.toJson());
}

size_t qHash(const WindowsPrinterDevMode& m, size_t seed) {
  return qHashMulti(seed, m.dmDeviceName, m.dmFormName, m.dmSpecVersion, m.dmDriverVersion, m.dmSize,
                    m.dmFields, m.dmYResolution, m.dmBitsPerPel, m.dmPelsWidth, m.dmPelsHeight);
}

size_t qHash(const WindowsPrinterInfo& p, size_t seed) {
  return qHashMulti(seed, p.pServerName, p.pPrinterName, p.pPortName, p.pDriverName, p.status, p.cJobs,
                    qHash(p.pDevMode));
}

WindowsPrinterInfo FfiWindowsPrinterInfoExt::info(QByteArrayView b, qsizetype at, quint64 base) {
  WindowsPrinterInfo p;
  p.pServerName = textAt(b, at, 0, base);
  p.pPrinterName = textAt(b, at, 1, base);
  p.pShareName = textAt(b, at, 2, base);
  p.pPortName = textAt(b, at, 3, base);
  p.pDriverName = textAt(b, at, 4, base);
  p.pComment = textAt(b, at, 5, base);
  p.pLocation = textAt(b, at, 6, base);
  const qsizetype devMode = offsetOf(readAt<quint64>(b, at + 8 * 7), b, base);
  if (devMode >= 0) p.pDevMode = DevModeExt::devMode(b, devMode);
  p.pSepFile = textAt(b, at, 8, base);
  p.pPrintProcessor = textAt(b, at, 9, base);
  p.pDatatype = textAt(b, at, 10, base);
  p.pParameters = textAt(b, at, 11, base);
  // 12: pSecurityDescriptor, then Attributes at 104: not read.
  p.priority = readAt<quint32>(b, at + 108);
  // DefaultPriority at 112: not read.
  p.startTime = readAt<quint32>(b, at + 116);
  p.untilTime = readAt<quint32>(b, at + 120);
  p.status = readAt<quint32>(b, at + 124);
  p.cJobs = readAt<quint32>(b, at + 128);
  return p;
}

WindowsPrinterDevMode DevModeExt::devMode(QByteArrayView b, qsizetype at) {
  WindowsPrinterDevMode m;
  if (at < 0 || at + kDevModeWSize > b.size()) return m;
  m.dmDeviceName = wideText(b, at, 32);
  m.dmSpecVersion = readAt<quint16>(b, at + 64);
  m.dmDriverVersion = readAt<quint16>(b, at + 66);
  m.dmSize = readAt<quint16>(b, at + 68);
  m.dmDriverExtra = readAt<quint16>(b, at + 70);
  m.dmFields = readAt<quint32>(b, at + 72);
  // 76..91: the printer union (orientation, paper, copies…): not read.
  m.dmColor = readAt<quint16>(b, at + 92);
  m.dmDuplex = readAt<quint16>(b, at + 94);
  m.dmYResolution = readAt<qint16>(b, at + 96);
  m.dmTTOption = readAt<quint16>(b, at + 98);
  m.dmCollate = readAt<quint16>(b, at + 100);
  m.dmFormName = wideText(b, at + 102, 32);
  m.dmLogPixels = readAt<quint16>(b, at + 166);
  m.dmBitsPerPel = readAt<quint32>(b, at + 168);
  m.dmPelsWidth = readAt<quint32>(b, at + 172);
  m.dmPelsHeight = readAt<quint32>(b, at + 176);
  // 180: dmDisplayFlags: not read.
  m.dmDisplayFrequency = readAt<quint32>(b, at + 184);
  m.dmICMMethod = readAt<quint32>(b, at + 188);
  m.dmICMIntent = readAt<quint32>(b, at + 192);
  m.dmMediaType = readAt<quint32>(b, at + 196);
  m.dmDitherType = readAt<quint32>(b, at + 200);
  m.dmReserved1 = readAt<quint32>(b, at + 204);
  m.dmReserved2 = readAt<quint32>(b, at + 208);
  m.dmPanningWidth = readAt<quint32>(b, at + 212);
  m.dmPanningHeight = readAt<quint32>(b, at + 216);
  return m;
}

}  // namespace tallora
