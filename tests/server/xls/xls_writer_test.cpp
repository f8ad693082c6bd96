#include <freexl.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTemporaryDir>

#include "../standin_fixture.h"
#include "lib/xls/xls_writer.h"
#include "support/test_util.h"

using namespace tallora;
using namespace tallora::standin;
using tallora::standin::test::Fields;

namespace {

// A workbook as FreeXL reads it: the cells of its one sheet as texts ("" for empty cells).
struct ReadBook {
  int error = FREEXL_OK;
  unsigned int sheets = 0;
  unsigned int version = 0;
  QList<QStringList> cells;
};

ReadBook readBack(const QByteArray& bytes) {
  ReadBook out;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xls"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    out.error = -1000;
    return out;
  }
  f.close();
  const void* handle = nullptr;
  out.error = freexl_open(path.toLocal8Bit().constData(), &handle);
  if (out.error != FREEXL_OK) {
    qWarning() << "freexl_open" << out.error;
    return out;
  }
  freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &out.sheets);
  freexl_get_info(handle, FREEXL_BIFF_VERSION, &out.version);
  unsigned int rows = 0;
  unsigned short cols = 0;
  out.error = freexl_select_active_worksheet(handle, 0);
  if (out.error == FREEXL_OK) out.error = freexl_worksheet_dimensions(handle, &rows, &cols);
  if (out.error != FREEXL_OK) qWarning() << "freexl sheet" << out.error << out.sheets;
  if (out.error == FREEXL_OK) {
    for (unsigned int r = 0; r < rows; ++r) {
      QStringList row;
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        freexl_get_cell_value(handle, r, c, &v);
        switch (v.type) {
          case FREEXL_CELL_INT: row << QString::number(v.value.int_value); break;
          case FREEXL_CELL_DOUBLE: row << QString::number(v.value.double_value); break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT: row << QString::fromUtf8(v.value.text_value); break;
          default: row << QString();
        }
      }
      out.cells << row;
    }
  }
  freexl_close(handle);
  return out;
}

XlsCell text(const QString& s) { return {XlsCell::Kind::text, 0, s}; }
XlsCell number(double d) { return {XlsCell::Kind::number, d, QString()}; }

TEST(XlsWriter, AWorkbookReadsBackCellForCell) {
  // Enough rows that the shared strings run over several records, and one text longer than
  // a record, so that strings are continued across records.
  const QString longText = QString(5000, QChar(0x4E2D));
  QList<QList<XlsCell>> rows;
  rows.append({text(QStringLiteral("陈晓梅")), number(1000), number(12.5), XlsCell{}});
  rows.append({text(longText), number(-3), text(QString()), text(QStringLiteral("备注"))});
  for (int i = 0; i < 1500; ++i) rows.append({text(QStringLiteral("会员%1").arg(i)), number(i)});
  const QByteArray book =
      xlsWorkbook(QStringLiteral("消费记录"), {QStringLiteral("姓名"), QStringLiteral("金额"), "x", "y"}, rows);
  ASSERT_GE(book.size(), 512);
  EXPECT_EQ(book.left(5), QByteArray::fromHex("D0CF11E0A1"));

  const ReadBook read = readBack(book);
  ASSERT_EQ(read.error, FREEXL_OK);
  EXPECT_EQ(read.sheets, 1u);
  EXPECT_EQ(read.version, unsigned(FREEXL_BIFF_VER_8));
  ASSERT_EQ(read.cells.size(), 1 + rows.size());
  EXPECT_EQ(read.cells[0], (QStringList{"姓名", "金额", "x", "y"}));
  EXPECT_EQ(read.cells[1], (QStringList{"陈晓梅", "1000", "12.5", ""}));
  EXPECT_EQ(read.cells[2][0], longText);
  EXPECT_EQ(read.cells[2][1], "-3");
  EXPECT_EQ(read.cells[2][3], "备注");
  EXPECT_EQ(read.cells.last()[0], "会员1499");
  EXPECT_EQ(read.cells.last()[1], "1499");
}

TEST(XlsWriter, AnAnswersRowsBecomeColumnsByKey) {
  const Json answer = tallora::test::json(R"({"code":200,"items":[{"id":1,"name":"甲","vip":true},
                                                        {"id":2,"tel":"139","grade":{"id":3}}]})");
  const auto book = xlsOfAnswer(answer);
  ASSERT_TRUE(book);
  const ReadBook read = readBack(*book);
  ASSERT_EQ(read.error, FREEXL_OK);
  ASSERT_EQ(read.cells.size(), 3);
  EXPECT_EQ(read.cells[0], (QStringList{"id", "name", "vip", "tel", "grade"}));
  EXPECT_EQ(read.cells[1], (QStringList{"1", "甲", "是", "", ""}));
  EXPECT_EQ(read.cells[2], (QStringList{"2", "", "", "139", R"({"id":3})"}));
  EXPECT_FALSE(xlsOfAnswer(tallora::test::json(R"({"code":9004,"result":"没有数据"})")));
}

class StandinExport : public standin::test::StandinFixture {
 protected:
  // The raw answer of a store list request.
  QByteArray rawStore(const QString& endpoint, const QString& token, const Fields& extra) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    Fields fields = extra;
    fields << Fields{{"token", token}, {"storeid", QString::number(demo::kStoreId)}};
    for (const auto& f : fields) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(f.first));
      part.setBody(f.second.toUtf8());
      multi->append(part);
    }
    QNetworkReply* reply = _nam.post(QNetworkRequest{QUrl(_server->storeBaseUrl() + endpoint)}, multi);
    multi->setParent(reply);
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
  }
  QString contentType;
};

TEST_F(StandinExport, AListAskedAsASpreadsheetAnswersAWorkbookOfItsRows) {
  const QString token = signIn(demo::kBossLogin);
  const QByteArray book = rawStore(QStringLiteral("api/customer/querylist.do"), token, {{"xls", "true"}, {"page", "-1"}});
  EXPECT_EQ(contentType, "application/vnd.ms-excel");
  ASSERT_EQ(book.left(5), QByteArray::fromHex("D0CF11E0A1"));
  const ReadBook read = readBack(book);
  ASSERT_EQ(read.error, FREEXL_OK);
  const Json list = store(QStringLiteral("api/customer/querylist.do"), token, {{"page", "-1"}});
  ASSERT_EQ(list.value("code", 0), 200);
  ASSERT_EQ(read.cells.size(), 1 + int(list["items"].size()));
  const int nameColumn = read.cells[0].indexOf("name");
  ASSERT_GE(nameColumn, 0);
  EXPECT_EQ(read.cells[1][nameColumn], toQString(list["items"][0]["name"].get<std::string>()));

  // Without "xls" the same list stays an envelope; a refusal stays one too.
  EXPECT_TRUE(rawStore(QStringLiteral("api/customer/querylist.do"), token, {{"page", "-1"}}).startsWith("{"));
  EXPECT_TRUE(rawStore(QStringLiteral("api/customer/querylist.do"), "bad", {{"xls", "true"}}).startsWith("{"));
}

}  // namespace
