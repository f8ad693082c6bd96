#pragma once

// QR codes of our texts (the room codes the technicians scan): the modules of a text's code,
// which the UI paints at the size it needs.

#include <QString>
#include <QVector>
#include <optional>

namespace tallora {

struct QrMatrix {
  int width = 0;         // modules per side
  QVector<bool> dark;    // width × width, row by row

  bool at(int x, int y) const { return dark.at(y * width + x); }
};

// The code of the text's UTF-8 bytes at the medium error-correction level; none when the text
// cannot be encoded (empty, or too long for a code).
std::optional<QrMatrix> encodeQr(const QString& text);

}  // namespace tallora
