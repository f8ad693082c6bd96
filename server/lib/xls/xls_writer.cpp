/*
 * Writes a one-sheet BIFF8 workbook and wraps it in an OLE compound file. xlsOfAnswer turns a JSON
 * answer into a header and typed cells, biffWorkbookStream turns those into records, and
 * xlsWorkbook stores the record stream as the "Workbook" child of a libgsf container. Texts are
 * gathered in a shared table before any cell is written, because text cells hold only an index
 * into it. The sheet's records come after the globals, which have to name the sheet's byte offset.
 */
#include "lib/xls/xls_writer.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <QHash>
#include <cstring>
#include <mutex>

namespace tallora::standin {
namespace {

constexpr int kMaxRecord = 8224;  // the longest record body BIFF8 allows
constexpr int kMaxRows = 65536;
constexpr int kMaxCols = 256;
constexpr quint16 kCellXf = 15;  // the first cell format after the 15 style formats

// Collects records in `out`, each framed as a two-byte type, a two-byte body length and the body.
// The static helpers append to any buffer, so a body is finished first and its length is known
// when add() frames it.
class Records {
 public:
  void u8(QByteArray& b, quint8 v) { b.append(char(v)); }
  // Low byte first, as BIFF wants: 0x0809 is stored as 09 08.
  static void u16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
  }
  static void u32(QByteArray& b, quint32 v) {
    u16(b, quint16(v & 0xffff));
    u16(b, quint16(v >> 16));
  }
  // The length field has 16 bits and BIFF8 allows still less, so a body must not exceed
  // kMaxRecord; sst() is the caller that has to split.
  void add(quint16 type, const QByteArray& body) {
    u16(out, type);
    u16(out, quint16(body.size()));
    out.append(body);
  }
  QByteArray out;
};

// Writes UTF-16 code units, not characters: a surrogate pair takes two units, which agrees with
// QString::size() as used for the length fields.
void utf16(QByteArray& b, const QString& s) {
  for (const QChar c : s) Records::u16(b, c.unicode());
}

QByteArray bof(quint16 kind) {
  QByteArray b;
  Records::u16(b, 0x0600);  // BIFF8
  Records::u16(b, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  Records::u16(b, 0x0DBB);
  Records::u16(b, 0x07CC);
  Records::u32(b, 0);
  Records::u32(b, 0x06);
  return b;
}

QByteArray font() {
  QByteArray b;
  Records::u16(b, 200);     // 10 pt
  Records::u16(b, 0);
  Records::u16(b, 0x7FFF);  // automatic colour
  Records::u16(b, 400);     // normal weight
  Records::u16(b, 0);
  b.append(char(0)).append(char(0)).append(char(0)).append(char(0));
  // The name's length and its option byte (0 for 8-bit characters) precede it, so another font
  // name needs another length than 5.
  b.append(char(5)).append(char(0)).append("Arial");
  return b;
}

QByteArray xf(bool style) {
  static const unsigned char kStyle[20] = {0, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20};
  static const unsigned char kCell[20] = {0, 0, 0, 0, 0x01, 0x00, 0x20, 0, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20};
  // The size is passed explicitly because the tables contain zero bytes, at which a C string would
  // end.
  return QByteArray(reinterpret_cast<const char*>(style ? kStyle : kCell), 20);
}

// The shared strings, split into SST and CONTINUE records; a string that does not fit is
// continued in the next record after its own option byte.
void sst(Records& r, const QStringList& strings, quint32 total) {
  QByteArray body;
  Records::u32(body, total);
  Records::u32(body, quint32(strings.size()));
  quint16 type = 0x00FC;
  // The first record goes out as SST and each later one as CONTINUE, since the type changes after
  // the first flush.
  const auto flush = [&] {
    r.add(type, body);
    body.clear();
    type = 0x003C;
  };
  for (const QString& s : strings) {
    // The header (length and option byte) and at least one character stay together.
    if (body.size() + 5 > kMaxRecord) flush();
    Records::u16(body, quint16(s.size()));
    body.append(char(0x01));  // UTF-16
    int i = 0;
    while (i < s.size()) {
      // Halving rounds down, so a two-byte unit is never split. A long first string starts after 8
      // bytes of counts and 3 of header: (8224 - 11) / 2 = 4106 units fit, one byte stays unused,
      // and the next pass finds no room and flushes. A continued record starts with its option
      // byte and takes 4111 units.
      const int room = (kMaxRecord - body.size()) / 2;
      if (room <= 0) {
        flush();
        body.append(char(0x01));
        continue;
      }
      const int n = std::min<int>(room, s.size() - i);
      utf16(body, s.mid(i, n));
      i += n;
    }
  }
  // Writes the remainder, and with no strings at all still an SST record holding two zero counts.
  flush();
}

}  // namespace

QByteArray biffWorkbookStream(const QString& sheetName, const QStringList& headerIn,
                              const QList<QList<XlsCell>>& rowsIn) {
  QList<QList<XlsCell>> rows;
  {
    QList<XlsCell> head;
    for (const QString& h : headerIn) head.append({XlsCell::Kind::text, 0, h});
    // Without column titles no header row is written, and the data starts in the sheet's first
    // row.
    if (!head.isEmpty()) rows.append(head);
    for (const auto& row : rowsIn) {
      // The header is already in `rows`, so it counts towards the limit: with a header, 65,535
      // data rows fit.
      if (rows.size() >= kMaxRows) break;
      rows.append(row);
    }
  }
  // The width of the widest row after cutting. Rows may differ in length; the shorter ones simply
  // write fewer cells.
  int cols = 0;
  for (auto& row : rows) {
    if (row.size() > kMaxCols) row.resize(kMaxCols);
    cols = std::max<int>(cols, int(row.size()));
  }

  // Each distinct text is stored once, while `total` counts its uses: the cells "A", "B", "A" give
  // two strings and a total of 3. This runs after the cutting above, so texts of dropped cells
  // don't enter the table.
  QStringList strings;
  QHash<QString, quint32> index;
  quint32 total = 0;
  for (const auto& row : rows)
    for (const XlsCell& c : row)
      if (c.kind == XlsCell::Kind::text && !c.text.isEmpty()) {
        ++total;
        if (!index.contains(c.text)) {
          index.insert(c.text, quint32(strings.size()));
          strings.append(c.text);
        }
      }

  // The sheet, made first: the globals name its offset.
  Records sheet;
  sheet.add(0x0809, bof(0x0010));
  {
    QByteArray d;
    // The used range, with each end one past the last row or column: 3 rows by 2 columns are
    // written as 0, 3, 0, 2.
    Records::u32(d, 0);
    Records::u32(d, quint32(rows.size()));
    Records::u16(d, 0);
    Records::u16(d, quint16(cols));
    Records::u16(d, 0);
    sheet.add(0x0200, d);  // DIMENSIONS
  }
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      const XlsCell& cell = rows[r][c];
      // An empty text is a blank cell: readers differ on empty shared strings.
      if (cell.kind == XlsCell::Kind::empty || (cell.kind == XlsCell::Kind::text && cell.text.isEmpty())) continue;
      QByteArray d;
      Records::u16(d, quint16(r));
      Records::u16(d, quint16(c));
      Records::u16(d, kCellXf);
      if (cell.kind == XlsCell::Kind::number) {
        char raw[8];
        std::memcpy(raw, &cell.number, 8);  // IEEE 754, little-endian as BIFF wants
        d.append(raw, 8);
        sheet.add(0x0203, d);  // NUMBER
      } else {
        // The text is sure to be in the index, because the pass above gathered texts under the
        // same condition that lets a cell get this far.
        Records::u32(d, index.value(cell.text));
        sheet.add(0x00FD, d);  // LABELSST
      }
    }
  {
    QByteArray w;
    Records::u16(w, 0x06B6);
    Records::u16(w, 0);
    Records::u16(w, 0);
    Records::u32(w, 0x40);
    Records::u32(w, 0);
    Records::u32(w, 0);
    sheet.add(0x023E, w);  // WINDOW2
  }
  sheet.add(0x000A, QByteArray());  // EOF

  // Builds the whole globals part for a given sheet offset. It is a function because it has to run
  // twice, see below.
  const auto globals = [&](quint32 sheetOffset) {
    Records g;
    g.add(0x0809, bof(0x0005));
    {
      QByteArray cp;
      Records::u16(cp, 1200);  // UTF-16
      g.add(0x0042, cp);       // CODEPAGE
    }
    {
      QByteArray w;
      for (quint16 v : {quint16(0), quint16(0), quint16(0x4000), quint16(0x2000), quint16(0x0038), quint16(0),
                        quint16(0), quint16(1), quint16(0x0258)})
        Records::u16(w, v);
      g.add(0x003D, w);  // WINDOW1
    }
    for (int i = 0; i < 4; ++i) g.add(0x0031, font());
    // The order matters: fifteen style formats take indexes 0 to 14, which makes the cell format
    // after them index 15, the kCellXf that the cells refer to.
    for (int i = 0; i < 15; ++i) g.add(0x00E0, xf(true));
    g.add(0x00E0, xf(false));
    {
      QByteArray s;
      Records::u16(s, 0x8000);
      s.append(char(0)).append(char(0xFF));
      g.add(0x0293, s);  // STYLE: Normal
    }
    {
      QByteArray b;
      Records::u32(b, sheetOffset);
      b.append(char(0)).append(char(0));
      // Sheet names are limited to 31 characters, and the length has to fit the single byte
      // written next.
      const QString name = sheetName.left(31);
      b.append(char(name.size())).append(char(0x01));
      utf16(b, name);
      g.add(0x0085, b);  // BOUNDSHEET
    }
    sst(g, strings, total);
    g.add(0x000A, QByteArray());
    return g.out;
  };
  // The offset is the length of the globals themselves. It always takes four bytes, so a first
  // pass with 0 has the final length, and the second pass writes that length as the place where
  // the sheet begins.
  const QByteArray first = globals(0);
  QByteArray out = globals(quint32(first.size()));
  out.append(sheet.out);
  return out;
}

QByteArray xlsWorkbook(const QString& sheetName, const QStringList& header, const QList<QList<XlsCell>>& rows) {
  // libgsf needs its global setup before other calls; call_once keeps it to one run even when
  // several threads export at the same time.
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
  const QByteArray stream = biffWorkbookStream(sheetName, header, rows);
  GsfOutput* sink = gsf_output_memory_new();
  GsfOutfile* ole = gsf_outfile_msole_new(sink);
  QByteArray out;
  if (ole) {
    GsfOutput* book = gsf_outfile_new_child(ole, "Workbook", FALSE);
    const bool written = book && gsf_output_write(book, size_t(stream.size()),
                                                  reinterpret_cast<const guint8*>(stream.constData()));
    // The child stream has to be closed before its container, which writes the directory and the
    // remaining sectors when it is closed itself.
    if (book) {
      gsf_output_close(book);
      g_object_unref(book);
    }
    const bool closed = gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    if (written && closed) {
      const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
      const gsf_off_t size = gsf_output_size(sink);
      // A deep copy, because the bytes belong to the sink and go away with the last reference to
      // it below.
      if (bytes && size > 0) out = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
    }
  }
  // Closing the compound file closed its sink.
  g_object_unref(sink);
  return out;
}

namespace {

// Maps a JSON value to a cell: numbers become doubles, so integers are exact up to 2^53; booleans
// become 是 or 否; arrays and objects become their JSON text; null leaves the cell empty.
XlsCell xlsCellOf(const Json& v) {
  if (v.is_number()) return {XlsCell::Kind::number, v.get<double>(), QString()};
  if (v.is_string()) return {XlsCell::Kind::text, 0, toQString(v.get<std::string>())};
  if (v.is_boolean()) return {XlsCell::Kind::text, 0, v.get<bool>() ? QStringLiteral("是") : QStringLiteral("否")};
  if (!v.is_null()) return {XlsCell::Kind::text, 0, toQString(dumpJson(v))};
  return {};
}

// A sheet laid out as its page shows it: the header, also over no rows.
QByteArray xlsOfSheet(const Json& sheet) {
  // A title that is no string still takes its column, as an empty text, so that the later titles
  // stay above their own cells.
  QStringList header;
  for (const Json& title : sheet.value("header", Json::array()))
    header.append(title.is_string() ? toQString(title.get<std::string>()) : QString());
  QList<QList<XlsCell>> rows;
  for (const Json& row : sheet.value("rows", Json::array())) {
    QList<XlsCell> cells;
    if (row.is_array())
      for (const Json& v : row) cells.append(xlsCellOf(v));
    // A row that is no array is kept as a blank row, so the rows below it don't move up.
    rows.append(cells);
  }
  return xlsWorkbook(QStringLiteral("Sheet1"), header, rows);
}

}  // namespace

// Only an answer with code 200 is exported. A "sheet" object wins over "items"; with neither of
// them usable there is no workbook.
std::optional<QByteArray> xlsOfAnswer(const Json& answer) {
  if (answer.value("code", 0) != 200) return std::nullopt;
  if (answer.contains("sheet") && answer["sheet"].is_object()) return xlsOfSheet(answer["sheet"]);
  if (!answer.contains("items") || !answer["items"].is_array()) return std::nullopt;
  // The first pass gathers the keys of all items, since items may differ: {a, b} followed by {b,
  // c} gives the columns a, b, c.
  QStringList header;
  QHash<QString, int> column;
  for (const Json& item : answer["items"])
    if (item.is_object())
      for (auto it = item.begin(); it != item.end(); ++it) {
        const QString key = toQString(it.key());
        if (!column.contains(key)) {
          column.insert(key, int(header.size()));
          header.append(key);
        }
      }
  QList<QList<XlsCell>> rows;
  for (const Json& item : answer["items"]) {
    // The row starts with an empty cell for each column, so keys that an item lacks stay blank; in
    // the example the second row has nothing under a. An item that is no object gives a blank row.
    QList<XlsCell> row(header.size());
    if (item.is_object())
      for (auto it = item.begin(); it != item.end(); ++it) {
        row[column.value(toQString(it.key()))] = xlsCellOf(it.value());
      }
    rows.append(row);
  }
  return xlsWorkbook(QStringLiteral("Sheet1"), header, rows);
}

}  // namespace tallora::standin
