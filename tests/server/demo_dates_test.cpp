// The demo store's dates as the first start makes them early in the morning: what happened
// "today" lies before that moment, in its order, and the member log is of the last days.

#include <QSqlQuery>

#include "lib/context.h"
#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

const QDateTime kMade(QDate(2024, 3, 5), QTime(6, 40));

// Every stored record of the demo data, deleted ones included, as (module, record).
QList<QPair<QString, Json>> everyRecord(StandinContext& ctx) {
  QList<QPair<QString, Json>> out;
  QSqlQuery q = ctx.db.run(QStringLiteral("SELECT module, json FROM records ORDER BY module, id"));
  while (q.next()) out.append({q.value(0).toString(), parseJsonLenient(q.value(1).toString().toStdString())});
  return out;
}

// The moments of `j` (epoch milliseconds or "yyyy-MM-dd HH:mm:ss" texts, at any depth) that
// fall on the day the data is made, each with the key that holds it.
void momentsOfTheDay(const Json& j, const std::string& key, QList<QPair<QString, QDateTime>>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) momentsOfTheDay(it.value(), it.key(), out);
  } else if (j.is_array()) {
    for (const Json& e : j) momentsOfTheDay(e, key, out);
  } else if (j.is_number_integer()) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(j.get<qint64>());
    if (t.date() == kMade.date()) out.append({toQString(key), t});
  } else if (j.is_string()) {
    const QDateTime t = QDateTime::fromString(toQString(j.get<std::string>()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (t.isValid() && t.date() == kMade.date()) out.append({toQString(key), t});
  }
}

class DemoDatesTest : public StandinFixture {
 protected:
  void SetUp() override {
    _clock = [] { return kMade.toMSecsSinceEpoch(); };
    StandinFixture::SetUp();
  }
  StandinContext& ctx() { return *_server->context(); }
};

}  // namespace

TEST_F(DemoDatesTest, WhatHappenedTodayLiesBeforeTheDataWasMadeAndKeepsItsOrder) {
  // Booked ahead: reservations, overtime and the shifts' own times may lie later.
  const QStringList planned{QStringLiteral("vdate"), QStringLiteral("startDate"), QStringLiteral("endDate")};
  int today = 0;
  for (const auto& [module, record] : everyRecord(ctx())) {
    QList<QPair<QString, QDateTime>> moments;
    momentsOfTheDay(record, std::string(), moments);
    for (const auto& [key, at] : moments) {
      if (planned.contains(key)) continue;
      ++today;
      EXPECT_LE(at, kMade) << module.toStdString() << " " << key.toStdString() << " " << dumpJson(record);
      // Not pushed out of the business day, which began at 03:00.
      EXPECT_GE(at, QDateTime(kMade.date(), QTime(3, 0))) << module.toStdString() << " " << key.toStdString();
    }
  }
  EXPECT_GT(today, 20);  // the day is not emptied

  // The till's records of the day, in the order they happened.
  qint64 before = 0;
  for (qint64 id : {9721, 9722, 9723, 9724}) {
    const auto r = ctx().records.get(QStringLiteral("cashierlog"), id);
    ASSERT_TRUE(r) << id;
    const qint64 at = r->json.value("cdate", qint64(0));
    EXPECT_GT(at, before) << id;
    before = at;
  }
}

TEST_F(DemoDatesTest, TheMemberLogIsOfTheLastDays) {
  const qint64 made = kMade.toMSecsSinceEpoch();
  int seen = 0;
  for (const StoredRecord& log : ctx().records.list(QStringLiteral("query"), RecordScope{RecordScope::Kind::Store, demo::kStoreId, 0})) {
    if (log.id < 9701 || log.id > 9708) continue;
    ++seen;
    const qint64 at = log.json.value("cdate", qint64(0));
    EXPECT_LT(at, made) << log.id;
    EXPECT_GT(at, made - 3LL * 24 * 3600 * 1000) << log.id;
  }
  EXPECT_EQ(seen, 8);
}
