// The stand-in's write handlers of the front desk and the office (bills, goods sales, the
// till, income and expense, salary payments and advances, purchases, recharges, the store and
// employee records) fed url-encoded form bodies, one after another on one demo data file, as
// the boss or the cashier. Whatever a write takes or refuses, nothing it stores may poison
// what reads the records afterwards: the reports over them answer without failing, and the
// tills and stock totals still read back as amounts.
//
// An input is one byte choosing the write, one choosing the caller, then the form body.

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "lib/amounts.h"
#include "lib/context.h"
#include "lib/envelope.h"
#include "lib/seed.h"
#include "lib/store_api.h"

using namespace tallora;
using namespace tallora::standin;

namespace {

// A module's generic operation, named from one of its own endpoints.
QString genericOf(const Endpoint& e, const char* op) {
  return QStringLiteral("api/") + e.routeKey().section(u'/', 0, 0) + u'/' + QLatin1String(op) + QStringLiteral(".do");
}

const QStringList& writes() {
  static const QStringList list{
      endpoints::kConsumeCreate.url(),        endpoints::kExpenseSell.url(),
      endpoints::kConsumeUpdatev2.url(),      endpoints::kExpenseUpdatesell.url(),
      endpoints::kConsumeTempconsume.url(),   endpoints::kConsumeDelete.url(),
      endpoints::kEmployeePayRollSend.url(),  endpoints::kEmployeePayRollUpdate.url(),
      genericOf(endpoints::kEmployeePayRollSend, "create"),
      endpoints::kLoanCreate.url(),           genericOf(endpoints::kLoanCreate, "update"),
      endpoints::kCashierSupply.url(),        endpoints::kCashierDuty.url(),
      endpoints::kCashierTake.url(),          endpoints::kBalanceCreate.url(),
      endpoints::kExpenseCreate.url(),        endpoints::kExpenseUpdate.url(),
      endpoints::kCustomerCharge.url(),       endpoints::kCustomerCreate.url(),
      endpoints::kCustomerRepay.url(),        endpoints::kStoreUpdate.url(),
      endpoints::kEmployeeUpdate.url(),
  };
  return list;
}

// Every period: the reports read all that was written.
const QList<QPair<QString, QList<QPair<QString, QByteArray>>>>& reports() {
  static const QList<QPair<QString, QByteArray>> all{{QStringLiteral("start"), "0"},
                                                     {QStringLiteral("end"), "4102444800000"},
                                                     {QStringLiteral("page"), "-1"}};
  static const QList<QPair<QString, QList<QPair<QString, QByteArray>>>> list{
      {endpoints::kExcelGoodstat.url(), all},
      {endpoints::kExcelServicestat.url(), all},
      {endpoints::kExcelCustomerstat.url(), all},
      {endpoints::kExcelQueryconsumedetaillog.url(), all},
      {endpoints::kAudit2Querybusinessaudit.url(), all},
      {endpoints::kAudit2Queryemployeeaudit.url(), all},
      {endpoints::kExpenseQuerystatus.url(), {{QStringLiteral("page"), "-1"}}},
  };
  return list;
}

// Inputs on one data file before it starts again from the demo chain, so that a long run
// does not slow down on what it wrote.
constexpr int kInputsPerFile = 2000;

struct Office {
  std::unique_ptr<StandinContext> ctx;
  std::unique_ptr<StoreApi> api;
  QString tokens[2];  // the boss's and the cashier's
  int inputs = 0;

  void open() {
    api.reset();
    ctx = std::make_unique<StandinContext>();
    api = std::make_unique<StoreApi>(*ctx);
    bool created = false;
    QString error;
    if (!ctx->db.open(QStringLiteral(":memory:"), &created, &error) || !created) std::abort();
    seedDemoChain(*ctx);
    const QString logins[2] = {demo::kBossLogin, demo::kCashierLogin};
    for (int i = 0; i < 2; ++i) {
      const auto account = ctx->accounts.byLogin(logins[i]);
      if (!account) std::abort();
      const Session s = ctx->sessions.create(account->id);
      ctx->sessions.settle(s.token, demo::kStoreId, demo::kCloudId);
      tokens[i] = s.token;
    }
  }

  // The answer of one request; a handler that threw is a failure of the stand-in here.
  Json ask(const QString& endpoint, FormData form, const QString& token) {
    form.add(QStringLiteral("token"), token.toUtf8());
    form.add(QStringLiteral("storeid"), QByteArray::number(demo::kStoreId));
    try {
      return api->handle(ApiRequest{endpoint, std::move(form), QStringLiteral("127.0.0.1")});
    } catch (const Json::exception&) {
      return envelope(code::kBadRequest, QStringLiteral("请求字段格式错误"));
    }
  }
};

Office* office = nullptr;

bool isEnvelope(const Json& j) { return j.is_object() && j.contains("code") && j["code"].is_number_integer(); }

// A stored amount reads back as one: a JSON number (or decimal text) within the limit.
bool readsBack(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it == record.end() || it->is_null() || fenFromJson(*it, Sign::Any).has_value();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  office = new Office;
  office->open();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  if (++office->inputs % kInputsPerFile == 0) office->open();
  const QString endpoint = writes()[data[0] % writes().size()];
  const QString& token = office->tokens[data[1] % 2];
  const FormResult body = parseUrlEncoded(QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)));
  if (!body.form) return 0;
  const Json written = office->ask(endpoint, *body.form, token);
  if (!isEnvelope(written) || written["code"] == code::kServerError) std::abort();
  // The tills and the stock's purchase totals still read back.
  const RecordScope store{RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId};
  for (const StoredRecord& e : office->ctx->records.list(QStringLiteral("employee"), store))
    if (!readsBack(e.json, "cash")) std::abort();
  for (const StoredRecord& s : office->ctx->records.list(QStringLiteral("goodstatus"), store))
    if (!readsBack(s.json, "price")) std::abort();

  // What a write stored may not trip the reads: every report answers a list or nothing,
  // never a failure. A refused write stored nothing (its transaction is rolled back).
  if (written["code"] != code::kOk) return 0;
  for (const auto& [report, fields] : reports()) {
    FormData form;
    for (const auto& [name, value] : fields) form.add(name, value);
    const Json answer = office->ask(report, form, office->tokens[0]);
    if (!isEnvelope(answer)) std::abort();
    const int code = answer["code"].get<int>();
    if (code != code::kOk && code != code::kEmpty) std::abort();
  }
  return 0;
}
