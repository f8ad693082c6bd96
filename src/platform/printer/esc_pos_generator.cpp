#include "platform/printer/esc_pos_generator.h"

#include <QStringList>
#include <algorithm>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <iconv.h>
#endif

namespace tallora {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kFs = 0x1C;
constexpr char kGs = 0x1D;

bool isChinese(QChar c) { return c.unicode() > 511; }

// The text in pieces that each fit `chars` character widths, a Chinese character (or a
// surrogate pair) counting two; at least one character a piece.
QStringList wrap(const QString& text, int chars) {
  QStringList pieces;
  QString piece;
  int used = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype n = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) n = 2;
    const int w = isChinese(text[i]) ? 2 : 1;
    if (used > 0 && used + w > chars) {
      pieces << piece;
      piece.clear();
      used = 0;
    }
    piece += QStringView(text).mid(i, n);
    used += w;
    i += n - 1;
  }
  if (!piece.isEmpty()) pieces << piece;
  return pieces;
}

}  // namespace

GbkEncoder::GbkEncoder() {
#if !defined(_WIN32)
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  const char* from = "UTF-16LE";
#else
  const char* from = "UTF-16BE";
#endif
  iconv_t cd = iconv_open("GBK", from);
  if (cd != iconv_t(-1)) cd_ = cd;
#endif
}

GbkEncoder::~GbkEncoder() {
#if !defined(_WIN32)
  if (cd_) iconv_close(iconv_t(cd_));
#endif
}

void GbkEncoder::encode(QStringView text, QByteArray& out) {
#if defined(_WIN32)
  if (text.isEmpty()) return;
  const int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWCH>(text.utf16()),
                                    int(text.size()), nullptr, 0, "?", nullptr);
  const qsizetype at = out.size();
  out.resize(at + n);
  WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWCH>(text.utf16()), int(text.size()),
                      out.data() + at, n, "?", nullptr);
#else
  if (!cd_) {
    out.append(text.size(), '?');
    return;
  }
  iconv_t cd = iconv_t(cd_);
  char* in = const_cast<char*>(reinterpret_cast<const char*>(text.utf16()));
  size_t inLeft = size_t(text.size()) * 2;
  const qsizetype start = out.size();
  qsizetype used = start;
  out.resize(start + qsizetype(inLeft) + 8);  // GBK needs at most two bytes per code unit
  while (inLeft > 0) {
    char* dst = out.data() + used;
    size_t outLeft = size_t(out.size() - used);
    const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
    used = dst - out.data();
    if (r != size_t(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A character GBK lacks (or half a surrogate pair): "?" for it, then on.
    char16_t unit = 0;
    std::memcpy(&unit, in, 2);  // the input is in the host's order
    const size_t skip = QChar::isHighSurrogate(unit) && inLeft >= 4 ? 4 : 2;
    in += skip;
    inLeft -= std::min(skip, inLeft);
    if (used >= out.size()) out.resize(out.size() * 2);
    out[used++] = '?';
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.resize(used);
#endif
}

EscPosGenerator::EscPosGenerator() : gbk_(std::make_unique<GbkEncoder>()) {}
EscPosGenerator::~EscPosGenerator() = default;

QByteArray EscPosGenerator::take() { return std::exchange(out_, {}); }

int EscPosGenerator::columnChars(int width, Size size) {
  const int chars = kLineDots * width / 12 / kFontBDots;
  return size == Size::Double ? chars / 2 : chars;
}

int EscPosGenerator::columnDots(int widthsBefore) { return kLineDots * widthsBefore / 12; }

void EscPosGenerator::codeTable() {
  out_ += kEsc;
  out_ += 't';
  out_ += char(16);
}

void EscPosGenerator::applyStyle(Style style) {
  if (style.fontB && !fontB_) {
    out_ += kEsc;
    out_ += 'M';
    out_ += char(1);
    fontB_ = true;
  }
  if (style.size != size_) {
    out_ += kGs;
    out_ += '!';
    out_ += char(style.size);
    size_ = style.size;
  }
}

void EscPosGenerator::runs(const QString& text) {
  qsizetype i = 0;
  while (i < text.size()) {
    const bool chinese = isChinese(text[i]);
    qsizetype j = i + 1;
    while (j < text.size() && isChinese(text[j]) == chinese) ++j;
    const QStringView run = QStringView(text).mid(i, j - i);
    out_ += kFs;
    if (chinese) {
      out_ += '&';
      gbk_->encode(run, out_);
    } else {
      out_ += '.';
      out_ += run.toLatin1();
    }
    i = j;
  }
}

void EscPosGenerator::text(const QString& text, Style style, int linesAfter) {
  applyStyle(style);
  runs(text);
  feed(1 + std::max(0, linesAfter));
}

void EscPosGenerator::row(const QList<Column>& columns, Style style) {
  applyStyle(style);
  QList<QStringList> pieces;
  qsizetype lines = 1;
  for (const Column& c : columns) {
    pieces << wrap(c.text, columnChars(c.width, style.size));
    lines = std::max(lines, pieces.last().size());
  }
  for (qsizetype line = 0; line < lines; ++line) {
    int before = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
      if (line < pieces[c].size()) {
        const int dots = columnDots(before);
        out_ += kEsc;
        out_ += '$';
        out_ += char(dots & 0xFF);
        out_ += char(dots >> 8);
        runs(pieces[c][line]);
      }
      before += columns[c].width;
    }
    feed(1);
  }
}

void EscPosGenerator::feed(int lines) { out_.append(std::max(0, lines), '\n'); }

void EscPosGenerator::cut() {
  feed(2);
  out_ += kGs;
  out_ += 'V';
  out_ += '0';
}

}  // namespace tallora
