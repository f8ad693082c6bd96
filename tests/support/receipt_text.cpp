#include "support/receipt_text.h"

#include <iconv.h>

#include <QRegularExpression>

namespace tallora::test {

namespace {

QString fromGbk(const QByteArray& gbk) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == iconv_t(-1)) return QStringLiteral("[no GBK]");
  QByteArray out(gbk.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(gbk.constData());
  size_t inLeft = size_t(gbk.size());
  char* dst = out.data();
  size_t outLeft = size_t(out.size());
  const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (r == size_t(-1)) return QStringLiteral("[bad GBK]");
  out.resize(dst - out.data());
  return QString::fromUtf8(out);
}

}  // namespace

QString receiptText(const QByteArray& b) {
  QString out;
  bool gbk = false;
  QByteArray run;
  const auto flush = [&] {
    out += gbk ? fromGbk(run) : QString::fromLatin1(run);
    run.clear();
  };
  for (qsizetype i = 0; i < b.size(); ++i) {
    const char c = b[i];
    const auto at = [&](qsizetype k) { return i + k < b.size() ? quint8(b[i + k]) : 0; };
    if (c == 0x1B && at(1) == 't') {
      flush();
      out += QStringLiteral("[t%1]").arg(at(2));
      i += 2;
    } else if (c == 0x1B && at(1) == 'M') {
      flush();
      out += at(2) == 1 ? QStringLiteral("[B]") : QStringLiteral("[A]");
      i += 2;
    } else if (c == 0x1B && at(1) == '$') {
      flush();
      out += QStringLiteral("[@%1]").arg(at(2) + 256 * at(3));
      i += 3;
    } else if (c == 0x1D && at(1) == '!') {
      flush();
      out += QStringLiteral("[size %1]").arg(at(2), 2, 16, QChar('0'));
      i += 2;
    } else if (c == 0x1D && at(1) == 'V') {
      flush();
      out += QStringLiteral("[cut]");
      i += 2;
    } else if (c == 0x1C && (at(1) == '&' || at(1) == '.')) {
      flush();
      gbk = at(1) == '&';
      i += 1;
    } else if (c == '\n') {
      flush();
      out += u'\n';
    } else if (quint8(c) < 0x20) {
      flush();
      out += QStringLiteral("[%1]").arg(quint8(c), 2, 16, QChar('0'));
    } else {
      run += c;
    }
  }
  flush();
  return out;
}

QStringList receiptLines(const QByteArray& bytes) {
  static const QRegularExpression commands(QStringLiteral("\\[(t\\d+|B|A|size [0-9a-f]+|@0|cut)\\]"));
  static const QRegularExpression column(QStringLiteral("\\[@\\d+\\]"));
  QString text = receiptText(bytes);
  text.remove(commands);
  text.replace(column, QStringLiteral("|"));
  return text.split(u'\n');
}

}  // namespace tallora::test
