// The case records: the seeded cases by member, writes that set who changed them, and the
// change log by record, kind and employee.

#include <QHttpMultiPart>

#include "lib/xls/xls_writer.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

class CasesApi : public StandinFixture {
 protected:
  Json cases(const QString& token, const QString& criteria = {}) {
    Fields form{{"page", "1"}};
    if (!criteria.isEmpty()) form.append(qMakePair(QStringLiteral("criteria"), criteria));
    return store(QStringLiteral("api/cases/querylist.do"), token, form);
  }
  // A workbook posted as the client's import posts it.
  Json importFile(const QString& token, const QByteArray& file) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto part = [multi](const QString& disposition, const QByteArray& body) {
      QHttpPart p;
      p.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
      p.setBody(body);
      multi->append(p);
    };
    part(QStringLiteral("form-data; name=\"token\""), token.toUtf8());
    part(QStringLiteral("form-data; name=\"storeid\""), QByteArray::number(demo::kStoreId));
    part(QStringLiteral("form-data; name=\"file\"; filename=\"cases.xls\""), file);
    QNetworkReply* reply = _nam.post(QNetworkRequest{QUrl(_server->storeBaseUrl() + "api/cases/import.do")}, multi);
    multi->setParent(reply);
    tallora::test::waitFor([&] { return reply->isFinished(); }, 15000);
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return parseJsonLenient(body.toStdString());
  }
  static XlsCell cell(const char* text) { return {XlsCell::Kind::text, 0, QString::fromUtf8(text)}; }
  Json log(const QString& token, Fields form = {}) {
    form.append(qMakePair(QStringLiteral("page"), QStringLiteral("1")));
    return store(QStringLiteral("api/cases/queryloglist.do"), token, form);
  }
};

TEST_F(CasesApi, ListsTheSeededCasesOfAMemberAndLogsEachWrite) {
  const QString boss = signIn(demo::kBossLogin);
  EXPECT_EQ(names(cases(boss), "name").size(), 3);
  EXPECT_EQ(names(cases(boss, QStringLiteral("({alias}.serial = '8001')")), "name"), (QStringList{"陈晓梅", "陈晓梅"}));

  const Json created = store(QStringLiteral("api/cases/create.do"), boss,
                             {{"data", R"({"id":0,"serial":"8003","name":"吴婷","phone":null,"creator":"某人"})"}});
  ASSERT_EQ(created.value("code", 0), 200) << dumpJson(created);
  EXPECT_EQ(created["object"]["creator"], "王老板");
  EXPECT_EQ(created["object"]["modifier"], "王老板");
  EXPECT_GT(created["object"].value("mdate", qint64(0)), 0);
  const qint64 id = created["object"].value("id", qint64(0));
  ASSERT_GT(id, 0);
  EXPECT_EQ(store(QStringLiteral("api/cases/create.do"), boss, {{"name", "x"}}).value("code", 0) / 1000, 4);

  const QString cashier = signIn(demo::kCashierLogin);
  const Json updated = store(QStringLiteral("api/cases/update.do"), cashier,
                             {{"id", QString::number(id)}, {"data", R"({"name":"吴婷婷","creator":"改掉"})"}});
  ASSERT_EQ(updated.value("code", 0), 200) << dumpJson(updated);
  EXPECT_EQ(updated["object"]["name"], "吴婷婷");
  EXPECT_EQ(updated["object"]["creator"], "王老板");
  EXPECT_EQ(updated["object"]["modifier"], "张收银");
  EXPECT_EQ(store(QStringLiteral("api/cases/delete.do"), boss, {{"id", QString::number(id)}}).value("code", 0), 200);
  EXPECT_EQ(names(cases(boss), "name").size(), 3);

  // The record's own log, then by kind and by employee.
  EXPECT_EQ(names(log(boss, {{"caseId", QString::number(id)}}), "content"),
            (QStringList{"创建病历：吴婷", "修改病历：吴婷婷", "删除病历：吴婷婷"}));
  EXPECT_EQ(names(log(boss, {{"type", "1"}}), "operator"), QStringList{"张收银"});
  EXPECT_EQ(names(log(boss, {{"type", "0"}, {"operatorId", "1"}}), "caseId").size(), 4);
  EXPECT_EQ(log(boss, {{"type", "9"}}).value("code", 0), 4000);
}

TEST_F(CasesApi, AnImportReadsTheRowsByTheGridsLabelsOrImportsNothing) {
  const QString boss = signIn(demo::kBossLogin);
  const QStringList header{"卡号", "姓名", "性别", "年龄", "就诊日期", "主诉", "备注"};
  const QByteArray book = xlsWorkbook(QStringLiteral("病历"), header,
                                      {{cell("8004"), cell("郑伟"), cell("男"), {XlsCell::Kind::number, 52, {}},
                                        cell("2024-03-15 10:00:00"), cell("腰痛"), cell("忽略")},
                                       {cell(""), cell(""), cell(""), {}, cell(""), cell(""), cell("")}});
  const Json done = importFile(boss, book);
  ASSERT_EQ(done.value("code", 0), 200) << dumpJson(done);
  const Json found = cases(boss, QStringLiteral("({alias}.serial = '8004')"));
  ASSERT_EQ(found["items"].size(), 1u) << dumpJson(found);
  const Json& imported = found["items"][0];
  EXPECT_EQ(imported["name"], "郑伟");
  EXPECT_EQ(imported["sex"], true);
  EXPECT_EQ(imported["age"], 52);
  EXPECT_EQ(imported["chiefComplaint"], "腰痛");
  EXPECT_EQ(imported["creator"], "王老板");
  EXPECT_FALSE(imported.contains("备注"));
  EXPECT_EQ(names(log(boss, {{"type", "3"}}), "content"), QStringList{"导入病历：郑伟"});

  const QByteArray badSex = xlsWorkbook(QStringLiteral("病历"), {"姓名", "性别"}, {{cell("吴婷"), cell("未知")}});
  EXPECT_EQ(importFile(boss, badSex).value("code", 0), 4000);
  EXPECT_EQ(importFile(boss, QByteArray("name,tel\n")).value("code", 0), 4000);
  EXPECT_EQ(names(cases(boss), "name").size(), 4);
}

}  // namespace
}  // namespace tallora::standin::test
