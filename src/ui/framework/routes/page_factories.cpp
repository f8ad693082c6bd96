/*
 * Holds the values a route read as an ordered list of pairs, and one shared map from page class
 * names to the factories that build them.
 */
#include "ui/framework/routes/page_factories.h"

#include "ui/widgets/routers/router.h"

namespace tallora {
namespace {

int indexOf(const QList<QPair<QString, QVariant>>& values, const QString& key) {
  for (int i = 0; i < values.size(); ++i)
    if (values.at(i).first == key) return i;
  return -1;
}

}  // namespace

bool RouteValues::has(const QString& key) const { return indexOf(values, key) >= 0; }

// An absent key and a stored invalid QVariant look alike here; only has() tells them apart.
QVariant RouteValues::value(const QString& key) const {
  const int i = indexOf(values, key);
  return i < 0 ? QVariant() : values.at(i).second;
}

void RouteValues::set(const QString& key, const QVariant& v) {
  // Replacing in place keeps the key's position and adds no second entry, which indexOf would
  // never reach.
  const int i = indexOf(values, key);
  if (i < 0)
    values.append({key, v});
  else
    values[i].second = v;
}

qint64 RouteValues::integer(const QString& key) const { return optionalInteger(key).value_or(0); }

std::optional<qint64> RouteValues::optionalInteger(const QString& key) const {
  const QVariant v = value(key);
  if (!v.isValid()) return std::nullopt;
  // A value that is present but does not convert gives 0, not none.
  return v.toLongLong();
}

bool RouteValues::flag(const QString& key) const { return optionalFlag(key).value_or(false); }

std::optional<bool> RouteValues::optionalFlag(const QString& key) const {
  const QVariant v = value(key);
  if (!v.isValid()) return std::nullopt;
  return v.toBool();
}

QString RouteValues::text(const QString& key) const { return value(key).toString(); }

PageFactories& PageFactories::shared() {
  static PageFactories f;
  // The route definitions fill both registries: a factory set now is not cleared by them later.
  Router::shared();
  return f;
}

void PageFactories::add(const QString& page, PageFactory factory) { factories_.insert(page, std::move(factory)); }

void PageFactories::remove(const QString& page) { factories_.remove(page); }

PageFactory PageFactories::find(const QString& page) const { return factories_.value(page); }

// The factory in force is fetched before add() replaces it. Nested scopes for one page must end in
// reverse order, or an older factory is put back too late.
ScopedPageFactory::ScopedPageFactory(const QString& page, PageFactory factory)
    : page_(page), before_(PageFactories::shared().find(page)) {
  PageFactories::shared().add(page, std::move(factory));
}

ScopedPageFactory::~ScopedPageFactory() {
  // With none before, the name is removed, so contains() does not report an empty factory.
  if (before_)
    PageFactories::shared().add(page_, before_);
  else
    PageFactories::shared().remove(page_);
}

}  // namespace tallora
