/*
 * Builds linked-mode frames and reads their payloads: errors, JSON behind an identity header, and
 * counted text. The counts inside a payload come from the other end, so each is checked against
 * the bytes present before the text is cut out and decoded as strict UTF-8.
 */
#include "core/socket/communication_item.h"

#include <QStringDecoder>

#include "core/socket/data_util.h"

Q_LOGGING_CATEGORY(lcLink, "tallora.core.link")

namespace tallora {

namespace {

// Strict UTF-8: a wrong byte is a failure rather than a replacement character.
std::optional<QString> decodeUtf8(QByteArrayView bytes) {
  // Stateless makes a character cut off at the end an error instead of input still to be
  // continued. The decoding runs when the result is converted to QString, so hasError() is asked
  // only after that.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

QByteArray CommunicationItem::getFlattedBuffer() const {
  QByteArray out(8, '\0');
  // The length field counts the command but not itself: an 8-byte payload gives 12 and a frame of
  // 16 bytes.
  DataUtil::putIntValue(out, 0, static_cast<quint32>(length + 4));
  DataUtil::putIntValue(out, 4, command);
  if (length > 0) out.append(data.constData(), std::min(length, data.size()));
  return out;
}

bool CommunicationItem::isError() const {
  return !data.isEmpty() && static_cast<quint8>(data.at(0)) == 0xFF;
}

std::optional<Json> CommunicationItem::getErrorInfo() const {
  if (!isError()) return std::nullopt;
  auto byteAt = [this](qsizetype i) { return i < data.size() ? static_cast<quint8>(data.at(i)) : 0; };
  const int kind = byteAt(1);
  // The code is big-endian: bytes 1 and 244 give 256 + 244 = 500.
  const int code = (byteAt(2) << 8) | byteAt(3);
  QString message;
  switch (kind) {
    case 1: message = QStringLiteral("网络错误: ") + QString::number(code); break;
    case 2: message = QStringLiteral("协议错误: ") + QString::number(code); break;
    case 3: message = QStringLiteral("业务错误: ") + QString::number(code); break;
    default:
      // Other kinds show a fixed text without the number; `code` still carries it.
      message = QStringLiteral("联动请求失败，请确保Tallora电脑客户端已打开并允许远程联动！");
      break;
  }
  Json info = Json::object();
  info["error"] = true;
  info["code"] = code;
  info["message"] = message.toStdString();
  return info;
}

Json CommunicationItem::parseData() const {
  if (length <= 8) return Json::object();
  auto fail = [](const QString& why) -> Json {
    qCWarning(lcLink).noquote() << "解析打印请求失败: " + why;
    throw PayloadError(why.toStdString());
  };
  // 8 bytes of header and 4 of count must be there before the count can be read.
  if (data.size() < 12) return fail(QStringLiteral("payload too short for its count"));
  const qint64 n = DataUtil::getIntValue(data, 8);
  // The count is held in 64 bits, so even the largest unsigned value stays positive here and fails
  // the test instead of wrapping.
  if (data.size() - 12 < n) return fail(QStringLiteral("payload too short for its count"));
  const auto text = decodeUtf8(QByteArrayView(data).sliced(12, n));
  if (!text) return fail(QStringLiteral("text is not UTF-8"));
  Json j = Json::parse(text->toStdString(), nullptr, false);
  if (j.is_discarded()) return fail(QStringLiteral("text is not JSON"));
  if (!j.is_object()) return fail(QStringLiteral("JSON is not an object"));
  qCDebug(lcLink).noquote() << "解析得到json数据:" + toQString(dumpJson(j));
  return j;
}

// A payload that is too short gives an empty text without an error, while wrong UTF-8 throws, so
// callers need to expect both.
QString CommunicationItem::parseStr() const {
  if (data.size() < 4) return {};
  const qint64 n = DataUtil::getIntValue(data, 0);
  if (data.size() - 4 < n) return {};
  const auto text = decodeUtf8(QByteArrayView(data).sliced(4, n));
  if (!text) throw PayloadError("text is not UTF-8");
  return *text;
}

QByteArray CommunicationItem::textPayload(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray out(4, '\0');
  DataUtil::putIntValue(out, 0, static_cast<quint32>(utf8.size()));
  out.append(utf8);
  return out;
}

QByteArray CommunicationItem::jsonPayload(const QByteArray& identityHeader, const Json& json) {
  const QByteArray utf8 = QByteArray::fromStdString(dumpJson(json));
  // Cut or zero-filled to exactly 8 bytes, because the count must stand at offset 8. A 2-byte text
  // gives a payload of 8 + 4 + 2 = 14 bytes.
  QByteArray buffer = identityHeader.left(8);
  buffer.resize(8, '\0');
  DataUtil::addByteArrValue(buffer, utf8);
  return buffer;
}

QString CommunicationItem::byteList(const QByteArray& bytes) {
  QString out = QStringLiteral("[");
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (i) out += QStringLiteral(", ");
    out += QString::number(static_cast<quint8>(bytes.at(i)));
  }
  return out + QLatin1Char(']');
}

}  // namespace tallora
