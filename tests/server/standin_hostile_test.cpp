// The stand-in under requests no client of ours sends: every one gets an envelope, and the
// servers keep answering afterwards.

#include <QUrlQuery>

#include "lib/api/areas.h"
#include "lib/api/routes.h"
#include "lib/checked_math.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

using Bytes = QList<QPair<QByteArray, QByteArray>>;

const QByteArray kBoundary = "----hostile7f3a9c";

// A multipart body of raw bytes, so that field names and values may be invalid UTF-8.
QByteArray multipart(const Bytes& fields) {
  QByteArray body;
  for (const auto& f : fields)
    body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + f.first + "\"\r\n\r\n" + f.second +
            "\r\n";
  return body + "--" + kBoundary + "--\r\n";
}

QByteArray nested(char open, char close, int depth) { return QByteArray(depth, open) + QByteArray(depth, close); }

// Values of the wrong type, out of range, nested too deep or not UTF-8; each endpoint meets
// several of them in every field it might read.
const QList<QByteArray>& hostileValues() {
  static const QList<QByteArray> values{
      "abc",
      "9223372036854775807",
      "-9223372036854775808",
      "99999999999999999999999999",
      "1e400",
      "NaN",
      "[1,2]",
      nested('[', ']', 600),
      "\xff\xfe\xc3\x28\xed\xa0\x80",
      R"({"id":"x","name":[],"money":{"a":1},"cdate":1e308,"state":-1,"role":"GOD","storeId":true,"items":"[{"})",
      "",
      R"({"id":-9223372036854775808,"price":"NaN","items":[{"count":1e400}],"roomId":[[]]})",
  };
  return values;
}

// The fields the handlers read, besides the session's.
const QList<QByteArray>& fieldNames() {
  static const QList<QByteArray> names{
      "id",      "ids",     "page",    "pageSize", "criteria", "order",    "role",     "state",   "gender",
      "cardType", "termType", "vs",     "cloudid",  "cloudId",  "model",    "login",    "password", "option",
      "customer", "employee", "store",  "service",  "good",     "grade",    "title",    "room",    "reservation",
      "paytype",  "offer",   "chargeactivity", "category", "settleprice", "console", "\xff\xfename"};
  return names;
}

Bytes hostileForm(int variant, const QByteArray& module) {
  const auto& values = hostileValues();
  Bytes fields;
  int i = variant;
  for (const QByteArray& name : fieldNames()) fields.append({name, values[i++ % values.size()]});
  fields.append({module, values[variant % values.size()]});
  return fields;
}

// Every endpoint of the store server, the generic record operations of every described
// module included, but the login and logout (they would end the session of the sweep).
QStringList everyStoreEndpoint() {
  StoreRoutes storeRoutes;
  registerStoreAreas(storeRoutes);
  QStringList keys = storeRoutes.keys();
  for (const QString& module : storeRoutes.modules())
    for (const char* op : {"querylist", "querylistall", "query", "create", "update", "delete"})
      keys.append(module + u'/' + QLatin1String(op));
  keys.sort();
  keys.removeDuplicates();
  keys.removeAll(QStringLiteral("auth/login"));
  keys.removeAll(QStringLiteral("auth/logout"));
  // The data exports and the chain's report exports answer a workbook, not an envelope
  // (store_admin_api_test and bv_export_api_test read them).
  keys.removeIf([](const QString& k) {
    return k.startsWith(QLatin1String("export/")) || k.startsWith(QLatin1String("bvexport/"));
  });
  return keys;
}

class StandinHostileTest : public StandinFixture {
 protected:
  // Posts a raw body and checks that the answer is an envelope.
  Json send(const QString& url, const QByteArray& contentType, const QByteArray& body, const std::string& what) {
    const HttpAnswer a = postRaw(url, contentType, signedIn(contentType, body));
    ++_sent;
    EXPECT_TRUE(a.status == 200 || a.status == 404 || a.status == 413) << what << ": HTTP " << a.status;
    EXPECT_TRUE(a.body.is_object() && a.body.contains("code") && a.body["code"].is_number_integer())
        << what << ": " << dumpJson(a.body).substr(0, 200);
    // A handler that threw answers 5000: still an envelope, but a malformed request is the
    // caller's fault and should say so.
    EXPECT_NE(a.body.value("code", 0), 5000) << what << ": " << dumpJson(a.body).substr(0, 200);
    return a.body;
  }
  // The session goes first in the body, as the client sends it; the address carries none.
  QByteArray signedIn(const QByteArray& contentType, const QByteArray& body) const {
    const QByteArray token = _token.toUtf8();
    if (contentType == "multipart/form-data; boundary=" + kBoundary)
      return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\n" + token + "\r\n" + body;
    if (contentType == "application/x-www-form-urlencoded") return "token=" + token + "&" + body;
    return body;
  }
  QString storeUrl(const QString& endpoint) const {
    return _server->storeBaseUrl() + endpoint + "?storeid=" + QString::number(demo::kStoreId);
  }
  QString _token;
  int _sent = 0;
};

TEST_F(StandinHostileTest, MalformedRequestsOneAfterAnotherThenASignInSucceeds) {
  const QString token = signIn(demo::kBossLogin);
  _token = token;
  const QStringList seeded = names(store(QStringLiteral("api/customer/querylist.do"), token, {{"page", "-1"}}));
  ASSERT_EQ(seeded.size(), 11);
  const QString customers = storeUrl(QStringLiteral("api/customer/querylist.do"));
  const QByteArray formType = "multipart/form-data; boundary=" + kBoundary;

  // The two requests that used to end the process.
  const Json minus =
      send(customers, formType, multipart({{"page", "-1"}, {"criteria", "{alias}.id = " + QByteArray(65000, '-') + "1"}}),
           "65,000 signs");
  EXPECT_EQ(minus.value("code", 0), 4000);
  EXPECT_TRUE(toQString(minus.value("result", std::string())).startsWith("查询条件格式错误：嵌套过深"))
      << dumpJson(minus);
  const Json paging =
      send(customers, formType, multipart({{"page", "9223372036854775807"}, {"pageSize", "1000"}}), "huge page");
  EXPECT_EQ(paging.value("code", 0), 4000);
  EXPECT_EQ(toQString(paging.value("result", std::string())), "页码无效");

  // Malformed bodies: cut short, boundaries that lie, invalid UTF-8, nesting, huge numbers.
  const QByteArray whole = multipart({{"page", "1"}, {"pageSize", "2"}, {"criteria", "{alias}.id > 0"}});
  for (int cut = 1; cut < whole.size() - 4; cut += 7)
    send(customers, formType, whole.left(cut), "cut at " + std::to_string(cut));
  const struct {
    QByteArray contentType;
    QByteArray body;
    int code;
  } bodies[] = {
      {"multipart/form-data; boundary=\"unclosed", whole, 4000},
      {"multipart/form-data; boundary=", whole, 4000},
      {"multipart/form-data; boundary=" + QByteArray(300, 'b'), whole, 4000},
      {"multipart/form-data; boundary=" + kBoundary,
       "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"page\r\n\r\n-1\r\n--" + kBoundary + "--", 4000},
      {"multipart/form-data; boundary=" + kBoundary,
       "--" + kBoundary + "\r\nContent-Disposition: attachment; name=\"page\"\r\n\r\n-1\r\n--" + kBoundary + "--", 4000},
      {"multipart/form-data; boundary=" + kBoundary, QByteArray(3000, '\0'), 4000},
      {"application/x-www-form-urlencoded", "page=%ff%fe&criteria=%zz%&%=%", 4000},
      {"application/x-www-form-urlencoded", "page=-1&criteria=" + QByteArray(70000, '('), 4000},
      {"application/x-www-form-urlencoded", "page=-1&order=" + nested('[', ']', 100000), 4000},
      {"application/x-www-form-urlencoded", "page=-1&order=" + nested('{', '}', 3), 4000},
      {"application/x-www-form-urlencoded", QByteArray(2100 * 2, '&').replace("&&", "a=&"), 4000},
      {"text/html", "<html>", 4000},
  };
  for (const auto& b : bodies)
    EXPECT_EQ(send(customers, b.contentType, b.body, b.contentType.left(60).toStdString()).value("code", 0), b.code)
        << b.contentType.left(60).toStdString();

  const struct {
    Bytes fields;
    int code;
  } forms[] = {
      {{{"page", "1"}, {"pageSize", "9223372036854775807"}}, 4000},
      {{{"page", "-9223372036854775808"}}, 4000},
      {{{"page", "99999999999999999999"}}, 4000},
      {{{"page", "1e3"}}, 4000},
      {{{"page", "-1"}, {"criteria", "{alias}.name = '\xff\xfe'"}}, 9004},
      {{{"page", "-1"}, {"criteria", "\xed\xa0\x80 = 1"}}, 4000},
      {{{"page", "-1"}, {"criteria", QByteArray("{alias}.id = 1\0 or 1=1", 22)}}, 4000},
      {{{"page", "-1"}, {"criteria", "{alias}.id = 1" + QByteArray(5000, ')')}}, 4000},
      {{{"page", "-1"}, {"criteria", "{alias}.id in (" + QByteArray(40000, ',') + ")"}}, 4000},
      {{{"page", "-1"}, {"criteria", "{alias}.id = 1e999"}}, 4000},
      {{{"page", "-1"}, {"criteria", "{alias}.name like '" + QByteArray(60000, '?') + "'"}}, 200},
      {{{"page", "-1"}, {"order", R"({"field":"id","direction":1e400})"}}, 4000},
      {{{"page", "-1"}, {"order", R"({"field":["id"],"direction":1})"}}, 4000},
      {{{"page", "-1"}, {"storeid", "99999999999999999999"}}, 4000},
  };
  for (const auto& f : forms) {
    // A storeid of the form comes before the address's.
    const Json j = send(customers, formType, multipart(f.fields), f.fields.last().second.left(40).toStdString());
    EXPECT_EQ(j.value("code", 0), f.code) << f.fields.last().second.left(60).toStdString();
  }

  // Every endpoint of both servers, generic record operations included, with hostile
  // values in every field it might read.
  AccountRoutes accountRoutes;
  registerAccountAreas(accountRoutes);
  int variant = 0;
  for (const QString& key : everyStoreEndpoint()) {
    const QString endpoint = "api/" + key + ".do";
    for (int round = 0; round < 2; ++round, variant += 5)
      send(storeUrl(endpoint), formType, multipart(hostileForm(variant, key.section(u'/', 0, 0).toUtf8())),
           key.toStdString());
  }
  QStringList accountKeys = accountRoutes.keys();
  accountKeys.sort();
  for (const QString& key : accountKeys)
    send(_server->accountBaseUrl() + "api/" + key + ".do", formType,
         multipart(hostileForm(variant++, "account")), key.toStdString());

  EXPECT_GE(_sent, 200);
  // The servers go on: a fresh sign-in works and the data is all there.
  const QString again = signIn(demo::kCashierLogin);
  ASSERT_FALSE(again.isEmpty());
  const QStringList after = names(store(QStringLiteral("api/customer/querylist.do"), again, {{"page", "-1"}}));
  for (const QString& name : seeded) EXPECT_TRUE(after.contains(name)) << name.toStdString();
}

// Records of the demo store in every field that names one, so that a handler goes on to the
// numbers beside them.
const QList<QPair<const char*, qint64>> kRealIds{{"id", 1},
                                                 {"customerId", 2},
                                                 {"customerid", 2},
                                                 {"serviceId", 1},
                                                 {"employeeId", 4},
                                                 {"employeeid", 4},
                                                 {"detailId", 11},
                                                 {"detailid", 11},
                                                 {"outid", 1},
                                                 {"inid", 2},
                                                 {"gradeid", 2},
                                                 {"paymentid", -1},
                                                 {"majorpaymentid", -2},
                                                 {"secondarypaymentid", -1},
                                                 {"sourceid", 2},
                                                 {"orderitemId", 12},
                                                 {"accountid", 1},
                                                 {"referid", 4}};
// What the handlers read as integers (counts, durations, dates, turns, points) and as amounts,
// in forms and in JSON records.
const char* const kIntegerFields[] = {"count",  "date",  "day",        "duration", "end",       "month", "number",
                                      "points", "start", "suspension", "term",     "turncount", "vdate", "num"};
const char* const kAmountFields[] = {
    "bonus", "fee", "money", "realpay", "owCharge", "majorvalue", "secondaryvalue", "secondarymoney", "value"};
const char* const kIntegerKeys[] = {
    "cdate",    "duration",   "endDate",      "fdate",     "lv",        "month",     "num",   "pointPaymentValue",
    "points",   "priority",   "serviceCount", "startDate", "turnCount", "vDuration", "vTime", "vdate",
    "yuyueEnd", "yuyueStart", "count",        "day",       "pauseDate", "hours"};
const char* const kAmountKeys[] = {"addValue",    "bonus",
                                   "chargeValue", "csMoney",
                                   "debt",        "majorPaymentValue",
                                   "money",       "newPrice",
                                   "owCharge",    "owConsume",
                                   "price",       "realMoney",
                                   "value",       "realPay",
                                   "shouldPay",   "secondaryPaymentValue",
                                   "wxhPayMoney", "couponMoney"};
// The fields that carry a record as JSON, besides the one named after the module.
const char* const kRecordFields[] = {"consume",  "expense",  "workorder", "reservation",
                                     "customer", "employee", "activity",  "data"};

// A record with the real ids, every integer at 2^53 − 1, every amount at the limit, and lines
// (bill, order, reservation) and once-card items that carry the same.
Json recordAtTheBounds() {
  const Json integer = kMaxWholeNumber, amount = 99999999.99;
  Json r = Json::object();
  for (const auto& [k, v] : kRealIds) r[k] = v;
  for (const char* k : kIntegerKeys) r[k] = integer;
  for (const char* k : kAmountKeys) r[k] = amount;
  r["field"] = "DAY";
  r["majorPaymentId"] = -2;
  r["onceCardInfos"] = Json::array({Json{{"serviceId", 1}, {"num", integer}, {"vTime", integer}}}).dump();
  Json line = r;
  r["grade"] = Json{{"id", 2}, {"price", amount}};
  for (const char* k : {"consumeDetail", "orderDetail", "data", "supplyExpenses"}) r[k] = Json::array({line, line});
  return r;
}

}  // namespace

// The largest numbers the readers let through reach the handlers' arithmetic: none may
// overflow (a sanitizer build halts on it), every answer is an envelope, the servers go on.
TEST_F(StandinHostileTest, EveryEndpointTakesTheLargestNumbersItsReadersAllowWithoutOverflowing) {
  const QString token = signIn(demo::kBossLogin);
  const QString record = QString::fromStdString(recordAtTheBounds().dump());
  QStringList keys = everyStoreEndpoint();
  // Deletes last, so that the others find their records.
  std::stable_partition(keys.begin(), keys.end(),
                        [](const QString& k) { return !k.section(u'/', 1).startsWith(QLatin1String("delete")); });
  const QString integer = QString::number(kMaxWholeNumber);
  for (const QString& key : keys) {
    Fields fields{
        {QStringLiteral("field"), QStringLiteral("DAY")},
        {QStringLiteral("remark"), QStringLiteral("边界")},
        {QStringLiteral("name"), QStringLiteral("边界")},
        {QStringLiteral("organization"), QStringLiteral("边界")},
        {QStringLiteral("serial"), QStringLiteral("700000")},
        {QStringLiteral("tel"), QStringLiteral("13900139999")},
        {QStringLiteral("pause"), QStringLiteral("true")},
        {QStringLiteral("leave"), QStringLiteral("true")},
        {QStringLiteral("enable"), QStringLiteral("true")},
        {QStringLiteral("ordercriteria"), QStringLiteral("[1,2]")},
        {QStringLiteral("ids"), QStringLiteral("[1,2]")},
        {QStringLiteral("addOnceCardInfos"),
         QString::fromStdString(Json::array({Json{{"serviceId", 1}, {"num", 100000}, {"vDuration", 36600}}}).dump())}};
    for (const auto& [k, id] : kRealIds) fields.append({QString::fromLatin1(k), QString::number(id)});
    for (const char* k : kIntegerFields) fields.append({QString::fromLatin1(k), integer});
    for (const char* k : kAmountFields) fields.append({QString::fromLatin1(k), QStringLiteral("99999999.99")});
    const QString module = key.section(u'/', 0, 0);
    QStringList carriers;
    for (const char* k : kRecordFields) carriers << QString::fromLatin1(k);
    if (!carriers.contains(module)) carriers << module;
    for (const QString& k : carriers) fields.append({k, record});
    fields.append({QStringLiteral("token"), token});
    const HttpAnswer a = postForm(storeUrl("api/" + key + ".do"), fields);
    ++_sent;
    EXPECT_TRUE(a.body.is_object() && a.body.contains("code")) << key.toStdString();
    EXPECT_NE(a.body.value("code", 0), 5000) << key.toStdString() << ": " << dumpJson(a.body).substr(0, 200);
  }
  EXPECT_GE(_sent, 100);
  EXPECT_FALSE(signIn(demo::kCashierLogin).isEmpty());
}

}  // namespace tallora::standin::test
