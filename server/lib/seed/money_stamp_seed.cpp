#include "lib/api/call.h"
#include "lib/api/record_queries.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// The employee of the row's store that a seeded money record names: by the id of its
// `operator`, its `operatorId`, or its operator's name; else nobody.
std::optional<Json> seededOperator(const DemoSeed& seed, const StoredRecord& row) {
  const QList<StoredRecord> staff = seed.ctx.records.list(QStringLiteral("employee"), {RecordScope::Kind::Store, row.storeId, row.cloudId});
  const Json& j = row.json;
  const Json named = j.value("operator", Json::object());
  for (const qint64 id : {jsonInt(named, "id"), jsonInt(j, "operatorId")})
    for (const StoredRecord& e : staff)
      if (id > 0 && e.id == id) return e.json;
  for (const QString& name : {jsonText(named, "name"), jsonText(j, "operatorName"), jsonText(j, "oname")})
    for (const StoredRecord& e : staff)
      if (!name.isEmpty() && jsonText(e.json, "name") == name) return e.json;
  return std::nullopt;
}

}  // namespace

// Last: every money record the seeds wrote is kept as the servers book one (lib/api/call.h,
// stampMoney) with what it lacks: its store, its operator (the employee it names, else the
// store's boss), a bill's kind (a full bill unless it is a quick checkout) and a member log
// entry's member as the member list holds her, without her password digests.
void seedMoneyStamps(DemoSeed& seed) {
  const QString modules[] = {QStringLiteral("consume"),    QStringLiteral("expense"), QStringLiteral("query"),
                             QStringLiteral("balance"),    QStringLiteral("loan"),    QStringLiteral("employeePayRoll"),
                             QStringLiteral("cashierlog")};
  for (const QString& module : modules) {
    for (StoredRecord row : record_queries::listAll(seed.ctx.db, module)) {
      const auto store = seed.ctx.records.get(QStringLiteral("store"), row.storeId);
      const Json storeJson = store ? store->json : Json::object();
      std::optional<Json> employee = seededOperator(seed, row);
      bool boss = employee && jsonText(*employee, "role") == QLatin1String("BOSS");
      if (!employee) {
        if (const auto owner = seed.ctx.records.get(QStringLiteral("employee"), jsonInt(storeJson, "ownerId"));
            owner && owner->storeId == row.storeId)
          employee = owner->json;
        boss = true;
      }
      Json& j = row.json;
      // `oname` too: the business report names each record's cashier by it, and its cashiers'
      // receipts add up to what the payment types took only when every record has one.
      stampMoney(j, moneyOperator(row.storeId, storeJson, employee, boss), true);
      if (module == QLatin1String("consume") && !j.contains("temperory")) j["temperory"] = 0;
      if (module == QLatin1String("loan") && !j.contains("employeeId"))
        j["employeeId"] = jsonInt(j.value("employee", Json::object()), "id");
      if (module == QLatin1String("query")) {
        const Json booked = j.value("customer", Json::object());
        const qint64 memberId = jsonInt(j, "customerId", jsonInt(booked, "id"));
        if (const auto member = seed.ctx.records.get(QStringLiteral("customer"), memberId);
            member && (!booked.is_object() || !booked.contains("cdate")))
          j["customer"] = member->json;
        if (j.contains("customer") && j["customer"].is_object()) {
          j["customer"].erase("passwd");
          j["customer"].erase("wxpasswd");
        }
      }
      seed.ctx.records.replace(module, row.id, j);
    }
  }
}

}  // namespace tallora::standin
