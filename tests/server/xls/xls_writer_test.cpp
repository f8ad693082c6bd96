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
  // A FreeXL code, or -1000 when the bytes could not be written to disk. Check it before cells,
  // which stay empty when the file or its sheet could not be opened.
  int error = FREEXL_OK;
  unsigned int sheets = 0;
  unsigned int version = 0;
  QList<QStringList> cells;
};

ReadBook readBack(const QByteArray& bytes) {
  ReadBook out;
  // FreeXL opens a path and not a buffer, so the bytes go through a file; the folder is removed
  // with its content when dir goes out of scope.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xls"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    out.error = -1000;
    return out;
  }
  // Closed before FreeXL opens the file, as bytes still in QFile's buffer would be missing from
  // it.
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
  // A sheet must be made active before its dimensions and cells can be asked for.
  out.error = freexl_select_active_worksheet(handle, 0);
  if (out.error == FREEXL_OK) out.error = freexl_worksheet_dimensions(handle, &rows, &cols);
  if (out.error != FREEXL_OK) qWarning() << "freexl sheet" << out.error << out.sheets;
  if (out.error == FREEXL_OK) {
    for (unsigned int r = 0; r < rows; ++r) {
      QStringList row;
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        freexl_get_cell_value(handle, r, c, &v);
        // QString::number writes a double with at most six significant digits: 12.5 stays "12.5",
        // but 1234567 would read "1.23457e+06". Expected texts have to fit that. Cell types not
        // named here, the empty ones included, give "".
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
  // Comes last because the text pointers belong to the handle; by now each text has been copied
  // into a QString.
  freexl_close(handle);
  return out;
}

// The member that does not fit the kind is left at 0 or empty. An XlsCell{} is the empty cell and
// reads back as "".
XlsCell text(const QString& s) { return {XlsCell::Kind::text, 0, s}; }
XlsCell number(double d) { return {XlsCell::Kind::number, d, QString()}; }

TEST(XlsWriter, AWorkbookReadsBackCellForCell) {
  // Enough rows that the shared strings run over several records, and one text longer than
  // a record, so that strings are continued across records.
  const QString longText = QString(5000, QChar(0x4E2D));
  // The long text takes 10000 bytes at two bytes a character, more than the 8224 a BIFF8 record
  // can hold.
  QList<QList<XlsCell>> rows;
  rows.append({text(QStringLiteral("陈晓梅")), number(1000), number(12.5), XlsCell{}});
  rows.append({text(longText), number(-3), text(QString()), text(QStringLiteral("备注"))});
  // These rows have two cells under four headings, so rows shorter than the sheet is wide are
  // covered as well.
  for (int i = 0; i < 1500; ++i) rows.append({text(QStringLiteral("会员%1").arg(i)), number(i)});
  const QByteArray book =
      xlsWorkbook(QStringLiteral("消费记录"), {QStringLiteral("姓名"), QStringLiteral("金额"), "x", "y"}, rows);
  ASSERT_GE(book.size(), 512);
  EXPECT_EQ(book.left(5), QByteArray::fromHex("D0CF11E0A1"));

  const ReadBook read = readBack(book);
  ASSERT_EQ(read.error, FREEXL_OK);
  EXPECT_EQ(read.sheets, 1u);
  EXPECT_EQ(read.version, unsigned(FREEXL_BIFF_VER_8));
  // The headings take row 0, so rows[i] is found at cells[i + 1].
  ASSERT_EQ(read.cells.size(), 1 + rows.size());
  EXPECT_EQ(read.cells[0], (QStringList{"姓名", "金额", "x", "y"}));
  EXPECT_EQ(read.cells[1], (QStringList{"陈晓梅", "1000", "12.5", ""}));
  EXPECT_EQ(read.cells[2][0], longText);
  EXPECT_EQ(read.cells[2][1], "-3");
  EXPECT_EQ(read.cells[2][3], "备注");
  // A string continued wrongly would shift the ones after it, so the last row speaks for the long
  // run before it.
  EXPECT_EQ(read.cells.last()[0], "会员1499");
  EXPECT_EQ(read.cells.last()[1], "1499");
}

TEST(XlsWriter, AnAnswersRowsBecomeColumnsByKey) {
  const Json answer = tallora::test::json(R"({"code":200,"items":[{"id":1,"name":"甲","vip":true},
                                                        {"id":2,"tel":"139","grade":{"id":3}}]})");
  // The result is optional: an answer without items, as the one at the end of this test, gives no
  // workbook.
  const auto book = xlsOfAnswer(answer);
  ASSERT_TRUE(book);
  const ReadBook read = readBack(*book);
  ASSERT_EQ(read.error, FREEXL_OK);
  ASSERT_EQ(read.cells.size(), 3);
  // Columns stand in the order in which their keys first turn up: three from the first item, then
  // tel and grade, which only the second has.
  EXPECT_EQ(read.cells[0], (QStringList{"id", "name", "vip", "tel", "grade"}));
  EXPECT_EQ(read.cells[1], (QStringList{"1", "甲", "是", "", ""}));
  // A key the item lacks gives an empty cell, and a nested object is written as its JSON text; a
  // true, in the row above, becomes 是.
  EXPECT_EQ(read.cells[2], (QStringList{"2", "", "", "139", R"({"id":3})"}));
  EXPECT_FALSE(xlsOfAnswer(tallora::test::json(R"({"code":9004,"result":"没有数据"})")));
}

// Adds a request that keeps the answer's bytes and content type, since a workbook cannot be parsed
// as the JSON that store() returns.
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
    // The form must live until it has been sent; as a child of the reply it is deleted with it.
    multi->setParent(reply);
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    // Overwritten by each request, so check it before the next rawStore call.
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
  // The same list as JSON gives the expected rows, so the test needs no seeded names or counts.
  const Json list = store(QStringLiteral("api/customer/querylist.do"), token, {{"page", "-1"}});
  ASSERT_EQ(list.value("code", 0), 200);
  ASSERT_EQ(read.cells.size(), 1 + int(list["items"].size()));
  // The column is looked up by its key because its place depends on the records. indexOf gives -1
  // when it is missing, and the assertion stops the test before that is used as an index.
  const int nameColumn = read.cells[0].indexOf("name");
  ASSERT_GE(nameColumn, 0);
  EXPECT_EQ(read.cells[1][nameColumn], toQString(list["items"][0]["name"].get<std::string>()));

  // Without "xls" the same list stays an envelope; a refusal stays one too.
  EXPECT_TRUE(rawStore(QStringLiteral("api/customer/querylist.do"), token, {{"page", "-1"}}).startsWith("{"));
  // The token is refused before there is a list to write, so even with "xls" the answer is JSON.
  EXPECT_TRUE(rawStore(QStringLiteral("api/customer/querylist.do"), "bad", {{"xls", "true"}}).startsWith("{"));
}

}  // namespace

// The column titles of the store's pages, as they stand over the page's rows.
struct PageSheetCase {
  // Used only to name the case in a failure's trace; the request is made from endpoint and fields.
  const char* page;
  const char* endpoint;
  Fields fields;
  QStringList header;
  bool totalsFirst;    // the page's totals row comes first, named 总计
  const char* summed;  // a column whose totals cell adds up the rows' cells ("" for none)
};

TEST_F(StandinExport, APagesExportCarriesItsColumnTitlesAndItsTotalsRowNamed) {
  const QString token = signIn(demo::kBossLogin);
  // Both bounds are milliseconds since the epoch, from 1970 to the start of 2100.
  const Fields anyTime{{"start", "0"}, {"end", "4102444800000"}};
  const QString month = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMM"));
  // The 17 columns the staff page has in both its forms. Asked by month instead of by period, it
  // adds three salary columns at the end.
  const QStringList flow{"员工名称", "店名",     "服务提成", "加项总额", "减项总额", "办卡充值提成",
                         "服务销售提成", "商品销售提成", "预提工资", "轮钟数",   "点钟数",   "选钟数",
                         "加钟数",   "不排钟数", "加班钟数", "总钟数",   "总次数"};
  // Recharges and renewals share one endpoint: the action in the criteria, 5 or 37, turns the
  // third heading from 充值内容 into 续费内容. These cases have an empty summed, so only the name and
  // place of their totals row are checked.
  const QList<PageSheetCase> cases{
      {"员工流量统计", "api/audit2/queryemployeeaudit.do", anyTime, flow, true, "总钟数"},
      {"员工流量统计（月）", "api/audit2/queryemployeeaudit.do", {{"month", month}},
       flow + QStringList{"保底工资", "应发工资", "剩余应发"}, true, "保底工资"},
      {"员工创收统计", "api/query/queryworksummarylist.do", anyTime,
       {"分店", "工号", "姓名", "次数", "钟数", "金额", "赠金", "本金", "提成", "创收率"}, true, "金额"},
      {"收银员每日收款统计", "api/excel/cashierstat.do", anyTime, {"日期", "员工", "结账方式", "营收类型", "金额"}, false, ""},
      {"收银员收款方式统计", "api/excel/cashierallstat.do", anyTime, {"时间", "员工", "支付类型", "实收", "本金"}, false, ""},
      {"服务次数统计", "api/excel/servicecountstat.do", anyTime,
       {"服务项目", "总计", "轮钟", "点钟", "选钟", "不排钟", "加钟", "加班钟"}, false, ""},
      {"销售提成明细", "api/excel/salelog.do", anyTime,
       {"服务ID", "服务名称", "服务次数", "单价", "应收", "实收", "每单提成", "提成金额", "销售员工号", "销售人员",
        "结账时间", "消费编号"},
       false, ""},
      {"服务综合统计", "api/excel/servicestat.do", anyTime,
       {"项目", "数量", "钟数", "人数", "应收款", "折扣金额", "实收款", "提成"}, true, "实收款"},
      {"商品综合统计", "api/excel/goodstat.do", anyTime, {"商品名称", "数量", "应收款", "实收款", "折扣金额"}, false, ""},
      {"会员充值消费明细", "api/excel/customerlog.do", anyTime,
       {"操作分店", "操作时间", "客户姓名", "会员卡号", "卡类型", "注册分店", "注册日期", "账户类型", "操作", "原卡值",
        "操作金额（本金）", "操作金额（赠金）", "充值消费余额", "操作员", "支付方式", "备注"},
       false, ""},
      {"会员充值记录", "api/excel/queryrechargelog.do", {{"total", "1"}, {"criteria", "({alias}.action = 5)"}},
       {"会员姓名", "会员卡类型", "充值内容", "支付方式", "操作员", "时间", "备注"}, true, ""},
      {"会员续费记录", "api/excel/queryrechargelog.do", {{"total", "1"}, {"criteria", "({alias}.action = 37)"}},
       {"会员姓名", "会员卡类型", "续费内容", "支付方式", "操作员", "时间", "备注"}, true, ""},
      {"消费记录", "api/excel/queryconsumelog.do", {}, {"会员姓名", "会员卡类型", "消费内容", "操作员", "时间", "备注"}, true, ""},
      {"商品销售记录", "api/excel/queryselllog.do", anyTime, {"会员", "销售内容", "操作员", "销售时间", "备注"}, false, ""},
      {"加减项记录", "api/addminus/querylistlog.do", {{"all", "1"}},
       {"名称", "类型", "月份", "金额", "员工姓名", "记录时间", "备注"}, false, ""},
      {"收支记录", "api/balance/querylist.do", {}, {"名称", "类型", "金额", "支付方式", "操作员", "日期", "备注"}, false, ""},
  };
  for (const PageSheetCase& t : cases) {
    SCOPED_TRACE(t.page);
    const QByteArray book = rawStore(QString::fromLatin1(t.endpoint), token,
                                     Fields{{"xls", "true"}, {"page", "-1"}} + t.fields);
    // If no workbook came, the first 200 bytes of the answer are printed, which shows the
    // refusal's text.
    ASSERT_EQ(book.left(5), QByteArray::fromHex("D0CF11E0A1")) << book.left(200).constData();
    const ReadBook read = readBack(book);
    ASSERT_EQ(read.error, FREEXL_OK);
    ASSERT_FALSE(read.cells.isEmpty());
    EXPECT_EQ(read.cells[0], t.header);
    if (!t.totalsFirst) continue;
    // Headings, totals and at least one row of data; with fewer the sum below would have nothing
    // to add up.
    ASSERT_GE(read.cells.size(), 3) << "the demo store has rows for every page with totals";
    EXPECT_EQ(read.cells[1][0], "总计");
    // The totals row may stand only once, or the sum below would count it among the data.
    for (qsizetype r = 2; r < read.cells.size(); ++r) EXPECT_NE(read.cells[r][0], "总计");
    // An empty summed matches no heading, so col is -1 and the sum is skipped.
    if (const int col = int(read.cells[0].indexOf(QString::fromUtf8(t.summed))); col >= 0) {
      double rows = 0;
      for (qsizetype r = 2; r < read.cells.size(); ++r) rows += read.cells[r][col].toDouble();
      // The tolerance lets rounding through but is half of 0.01, so a difference of one hundredth
      // still fails.
      EXPECT_NEAR(read.cells[1][col].toDouble(), rows, 0.005);
    }
  }
}

// A member without the right to see commissions gets the page without its commission columns.
TEST_F(StandinExport, TheCommissionColumnsAreLeftOutForWhoMayNotSeeCommissions) {
  const QString token = signIn(demo::kCashierLogin);
  const Fields anyTime{{"xls", "true"}, {"page", "-1"}, {"start", "0"}, {"end", "4102444800000"}};
  const ReadBook read = readBack(rawStore(QStringLiteral("api/excel/salelog.do"), token, anyTime));
  ASSERT_EQ(read.error, FREEXL_OK);
  ASSERT_FALSE(read.cells.isEmpty());
  // Ten of the twelve headings the boss gets for this page: 每单提成 and 提成金额 are gone, and the others
  // keep their order.
  EXPECT_EQ(read.cells[0], (QStringList{"服务ID", "服务名称", "服务次数", "单价", "应收", "实收", "销售员工号", "销售人员",
                                        "结账时间", "消费编号"}));
}
