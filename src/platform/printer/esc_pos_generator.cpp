/*
 * Builds a receipt's printer bytes by appending to out_, with the Chinese text left out at first.
 * For Chinese characters runs() only notes the position and queues them in pending_; flush()
 * encodes the queue and splices the bytes in. Those positions hold only while out_ grows at its
 * end, so bytes() and take() flush before they hand anything over. text() and row() settle the
 * style first, then go through runs() and feed().
 */
#include "platform/printer/esc_pos_generator.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace tallora {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kFs = 0x1C;
constexpr char kGs = 0x1D;

// Plain pointer loops: these run for every character of every receipt.
inline bool isChinese(char16_t c) { return c > 511; }
inline bool isHigh(char16_t c) { return (c & 0xFC00) == 0xD800; }
inline bool isLow(char16_t c) { return (c & 0xFC00) == 0xDC00; }

// The end of the piece of `text` that starts at `from` and fits `chars` character widths, a
// Chinese character (or a surrogate pair) counting two; at least one character.
qsizetype pieceEnd(const char16_t* p, qsizetype size, qsizetype from, int chars) {
  int used = 0;
  qsizetype i = from;
  while (i < size) {
    const int w = isChinese(p[i]) ? 2 : 1;
    // The first character passes even when it is wider than the column, so a caller's position
    // always moves on. With chars = 3 and two Chinese characters, the first makes used 2 and the
    // second would make it 4, so the piece ends after one.
    if (used > 0 && used + w > chars) break;
    used += w;
    // A surrogate pair is stepped over whole, so no piece ends in the middle of one.
    i += isHigh(p[i]) && i + 1 < size && isLow(p[i + 1]) ? 2 : 1;
  }
  return i;
}

}  // namespace

GbkEncoder::GbkEncoder() {
#if !defined(_WIN32)
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  const char* from = "UTF-16LE";
#else
  const char* from = "UTF-16BE";
#endif
  // iconv_open reports failure as -1, not null. cd_ then stays null, and encode() gives one "?"
  // per code unit.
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
  // The first call only measures. The flag makes a character the code page lacks a "?" instead of
  // a lookalike.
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
    // Worked out anew each round, because a resize can move the buffer. iconv has already moved
    // `in` and `inLeft` past what it converted, so the loop resumes where it stopped.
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
  // Puts the converter back in its initial state for the next call.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.resize(used);
#endif
}

EscPosGenerator::EscPosGenerator() : gbk_(std::make_unique<GbkEncoder>()) {
  out_.reserve(4096);
  pending_.reserve(1024);
  runs_.reserve(256);
}
EscPosGenerator::~EscPosGenerator() = default;

const QByteArray& EscPosGenerator::bytes() {
  flush();
  return out_;
}

// Leaves an empty list behind but keeps fontB_ and size_, so bytes appended later count on the
// style still being in force.
QByteArray EscPosGenerator::take() {
  flush();
  return std::exchange(out_, {});
}

void EscPosGenerator::flush() {
  if (runs_.isEmpty()) return;
  QByteArray gbk;
  gbk.reserve(pending_.size() * 2);
  gbk_->encode(pending_, gbk);
  // Every character GBK has is two bytes, so the bytes of each run are at twice its offset.
  // Otherwise ("?" for a character it lacks) each run is encoded on its own.
  const bool twoEach = gbk.size() == 2 * pending_.size();
  QByteArray out;
  out.reserve(out_.size() + gbk.size() + 16);
  qsizetype copied = 0;
  // The runs are in rising order of `at`, so one forward pass merges both lists. For "A", a
  // Chinese character and "B" sent by text(), out_ holds 9 bytes and the run has at = 5: bytes 0
  // to 4 are copied, then 2 GBK bytes, then the last 4, 11 in all.
  for (const Pending& r : runs_) {
    out.append(out_.constData() + copied, r.at - copied);
    copied = r.at;
    if (twoEach) {
      out.append(gbk.constData() + 2 * r.from, 2 * r.length);
    } else {
      gbk_->encode(QStringView(pending_).mid(r.from, r.length), out);
    }
  }
  out.append(out_.constData() + copied, out_.size() - copied);
  out_ = std::move(out);
  pending_.clear();
  runs_.clear();
}

int EscPosGenerator::columnChars(int width, Size size) {
  // Multiplied before dividing, to round as late as possible: width 5 gives 1860 / 12 = 155 dots
  // and 17 characters, or 8 at double width.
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
  // There is no way back to font A here: a style without fontB leaves the font as it is.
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

char* EscPosGenerator::grow(qsizetype n) {
  const qsizetype at = out_.size();
  // Reserving double keeps many small appends cheap. The pointer returned is good only until out_
  // changes again.
  if (at + n > out_.capacity()) out_.reserve(2 * (at + n));
  out_.resize(at + n);
  return out_.data() + at;
}

void EscPosGenerator::runs(const char16_t* p, qsizetype size) {
  qsizetype i = 0;
  while (i < size) {
    const bool chinese = isChinese(p[i]);
    qsizetype j = i + 1;
    while (j < size && isChinese(p[j]) == chinese) ++j;
    if (chinese) {
      char* w = grow(2);
      w[0] = kFs;
      w[1] = '&';
      runs_.append({out_.size(), pending_.size(), j - i});
      pending_.append(reinterpret_cast<const QChar*>(p + i), j - i);
    } else {
      char* w = grow(2 + (j - i));
      *w++ = kFs;
      *w++ = '.';
      // Codes 256 to 511 are neither Latin-1 nor counted as Chinese, so they become "?".
      for (qsizetype k = i; k < j; ++k) *w++ = p[k] < 256 ? char(p[k]) : '?';
    }
    i = j;
  }
}

void EscPosGenerator::text(const QString& text, Style style, int linesAfter) {
  applyStyle(style);
  runs(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
  feed(1 + std::max(0, linesAfter));
}

void EscPosGenerator::row(const QList<Column>& columns, Style style) {
  applyStyle(style);
  // Where each column's text goes on: a row takes as many lines as its longest column.
  QVarLengthArray<qsizetype, 8> at(columns.size(), 0);
  const Column* cols = columns.constData();
  const qsizetype count = columns.size();
  bool more = true;
  bool first = true;
  // `first` gives a row whose texts are all empty its one line end.
  while (more || first) {
    more = false;
    int before = 0;
    for (qsizetype c = 0; c < count; ++c) {
      const char16_t* text = reinterpret_cast<const char16_t*>(cols[c].text.utf16());
      const qsizetype size = cols[c].text.size();
      if (at[c] < size) {
        const qsizetype end = pieceEnd(text, size, at[c], columnChars(cols[c].width, style.size));
        // The position is absolute, so a column stays in place when those to its left have run out
        // of text. After 9 twelfths dots is 279, sent as 23 and 1 (23 + 256).
        const int dots = columnDots(before);
        char* w = grow(4);
        w[0] = kEsc;
        w[1] = '$';
        w[2] = char(dots & 0xFF);
        w[3] = char(dots >> 8);
        runs(text + at[c], end - at[c]);
        at[c] = end;
        more = more || end < size;
      }
      before += cols[c].width;
    }
    feed(1);
    first = false;
  }
}

void EscPosGenerator::feed(int lines) {
  if (lines <= 0) return;
  std::memset(grow(lines), '\n', size_t(lines));
}

void EscPosGenerator::cut() {
  feed(2);
  out_ += kGs;
  out_ += 'V';
  out_ += '0';
}

}  // namespace tallora
