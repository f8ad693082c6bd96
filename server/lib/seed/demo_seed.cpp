/*
 * Dates all seeded rows from a single reading of the clock, taken at construction, so times
 * computed by different seeds agree. Rows go in through add and come back from record as copies. A
 * changed copy must be written back with ctx.records.replace.
 */
#include "lib/seed/demo_seed.h"

#include <algorithm>
#include <stdexcept>

namespace tallora::standin {

namespace {
constexpr qint64 kDayMs = 24LL * 3600 * 1000;
}

// openedMs is computed from made, so made must stay declared first in the class.
DemoSeed::DemoSeed(StandinContext& ctx) : ctx(ctx), made(ctx.now()), openedMs(made.toMSecsSinceEpoch() - 30 * kDayMs) {}

QDateTime DemoSeed::planned(int days, QTime time) const { return QDateTime(made.date().addDays(days), time); }

QDateTime DemoSeed::onDay(int days, QTime time) const {
  const QDateTime at = planned(days, time);
  if (days != 0) return at;
  const QDateTime dayStart(made.date(), QTime(3, 0));
  // Before 03:00 the floor is midnight, as 03:00 would still lie ahead of made.
  const QDateTime floor = made > dayStart ? dayStart : QDateTime(made.date(), QTime(0, 0));
  const QDateTime from = std::max(made.addSecs(-2 * 3600), floor);
  if (at <= from) return at;
  // The rest of the day, from `from` to midnight, onto `from` .. `made`: the order stays and
  // every moment lies before the making.
  const qint64 rest = from.msecsTo(QDateTime(made.date().addDays(1), QTime(0, 0)));
  const qint64 room = from.msecsTo(made);
  // Multiplying first matters, since room / rest alone would truncate to 0. Made at 06:40, from is
  // 04:40, and 14:30 lands 590 * 120 / 1160 = 61 minutes later, about 05:41.
  return from.addMSecs(from.msecsTo(at) * room / rest);
}

QString DemoSeed::text(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

Json DemoSeed::add(const QString& module, Json record) {
  return ctx.records.create(module, demo::kStoreId, demo::kCloudId, std::move(record));
}

Json DemoSeed::record(const QString& module, qint64 id) const {
  const auto r = ctx.records.get(module, id);
  if (!r) throw std::logic_error("demo seed: " + module.toStdString() + " " + std::to_string(id) + " is not there yet");
  return r->json;
}

void DemoSeed::option(OptionStore::Scope scope, const char* key, const char* value) {
  ctx.options.set(scope, scope == OptionStore::Scope::Store ? demo::kStoreId : demo::kCloudId,
                  {QString::fromLatin1(key), QString::fromUtf8(value)});
}

}  // namespace tallora::standin
