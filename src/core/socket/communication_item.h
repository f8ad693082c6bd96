#pragma once

// One frame of linked mode: a 4-byte big-endian length (4 + payload length), a 4-byte
// big-endian command, then the payload. Every integer of a frame and of its payloads is an
// unsigned 32-bit big-endian number.

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <optional>
#include <stdexcept>

#include "core/entity/json.h"

Q_DECLARE_LOGGING_CATEGORY(lcLink)

namespace tallora {

// A payload that cannot be read as its layout says.
class PayloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommunicationItem {
  quint32 command = 0;
  QByteArray data;
  qsizetype length = 0;

  CommunicationItem() = default;
  explicit CommunicationItem(quint32 command, QByteArray data = {})
      : command(command), data(std::move(data)), length(this->data.size()) {}

  // The frame as sent.
  QByteArray getFlattedBuffer() const;

  // The payload is an error payload: its first byte is 255.
  bool isError() const;
  // {"error": true, "code": …, "message": …} of an error payload; none otherwise. Bytes the
  // payload lacks count as 0.
  std::optional<Json> getErrorInfo() const;

  // The JSON object after the 8-byte identity header (its byte count at offset 8, the text
  // from 12); an empty object when the payload is the header alone. Throws PayloadError
  // (after logging it) when the count overruns, the text is not UTF-8, or it is not an object.
  Json parseData() const;
  // The text of a text payload (its byte count at offset 0, UTF-8 from 4); empty when the
  // payload is shorter than its count says. Throws PayloadError for bad UTF-8.
  QString parseStr() const;

  // A text payload: the UTF-8 byte count, then the bytes.
  static QByteArray textPayload(const QString& text);
  // An identity-header payload carrying `json` as UTF-8 after the header.
  static QByteArray jsonPayload(const QByteArray& identityHeader, const Json& json);
  // The bytes as the send and receive logs show them: "[0, 0, 0, 21]".
  static QString byteList(const QByteArray& bytes);
};

}  // namespace tallora
