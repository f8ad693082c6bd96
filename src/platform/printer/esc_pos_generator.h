#pragma once

// ESC/POS bytes of a receipt on paper 58 mm wide (372 dots a line), for the printer's
// default capability profile. The generator appends to one byte list in order; take() hands
// it over.
//
// Layout:
// - codeTable() selects CP1252: ESC t 16 (its number in the default profile).
// - Style: font B is ESC M 1 (9 dots a character); the size is GS ! n with n = 0x00
//   normal, 0x01 double height, 0x11 double height and width. Alignment stays left and bold,
//   underline, reverse and turning stay off (the printer's defaults). A command is sent only
//   when it changes what is in force, so a line without a font of its own keeps the font of
//   the lines before it.
// - Runs: a character whose UTF-16 code unit is above 511 is Chinese. Every text goes out as
//   runs of Chinese and of other characters: FS & and GBK for a Chinese run, FS . and Latin-1
//   for the others. A character an encoding lacks prints "?"; the text goes on. The Chinese
//   runs of a receipt are encoded together, in one pass of one converter, when its bytes are
//   read (bytes(), take()).
// - Rows: columns have widths in twelfths of the line, adding up to 12. Column i starts at
//   372 × (widths before it) / 12 dots, rounded down, placed by ESC $ nL nH; it holds
//   floor(372 × width / 12 / 9) font-B characters (half of that at double width), a Chinese
//   one counting two. Longer text goes on in its column on the next lines.
// - LF ends a line. cut() is LF LF GS V 0x30, a full cut.

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace tallora {

class GbkEncoder;

class EscPosGenerator {
 public:
  enum class Size : quint8 { Normal = 0x00, DoubleHeight = 0x01, Double = 0x11 };
  struct Style {
    Size size = Size::Normal;
    // False: no font command, the font in force stays.
    bool fontB = false;
  };
  struct Column {
    QString text;
    int width = 12;  // twelfths of the line
  };

  static constexpr int kLineDots = 372;
  static constexpr int kFontBDots = 9;

  EscPosGenerator();
  ~EscPosGenerator();
  EscPosGenerator(const EscPosGenerator&) = delete;
  EscPosGenerator& operator=(const EscPosGenerator&) = delete;

  void codeTable();
  // The text in `style`, its line end, then `linesAfter` more line feeds.
  void text(const QString& text, Style style, int linesAfter = 0);
  // One row of columns in `style`, on as many lines as its longest column needs.
  void row(const QList<Column>& columns, Style style);
  void feed(int lines);
  void cut();

  const QByteArray& bytes();
  QByteArray take();

  // How many characters a column of `width` twelfths holds.
  static int columnChars(int width, Size size);
  // Column start in dots for the widths before it.
  static int columnDots(int widthsBefore);

 private:
  void applyStyle(Style style);
  void runs(const char16_t* text, qsizetype size);
  // Appends `n` bytes and gives where they go.
  char* grow(qsizetype n);
  // Encodes the Chinese runs waiting since the last call into their places.
  void flush();

  // A Chinese run waiting for its bytes: where they go in out_ and its characters in pending_.
  struct Pending {
    qsizetype at;
    qsizetype from;
    qsizetype length;
  };
  QByteArray out_;
  QString pending_;
  QList<Pending> runs_;
  std::unique_ptr<GbkEncoder> gbk_;
  bool fontB_ = false;  // the printer starts in font A
  Size size_ = Size::Normal;
};

// Unicode to GBK; characters GBK lacks become "?".
class GbkEncoder {
 public:
  GbkEncoder();
  ~GbkEncoder();
  GbkEncoder(const GbkEncoder&) = delete;
  GbkEncoder& operator=(const GbkEncoder&) = delete;
  void encode(QStringView text, QByteArray& out);

 private:
  void* cd_ = nullptr;
};

}  // namespace tallora
