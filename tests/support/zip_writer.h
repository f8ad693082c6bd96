#pragma once

// Builds small zip archives in memory for tests: stored (uncompressed) entries with any
// name, including the hostile ones a real packer would refuse, and Unix symbolic links.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

namespace tallora::test {

class ZipWriter {
 public:
  // A file entry; a name ending in "/" is a folder.
  void add(const QString& name, const QByteArray& data, bool symlink = false) {
    entries_.append({name.toUtf8(), data, symlink});
  }

  QByteArray bytes() const {
    QByteArray out;
    QByteArray central;
    for (const Entry& e : entries_) {
      const quint32 crc = crc32(e.data);
      const quint32 offset = static_cast<quint32>(out.size());
      // Local file header.
      put32(out, 0x04034b50);
      put16(out, 20);
      put16(out, 0x0800);  // UTF-8 names
      put16(out, 0);       // stored
      put16(out, 0);
      put16(out, 0x21);
      put32(out, crc);
      put32(out, static_cast<quint32>(e.data.size()));
      put32(out, static_cast<quint32>(e.data.size()));
      put16(out, static_cast<quint16>(e.name.size()));
      put16(out, 0);
      out += e.name;
      out += e.data;
      // Central directory record, made on Unix so that the mode bits count.
      put32(central, 0x02014b50);
      put16(central, (3 << 8) | 20);
      put16(central, 20);
      put16(central, 0x0800);
      put16(central, 0);
      put16(central, 0);
      put16(central, 0x21);
      put32(central, crc);
      put32(central, static_cast<quint32>(e.data.size()));
      put32(central, static_cast<quint32>(e.data.size()));
      put16(central, static_cast<quint16>(e.name.size()));
      put16(central, 0);
      put16(central, 0);
      put16(central, 0);
      put16(central, 0);
      const quint32 mode = e.symlink ? 0120777 : (e.name.endsWith('/') ? 040755 : 0100644);
      put32(central, mode << 16);
      put32(central, offset);
      central += e.name;
    }
    const quint32 centralOffset = static_cast<quint32>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<quint16>(entries_.size()));
    put16(out, static_cast<quint16>(entries_.size()));
    put32(out, static_cast<quint32>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
  }

  static quint32 crc32(const QByteArray& data) {
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : data) {
      c ^= static_cast<quint8>(ch);
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  }

 private:
  struct Entry {
    QByteArray name;
    QByteArray data;
    bool symlink;
  };
  static void put16(QByteArray& b, quint16 v) {
    char x[2];
    qToLittleEndian(v, x);
    b.append(x, 2);
  }
  static void put32(QByteArray& b, quint32 v) {
    char x[4];
    qToLittleEndian(v, x);
    b.append(x, 4);
  }
  QList<Entry> entries_;
};

}  // namespace tallora::test
