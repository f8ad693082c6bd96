#include "lib/seed/demo_seed.h"

#include <stdexcept>

namespace tallora::standin {

namespace {
constexpr qint64 kDayMs = 24LL * 3600 * 1000;
}

DemoSeed::DemoSeed(StandinContext& ctx) : ctx(ctx), made(ctx.now()), openedMs(made.toMSecsSinceEpoch() - 30 * kDayMs) {}

QDateTime DemoSeed::onDay(int days, QTime time) const { return QDateTime(made.date().addDays(days), time); }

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
